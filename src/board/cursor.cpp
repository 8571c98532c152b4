/*
 * Turns a finger's press, hold and release into a swap of two tiles. The press chooses the pick,
 * the hold judges it against the tile under the finger, and the release acts on that last
 * judgement without testing the board again. A swap moves the riders, then the tiles, then mends
 * bridge and river, and tells the walkers last, when the openings are final. Beside this runs a
 * path for drawing alone, in which the finger's point or a short countdown gives the carried piece
 * a place of its own while the tile's real position stays untouched.
 */
#include "board/cursor.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "board/bridge_pieces.hpp"
#include "board/scene_facts.hpp"
#include "board/walker.hpp"
#include "state/input_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

namespace {
const bool registered = register_kind<Cursor, Entity>({
    .fields = {field("tile_swap1", &Cursor::tile_swap1), field("tile_swap2", &Cursor::tile_swap2),
               field("tile_deny", &Cursor::tile_deny), field("mode", &Cursor::mode),
               field("special", &Cursor::special)},
});

constexpr double off_board = -128;
constexpr double square_half = 32;     // the square of a tile: its centre plus and minus 32
constexpr double footprint_half = 64;  // the cursor's outline, one cell
constexpr double airborne_height = 8;  // an enemy or boss this high lets its tile move
// The reach is exclusive: something exactly 64 from a tile's centre on either axis stays behind.
constexpr double rider_reach = 64;
constexpr double rider_lift = 8;
constexpr double rider_fall = -0.5;

struct Box {
    double left, top, right, bottom;
};

Box square_of(const Entity& t) { return {t.x - square_half, t.y - square_half, t.x + square_half, t.y + square_half}; }
Box footprint_of(const Entity& t) {
    return {t.x - footprint_half, t.y - footprint_half, t.x + footprint_half, t.y + footprint_half};
}

// Whether an outline overlaps a box (touching edges do not).
bool meets(const Entity& e, const Box& box) {
    const Bounds b = e.bounds();
    switch (b.type) {
    case Bounds::Type::none:
        return false;
    case Bounds::Type::box:
        return b.left < box.right && box.left < b.right && b.top < box.bottom && box.top < b.bottom;
    case Bounds::Type::circle: {
        // The clamp gives the point of the box nearest to the circle's centre. A centre inside the
        // box gives itself, at distance 0.
        const double nx = std::clamp(b.cx, box.left, box.right), ny = std::clamp(b.cy, box.top, box.bottom);
        return (nx - b.cx) * (nx - b.cx) + (ny - b.cy) * (ny - b.cy) <= b.radius * b.radius;
    }
    }
    return false;
}

bool any_in(const Box& box, KindNumber kind) {
    return rt().in_rectangle(box.left, box.top, box.right, box.bottom, kind) != nullptr;
}

bool any_at(double x, double y, KindNumber kind, const Entity* except = nullptr) {
    return rt().at_point(x, y, kind, except) != nullptr;
}

double height_of(const Entity& e) {
    // An entity without a numeric height field counts as standing at 0, so it is not airborne and
    // can ride a tile.
    const auto v = e.get_field("height");
    return v && v->is_number() ? v->number() : 0;
}

// An enemy or boss of the kind flying at 8 pixels or more over the box.
bool airborne_in(const Box& box, KindNumber kind) {
    bool found = false;
    for (Entity* e : rt().all_in_rectangle(box.left, box.top, box.right, box.bottom, kind))
        found = found || real_ge(height_of(*e), airborne_height);
    return found;
}

// The world kinds that no swap may pick up or drop onto, by the rules in force.
bool untouchable_at(SwapWorld world, double x, double y) {
    const BoardPeers& p = board_peers();
    switch (world) {
    case SwapWorld::snowfield:
        return any_at(x, y, p.ice_sheet);
    case SwapWorld::ice_lake:
        return any_at(x, y, p.ice_lake);
    case SwapWorld::tower:
        return any_at(x, y, p.stairs_down) || any_at(x, y, p.stairs_up);
    default:
        return false;
    }
}

// The side a walker enters his next tile from: heading right, he enters by its left.
int entry_side(const Walker& w) {
    const int heading = side_of(w.new_direction);
    // Sides are a quarter turn apart, so two further on is the opposite one: heading 0 enters by
    // side 2, heading 3 by side 1. A negative heading means no side and is passed on as -1.
    return heading < 0 ? -1 : (heading + 2) % 4;
}

// A walker between two tiles whose next tile (under his marker) is one of the swapped
// ones and no longer opens toward him hops back.
void bump_if_shut_out(Walker& w, KindNumber who, Tile& a, Tile& b) {
    // The swap has already happened here, so the marker is looked up against the tiles at their
    // new places. Without a marker or a clear heading there is no next tile to judge.
    const Entity* m = w.marker.get();
    const int side = entry_side(w);
    if (!m || side < 0) return;
    for (Tile* t : {&a, &b}) {
        if (outline_holds(*t, m->x, m->y) && !t->opens(side)) {
            bump_back(who);
            return;
        }
    }
}

// A halted walker in the middle of a step may go on or turn back, if the tile he came
// from still opens toward him.
void rebuild_ways(Walker& w) {
    w.player_movement.clear();
    // The way ahead is kept without a test. For a walker heading 270 the way back is 270 + 180 =
    // 450, wrapped to 90.
    w.player_movement.push_back(w.new_direction);
    if (const Tile* from = tile_at(w.old_x, w.old_y); from && from->opens_toward(w.new_direction))
        w.player_movement.push_back(wrap_360(w.new_direction + 180));
}

template <class F>
void each_walker(KindNumber who, F&& f) {
    rt().each(who, [&](Entity& e) {
        if (auto* w = dynamic_cast<Walker*>(&e)) f(*w);
    });
}

void tell_walkers(Tile& a, Tile& b) {
    const BoardPeers& p = board_peers();
    each_walker(p.hero, [&](Walker& h) {
        // Any of these three values, or an ice block at his point, spares the hero the hop back.
        // His ways are still rebuilt below if he is halted.
        const bool flying = h.player_kick != 0 || h.player_bump != 0 || h.player_jump != 0;
        const bool iced = any_at(h.x, h.y, p.ice_block);
        if (h.move_lerp > 0 && !flying && !iced) bump_if_shut_out(h, p.hero, a, b);
        if (h.player_walk == 0 && h.move_lerp != 0) {
            rebuild_ways(h);
        } else if (h.player_walk == 0) {
            // Halted on a tile centre: he chooses his way again on the changed board.
            h.find_path();
            h.player_walk = 1;
            h.player_wait = 1;
        }
    });
    // These walkers get none of the hero's exceptions, and one halted on a tile centre (move_lerp
    // 0) is left as he is.
    for (KindNumber who : {p.challenge_hero, p.ghost}) {
        each_walker(who, [&](Walker& w) {
            if (w.move_lerp > 0) bump_if_shut_out(w, who, a, b);
            if (w.player_walk == 0 && w.move_lerp != 0) rebuild_ways(w);
        });
    }
}

SpriteId cursor_sprite() { return sprites().get("spr_cursor", 32, 32, 2); }
}  // namespace

