#pragma once
// The cave level's ambience: the darkness its drawing erases lights from.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class CaveLife : public board::SceneLife {
public:
    // The quarter-size darkness (opaque black), made with the scene, freed at its end.
    gfx::SurfaceId darkness = gfx::no_surface;

    void start(board::Controller&, board::LifeStart how) override;
    void stop() override;
};

}  // namespace pelg::worlds
