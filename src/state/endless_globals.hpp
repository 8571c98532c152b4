#pragma once
// Globals of the endless mode.
#include <array>
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct EndlessGlobals {
    double points = 0;               // score of the endless run
    double arcade_start_level = 15;  // scene of the world the endless run began in
    double arcade_loaded = 0;        // 1 while a saved endless run is being resumed
    double arcade_difficulty = 3;    // endless difficulty 1 to 5
    double arcade_mode = 0;          // 0 classic order, 1 shuffled order
    double arcade_tutorial = 0;     // 1 once the endless set-up has shown its welcome window in this run of the program
    double arcade_unlocked = 0;     // 1 once the endless mode is open
    double arcade_highscore = 0;    // best submitted endless score
    double arcade_time = 0;         // frames played in the endless run
    double arcade_enemy = 0;        // enemies defeated in the endless run
    double arcade_tile = 0;         // tiles swapped in the endless run
    double arcade_level = 0;        // stages completed in the endless run
    Grid arcade_enemy_level{2, 3};  // enemy numbers and levels of the endless stage
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, EndlessGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
EndlessGlobals& endless_globals();

}  // namespace pelg
