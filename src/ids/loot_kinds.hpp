#pragma once
// Kind numbers of the pickups and debris parents, the jewels, the chests and their parts, the endless
// scene's chest drops, and the debris kinds.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber loose_things = 7;  // a group of loose things, thrown up
inline constexpr KindNumber item = 8;
inline constexpr KindNumber chest = 58;
inline constexpr KindNumber chest_dark_locked = 61;
inline constexpr KindNumber chest_dark = 63;
inline constexpr KindNumber jewel = 64;
inline constexpr KindNumber middle_jewel = 65;
inline constexpr KindNumber big_jewel = 66;
inline constexpr KindNumber heart = 67;
inline constexpr KindNumber erinnerung_shard = 68;
inline constexpr KindNumber boss_jewel = 69;
inline constexpr KindNumber sea_chest = 210;
inline constexpr KindNumber unobtainable = 1320;
inline constexpr KindNumber stone_part = 1321;
inline constexpr KindNumber cave_stone_part = 1322;
inline constexpr KindNumber wall_part = 1323;
inline constexpr KindNumber wood_part = 1324;
inline constexpr KindNumber graveyard_stone_part = 1325;
inline constexpr KindNumber desert_sand_part = 1326;
inline constexpr KindNumber snowfield_block_part = 1327;
inline constexpr KindNumber snowfield_ice_part = 1328;
inline constexpr KindNumber temple_monkey_part = 1329;
inline constexpr KindNumber chest_dark_part = 1330;
inline constexpr KindNumber horde_boss_mask_part = 1331;
inline constexpr KindNumber horde_crystal_part = 1332;
inline constexpr KindNumber item_emitter = 1333;
inline constexpr KindNumber forest_skull_sign_part = 1334;
inline constexpr KindNumber chest_part = 1600;
inline constexpr KindNumber chain_part = 1601;
inline constexpr KindNumber chest_sparkle = 1602;
inline constexpr KindNumber arcade_weapon = 1603;  // the endless scene's chest drops
inline constexpr KindNumber arcade_armor = 1604;
inline constexpr KindNumber arcade_weapon_effect = 1605;
inline constexpr KindNumber arcade_armor_effect = 1606;

}  // namespace pelg::kind
