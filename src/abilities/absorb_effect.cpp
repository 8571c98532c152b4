/*
 * Flies a healing orb to its goal and pays the heal out at the end. Each step first checks that
 * the goal still lives, then runs one of two phases: steering toward the goal, or riding on it
 * while the last frames play. Only the end of the second phase calls `heal()`, just before the orb
 * destroys itself.
 */
#include "abilities/absorb_effect.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/effect_support.hpp"
#include "board/walker.hpp"
#include "foes/opponent.hpp"
#include "frame/floating_numbers.hpp"
#include "hero/hero.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::abilities {

namespace {

const bool registered = register_kind<AbsorbEffect, Entity>(
    {.fields = {field("goal_id", &AbsorbEffect::goal_id), field("energy", &AbsorbEffect::energy),
                field("phase", &AbsorbEffect::phase)}});

}  // namespace

void AbsorbEffect::on_create() {
    sprite_index = picture("spr_absorb_effect", 8, 8, 4);
    image_speed = 0;
    image_index = 0;
    // A creator that wants another amount has to write it after this has run.
    energy = 1;
    phase = 0;
    direction = 90;
    speed = 2;
}

void AbsorbEffect::on_step() {
    Entity* goal = rt().find(Id::from_value(goal_id));
    if (!goal || !goal->alive()) {
        destroy();
        return;
    }
    depth = front_depth(y);
    const double gx = goal->x, gy = goal->y - lift;
    if (phase == 0) {
        motion_add(*this, direction_360(x, y, gx, gy), 0.5);
        cap_speed(*this, 8);
        image_index = std::fmod(image_index + 0.5, 2.0);
        if (Runtime::overlaps(*this, *goal) || distance(x, y, gx, gy) <= 12) {
            x = gx, y = gy;
            speed = 0;
            goal->set_timer(flash_timer, 20);
            phase = 1;
        }
        return;
    }
    x = gx, y = gy;
    // max() lifts the index out of the flying frames and fmod() turns 4 into 0: 2, 2.5, 3, 3.5, 0,
    // so the heal comes on the fifth step of this phase.
    image_index = std::fmod(std::max(2.0, image_index + 0.5), 4.0);
    if (image_index < 0.00001) {
        heal(*goal);
        destroy();
    }
}

void AbsorbEffect::heal(Entity& goal) {
    if (dynamic_cast<hero::Hero*>(&goal)) {
        double& e = progression_globals().energy;
        // The outer max() keeps a hero who is already above the limit from losing energy: with a
        // limit of 100, 120 plus 1 stays 120.
        e = std::max(e, std::min(e + energy, hero::Hero::max_health()));
    } else if (foes::Opponent* o = foes::as_opponent(&goal)) {
        o->energy = std::min(o->energy + energy, o->max_energy);
    }
    show_heal_points(goal.x, outline_top(goal), energy);
}

}  // namespace pelg::abilities
