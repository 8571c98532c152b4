#pragma once
// The snowfield's ambience: its three snow layers drift down and left from hidden, and
// the quarter-size surface its reflections are drawn into.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class SnowfieldLife : public board::SceneLife {
public:
    gfx::SurfaceId mirror = gfx::no_surface;

    void start(board::Controller&, board::LifeStart how) override;
    void stop() override;
};

}  // namespace pelg::worlds
