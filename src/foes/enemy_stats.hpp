#pragma once
// The balance tables of the foes fought in turns: one row per entity number (level,
// attack, health, agility, experience, three drop slots, hit picture, status attack and,
// for some, a recolour), written for the hard difficulty and scaled to the global
// `difficulty` when applied. The story table serves the first game, the dark table new
// game plus.
#include <string>
#include <string_view>
#include <vector>

#include "foes/opponent.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::foes {

// Applies the story row of `number` to `self`, scaled by difficulty, and sets
// `max_energy` = `energy`. Without a row nothing is written; the result says whether
// there was one.
bool set_enemy_stats(Opponent& self, KindNumber number);
// The same with the new-game-plus row, which may also give a dark picture; an enemy
// that takes a row gets its dark aura (one, whatever it held before).
bool set_dark_enemy_stats(Opponent& self, KindNumber number);

// The zombie's plain look; any other picture is its sick look, which has rows of its own.
inline constexpr std::string_view spr_enemy_zombie = "spr_enemy_zombie";
// The colour ramp of every midboss in new game plus: purple to black.
inline constexpr gfx::Colour dark_ramp_low = 12541831, dark_ramp_high = 0;

// The dark picture of a table's suffix: `spr_dark_enemy_<suffix>`, and for the thorny
// vine `spr_dark_thorny_vine`.
std::string dark_picture_name(std::string_view suffix);

// Whether a number has a row in the story or the dark table.
bool has_story_row(KindNumber number);
bool has_dark_row(KindNumber number);

}  // namespace pelg::foes
