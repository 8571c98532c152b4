#include "worlds/cave/cave_life.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::cave, [] {
    return std::unique_ptr<board::SceneLife>(new CaveLife);
});
}  // namespace

void CaveLife::start(board::Controller&, board::LifeStart how) {
    if (how == board::LifeStart::own_scene) {
        board::free_surface(darkness);
        darkness = board::cleared_surface(gfx::c_black, 1);
    }
}

void CaveLife::stop() {
    board::free_surface(darkness);
}

}  // namespace pelg::worlds
