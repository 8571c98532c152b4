#include "worlds/horde/horde_life.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::horde, [] {
    return std::unique_ptr<board::SceneLife>(new HordeLife);
});
}  // namespace

void HordeLife::start(board::Controller&, board::LifeStart) {
    music_switch = 0;
}

}  // namespace pelg::worlds
