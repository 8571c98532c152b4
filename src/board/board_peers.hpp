#pragma once
// The kinds of other parts of the game that the board's rules name: the hero and the
// other walkers, the enemy and boss parents, and the world kinds that stand in for a
// tile or lie on one. The rules find them by these numbers only, so the board builds and
// runs before those kinds exist; a number whose kind is not there finds nothing.
//
// The fields start as no_kind; the game's table (`board_peers()`) names the game's kinds,
// and the game never changes it. Tests point it at stand-in kinds of their own and put
// it back afterwards (`test::Scoped` (tests/support/scoped_tables.hpp)).
#include "platform/runtime/kind.hpp"

namespace pelg::board {

struct BoardPeers {
    KindNumber enemy = no_kind;             // `enemy`, the enemy parent (field `height`)
    KindNumber boss = no_kind;              // `boss`, the boss parent (field `height`)
    KindNumber hero = no_kind;              // `player`, a Walker
    KindNumber ghost = no_kind;             // `player_ghost`, the last-wish ghost, a Walker
    KindNumber challenge_hero = no_kind;    // `challenge_player`, a Walker
    KindNumber river = no_kind;             // `tile_river`, a RiverPiece lying over a plain tile
    KindNumber bridge = no_kind;            // `tile_bridge`, a BridgeTile
    KindNumber whirlpool = no_kind;         // `sea_vortex`, standing on a tile
    KindNumber ice_block = no_kind;         // `snowfield_block`, an ice block round the hero
    KindNumber ice_sheet = no_kind;         // `snowfield_sea`, a tile
    KindNumber campfire = no_kind;          // `snowfield_fire`, melts the snow on tiles near it
    KindNumber stairs_down = no_kind;       // `tower_stairs_down`, a tile
    KindNumber stairs_up = no_kind;         // `tower_stairs_up`, a tile
    KindNumber ice_lake = no_kind;          // `challenge_lake` of challenge 10, a tile (its number comes with it)
    KindNumber level_controller = no_kind;  // the level controller (field `tile_sprite`)
    KindNumber tower_crack = no_kind;       // `tower_crack`, a CrackCell of the tower floors
};

// The one table of the program.
BoardPeers& board_peers();

}  // namespace pelg::board
