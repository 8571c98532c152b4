/*
 * Offers the item amount by address and the plan's grids and pools as size callbacks, which
 * measure the containers at the time of the call.
 */
#include "state/plan_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, PlanGlobals& g) {
    table.add("item_amount", &g.item_amount);
    // Counts every cell, filled or not: 100 x 50 = 5000 at the initial size.
    table.add_container("level_plan",
                        [&g] { return static_cast<std::size_t>(g.level_plan.width() * g.level_plan.height()); });
    table.add_container("plan_enemy",
                        [&g] { return static_cast<std::size_t>(g.plan_enemy.width() * g.plan_enemy.height()); });
    // A list reports its own length, so an empty pool gives 0.
    table.add_container("plan_chest", [&g] { return static_cast<std::size_t>(g.plan_chest.size()); });
    table.add_container("plan_trap", [&g] { return static_cast<std::size_t>(g.plan_trap.size()); });
    table.add_container("plan_block", [&g] { return static_cast<std::size_t>(g.plan_block.size()); });
    table.add_container("plan_misc", [&g] { return static_cast<std::size_t>(g.plan_misc.size()); });
}

}  // namespace pelg
