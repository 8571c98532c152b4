/*
 * Runs a pointing finger that acts out a tap, a drag or a quick tap, or hovers over a followed
 * entity, until the player responds. The step handler plays the motion of the mode and starts a
 * timer when a pose is to end; the timer handler resets height and speed, which begins the next
 * round. The touch handlers check presses and releases against tiles or the followed entity and
 * destroy the finger on a match. The height shifts only the picture, so x and y stay at the
 * finger's ground position.
 */
#include "frame/hint_hand.hpp"

#include <algorithm>

#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {

const bool registered = register_kind<TutorialFinger, Entity>({
    .fields =
        {
            field("mode", &TutorialFinger::mode),
            field("height", &TutorialFinger::height),
            field("z_speed", &TutorialFinger::z_speed),
            field("goal_x", &TutorialFinger::goal_x),
            field("goal_y", &TutorialFinger::goal_y),
            field("goal_lerp", &TutorialFinger::goal_lerp),
            field("wait", &TutorialFinger::wait),
            field("tile_id", &TutorialFinger::tile_id),
            field("follow_id", &TutorialFinger::follow_id),
            field("press_valid", &TutorialFinger::press_valid),
        },
});

// Whether a point of the scene lies on the entity's collision shape.
bool lies_on(const Entity& e, double x, double y) {
    // The address is compared because another entity of the same kind may lie at the point.
    for (Entity* hit : rt().all_at_point(x, y, e.kind()))
        if (hit == &e) return true;
    return false;
}

// A missing or non-numeric field yields `otherwise`; both callers pass a value that leaves the
// finger alive.
double number_field(const Entity& e, const char* name, double otherwise) {
    const auto v = e.get_field(name);
    return v && v->is_number() ? v->number() : otherwise;
}

// The scene point of a touch (touches come in view coordinates).
void scene_point(const TouchEvent& t, double& x, double& y) {
    x = t.x + rt().view().x;
    y = t.y + rt().view().y;
}

}  // namespace

Entity* board_tile_at(double x, double y) { return rt().at_point(x, y, kind::tile); }

void TutorialFinger::on_create() {
    sprite_index = sprites().get("spr_tutorial_finger", 20, 24, 3);
    image_speed = 0;
    image_index = 0;
    depth = kDepth;
    goal_x = x;
    goal_y = y;
    if (Entity* tile = board_tile_at(x, y)) tile_id = tile->id();
}

void TutorialFinger::on_timer(int n) {
    switch (n) {
    case kHopTimer:
        // From 0.1 with speed 3 and 0.2 lost a step, the finger peaks about 24 pixels up after 15
        // steps.
        z_speed = 3;
        height = 0.1;
        image_index = 0;
        break;
    case kDragTimer:
        z_speed = 0;
        // The finger starts over 10 pixels up and drops; the 30 steps of wait count only once it
        // has landed.
        height = 10;
        image_index = 0;
        wait = 30;
        goal_lerp = 0;
        x = xstart;
        y = ystart;
        break;
    case kQuickTapTimer:
        z_speed = 0;
        // With no upward speed, this lift is gone after two steps.
        height = 0.1;
        image_index = 0;
        break;
    default:
        break;
    }
}

void TutorialFinger::tap_step(int press_frames) {
    // The timer test keeps a running countdown from being restarted on every step.
    if (landed() && timer(kHopTimer) < 0) {
        set_timer(kHopTimer, press_frames);
        image_index = 1;
    }
}

void TutorialFinger::on_step() {
    switch (static_cast<int>(mode)) {
    case tap:
        tap_step(20);
        break;
    case drag:
        if (landed()) {
            if (timer(kDragTimer) < 0) image_index = 1;
            if (wait > 0) {
                wait -= 1;
            } else {
                x = xstart + (goal_x - xstart) * goal_lerp;
                y = ystart + (goal_y - ystart) * goal_lerp;
                if (real_lt(goal_lerp, 1)) {
                    goal_lerp += 0.02;
                    // Held to exactly 1 so that the finger ends on the goal; at 0.02 a step the
                    // drag takes about 50 steps.
                    if (real_ge(goal_lerp, 1)) goal_lerp = 1;
                } else if (timer(kDragTimer) < 0) {
                    set_timer(kDragTimer, 50);
                }
                // The timer started at 50, so the finger stays pressed on the goal for about 20
                // frames.
                if (timer(kDragTimer) == 30) image_index = 0;  // the finger lifts
            }
        }
        break;
    case quick_tap:
        if (landed() && timer(kQuickTapTimer) < 0) {
            set_timer(kQuickTapTimer, 2);
            image_index = 2;
        }
        break;
    case follow: {
        Entity* followed = rt().find(follow_id);
        if (!followed || number_field(*followed, "player_walk", 1) == 0) {
            destroy();
            // Leaving here is needed, as followed may be null and is read below.
            return;
        }
        tap_step(20);
        x = followed->x;
        y = followed->y - kFollowHeight;
        break;
    }
    default:
        break;
    }
    height = std::max(height + z_speed, 0.0);
    // This also runs while the finger stands, so z_speed goes on falling until a timer sets it
    // anew.
    z_speed -= 0.2;
}

void TutorialFinger::on_screen_pressed(const TouchEvent& t) {
    double px = 0, py = 0;
    scene_point(t, px, py);
    switch (static_cast<int>(mode)) {
    case tap:
    case quick_tap:
        if (Entity* tile = rt().find(tile_id); tile && lies_on(*tile, px, py)) destroy();
        break;
    case follow:
        if (Entity* followed = rt().find(follow_id); followed && lies_on(*followed, px, py)) destroy();
        break;
    case drag:
        if (Entity* tile = board_tile_at(px, py)) {
            // Notes only that the press began on a tile; the release decides whether it counts.
            press_valid = 1;
            tile_id = tile->id();
        } else {
            press_valid = 0;
        }
        break;
    default:
        break;
    }
}

void TutorialFinger::on_screen_released(const TouchEvent& t) {
    if (static_cast<int>(mode) != drag || press_valid != 1) return;
    double px = 0, py = 0;
    scene_point(t, px, py);
    // A tile whose height is 0, or that has no such field, leaves the finger in place.
    if (Entity* tile = board_tile_at(px, py); tile && number_field(*tile, "height", 0) != 0) destroy();
}

void TutorialFinger::on_draw() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

}  // namespace pelg
