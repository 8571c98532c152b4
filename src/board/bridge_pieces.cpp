/*
 * Reads directions from the rotations of bridges and rivers and finds these pieces by kind number
 * first, then by class.
 */
#include "board/bridge_pieces.hpp"

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

void BridgeTile::bridge_paths() {
    const double r = wrap_360(rotation);
    const bool across = real_eq(r, 90) || real_eq(r, 270);
    // At rotation 90 up and down become 1, right and left 0; writing all four leaves no stale
    // opening after a turn.
    open_up = open_down = across ? 1 : 0;
    open_right = open_left = across ? 0 : 1;
}

bool RiverPiece::runs_sideways() const {
    const double r = wrap_360(rotation);
    // 360 is the same heading as 0, should the wrapped angle land there.
    return real_eq(r, 0) || real_eq(r, 180) || real_eq(r, 360);
}

BridgeTile* bridge_at(double x, double y, const Entity* except) {
    if (!has_runtime()) return nullptr;
    BridgeTile* found = nullptr;
    // A failed cast sets `found` back to null, so the loop ends with the first match or nothing.
    for (Entity* e : rt().all_at_point(x, y, board_peers().bridge, except))
        if ((found = dynamic_cast<BridgeTile*>(e))) break;
    return found;
}

RiverPiece* river_at(double x, double y) {
    if (!has_runtime()) return nullptr;
    RiverPiece* found = nullptr;
    for (Entity* e : rt().all_at_point(x, y, board_peers().river))
        if ((found = dynamic_cast<RiverPiece*>(e))) break;
    return found;
}

BridgeTile* as_bridge(Tile* t) {
    // Null is accepted, so a lookup's result can be passed straight in.
    if (!t || !t->is(board_peers().bridge)) return nullptr;
    return dynamic_cast<BridgeTile*>(t);
}

}  // namespace pelg::board
