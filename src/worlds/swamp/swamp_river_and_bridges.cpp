/*
 * Draws the swamp's water and its bridges and keeps both in step with the board. A river piece
 * waits a frame, reads its neighbours, lets `river_shape` pick a form and angle, and from then on
 * lasts as long as there is a tile under it. A bridge replaces the plain tile of its cell and
 * switches between a tile and a water picture by `on_river`. Both take their water frame from
 * `river_frame`, so the water moves in one phase.
 */
#include "worlds/swamp/swamp_river_and_bridges.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/controller.hpp"
#include "board/cursor.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> river_fields() {
    return {field("image_id", &TileRiver::bend),         field("rotation", &TileRiver::rotation),
            field("open_right", &TileRiver::open_right), field("open_up", &TileRiver::open_up),
            field("open_left", &TileRiver::open_left),   field("open_down", &TileRiver::open_down),
            field("height", &TileRiver::height)};
}

std::vector<FieldAccess> bridge_fields() {
    return {field("on_river", &TileBridge::on_river), field("image_id", &TileBridge::image_id),
            field("splash_sound", &TileBridge::splash_sound)};
}

const bool registered = [] {
    bool ok = register_kind<TileRiver, Entity>({.groups = {kind::move, kind::rigid}, .fields = river_fields()});
    ok = register_kind<TileBridge, board::Tile>({.fields = bridge_fields()}) && ok;
    return ok;
}();

SpriteId river_sprite() { return sprites().get("spr_swamp_river", 32, 32, 4); }
SpriteId planks_sprite() { return sprites().get("spr_swamp_bridge", 32, 32, 1); }

constexpr double river_depth = 18000;  // over the tiles (20000 - y), under what stands on them

void picture(SpriteId s, double frame, double x, double y, double angle) {
    if (sprites().valid(s)) gfx::draw_sprite_ext(s, frame, x, y, 1, 1, angle, gfx::c_white, 1);
}

}  // namespace

// At angle 0 the bend joins right and up, and each 90 degrees turns it on: 90 is up and left, 180
// left and down, 270 down and right. A piece with one side neighbour and none below thus bends
// upward; with both sides present the one below is ignored.
RiverShape river_shape(bool left, bool right, bool down, double angle_before) {
    if (left && right) return {0, 0};
    if (left) return down ? RiverShape{1, 180} : RiverShape{1, 90};
    if (right) return down ? RiverShape{1, 270} : RiverShape{1, 0};
    if (down) return {0, 270};
    return {0, angle_before};
}

double river_frame(double bend) {
    double phase = 0;
    if (const board::Controller* c = board::controller(); c && c->life())
        if (const double* p = c->life()->number_field("image_add"); p && std::isfinite(*p)) phase = *p;
    // Frames 0 and 1 are the straight water, 2 and 3 the bend. The clamp keeps the phase below 2,
    // so a straight piece never runs into the bend's frames: a phase of 1.95 gives 1.95 or 3.95.
    // Without a controller, a life or a finite number the phase is 0.
    return bend * 2 + std::clamp(phase, 0.0, 1.99999);
}

// --- the river piece ---

TileRiver::TileRiver() {
    // The whole cell, so that the board's lookups at the cell's centre find it.
    mask.shape = Mask::Shape::rectangle;
    mask.left = mask.top = -board::half_cell;
    mask.right = mask.bottom = board::half_cell;
}

void TileRiver::on_create() {
    sprite_index = river_sprite();
    image_speed = 0;
    bend = 0;
    open_right = open_up = open_left = open_down = 0;
    height = 0;
    set_timer(shape_timer, 1);  // once the whole row exists
    depth = river_depth - y;
}

void TileRiver::on_timer(int n) {
    if (n == shape_timer) choose_shape();
}

void TileRiver::choose_shape() {
    const double c = board::cell_size;
    bool left = board::river_at(x - c, y) != nullptr;
    bool right = board::river_at(x + c, y) != nullptr;
    bool down = board::river_at(x, y + c) != nullptr;
    if (!down)
        if (const board::BridgeTile* b = board::bridge_at(x, y + c); b && b->on_river != 0) down = true;
    if (x < c) left = true;  // the screen's sides count as river
    if (x > rt().scene_state().width - c) right = true;
    // The present rotation goes in as the fallback for a piece without neighbours.
    const RiverShape s = river_shape(left, right, down, rotation);
    bend = s.bend;
    rotation = s.angle;
}

void TileRiver::on_step() {
    // The plain tile under it went round with its row: nothing holds the water here now.
    if (!board::tile_at(x, y)) {
        destroy();
        return;
    }
    depth = river_depth - y;
    height = std::max(0.0, height - sink_speed);
    image_angle = rotation;
    image_index = river_frame(bend);
}

void TileRiver::on_draw() {
    const double py = y - height;
    // A raised piece uncovers its cell, so the tile below is drawn at the resting place first.
    if (height > 0) {
        const board::TilePair p = board::tile_pair(board::World::swamp);
        picture(p.below, 0, x, y, 0);
    }
    picture(sprite_index, river_frame(bend), x, py, rotation);
    picture(board::tile_pair(board::World::swamp).overlay, 0, x, py, 0);
}

// --- the bridge ---

void TileBridge::on_create() {
    board::Tile::on_create();
    image_speed = 0;
    piece_kind = board::straight;  // the carried preview's path runs as its planks do
    rotation = 270;
    image_id = 0;
    bridge_paths();
    height = 0;
    blocked = 0;
    underlay = 4;
    on_river = 0;
    const board::TilePair p = board::tile_pair(board::World::swamp);
    tile_below = p.below;
    tile_overlay = p.overlay;
    splash_sound = 0;
    // It takes the place of the plain tile of its cell.
    for (Entity* e : rt().all_at_point(x, y, board::Tile::kind_number, this))
        if (e->kind() == board::Tile::kind_number && e->x == x && e->y == y) e->destroy();
}

void TileBridge::on_step() {
    board::Tile::on_step();
    if (!alive()) return;
    depth = 20000 - y;
    if (on_river == 1) {
        // Sounds once per laying: a step off the water clears the mark, so the next placement
        // splashes again.
        if (splash_sound == 0) {
            audio_play("sfx_place_bridge");
            splash_sound = 1;
        }
        image_index = river_frame(image_id);
    } else {
        splash_sound = 0;
    }
    bridge_paths();
}

void TileBridge::draw_at(double px, double py, bool underside) const {
    if (underside) picture(tile_below, 0, x, y, 0);
    // The water runs across the planks: a bridge at 90 lies over a river at 0, and one at 0 gives
    // -90, wrapped to 270.
    if (on_river == 1) picture(river_sprite(), river_frame(image_id), px, py, wrap_360(rotation - 90));
    else picture(board::tile_sheet_sprite(sheet), 4, px, py, 0);
    picture(tile_overlay, 0, px, py, 0);
    // At a height of 32 the planks stand 8 above the rest of the picture.
    picture(planks_sprite(), 0, px, py - 0.25 * height, rotation);
}

void TileBridge::on_draw() {
    if (board::carried_by_finger(*this)) {
        // While the finger holds it, the cell shows only the tile below; `draw_carried` draws the
        // bridge itself at the place it is given.
        picture(tile_below, 0, x, y, 0);
        return;
    }
    draw_at(x, y - height, height > 0);
}

void TileBridge::draw_carried(double px, double py) const { draw_at(px, py, false); }

}  // namespace pelg::worlds