bool swap_input_allowed() {
    // The ghosts are counted only when a runtime exists, so the question can also be asked without
    // one.
    return real_eq(input_globals().control, 1) || (has_runtime() && rt().count(board_peers().ghost) > 0);
}

void swap_tiles(Tile& a, Tile& b) {
    // Only the place, the height and perhaps the sheet change. The piece and its rotation stay
    // with the object, so a reference to a tile follows it to its new cell.
    std::swap(a.x, b.x);
    std::swap(a.y, b.y);
    a.height = Tile::swap_lift;
    b.height = Tile::swap_lift;
    // On the tower floors each tile keeps its own sheet (the floors mix dark and light).
    if (rt().scene() != scene::level_tower) std::swap(a.sheet, b.sheet);
}

Cursor::Cursor() {
    mask = Mask::centred_square(footprint_half);
    image_speed = 0;
}

bool carried_by_finger(const Tile& t) {
    if (!has_runtime()) return false;
    const auto* c = dynamic_cast<const Cursor*>(rt().first(Cursor::kind_number));
    return c && c->carried_tile() == &t;
}

void Cursor::on_create() {
    // With a footprint half of 64 the cursor's own outline spans -192 to -64 on both axes, clear
    // of cells at positive coordinates.
    x = y = xstart = ystart = off_board;
    sprite_index = cursor_sprite();
    depth = carried_depth;
}

