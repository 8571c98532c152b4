#pragma once
// `horde_tile_background`: the Horde's animated ground under the board, tiled over the
// whole view from the row of one board tile, so that the pattern moves with the board,
// each picture frame cross-fading into the next. Scene 32's fight places one; the endless
// run's Horde stage shows one while it lasts.
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

class HordeTileBackground : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_tile_background;
    static constexpr const char* kind_name = "horde_tile_background";
    static constexpr double frame_rate = 0.05;
    static constexpr int frames = 4;

    // The tile it is anchored to (none at start).
    double tile_id = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

}  // namespace pelg::worlds
