/*
 * Enters the endless mode's numbers in the table by address, and its enemy grid through a callback
 * that yields only a cell count.
 */
#include "state/endless_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, EndlessGlobals& g) {
    table.add("points", &g.points);
    table.add("arcade_start_level", &g.arcade_start_level);
    table.add("arcade_loaded", &g.arcade_loaded);
    table.add("arcade_difficulty", &g.arcade_difficulty);
    table.add("arcade_mode", &g.arcade_mode);
    table.add("arcade_tutorial", &g.arcade_tutorial);
    table.add("arcade_unlocked", &g.arcade_unlocked);
    table.add("arcade_highscore", &g.arcade_highscore);
    table.add("arcade_time", &g.arcade_time);
    table.add("arcade_enemy", &g.arcade_enemy);
    table.add("arcade_tile", &g.arcade_tile);
    table.add("arcade_level", &g.arcade_level);
    // The size is worked out when the callback runs, 2 x 3 = 6 for the initial grid; g is captured
    // by reference and must outlive the callback.
    table.add_container("arcade_enemy_level", [&g] {
        return static_cast<std::size_t>(g.arcade_enemy_level.width() * g.arcade_enemy_level.height());
    });
}

}  // namespace pelg
