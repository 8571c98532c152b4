#pragma once
// `marker`, the hero's next tile: an invisible entity whose outline covers one cell. The
// walker's step choice puts it on the centre of the tile he heads for, or on his own
// tile's centre while he waits, and the swap input reads it: the tile under it may be
// swapped while he walks toward it (until his feet cross onto it), and a swap that shuts
// that tile's side toward him hops him back. It scrolls with the board, so that between
// two step choices it stays on the tile it marks. One a scene, made by the walker that
// places it (the hero, or the challenge hero in the challenge scenes).
#include "platform/runtime/entity.hpp"

namespace pelg::board {

class Marker : public Entity {
public:
    static const KindNumber kind_number;  // kind::marker, given in the .cpp
    static constexpr const char* kind_name = "marker";
    static constexpr double half_size = 64;  // its outline: the cell round its centre

    Marker();

    void on_draw() override {}
};

}  // namespace pelg::board
