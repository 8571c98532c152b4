#pragma once
// How things standing on a tile shape it. Blocking objects close the tile under them;
// enemies, chests, traps and the like open it, or reshape it toward free neighbours so
// that the hero can reach them. Most call these from their timer 11, one or two frames
// after they appear.
#include "platform/runtime/entity.hpp"

namespace pelg::board {

enum class CheckTile { close = 0, open = 1 };

// Acts on the tile at the caller's position (nothing when there is none). close: the
// tile becomes closed, rotation 0. open: a closed tile becomes a straight, a curve or a
// tee at equal odds with one of the four rotations; any other tile stays as it is. In
// both modes the openings are derived again.
void object_check_tile(const Entity& caller, CheckTile mode);
// The same with the game's mode number (0 close, 1 open; any other number does nothing).
void object_check_tile(const Entity& caller, double mode);

// Reshapes the tile at the caller's position so that it opens toward free neighbours: a
// side is free when a tile lies 128 pixels away on it and no `rigid` entity but the
// caller lies there. Up to two free sides are drawn at random (at most 100 draws); two
// give the piece joining them, one a curve opening there, none a cross. A curve then
// becomes a tee or a cross with chance 0.4, keeping its rotation.
void object_check_neighbor(const Entity& caller);

}  // namespace pelg::board
