#include "game/startup.hpp"

#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/language_globals.hpp"
#include "game/game_state.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/store_products.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "worldmap/routes.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg {

void run_startup() {
    InputGlobals& g = input_globals();
    FrameGlobals& frame = frame_globals();
    LanguageGlobals& lang = language_globals();
    SettingsGlobals& settings = settings_globals();
    // The random generator is seeded by the host before the first scene (from the clock,
    // or from --seed so that a run replays).
    reset_game_state();
    auto& s = platform_services();
    if (s.device->os() == services::Os::android) {
        s.adverts->start(s.config.advert_app_id, s.config.advert_zone_id, "");
        s.store->register_products(jewel_packs());
    }
    g.control = 1;
    frame.current_room = 15;
    frame.next_room = 2;
    lang.language = s.device->language();
    // What the main menu reads at its entry (the stored settings, the achievement grid and
    // the lifetime counters) is read here already, so that nothing written before the menu
    // (an achievement banner, a script's scene) replaces what an earlier run stored. It loads
    // the texts of the stored language; without a file they are the device's.
    if (!load_global_only()) get_language();
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::middle);
    worldmap::fill_world_grid(worldmap_globals().world_grid);
    settings.shader_enabled = gfx::shader_compiled() ? 1 : 0;
    auto* fade = rt().create<Fade>(0, 0);
    fade->fade_alpha = 1;
    rt().goto_scene(scene::loading);
}

}  // namespace pelg
