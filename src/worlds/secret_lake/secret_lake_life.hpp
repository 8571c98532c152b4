#pragma once
// The secret boss's lake: the frame and speed of its water.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class SecretLakeLife : public board::SceneLife {
public:
    double lake_img = 0, lake_img_spd = 0;

    void start(board::Controller&, board::LifeStart how) override;
};

}  // namespace pelg::worlds
