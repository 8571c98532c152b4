/*
 * Enters the lifetime counters by address and the achievements as a cell count.
 */
#include "state/lifetime_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, LifetimeGlobals& g) {
    table.add("overall_enemies_killed", &g.overall_enemies_killed);
    table.add("overall_tiles_swapped", &g.overall_tiles_swapped);
    table.add("overall_jewels_collected", &g.overall_jewels_collected);
    table.add("overall_skill_used", &g.overall_skill_used);
    // With the initial 35 x 1 grid this returns 35, the number of cells, not of achievements
    // earned.
    table.add_container("achievement_grid", [&g] {
        return static_cast<std::size_t>(g.achievement_grid.width() * g.achievement_grid.height());
    });
}

}  // namespace pelg