// A held piece is back in its cell at once, because let_go is not called and no glide starts.
// tile_deny may stay set, but its mark needs mode_refused.
void Cursor::clear_pick() {
    tile_swap1.reset();
    tile_swap2.reset();
    mode = mode_none;
    finger_down_ = false;
}

const Tile* Cursor::carried_tile() const {
    const Tile* pick = tile_swap1.get();
    // The held piece comes before a gliding one. Timer 0 keeps it in its cell for the first frames
    // of a press, and input is asked each time, so losing it in the middle of a hold puts the
    // piece back.
    if (finger_down_ && pick && timer(0) <= 0 && swap_input_allowed()) return pick;
    return settle_left_ > 0 ? settling_.get() : nullptr;
}

bool Cursor::carried_place(double& px, double& py) const {
    const Tile* t = carried_tile();
    if (!t) return false;
    if (finger_down_ && t == tile_swap1.get()) {
        finger_place(*t, px, py);
    } else {
        // The offset shrinks in equal parts: with 4 frames the factors are 1, 0.75, 0.5 and 0.25.
        // A piece let go at x 300 for a cell at 192 has an offset of 108 and at 0.75 is drawn at
        // 273. The tile's position is read anew each time, so the glide follows a cell that moves.
        const double f = static_cast<double>(settle_left_) / settle_frames;
        px = t->x + settle_dx_ * f;
        py = t->y + settle_dy_ * f - t->height;
    }
    return true;
}

void Cursor::finger_place(const Tile& pick, double& px, double& py) const {
    const View& v = rt().view();
    // The play area less half a cell, so the piece stays whole on the board below the
    // status band; widened to the pick's own cell, so that taking it up never jumps.
    const double left = std::min(v.x + half_cell, pick.x), right = std::max(v.x + v.w - half_cell, pick.x);
    const double top = std::min(v.y + status_band + half_cell, pick.y);
    const double bottom = std::max(v.y + v.h - half_cell, pick.y);
    // The grab offset keeps the touched spot under the finger: a press 20 left of the centre
    // stores 20, and the centre stays 20 to the right.
    px = std::clamp(finger_x_ + grab_dx_, left, right);
    py = std::clamp(finger_y_ + grab_dy_, top, bottom);
}

void Cursor::let_go(Tile* pick, double cell_x, double cell_y) {
    double px = 0, py = 0;
    // The drawn place has to be read before finger_down_ is cleared, since carried_tile depends on
    // it, and callers must not reset tile_swap1 earlier either. A tap too short to show the piece
    // starts no glide.
    const bool shown = pick && carried_tile() == pick && carried_place(px, py);
    finger_down_ = false;
    if (!shown) return;
    settling_ = pick;
    settle_dx_ = px - cell_x;
    settle_dy_ = py - cell_y;
    settle_left_ = settle_frames;
}

void Cursor::on_step() {
    // The first test stops the count at 0, and the reference is dropped in the step that reaches
    // it.
    if (settle_left_ > 0 && --settle_left_ == 0) settling_.reset();
}

void Cursor::on_draw() {
    double px = 0, py = 0;
    if (const Tile* t = carried_tile(); t && carried_place(px, py)) t->draw_carried(px, py);
}

