#include "worlds/ruins/ruins_life.hpp"

namespace pelg::worlds {

namespace {
// The fire walls' ramp: red to orange.
constexpr int fire_red = 255, fire_orange = 46335;

const bool registered = board::register_scene_life(board::Ambience::ruins, [] {
    return std::unique_ptr<board::SceneLife>(new RuinsLife);
});
}  // namespace

void RuinsLife::start(board::Controller&, board::LifeStart) {
    fire_alpha = 0.2;
    firewall_offset = firewall_index = 0;
    shader_color_setup(fire_ramp, gfx::Colour(fire_red), gfx::Colour(fire_orange));
}

}  // namespace pelg::worlds
