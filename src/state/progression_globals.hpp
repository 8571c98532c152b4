#pragma once
// Globals of the hero's class, stats, equipment and abilities.
#include <array>
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct ProgressionGlobals {
    double player = 6;                                    // hero index: 6 x class line + 3 x gender + rank
    double gender = 0;                                    // 0 prince, 1 princess
    double level = 1;                                     // hero level
    double experience = 0;                                // experience toward the next level
    double energy = 6;                                    // current health
    double max_energy = 6;                                // base health from the class table
    double player_attack = 0;                             // the hero's own attack
    double player_agility = 1;                            // agility
    double player_luck = 1;                               // luck
    double player_weapon = 1;                             // number of the worn weapon
    double weapon_attack = 1;                             // attack of the worn weapon
    double player_armor = 0;                              // number of the worn armor
    double armor_strength = 1;                            // defence of the worn armor
    double ability_slot_one = 0;                          // ability in the first slot; 0 for none
    double ability_slot_two = 0;                          // ability in the second slot; 0 for none
    double ability_slot_three = 0;                        // ability in the third slot; 0 for none
    double ability_level_one = 1;                         // level 1 to 10 of the ability in the first slot
    double ability_level_two = 1;                         // level 1 to 10 of the ability in the second slot
    double ability_level_three = 1;                       // level 1 to 10 of the ability in the third slot
    double ability_cooldown = 0;                          // cooldown of the slot-two ability in frames (value 2 x 30)
    std::array<double, 5> weapon_effects{0, 0, 0, 0, 0};  // chance to inflict each status effect
    std::array<double, 5> armor_effects{0, 0, 0, 0, 0};   // chance to resist each status effect
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, ProgressionGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
ProgressionGlobals& progression_globals();

}  // namespace pelg
