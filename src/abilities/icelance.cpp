/*
 * Carries Ice Lance from its flight to the last piece of debris. The lance homes in with
 * `home_in()`, and its `on_destroy()` starts the rest: the burst on the target, the shards and the
 * ring of spikes. Burst and spikes then run on their own timers and deal their damage through
 * `strike()`, while shards only move and fade. No part stores its damage; it is read from the
 * ability when needed.
 */
#include "abilities/icelance.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/effect_support.hpp"
#include "abilities/fireball.hpp"
#include "foes/opponent.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/sound.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"

namespace pelg::abilities {

namespace {

// Enemies are the only kind the spikes are registered to collide with.
const bool registered = register_kind<Icelance, Entity>(
                            {.fields = {field("target", &Icelance::target), field("steer", &Icelance::steer)}}) &&
                        register_kind<IcelanceExplosion, Entity>() &&
                        register_kind<IcelanceSpike, Entity>(
                            {.collides = {kind::enemy}, .fields = {field("ignore", &IcelanceSpike::ignore)}}) &&
                        register_kind<IcelanceShard, Entity>({.fields = {field("height", &IcelanceShard::height),
                                                                         field("z_speed", &IcelanceShard::z_speed)}});

double lance_damage() { return progression::ability_e1(progression::kIceLance); }

}  // namespace

void throw_shards(double x, double y, int count) {
    for (int i = 0; i < count; ++i) rt().create(IcelanceShard::kind_number, x, y);
}

// --- the lance ---

void Icelance::on_create() {
    sprite_index = picture("spr_icelance", 24, 8, 2);
    image_speed = 0.25;
    // Growing by 0.05 a step, the lance reaches full size after 18 steps.
    image_xscale = image_yscale = 0.1;
    steer = 0.05;
    depth = front_depth(y);
    partSys_ice = particle_ice(*this);
    play_haptic(3);
}

void Icelance::on_step() {
    image_xscale = image_yscale = std::min(1.0, image_xscale + 0.05);
    depth = front_depth(y);
    if (!foes_left()) {
        // Without a target `on_destroy()` leaves out the burst and the lance's own shards, but
        // still sends out the spikes.
        target.reset();
        destroy();
        return;
    }
    if (home_in(*this, target, steer, 2.0, arrival)) {
        destroy();
        return;
    }
    image_angle = direction;
    if (partSys_ice.exists() && rng().whole(0, 4) == 0) {
        partSys_ice.set_region(x - 8, x + 8, y - 8, y + 8, gfx::EmitterShape::rectangle,
                               gfx::EmitterDistribution::even);
        partSys_ice.burst(1);
    }
}

void Icelance::on_destroy() {
    // The particle system belongs to the lance, so it is freed here and also at the scene's end.
    partSys_ice.free();
    audio_play_pitch("sfx_crystal_shatter");
    Entity* t = target.get();
    if (t) {
        rt().create(IcelanceExplosion::kind_number, t->x, t->y);
        throw_shards(x, y, static_cast<int>(std::max(0.0, lance_damage())));
    }
    for (int i = 0; i < 8; ++i) {
        if (auto* s = static_cast<IcelanceSpike*>(rt().create(IcelanceSpike::kind_number, x, y))) {
            s->direction = 45.0 * i;
            s->speed = IcelanceSpike::speed_start;
            s->image_angle = s->direction;
            // The spikes start where the lance burst, close to the target; without this they could
            // strike it on top of the explosion's damage.
            s->ignore = Ref<Entity>(t);
        }
    }
    if (foes::Opponent* o = foes::as_opponent(t)) o->icelance_hit = 90;
}

// --- the burst on the target ---

void IcelanceExplosion::on_create() {
    sprite_index = picture("spr_icelance_explosion", 24, 24, 5);
    image_speed = 0;
    depth = front_depth(y);
    // Two timers in a row: at 20 the damage falls, at 45 the picture starts to play. Until then it
    // is held still and turned 8 degrees a step, and the end of the animation removes it.
    set_timer(0, 20);
    set_timer(1, 45);
}

void IcelanceExplosion::on_step() {
    if (timer(1) >= 1) image_angle += 8;
}

void IcelanceExplosion::on_timer(int n) {
    if (n == 0) {
        if (foes::Opponent* o = foes::as_opponent(foe_at(x, y))) {
            strike(*o, lance_damage());
            // The share multiplies what is left, so repeated lances add up: 10 becomes 6, then
            // 3.6.
            o->agility *= lance_agility_share;
        }
    } else if (n == 1) {
        image_speed = 0.5;
    }
}

// --- the spikes ---

void IcelanceSpike::on_create() {
    sprite_index = picture("spr_icelance_spike", 12, 6, 1);
    image_speed = 0;
    image_xscale = image_yscale = 0.25;
    // The damage sets the range too: at 10 a spike lasts 80 steps, in which its speed grows from 6
    // to about 8.9.
    set_timer(0, lance_damage() * 8);
}

void IcelanceSpike::on_step() {
    image_xscale = image_yscale = std::min(1.0, image_xscale + 0.05);
    speed *= 1.005;
    image_angle = direction;
    depth = -y;
}

void IcelanceSpike::on_timer(int n) {
    if (n != 0) return;
    throw_shards(x, y, 2);
    // Spikes of one lance get the same timer and can break in the same step; the test keeps their
    // sounds from piling up.
    if (!mixer().is_playing("sfx_crystal_hit")) audio_play_pitch("sfx_crystal_hit");
    destroy();
}

void IcelanceSpike::on_collision(Entity& other) {
    // A spike that broke on one enemy may still be told of another it overlaps, and must not
    // strike twice.
    if (!alive() || ignore.get() == &other) return;
    foes::Opponent* o = foes::as_opponent(&other);
    if (!o) return;
    strike(*o, lance_damage() * 0.5);
    o->agility *= spike_agility_share;
    o->icelance_hit = 20;
    throw_shards(x, y, 2);
    destroy();
}

void IcelanceSpike::on_view_boundary() {
    // Shortening the timer lets the spike break through `on_timer()`, with its shards and sound. A
    // timer already at its last step is left alone.
    if (timer(0) > 1) set_timer(0, 1);
}

// --- the shards ---

void IcelanceShard::on_create() {
    sprite_index = picture("spr_icelance_shard", 5, 5, 1);
    image_speed = 0;
    direction = static_cast<double>(rng().whole(0, 359));
    speed = rng().real_range(6, 9);
    friction_rate = rng().real_range(0.05, 0.12);
    height = 0;
    // The throw upward follows the slide: a speed of 6 gives 7.8, which the pull of 0.3 a step
    // uses up in 26 steps.
    z_speed = 1.3 * speed;
    spin = rng().real_range(-2, 2);
    image_angle = static_cast<double>(rng().whole(0, 359));
    scale = rng().real_range(0.5, 1.2);
}

void IcelanceShard::on_step() {
    speed = speed > 0.01 ? speed - friction_rate : 0;
    depth = -y;
    height += z_speed;
    z_speed -= 0.3;
    if (height < 0) {
        height = 0;
        if (speed > 0) {
            // Each bounce depends on the speed left, so bounces get lower: 4 is held to 5, while 2
            // gives 3.
            z_speed = std::clamp(1.5 * speed, -5.0, 5.0);
            spin = rng().real_range(-2, 2);
        } else {
            z_speed = 0;
        }
    }
    if (height > 0) image_angle += spin;
    // The exact comparison works because both values are set to 0 outright on coming to rest. From
    // full alpha the fade takes about 20 steps.
    if (height == 0 && speed == 0) {
        image_alpha -= 0.05;
        if (image_alpha <= 0.00001) destroy();
    }
    speed = std::clamp(speed, -15.0, 15.0);
}

void IcelanceShard::on_draw() {
    gfx::draw_sprite_ext(picture("spr_shadow_small", 16, 8, 1), 0, x, y, 0.25, 0.25, 0, gfx::c_white,
                         image_alpha * 0.6);
    // A higher shard is drawn larger, as if nearer to the viewer: 50 pixels up adds 0.5 to its
    // scale.
    const double s = scale + 0.01 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, s, s, image_angle, image_blend, image_alpha);
}

}  // namespace pelg::abilities
