#pragma once
// Kind numbers of the challenges' own kinds: the controllers' parent and the controllers,
// the reward purse, the falling jewel and the pieces of each challenge. The challenge hero
// (`challenge_player`) keeps its number with the hero's kinds. Each kind has its number
// here and nowhere else; the ranges the numbers come from are in `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

// The frame shared by every challenge.
inline constexpr KindNumber challenge = 2200;
inline constexpr KindNumber challenge_purse = 2201;
inline constexpr KindNumber challenge_drop_jewel = 2202;
// Jewel Run.
inline constexpr KindNumber challenge01 = 2210;
// Bee Attack.
inline constexpr KindNumber challenge02 = 2220;
inline constexpr KindNumber challenge_bee_hive = 2221;
inline constexpr KindNumber challenge_bee_swarm = 2222;
inline constexpr KindNumber challenge_bee = 2223;
// In the Dark; the magnetic jewel keeps the number the texts give it (the chests of other
// challenges burst into it too).
inline constexpr KindNumber challenge_magnetic_jewel = 460;
inline constexpr KindNumber challenge03 = 2230;
inline constexpr KindNumber challenge_chest = 2231;
// Ghost Hunt.
inline constexpr KindNumber challenge04 = 2240;
inline constexpr KindNumber challenge_eye = 2241;
// Fire Fight; the fire keeps the number the texts give it (the water's contact names it).
inline constexpr KindNumber challenge_fire = 466;
inline constexpr KindNumber challenge05 = 2250;
inline constexpr KindNumber challenge_wall = 2251;
inline constexpr KindNumber challenge_pond = 2252;
inline constexpr KindNumber challenge_water = 2253;
// In the Light; its vampire keeps the number the texts give it, with the foes' kinds.
inline constexpr KindNumber challenge06 = 2260;
inline constexpr KindNumber challenge_bat = 2261;
inline constexpr KindNumber challenge_lamp = 2262;
inline constexpr KindNumber challenge_fence = 2263;
// Siren Choir.
inline constexpr KindNumber challenge07 = 2270;
inline constexpr KindNumber challenge_siren = 2271;
inline constexpr KindNumber challenge_note = 2272;
inline constexpr KindNumber challenge_river = 2273;
// Cross the Sea: the controller, the lane group and its five kinds, the boat and the chest.
inline constexpr KindNumber challenge08 = 2280;
inline constexpr KindNumber challenge_sea = 2281;
inline constexpr KindNumber challenge_shark = 2282;
inline constexpr KindNumber challenge_pirate = 2283;
inline constexpr KindNumber challenge_squid = 2284;
inline constexpr KindNumber challenge_sea_jewel = 2285;
inline constexpr KindNumber challenge_sea_jewel_big = 2286;
inline constexpr KindNumber challenge_boat = 2287;
inline constexpr KindNumber challenge_sea_chest = 2288;
// Worms of Mudora.
inline constexpr KindNumber challenge09 = 2290;
inline constexpr KindNumber challenge_worm_enemy = 2291;
inline constexpr KindNumber challenge_worm = 2292;
inline constexpr KindNumber challenge_sand = 2293;
inline constexpr KindNumber challenge_sand_hole = 2294;
// Ice Skating.
inline constexpr KindNumber challenge10 = 2330;
inline constexpr KindNumber challenge_lake = 2331;
// Temple of Traps; the temple wall keeps the number the texts give it.
inline constexpr KindNumber challenge_temple_wall = 500;
inline constexpr KindNumber challenge11 = 2340;
inline constexpr KindNumber challenge_pillar_spear = 2341;
inline constexpr KindNumber challenge_spear = 2342;
inline constexpr KindNumber challenge_pillar_sickle = 2343;
inline constexpr KindNumber challenge_sickle = 2344;
inline constexpr KindNumber challenge_statue = 2345;
inline constexpr KindNumber challenge_statue_attack = 2346;
inline constexpr KindNumber challenge_temple_chest = 2347;
// The secret challenge, Wilbur the Ghost; its time chest and its burn marks keep the numbers
// the texts give them, among the worlds' kinds (the level plan places them).
inline constexpr KindNumber secret_challenge = 2350;
inline constexpr KindNumber friendly_ghost = 2351;
inline constexpr KindNumber challenge_lightning = 2352;
inline constexpr KindNumber time_bonus = 2353;

}  // namespace pelg::kind
