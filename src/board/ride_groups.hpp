#pragma once
// What moves a thing that lies on, stands on or passes over the board: one table of the
// board's handler-less groups (`board_groups.hpp`) that a kind joins by what it is, so
// that every kind of the same sort rides the same way. The rows:
//   over_board   (no group): lives in the view's own frame; neither the scroll nor a swap
//                moves it (the sea's seagulls, flying high over the water);
//   scroll       (`move`): the level controller shifts it with the board every frame and
//                its own motion comes on top, so it crosses the tiles at its own speed
//                whatever the scroll does (the sea's waves, pearls and ink shots, splashes);
//                a swap leaves it where it is;
//   solid        (`move`, `rigid`): scrolls, and pins the tile it stands on as a solid
//                occupant: no drop target, no pick-up near it, not a free neighbour (the
//                blocks, the islands, the whirlpools, every enemy and creature);
//   swapped_tile (`move`, `swapable`): scrolls, and when the tile under it is swapped it
//                goes with the tile (the drops and pickups, which carry `height` and
//                `z_speed` and fall back to the ground by themselves).
#include <vector>

#include "platform/runtime/kind.hpp"

namespace pelg::board {

enum class Ride { over_board, scroll, solid, swapped_tile };

// The groups of a row of the table.
std::vector<KindNumber> ride_groups(Ride r);

}  // namespace pelg::board
