// The walker's tap rules: the press record, and on the release the pick of an exit while
// he waits, the resume or turn along his line while he is stopped, the tap on him that
// stops or restarts him, and the swipe that asks for a flight during a fight. The kinds
// differ only by their `TapPolicy`.
#include <algorithm>
#include <cmath>
#include <utility>

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "state/input_globals.hpp"
#include "ids/board_kinds.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

namespace {

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Whether the segment along an axis heading, from `reach` ahead of (x, y) to `reach`
// behind it, passes through a tile's cell.
bool line_crosses(double x, double y, double heading, double reach, const Tile& t) {
    const Bounds b = t.bounds();
    const double ax = x + lengthdir_x(reach, heading), ay = y + lengthdir_y(reach, heading);
    const double bx = x - lengthdir_x(reach, heading), by = y - lengthdir_y(reach, heading);
    const double l = std::min(ax, bx), r = std::max(ax, bx), top = std::min(ay, by), bottom = std::max(ay, by);
    return l < b.right && b.left <= r && top < b.bottom && b.top <= bottom;
}

// Whether a tile lies where it lay when the frame began (a swap moves both of its tiles).
bool at_rest(const Tile& t) { return t.x == t.xprevious && t.y == t.yprevious; }

// The centre of the tile a step ahead of a point in a heading, or the point itself.
std::pair<double, double> step_goal(double x, double y, double heading) {
    if (const Tile* next = tile_at(x + lengthdir_x(cell_size, heading), y + lengthdir_y(cell_size, heading)))
        return {next->x, next->y};
    return {x, y};
}

}  // namespace

void Walker::on_screen_pressed(const TouchEvent& e) {
    press_pending = true;
    pending_x = e.x + rt().view().x;
    pending_y = e.y + rt().view().y;
}

void Walker::record_press() {
    if (!press_pending) return;
    press_pending = false;
    const TapPolicy& p = policy.taps;
    if (p.press_needs_input && input_globals().control != 1) return;
    if (p.press_refused_in_flight && (player_kick != 0 || player_jump != 0)) return;
    if (p.press_refused_in_ice_block) {
        const KindNumber ice_block = board_peers().ice_block;
        if (ice_block != no_kind) {
            const Bounds b = bounds();
            if (rt().in_rectangle(b.left, b.top, b.right, b.bottom, ice_block)) return;
        }
    }
    press_x = pending_x;
    press_y = pending_y;
    press_tile = tile_at(press_x, press_y);
    if (distance(press_x, press_y, x, y - p.chest_lift) <= p.press_reach) player_pressed = 1;
    press_recorded();
}

void Walker::confirm_arrow(double heading, double distance_px) const {
    const KindInfo* k = kinds().find("arrow_effect");
    if (!k) return;
    if (Entity* a =
            rt().create(k->number, x + lengthdir_x(distance_px, heading), y + lengthdir_y(distance_px, heading)))
        a->image_angle = heading;
}

void Walker::bump_test(bool block_on_tile) {
    const Tile* t = tile_at(x + lengthdir_x(62, new_direction), y + lengthdir_y(62, new_direction));
    if (!t) return;
    const double half = block_on_tile ? 64 : 62;
    bool shut = rt().in_rectangle(t->x - half, t->y - half, t->x + half, t->y + half, kind::block) != nullptr;
    for (KindNumber k : {board_peers().enemy, board_peers().boss}) {
        if (k == no_kind) continue;
        for (Entity* e : rt().all_in_rectangle(t->x - 62, t->y - 62, t->x + 62, t->y + 62, k)) {
            const auto height = e->get_field("height");
            if (!height || height->number() < 16) shut = true;
        }
    }
    if (shut) bump_back(*this);
}

void Walker::on_screen_released(const TouchEvent& e) {
    if (!visible) return;
    const TapPolicy& p = policy.taps;
    const double rx = e.x + rt().view().x, ry = e.y + rt().view().y;
    Tile* release_tile = tile_at(rx, ry);
    const Tile* pressed_on = dynamic_cast<const Tile*>(press_tile.get());
    const bool same_tile = release_tile && pressed_on == release_tile && (!p.tile_must_rest || at_rest(*release_tile));
    const double d = distance(x, y, rx, ry);
    auto done = [&] { player_pressed = 0; };

    // 1. Pick an exit while waiting.
    if (player_wait == 1 && same_tile && d > 32 && d <= 192) {
        const double dir = axis_heading_360(direction_360(x, y, rx, ry));
        if (p.pick_rebuilds_exits) find_path();
        if (has_exit(dir)) {
            new_direction = dir;
            if (p.redirect_replans) {
                get_new_goal(false, false);
            } else {
                const auto [gx, gy] = step_goal(x, y, dir);
                goal_x = gx;
                goal_y = gy;
                move_lerp = 0;
            }
            player_wait = 0;
            place_marker(goal_x, goal_y);
            // A re-run step choice ended in the combat check while he still waited at the
            // junction, where no fight is taken up: the check runs once he walks.
            check_for_events();
            player_walk = 1;
            confirm_arrow(dir);
            if (p.redirect_bump_test) bump_test(false);
            return done();
        }
    }

    // 2. Send a stopped walker on or back along his line.
    if (player_walk == 0 && player_wait == 0 && same_tile) {
        const double dir = axis_heading_360(direction_360(x, y - p.chest_lift, rx, ry));
        const Tile* next =
            tile_at(x + lengthdir_x(p.line_lookahead, new_direction), y + lengthdir_y(p.line_lookahead, new_direction));
        if (!next) next = pressed_on;
        const bool ahead = real_eq(dir, new_direction) && d <= distance(x, y, next->x, next->y) + 64;
        const bool turn = !real_eq(dir, new_direction) && d > 32 && d < 192;
        if ((ahead || turn) && has_exit(dir) && line_crosses(x, y, new_direction, 384, *release_tile)) {
            if (move_lerp != 0 && !real_eq(dir, new_direction)) {
                move_lerp = 1 - move_lerp;
                std::swap(old_x, goal_x);
                std::swap(old_y, goal_y);
            }
            new_direction = dir;
            if (p.redirect_replans && move_lerp == 0) get_new_goal(false, false);
            player_wait = 0;
            place_marker(goal_x, goal_y);
            player_walk = 1;
            confirm_arrow(dir);
            if (p.redirect_bump_test) bump_test(false);
            return done();
        }
    }

    // 3. The rest needs a press that began on him.
    if (player_pressed != 1) return done();

    // 4. A tap on him stops him, or sets him walking again.
    const bool sliding = p.ice_blocks_tap_on_him && player_ice != 0;
    if (player_wait == 0 && player_combat == 0 && !sliding && distance(rx, ry, x, y - p.chest_lift) <= p.tap_reach) {
        if (player_walk == 0) {
            player_walk = 1;
            if (move_lerp == 0) get_new_goal(false, true);
            else bump_test(true);
            confirm_arrow(new_direction);
        } else {
            player_walk = 0;
            player_movement.assign(1, new_direction);
            if (move_lerp != 0) {
                const Tile* start = tile_at(old_x, old_y);
                if (start && start->opens_toward(new_direction))
                    player_movement.push_back(wrap_360(new_direction + 180));
            }
        }
    }

    // 5. A swipe from him during a fight asks for a flight.
    if (p.swipe_asks_flight && player_combat == 1 && d > 32) {
        const double dir = axis_heading_360(direction_360(x, y, rx, ry));
        if (!real_eq(dir, new_direction)) {
            find_path();
            player_wait = 0;
            if (has_exit(dir)) request_flight(dir);
        }
    }
    done();
}

}  // namespace pelg::board
