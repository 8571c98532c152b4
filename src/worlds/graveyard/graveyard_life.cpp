#include "worlds/graveyard/graveyard_life.hpp"

#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::graveyard, [] {
    return std::unique_ptr<board::SceneLife>(new GraveyardLife);
});
}  // namespace

void GraveyardLife::start(board::Controller&, board::LifeStart how) {
    if (how == board::LifeStart::own_scene) {
        rt().scene_state().backgrounds[2].alpha = 0.4;
    }
}

}  // namespace pelg::worlds
