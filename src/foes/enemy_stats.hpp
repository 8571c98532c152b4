#pragma once
// The balance tables of the foes fought in turns: one row per entity number (level,
// attack, health, agility, experience, three drop slots, hit picture, status attack and,
// for some, a recolour), written for the hard difficulty and scaled to the global
// `difficulty` when applied. The story table serves the first game, the dark table new
// game plus.
#include "foes/opponent.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::foes {

// Applies the story row of `number` to `self`, scaled by difficulty, and sets
// `max_energy` = `energy`. Without a row nothing is written; the result says whether
// there was one.
bool set_enemy_stats(Opponent& self, KindNumber number);
// The same with the new-game-plus row (which may also give a dark picture).
bool set_dark_enemy_stats(Opponent& self, KindNumber number);

}  // namespace pelg::foes
