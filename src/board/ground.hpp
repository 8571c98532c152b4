#pragma once
// A plain cell that is not a tile: frame 4 (the plain ground) of a tile sheet, no
// openings, never swapped and never found as a tile. It fills the row behind the status
// band, the rows below the view in levels that flow sideways and the frame of the
// tutorial layouts, and moves and recycles with the board.
#include "board/scene_facts.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::board {

// Whether a cell's picture (centred on (x, y), half_cell each way, in the scene) lies wholly
// under the status band this frame: the band is drawn opaque over the view's top in the
// overlay whenever the hero is drawn, so nothing of the world shows there.
bool cell_under_status_band(double x, double y);
// Whether the status band hides the world's part of the view above view y 128 this frame.
bool status_band_hides_world();

class Ground : public Entity {
public:
    static const KindNumber kind_number;  // kind::ground, given in the .cpp
    static constexpr const char* kind_name = "ground";

    Ground();

    double sheet = meadow_sheet;  // the sheet number it shows frame 4 of

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

}  // namespace pelg::board
