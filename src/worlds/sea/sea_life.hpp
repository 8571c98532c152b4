#pragma once
// The sea's ambience (the level, its boss arena and the endless run's sea stage): the
// board flips between its two sheets every 20 frames, seagulls (three at most) fly up
// over it, and under the tiles lies their ground with the sea's shimmer drifting over it
// (`sea_shift_x`, `sea_shift_y`).
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg {

namespace worlds {

inline constexpr int sea_seagull_cap = 3;
inline constexpr int sea_flip_frames = 20;  // frames each of the two sheets shows
inline constexpr double sea_sheet_1 = 69, sea_sheet_2 = 70;

class SeaLife : public board::SceneLife {
public:
    double sea_shift_x = 0, sea_shift_y = 0, sea_image_index = 0;

    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
    void draw_under(board::Controller& c) override;
    double* number_field(std::string_view name) override;

private:
    int sea_frame_ = 0;  // frames into the two sheets' cycle: `sea_image_index` is a whole count of frames
};

}  // namespace worlds
}  // namespace pelg
