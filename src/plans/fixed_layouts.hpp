#pragma once
// The boards laid cell by cell instead of by the direction rule of the start boards:
//
// - the escape from the castle in the first tutorial scene (13): a four-by-four puzzle of
//   seven path pieces among nine closed tiles (x 192 to 576, y 320 to 704), framed by
//   ground on the left, the right and below; above it the only way out is the exit
//   column x 448, three vertical straights at y 192, 64 and -64 leading above the
//   screen. The hero starts on the straight at (320, 704) with no open neighbour, the
//   king stands at (128, 896). It never scrolls.
// - the opening board of the first level (the tutorial level 14 and the meadow 15,
//   flowing down, outside new game plus): two random rows (y 64 and 192) over closed
//   rows with a stair of four vertical straights, (192, 320), (320, 448), (448, 576) and
//   (448, 704) under the hero, which the player lines up before the hero can walk on.
//   Every row fills the hidden column x 832.
// - the opening board of the desert (26), whose scroll turns between sideways and
//   vertical: the board of a world flowing right with a random tile wherever that one
//   has ground, so no cell is ground.
//
// Cells are named by their centre pixel. A cell given a piece is a tile that rolled its
// own random piece first and then takes the given one and works out its openings again,
// as the start boards do. The first-level and desert boards are installed as the start
// board's fixed builders when the program starts; `world_ini` makes their hero and Horde.
#include "board/tile.hpp"
#include "plans/start_board.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::plans {

inline constexpr double tutorial_sheet = 61;  // the meadow tile sheet

inline constexpr Spot tutorial_hero{320, 704};
inline constexpr Spot tutorial_king{128, 896};
inline constexpr Spot tutorial_block{448, 64};  // the picture over the exit column
// The first picture of the hero's facing-down group, which he shows at the escape's start.
inline constexpr double hero_facing_down_frame = 21;

// The kinds the escape creates besides its cells. The game never changes the table;
// tests point it at stand-ins (`test::Scoped` (tests/support/scoped_tables.hpp)).
struct TutorialPeers {
    KindNumber hero = no_kind;   // `player` (the game's table names it)
    KindNumber king = no_kind;   // `father_tutorial`; no_kind: the kind of that name, if any
    KindNumber block = no_kind;  // `tutorial_block_tile`; no_kind: the kind of that name, if any
};
TutorialPeers& tutorial_peers();

// Lays the escape board on the meadow sheet (the global `tile_sprite` becomes 61 before
// the first tile): row after row from the top, each from the left, the block picture at
// (448, 64) before that cell's tile. Then creates the hero at (320, 704), shown facing
// down, and last the king at (128, 896). Kinds not in this build are skipped.
void prepare_tutorial();

// Lays the first-level board, row after row from the top, each from the left, so the
// random rows roll their pieces before any closed tile counts against the cross cap.
// Every tile is of the kind `tile_kind`; a kind that is not a tile builds nothing.
// Creates no hero and no Horde.
void prepare_first_level(KindNumber tile_kind = board::Tile::kind_number);

// Lays the desert board, column after column, each from the top: random tiles at x 64 to
// 320 and across the row y 64, closed tiles in the rest but for the straight (rotation 0)
// at (448, 448) under the hero. Every tile is of the kind `tile_kind`; a kind that is not
// a tile builds nothing. Creates no hero and no Horde.
void prepare_desert(KindNumber tile_kind = board::Tile::kind_number);

}  // namespace pelg::plans
