#pragma once
// The input lock, read by everything that takes a tap or a drag.

namespace pelg {

class GlobalTable;

struct InputGlobals {
    double control = 1;  // input lock: 1 lets taps and drags act, 0 blocks them
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, InputGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
InputGlobals& input_globals();

}  // namespace pelg
