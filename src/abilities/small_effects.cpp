/*
 * Makes short-lived effects that animate, move or fade and then destroy themselves. Creation sets
 * the look and the starting motion; from then on a step handler, timer 0 or the end of the
 * animation carries the effect to its destroy call. The halo and the sparkle emitter also follow
 * the hero each step, and stay where they are when there is none.
 */
#include "abilities/small_effects.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/effect_support.hpp"
#include "frame/sound.hpp"
#include "hero/hero_walker.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::abilities {

namespace {

const bool registered = register_kind<HitEffect, Entity>() && register_kind<MissText, Entity>() &&
                        register_kind<StatusDown, Entity>() && register_kind<PoisonEffect, Entity>() &&
                        register_kind<SmokeGrenade, Entity>() && register_kind<PrayerEffect, Entity>() &&
                        register_kind<OrbDeathEffect, Entity>() && register_kind<PurificationEmitter, Entity>() &&
                        register_kind<PurificationSparkle, Entity>() && register_kind<EnemyDeath, Entity>() &&
                        register_kind<ImpossibleSituation, Entity>();

// Plays the ghost's laugh at a pitch, unless it is already playing.
void ghost_laugh(double pitch) {
    // Returning before set_pitch also keeps a laugh in progress at the pitch it began with.
    if (mixer().is_playing("sfx_ghost_laugh")) return;
    mixer().set_pitch("sfx_ghost_laugh", pitch);
    audio_play("sfx_ghost_laugh");
}

}  // namespace

// Splits the hue circle into six sectors, in each of which one channel is full, one empty and one
// rising or falling. Hue 64 gives h = 1.5: sector 1, up 128, down 127, so the colour is (127, 255,
// 0). Negative hues count as 0, and 256 comes round to red.
gfx::Colour hue_colour(double hue) {
    const double h = std::fmod(std::max(hue, 0.0), 256.0) / 256.0 * 6.0;
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const double f = h - std::floor(h);
    const int up = static_cast<int>(std::lround(255 * f)), down = 255 - up;
    int r = 0, g = 0, b = 0;
    switch (sector) {
    case 0:
        r = 255, g = up;
        break;
    case 1:
        r = down, g = 255;
        break;
    case 2:
        g = 255, b = up;
        break;
    case 3:
        g = down, b = 255;
        break;
    case 4:
        r = up, b = 255;
        break;
    default:
        r = 255, b = down;
        break;
    }
    return gfx::make_colour_rgb(r, g, b);
}

// --- hit spark ---

void HitEffect::on_create() {
    sprite_index = picture("spr_hit_effect", 16, 16, 6);
    image_speed = 0.5;
    depth = front_depth(y);
}

// --- miss label ---

void MissText::on_create() {
    sprite_index = picture("spr_miss_text", 24, 10, 1);
    image_speed = 0;
    // Thrown within 20 degrees of straight up against a pull of 0.2 a frame: straight up at speed
    // 4 it turns after about 20 frames, at 6 after about 30, so the fall begins before timer 0
    // ends it at 40.
    direction = static_cast<double>(rng().whole(70, 110));
    speed = rng().real_range(4, 6);
    gravity = 0.2;
    gravity_direction = 270;
    depth = front_depth(y) - 1000;
    set_timer(0, life);
}

void MissText::on_timer(int n) {
    if (n == 0) destroy();
}

// --- status arrow ---

void StatusDown::on_create() {
    sprite_index = picture("spr_status_down", 8, 10, 4);
    image_speed = 0.5;
    depth = front_depth(y) - 1000;
}

void StatusDown::on_step() {
    y += 1;
    image_alpha -= 0.05;
    // From full opacity this takes 20 steps; the margin catches the tiny rest that repeated
    // subtraction of 0.05 can leave.
    if (image_alpha <= 0.00001) destroy();
}

// --- poison bubble ---

void PoisonEffect::on_create() {
    sprite_index =
        rng().whole(0, 1) == 0 ? picture("spr_poison_bubble", 6, 6, 2) : picture("spr_poison_bubble_small", 5, 5, 2);
    image_speed = 0.1;
    gravity = 0.2;
    gravity_direction = 90;
    image_xscale = image_yscale = 0.1;
    depth = front_depth(y);
    set_timer(0, life);
}

