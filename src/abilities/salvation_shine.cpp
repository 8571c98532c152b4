/*
 * Runs Salvation as two separate shines, one on the foe and one on the hero. Each follows its
 * target while its alpha climbs, calls `act()` once at the top and then fades. What `act()` does
 * depends on whom the shine stands on. The two share nothing after the start, so the hero's gift
 * is worked out before the foe is released.
 */
#include "abilities/salvation_shine.hpp"

#include <algorithm>

#include "abilities/effect_support.hpp"
#include "abilities/small_effects.hpp"
#include "foes/opponent.hpp"
#include "frame/floating_numbers.hpp"
#include "hero/hero.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"

namespace pelg::abilities {

namespace {

const bool registered = register_kind<SalvationShine, Entity>(
    {.fields = {field("target", &SalvationShine::target), field("energy_plus", &SalvationShine::energy_plus),
                field("rising", &SalvationShine::rising)}});

}  // namespace

void start_salvation(Entity& foe, Entity& hero, double percent) {
    foes::Opponent* o = foes::as_opponent(&foe);
    if (!o) return;
    o->salvation = 1000;
    if (auto* s = static_cast<SalvationShine*>(rt().create(SalvationShine::kind_number, foe.x, foe.y)))
        s->target = Ref<Entity>(&foe);
    if (auto* s = static_cast<SalvationShine*>(rt().create(SalvationShine::kind_number, hero.x, hero.y))) {
        s->target = Ref<Entity>(&hero);
        // Taken from the foe's energy at this moment: 40 at 25 percent gives 10. The foe's own
        // shine keeps its `energy_plus` of 0.
        s->energy_plus = o->energy * percent / 100;
    }
}

void SalvationShine::on_create() {
    sprite_index = picture("spr_salvation_shine", 16, 32, 4);
    image_speed = 0.2;
    image_alpha = 0;
    rising = 1;
}

void SalvationShine::on_step() {
    Entity* on = target.get();
    if (on) {
        x = on->x, y = on->y;
        // Kept up to date while the foe exists, because its image is still drawn after `act()` has
        // destroyed it.
        if (on != hero::the_hero()) foe_sprite = on->sprite_index, foe_xscale = on->image_xscale;
    }
    depth = front_depth(y);
    if (rising == 1) {
        image_alpha += 0.1;
        // The alpha doubles as a clock: at 0.1 a step it looks full after 10 steps and counts on
        // to 8, and `on_draw()` cuts it to 1.
        if (image_alpha > full) {
            rising = 0;
            act();
        }
        return;
    }
    // The clamp brings the count from 8 down to 1, so the fade takes about 20 steps rather than
    // 160.
    image_alpha = std::clamp(image_alpha, 0.0, 1.0) - 0.05;
    if (released == 1) t = std::min(1.0, t + 0.02);
    if (image_alpha <= 0.00001) destroy();
}

void SalvationShine::act() {
    Entity* on = target.get();
    if (!on) return;
    if (auto* h = dynamic_cast<hero::Hero*>(on)) {
        double& energy = progression_globals().energy;
        // A hero with no energy left is not brought back by the gift.
        if (energy > 0) {
            energy += energy_plus;
            show_heal_points(h->x, outline_top(*h), energy_plus);
        }
        return;
    }
    // The fight is called off while the foe still exists, and only if it is this foe he is
    // fighting.
    if (hero::Hero* h = hero::the_hero(); h && h->player_combat == 1 && h->player_enemy.get() == on) h->cancel_fight();
    rt().create(EnemyDeath::kind_number, on->x, on->y);
    released = 1;
    target.reset();
    on->destroy();
}

void SalvationShine::on_draw() {
    if (released == 1 && foe_sprite != no_sprite && t < 1)
        gfx::draw_sprite_ext(foe_sprite, 0, x, y - 32 * t, foe_xscale, 1, 0, gfx::c_white, 1 - t);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend,
                         std::min(image_alpha, 1.0));
}

}  // namespace pelg::abilities
