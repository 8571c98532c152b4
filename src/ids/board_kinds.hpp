#pragma once
// Kind numbers of the board's own kinds and groups (the grid, its cursor and markers, the level controller, the Horde's band): our own numbers from 1100, beside the texts' `tile` and `hordling_hand`.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

// The solid obstacles that stop what flies over the board (the temple's spears and statue
// bolts, the tower's crawling bolts): a group whose members are everything that stands on a
// tile as an obstacle, and nothing that lives, walks or can be picked up. It holds the
// `block` parent and all its children (stones, trees, pillars, statues, gate halves,
// monkey statues, ...), the obstacle parent `attackable_block` and its children, and the
// temple's gate pieces that are no blocks (its walls and a gate's right half). Enemies,
// chests, pickups, the hero and the tiles are not in it: a projectile meets those by rules
// of its own.
inline constexpr KindNumber solid = 11;
inline constexpr KindNumber tile = 40;
inline constexpr KindNumber hordling_hand = 73;
inline constexpr KindNumber move = 1100;
inline constexpr KindNumber rigid = 1101;
inline constexpr KindNumber move_deny = 1102;
inline constexpr KindNumber swapable = 1103;
inline constexpr KindNumber ground = 1104;
inline constexpr KindNumber block = 1105;
inline constexpr KindNumber tile_occupy = 1106;
inline constexpr KindNumber cursor = 1107;
inline constexpr KindNumber marker = 1108;
inline constexpr KindNumber controller = 1110;
inline constexpr KindNumber evil_horde = 1111;
inline constexpr KindNumber horde_boss_room = 1112;
inline constexpr KindNumber horde_face = 1113;
inline constexpr KindNumber life_underlay = 1114;  // the world layer under the board

}  // namespace pelg::kind
