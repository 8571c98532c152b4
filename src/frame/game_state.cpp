#include "frame/game_state.hpp"

#include "platform/runtime/globals.hpp"

namespace pelg {

void reset_game_state() { G = GameState{}; }

void register_globals() {
    GlobalTable& t = globals();
    t.clear();
    register_globals(t, static_cast<FrameGlobals&>(G));
    register_globals(t, static_cast<BoardGlobals&>(G));
    register_globals(t, static_cast<PlanGlobals&>(G));
    register_globals(t, static_cast<LevelFlowGlobals&>(G));
    register_globals(t, static_cast<ProgressionGlobals&>(G));
    register_globals(t, static_cast<CaravanGlobals&>(G));
    register_globals(t, static_cast<WorldMapGlobals&>(G));
    register_globals(t, static_cast<EndlessGlobals&>(G));
}

}  // namespace pelg
