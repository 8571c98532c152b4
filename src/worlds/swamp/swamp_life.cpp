#include "worlds/swamp/swamp_life.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::swamp, [] {
    return std::unique_ptr<board::SceneLife>(new SwampLife);
});
}  // namespace

void SwampLife::start(board::Controller&, board::LifeStart how) {
    image_add = fog_x = 0;
    if (how == board::LifeStart::own_scene) {
        board::free_surface(fog);
        fog = board::cleared_surface(gfx::c_white, 1);
    }
}

void SwampLife::stop() {
    board::free_surface(fog);
}

}  // namespace pelg::worlds
