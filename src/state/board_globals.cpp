/*
 * Gives the table the address of each board value under its field's name, so the record must stay
 * in place while those addresses are used.
 */
#include "state/board_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, BoardGlobals& g) {
    table.add("world_direction", &g.world_direction);
    table.add("world_speed_start", &g.world_speed_start);
    table.add("world_speed_end", &g.world_speed_end);
    table.add("progress", &g.progress);
    table.add("tile_sprite", &g.tile_sprite);
    table.add("crossroads", &g.crossroads);
}

}  // namespace pelg
