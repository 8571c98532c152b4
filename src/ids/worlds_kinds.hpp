/*
 * Compile-time constants in ascending order, drawn from two places. Numbers up to 651 are the
 * texts' and stay as the texts give them; those from 1450 on come from the worlds' block 1450 to
 * 1499 in kind_ranges.hpp. The foes' kinds in foes_kinds.hpp fill many of the gaps in the lower
 * part, so both headers have to be looked through before a number there is taken for unused.
 */
#pragma once
// Kind numbers of the worlds' blocks, tiles, traps and creatures, and their ambient life.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

// Twelve constants of this header stand in kind_numbers.hpp as well, with the same values: the
// bush, stone and water blocks, the river and bridge tiles, the sea vortex, three snowfield kinds,
// the two tower stairs and the tower crack. Both places have to agree, and one source file can
// include only one of the two headers, since a repeated definition in a translation unit does not
// compile.
inline constexpr KindNumber block_bush = 85;
inline constexpr KindNumber block_bush_e = 86;
inline constexpr KindNumber block_stone = 87;
inline constexpr KindNumber block_jewel_stone = 88;
inline constexpr KindNumber block_water = 90;
// 91 to 95 are not open: the meadow's foes and the slime midboss hold 91 to 94 in foes_kinds.hpp.
inline constexpr KindNumber trap = 96;
inline constexpr KindNumber block_tree = 97;
inline constexpr KindNumber forest_leaf_pile = 98;
inline constexpr KindNumber forest_leaf_pile_object = 99;
inline constexpr KindNumber forest_leaf_pile_e = 100;
inline constexpr KindNumber bee_hive = 102;
inline constexpr KindNumber forest_sparrow = 105;
inline constexpr KindNumber forest_squirrel = 106;
inline constexpr KindNumber forest_bird = 107;
inline constexpr KindNumber forest_ferret = 108;
// The foes from 109 to 113 and from 121 to 125 lie between the forest's creatures and this stone.
inline constexpr KindNumber cave_stone = 126;
inline constexpr KindNumber cave_stone_e = 127;
inline constexpr KindNumber cave_big_crystal = 129;
inline constexpr KindNumber cave_crystal = 131;
// The debris of this sign is a loot kind, forest_skull_sign_part, numbered in the loot block.
inline constexpr KindNumber forest_skull_sign = 141;  // the dark forest's skull sign
inline constexpr KindNumber block_dead_tree = 143;    // the dark forest's dead tree
inline constexpr KindNumber forest_red_eyes = 144;
inline constexpr KindNumber forest_red_eyes_e = 145;
inline constexpr KindNumber forest_hole = 146;
// Sits between the foes' enemy_horde_imp_e at 150 and enemy_fire_demon at 152.
inline constexpr KindNumber horde_imp_spawn = 151;  // the ruins imp's arrival cloud
inline constexpr KindNumber ruins_fire = 155;
inline constexpr KindNumber ruins_water_splash = 156;
inline constexpr KindNumber ruins_pond = 157;
inline constexpr KindNumber ruins_walls = 158;
inline constexpr KindNumber ruins_wall_destructible_north = 159;
inline constexpr KindNumber ruins_wall_destructible_south = 160;
inline constexpr KindNumber block_chair = 162;
inline constexpr KindNumber block_table = 163;
inline constexpr KindNumber block_tombstone = 178;
inline constexpr KindNumber block_tombstone_e = 179;
inline constexpr KindNumber graveyard_fence = 181;
inline constexpr KindNumber graveyard_lamppost = 182;
inline constexpr KindNumber graveyard_tree = 183;
inline constexpr KindNumber siren_note = 189;  // the siren's charm note
inline constexpr KindNumber tile_river = 194;
inline constexpr KindNumber tile_bridge = 195;
inline constexpr KindNumber swamp_puddle = 196;
inline constexpr KindNumber swamp_mud_part = 197;
inline constexpr KindNumber swamp_willow = 198;
inline constexpr KindNumber swamp_willow_e = 199;
inline constexpr KindNumber swamp_dragonfly = 200;
inline constexpr KindNumber swamp_mist = 201;
inline constexpr KindNumber sea_vortex = 209;
inline constexpr KindNumber sea_island = 211;
// Not the foe itself: enemy_sandworm is 225 in foes_kinds.hpp.
inline constexpr KindNumber desert_sandworm = 226;  // one segment of a diving sandworm
inline constexpr KindNumber desert_sandstorm = 228;
inline constexpr KindNumber desert_moving_sand = 229;
inline constexpr KindNumber desert_bush = 230;
inline constexpr KindNumber desert_bush_e = 231;
inline constexpr KindNumber desert_oasis = 232;
inline constexpr KindNumber desert_water = 233;
inline constexpr KindNumber desert_direction_change = 234;
inline constexpr KindNumber desert_cactus = 235;
inline constexpr KindNumber snowfield_block = 246;
inline constexpr KindNumber snowfield_sea = 248;
inline constexpr KindNumber snowfield_fire = 250;
inline constexpr KindNumber snowfield_tree = 251;
inline constexpr KindNumber snowfield_tree_e = 252;
inline constexpr KindNumber pillar_spear = 259;
inline constexpr KindNumber pillar_sickle = 261;
inline constexpr KindNumber pillar_wall_one = 263;
inline constexpr KindNumber pillar_wall_two = 264;
inline constexpr KindNumber temple_monkey = 265;
inline constexpr KindNumber temple_monkey_e = 266;
inline constexpr KindNumber temple_statue = 270;
inline constexpr KindNumber temple_gate_one = 273;
inline constexpr KindNumber temple_lever = 275;
inline constexpr KindNumber tower_stairs_down = 288;
inline constexpr KindNumber tower_stairs_up = 289;
inline constexpr KindNumber tower_crack = 292;
// 314, in the gap before this one, is the story scenes' tower_horde_cloud.
inline constexpr KindNumber horde_crystal_wall = 333;  // the Horde's crystal wall
inline constexpr KindNumber time_chest = 505;          // the secret challenge's chest on a clock
inline constexpr KindNumber challenge_lightning_burn = 507;
inline constexpr KindNumber butterfly = 640;
inline constexpr KindNumber forest_firefly = 645;
inline constexpr KindNumber graveyard_rain_splash = 646;
inline constexpr KindNumber sea_seagull = 649;
inline constexpr KindNumber snowfield_footstep = 650;
inline constexpr KindNumber tower_cloud = 651;
// From here on the numbers are the game's own. The block ends at 1499, and levelflow's begins at
// 1500.
inline constexpr KindNumber forest_leaves = 1450;
inline constexpr KindNumber bee_swarm = 1451;
inline constexpr KindNumber bee = 1452;
inline constexpr KindNumber cave_crystal_part = 1453;
inline constexpr KindNumber cave_sparkle = 1454;
inline constexpr KindNumber will_o_wisp_shine = 1455;
inline constexpr KindNumber forest_vine_crawler = 1456;
inline constexpr KindNumber forest_fog = 1457;
inline constexpr KindNumber desert_hole = 1458;
inline constexpr KindNumber desert_vulture = 1459;

}  // namespace pelg::kind
