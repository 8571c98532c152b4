/*
 * Fills the table with the level's counters and the state of its quests. The counters go in as
 * single doubles, the three quest arrays one element at a time under indexed names, and the quest
 * list as a callback that reports its length. Apart from that callback, the table gets addresses
 * inside the record, so moving or destroying the record would leave them dangling.
 */
#include "state/levelflow_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, LevelFlowGlobals& g) {
    table.add("stat_level_time", &g.stat_level_time);
    table.add("stat_enemy_count", &g.stat_enemy_count);
    table.add("stat_jewel_count", &g.stat_jewel_count);
    table.add("stat_tiles_swapped", &g.stat_tiles_swapped);
    table.add("stat_treasure_opened", &g.stat_treasure_opened);
    table.add("stat_midboss_defeated", &g.stat_midboss_defeated);
    table.add("stat_caught_horde", &g.stat_caught_horde);
    table.add("stat_bush_pushed", &g.stat_bush_pushed);
    table.add("stat_magic_pond", &g.stat_magic_pond);
    table.add("stat_bees_enemy", &g.stat_bees_enemy);
    table.add("stat_trap_activated", &g.stat_trap_activated);
    table.add("stat_hidden_treasure", &g.stat_hidden_treasure);
    table.add("stat_stalacmite_destroyed", &g.stat_stalacmite_destroyed);
    table.add("stat_dwarves_killed", &g.stat_dwarves_killed);
    table.add("stat_crystals_destroyed", &g.stat_crystals_destroyed);
    table.add("stat_eyes_touched", &g.stat_eyes_touched);
    table.add("stat_vines_destroyed", &g.stat_vines_destroyed);
    table.add("stat_shadows_defeated", &g.stat_shadows_defeated);
    table.add("stat_fires_extinguished", &g.stat_fires_extinguished);
    table.add("stat_water_defeat", &g.stat_water_defeat);
    table.add("stat_furniture_destroyed", &g.stat_furniture_destroyed);
    table.add("stat_zombies_freed", &g.stat_zombies_freed);
    table.add("stat_vampire_light", &g.stat_vampire_light);
    table.add("stat_raven_attacked", &g.stat_raven_attacked);
    table.add("stat_siren_charmed", &g.stat_siren_charmed);
    table.add("stat_mudmonster_defeated", &g.stat_mudmonster_defeated);
    table.add("stat_wave_hit", &g.stat_wave_hit);
    table.add("stat_pearl_hit", &g.stat_pearl_hit);
    table.add("stat_squid_defeated", &g.stat_squid_defeated);
    table.add("stat_sandstorm_hit", &g.stat_sandstorm_hit);
    table.add("stat_dehydrated", &g.stat_dehydrated);
    table.add("stat_vulture_hit", &g.stat_vulture_hit);
    table.add("stat_icerocket_hit", &g.stat_icerocket_hit);
    table.add("stat_yeti_defeated", &g.stat_yeti_defeated);
    table.add("stat_icewater_hit", &g.stat_icewater_hit);
    table.add("stat_temple_trap_hit", &g.stat_temple_trap_hit);
    table.add("stat_monkey_destroyed", &g.stat_monkey_destroyed);
    table.add("stat_temple_gate_opened", &g.stat_temple_gate_opened);
    table.add("stat_electro_ball_hit", &g.stat_electro_ball_hit);
    table.add("stat_mirrored_self_touched", &g.stat_mirrored_self_touched);
    table.add("stat_crawling_bolt_hit", &g.stat_crawling_bolt_hit);
    table.add("stat_crystal_wall_destroyed", &g.stat_crystal_wall_destroyed);
    // Each element gets a name of its own, built from its index: i = 0 gives "quest_id[0]" and i =
    // 2 gives "quest_id[2]". The bound 3 must match the array's size in the header, since
    // operator[] does not check the index.
    for (int i = 0; i < 3; ++i) table.add("quest_id[" + std::to_string(i) + "]", &g.quest_id[i]);
    // One index means one quest across the three arrays: quest_no[1] is the target of the quest
    // whose variant is quest_id[1].
    for (int i = 0; i < 3; ++i) table.add("quest_no[" + std::to_string(i) + "]", &g.quest_no[i]);
    // The kinds can be fractions such as 0.5 or -0.5, so these elements have to stay
    // floating-point.
    for (int i = 0; i < 3; ++i) table.add("quest_type[" + std::to_string(i) + "]", &g.quest_type[i]);
    // Only the length is offered, read afresh at each call, so entries added after registration
    // are counted.
    table.add_container("quest_list", [&g] { return static_cast<std::size_t>(g.quest_list.size()); });
}

}  // namespace pelg
