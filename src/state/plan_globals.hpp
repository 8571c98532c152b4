#pragma once
// Globals of the level plans: the plan grid and the level's pools.
#include <array>
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct PlanGlobals {
    double item_amount = 10;   // base number of items in the tutorial chest
    Grid level_plan{100, 50};  // the level's plan grid
    Grid plan_enemy{4, 3};     // enemy pool of the plan
    List plan_chest{};         // what a chest releases
    List plan_trap{};          // trap pool
    List plan_block{};         // block pool
    List plan_misc{};          // pool of miscellaneous objects
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, PlanGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
PlanGlobals& plan_globals();

}  // namespace pelg
