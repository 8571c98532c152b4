/*
 * Runs a flying companion that stays near the hero and fires at his opponent, and the shot it
 * fires. The demon's steps are paced by wing beats: gravity pulls it down, and each time it sinks
 * below `min_height` a beat lifts it and chooses a new heading. Shooting is checked every step and
 * shares the remembered `enemy` with the beat. A shot flies to the spot where the enemy stood,
 * hurts the enemy found there and destroys itself. `install` connects the creation of companions
 * to the hero's hooks.
 */
#include "companions/summon.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_globals.hpp"
#include "board/controller.hpp"
#include "combat/level_up.hpp"
#include "companions/dog_helper.hpp"
#include "foes/enemy.hpp"
#include "foes/opponent.hpp"
#include "frame/achievement_banner.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/frame_globals.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "progression/hero_index.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::companions {

namespace {

const bool registered =
    register_kind<Summon, Entity>({.fields = {field("height", &Summon::height), field("z_speed", &Summon::z_speed),
                                              field("min_height", &Summon::min_height), field("tilt", &Summon::tilt),
                                              field("tint", &Summon::tint)}}) &&
    register_kind<SummonAttack, Entity>(
        {.fields = {field("goal_x", &SummonAttack::goal_x), field("goal_y", &SummonAttack::goal_y),
                    field("goal_lerp", &SummonAttack::goal_lerp)}});

SpriteId demon_picture() { return sprites().get("spr_summon", 24, 24, 4); }
SpriteId shot_picture() { return sprites().get("spr_summon_attack", 12, 12, 4); }
SpriteId shadow() { return sprites().get("spr_companion_shadow", 16, 8, 1); }

bool at_sea_level() { return has_runtime() && rt().scene() == scene::level_sea; }

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

void bring_companions(hero::Hero& h) {
    if (progression::has_ability(DogHelper::shadow_ability)) rt().create<DogHelper>(h.x - 128, h.y);
    if (progression::has_ability(Summon::summon_ability)) rt().create<Summon>(h.x - 128, h.y);
}

// Event 8 makes each dog read its slot count again, which also empties its slots.
void dog_new_level() {
    rt().each(DogHelper::kind_number, [](Entity& e) { e.event_user(8); });
}

}  // namespace

double Summon::shot_interval() { return progression::ability_e2(summon_ability) * 30; }

void Summon::on_create() {
    sprite_index = demon_picture();
    image_speed = 0;
    height = 64;
    z_speed = rng().real_range(1, 2);
    min_height = static_cast<double>(rng().whole(56, 72));
    goal_x = x;
    goal_y = y;
}

void Summon::on_step() {
    depth = -y;
    height += z_speed;
    z_speed -= 0.9;
    if (z_speed < 0) {
        image_speed = 0;
        image_index = 0;
    } else {
        image_speed = 0.5;
    }
    // `rot_dir` flips at each beat, so the same rise and fall tilts the demon to alternate sides,
    // at most 15 degrees.
    tilt = std::clamp(tilt + rot_dir * z_speed, -15.0, 15.0);
    if (height < min_height) wing_beat();
    if (timer(0) > 0) speed = 0;
    shoot();
    // The flash starts 20 frames before the next shot is ready; at 0.05 a step it fades in about
    // the same time.
    if (timer(1) == 20) {
        tint_color = ready_tint;
        tint = 1;
    }
    if (tint > 0) tint = std::max(tint - 0.05, 0.0);
}

void Summon::wing_beat() {
    rot_dir = -rot_dir;
    image_index = 1;
    min_height = static_cast<double>(rng().whole(56, 72));
    // The new floor also sets the strength of the beat, so it has to be rolled first: a floor of
    // 72 gives 6, one of 56 about 4.67.
    z_speed = min_height / 72 * 6;
    const hero::Hero* h = hero::the_hero();
    if (!h) return;
    const bool fighting = h->player_combat == 1;
    // Only a present opponent replaces the remembered one, so the demon keeps its target if the
    // hero's reference goes empty during the fight.
    if (fighting && h->player_enemy.get()) enemy = h->player_enemy;
    if (const Entity* e = enemy.get(); e && fighting) {
        goal_x = e->x;
        goal_y = e->y;
    } else if (distance(x, y, h->x, h->y) < rest_reach) {
        // The rest timer also holds back a fight that starts meanwhile: the goal is set, but the
        // demon stays put until the timer ends.
        set_timer(0, rest_frames);
    } else {
        goal_x = h->x;
        goal_y = h->y;
    }
    if (timer(0) > 0) {
        speed = 0;
        return;
    }
    // The tilt bends the course by up to 60 degrees (4 x 15), and as it changes sides the demon
    // weaves towards its goal.
    direction = direction_360(x, y, goal_x, goal_y) + 4 * tilt;
    speed = fly_speed;
}

