/*
 * Resets the single state record and lists its parts, with their value checks, in the runtime's
 * table of globals.
 */
#include "frame/game_state.hpp"

#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "platform/runtime/globals.hpp"

namespace pelg {

void reset_game_state() { G = GameState{}; }

void register_globals() {
    GlobalTable& t = globals();
    t.clear();
    // G converts to each of its bases equally well, so each cast names the part whose overload is
    // meant.
    register_globals(t, static_cast<FrameGlobals&>(G));
    register_globals(t, static_cast<BoardGlobals&>(G));
    register_globals(t, static_cast<PlanGlobals&>(G));
    register_globals(t, static_cast<LevelFlowGlobals&>(G));
    register_globals(t, static_cast<ProgressionGlobals&>(G));
    register_globals(t, static_cast<CaravanGlobals&>(G));
    register_globals(t, static_cast<WorldMapGlobals&>(G));
    register_globals(t, static_cast<EndlessGlobals&>(G));
    add_saved_value_checks(t);
    t.set_check("next_room", scene_can_be_requested);
}

}  // namespace pelg
