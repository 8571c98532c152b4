#pragma once
// The sea's ambience (the level, its boss arena and the endless run's sea stage): the
// shift and frame of its waves.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class SeaLife : public board::SceneLife {
public:
    double sea_shift_x = 0, sea_shift_y = 0, sea_image_index = 0;

    void start(board::Controller&, board::LifeStart how) override;
};

}  // namespace pelg::worlds
