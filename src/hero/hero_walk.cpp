// The hero's walking blocks: the choice at a tile centre (the paralysis stun, the ice
// sheet), the walk along his step, the re-path when ways come back, the ice-sheet test,
// the waiting walker (confusion's random pick) and the ice block.
#include <algorithm>

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "frame/frame_globals.hpp"
#include "frame/played_world.hpp"
#include "hero/hero.hpp"
#include "hero/hero_parts.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::hero {

namespace {

constexpr double stun_chance = 0.4;
constexpr int stun_frames = 30;

bool ice_world() {
    const int s = rt().scene();
    return s == scene::level_snowfield || in_endless();
}

}  // namespace

void Hero::choice_at_centre() {
    if (player_wait != 0 || player_combat != 0 || player_walk != 1 || !real_ge(move_lerp, 1)) return;
    if (player_kick != 0 || player_jump != 0 || frame_globals().control != 1 || move_speed <= 0 || timer(6) >= 1)
        return;
    if (player_ice == 1) {
        // He slides straight on: no step choice, no fight on the sheet.
        old_x = goal_x;
        old_y = goal_y;
        const double px = x + lengthdir_x(board::cell_size, new_direction);
        const double py = y + lengthdir_y(board::cell_size, new_direction);
        const board::Tile* next = board::tile_at(px, py);
        goal_x = next ? next->x : x;
        goal_y = next ? next->y : y;
        move_lerp = 0;
        return;
    }
    if (status_paralysis > 0 && rng().real() < stun_chance) {
        set_timer(6, stun_frames);
        return;
    }
    get_new_goal(true, false);
}

void Hero::walk() {
    if (frame_globals().control != 1 || player_wait != 0 || player_combat != 0 || player_walk != 1 || move_lerp > 1)
        return;
    if (player_kick != 0 || player_jump != 0 || move_speed <= 0) return;
    // The position first, then the fraction: he reaches the centre's last frame short of
    // it, and the next step starts exactly on it.
    x = old_x + (goal_x - old_x) * move_lerp;
    y = old_y + (goal_y - old_y) * move_lerp;
    move_lerp = std::clamp(move_lerp + move_speed * status_slowness / board::cell_size, 0.0, 1.0);
}

void Hero::re_path() {
    if (player_movement.empty()) {
        move_check = 1;
    } else if (move_check == 1) {
        get_new_goal(false, true);
        move_check = 0;
    }
}

void Hero::ice_sheet_test() {
    if (!ice_world()) return;
    if (rt().at_point(x, y, board::board_peers().ice_sheet)) {
        if (player_wait == 1 || player_walk == 0) {
            player_wait = 0;
            player_walk = 1;
        }
        player_ice = 1;
    } else {
        player_ice = 0;
    }
}

void Hero::waiting() {
    if (player_wait == 1 || player_walk == 0) {
        advance_clock(arrow_image, 0.4, 15);
    }
    if (player_wait != 1) return;
    player_walk = 1;
    get_new_goal(false, true);
    if (status_confusion > 0 && !player_movement.empty()) {
        new_direction = rng().choose(player_movement);
        get_new_goal(false, false);
        player_wait = 0;
        check_for_events();
    }
}

void Hero::ice_block() {
    if (!ice_world()) return;
    Entity* block = rt().at_point(x, y, board::board_peers().ice_block);
    if (!block) return;
    if (player_height > 0) {
        block->destroy();
        return;
    }
    player_walk = 0;
    if (shows_class_picture()) {
        status_slowness = 0;
        status_slow = 5;
    }
}

}  // namespace pelg::hero
