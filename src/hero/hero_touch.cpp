// Touch steering: the press record, the tap rules of a release (pick an exit, send a
// stopped hero along his line, stop and restart him, swipe to flee), the bump test after
// a tap, the flight from a fight and the confirming arrow.
#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/board_groups.hpp"
#include "board/board_peers.hpp"
#include "board/tile.hpp"
#include "frame/frame_kinds.hpp"
#include "frame/game_state.hpp"
#include "frame/text.hpp"
#include "hero/hero_parts.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::hero {

using board::lengthdir_x;
using board::lengthdir_y;
using board::normalize_angle;
using board::point_direction;

namespace {

constexpr int scene_tutorial_level = 14;

bool has_exit(const Hero& h, double heading) {
    return std::any_of(h.player_movement.begin(), h.player_movement.end(),
                       [&](double d) { return real_eq(d, heading); });
}

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Whether the segment along an axis heading, from `reach` ahead of (x, y) to `reach`
// behind it, passes through a tile's cell.
bool line_crosses(double x, double y, double heading, double reach, const board::Tile& t) {
    const Bounds b = t.bounds();
    const double ax = x + lengthdir_x(reach, heading), ay = y + lengthdir_y(reach, heading);
    const double bx = x - lengthdir_x(reach, heading), by = y - lengthdir_y(reach, heading);
    const double l = std::min(ax, bx), r = std::max(ax, bx), top = std::min(ay, by), bottom = std::max(ay, by);
    return l < b.right && b.left <= r && top < b.bottom && b.top <= bottom;
}

// The bump test after a tap: a block, or a low enemy or boss, on the tile just ahead
// hops him back. `block_on_tile`: a block counts anywhere on the tested tile.
void bump_test(Hero& h, bool block_on_tile) {
    const board::Tile* t = board::tile_at(h.x + lengthdir_x(62, h.new_direction), h.y + lengthdir_y(62, h.new_direction));
    if (!t) return;
    const double half = block_on_tile ? 64 : 62;
    bool shut = rt().in_rectangle(t->x - half, t->y - half, t->x + half, t->y + half, kind::block) != nullptr;
    for (KindNumber k : {board::board_peers().enemy, board::board_peers().boss}) {
        for (Entity* e : rt().all_in_rectangle(t->x - 62, t->y - 62, t->x + 62, t->y + 62, k)) {
            const auto height = e->get_field("height");
            if (!height || height->number() < 16) shut = true;
        }
    }
    if (shut) board::bump_back(h);
}

}  // namespace

void confirm_arrow(const Hero& h, double heading, double distance_px) {
    if (Entity* a = rt().create<ArrowEffect>(h.x + lengthdir_x(distance_px, heading), h.y + lengthdir_y(distance_px, heading)))
        a->image_angle = heading;
}

void Hero::on_screen_pressed(const TouchEvent& e) {
    press_pending = true;
    pending_x = e.x + rt().view().x;
    pending_y = e.y + rt().view().y;
}

void Hero::record_press() {
    if (!press_pending) return;
    press_pending = false;
    if (G.control != 1 || player_kick != 0 || player_jump != 0) return;
    const KindNumber ice_block = board::board_peers().ice_block;
    if (ice_block != no_kind) {
        const Bounds b = bounds();
        if (rt().in_rectangle(b.left, b.top, b.right, b.bottom, ice_block)) return;
    }
    press_x = pending_x;
    press_y = pending_y;
    press_tile = board::tile_at(press_x, press_y);
    if (distance(press_x, press_y, x, y - body_lift) <= body_reach) player_pressed = 1;
    try_jump(*this, press_x, press_y);
}

