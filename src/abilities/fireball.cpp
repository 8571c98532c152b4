/*
 * Steers fireballs over the ground and turns each arrival into a delayed hit. `x` and `y` are the
 * point on the ground, used for homing and arrival, while `height` only lifts the picture.
 * Destroying a fireball is what makes it burst: `on_destroy()` looks at `target` to decide whether
 * a damaging explosion is made, and that explosion strikes from its own timer.
 */
#include "abilities/fireball.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/effect_support.hpp"
#include "foes/opponent.hpp"
#include "frame/sound.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::abilities {

namespace {

const bool registered =
    register_kind<Fireball, Entity>({.fields = {field("damage", &Fireball::damage), field("height", &Fireball::height),
                                                field("z_speed", &Fireball::z_speed), field("steer", &Fireball::steer),
                                                field("target", &Fireball::target)}}) &&
    register_kind<FireballExplosion, Entity>({.fields = {field("damage", &FireballExplosion::damage)}});

}  // namespace

int fireball_count(double value1) { return value1 >= 5 ? static_cast<int>(std::floor(value1 / 5)) : 0; }
// The shares add up to the whole value: 12 makes 2 fireballs of 6 each. A value below 5 makes
// none, and the test avoids dividing by zero.
double fireball_damage(double value1) {
    const int n = fireball_count(value1);
    return n > 0 ? value1 / n : 0;
}

Entity* foe_at(double x, double y) {
    if (Entity* e = rt().at_point(x, y, kind::enemy)) return e;
    return rt().at_point(x, y, kind::boss);
}

// The cast is there because `as_opponent()` takes a plain pointer; the entity is only read.
double height_of(const Entity& e) {
    if (const foes::Opponent* o = foes::as_opponent(const_cast<Entity*>(&e))) return o->height;
    if (const auto h = e.get_field("height"); h && h->is_number()) return h->number();
    return 0;
}

void Fireball::on_create() {
    sprite_index = picture("spr_fireball", 16, 16, 4);
    image_speed = 0.25;
    direction = static_cast<double>(rng().whole(0, 359));
    speed = rng().real_range(6, 10);
    steer = 0.05;
    play_haptic(47);
}

void Fireball::on_step() {
    depth = front_depth(y);
    if (!foes_left()) {
        // Clearing the target first keeps `on_destroy()` from making the damaging explosion.
        target.reset();
        destroy();
        return;
    }
    if (Entity* t = target.get()) {
        const double th = height_of(*t);
        // The sinking gathers pace with the gap: at 64 above a target at 0, the first step takes
        // 0.128 off `z_speed`. At or below the target's height it stops.
        z_speed = height > th ? z_speed - 0.002 * (height - th) : 0;
        z_speed = std::max(z_speed, -2.0);
    }
    if (home_in(*this, target, steer, 3.0, arrival)) {
        destroy();
        return;
    }
    height = std::max(32.0, height + z_speed);
    image_angle = direction;
}

void Fireball::on_draw() {
    if (rt().scene() != scene::level_sea)
        gfx::draw_sprite_ext(picture("spr_shadow_small", 16, 8, 1), 0, x, y, 0.5, 0.5, 0, gfx::c_white, 0.6);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
}

void Fireball::on_destroy() {
    if (Entity* t = target.get()) {
        if (auto* boom = static_cast<FireballExplosion*>(rt().create(FireballExplosion::kind_number, t->x, t->y)))
            boom->damage = damage;
        if (foes::Opponent* o = foes::as_opponent(t)) o->fireball_hit = 30;
        audio_play_pitch("sfx_lit_fire");
    }
    // The 0 replaces the delay set in `on_create()`. If that timer ran, `strike()` would show a
    // damage number of 0 and play its sound.
    if (Entity* harmless = rt().create(FireballExplosion::kind_number, x, y - height)) harmless->set_timer(0, 0);
}

void FireballExplosion::on_create() {
    sprite_index = picture("spr_fireball_explosion", 24, 24, 6);
    image_speed = 0.25;
    depth = front_depth(y);
    set_timer(0, delay);
}

void FireballExplosion::on_timer(int n) {
    if (n != 0) return;
    // The foe is looked up when the timer runs, so whoever is at the point by then is hit, not
    // necessarily the one aimed at. The picture has to outlast the delay: six frames at 0.25 last
    // 24 steps against 10.
    if (foes::Opponent* o = foes::as_opponent(foe_at(x, y))) strike(*o, damage);
}

}  // namespace pelg::abilities
