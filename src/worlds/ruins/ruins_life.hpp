#pragma once
// The ruins' ambience (the level, its boss arena and the endless run's ruins stage): the
// fire walls, which glow red to orange through the colour ramp.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"
#include "frame/colour_ramp.hpp"

namespace pelg::worlds {

class RuinsLife : public board::SceneLife {
public:
    double fire_alpha = 0, firewall_offset = 0, firewall_index = 0;
    ColourRamp fire_ramp;

    void start(board::Controller&, board::LifeStart how) override;
};

}  // namespace pelg::worlds
