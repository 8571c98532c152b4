/*
 * Plain compile-time constants in ascending order, with no code behind them. Those below 1000 are
 * the texts' numbers and have to keep their values; the last two come from the two blocks that
 * kind_ranges.hpp sets aside for the foes. A number skipped here is not a free one, since many of
 * the gaps are filled by the worlds' kinds in worlds_kinds.hpp.
 */
#pragma once
// Kind numbers of the enemy parent, the obstacle parent, experience and the foes of the story table (each foe and midboss by its name in the texts).
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

// kind_numbers.hpp defines this constant too, with the same value, as it does attackable_block
// below. A change has to be made in both headers, and one source file can include only one of
// them, because a second definition in the same translation unit does not compile.
inline constexpr KindNumber enemy = 4;  // the enemy parent
inline constexpr KindNumber enemy_slime = 91;
inline constexpr KindNumber enemy_rabbit = 92;
inline constexpr KindNumber enemy_bee = 93;
inline constexpr KindNumber midboss_slime = 94;
// Between 94 and this number lie worlds' kinds: 96 to 100, 102 and 105 to 108.
inline constexpr KindNumber enemy_fungus = 109;
inline constexpr KindNumber enemy_snake = 110;
inline constexpr KindNumber enemy_wolf = 111;
inline constexpr KindNumber enemy_bear = 112;
inline constexpr KindNumber midboss_wolf = 113;
inline constexpr KindNumber enemy_bat = 121;
inline constexpr KindNumber enemy_dwarf = 122;
inline constexpr KindNumber enemy_crystal_eater = 123;
inline constexpr KindNumber enemy_spider = 124;
inline constexpr KindNumber midboss_spider = 125;
inline constexpr KindNumber enemy_toad = 133;
inline constexpr KindNumber enemy_will_o_wisp = 134;
inline constexpr KindNumber enemy_moonlight_flower = 136;
inline constexpr KindNumber enemy_thorny_vine = 137;
inline constexpr KindNumber enemy_shadow = 139;
inline constexpr KindNumber midboss_toad = 140;
inline constexpr KindNumber enemy_horde_imp = 149;
inline constexpr KindNumber enemy_horde_imp_e = 150;
// 151, just before this, is horde_imp_spawn in worlds_kinds.hpp.
inline constexpr KindNumber enemy_fire_demon = 152;
inline constexpr KindNumber enemy_hellhound = 153;
inline constexpr KindNumber midboss_fire_demon = 154;
inline constexpr KindNumber enemy_zombie = 169;
inline constexpr KindNumber enemy_vampire = 170;
inline constexpr KindNumber enemy_vampire_bat = 174;
inline constexpr KindNumber enemy_ghost = 175;
inline constexpr KindNumber midboss_vampire = 177;
inline constexpr KindNumber enemy_siren = 188;
// 189 is the siren's note, which counts among the worlds' kinds.
inline constexpr KindNumber enemy_lizard = 190;
inline constexpr KindNumber enemy_mimic = 191;
inline constexpr KindNumber enemy_swamp_creature = 192;
inline constexpr KindNumber midboss_siren = 193;
inline constexpr KindNumber enemy_clam = 202;
inline constexpr KindNumber enemy_shark = 203;
inline constexpr KindNumber enemy_pirate_ship = 204;
inline constexpr KindNumber enemy_squid = 205;
inline constexpr KindNumber enemy_squid_e = 206;
inline constexpr KindNumber midboss_clam = 207;
inline constexpr KindNumber enemy_mirage = 222;
inline constexpr KindNumber enemy_scorpion = 223;
inline constexpr KindNumber enemy_armadillo = 224;
inline constexpr KindNumber enemy_sandworm = 225;
// 226 is desert_sandworm in worlds_kinds.hpp, a different kind from enemy_sandworm at 225.
inline constexpr KindNumber midboss_scorpion = 227;
inline constexpr KindNumber enemy_snowman = 239;
inline constexpr KindNumber enemy_frozen_flame = 240;
inline constexpr KindNumber enemy_cloud = 241;
inline constexpr KindNumber enemy_yeti = 242;
inline constexpr KindNumber midboss_frozen_flame = 243;
inline constexpr KindNumber enemy_skeleton = 254;
inline constexpr KindNumber enemy_manticore = 255;
inline constexpr KindNumber enemy_statue = 256;
inline constexpr KindNumber enemy_minotaur = 257;
inline constexpr KindNumber midboss_statue = 258;
inline constexpr KindNumber enemy_winged_knight = 280;
inline constexpr KindNumber enemy_angel_eye = 283;
inline constexpr KindNumber enemy_demon_eye = 284;
inline constexpr KindNumber enemy_horde_hand = 286;
inline constexpr KindNumber midboss_winged_knight = 287;
inline constexpr KindNumber horde_boss_arm_attackable = 325;  // the Horde's attackable arm
inline constexpr KindNumber enemy_horde_demon = 342;
inline constexpr KindNumber enemy_horde_devil = 346;
inline constexpr KindNumber midboss_horde_devil = 347;   // the endless Horde stage's midboss
inline constexpr KindNumber enemy_tutorial_slime = 440;  // the tutorial level's slime
inline constexpr KindNumber challenge_vampire = 469;
// First number of the foes' block 1120 to 1139. It lies above 999 because the texts give this
// parent no number.
inline constexpr KindNumber attackable_block = 1120;  // the obstacle parent (its number is ours)
// First number of the foes' second block, 1340 to 1359.
inline constexpr KindNumber experience = 1340;

}  // namespace pelg::kind
