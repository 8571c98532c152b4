/*
 * Registers an otherwise unfilled scene and builds hooks that start the game in it; the hooks
 * carry only its number.
 */
#include "support/quiet_scene.hpp"

#include <utility>

#include "game/game_state.hpp"
#include "frame/text.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg::test {

bool declare_quiet_scene(int number, const char* name, bool level_sized) {
    SceneDef s;
    s.number = number;
    s.name = name;
    // Otherwise the height stays at SceneDef's own default.
    if (level_sized) s.height = 1408;
    return scenes().add(std::move(s));
}

GameHooks quiet_scene_hooks(int scene, bool with_texts) {
    GameHooks h;
    h.install = [with_texts] {
        reset_game_state();
        register_globals();
        if (with_texts) get_language();
    };
    h.first_scene = scene;
    return h;
}

}  // namespace pelg::test
