#pragma once
// The swamp's rivers and the bridges that cross them:
//   - `tile_river` (194): a river piece lying over the plain tile of its cell, which it
//     makes impassable and fixed (a `rigid` occupant the swap neither lifts nor drops on).
//     One frame after it is made it takes its shape, straight or a bend and its angle, from
//     the river pieces left of it, right of it and below it (the screen's sides count as
//     river, and so does a bridge lying on a river below it); the row above is never looked
//     at. It goes once no tile lies under it, when its row has left the board;
//   - `tile_bridge` (195): a special tile, dragged like any tile; dropped onto a straight
//     river piece it lies across the water (`on_river`), and it opens up and down at an
//     angle of 90 or 270, right and left otherwise.
// The swap carries out the laying, moving and lifting of bridges (board/cursor.cpp); these
// kinds bring their shapes, their pictures and the splash of a bridge laid on the water.
#include "board/bridge_pieces.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::worlds {

// The shape a river piece takes from its neighbours: straight (`bend` 0) or a bend (1),
// and its angle. A straight piece with no neighbour keeps the angle it had.
struct RiverShape {
    double bend = 0;
    double angle = 0;
};
RiverShape river_shape(bool left, bool right, bool down, double angle_before);

class TileRiver : public board::RiverPiece {
public:
    static constexpr KindNumber kind_number = kind::tile_river;
    static constexpr const char* kind_name = "tile_river";
    static constexpr int shape_timer = 0;
    static constexpr double sink_speed = 4;

    int open_right = 0, open_up = 0, open_left = 0, open_down = 0;  // none: the water is no way
    double height = 0;

    TileRiver();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;

    // Takes its shape from the pieces around it (what the shape timer does).
    void choose_shape();
};

class TileBridge : public board::BridgeTile {
public:
    static constexpr KindNumber kind_number = kind::tile_bridge;
    static constexpr const char* kind_name = "tile_bridge";

    double image_id = 0;      // the river under it is always drawn straight
    double splash_sound = 0;  // 1 once this placement on a river has splashed

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void draw_carried(double px, double py) const override;

private:
    void draw_at(double px, double py, bool underside) const;
};

// The river's frame this frame: its shape's first frame and the shared water phase.
double river_frame(double bend);

}  // namespace pelg::worlds
