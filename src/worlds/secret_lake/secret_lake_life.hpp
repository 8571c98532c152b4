#pragma once
// The secret boss's lake: its water cycles through three prepared pictures (background
// layers 0 to 2), rising to the third in 30 frames and falling back to before the first
// in 80, a cycle of 120 frames.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class SecretLakeLife : public board::SceneLife {
public:
    double lake_img = 0, lake_img_spd = 0;

    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
    double* number_field(std::string_view name) override;

private:
    // `lake_img` in twentieths, so that it meets 0, 1 and 2 exactly: up by 2 a frame (0.1),
    // down by 1 (0.05).
    int lake_twentieths_ = 0;
};

}  // namespace pelg::worlds