void Cursor::on_screen_pressed(const TouchEvent& t) {
    if (!swap_input_allowed()) return;
    // Touch points are relative to the view, so its corner is added to get scene coordinates.
    const double fx = t.x + rt().view().x, fy = t.y + rt().view().y;
    Tile* candidate = tile_at(fx, fy);
    // A new press forgets the last pick, target, refusal and glide before it is known whether it
    // hits a tile, so a press beside the board also clears them.
    tile_swap1.reset();
    tile_swap2.reset();
    tile_deny.reset();
    mode = mode_none;
    finger_down_ = false;
    settle_left_ = 0;
    settling_.reset();
    if (!candidate) return;
    // This is set for refused tiles too. Without a pick nothing is carried and the hold returns at
    // once.
    finger_down_ = true;
    finger_x_ = fx;
    finger_y_ = fy;
    grab_dx_ = candidate->x - fx;
    grab_dy_ = candidate->y - fy;
    set_timer(0, press_quiet_frames);
    if (!is_on_screen(candidate->x, candidate->y)) return;

    const BoardPeers& p = board_peers();
    const SwapWorld world = swap_world_now();
    const double cx = candidate->x, cy = candidate->y;
    const Box square = square_of(*candidate);
    // A tile with nothing rigid in its inner square is decided here, and both outcomes return. The
    // rules further down therefore run only when something solid is there.
    if (!any_in(square, kind::rigid)) {
        if (untouchable_at(world, cx, cy)) {
            // Invalid without a pick or target draws no mark in the overlay.
            mode = mode_invalid;
            return;
        }
        tile_swap1 = candidate;
        mode = mode_valid;
        return;
    }
    // Something solid stands near its centre: the rules below judge it in turn, each on
    // the result of the one before.
    if (any_in(square, kind::move_deny)) mode = mode_refused;
    // Only this refusal records the tile, so a tile refused by move_deny alone gets no mark.
    if (any_in(square, kind::tile_occupy)) {
        mode = mode_refused;
        tile_deny = candidate;
    }
    // Flyers are looked for over the whole cell of 128, not just the inner square of 64. One found
    // there turns a refusal into a valid pick.
    const Box footprint = footprint_of(*candidate);
    if (airborne_in(footprint, p.boss)) {
        tile_swap1 = candidate;
        mode = mode_valid;
    }
    if (airborne_in(footprint, p.enemy)) {
        tile_swap1 = candidate;
        mode = mode_valid;
    }
    // This comes after the flyers and can override them. The point test below leaves the hero
    // himself out, so only other solid things at the centre keep his next tile from being picked.
    if (Walker* h = hero(); h && meets(*h, square)) {
        const Entity* m = h->marker.get();
        if (!m || !meets(*m, square)) {
            mode = mode_invalid;  // his own tile while he heads elsewhere
        } else if (!any_at(cx, cy, kind::rigid, h)) {
            // His next tile, until his centre crosses onto it.
            tile_swap1 = candidate;
            mode = mode_valid;
            if (outline_holds(*candidate, h->x, h->y)) {
                mode = mode_invalid;
                tile_swap1.reset();
            }
        }
    }
    // Judged last, a whirlpool at the centre allows the pick whatever the rules above decided.
    if (world == SwapWorld::sea && any_at(cx, cy, p.whirlpool)) {
        tile_swap1 = candidate;
        mode = mode_valid;
    }
}

