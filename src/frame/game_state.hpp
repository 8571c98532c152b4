#pragma once
// The global game state: one record whose fields carry the globals' names. Each
// subsystem declares its own fields in a struct in its own header; the record combines
// them, so `G.control` reads as the game describes it while each folder owns its part.
#include "frame/frame_globals.hpp"

namespace pelg {

struct GameState : FrameGlobals {};

// The one record of the program.
inline GameState G;

// Gives every global its default and lists every global by name.
void reset_game_state();
void register_globals();

}  // namespace pelg
