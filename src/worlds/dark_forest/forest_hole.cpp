/*
 * Registers and runs a hole in the board and the two things it creates, a fog cloud and a shadow
 * foe. The hole acts through two timers, one re-armed at each firing and one that ends after a
 * single success. Each cloud draws its status, chance and length at creation, then grows, fades
 * and tests for the hero in its own step. The shadow leaves its behaviour to the enemy base class
 * and adds only a fade-in, a slanted picture and a defeat count. After creation neither refers
 * back to the hole.
 */
#include "worlds/dark_forest/forest_hole.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "combat/status.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "loot/pickups.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"
#include "state/settings_globals.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> fog_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("fading", &ForestFog::fading));
    f.push_back(field("touched", &ForestFog::touched));
    f.push_back(field("size", &ForestFog::size));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<ForestHole, board::Block>(
        {.groups = {kind::move, kind::rigid}, .fields = {field("shadow_sent", &ForestHole::shadow_sent)}});
    // The call stands left of && ok so that it runs even when an earlier registration returned
    // false.
    ok = register_kind<ForestFog, Entity>({.groups = {kind::move}, .fields = fog_fields()}) && ok;
    ok = register_kind<EnemyShadow, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    return ok;
}();

// Clamping before the cast keeps the index within 0 to 3, the range of the four-entry tables in
// the fog: a difficulty of 0 gives 0 and one of 7 gives 3.
int difficulty_index() { return static_cast<int>(std::clamp(settings_globals().difficulty, 1.0, 4.0)) - 1; }

}  // namespace

// --- the hole ---

void ForestHole::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_forest_hole", 32, 32, 1);
    image_speed = 0;
    depth = own_depth + 100;  // it lies in the ground, under what stands beside it
    set_timer(fog_timer, static_cast<int>(rng().whole(30, 60)));
    set_timer(shadow_timer, static_cast<int>(rng().whole(240, 360)));
}

void ForestHole::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n == fog_timer) {
        if (input_on()) {
            const double length = static_cast<double>(rng().whole(0, static_cast<long long>(fog_reach)));
            // The two axes use separate angles, so the offset fills a square instead of a circle:
            // with length 64, a cloud can appear 64 pixels away on both axes, about 90 in a
            // straight line.
            const double ax = static_cast<double>(rng().whole(0, 360)), ay = static_cast<double>(rng().whole(0, 360));
            rt().create<ForestFog>(x + lengthdir_x(length, ax), y + lengthdir_y(length, ay));
        }
        // Re-armed outside the input test, so a firing that is skipped while input is off does not
        // end the fog for good.
        set_timer(fog_timer, static_cast<int>(rng().whole(90, 120)));
    } else if (n == shadow_timer && shadow_sent == 0) {
        if (!send_shadow()) set_timer(shadow_timer, shadow_retry);
    }
}

// Draws one of eight directions per try, with repeats, so even with one free neighbour all 30
// tries miss about 2 times in 100; the caller then tries again later. A diagonal pick lands about
// 90 pixels off on each axis, which is still inside the diagonal cell, and the shadow is placed at
// the tile's own position instead of at that point.
bool ForestHole::send_shadow() {
    for (int i = 0; i < shadow_tries; ++i) {
        const double dir = 45.0 * static_cast<double>(rng().whole(0, 7));
        const double px = x + lengthdir_x(board::cell_size, dir), py = y + lengthdir_y(board::cell_size, dir);
        const board::Tile* t = board::tile_at(px, py);
        if (rt().at_point(px, py, kind::rigid) || !board::is_on_screen(px, py) || !t || t->is_closed()) continue;
        rt().create<EnemyShadow>(t->x, t->y);
        shadow_sent = 1;
        return true;
    }
    return false;
}

void ForestHole::on_draw() { draw_self(); }

// --- the fog ---

void ForestFog::on_create() {
    constexpr double factors[] = {0.5, 0.75, 1, 1.5};
    constexpr double chances[] = {0.3, 0.45, 0.6, 1};
    constexpr double seconds[] = {9, 15, 18, 15};  // poison, paralysis, confusion, blindness
    sprite_index = sprites().get("spr_forest_fog", 32, 24, 1);
    image_speed = 0;
    image_alpha = size = 0.01;
    image_angle = static_cast<double>(rng().whole(0, 360));
    const int d = difficulty_index();
    const int status = static_cast<int>(rng().whole(0, 3));
    status_attack = status;
    status_attack_chance = chances[d];
    // Seconds times the difficulty factor times 30 frames: poison at difficulty 2 lasts 9 * 0.75 *
    // 30 = 202.5 frames, with a chance of 0.45.
    status_attack_length = seconds[status] * factors[d] * 30;
    attack = 0;
    depth = -20000;  // it drifts over what stands on the board
}

