#pragma once
// Globals of the game frame: the input lock and scene changes.

namespace pelg {

struct FrameGlobals {
    // The input lock: 1 lets taps and drags act.
    double control = 1;
    // The scene that the running change leads to.
    double next_room = 0;
};

class GlobalTable;
void register_frame_globals(GlobalTable& table, FrameGlobals& g);

}  // namespace pelg
