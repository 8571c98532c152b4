/*
 * Holds the live values of the game's globals in one object that inherits every subsystem's
 * struct, and hands it out one slice at a time: each accessor returns that same object converted
 * to one of its bases. A reset assigns over the object in place, so references taken earlier stay
 * valid and read the start-up values afterwards. Registration goes through the same accessors to
 * fill the runtime's name table.
 */
#include "game/game_state.hpp"

#include "state/board_globals.hpp"
#include "state/caravan_globals.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/language_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "platform/runtime/globals.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg {
namespace {

// The one record of the program: every subsystem's globals side by side.
struct GameState : FrameGlobals,
                   InputGlobals,
                   SettingsGlobals,
                   LanguageGlobals,
                   LifetimeGlobals,
                   BoardGlobals,
                   PlanGlobals,
                   LevelFlowGlobals,
                   ProgressionGlobals,
                   CaravanGlobals,
                   WorldMapGlobals,
                   EndlessGlobals {};

GameState record;

}  // namespace

// The conversion to a base compiles only while each struct is inherited exactly once. Callers see
// one base at a time, so equal field names in two subsystems do not clash here.
FrameGlobals& frame_globals() { return record; }
InputGlobals& input_globals() { return record; }
SettingsGlobals& settings_globals() { return record; }
LanguageGlobals& language_globals() { return record; }
LifetimeGlobals& lifetime_globals() { return record; }
BoardGlobals& board_globals() { return record; }
PlanGlobals& plan_globals() { return record; }
LevelFlowGlobals& levelflow_globals() { return record; }
ProgressionGlobals& progression_globals() { return record; }
CaravanGlobals& caravan_globals() { return record; }
WorldMapGlobals& worldmap_globals() { return record; }
EndlessGlobals& endless_globals() { return record; }

void reset_game_state() { record = GameState{}; }

// Starts from an empty table, so a repeated call does not add to an earlier listing. The
// two-argument calls are each subsystem's own overload. The value checks come last, once the names
// are listed.
void register_globals() {
    GlobalTable& t = globals();
    t.clear();
    register_globals(t, frame_globals());
    register_globals(t, input_globals());
    register_globals(t, settings_globals());
    register_globals(t, language_globals());
    register_globals(t, lifetime_globals());
    register_globals(t, board_globals());
    register_globals(t, plan_globals());
    register_globals(t, levelflow_globals());
    register_globals(t, progression_globals());
    register_globals(t, caravan_globals());
    register_globals(t, worldmap_globals());
    register_globals(t, endless_globals());
    add_saved_value_checks(t);
    t.set_check("next_room", scene_can_be_requested);
}

}  // namespace pelg