void Cursor::on_screen_held(const TouchEvent& t) {
    Tile* pick = tile_swap1.get();
    // With no pick the mode stays as the press left it, so a refusal remains marked until the
    // release.
    if (!pick) return;
    finger_x_ = t.x + rt().view().x;
    finger_y_ = t.y + rt().view().y;
    // A pick that has left the screen glides toward its own cell and ends the hold. tile_swap2 may
    // still be set, but the release needs both tiles.
    if (!is_on_screen(pick->x, pick->y)) {
        let_go(pick, pick->x, pick->y);
        mode = mode_none;
        tile_swap1.reset();
        return;
    }
    Tile* target = tile_at(finger_x_, finger_y_);
    tile_swap2 = target;
    // Over the pick's own cell or no tile the release must do nothing. special keeps its old value
    // here, which only a swap reads.
    if (!target || target == pick) {
        mode = mode_invalid;
        return;
    }
    const BoardPeers& p = board_peers();
    const bool solid_on_target = any_at(target->x, target->y, kind::rigid);
    // The target's centre point gives the first verdict. Each rule after it may overwrite the
    // mode, so their order decides which one wins.
    mode = solid_on_target ? mode_invalid : mode_valid;
    const Box pick_print = footprint_of(*pick), target_print = footprint_of(*target);
    if (airborne_in(pick_print, p.boss) || airborne_in(target_print, p.boss)) mode = mode_valid;
    if (airborne_in(pick_print, p.enemy) || airborne_in(target_print, p.enemy)) mode = mode_valid;

    if (Walker* h = hero()) {
        const Entity* m = h->marker.get();
        auto centre_on = [&](const Tile& tile) { return outline_holds(tile, h->x, h->y); };
        auto marker_at = [&](const Box& print) { return m && meets(*m, print); };
        const bool hero_at_pick = meets(*h, pick_print), hero_at_target = meets(*h, target_print);
        bool applied = false;
        // A tile under the hero's centre is barred when his marker does not meet that same cell,
        // since he is standing on it or leaving it.
        if ((centre_on(*pick) && !marker_at(pick_print)) || (centre_on(*target) && !marker_at(target_print))) {
            mode = mode_invalid;
            applied = true;
        }
        // Until his centre reaches the marker's outline he is still on his way, and the cell he is
        // entering may move.
        const bool short_of_marker = m && !outline_holds(*m, h->x, h->y);
        if (short_of_marker &&
            ((hero_at_pick && marker_at(pick_print)) || (hero_at_target && marker_at(target_print)))) {
            mode = mode_valid;
            applied = true;
        }
        // An outline over both cells overrides the permission just given, as the swap would move
        // the ground on both sides of his step.
        if (hero_at_pick && hero_at_target) {
            mode = mode_invalid;
            applied = true;
        }
        // A solid thing on the target wins again once a hero rule has spoken. If none has, a
        // permission given for a flyer above stands.
        if (applied && solid_on_target) mode = mode_invalid;
    }

    special = special_none;
    switch (swap_world_now()) {
    case SwapWorld::swamp:
        judge_bridges(*pick, *target);
        break;
    case SwapWorld::sea:
        // Coming after the hero's rules, a whirlpool at either centre allows even a swap that they
        // barred.
        if (any_at(target->x, target->y, p.whirlpool) || any_at(pick->x, pick->y, p.whirlpool)) mode = mode_valid;
        break;
    case SwapWorld::snowfield:
    case SwapWorld::ice_lake:
    case SwapWorld::tower:
        if (untouchable_at(swap_world_now(), target->x, target->y)) mode = mode_invalid;
        break;
    case SwapWorld::plain:
        break;
    }
}

void Cursor::judge_bridges(Tile& pick, Tile& target) {
    BridgeTile* pick_bridge = as_bridge(&pick);
    BridgeTile* target_bridge = as_bridge(&target);
    RiverPiece* river = river_at(target.x, target.y);
    if (pick_bridge && river) {
        // This replaces the verdict reached so far: a bridge fits only over a straight piece,
        // whose bend is 0.
        mode = river->bend == 0 ? mode_valid : mode_invalid;
        // Two bridges never lie side by side along one river.
        const bool sideways = river->runs_sideways();
        // The step is one cell along the river's run. The pick is left out of the search, so a
        // bridge can move to the next cell of its own river.
        const double dx = sideways ? cell_size : 0, dy = sideways ? 0 : cell_size;
        if (bridge_at(river->x + dx, river->y + dy, pick_bridge) ||
            bridge_at(river->x - dx, river->y - dy, pick_bridge))
            mode = mode_invalid;
        special = pick_bridge->on_river != 0 ? special_move : special_lay;
    } else {
        const bool pick_on_river = pick_bridge && pick_bridge->on_river != 0;
        const bool target_on_river = target_bridge && target_bridge->on_river != 0;
        // They differ when exactly one of the two tiles is a bridge on a river, and the swap takes
        // that bridge off it.
        if (pick_on_river != target_on_river) special = special_lift;
    }
    // This stands last so that no verdict above lets two bridges trade places.
    if (pick_bridge && target_bridge) mode = mode_invalid;
}

