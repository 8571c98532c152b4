#pragma once
// Globals of the lifetime: the counters kept across games and the achievements earned.
#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct LifetimeGlobals {
    double overall_enemies_killed = 0;    // lifetime enemies defeated
    double overall_tiles_swapped = 0;     // lifetime tile swaps
    double overall_jewels_collected = 0;  // lifetime jewel value picked up
    double overall_skill_used = 0;        // lifetime uses of the active skill
    Grid achievement_grid{35, 1};         // cell n is 1 once achievement n is earned
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, LifetimeGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
LifetimeGlobals& lifetime_globals();

}  // namespace pelg
