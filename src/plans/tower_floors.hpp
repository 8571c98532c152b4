#pragma once
// The tower's fourteen floors on their still 6 x 6 field (cell (i, j) has its centre at
// x = 64 + 128 i, y = 320 + 128 j). Building a floor (`get_tower_level`, the floor index is
// the global `progress`) sweeps away the floor before, deals a fresh bag of 36 path pieces
// over the field's tiles (the two stairs keep theirs), lays the floor's hand-made plan and
// light grid turned by a random quarter turn and mirrored at random, moves the two stairs
// to their cells, creates the floor's objects and sets the hero waiting on the stairs down,
// facing the stairs' opening. The floors' tables are in tower_floor_tables.cpp.
#include <array>
#include <vector>

#include "platform/runtime/kind.hpp"

namespace pelg::plans {

inline constexpr int tower_side = 6;          // cells a side
inline constexpr int tower_floor_count = 14;  // floor indexes 0 to 13
inline constexpr double tower_left = 64, tower_top = 320, tower_cell = 128;
inline constexpr double tower_middle_x = 384, tower_middle_y = 640;
inline constexpr double tower_dark_sheet = 74;   // `spr_tile_tower_dark`
inline constexpr double tower_light_sheet = 75;  // `spr_tile_tower_light`

// The plan numbers the floors use besides their objects' kinds: where the two stairs go.
inline constexpr int plan_stairs_down = 288;
inline constexpr int plan_stairs_open = 289;
inline constexpr int plan_stairs_caged = 290;

// A grid of the field, indexed [i][j] (column, row); -1 is nothing in a plan, 0 dark and
// 1 light in a light grid.
using TowerGrid = std::array<std::array<int, tower_side>, tower_side>;

// The floor's hand-made plan before the turn and mirror; an index outside 0 to 13 gives an
// empty plan (all -1).
TowerGrid tower_floor_plan(int index);
// The floor's light grid; all dark on every floor without light tiles and outside 0 to 13.
TowerGrid tower_floor_light(int index);

// The turn (0, 1, 2, 3 for 0, 90, 180, 270 degrees, counterclockwise as seen) and then the
// mirror (0 none, 1 left-right, 2 top-bottom) of a grid; anything else leaves it as it is.
TowerGrid turn_tower_grid(const TowerGrid& g, int turn, int mirror);

struct TowerPiece {
    int kind = 0;  // board::Piece
    double rotation = 0;
};
// The bag of 36 pieces in the order they are laid before the shuffle: 4 straights at 0,
// 4 at 90, 4 curves at each of 0, 90, 180, 270, 2 tees at each, 1 cross, 3 closed.
std::vector<TowerPiece> tower_bag();

// The stairs' frame and opening by the quarter of the field their centre stands in: a
// quarter is top when y < 640 and left when x < 384. The opening is a heading (0 right,
// 90 up, 180 left, 270 down).
struct StairsFace {
    int down_frame = 0;
    int up_frame = 0;
    double opening = 0;
};
StairsFace stairs_face(double x, double y);

// The turn and mirror the last build chose (tests read them).
struct TowerFloorChoice {
    int turn = 0;
    int mirror = 0;
};
const TowerFloorChoice& last_tower_floor_choice();

// Hands the floor build to the level set-up (its hook `get_tower_level`); run by the game
// at boot, after the plans' own install.
void install_tower_floors();

// Builds the floor `progress` as above. It takes no arguments and returns nothing; a floor
// index outside 0 to 13 deals fresh pieces, lays no plan and puts the hero on the stairs
// down where they stand.
void get_tower_level();
// The same with the turn (0 to 3) and the mirror (0 to 2) given; the bag is still dealt at
// random.
void build_tower_floor(int turn, int mirror);

}  // namespace pelg::plans
