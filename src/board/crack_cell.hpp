#pragma once
// A crack in a tower floor: a block that starts hidden and is shown by the level
// controller's spread, which opens the cracks from the floor's edge inward, one ring of
// neighbours every 15 frames. Each crack knows its neighbouring cracks on the four sides
// (recorded by its own kind one frame after it is made); its user event 0 picks its
// picture from its shown neighbours.
#include "board/block.hpp"

namespace pelg::board {

class CrackCell : public Block {
public:
    Ref<Entity> crack_right, crack_up, crack_left, crack_down;

    bool shown() const { return visible; }
    void show() { visible = true; }
    // Whether one of its four neighbours is a shown crack.
    bool beside_shown() const;
};

// One firing of the spread over the floor's cracks (kind `tower_crack` of the board's peer
// table): shows at once every hidden crack beside a shown one or on the floor's edge (x 64
// or 704, y 320 or 960), then runs every crack's user event 0. Returns whether any crack is
// still hidden and the spread should go on; a firing that shows nothing new ends it, so a
// crack cut off from the edge never keeps the floor shaking. `shown` counts the cracks it
// showed (none when no crack exists).
bool spread_cracks(int& shown);
// The same over the cracks of another kind (a scene of its own with crack cells).
bool spread_cracks(KindNumber kind, int& shown);

}  // namespace pelg::board
