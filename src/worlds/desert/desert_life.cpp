#include "worlds/desert/desert_life.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::desert, [] {
    return std::unique_ptr<board::SceneLife>(new DesertLife);
});
}  // namespace

void DesertLife::start(board::Controller&, board::LifeStart how) {
    heat = 0;
    heat_text.clear();
    if (how == board::LifeStart::own_scene) {
        board::free_surface(heat_surface);
        heat_surface = board::cleared_surface(gfx::c_black, 0);
    }
}

void DesertLife::stop() {
    board::free_surface(heat_surface);
}

}  // namespace pelg::worlds