void Cursor::on_screen_released(const TouchEvent&) {
    Tile* pick = tile_swap1.get();
    Tile* target = tile_swap2.get();
    // Input can be withdrawn between press and release, so a mode that is still valid must not
    // lead to a swap.
    if (!swap_input_allowed()) {
        let_go(pick, pick ? pick->x : 0, pick ? pick->y : 0);
        mode = mode_none;
        special = special_none;
        tile_swap1.reset();
        tile_swap2.reset();
        return;
    }
    // The target is set only by the hold, so a press and release without one swaps nothing.
    const bool swaps = pick && target && pick != target && real_eq(mode, mode_valid);
    // The piece glides into the cell it will have: the target's after a swap, else its own.
    if (pick) let_go(pick, swaps ? target->x : pick->x, swaps ? target->y : pick->y);
    else finger_down_ = false;
    if (swaps) perform_swap(*pick, *target);
    // The pick and the target stay recorded until the next press.
    mode = mode_none;
    special = special_none;
}

void Cursor::perform_swap(Tile& pick, Tile& target) {
    // Both centres are copied because swap_tiles exchanges the coordinates, while the riders and
    // the river still need the old cells.
    const double px = pick.x, py = pick.y, tx = target.x, ty = target.y;
    item_swap1.clear();
    item_swap2.clear();
    auto near = [](const Entity& e, double cx, double cy) {
        return real_lt(std::fabs(e.x - cx), rider_reach) && real_lt(std::fabs(e.y - cy), rider_reach);
    };
    // All riders are gathered before any is moved; otherwise one carried to the target's cell
    // could be found there and sent back.
    rt().each(kind::swapable, [&](Entity& e) {
        if (!real_lt(height_of(e), rider_lift)) return;
        // With the pick at x 192 and the target at 320 in one row, an entity at 250 rides the
        // pick, while one at 256 is 64 from both and rides neither.
        if (near(e, px, py)) item_swap1.push_back({Ref<Entity>(&e), e.x - px, e.y - py});
        else if (near(e, tx, ty)) item_swap2.push_back({Ref<Entity>(&e), e.x - tx, e.y - ty});
    });
    auto carry = [](const std::vector<Rider>& riders, double to_x, double to_y) {
        for (const Rider& r : riders) {
            Entity* e = r.who.get();
            if (!e) continue;
            // At height 8 a rider no longer passes the test above, so another swap does not take
            // it along until it has sunk lower.
            e->set_field("height", Value(rider_lift));
            e->set_field("z_speed", Value(rider_fall));
            // Offsets keep the layout: a rider at 202 on a pick at 192 goes to 458 on a target at
            // 448.
            e->x = to_x + r.offset_x;
            e->y = to_y + r.offset_y;
        }
    };
    carry(item_swap1, tx, ty);
    carry(item_swap2, px, py);

    swap_tiles(pick, target);
    // The tiles already have their new places, so the old centres are passed in. The walkers come
    // after this, because bridge_paths is called here and they ask the tiles for their openings.
    follow_up_bridge(pick, target, px, py, tx, ty);
    levelflow_globals().stat_tiles_swapped += 1;
    lifetime_globals().overall_tiles_swapped += 1;
    tell_walkers(pick, target);
}

