/*
 * Runs a chain of three entities: a falling hive makes a swarm where it lands, and the swarm makes
 * its bees. The swarm picks its target once, on creation, chases it and ends at its hit, when its
 * time runs out or when input locks. Swarm and bees hold ids instead of pointers and look them up
 * every frame, so a vanished target or swarm is noticed as a failed lookup. All swarms share one
 * looping buzz, which the last of them stops.
 */
#include "worlds/forest/forest_bees.hpp"

#include <algorithm>
#include <cmath>

#include "board/walker.hpp"
#include "foes/enemy.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

namespace {

// Each call stands before "&& ok", so a failed registration does not keep the later ones from
// running.
const bool registered = [] {
    bool ok = register_kind<BeeHive, Entity>(
        {.fields = {field("height", &BeeHive::height), field("z_speed", &BeeHive::z_speed),
                    field("fric", &BeeHive::fric)}});
    ok = register_kind<BeeSwarm, Entity>() && ok;
    ok = register_kind<Bee, Entity>({.fields = {field("height", &Bee::height)}}) && ok;
    return ok;
}();

constexpr const char* buzz = "sfx_bee_hive";

bool outside_scene(const Entity& e) {
    const SceneDef& s = rt().scene_state();
    return e.x < 0 || e.y < 0 || e.x > s.width || e.y > s.height;
}

}  // namespace

// --- the hive ---

void BeeHive::on_create() {
    sprite_index = sprites().get("spr_bee_hive", 16, 16, 1);
    image_speed = 0;
    height = 64;
}

// Dropped from rest at 64, the hive loses 0, 0.05, 0.1 and so on per frame and lands on the 52nd
// step. A negative z_speed makes it climb first.
void BeeHive::on_step() {
    // The throw's rise is the hive's falling speed; the sideways motion stays.
    height = std::max(0.0, height - z_speed);
    z_speed += 0.05;
    depth = -y;
    if (height > 0) return;
    rt().create<BeeSwarm>(x, y);
    hit_effect_at(x, y);
    destroy();
}

// The shadow stays at the ground position while the hive is drawn higher by its height.
void BeeHive::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y, 1, 1, 0, gfx::c_white, image_alpha);
    gfx::draw_sprite_ext(sprite_index, 0, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

// --- the swarm ---

void BeeSwarm::on_create() {
    // The swarm has no sprite, so its shape is given here by hand.
    mask.shape = Mask::Shape::circle;
    mask.radius = 24;
    hero::Hero* h = hero::the_hero();
    Entity* foe = rt().nearest(x, y, kind::enemy);
    // With nobody to hunt it ends here, before any buzz or bee is started.
    if (!h && !foe) {
        destroy();
        return;
    }
    // At equal distance the hero is chosen. The flag also records what the id refers to, and the
    // cast in the step relies on it.
    target_is_hero = h && (!foe || shape_distance(*this, *h) <= shape_distance(*this, *foe));
    target = target_is_hero ? h->id() : foe->id();
    set_timer(life_timer, life);
    // A second swarm joins the loop already playing instead of laying another over it.
    if (!mixer().is_playing(buzz)) mixer().play(buzz, 0.5, true);
    for (int i = 0; i < bees; ++i) rt().create<Bee>(x + rng().whole(-32, 32), y + rng().whole(-32, 32));
}

void BeeSwarm::on_timer(int n) {
    if (n == life_timer) destroy();
}

void BeeSwarm::on_step() {
    if (!input_on()) {
        destroy();
        return;
    }
    Entity* t = rt().find(target);
    if (!t) return;  // it drifts on with its last speed
    accelerate_toward(*this, t->x, t->y, 0.05);
    speed = std::clamp(speed, 0.0, 5.0);
    if (!Runtime::overlaps(*this, *t)) return;
    if (target_is_hero) {
        auto* h = static_cast<hero::Hero*>(t);
        // A hero in the air is not struck, and the swarm stays on him to try again on the next
        // frame.
        if (!hero_on_ground(*h)) return;
        play_haptic(43);
        strike_hero(*h, standard_shares);
    } else if (auto* e = dynamic_cast<foes::Enemy*>(t)) {
        hurt_enemy(*e, enemy_share);
        if (auto* h = hero::the_hero(); h && h->hit_sparks.exists()) {
            h->hit_sparks.set_region(e->x - 32, e->x + 32, e->y - 32, e->y + 32, gfx::EmitterShape::rectangle,
                                     gfx::EmitterDistribution::even);
            h->hit_sparks.burst(20);
        }
        levelflow_globals().stat_bees_enemy += 1;
        shake_view(5);
    }
    destroy();
}

// The ending swarm leaves itself out of the count, so the buzz stops only when no other living
// swarm needs it.
void BeeSwarm::on_destroy() {
    int others = 0;
    rt().each(kind::bee_swarm, [&](Entity& s) {
        if (&s != this && s.alive()) ++others;
    });
    if (others == 0) mixer().stop(buzz);
}

void BeeSwarm::on_scene_end() { mixer().stop(buzz); }

// --- one bee ---

void Bee::on_create() {
    sprite_index = sprites().get("spr_bee", 8, 8, 2);
    image_speed = 1;
    height = rng().whole(8, 32);
    // The link goes to the nearest swarm, not to the maker, so the swarm has to exist before its
    // bees are created.
    if (Entity* s = rt().nearest(x, y, kind::bee_swarm)) swarm = s->id();
}

void Bee::on_step() {
    depth = -y;
    if (Entity* s = rt().find(swarm); s && !free) {
        accelerate_toward(*this, s->x, s->y, 0.2);
        height = std::clamp(height + rng().whole(-1, 1), 8.0, 48.0);
        const double to = direction_360(x, y, s->x, s->y);
        image_xscale = (to > 90 && to < 270) ? -1 : 1;
        return;
    }
    // Once set, this is never taken back: the bee speeds up along its last direction, climbs, and
    // begins to fade only after leaving the scene. From full alpha the fade takes about 20 frames,
    // and the small tolerance absorbs the rounding left by the repeated subtraction.
    free = true;
    speed += 0.2;
    height += 1;
    if (outside_scene(*this)) fading = true;
    if (fading) {
        image_alpha -= 0.05;
        if (image_alpha <= 0.00001) destroy();
    }
}

void Bee::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_tiny", 12, 6, 1), 0, x, y, 0.5, 0.5, 0, gfx::c_white, image_alpha);
    // A higher bee is drawn larger, from 1.04 at height 8 to 1.24 at height 48.
    const double scale = 1 + height * 0.005;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * scale, scale, 0, gfx::c_white,
                         image_alpha);
}

}  // namespace pelg::worlds
