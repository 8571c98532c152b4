#include "state/frame_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, FrameGlobals& g) {
    table.add("control", &g.control);
    table.add("next_room", &g.next_room);
    table.add("current_room", &g.current_room);
    table.add("savefile", &g.savefile);
    table.add("new_level", &g.new_level);
    table.add("world_map_id", &g.world_map_id);
    table.add("world_map_tower", &g.world_map_tower);
    table.add("music", &g.music);
    table.add("combat_cancelled", &g.combat_cancelled);
    table.add("language", &g.language);
    table.add("lang_num", &g.lang_num);
    table.add("lang_font", &g.lang_font);
    table.add("music_gain", &g.music_gain);
    table.add("sound_gain", &g.sound_gain);
    table.add("haptics", &g.haptics);
    table.add("difficulty", &g.difficulty);
    table.add("screen_height", &g.screen_height);
    table.add("shader_enabled", &g.shader_enabled);
    table.add("rate_show_time", &g.rate_show_time);
    table.add("rate_show_prompt", &g.rate_show_prompt);
    table.add("videoads", &g.videoads);
    table.add("overall_enemies_killed", &g.overall_enemies_killed);
    table.add("overall_tiles_swapped", &g.overall_tiles_swapped);
    table.add("overall_jewels_collected", &g.overall_jewels_collected);
    table.add("overall_skill_used", &g.overall_skill_used);
    table.add_container("textfile", [&g] { return static_cast<std::size_t>(g.textfile.size()); });
    table.add_container("achievement_grid", [&g] {
        return static_cast<std::size_t>(g.achievement_grid.width() * g.achievement_grid.height());
    });
}

}  // namespace pelg
