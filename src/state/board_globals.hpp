#pragma once
// Globals of the board and its scroll.
#include <array>
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct BoardGlobals {
    double world_direction = 0;      // direction in degrees in which the level's world scrolls
    double world_speed_start = 0.3;  // scroll speed at the start of a level, pixels per frame
    double world_speed_end = 0.4;    // scroll speed at the end of a level, pixels per frame
    double progress = 0;             // index of the plan line the next recycled board line receives
    double tile_sprite = 61;         // tile sheet of the current world (61: the meadow)
    double crossroads = 5;           // cap on random cross pieces
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, BoardGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
BoardGlobals& board_globals();

}  // namespace pelg
