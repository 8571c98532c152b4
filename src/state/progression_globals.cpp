/*
 * Binds the hero's class, stats, equipment and abilities to names in the table. Scalars go in
 * directly, while the two effect arrays are split into elements, so that each chance has its own
 * entry.
 */
#include "state/progression_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, ProgressionGlobals& g) {
    table.add("player", &g.player);
    table.add("gender", &g.gender);
    table.add("level", &g.level);
    table.add("experience", &g.experience);
    table.add("energy", &g.energy);
    table.add("max_energy", &g.max_energy);
    table.add("player_attack", &g.player_attack);
    table.add("player_agility", &g.player_agility);
    table.add("player_luck", &g.player_luck);
    table.add("player_weapon", &g.player_weapon);
    table.add("weapon_attack", &g.weapon_attack);
    table.add("player_armor", &g.player_armor);
    table.add("armor_strength", &g.armor_strength);
    table.add("ability_slot_one", &g.ability_slot_one);
    table.add("ability_slot_two", &g.ability_slot_two);
    table.add("ability_slot_three", &g.ability_slot_three);
    table.add("ability_level_one", &g.ability_level_one);
    table.add("ability_level_two", &g.ability_level_two);
    table.add("ability_level_three", &g.ability_level_three);
    table.add("ability_cooldown", &g.ability_cooldown);
    // Yields "weapon_effects[0]" to "weapon_effects[4]"; the bound must follow the array's size of
    // 5, because the index is unchecked.
    for (int i = 0; i < 5; ++i) table.add("weapon_effects[" + std::to_string(i) + "]", &g.weapon_effects[i]);
    // Same scheme for the chances to resist, with the same fixed size of 5.
    for (int i = 0; i < 5; ++i) table.add("armor_effects[" + std::to_string(i) + "]", &g.armor_effects[i]);
}

}  // namespace pelg
