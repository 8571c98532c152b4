#pragma once
// What the swap asks of the swamp's bridge and river pieces. The swamp's own kinds
// (`tile_bridge`, `tile_river`) derive from these classes and bring their behaviour and
// pictures; the swap moves, turns, lays and lifts them through these fields only.
#include "board/tile.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::board {

// A bridge takes a tile's place and is swapped like one. It opens up and down when its
// rotation is 90 or 270 and right and left otherwise.
class BridgeTile : public Tile {
public:
    double on_river = 0;  // 1 while it lies across a river

    // Sets the openings from the rotation (the bridge's kind does so every frame).
    void bridge_paths();
};

// An impassable river piece lying over the plain tile of its cell: straight or a bend,
// with a rotation. A river runs sideways at rotation 0 or 180 and up and down otherwise.
class RiverPiece : public Entity {
public:
    double rotation = 0;
    double bend = 0;  // 0 straight, 1 a bend

    bool runs_sideways() const;
};

// The bridge tile at a point, or nothing.
BridgeTile* bridge_at(double x, double y, const Entity* except = nullptr);
// The river piece at a point, or nothing.
RiverPiece* river_at(double x, double y);
// A tile as a bridge, or nothing when it is none.
BridgeTile* as_bridge(Tile* t);

}  // namespace pelg::board
