/*
 * Anchors a tiled picture to one board tile and draws it as two blended layers. Creation sets
 * timer 0, the timer stores a tile's id, and drawing looks that id up afresh, so nothing is drawn
 * while it names no living tile.
 */
#include "worlds/horde/horde_tile_background.hpp"

#include <cmath>

#include "board/tile.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::worlds {

namespace {

const bool registered =
    register_kind<HordeTileBackground, Entity>({.fields = {field("tile_id", &HordeTileBackground::tile_id)}});

SpriteId ground_picture() { return sprites().get("spr_horde_ground", 32, 32, HordeTileBackground::frames); }

}  // namespace

void HordeTileBackground::on_create() {
    sprite_index = ground_picture();
    image_speed = 0;
    image_index = 0;
    depth = 1000000;  // under the board
    tile_id = 0;
    set_timer(0, 1);
}

void HordeTileBackground::on_timer(int n) {
    if (n != 0) return;
    static constexpr double px = 64, py = 320;
    Entity* t = nullptr;
    for (Entity* c : rt().all_in_rectangle(px - 4, py - 4, px + 4, py + 4, kind::tile)) {
        t = c;
        break;
    }
    // With no tile in the 8-pixel box around (64, 320) the nearest one serves; with no tile at all
    // the id is 0.
    if (!t) t = rt().nearest(px, py, kind::tile);
    tile_id = t ? t->id().value() : 0;
}

void HordeTileBackground::on_draw() {
    image_index = std::fmod(image_index + frame_rate, static_cast<double>(frames));
    const Entity* t = rt().find(Id::from_value(tile_id));
    if (!t || !t->alive()) return;
    const View& v = rt().view();
    // At image_index 3.75, now is 3, next wraps to 0 and blend is 0.75: frame 3 is drawn opaque
    // and frame 0 over it at alpha 0.75.
    const double now = std::floor(image_index);
    const double next = std::fmod(now + 1, static_cast<double>(frames));
    const double blend = image_index - now;
    gfx::draw_sprite_tiled_area_ext(sprite_index, now, 0, t->y, v.x, v.y, v.x + v.w, v.y + v.h, 1, 1, gfx::c_white, 1);
    if (blend > 0)
        gfx::draw_sprite_tiled_area_ext(sprite_index, next, 0, t->y, v.x, v.y, v.x + v.w, v.y + v.h, 1, 1, gfx::c_white,
                                        blend);
}

}  // namespace pelg::worlds
