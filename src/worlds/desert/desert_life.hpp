#pragma once
// The desert's ambience (the level and the endless run's desert stage): the heat, its
// text, and the quarter-size haze surface.
// The scene table's ambience column chooses it; the drawing reads it.
#include <string>

#include "board/scene_life.hpp"

namespace pelg::worlds {

class DesertLife : public board::SceneLife {
public:
    double heat = 0;
    std::string heat_text;
    gfx::SurfaceId heat_surface = gfx::no_surface;

    void start(board::Controller&, board::LifeStart how) override;
    void stop() override;
};

}  // namespace pelg::worlds
