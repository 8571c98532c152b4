/*
 * Moves walkers between tiles: it chooses the next heading, sets the goal cell, and handles the
 * two ways a walker leaves the path, a throw to another tile and a hop back. `step_choice`
 * collects the open exits in `player_movement` and picks from them, and `get_new_goal` turns the
 * heading into start and goal points. `kick_back` and `bump_back` only set up a flight, whose
 * position and height `flight_arc` then advances on each call. Both flights share the same start,
 * landing and progress fields, so setting one up overwrites the other's.
 */
#include "board/walker.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "board/controller.hpp"
#include "board/tile.hpp"
#include "frame/frame_globals.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::board {

namespace {

// Reads a field by name from an entity whose class is not known here; a kind without that field
// gives the fallback.
double field_or(const Entity& e, std::string_view name, double fallback) {
    const auto v = e.get_field(name);
    return v ? v->number() : fallback;
}

// The side of the neighbour that faces back toward a walker heading this way.
int back_side(int side) { return (side + 2) % 4; }

}  // namespace

std::vector<FieldAccess> walker_fields() {
    return {field("old_x", &Walker::old_x),
            field("old_y", &Walker::old_y),
            field("goal_x", &Walker::goal_x),
            field("goal_y", &Walker::goal_y),
            field("move_lerp", &Walker::move_lerp),
            field("move_speed", &Walker::move_speed),
            field("status_slowness", &Walker::status_slowness),
            field("new_direction", &Walker::new_direction),
            field("old_direction", &Walker::old_direction),
            field("player_walk", &Walker::player_walk),
            field("player_wait", &Walker::player_wait),
            field("move_check", &Walker::move_check),
            field("player_ice", &Walker::player_ice),
            field("player_combat", &Walker::player_combat),
            field("player_enemy", &Walker::player_enemy),
            field("player_kick", &Walker::player_kick),
            field("player_bump", &Walker::player_bump),
            field("player_jump", &Walker::player_jump),
            field("player_height", &Walker::player_height),
            field("z_speed", &Walker::z_speed),
            field("player_old_x", &Walker::player_old_x),
            field("player_old_y", &Walker::player_old_y),
            field("player_land_x", &Walker::player_land_x),
            field("player_land_y", &Walker::player_land_y),
            field("player_land", &Walker::player_land),
            field("kick_damage", &Walker::kick_damage),
            field("player_pressed", &Walker::player_pressed),
            field("press_x", &Walker::press_x),
            field("press_y", &Walker::press_y),
            field("press_tile", &Walker::press_tile)};
}

// --- the step choice ---

void Walker::check_for_events() { frame_globals().combat_cancelled = 0; }

// Does nothing when the policy leaves the marker alone or the marker no longer exists.
void Walker::place_marker(double px, double py) {
    if (!policy.moves_marker) return;
    if (Entity* m = marker.get()) {
        m->x = px;
        m->y = py;
    }
}

// An exit needs both tiles to agree: leaving to the right (side 0) requires the neighbour to open
// left (side 2). The neighbour is looked up one cell from the walker's own position, not from the
// tile's centre.
bool Walker::exit_open(const Tile& here, double heading) const {
    const int side = side_of(heading);
    if (side < 0 || !here.opens(side)) return false;
    const double px = x + lengthdir_x(cell_size, heading), py = y + lengthdir_y(cell_size, heading);
    const Tile* next = tile_at(px, py);
    if (!next || !next->opens(back_side(side))) return false;
    if (rt().scene() != scene::tutorial) {
        // The play area: under the status band, inside the hidden column and above the
        // part row at the bottom.
        const double right = rt().scene_state().width - 8;
        // Rounds the view down to whole cells: a view 960 high holds 7 cells of 128, so the limit
        // is 896 - 8 = 888.
        const double bottom = std::floor(rt().view().h / cell_size) * cell_size - 8;
        const Bounds b = next->bounds();
        if (!(b.right > 8 && b.left < right && b.bottom > 136 && b.top < bottom)) return false;
    }
    if (rt().in_rectangle(px - 8, py - 8, px + 8, py + 8, kind::block)) return false;
    // A boss blocks only while its `height` is 0 and its `block` is above 0. A boss lacking the
    // `block` field reads as 0 and does not block.
    bool boss_blocks = false;
    for (Entity* b : rt().all_in_rectangle(px - 8, py - 8, px + 8, py + 8, board_peers().boss))
        if (field_or(*b, "height", 0) == 0 && field_or(*b, "block", 0) > 0) boss_blocks = true;
    return !boss_blocks;
}

// Answers from the list the last `step_choice` left, so it can be out of date once tiles have been
// swapped or moved.
bool Walker::has_exit(double heading) const {
    return std::any_of(player_movement.begin(), player_movement.end(), [&](double d) { return real_eq(d, heading); });
}

