#pragma once
// The hint hand of the tutorials (kind `tutorial_finger`): a hand that shows the player
// what to do, and goes away when the player does it.
//
// Modes: 0 taps a thing (presses 20 frames, hops, lands, presses again); 1 demonstrates
// a drag from its start point to (goal_x, goal_y) (waits 30 frames on the ground, glides
// 50 frames, holds, lifts, starts again); 2 taps quickly; 3 taps while it follows the
// entity `follow_id`, 24 pixels above it.
//
// A caller creates the hand at a point and, in the same step, sets `mode` and for mode
// 1 `goal_x`, `goal_y` (and `tile_id` to the tile under the start point), for mode 3
// `follow_id`. Dismissal: a press on `tile_id` (modes 0 and 2), a press on the followed
// entity (mode 3), a press that began on a tile followed by a release on a raised tile
// (mode 1: a tile just picked up or dropped by a swap). Mode 3 also goes when the
// followed hero is halted (`player_walk` 0) or the followed entity is gone. Every mode
// goes when it leaves the view. Callers may remove hands at any time.
//
// Every step, after the mode's work, the hand falls: height = max(height + z_speed, 0),
// then z_speed falls by 0.2. It counts as landed while its height is 0. It draws in the
// world layer at (x, y - height), in front of the board.
#include "ids/frame_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

// The board's tile, whose lift `height` the hand reads by name. A followed walker (the
// hero and the figures that walk like him) is halted while its `player_walk` is 0.

class TutorialFinger : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tutorial_finger;
    static constexpr const char* kind_name = "tutorial_finger";

    enum Mode { tap = 0, drag = 1, quick_tap = 2, follow = 3 };
    static constexpr int kHopTimer = 0;
    static constexpr int kDragTimer = 1;
    static constexpr int kQuickTapTimer = 2;
    static constexpr double kDepth = -15000;  // in front of tiles, blocks and the hero
    static constexpr double kFollowHeight = 24;

    double mode = 0;
    double height = 10;
    double z_speed = 0;
    double goal_x = 0, goal_y = 0;
    double goal_lerp = 0;
    double wait = 30;
    Id tile_id;
    Id follow_id;
    double press_valid = 0;

    // Whether it stands on the ground.
    bool landed() const { return height == 0; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_screen_released(const TouchEvent& t) override;
    void on_outside_view() override { destroy(); }
    void on_draw() override;

private:
    void tap_step(int press_frames);
};

// The board tile under a point of the scene, or nullptr.
Entity* board_tile_at(double x, double y);

}  // namespace pelg