void Hero::on_screen_released(const TouchEvent& e) {
    if (!visible) return;
    const double rx = e.x + rt().view().x, ry = e.y + rt().view().y;
    board::Tile* release_tile = board::tile_at(rx, ry);
    board::Tile* pressed_on = static_cast<board::Tile*>(press_tile.get());
    const bool same_tile = release_tile && pressed_on == release_tile;
    const double d = distance(x, y, rx, ry);
    auto done = [&] { player_pressed = 0; };

    // 1. Pick an exit while waiting.
    if (player_wait == 1 && same_tile && d > 32 && d <= 192) {
        const double dir = normalize_angle(point_direction(x, y, rx, ry));
        find_path();
        if (has_exit(*this, dir)) {
            new_direction = dir;
            const board::Tile* next = board::tile_at(x + lengthdir_x(board::cell_size, dir), y + lengthdir_y(board::cell_size, dir));
            goal_x = next ? next->x : x;
            goal_y = next ? next->y : y;
            move_lerp = 0;
            player_wait = 0;
            place_marker(goal_x, goal_y);
            check_for_events();
            player_walk = 1;
            confirm_arrow(*this, dir);
            bump_test(*this, false);
            return done();
        }
    }

    // 2. Send a stopped hero along his line.
    if (player_walk == 0 && player_wait == 0 && same_tile) {
        const double dir = normalize_angle(point_direction(x, y - body_lift, rx, ry));
        const board::Tile* next = board::tile_at(x + lengthdir_x(127, new_direction), y + lengthdir_y(127, new_direction));
        if (!next) next = pressed_on;
        const bool ahead = real_eq(dir, new_direction) && d <= distance(x, y, next->x, next->y) + 64;
        const bool turn = !real_eq(dir, new_direction) && d > 32 && d < 192;
        if ((ahead || turn) && has_exit(*this, dir) && line_crosses(x, y, new_direction, 384, *release_tile)) {
            if (move_lerp != 0 && !real_eq(dir, new_direction)) {
                move_lerp = 1 - move_lerp;
                std::swap(old_x, goal_x);
                std::swap(old_y, goal_y);
            }
            new_direction = dir;
            player_wait = 0;
            place_marker(goal_x, goal_y);
            player_walk = 1;
            confirm_arrow(*this, dir);
            bump_test(*this, false);
            return done();
        }
    }

    // 3.
    if (player_pressed != 1) return done();

    // 4. A tap on him stops him, or sets him walking again.
    if (player_wait == 0 && player_combat == 0 && player_ice == 0 && distance(rx, ry, x, y - body_lift) <= 60) {
        if (player_walk == 0) {
            player_walk = 1;
            if (move_lerp == 0) get_new_goal(false, true);
            else bump_test(*this, true);
            confirm_arrow(*this, new_direction);
        } else {
            player_walk = 0;
            player_movement.assign(1, new_direction);
            if (move_lerp != 0) {
                const board::Tile* start = board::tile_at(old_x, old_y);
                if (start && start->opens_toward(new_direction))
                    player_movement.push_back(board::wrap_angle(new_direction + 180));
            }
        }
    }

    // 5. A swipe from him during a fight asks for a flight.
    if (player_combat == 1 && d > 32) {
        const double dir = normalize_angle(point_direction(x, y, rx, ry));
        if (!real_eq(dir, new_direction)) {
            find_path();
            player_wait = 0;
            if (has_exit(*this, dir)) {
                combat_flee = 1;
                combat_flee_dir = dir;
            }
        }
    }
    done();
}

void Hero::flee_pose() {
    if (combat_flee != 1) return;
    advance_clock(flee_arrow_image, 0.2, 3);
    advance_clock(player_image, 0.5, 4);
    image_index = facing_block(combat_flee_dir) + player_image;
    if (player_combat == 0) combat_flee = 0;
}

void Hero::flee() {
    if (combat_flee != 1) return;
    const double dir = combat_flee_dir;
    const double tx = x + lengthdir_x(board::cell_size, dir), ty = y + lengthdir_y(board::cell_size, dir);
    const bool foe_there = rt().in_rectangle(tx - 32, ty - 32, tx + 32, ty + 32, board::board_peers().enemy) != nullptr;
    if (has_exit(*this, dir) && !foe_there) {
        new_direction = dir;
        player_combat = 0;
        if (Entity* foe = player_enemy.get()) foe->image_speed = 0.1;
        player_enemy.reset();
        G.combat_cancelled = 1;
        check_for_events();
        old_x = x;
        old_y = y;
        const board::Tile* next = board::tile_at(tx, ty);
        goal_x = next ? next->x : x;
        goal_y = next ? next->y : y;
        move_lerp = 0;
    }
    combat_flee = 0;
    if (rt().scene() == scene_tutorial_level && rt().count(board::board_peers().enemy) > 0 && G.energy <= 2 &&
        !exists_named("tutorial_heart_chest")) {
        if (hero_hooks().tutorial_flee_hint) {
            hero_hooks().tutorial_flee_hint(*this);
        } else {
            const std::string hint = convert_string(text_get("TU_king16"));
            rt().each(kind::message_box, [&](Entity& box) { box.set_field("text", Value(hint)); });
            const board::Tile* t = board::tile_at(380, rt().view().h * 0.6);
            if (t) create_named("tutorial_heart_chest", t->x, t->y);
            rt().each(kind::tutorial_finger, [](Entity& f) { f.destroy(); });
        }
    }
}

// --- the confirming arrow ---

void ArrowEffect::on_create() {
    sprite_index = sprites().get("spr_arrow_effect", 32, 32, 1);
    image_speed = 0;
    depth = -100000;
}

void ArrowEffect::on_step() {
    image_alpha -= 0.075;
    image_xscale = image_yscale = 2 - image_alpha;
    if (image_alpha <= 0) destroy();
}

}  // namespace pelg::hero
