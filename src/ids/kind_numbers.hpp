#pragma once
// The numbers of the game's kinds that the tables of other parts name (the board's peers,
// the tutorial's lessons, the start boards), in one place per kind: a kind's own class
// takes its number from here, and a table that names the kind before it exists (the
// board builds and runs without the hero and the worlds) uses the same constant. A test
// checks every table against the kinds that exist.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber enemy = 4;                // the enemy parent
inline constexpr KindNumber boss = 5;                 // the boss parent
inline constexpr KindNumber attackable_block = 1120;  // the obstacle parent (its number is ours)
inline constexpr KindNumber tile = 40;
inline constexpr KindNumber player = 42;
inline constexpr KindNumber player_ghost = 44;
inline constexpr KindNumber chest = 58;
inline constexpr KindNumber chest_dark_locked = 61;
inline constexpr KindNumber chest_dark = 63;
inline constexpr KindNumber block_bush = 85;
inline constexpr KindNumber block_stone = 87;
inline constexpr KindNumber block_water = 90;
inline constexpr KindNumber tile_river = 194;
inline constexpr KindNumber tile_bridge = 195;
inline constexpr KindNumber sea_vortex = 209;
inline constexpr KindNumber snowfield_block = 246;
inline constexpr KindNumber snowfield_sea = 248;
inline constexpr KindNumber snowfield_fire = 250;
inline constexpr KindNumber tower_stairs_down = 288;
inline constexpr KindNumber tower_stairs_up = 289;
inline constexpr KindNumber tower_crack = 292;
inline constexpr KindNumber goal_tile = 431;  // the goal line the plans put in a level's last line
inline constexpr KindNumber challenge_player = 450;

}  // namespace pelg::kind
