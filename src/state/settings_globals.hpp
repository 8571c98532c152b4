#pragma once
// Globals of the settings: volumes, haptics, difficulty, the view and the device, the
// prompts.

namespace pelg {

class GlobalTable;

struct SettingsGlobals {
    double music_gain = 1;          // music volume 0 to 1
    double sound_gain = 1;          // sound-effect volume 0 to 1
    double haptics = 1;             // haptic feedback on (1) or off (0)
    double difficulty = 2;          // 1 easy, 2 normal, 3 hard, 4 harder
    double screen_height = 1024;    // height of the view; every scene start sets the real one
    double shader_enabled = 1;      // whether the colour-ramp shader compiled on this device
    double rate_show_time = 54000;  // kept with the slot (RATETIME)
    double rate_show_prompt = 1;    // kept in the global section (RatePrompt)
    double videoads = 0;            // rewarded videos watched lately, 0 to 10
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, SettingsGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
SettingsGlobals& settings_globals();

}  // namespace pelg
