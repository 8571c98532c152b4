#pragma once
// The kinds of other parts of the game that the board's rules name: the hero and the
// other walkers, the enemy and boss parents, and the world kinds that stand in for a
// tile or lie on one. The rules find them by these numbers only, so the board builds and
// runs before those kinds exist; a number whose kind is not there finds nothing.
//
// The game never changes the table. Tests point it at stand-in kinds of their own and put
// it back afterwards (`test::Scoped` (tests/support/scoped_tables.hpp)).
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/death_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::board {

struct BoardPeers {
    KindNumber enemy = kind::enemy;                      // `enemy`, the enemy parent (field `height`)
    KindNumber boss = kind::boss;                        // `boss`, the boss parent (field `height`)
    KindNumber hero = kind::player;                      // `player`, a Walker
    KindNumber ghost = kind::player_ghost;               // `player_ghost`, the last-wish ghost, a Walker
    KindNumber challenge_hero = kind::challenge_player;  // `challenge_player`, a Walker
    KindNumber river = kind::tile_river;                 // `tile_river`, a RiverPiece lying over a plain tile
    KindNumber bridge = kind::tile_bridge;               // `tile_bridge`, a BridgeTile
    KindNumber whirlpool = kind::sea_vortex;             // `sea_vortex`, standing on a tile
    KindNumber ice_block = kind::snowfield_block;        // `snowfield_block`, an ice block round the hero
    KindNumber ice_sheet = kind::snowfield_sea;          // `snowfield_sea`, a tile
    KindNumber campfire = kind::snowfield_fire;          // `snowfield_fire`, melts the snow on tiles near it
    KindNumber stairs_down = kind::tower_stairs_down;    // `tower_stairs_down`, a tile
    KindNumber stairs_up = kind::tower_stairs_up;        // `tower_stairs_up`, a tile
    KindNumber ice_lake = no_kind;  // `challenge_lake` of challenge 10, a tile (its number comes with it)
    KindNumber level_controller = kind::controller;  // the level controller (field `tile_sprite`)
    KindNumber tower_crack = kind::tower_crack;      // `tower_crack`, a CrackCell of the tower floors
};

// The one table of the program.
BoardPeers& board_peers();

}  // namespace pelg::board
