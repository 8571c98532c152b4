/*
 * Overwrites an enemy's stats with one row of the endless stat table and plugs that function into
 * the enemy hooks.
 */
#include "foes/arcade_enemy_stats.hpp"

#include "endless/arcade_tables.hpp"
#include "foes/enemy.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "state/endless_globals.hpp"

namespace pelg::foes {

void set_arcade_enemy_stats(Opponent& e, double row) {
    const endless::ArcadeStatRow r = endless::arcade_stat_row(row);
    e.level = row;
    e.attack = r.attack;
    e.energy = r.energy;
    e.agility = r.agility;
    e.experience = r.experience;
    e.item[0] = r.drop1;
    e.item_no[0] = r.drop1_no;
    if (r.writes_drop2) {
        e.item[1] = r.drop2;
        e.item_no[1] = r.drop2_no;
    }
    e.max_energy = e.energy;
    // Row 12 at difficulty 5 shows level 7, while the stats stay those of row 12.
    e.level -= endless_globals().arcade_difficulty;
}

void install_arcade_stats() { fill_slot(enemy_hooks().arcade_stats, &set_arcade_enemy_stats, "enemy arcade_stats"); }

}  // namespace pelg::foes
