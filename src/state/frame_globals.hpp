#pragma once
// Globals of the game frame: flow, input lock, settings, lifetime counters.
#include <array>
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct FrameGlobals {
    double control = 1;          // input lock: 1 lets taps and drags act, 0 blocks them
    double next_room = 2;        // target scene of the scene change under way
    double current_room = 15;    // story scene the world map continues from; in the endless mode the world being played
    double savefile = 1;         // the adventure slot in use, 1 to 9
    double new_level = 1;        // 1 while the world map is to reveal its paths slowly at its next entry
    double world_map_id = -4;    // the world-map icon to stand on at the next map entry; -4 for none
    double world_map_tower = 0;  // 1 once the sky tower has risen
    double music = -1;           // handle of the music track now playing; -1 for none
    double combat_cancelled = 0;          // one-shot flag: the next combat test of the hero does nothing
    std::string language = "en";          // "en", "de", "es" or "fr"
    double lang_num = 4;                  // number of selectable languages
    double lang_font = 0;                 // 0 while the current language's own text font is selected
    double music_gain = 1;                // music volume 0 to 1
    double sound_gain = 1;                // sound-effect volume 0 to 1
    double haptics = 1;                   // haptic feedback on (1) or off (0)
    double difficulty = 2;                // 1 easy, 2 normal, 3 hard, 4 harder
    double screen_height = 1024;          // height of the view; every scene start sets the real one
    double shader_enabled = 1;            // whether the colour-ramp shader compiled on this device
    double rate_show_time = 54000;        // kept with the slot (RATETIME)
    double rate_show_prompt = 1;          // kept in the global section (RatePrompt)
    double videoads = 0;                  // rewarded videos watched lately, 0 to 10
    double overall_enemies_killed = 0;    // lifetime enemies defeated
    double overall_tiles_swapped = 0;     // lifetime tile swaps
    double overall_jewels_collected = 0;  // lifetime jewel value picked up
    double overall_skill_used = 0;        // lifetime uses of the active skill
    Map textfile{};                       // text key to text in the current language
    Grid achievement_grid{35, 1};         // cell n is 1 once achievement n is earned
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, FrameGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
FrameGlobals& frame_globals();

}  // namespace pelg
