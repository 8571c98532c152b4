#include "worlds/tower/tower_life.hpp"

#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::tower, [] {
    return std::unique_ptr<board::SceneLife>(new TowerLife);
});
}  // namespace

void TowerLife::start(board::Controller&, board::LifeStart how) {
    if (how == board::LifeStart::own_scene) {
        rt().scene_state().colour = gfx::Colour(16776960);
    }
}

}  // namespace pelg::worlds