void Summon::shoot() {
    const hero::Hero* h = hero::the_hero();
    const Entity* e = enemy.get();
    // An enemy remembered from an earlier fight is not shot at, because the hero must be in combat
    // now and control must be 1.
    if (!h || !e || timer(1) > 0 || h->player_combat != 1 || frame_globals().control != 1) return;
    if (distance(x, y, e->x, e->y) >= shot_reach) return;
    set_timer(1, shot_interval());
    tint_color = shot_tint;
    tint = 1;
    // The shot starts at the demon's drawn position, raised by `height`, and its goal is a copy of
    // the enemy's position, so it does not home in.
    if (auto* shot = rt().create<SummonAttack>(x, y - height)) {
        shot->old_x = x;
        shot->old_y = y - height;
        shot->goal_x = e->x;
        shot->goal_y = e->y;
    }
}

void Summon::on_draw() {
    if (!at_sea_level()) gfx::draw_sprite_ext(shadow(), 0, x, y, 1, 1, 0, gfx::c_white, 1);
    const gfx::Colour blend = tint > 0 ? merge_colour(gfx::c_white, tint_color, tint) : gfx::c_white;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, tilt, blend, 1);
}

// --- the shot ---

void SummonAttack::on_create() {
    sprite_index = shot_picture();
    image_speed = 0.1;
    depth = -20000;
    audio_play_pitch("sfx_npc_disappear");
}

void SummonAttack::on_step() {
    // Ten additions of 0.1 starting from 0 leave a double just under 1, for which a plain < would
    // still hold.
    if (real_lt(goal_lerp, 1)) {
        if (const board::Controller* c = board::controller()) {
            const double step = c->world_speed + c->speed_bonus;
            const double d = board_globals().world_direction * M_PI / 180;
            const double dx = step * std::cos(d), dy = -step * std::sin(d);
            // Start and goal both shift with the board's scrolling, so the flight stays aimed at
            // the same place on the moving ground. The sine is negated because y grows downwards:
            // direction 90 moves them up.
            old_x += dx, old_y += dy, goal_x += dx, goal_y += dy;
        }
        x = old_x + (goal_x - old_x) * goal_lerp;
        y = old_y + (goal_y - old_y) * goal_lerp;
        goal_lerp += 0.1;
        image_angle = direction_360(x, y, goal_x, goal_y);
        return;
    }
    // Whichever enemy is at the shot's last position is hit, even if it is not the one aimed at.
    // With none there the shot ends without effect.
    if (Entity* e = rt().at_point(x, y, foes::Enemy::kind_number)) {
        if (foes::Opponent* o = foes::as_opponent(e)) {
            const double damage = progression::ability_e1(Summon::summon_ability);
            o->energy -= damage;
            show_damage_points(o->x, o->bounds().top, damage, false);
            o->tint_red = 0.5;
            worlds::hit_effect_at(o->x, o->y);
            audio_play_pitch("sfx_hit");
        }
    }
    destroy();
}

void SummonAttack::on_draw() {
    if (!at_sea_level()) gfx::draw_sprite_ext(shadow(), 0, x, y + 24, 0.5, 0.5, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, image_angle, gfx::c_white, 1);
}

void install() {
    fill_slot(hero::hero_hooks().bring_companions, &bring_companions, "hero bring_companions");
    fill_slot(combat::level_up_hooks().dog_new_level, &dog_new_level, "level_up dog_new_level");
}

}  // namespace pelg::companions
