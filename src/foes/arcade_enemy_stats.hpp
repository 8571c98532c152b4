#pragma once
// The endless run's enemy stats: one frame after its creation an enemy of the endless
// scene takes the row of the endless stat table (endless/arcade_tables.hpp) that its
// kind's stage level plus the endless difficulty names, and shows its stage level.
#include "foes/opponent.hpp"

namespace pelg::foes {

// Run as the enemy: `level` becomes the row, then attack, energy, agility, experience,
// drop slot 0 and (rows 1 to 19) drop slot 1 come from the row (any row outside 1 to 29
// takes the last); the full health is the new energy, and the shown level drops by
// `arcade_difficulty` to the kind's stage level again.
void set_arcade_enemy_stats(Opponent& e, double row);

// Gives the enemy parent the endless table; run by the game at boot.
void install_arcade_stats();

}  // namespace pelg::foes
