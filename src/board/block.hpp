#pragma once
// `block`, the parent kind of obstacles standing on a tile (bushes, stones, trees, ...).
// Its children inherit every handler they do not define. It opens a closed tile under
// it two frames after it appears (many children close it instead, from their own timer
// 11), leaves when no tile lies under it any more, stands in front of what lies above it
// on the screen, and when it goes a hero waiting at a junction chooses his way again.
// The hero's step choice treats a neighbour holding a block near its centre as closed.
#include "platform/runtime/entity.hpp"

namespace pelg::board {

class Block : public Entity {
public:
    static const KindNumber kind_number;  // kind::block, given in the .cpp
    static constexpr const char* kind_name = "block";
    // A child that sets a depth of this or more keeps it.
    static constexpr double own_depth = 1000;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_destroy() override;
};

}  // namespace pelg::board