// Over its 20 frames the bubble grows from 0.1 to about 0.7 and is still about 0.6 opaque, so the
// timer ends it, not the fade.
void PoisonEffect::on_step() {
    image_xscale = image_yscale = image_xscale + 0.03;
    image_alpha -= 0.02;
}

void PoisonEffect::on_timer(int n) {
    if (n == 0) destroy();
}

// --- smoke cloud ---

void SmokeGrenade::on_create() {
    sprite_index = picture("spr_smoke_grenade", 24, 24, 1);
    image_speed = 0;
    image_angle = static_cast<double>(rng().whole(0, 360));
    growing = 1;
    depth = front_depth(y);
}

void SmokeGrenade::on_step() {
    image_angle += 1;
    // From scale 1 the cloud reaches 1.2 after 10 steps, 0.8 after 30 and 1.2 again after 50, when
    // its opacity also runs out. Setting the limit exactly keeps rounding from building up.
    double s = image_xscale + (growing == 1 ? 0.02 : -0.02);
    if (s >= 1.2 - 0.00001) s = 1.2, growing = 0;
    if (s <= 0.8 + 0.00001) s = 0.8, growing = 1;
    image_xscale = image_yscale = s;
    image_alpha -= 0.02;
    if (image_alpha <= 0.00001) destroy();
}

// --- halo ---

void PrayerEffect::on_create() {
    sprite_index = picture("spr_prayer_effect", 24, 24, 6);
    image_speed = 0.25;
    // The height is taken once, from where the creator placed the halo, and on_step then holds it.
    if (const board::Walker* h = hero::hero_walker()) lift = h->y - y;
    depth = front_depth(y);
}

void PrayerEffect::on_step() {
    if (const board::Walker* h = hero::hero_walker()) {
        x = h->x;
        y = h->y - lift;
        depth = front_depth(y);
    }
    if (played == 1) {
        image_alpha -= 0.05;
        image_xscale = image_yscale = image_xscale * 1.02;
        if (image_alpha <= 0.00001) destroy();
    }
}

void PrayerEffect::on_animation_end() {
    played = 1;
    // Stopping on the last frame gives the fade in on_step a still picture; the max covers a
    // sprite without frames.
    image_speed = 0;
    image_index = std::max(0, sprites().info(sprite_index).frames - 1);
}

// --- the orb's kill ---

void OrbDeathEffect::on_create() {
    sprite_index = picture("spr_orb_death_effect", 24, 24, 4);
    image_speed = 0.1;
    depth = front_depth(y);
    ghost_laugh(0.5);
}

void OrbDeathEffect::on_step() {
    image_xscale = image_yscale = image_xscale * 1.02;
    image_alpha -= 0.025;
    if (image_alpha <= 0.00001) destroy();
}

// --- Purification ---

void PurificationEmitter::on_create() {
    remaining = life;
    visible = false;
}

void PurificationEmitter::on_step() {
    if (const board::Walker* h = hero::hero_walker()) x = h->x, y = h->y;
    // Counting down first gives even values from 28 to 2, so 14 sparkles; leaving at 0 prevents
    // one more.
    remaining -= 1;
    if (remaining <= 0) {
        destroy();
        return;
    }
    if (static_cast<long long>(remaining) % 2 == 0)
        rt().create(PurificationSparkle::kind_number, x + static_cast<double>(rng().whole(-32, 32)),
                    y + static_cast<double>(rng().whole(-48, 16)));
}

void PurificationSparkle::on_create() {
    sprite_index = picture("spr_purification_sparkle", 9, 9, 5);
    image_speed = 0.25;
    image_blend = hue_colour(static_cast<double>(rng().whole(0, 255)));
    depth = front_depth(y);
}

// --- death burst ---

void EnemyDeath::on_create() {
    // The entity owns this particle effect and frees it when destroyed and at the scene's end.
    partSys_enemy_death = particle_enemy_death(*this);
    audio_play_pitch("sfx_enemy_death");
    set_timer(0, life);
}

void EnemyDeath::on_timer(int n) {
    if (n == 0) destroy();
}

// --- walled in ---

void ImpossibleSituation::on_create() {
    sprite_index = picture("spr_impossible_situation", 16, 16, 1);
    image_speed = 0;
    image_angle = 270;
    depth = front_depth(y);
    ghost_laugh(1);
}

void ImpossibleSituation::on_step() {
    image_alpha -= 0.05;
    if (image_alpha <= 0.00001) destroy();
}

}  // namespace pelg::abilities
