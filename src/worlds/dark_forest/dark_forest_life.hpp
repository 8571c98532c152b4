#pragma once
// The dark forest's ambience (the level and the endless run's dark forest stage):
// fireflies coming in from the side edges (6 in 1000 a frame), and the gnarled borders
// along both sides (background layers 0 and 1) that run down with the scroll.
// The scene table's ambience column chooses it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class DarkForestLife : public board::SceneLife {
public:
    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
};

}  // namespace pelg::worlds
