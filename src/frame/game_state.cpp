#include "frame/game_state.hpp"

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_frame_globals(GlobalTable& table, FrameGlobals& g) {
    table.add("control", &g.control);
    table.add("next_room", &g.next_room);
}

void reset_game_state() { G = GameState{}; }

void register_globals() {
    GlobalTable& t = globals();
    t.clear();
    register_frame_globals(t, G);
}

}  // namespace pelg
