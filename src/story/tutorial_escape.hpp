#pragma once
// The escape from the castle (scene 13, kind `tutorial_controller`): the king, behind a
// rising wall of Horde smoke, tells the hero to flee and teaches him the board in a row of
// lines, one phase at a time: drag a tile to build a path, tap the hero to stop and start
// him, tap a new way while he stands. Then the stones that bar the castle's exit go, the
// hero leaves at the top, the king says farewell and the tutorial level (scene 14) begins.
// Nothing scrolls here.
//
// Phases 0 to 20, each entered once and in order. A line waits for a screen press in
// phases 3, 6, 15, 17 and 19 (`wait_for_input` 1), and only there does a press move the
// escape on, by one phase, whatever the input lock. The input lock opens in phase 7 and
// closes for good when the hero reaches the top edge (y 96, where he is held); the swap
// input is off from phase 9 until he walks again in phase 11. At the scene's end the
// pocket `jewels` takes the hero's purse.
//
// The controller keeps the level controller's scroll fields at rest (nothing addresses it
// as the level controller; traces read them), with its timer 0 the screen shake and its
// timer 1 the world-speed restart as there.
#include "frame/particle_presets.hpp"
#include "ids/story_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::story {

class TutorialController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tutorial_controller;
    static constexpr const char* kind_name = "tutorial_controller";

    static constexpr int opening_frames = 45;  // phase 0 lasts this long
    static constexpr int shake_timer = 0, speed_timer = 1, lesson_timer = 2;
    static constexpr double top_edge = 96;           // the hero is held here
    static constexpr double left_line = 128;         // phase 13 ends once his y is below this
    static constexpr double shade_top = 0.4;         // the spotlight's darkness
    static constexpr double drawing_depth = -14000;  // over the board and the hero, under the hint hands

    double phase = 0;
    Ref<Entity> msg_box;
    double wait_for_input = 0;
    double shade_alpha = 0;
    // The level controller's scroll fields, at rest.
    double world_speed = 0, speed_bonus = 0, change_direction = -1, tile_moved = 0, tile_pos = -1, new_xy = -1,
           bg_pos = 0;
    double frames_run = 0;   // frames since the scene began (phase 0 waits on it)
    double lesson_said = 0;  // 1 once phase 10's line has been given

    ParticleEffect horde_wall;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_draw() override;
    void on_scene_end() override;
    void on_destroy() override;

private:
    // Runs the phases that end at once until one waits; `guard` bounds the chain.
    void run_phases();
    // One phase's work; whether it moved on.
    bool phase_step();
    // A new line of the king in the box (expanded or as stored), and he talks.
    void say(const char* key, bool expanded);
    void set_swap_input(bool on);
};

// The controller of the running escape, if any.
TutorialController* tutorial_controller();

}  // namespace pelg::story