// Stricter than having no exit: each open side must lead off the board or into an indestructible
// block. A neighbour that is merely turned away does not count, since a swap could still open the
// way. A tile with no open side at all gives true.
bool Walker::walled_in(const Tile& here) const {
    const double top = rt().scene() == scene::level_tower ? 256 : 128;
    const KindNumber solid = kind_number("indestructible_block");
    for (int side = 0; side < 4; ++side) {
        if (!here.opens(side)) continue;
        const double heading = side * 90.0;
        const double px = x + lengthdir_x(cell_size, heading), py = y + lengthdir_y(cell_size, heading);
        const bool past_board = (side == side_right && px > rt().scene_state().width) ||
                                (side == side_up && py < top) || (side == side_left && px < 0) ||
                                (side == side_down && py > rt().view().h);
        const bool into_solid = solid != no_kind && rt().at_point(px, py, solid) != nullptr;
        if (!past_board && !into_solid) return false;
    }
    return true;
}

// Without a tile underfoot it returns early and leaves the previous exits and heading as they
// were.
void Walker::step_choice() {
    const Tile* here = tile_at(x, y);
    if (!here) return;
    player_movement.clear();
    for (int side = 0; side < 4; ++side)
        if (exit_open(*here, side * 90.0)) player_movement.push_back(side * 90.0);
    // Kept before `new_direction` changes, because the two-exit case below needs the heading he
    // arrived with.
    old_direction = new_direction;

    const std::size_t n = player_movement.size();
    if (n == 0) {
        player_wait = 1;
        place_marker(here->x, here->y);
        // Thrown with zero damage toward a point at x 384, six tenths down the view, so that a
        // walker with no possible way out gets onto another tile.
        if (policy.walled_in_throw && frame_globals().control == 1 && walled_in(*here)) {
            const KindNumber effect = kind_number("impossible_situation");
            if (effect != no_kind) rt().create(effect, x, y);
            kick_back(*this, 256, direction_360(x, y, 384, rt().view().h * 0.6), 0, 5);
        }
    } else if (n == 1) {
        // A single exit is taken even if it leads back the way he came.
        new_direction = player_movement[0];
        place_marker(here->x + lengthdir_x(cell_size, new_direction), here->y + lengthdir_y(cell_size, new_direction));
        player_wait = 0;
    } else if (n == 2) {
        // Goes on instead of turning round: arriving with heading 0, back is 180, so exits 90 and
        // 180 give 90. If neither exit is the way back, the first in side order is taken.
        const double back = wrap_360(old_direction + 180);
        new_direction = real_eq(player_movement[0], back) ? player_movement[1] : player_movement[0];
        place_marker(here->x + lengthdir_x(cell_size, new_direction), here->y + lengthdir_y(cell_size, new_direction));
    } else {
        // Three or more exits leave the heading unchosen: he waits, with the marker on his own
        // tile.
        player_wait = 1;
        place_marker(here->x, here->y);
    }
    check_for_events();
}

// The path is found first because the goal is read off `new_direction`. `from_here` wins when both
// flags are set; with neither, the old start point stays.
void Walker::get_new_goal(bool from_goal, bool from_here) {
    find_path();
    if (from_here) {
        old_x = x;
        old_y = y;
    } else if (from_goal) {
        // The old goal becomes the new start, so it must be copied before the goal is overwritten
        // below.
        old_x = goal_x;
        old_y = goal_y;
    }
    const double px = x + lengthdir_x(cell_size, new_direction), py = y + lengthdir_y(cell_size, new_direction);
    if (const Tile* next = tile_at(px, py)) {
        goal_x = next->x;
        goal_y = next->y;
    } else {
        // With no tile ahead the goal is his own position, so he does not head into empty space.
        goal_x = x;
        goal_y = y;
    }
    move_lerp = 0;
}

// The shift is added to both ends of the flight, so the whole path travels with the board.
// `player_land` runs from 0 to 1 and places him on the straight line between them; height is kept
// separately.
void Walker::flight_arc(double rate, double shift_x, double shift_y) {
    player_land = std::min(1.0, player_land + rate);
    player_old_x += shift_x;
    player_old_y += shift_y;
    player_land_x += shift_x;
    player_land_y += shift_y;
    x = player_old_x + (player_land_x - player_old_x) * player_land;
    y = player_old_y + (player_land_y - player_old_y) * player_land;
    player_height += z_speed;
    z_speed -= 0.2;
    // Coming down starts a bounce that is stronger the further the flight has got: at
    // `player_land` 0.5 the new upward speed is 2.5.
    if (player_height <= 0 && player_land > 0) z_speed = player_land * 5;
}

// --- the throw ---

namespace {

bool rigid_at(double px, double py) { return rt().at_point(px, py, kind::rigid) != nullptr; }

// Whether a tile can take a thrown walker: open, unpinned, on screen, not his own, and
// with at least one open side that leads somewhere.
bool usable_landing(const Tile& t, const Tile* current) {
    const double lx = t.x, ly = t.y;
    const Tile* under = tile_at(lx, ly);
    if (!under || under->is_closed()) return false;
    if (rigid_at(lx, ly)) return false;
    if (!is_on_screen(lx, ly)) return false;
    if (&t == current) return false;
    for (int side = 0; side < 4; ++side) {
        if (!t.opens(side)) continue;
        const double heading = side * 90.0;
        const double nx = lx + lengthdir_x(cell_size, heading), ny = ly + lengthdir_y(cell_size, heading);
        // Neighbours off the screen or without a tile prove nothing, so the next side is tried.
        if (!is_on_screen(nx, ny)) continue;
        const Tile* n = tile_at(nx, ny);
        if (!n) continue;
        // A neighbour turned away is still accepted if nothing rigid stands on it; it fails only
        // when it is both turned away and occupied.
        if (n->opens(back_side(side)) || !rigid_at(n->x, n->y)) return true;
    }
    return false;
}

}  // namespace

