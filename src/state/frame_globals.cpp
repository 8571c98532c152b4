/*
 * Binds the values that steer scene changes, the save slot, the world-map entry and the music to
 * their names; the table receives pointers, not copies.
 */
#include "state/frame_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, FrameGlobals& g) {
    table.add("next_room", &g.next_room);
    table.add("current_room", &g.current_room);
    table.add("savefile", &g.savefile);
    table.add("new_level", &g.new_level);
    table.add("world_map_id", &g.world_map_id);
    table.add("world_map_tower", &g.world_map_tower);
    table.add("music", &g.music);
    table.add("combat_cancelled", &g.combat_cancelled);
}

}  // namespace pelg
