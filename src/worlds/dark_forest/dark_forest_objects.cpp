/*
 * Gives the forest's blocks their pictures and shadows and runs the eyes from opening to closing
 * or capture. Uncaught eyes are driven by their frame number: `on_step` turns them at wide open
 * and removes them when shut. A tap switches them to a countdown that trembles, grows and spills
 * until it runs out. The shard-carrying eyes reuse all of this, replacing only the gifts and
 * adding the sparkle.
 */
#include "worlds/dark_forest/dark_forest_objects.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> eyes_fields() {
    return {field("start_x", &ForestRedEyes::start_x), field("start_y", &ForestRedEyes::start_y),
            field("opening", &ForestRedEyes::opening), field("caught", &ForestRedEyes::caught),
            field("caught_left", &ForestRedEyes::caught_left)};
}

const bool registered = [] {
    const std::vector<KindNumber> blocks{kind::move, kind::rigid};
    bool ok = register_kind<ForestSkullSign, board::Block>({.groups = blocks});
    // The registration stands left of `&&`, so it runs even when an earlier one failed.
    ok = register_kind<BlockDeadTree, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<ForestRedEyes, Entity>({.groups = {kind::move}, .fields = eyes_fields()}) && ok;
    ok = register_kind<ForestRedEyesE, ForestRedEyes>() && ok;
    return ok;
}();

void ground_shadow(const Entity& e, const char* picture, int w, int h, double dy, double scale) {
    gfx::draw_sprite_ext(sprites().get(picture, w, h, 1), 0, e.x, e.y + dy, scale, scale, 0, gfx::c_white,
                         e.image_alpha);
}

constexpr double eyes_on_top = -30000;   // in front of everything on the board
constexpr double eyes_on_tiles = 15000;  // just above the tiles, behind what stands on them

}  // namespace

// --- the skull sign and the dead tree ---

void ForestSkullSign::on_create() {
    // The parent resets the frame to 0, the undamaged one of the three loaded here.
    ThreeTapBlock::on_create();
    sprite_index = sprites().get("spr_forest_skull_sign", 32, 32, 3);
}

KindNumber ForestSkullSign::debris_kind() const { return kind::forest_skull_sign_part; }

void ForestSkullSign::on_draw() {
    ground_shadow(*this, "spr_shadow_small", 16, 8, 0, 1.5);
    draw_self();
}

void BlockDeadTree::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_block_dead_tree", 32, 48, 1);
    image_speed = 0;
}

void BlockDeadTree::on_draw() {
    ground_shadow(*this, "spr_shadow_medium", 24, 10, 20, 1.4);
    draw_self();
}

// --- the red eyes ---

void ForestRedEyes::on_create() {
    sprite_index = sprites().get("spr_forest_red_eyes", 32, 16, 9);
    image_index = 0;
    image_speed = open_rate;
    const hero::Hero* h = hero::the_hero();
    for (int i = 0; i < place_tries; ++i) {
        const double px = 128.0 * static_cast<double>(rng().whole(1, 4)) + 64;
        const double py = 128.0 * static_cast<double>(rng().whole(1, 6)) + 64;
        const board::Tile* t = board::tile_at(px, py);
        if (!t || rt().at_point(t->x, t->y, kind::rigid)) continue;
        // With tiles 128 apart this refuses the hero's own tile and its direct neighbours, but a
        // diagonal one, about 181 away, passes.
        if (h && std::hypot(h->x - t->x, h->y - t->y) <= hero_distance) continue;
        // Takes the tile's own position, not the drawn point. If all 64 tries fail, the eyes stay
        // where they were created.
        x = t->x;
        y = t->y;
        break;
    }
    start_x = x;
    start_y = y;
    shader_color_setup(ramp, ramp_yellow, ramp_red);
    depth = eyes_on_top;
    audio_play_pitch("sfx_demon_eye_appear");
}

void ForestRedEyes::on_step() {
    if (caught == 1) {
        // Its start point rides the scroll as the board does.
        const Point m = scroll_motion();
        start_x += m.x;
        start_y += m.y;
        // Drawn around the start point each time, so the trembling never adds up to a drift.
        x = start_x + rng().real_range(-3, 3);
        y = start_y + rng().real_range(-3, 3);
        image_xscale = image_yscale = std::min(grown, image_xscale + 0.05);
        caught_left -= 1;
        // The count is lowered first, so from 60 the even values are 58 down to 0: 30 spills, the
        // last in the frame that removes the eyes.
        if (static_cast<long long>(caught_left) % 2 == 0) spill();
        if (caught_left <= 0) destroy();
        return;
    }
    // At 0.25 a frame, 8.75 is reached after 35 frames, and closing takes about as long. The small
    // margin absorbs rounding.
    if (opening == 1 && image_index >= wide_open - 0.00001) {
        opening = 0;
        image_speed = -open_rate;
    } else if (opening == 0 && image_index <= 0.1 + 0.00001) {
        destroy();
    }
}

void ForestRedEyes::on_animation_end() {
    // Closing past frame 0 (or opening past the last frame) ends them as the step would.
    if (caught == 0 && opening == 0) destroy();
    else if (caught == 0) image_index = wide_open;
}

void ForestRedEyes::on_pressed(const TouchEvent&) {
    if (!input_on() || caught == 1) return;
    if (opening == 0) audio_play_pitch("sfx_leaves");
    // The tremble centre becomes the place of the tap, as the eyes may have moved since they were
    // created.
    start_x = x;
    start_y = y;
    caught = 1;
    caught_left = caught_frames;
    image_speed = 0;
    image_index = std::max(0, sprites().info(sprite_index).frames - 1);
    depth = eyes_on_tiles;
    levelflow_globals().stat_eyes_touched += 1;
    // Called last, with the eyes still at the tapped point; the `caught` test above keeps a second
    // tap from giving again.
    catch_gift();
}

void ForestRedEyes::spill() {
    // The preset needs its namespace because this method has the same name and hides it.
    if (throw_new(kind::jewel, x, y, worlds::spill)) audio_play_pitch("sfx_create_jewel");
}

void ForestRedEyes::on_draw() {
    if (caught == 1) shader_draw_ramp(*this, ramp, 1, 1);
    else draw_self();
}

void ForestRedEyesE::on_create() {
    ForestRedEyes::on_create();
    shard.start(*this);
}

void ForestRedEyesE::on_step() {
    ForestRedEyes::on_step();
    // The parent's step may have destroyed the eyes, so they are checked before sparkling.
    if (alive() && caught == 0) shard.step(*this);
}

void ForestRedEyesE::catch_gift() { shard.release(x, y, shard_throw); }

}  // namespace pelg::worlds
