#pragma once
// The game's globals as a whole. Each subsystem declares its own fields in a struct in
// its own `<subsystem>_globals.hpp`, with an accessor to the live values
// (`board_globals().world_direction`); the one record that holds them all is private to
// game_state.cpp, so adding a global rebuilds only the files that read that subsystem's
// globals. The defaults written in the structs are the start-up values.

namespace pelg {

// Gives every global its start-up value (the shared containers come back empty at
// their start-up sizes).
void reset_game_state();
// Lists every global by name in the runtime's table.
void register_globals();

}  // namespace pelg
