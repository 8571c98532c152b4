#pragma once
// The global game state: one record whose fields carry the globals' names. Each
// subsystem declares its own fields in a struct in its own header; the record combines
// them, so `G.world_direction` reads as the game describes it while each folder owns
// its part. The defaults written there are the start-up values.
#include "board/board_globals.hpp"
#include "caravan/caravan_globals.hpp"
#include "endless/endless_globals.hpp"
#include "frame/frame_globals.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "plans/plan_globals.hpp"
#include "progression/progression_globals.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg {

struct GameState : FrameGlobals,
                   BoardGlobals,
                   PlanGlobals,
                   LevelFlowGlobals,
                   ProgressionGlobals,
                   CaravanGlobals,
                   WorldMapGlobals,
                   EndlessGlobals {};

// The one record of the program.
inline GameState G;

// Gives every global its start-up value (the shared containers come back empty at
// their start-up sizes).
void reset_game_state();
// Lists every global by name in the runtime's table.
void register_globals();

}  // namespace pelg
