#pragma once
// The start board: the first screen of tiles a scrolling level opens on. The hero stands
// on one straight piece at the boundary between a band of random tiles ahead of him and
// a closed rest behind him; the Horde waits at the edge the world flows into.
//
// Cells by scroll direction (centres in pixels, ranges with both ends, steps of 128):
//
//   direction       random band              closed rest               row y 64   straight / hero
//   0 (right)       x 64-320,  y 192-1344    x 448-832, y 192-1344     ground     (448, 448) rot 0
//   90 (up)         x 64-704,  y 448-1216    x 64-832,  y -64-320      closed     (448, 320) rot 90
//   180 (left)      x 448-832, y 192-1344    x 64-320,  y 192-1344     ground     (320, 576) rot 0
//   270 (down)      x 64-704,  y 64-704      x 64-704,  y 832-1344     random     (448, 832) rot 90
//
// The band is laid first (column after column, each from the top down), so the cross cap
// of the random pieces sees none of the closed rest; then the closed rest in the same
// order, the cell under the hero a straight along the scroll; then the hero, who looks at
// the tile under him when he is made; then the Horde. In sideways worlds the tiles below
// the view turn into ground on their first step (the tile's own rule).
//
// The desert (scene 26, flowing right) and the first level (the meadow 15 or the tutorial
// level 14 flowing down, outside new game plus) lay fixed boards instead, through the
// builders in `fixed_boards()`; the hero and the Horde are made here as for every board.
//
// The hero and the Horde are created by kind number only while their kind exists, so
// the board is built and tested before them.
#include <optional>

#include "platform/runtime/kind.hpp"

namespace pelg::plans {

// The kinds the start board creates besides its cells. The game never changes the
// table; tests point it at stand-ins (`test::Scoped` (tests/support/scoped_tables.hpp)).
struct StartBoardPeers {
    KindNumber hero = no_kind;   // `player` (the game's table names it)
    KindNumber horde = no_kind;  // `evil_horde`; no_kind: the kind of that name, if any
};
StartBoardPeers& start_board_peers();

// A builder of a fixed board: lays every cell of it, tiles of the given kind. The
// layouts of the desert and of the first level install theirs here.
using FixedBoardBuilder = void (*)(KindNumber tile_kind);
struct FixedBoards {
    FixedBoardBuilder desert = nullptr;       // `prepare_desert`
    FixedBoardBuilder first_level = nullptr;  // `prepare_first_level`
};
FixedBoards& fixed_boards();

// Which board a level opens on.
enum class StartLayout { none, ordinary, desert, first_level };
// The board for a scroll direction in a scene: none for a direction other than 0, 90,
// 180 and 270; the desert board in the desert flowing right; the first-level board in
// the meadow or the tutorial level flowing down while `newgameplus` is 0; else ordinary.
StartLayout start_layout(double world_direction, int scene, double newgameplus);

struct Spot {
    double x = 0, y = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
};

// Where the hero of a board is created: on the straight of an ordinary board, at
// (448, 448) in the desert and (448, 704) on the first level; nothing for none.
std::optional<Spot> hero_spot(StartLayout layout, double world_direction);
// Where the Horde is created for a direction: the middle of the edge the world flows
// into (right, top, left edge, or the bottom of the view), from the running scene's width
// and the view's height; nothing for a direction other than the four.
std::optional<Spot> horde_spot(double world_direction);
// Creates the Horde at `horde_spot` if its kind exists; whether it was created.
bool create_horde(double world_direction);

// What `world_ini` built.
struct StartBoard {
    StartLayout layout = StartLayout::none;
    bool fixed_board_missing = false;  // a fixed board had no builder: the ordinary one was laid
    int tiles = 0;                     // tile cells it created itself (none of a fixed board's)
    int grounds = 0;                   // ground cells it created itself
    std::optional<Spot> hero;          // where the hero belongs
    bool hero_created = false;         // false while the hero's kind does not exist
    std::optional<Spot> horde;         // where the Horde belongs
    bool horde_created = false;
    bool built() const { return layout != StartLayout::none; }
};

// Builds the start board for the global `world_direction` and the running scene, every
// tile cell of the kind `tile_kind` (the tile, 40, or a kind derived from it), then
// creates the hero and the Horde. A direction other than the four, or a kind that is not
// a tile, builds nothing. A fixed board without an installed builder falls back to the
// ordinary board of its direction, so the level stays playable.
StartBoard world_ini(KindNumber tile_kind);

// Fills the whole ring of the endless scene with random tiles: x 64 to 832, y 64 to 1344,
// column after column, 77 tiles, no ground, no closed rest; neither hero nor Horde.
// Returns the number of tiles created.
int prepare_arcade_mode();

}  // namespace pelg::plans
