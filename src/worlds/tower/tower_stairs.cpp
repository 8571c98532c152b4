/*
 * Runs the two stairs of a tower floor and the cage that shuts the exit until the floor's mission
 * is met. The marker, TowerStairsUpLocked, cages the exit stairs, checks the mission in its steps
 * and then sets their cage_down once. The exit stairs sink the cage, destroy the marker and open.
 * Uncaged, they wait for the hero over their centre and set fade_out on the tower fade, which
 * changes the floor. Frame and openings come from user event 0, so it has to run after a change to
 * cage or position.
 */
#include "worlds/tower/tower_stairs.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_peers.hpp"
#include "board/walker.hpp"
#include "frame/sound.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "plans/tower_floors.hpp"
#include "state/board_globals.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    bool ok = register_kind<TowerStairsDown, board::Tile>();
    // The call stands left of &&, so it runs even when ok is already false. The field names cage
    // and cage_down must match the set_field calls the marker makes.
    ok = register_kind<TowerStairsUp, board::Tile>({
             .fields = {field("activated", &TowerStairsUp::activated), field("cage", &TowerStairsUp::cage),
                        field("cage_down", &TowerStairsUp::cage_down), field("cage_sink", &TowerStairsUp::cage_sink)},
         }) &&
         ok;
    ok = register_kind<TowerStairsUpLocked, Entity>({
             .fields = {field("mission", &TowerStairsUpLocked::mission),
                        field("activated", &TowerStairsUpLocked::activated),
                        field("destroy", &TowerStairsUpLocked::destroy_sent)},
         }) &&
         ok;
    return ok;
}();

// Openings of a stairs with a single one toward a heading.
void open_toward(board::Tile& t, double heading) {
    // Heading 90 opens only the upper side; a heading off the four right angles leaves all sides
    // shut.
    t.open_right = real_eq(heading, 0) ? 1 : 0;
    t.open_up = real_eq(heading, 90) ? 1 : 0;
    t.open_left = real_eq(heading, 180) ? 1 : 0;
    t.open_down = real_eq(heading, 270) ? 1 : 0;
}

// The floor under either stairs, the stairs' picture of its frame, the tower's overlay.
void draw_stairs(const board::Tile& t, std::string_view picture, double frame) {
    const SpriteId floor = board::tile_sheet_sprite(plans::tower_dark_sheet);
    if (sprites().valid(floor)) gfx::draw_sprite(floor, board::closed, t.x, t.y);
    const SpriteId s = sprites().find(picture);
    if (sprites().valid(s)) gfx::draw_sprite(s, frame, t.x, t.y);
    if (sprites().valid(t.tile_overlay)) gfx::draw_sprite(t.tile_overlay, 0, t.x, t.y);
}

void start_stairs(board::Tile& t) {
    t.piece_kind = board::closed;
    t.rotation = 0;
    t.height = 0;
    t.blocked = 0;
    t.check_visibility = 0;
    t.sheet = plans::tower_dark_sheet;
    t.tile_overlay = sprites().find("spr_tile_overlay_tower");
    t.tile_below = sprites().find("spr_tile_below_tower");
    t.image_speed = 0;
}

// Whether the hero's shape covers a point: his feet near it (he stands on a tile's centre
// when he is there), or his outline over it.
bool covers_centre(const Entity& hero, double px, double py) {
    if (std::hypot(hero.x - px, hero.y - py) < 16) return true;
    const Bounds b = hero.bounds();
    // The left and top edges count, the right and bottom ones do not, so a point on the border of
    // two touching boxes lies in only one.
    if (b.type == Bounds::Type::box) return px >= b.left && px < b.right && py >= b.top && py < b.bottom;
    if (b.type == Bounds::Type::circle) return std::hypot(px - b.cx, py - b.cy) <= b.radius;
    return false;
}

bool any_left(KindNumber k) { return k != no_kind && rt().count(k) > 0; }

bool all_in_frame(KindNumber k, double frame) {
    bool all = true;
    rt().each(k, [&](Entity& e) {
        // Rounded down first, so an image_index of 1.5 still counts as frame 1, while 2 does not.
        if (!real_eq(std::floor(e.image_index), frame)) all = false;
    });
    return all;
}

}  // namespace

ExitMission exit_mission(int floor_index) {
    switch (floor_index) {
    case 1:
    case 4:
    case 7:
    case 8:
        return ExitMission::buttons;
    case 9:
    case 10:
    case 11:
        return ExitMission::tesla_balls;
    case 13:
        return ExitMission::no_enemies;
    default:
        return ExitMission::clear_floor;
    }
}

bool exit_mission_met(ExitMission m) {
    const KindNumber enemy = board::board_peers().enemy;
    switch (m) {
    case ExitMission::clear_floor:
        return !any_left(enemy) && !any_left(kind_number("tower_eye_move"));
    case ExitMission::buttons:
        return all_in_frame(kind::tower_button, 1);
    case ExitMission::tesla_balls:
        return all_in_frame(kind::tower_tesla_ball, 1);
    case ExitMission::no_enemies:
        return !any_left(enemy);
    }
    // A number outside the enum counts as met, so it cannot keep the exit shut.
    return true;
}

// --- the stairs down ---

void TowerStairsDown::on_create() {
    start_stairs(*this);
    on_user(0);
}

// A smaller depth lies in front: y 960 gives 19040 and y 320 gives 19680, so what stands lower on
// the screen covers what stands higher.
void TowerStairsDown::on_step() { depth = 20000 - y; }

