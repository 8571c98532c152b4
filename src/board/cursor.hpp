#pragma once
// The tile swap input. The player presses a tile, drags it onto another and lets go:
// the two trade places with what stands on them, and a walker whose next tile no longer
// lets him in hops back. One cursor lives in every level scene, off the board at
// (-128, -128); it turns press, hold and release into the swap and draws the pick, a
// preview of the result and refusals in the overlay layer.
//
// The press picks a tile or refuses it; while the finger is down and a pick exists the
// hold judges the tile under the finger every frame (`mode` 0 valid, 1 invalid); the
// release swaps when the last judgement was valid. Other parts of the game only clear
// the pick (`clear_pick`, the pause menu) or remove the cursor.
#include <vector>

#include "board/tile.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::board {

class Cursor : public Entity {
public:
    static const KindNumber kind_number;  // kind::cursor, given in the .cpp
    static constexpr const char* kind_name = "cursor";

    static constexpr double mode_none = -1, mode_valid = 0, mode_invalid = 1, mode_refused = 2;
    // The bridge follow-up of the pending swap.
    static constexpr double special_none = 0, special_lay = 1, special_move = 2, special_lift = 3;
    static constexpr int press_quiet_frames = 2;  // a tap shows no mark

    struct Rider {
        Ref<Entity> who;
        double offset_x = 0, offset_y = 0;  // from its tile's centre
    };

    Cursor();

    Ref<Tile> tile_swap1;  // the picked tile
    Ref<Tile> tile_swap2;  // the tile under the finger while holding
    Ref<Tile> tile_deny;   // the tile marked as refused at the press
    double mode = mode_none;
    double special = -1;                        // -1 until the first release
    std::vector<Rider> item_swap1, item_swap2;  // the riders of the pick and of the target

    // Forgets the pick and the target (the pause menu).
    void clear_pick();

    void on_create() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_screen_held(const TouchEvent& t) override;
    void on_screen_released(const TouchEvent& t) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void on_scene_end() override;

private:
    void judge_bridges(Tile& pick, Tile& target);
    void perform_swap(Tile& pick, Tile& target);
    void follow_up_bridge(Tile& pick, Tile& target, double pick_x, double pick_y, double target_x, double target_y);
};

// Whether the swap takes input: input is on, or a last-wish ghost walks.
bool swap_input_allowed();

// Exchanges two tiles: each takes the other's place and both are lifted to 16 pixels.
// Outside the tower floors they also exchange their sheets, so that the look of a cell
// stays in place and only the piece travels.
void swap_tiles(Tile& a, Tile& b);

}  // namespace pelg::board