// Searches for a landing tile first and changes the walker only once one is found, so a false
// result leaves him as he was. A walker already flying is refused.
bool kick_back(Walker& w, double length, double direction, double damage, double z_speed) {
    if (w.flying()) return false;
    const Tile* current = tile_at(w.x, w.y);
    const double px = w.x + lengthdir_x(length, direction), py = w.y + lengthdir_y(length, direction);
    const Tile* found = nullptr;
    for (int n = 1; n <= kick_back_tries && !found; ++n) {
        const Tile* t = nullptr;
        if (n <= 191) {
            // The reach grows by a tenth of a cell a try, from 1 cell at try 1 to 2 at try 11 and
            // 5 from try 41 on. Even tries probe the opposite side of the aimed point. The first
            // try goes straight on, so a throw of 256 probes 384 pixels away.
            const double f = std::min(1 + 0.1 * (n - 1), 5.0);
            const double s = n % 2 == 1 ? 1 : -1;
            const double turn = n == 1 ? 0 : static_cast<double>(rng().whole(-90, 90));
            t = tile_at(px + lengthdir_x(cell_size * f * s, direction + turn),
                        py + lengthdir_y(cell_size * f * s, direction + turn));
        } else {
            // From try 192 on, direction is given up and random tiles are tested.
            t = static_cast<const Tile*>(rt().random_instance(Tile::kind_number));
        }
        if (t && usable_landing(*t, current)) found = t;
    }
    if (!found) return false;

    w.player_old_x = w.x;
    w.player_old_y = w.y;
    w.player_land_x = found->x;
    w.player_land_y = found->y;
    w.player_land = 0;
    w.z_speed = z_speed;
    w.kick_damage = damage;
    // A throw without damage leaves the controller's timer alone.
    if (damage > 0) {
        if (Controller* c = controller()) c->set_timer(0, 10);
    }
    w.player_kick = 1;
    w.player_wait = 0;
    // The opponent's animation is restarted here, before the reference to it is dropped below.
    if (w.player_combat != 0) {
        if (Entity* foe = w.player_enemy.get()) {
            foe->image_index = 0;
            foe->image_speed = 0.1;
        }
    }
    w.player_enemy.reset();
    w.player_combat = 0;
    w.set_timer(0, -1);
    w.set_timer(1, -1);
    audio_play("sfx_hit");
    play_haptic(77);
    audio_play(progression_globals().gender == 1 ? "sfx_princess_damage" : "sfx_prince_damage");
    return true;
}

// Throws each walker of the kind; other entities are skipped, and whether a landing was found is
// not reported.
void kick_back(double length, double direction, double damage, double z_speed, KindNumber who) {
    if (!has_runtime()) return;
    rt().each(who, [&](Entity& e) {
        if (auto* w = dynamic_cast<Walker*>(&e)) kick_back(*w, length, direction, damage, z_speed);
    });
}

// --- the bump ---

void bump_back(Walker& w) {
    // A hop under way is not restarted, which would move its starting point into mid-air.
    if (w.player_bump != 0) return;
    // The landing point is where his current step began, so he returns to the cell he was leaving.
    w.player_land_x = w.old_x;
    w.player_land_y = w.old_y;
    w.player_old_x = w.x;
    w.player_old_y = w.y;
    w.player_bump = 1;
    w.player_land = 0;
    w.z_speed = 2;
    w.player_wait = 0;
    // He leaves his fight and forgets his opponent, but the fight's own ending does not run:
    // the opponent keeps its animation, and a fight the hop did not break off (there was
    // none) is not ended.
    w.player_combat = 0;
    w.player_enemy.reset();
    w.set_timer(0, -1);
    w.set_timer(1, -1);
}

void bump_back(KindNumber who) {
    if (!has_runtime()) return;
    rt().each(who, [](Entity& e) {
        if (auto* w = dynamic_cast<Walker*>(&e)) bump_back(*w);
    });
}

void bump_back() { bump_back(board_peers().hero); }

// The callback returns true while nothing is found, to keep the search going past entities that
// are not walkers. The result is null if there is none, so callers must check it.
Walker* first_walker(KindNumber who) {
    if (!has_runtime()) return nullptr;
    Walker* found = nullptr;
    rt().each(who, [&](Entity& e) {
        found = dynamic_cast<Walker*>(&e);
        return found == nullptr;
    });
    return found;
}

Walker* hero() { return first_walker(board_peers().hero); }

}  // namespace pelg::board