void TowerStairsDown::on_user(int n) {
    if (n != 0) return;
    const plans::StairsFace f = plans::stairs_face(x, y);
    image_index = f.down_frame;
    open_toward(*this, f.opening);
}

void TowerStairsDown::on_draw() { draw_stairs(*this, "spr_tower_stairs_down", image_index); }

// --- the exit stairs ---

TowerStairsUp::TowerStairsUp() = default;

void TowerStairsUp::on_create() {
    start_stairs(*this);
    open_right = open_up = open_left = open_down = 0;
    // All sides stay shut until user event 0 runs, from this timer or from the marker.
    set_timer(0, 2);
}

void TowerStairsUp::on_timer(int n) {
    if (n == 0) on_user(0);
}

void TowerStairsUp::on_user(int n) {
    if (n != 0) return;
    const plans::StairsFace f = plans::stairs_face(x, y);
    image_index = f.up_frame;
    open_toward(*this, f.opening);
    // Must follow open_toward, which would otherwise open a side of the caged stairs.
    if (real_eq(cage, 1)) open_right = open_up = open_left = open_down = 0;
}

void TowerStairsUp::on_step() {
    depth = 20000 - y;
    if (real_eq(cage_down, 1)) {
        // From 0, 32 steps bring the sink to 64, which is not yet past the limit; the 33rd makes
        // it 66 and frees the exit.
        cage_sink += 2;
        if (cage_sink > 64 && real_eq(cage, 1)) {
            if (Entity* marker = rt().at_point(x, y, kind::tower_stairs_up_locked)) marker->destroy();
            rt().each(kind::tower_stairs_up_locked, [&](Entity& e) {
                if (real_eq(e.x, x) && real_eq(e.y, y)) e.destroy();
            });
            // Cleared before on_user(0), which shuts all four sides while cage is 1.
            cage = 0;
            cage_down = 0;
            on_user(0);
        }
    }
    // The hero on the ground over its centre climbs to the next floor, once per floor.
    if (real_eq(activated, 0) && real_eq(cage, 0)) {
        rt().each(board::board_peers().hero, [&](Entity& e) {
            auto* w = dynamic_cast<board::Walker*>(&e);
            // Returning true passes on to the next hero, false ends the search; activated keeps a
            // hero who stays there from starting the change again.
            if (!w || !real_eq(w->player_height, 0) || !covers_centre(e, x, y)) return true;
            activated = 1;
            if (Entity* fade = rt().first(kind::tower_fade)) fade->set_field("fade_out", Value(1.0));
            audio_play("sfx_climb_stairs", 0.5);
            return false;
        });
    }
}

void TowerStairsUp::on_draw() {
    const bool caged = real_eq(cage, 1);
    const double sunk = std::min(cage_sink, cage_depth);
    // The cage sinks into the floor: each part shifted down and cut off at the bottom.
    const auto cage_part = [&](std::string_view name, double shift) {
        const SpriteId s = sprites().find(name);
        if (!sprites().valid(s)) return;
        const SpriteInfo& info = sprites().info(s);
        const double scale = info.art_scale > 0 ? info.art_scale : 4;
        // The shift is in screen pixels, the sprite's height in art pixels: at scale 4 a shift of
        // 8 moves the part down 8 and cuts 2 rows, so its bottom edge stays put.
        const double h = info.height - shift / scale;
        if (h <= 0) return;
        gfx::draw_sprite_part_ext(s, 0, 0, 0, info.width, h, x - info.origin_x * scale,
                                  y - info.origin_y * scale + shift, 1, 1, gfx::c_white, 1);
    };
    const SpriteId floor = board::tile_sheet_sprite(plans::tower_dark_sheet);
    if (sprites().valid(floor)) gfx::draw_sprite(floor, board::closed, x, y);
    if (caged) cage_part("spr_tower_cage_back", sunk);
    // Drawn between the cage's back and its bars, so the stairs appear to stand inside it.
    if (const SpriteId s = sprites().find("spr_tower_stairs_up"); sprites().valid(s))
        gfx::draw_sprite(s, image_index, x, y);
    if (caged) {
        cage_part("spr_tower_cage_bars", cage_sink);
        cage_part("spr_tower_cage_front", sunk);
    }
    if (sprites().valid(tile_overlay)) gfx::draw_sprite(tile_overlay, 0, x, y);
}

// --- the cage marker ---

TowerStairsUpLocked::TowerStairsUpLocked() = default;

void TowerStairsUpLocked::on_create() {
    visible = false;
    set_timer(0, 1);
}

void TowerStairsUpLocked::on_timer(int n) {
    if (n != 0) return;
    const int floor_index = static_cast<int>(std::floor(board_globals().progress));
    mission = static_cast<double>(exit_mission(floor_index));
    if (Entity* up = rt().first(kind::tower_stairs_up)) {
        up->set_field("cage", Value(1.0));
        up->event_user(0);
    }
}

void TowerStairsUpLocked::on_step() {
    const KindNumber ghost = board::board_peers().ghost;
    // While a ghost is on the board the mission is not judged and the cage does not start to sink.
    if (ghost != no_kind && rt().count(ghost) > 0) return;
    if (real_eq(activated, 0) && exit_mission_met(static_cast<ExitMission>(static_cast<int>(mission)))) activated = 1;
    // activated holds the result, so an enemy that appears later does not undo it; destroy_sent
    // limits the signal to one.
    if (real_eq(activated, 1) && real_eq(destroy_sent, 0)) {
        destroy_sent = 1;
        if (Entity* up = rt().first(kind::tower_stairs_up)) up->set_field("cage_down", Value(1.0));
    }
}

}  // namespace pelg::worlds
