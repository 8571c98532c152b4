/*
 * Registers the firefly kind and moves one firefly by timers and a per-frame step. The timers
 * decide when it swings round, when leaving the scene may end it and when a trail image is
 * captured; the step turns, fades and pulses it. The heading links them: the step changes it and
 * copies it to direction, the trail records it, and drawing rotates by it. Creation sets speed
 * before arming the trail timer, because the wait is worked out from it.
 */
#include "worlds/dark_forest/forest_firefly.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {

const bool registered = register_kind<ForestFirefly, Entity>(
    {.fields = {field("heading", &ForestFirefly::heading), field("turn_rate", &ForestFirefly::turn_rate),
                field("glow_scale", &ForestFirefly::glow_scale)}});

int whole_wait(long long lo, long long hi) { return static_cast<int>(rng().whole(lo, hi)); }

}  // namespace

void ForestFirefly::on_create() {
    sprite_index = sprites().get("spr_forest_firefly", 5, 5, 2);
    image_speed = 0;
    heading = x < 0 ? 0 : 180;
    speed = rng().real_range(2, 3);
    direction = heading;
    turn_rate = 0;
    // All three points start on the firefly, so no image shows at the origin before the first
    // captures.
    for (TrailPoint& p : trail) p = {x, y, heading, 1};
    glow_scale = 1;
    set_timer(turn_timer, whole_wait(30, 90));
    set_timer(grace_timer, 90);
    set_timer(trail_timer, std::max(1, static_cast<int>(std::lround(trail_wait()))));
}

void ForestFirefly::on_timer(int n) {
    if (n == turn_timer) {
        // The rate is in degrees a frame and equals the speed, so a slow and a fast firefly both
        // circle with a radius near 57 pixels.
        if (turn_rate == 0) turn_rate = rng().whole(0, 1) == 0 ? speed : -speed;
        else if (rng().real() < 0.7) turn_rate = -turn_rate;
        set_timer(turn_timer, whole_wait(30, 90));
    } else if (n == grace_timer) {
        grace_over = 1;
    } else if (n == trail_timer) {
        trail[2] = trail[1];
        trail[1] = trail[0];
        trail[0] = {x, y, heading, 1};
        for (TrailPoint& p : trail) p.alpha = 1;
        set_timer(trail_timer, std::max(1, static_cast<int>(std::lround(trail_wait()))));
    }
}

void ForestFirefly::on_step() {
    // Adding 360 first keeps fmod from a negative result: heading 1 with rate -2.5 gives 358.5.
    heading = std::fmod(heading + turn_rate + 360, 360);
    direction = heading;
    depth = -(y + 48);
    // Older images fade faster: at speed 2 the oldest loses 0.06 a frame and is down to 0.28 when
    // the 12-frame trail timer restores it.
    for (int i = 0; i < 3; ++i) trail[i].alpha = std::max(0.0, trail[i].alpha - speed * 0.01 * (i + 1));
    if (glow_rising == 1) {
        glow_scale = std::min(glow_high, glow_scale + glow_step);
        if (glow_scale >= glow_high) glow_rising = 0;
    } else {
        glow_scale = std::max(glow_low, glow_scale - glow_step);
        if (glow_scale <= glow_low) glow_rising = 1;
    }
    const SceneDef& s = rt().scene_state();
    const bool outside = x < 0 || x >= s.width || y < 0 || y >= s.height;
    if (outside && grace_over == 1) destroy();
}

void ForestFirefly::on_draw() {
    const SpriteId glow = sprites().get("spr_forest_firefly_glow", 16, 16, 1);
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    // The glow's alpha runs from 0.2 to 0.5 as its scale runs from 0.7 to 1.
    gfx::draw_sprite_ext(glow, 0, x, y, glow_scale, glow_scale, heading, gfx::c_white, glow_scale - 0.5);
    constexpr double trail_alpha[] = {1, 0.9, 0.8};
    for (int i = 0; i < 3; ++i)
        gfx::draw_sprite_ext(sprite_index, 1, trail[i].x, trail[i].y, 1, 1, trail[i].heading, gfx::c_white,
                             trail_alpha[i] * trail[i].alpha);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
    gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, heading, gfx::c_white, 1);
}

}  // namespace pelg::worlds
