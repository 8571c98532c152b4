#include "worlds/snowfield/snowfield_life.hpp"

#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::snowfield, [] {
    return std::unique_ptr<board::SceneLife>(new SnowfieldLife);
});
}  // namespace

void SnowfieldLife::start(board::Controller&, board::LifeStart how) {
    if (how == board::LifeStart::own_scene) {
        board::free_surface(mirror);
        mirror = board::cleared_surface(gfx::c_white, 0);
        SceneDef& s = rt().scene_state();
        const double drift[3] = {1, 2, 4};
        for (int i = 0; i < 3; ++i) {
            s.backgrounds[i].alpha = 0;
            s.backgrounds[i].hspeed = -drift[i];
            s.backgrounds[i].vspeed = drift[i];
        }
    }
}

void SnowfieldLife::stop() {
    board::free_surface(mirror);
}

}  // namespace pelg::worlds
