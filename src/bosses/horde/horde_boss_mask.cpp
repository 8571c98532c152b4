/*
 * Moves the debris of the broken mask and brings the sword to the hero. A piece falls for a short
 * random time, then bursts into four parts. The sword flies a fixed three-leg path, then follows
 * the hero once he is close, hands him the weapon through give_weapon and destroys itself. Its
 * disappearance is also the signal the face waits for to leave its masked phase, so it must not be
 * removed earlier.
 */
#include "bosses/horde/horde_boss_mask.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/horde/horde_boss_face.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::bosses::horde {

namespace {

const bool registered = [] {
    bool ok = register_kind<HordeBossMaskPiece, Entity>();
    // The call stands before `&& ok`, so each kind is registered even if an earlier registration
    // failed.
    ok = register_kind<HordeBossMaskSword, Entity>(
             {.fields = {field("wave", &HordeBossMaskSword::wave), field("height", &HordeBossMaskSword::height),
                         field("follow", &HordeBossMaskSword::follow)}}) &&
         ok;
    ok = register_kind<HordeBossMaskSwordShine, Entity>() && ok;
    return ok;
}();

SpriteId piece_picture() { return sprites().get("spr_horde_boss_mask_piece", 24, 24, mask_pictures); }
SpriteId sword_picture() { return sprites().get("spr_horde_boss_mask_sword", 16, 40, 1); }

}  // namespace

// --- the mask's pieces ---

void HordeBossMaskPiece::on_create() {
    // image_index is left alone here, because corpse_hit sets it once create has returned. The
    // slow push in a random direction spreads the pieces before gravity takes over.
    sprite_index = piece_picture();
    image_speed = 0;
    gravity = rng().real_range(0.1, 0.14);
    gravity_direction = 270;
    speed = 0.3;
    direction = static_cast<double>(rng().whole(0, 359));
    depth = -6000;
    set_timer(0, static_cast<double>(rng().whole(30, 50)));
}

void HordeBossMaskPiece::on_timer(int n) {
    if (n != 0) return;
    const Bounds b = bounds();
    for (int i = 0; i < 4; ++i)
        rt().create(kind::horde_boss_mask_part, rng().real_range(b.left, b.right), rng().real_range(b.top, b.bottom));
    audio_play("sfx_mask_shatter");
    destroy();
}

// --- the sword ---

double HordeBossMaskSword::path_done() const { return path_length > 0 ? travelled / path_length : 1; }

void HordeBossMaskSword::on_create() {
    sprite_index = sword_picture();
    image_speed = 0;
    image_angle = 0;
    wave = height = follow = 0;
    depth = -7000;
    // The second and third waypoints take their x from the starting point, while their y and the
    // whole last point are fixed. From (384, 200) the path runs by (256, 480) and (640, 574) to
    // (384, 672), about 977 pixels or 163 steps.
    path_x[0] = x;
    path_y[0] = y;
    path_x[1] = x - 128;
    path_y[1] = 480;
    path_x[2] = x + 256;
    path_y[2] = 574;
    path_x[3] = 384;
    path_y[3] = 672;
    path_length = 0;
    for (int i = 0; i < 3; ++i) path_length += std::hypot(path_x[i + 1] - path_x[i], path_y[i + 1] - path_y[i]);
    travelled = 0;
    set_timer(0, 10);
}

void HordeBossMaskSword::on_timer(int n) {
    if (n != 0) return;
    rt().create<HordeBossMaskSwordShine>(x, y - height);
    // The timer has to be set again each time for the shine to repeat.
    set_timer(0, 10);
}

void HordeBossMaskSword::on_step() {
    // Hovers between 8 and 24 pixels, one full swing per 100 steps.
    height = 16 + 8 * std::sin(wave * 3.141592653589793);
    wave = std::fmod(wave + 0.02, 2.0);
    if (image_angle < 180) image_angle += 2;
    hero::Hero* h = hero::the_hero();
    if (follow == 0) {
        // Along its path at 6 pixels a frame, stopping at the end.
        travelled = std::min(path_length, travelled + path_speed);
        // Finds the leg by subtracting whole legs from the distance. With legs of 308, 395 and
        // 274, a distance of 400 leaves 92 on the second, so t is about 0.23. The last leg takes
        // any remainder, so rounding cannot leave the sword without a position.
        double left = travelled;
        for (int i = 0; i < 3; ++i) {
            const double leg = std::hypot(path_x[i + 1] - path_x[i], path_y[i + 1] - path_y[i]);
            if (left <= leg || i == 2) {
                const double t = leg > 0 ? std::min(1.0, left / leg) : 1;
                x = path_x[i] + (path_x[i + 1] - path_x[i]) * t;
                y = path_y[i] + (path_y[i + 1] - path_y[i]) * t;
                break;
            }
            left -= leg;
        }
        // Once set, follow is not cleared, so the sword keeps coming even if the hero walks out of
        // reach.
        if (h && std::hypot(h->x - x, h->y - y) < follow_reach && path_done() > 0.9) follow = 1;
    }
    if (follow == 1 && h) {
        const double d = std::hypot(h->x - x, h->y - y);
        if (d > 0) {
            // Capped at the distance left, so the sword lands on the hero and does not overshoot.
            const double step = std::min(follow_speed, d);
            x += (h->x - x) / d * step;
            y += (h->y - y) / d * step;
        }
        if (Runtime::overlaps(*this, *h) || std::hypot(h->x - x, h->y - y) < 1) {
            give_weapon(legendary_sword);
            destroy();
        }
    }
}

void HordeBossMaskSword::on_draw() {
    gfx::draw_sprite_ext(sprite_index, 0, x, y - height, 1 + 0.002 * height, 1 + 0.002 * height, image_angle,
                         gfx::c_white, image_alpha);
}

// --- its shine ---

void HordeBossMaskSwordShine::on_create() {
    sprite_index = sword_picture();
    image_speed = 0;
    image_angle = 180;
    depth = -7001;
    audio_play("sfx_sword_beam", 0.5);
}

void HordeBossMaskSwordShine::on_step() {
    // Matches the angle the sword reaches after 90 steps of turning.
    image_angle = 180;
    image_xscale += 0.1;
    image_yscale += 0.1;
    image_alpha -= 0.1;
    if (image_alpha <= 0) destroy();
}

}  // namespace pelg::bosses::horde
