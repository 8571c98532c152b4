#include "frame/game.hpp"

#include "frame/game_state.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {
// Scene 0 is start-up.
const bool start_scene_registered = [] {
    SceneDef s;
    s.number = 0;
    s.name = "start";
    return scenes().add(std::move(s));
}();
}  // namespace

GameHooks game_hooks() {
    GameHooks h;
    h.install = [] {
        reset_game_state();
        register_globals();
    };
    h.first_scene = 0;
    h.request_scene = [](int scene) { rt().goto_scene(scene); };
    return h;
}

}  // namespace pelg
