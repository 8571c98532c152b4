/*
 * Changes the piece of the tile under a caller, either closing or opening it outright or turning
 * it toward sides that are free. Each path finds the tile by the caller's position, writes its
 * kind and rotation, and ends in `tile_get_paths`, because the openings are stored separately and
 * would otherwise still describe the old piece.
 */
#include "board/tile_occupants.hpp"

#include <array>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "ids/board_kinds.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

namespace {
// Sides are drawn with replacement, so blocked and repeated ones use up draws too. The cap is what
// ends the loop when fewer than two sides are free.
constexpr int side_draws = 100;

// The point 128 pixels from (x, y) on a side.
void neighbour_point(int side, double x, double y, double& nx, double& ny) {
    nx = x;
    ny = y;
    switch (side) {
    case side_right:
        nx += cell_size;
        break;
    case side_up:
        ny -= cell_size;
        break;
    case side_left:
        nx -= cell_size;
        break;
    default:
        ny += cell_size;
        break;
    }
}

// A side without a tile is not free, as at the board's edge. The caller is left out of the search
// because it may be rigid itself.
bool side_free(const Entity& caller, int side) {
    double nx = 0, ny = 0;
    neighbour_point(side, caller.x, caller.y, nx, ny);
    if (!tile_at(nx, ny)) return false;
    return rt().at_point(nx, ny, kind::rigid, &caller) == nullptr;
}
}  // namespace

void object_check_tile(const Entity& caller, CheckTile mode) {
    Tile* t = tile_at(caller.x, caller.y);
    if (!t) return;
    if (mode == CheckTile::close) {
        t->piece_kind = closed;
        t->rotation = 0;
    } else if (t->is_closed()) {
        Random& r = rng();
        t->piece_kind = r.choose({int{straight}, int{curve}, int{tee}});
        t->rotation = r.choose({0.0, 90.0, 180.0, 270.0});
    }
    tile_get_paths(*t);
}

void object_check_tile(const Entity& caller, double mode) {
    if (mode == 0) object_check_tile(caller, CheckTile::close);
    else if (mode == 1) object_check_tile(caller, CheckTile::open);
}

void object_check_neighbor(const Entity& caller) {
    Tile* t = tile_at(caller.x, caller.y);
    if (!t) return;
    Random& r = rng();
    std::array<bool, 4> free{};
    for (int side = 0; side < 4; ++side) free[static_cast<std::size_t>(side)] = side_free(caller, side);

    std::array<bool, 4> chosen{};
    int count = 0;
    for (int draw = 0; draw < side_draws && count < 2; ++draw) {
        const auto side = static_cast<std::size_t>(r.whole(0, 3));
        if (free[side] && !chosen[side]) {
            chosen[side] = true;
            ++count;
        }
    }

    int kind = cross;
    double rotation = 0;
    const bool right = chosen[side_right], up = chosen[side_up], left = chosen[side_left], down = chosen[side_down];
    if (count == 2) {
        // Each pair takes the rotation whose openings are exactly those two sides: right and down
        // give a curve at 270, which opens {1, 0, 0, 1}.
        if (right && up) kind = curve, rotation = 0;
        else if (right && left) kind = straight, rotation = 0;
        else if (right && down) kind = curve, rotation = 270;
        else if (up && left) kind = curve, rotation = 90;
        else if (up && down) kind = straight, rotation = 90;
        else kind = curve, rotation = 180;  // left and down
    } else if (count == 1) {
        // Both rotations offered include the free side: for up, 0 opens right and up, 90 opens up
        // and left. The curve's other end may face a side that is not free.
        kind = curve;
        if (right) rotation = r.choose({0.0, 270.0});
        else if (up) rotation = r.choose({0.0, 90.0});
        else if (left) rotation = r.choose({90.0, 180.0});
        else rotation = r.choose({180.0, 270.0});
    }
    // A curve sometimes grows a third or fourth way; the tee of its rotation keeps both
    // of its openings.
    if (kind == curve && r.real() > 0.6) kind = r.choose({int{tee}, int{cross}});
    t->piece_kind = kind;
    t->rotation = rotation;
    tile_get_paths(*t);
}

}  // namespace pelg::board
