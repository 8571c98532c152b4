/*
 * Registers the volumes, haptics, difficulty, view height, shader state and prompt values by
 * address. All are doubles, the on/off ones included, so one form of add serves them all.
 */
#include "state/settings_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, SettingsGlobals& g) {
    table.add("music_gain", &g.music_gain);
    table.add("sound_gain", &g.sound_gain);
    table.add("haptics", &g.haptics);
    table.add("difficulty", &g.difficulty);
    table.add("screen_height", &g.screen_height);
    table.add("shader_enabled", &g.shader_enabled);
    table.add("rate_show_time", &g.rate_show_time);
    table.add("rate_show_prompt", &g.rate_show_prompt);
    table.add("videoads", &g.videoads);
}

}  // namespace pelg
