#include "worlds/sea/sea_life.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::sea, [] {
    return std::unique_ptr<board::SceneLife>(new SeaLife);
});
}  // namespace

void SeaLife::start(board::Controller&, board::LifeStart) {
    sea_shift_x = sea_shift_y = sea_image_index = 0;
}

}  // namespace pelg::worlds
