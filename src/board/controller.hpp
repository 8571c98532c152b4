#pragma once
// The level controller: one lives in every level scene. It sets the level up when the
// scene starts and, once a frame in its end step, carries the board along the flow with
// the catch-up bonus, brings the line that left at the trailing edge back at the leading
// edge with new pieces, feeds the level plan and turns the scroll where a level asks.
//
// Others halt the world by setting `world_speed` to 0 and restart it with any value above
// 0 (the end step of the same frame replaces it by the level speed); `static_speed` 1
// turns the bonus off; timer 0 is the screen shake's length. Anything that walks toward
// a point on the board adds `scroll_step()` along the flow to its start and goal points
// while `world_speed` is above 0.
#include <string>

#include "frame/colour_ramp.hpp"
#include "frame/frame_kinds.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/storage/containers.hpp"

namespace pelg::board {

class Controller : public Entity {
public:
    static constexpr KindNumber kind_number = kind::controller;
    static constexpr const char* kind_name = "controller";

    double world_speed = 0;   // 0 halted; above 0 running at the level speed
    double static_speed = 0;  // 1: no catch-up bonus
    double speed_bonus = 0;   // the catch-up bonus, pixels per frame
    double new_world_direction = 270;
    double new_xy = -1;       // where along the flow the last recycled line went
    double tile_moved = 0;
    double quest1_solved = 0, quest2_solved = 0, quest3_solved = 0;
    double bg_pos = 0;
    // 1 from a tower floor's first crack spread while cracks are still hidden; the
    // floor's input hold reads it (it never lifts another hold, such as a fade's).
    double cracks_spreading = 0;

    // World ambience state the drawing reads.
    double fire_alpha = 0, firewall_offset = 0, firewall_index = 0;
    double image_add = 0, fog_x = 0;
    double sea_shift_x = 0, sea_shift_y = 0, sea_image_index = 0;
    double heat = 0;
    std::string heat_text;
    double music_switch = 0;
    double lake_img = 0, lake_img_spd = 0;
    // The ruins' fire walls glow red to orange through the colour ramp.
    ColourRamp fire_ramp;
    // Quarter-size off-screen surfaces of the worlds that draw darkness (cave), fog
    // (swamp), haze (desert) and reflections (snowfield); made in their scenes' create,
    // made again by the drawing when lost, freed at the scene's end.
    gfx::SurfaceId darkness = gfx::no_surface, fog = gfx::no_surface;
    gfx::SurfaceId heat_surface = gfx::no_surface, mirror = gfx::no_surface;

    // The endless scene's stage state.
    double arcade_multiplier = 1, fade_tile = 0, fade_tile_alpha = 1, tile_sprite = 61;
    double change_arcade_level = 0, level_order_marker = 0, first_lightning = 0;
    List level_order;

    void on_create() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_scene_end() override;
    void on_destroy() override;
    void on_draw() override {}

    // The movement of the board in the last end step (base speed plus bonus), 0 while halted.
    double last_scroll() const { return last_scroll_; }

private:
    double last_scroll_ = 0;
};

class Walker;

// The pieces of the end step, for the tests and for the parts of the game that reuse them.
// Whether the hero lies dead (shows his tombstone).
bool hero_lies_down(const Walker& hero);
// The catch-up bonus after one frame: `bonus` before it, the flow, the hero's position,
// the view height, the scene and the sum of the two base speeds.
double catch_up_bonus(double bonus, double direction, double x, double y, double view_height, int scene,
                      double base_sum);
// Brings the line that has left at the trailing edge back at the leading edge with new
// pieces; sets `tile_moved` and `new_xy`. Whether a line was recycled.
bool recycle_line(Controller& c);
// The tutorial level's pacing: at a line change and every frame.
void pace_tutorial_at_line_change(Controller& c);
void pace_tutorial_every_frame(Controller& c);
// The endless run's order of biomes (text keys): every biome but the one being played,
// shuffled, then that one.
List make_level_order(double current_room);

// The tutorial level's lesson objects, whose presence and state pace its board. The game
// never changes the table; tests point it at stand-ins.
struct LessonKinds {
    KindNumber chest = 58;
    KindNumber chest_dark_locked = 61;
    KindNumber chest_dark = 63;
    KindNumber enemy = 4;  // the whole family
    KindNumber block_stone = 87;
    KindNumber block_bush = 85;   // field `locked`
    KindNumber block_water = 90;  // field `magic`
};
LessonKinds& lesson_kinds();

class ScopedLessonKinds {
public:
    explicit ScopedLessonKinds(const LessonKinds& k) : saved_(lesson_kinds()) { lesson_kinds() = k; }
    ~ScopedLessonKinds() { lesson_kinds() = saved_; }
    ScopedLessonKinds(const ScopedLessonKinds&) = delete;
    ScopedLessonKinds& operator=(const ScopedLessonKinds&) = delete;

private:
    LessonKinds saved_;
};

// The controller of the running scene, if any.
Controller* controller();

// Asks for a scroll turn: to the given direction, or without one a quarter turn either
// way at random. The turn waits for the board's next alignment.
void change_world_direction();
void change_world_direction(double direction);

}  // namespace pelg::board
