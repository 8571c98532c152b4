#pragma once
// Globals of the game frame: the flow between scenes, the slot in use, the world-map entry,
// the music now playing.

namespace pelg {

class GlobalTable;

struct FrameGlobals {
    double next_room = 2;        // target scene of the scene change under way
    double current_room = 15;    // story scene the world map continues from; in the endless mode the world being played
    double savefile = 1;         // the adventure slot in use, 1 to 9
    double new_level = 1;        // 1 while the world map is to reveal its paths slowly at its next entry
    double world_map_id = -4;    // the world-map icon to stand on at the next map entry; -4 for none
    double world_map_tower = 0;  // 1 once the sky tower has risen
    double music = -1;           // handle of the music track now playing; -1 for none
    double combat_cancelled = 0;  // one-shot flag: the next combat test of the hero does nothing
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, FrameGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
FrameGlobals& frame_globals();

}  // namespace pelg
