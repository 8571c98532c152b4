/*
 * Builds the set of hooks that joins the game's subsystems to the platform. The install hook
 * resets and registers the shared state, then lets each subsystem put its functions in place; the
 * other hooks pass scene requests to the scene-change code and give the store its product list.
 * Building the set installs nothing, since the work sits in lambdas that run when they are called.
 */
#include "game/game.hpp"

#include "abilities/abilities.hpp"
#include "bosses/ruins/ruins_arena.hpp"
#include "caravan/purchases.hpp"
#include "combat/combat.hpp"
#include "combat/status.hpp"
#include "companions/summon.hpp"
#include "death/death.hpp"
#include "foes/arcade_enemy_stats.hpp"
#include "game/game_state.hpp"
#include "hero/hero_hooks.hpp"
#include "levelflow/screens.hpp"
#include "menus/level_pause.hpp"
#include "menus/menus.hpp"
#include "plans/arcade_plan.hpp"
#include "plans/level_plan.hpp"
#include "plans/tower_floors.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/store_products.hpp"
#include "frame/text.hpp"
#include "platform/runtime/runtime.hpp"
#include "hero/class_change.hpp"

namespace pelg {

GameHooks game_hooks() {
    GameHooks h;
    h.install = [] {
        // The reset comes before the installers, so it cannot undo what they set up.
        reset_game_state();
        register_globals();
        // Each subsystem fills the hooks it gives the others, in order, here and nowhere else.
        fill_slot(save_file_hooks().get_language, &get_language, "save_file get_language");
        install_save_file();
        // The check lets the installation run without a runtime; the input hold is then simply not
        // connected.
        if (has_runtime()) rt().input_held = input_held_by_fades;
        plans::install();
        plans::install_tower_floors();
        hero::install();
        combat::install();
        combat::install_status();
        levelflow::install();
        plans::install_arcade_plan();
        foes::install_arcade_stats();
        menus::install_level_pause();
        menus::install();
        abilities::install();
        hero::install_class_change();
        companions::install();
        death::install();
        caravan::install();
        bosses::ruins::install_ruins_water();
    };
    h.first_scene = 0;
    h.request_scene = [](int scene) { load_new_room(scene); };
    h.scene_allowed = [](int scene) { return scene_can_be_requested(scene); };
    h.configure_services = [](services::ServiceConfig& config) {
        // Clearing first keeps a repeated call from listing products twice: the catalogue ends up
        // with just the ids of the jewel packs, in their order.
        config.store_catalogue.clear();
        for (const services::StoreProduct& p : jewel_packs()) config.store_catalogue.push_back(p.id);
    };
    h.scene_changing = scene_change_under_way;
    return h;
}

}  // namespace pelg
