#pragma once
// `tile_occupy`, the reservation marker: an invisible entity that a creature places on
// the centre of the tile it is moving onto, so that the player cannot swap that tile
// away. It scrolls with the board; its creator removes it on arrival, and it removes
// itself once it lies wholly outside the scene.
#include "platform/runtime/entity.hpp"

namespace pelg::board {

class TileOccupy : public Entity {
public:
    static const KindNumber kind_number;  // kind::tile_occupy, given in the .cpp
    static constexpr const char* kind_name = "tile_occupy";
    static constexpr double half_size = 16;  // its outline: a 32-pixel square on the centre

    TileOccupy();

    void on_end_step() override;
    void on_draw() override {}
};

}  // namespace pelg::board
