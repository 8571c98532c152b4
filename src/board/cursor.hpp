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
//
// While the finger holds a pick (from the frame its marks show), the picked piece is
// drawn under the finger, in front of the other tiles, held within the play area (any
// tile there may be the target); when let go it glides into the cell it now has, the new
// one after a swap or its own, over `settle_frames` frames. That is drawing only: what
// swaps, when and with what follows the judgements above alone.
#include <vector>

#include "board/tile.hpp"
#include "ids/board_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::board {

class Cursor : public Entity {
public:
    static constexpr KindNumber kind_number = kind::cursor;
    static constexpr const char* kind_name = "cursor";

    static constexpr double mode_none = -1, mode_valid = 0, mode_invalid = 1, mode_refused = 2;
    // The bridge follow-up of the pending swap.
    static constexpr double special_none = 0, special_lay = 1, special_move = 2, special_lift = 3;
    static constexpr int press_quiet_frames = 2;  // a tap shows no mark
    static constexpr int settle_frames = 4;       // a let-go piece glides into its cell
    // In front of every tile (their depth is 20000 less their y), behind what stands on them.
    static constexpr double carried_depth = 17000;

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

    // The tile drawn away from its cell (under the finger or gliding into its cell), if any.
    const Tile* carried_tile() const;
    // Where that tile is drawn now (its centre), in scene coordinates.
    bool carried_place(double& px, double& py) const;

    void on_create() override;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_screen_held(const TouchEvent& t) override;
    void on_screen_released(const TouchEvent& t) override;
    void on_draw() override;
    void on_draw_overlay() override;
    void on_scene_end() override;

private:
    bool finger_down_ = false;
    double grab_dx_ = 0, grab_dy_ = 0;      // the pick's centre less the finger at the press
    double finger_x_ = 0, finger_y_ = 0;    // the finger's last point, in scene coordinates
    Ref<Tile> settling_;                    // the let-go piece gliding into its cell
    double settle_dx_ = 0, settle_dy_ = 0;  // where it was let go, less its cell's centre
    int settle_left_ = 0;

    // The pick's place under the finger, held within the play area.
    void finger_place(const Tile& pick, double& px, double& py) const;
    // The held piece glides from under the finger into its cell (called before a swap
    // moves it, with the cell it will have).
    void let_go(Tile* pick, double cell_x, double cell_y);

    void judge_bridges(Tile& pick, Tile& target);
    void perform_swap(Tile& pick, Tile& target);
    void follow_up_bridge(Tile& pick, Tile& target, double pick_x, double pick_y, double target_x, double target_y);
};

// Whether the finger carries the tile (or it glides back), so that its cell shows only
// what lies under a lifted tile.
bool carried_by_finger(const Tile& t);

// Whether the swap takes input: input is on, or a last-wish ghost walks.
bool swap_input_allowed();

// Exchanges two tiles: each takes the other's place and both are lifted to 16 pixels.
// Outside the tower floors they also exchange their sheets, so that the look of a cell
// stays in place and only the piece travels.
void swap_tiles(Tile& a, Tile& b);

}  // namespace pelg::board
