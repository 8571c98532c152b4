/*
 * Builds the callbacks that reset and register the game's state, pass on a scene request and
 * report a change as running while a fade of either kind exists.
 */
#include "frame/game.hpp"

#include "frame/game_state.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/text.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

GameHooks game_hooks() {
    GameHooks h;
    h.install = [] {
        reset_game_state();
        register_globals();
        save_file_hooks().get_language = get_language;
    };
    h.first_scene = 0;
    h.request_scene = [](int scene) { load_new_room(scene); };
    h.scene_changing = [] { return rt().count(kind::fade) > 0 || rt().count(kind::boss_fade) > 0; };
    return h;
}

}  // namespace pelg