void ForestFog::on_step() {
    if (fading == 0) {
        image_alpha = std::min(1.0, image_alpha + 0.01);
        size = image_alpha;
        if (image_alpha > 0.9) fading = 1;
    } else {
        image_alpha = std::max(0.0, image_alpha - 0.01);
        // Size keeps growing while the alpha falls, so the cloud spreads as it thins, from about
        // 0.9 to about 1.8, and the box it touches with widens too.
        size += 0.01;
        if (image_alpha <= 0.00001) {
            destroy();
            return;
        }
    }
    wave += 0.25;
    if (touched != 0) return;
    hero::Hero* h = hero::the_hero();
    // Leaving touched at 0 here lets the cloud still catch a hero who comes down to the ground
    // later.
    if (!h || !hero_on_ground(*h)) return;
    const double r = reach * size;
    // A square test with 24 pixels added for the hero: at size 0.5 the limit is 48 * 0.5 + 24 = 48
    // pixels on each axis.
    if (std::fabs(h->x - x) < r + 24 && std::fabs(h->y - y) < r + 24) {
        // Set before the status check and whatever its outcome, so one cloud never rolls twice.
        touched = 1;
        combat::check_status_attack(*this, *h, 0);
    }
}

void ForestFog::on_draw() {
    const double s = size * 1.5;
    if (settings_globals().shader_enabled == 1 && gfx::shader_compiled()) {
        gfx::shader_set(gfx::Shader::wave);
        gfx::shader_set_uniform_f(gfx::shader_get_uniform(gfx::Shader::wave, "waveAmplitude"), 1.5f);
        gfx::shader_set_uniform_f(gfx::shader_get_uniform(gfx::Shader::wave, "waveFrequency"), 0.5f);
        gfx::shader_set_uniform_f(gfx::shader_get_uniform(gfx::Shader::wave, "wavePhase"), static_cast<float>(wave));
        gfx::draw_sprite_ext(sprite_index, 0, x, y, s, s, 0, gfx::c_white, image_alpha);
        // Without the reset, what is drawn next would go through the wave shader too.
        gfx::shader_reset();
    } else {
        gfx::draw_sprite_ext(sprite_index, 0, x, y, s, s, image_angle, gfx::c_white, image_alpha);
    }
}

// --- the shadow ---

void EnemyShadow::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    image_alpha = 0;
}

void EnemyShadow::on_step() {
    foes::Enemy::on_step();
    // The base step runs first and may end the foe, hence the alive test; the fade-in takes about
    // 100 frames.
    if (alive()) image_alpha = std::min(1.0, image_alpha + 0.01);
}

void EnemyShadow::on_draw() {
    if (image_speed == 0) {  // fighting: upright
        draw_body();
    } else {
        const loot::PictureSize p = loot::picture_size(sprite_index);
        const double left = x - p.origin_x, right = left + p.width;
        const double top = y - height - p.origin_y, bottom = top + p.height;
        const double frame = std::floor(image_index);
        gfx::QuadCorner q[4];
        // Only the two top corners shift, which shears the picture while its foot stays put: with
        // left 256 and right 384, the top runs from 288 to 416. The corners go round from top
        // left, and their texture coordinates must keep that order.
        q[0] = {left + slant_x, top + slant_y, 0, 0, image_blend, image_alpha};
        q[1] = {right + slant_x, top + slant_y, 1, 0, image_blend, image_alpha};
        q[2] = {right, bottom, 1, 1, image_blend, image_alpha};
        q[3] = {left, bottom, 0, 1, image_blend, image_alpha};
        gfx::draw_sprite_corners(sprite_index, frame, q);
    }
    draw_status_overlays();
    draw_block_flash();
}

void EnemyShadow::on_destroy() {
    // A shadow removed with energy left is not counted as defeated.
    if (energy <= 0) levelflow_globals().stat_shadows_defeated += 1;
    foes::Enemy::on_destroy();
}

}  // namespace pelg::worlds