void Cursor::follow_up_bridge(Tile& pick, Tile& target, double pick_x, double pick_y, double target_x,
                              double target_y) {
    if (special == special_lay || special == special_move) {
        BridgeTile* bridge = as_bridge(&pick);
        // The swap does not move river pieces, so the river is still at the target's old centre,
        // where the bridge now lies.
        RiverPiece* river = river_at(target_x, target_y);
        if (!bridge || !river) return;
        // Copied first, since the river is destroyed or turned before the bridge takes its
        // direction from it.
        const double river_rotation = river->rotation;
        if (special == special_lay) {
            river->destroy();
        } else {
            // The river comes back on the cell the bridge left, turned to run under it.
            target.height = 0;
            river->x = pick_x;
            river->y = pick_y;
            // This reads the bridge's old rotation and so must come before the bridge is turned: a
            // bridge at 180 leaves a river at 90, the reverse of the 90 added below.
            river->rotation = wrap_360(bridge->rotation - 90);
        }
        bridge->on_river = 1;
        bridge->rotation = wrap_360(river_rotation + 90);
        bridge->bridge_paths();
    } else if (special == special_lift) {
        BridgeTile* pick_bridge = as_bridge(&pick);
        // judge_bridges chose the lift because exactly one tile was a bridge on a river, so if it
        // is not the pick it is the target.
        const bool pick_lifted = pick_bridge && pick_bridge->on_river != 0;
        BridgeTile* bridge = pick_lifted ? pick_bridge : as_bridge(&target);
        Tile& other = pick_lifted ? target : pick;
        if (!bridge) return;
        bridge->on_river = 0;
        bridge->bridge_paths();
        // The other tile now lies where the bridge crossed: the river runs there again.
        other.height = 0;
        // The piece is made at the bridge's former centre: the pick's old one if the pick was
        // lifted, else the target's.
        rt().create(board_peers().river, pick_lifted ? pick_x : target_x, pick_lifted ? pick_y : target_y);
    }
}

void Cursor::on_draw_overlay() {
    if (!swap_input_allowed() || timer(0) > 0) return;
    Tile* pick = tile_swap1.get();
    Tile* target = tile_swap2.get();
    const SpriteId mark = cursor_sprite();
    // The overlay is drawn relative to the view, so its corner is taken off again, the reverse of
    // the press.
    const double ox = rt().view().x, oy = rt().view().y;
    auto draw_mark = [&](const Tile& t, int frame, double alpha) {
        gfx::draw_sprite_ext(mark, frame, t.x - ox, t.y - oy, 1, 1, 0, gfx::c_white, alpha);
    };
    if (real_eq(mode, mode_valid)) {
        if (!pick) return;
        draw_mark(*pick, 0, 1);
        if (!target || target == pick) return;
        const double tx = target->x - ox, ty = target->y - oy;
        // Over a straight river the preview shows the bridge turned as follow_up_bridge will lay
        // it, 90 from the river, and not in its present rotation.
        if (swap_world_now() == SwapWorld::swamp && as_bridge(pick)) {
            if (RiverPiece* river = river_at(target->x, target->y); river && river->bend == 0) {
                gfx::draw_sprite_ext(sprites().get("spr_swamp_bridge", 32, 32, 1), 0, tx, ty, 1, 1,
                                     wrap_360(river->rotation + 90), gfx::c_black, 0.5);
                return;
            }
        }
        // Any other preview is the pick's piece in its own rotation, as a swap does not turn it.
        gfx::draw_sprite_ext(tile_sheet_sprite(pick->sheet), pick->piece_kind, tx, ty, 1, 1, pick->rotation,
                             gfx::c_black, 0.5);
    } else if (real_eq(mode, mode_invalid)) {
        if (!pick || !target) return;
        // Over its own cell the pick gets a fainter mark, since letting go there is no refusal.
        if (pick == target) {
            draw_mark(*pick, 0, 0.6);
        } else {
            draw_mark(*pick, 0, 1);
            draw_mark(*target, 1, 1);
        }
    } else if (real_eq(mode, mode_refused)) {
        if (Tile* deny = tile_deny.get()) draw_mark(*deny, 1, 1);
    }
}

void Cursor::on_scene_end() {
    item_swap1.clear();
    item_swap2.clear();
    // Ending the hold and the glide here leaves no carried piece to draw once the scene is over.
    finger_down_ = false;
    settle_left_ = 0;
    settling_.reset();
}

}  // namespace pelg::board
