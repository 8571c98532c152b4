// The status conditions: the status attack on the hero, the ticks of the hero, enemies and
// obstacles, and the Regeneration ability's heal.
#include "combat/status.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/controller.hpp"
#include "combat/combat.hpp"
#include "combat/weapon.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::combat {

using foes::Opponent;
using hero::Hero;

namespace {

constexpr double swing_top = 3.9999;

// One whole angle from 45 to 135 degrees, in radians.
double bubble_angle() { return static_cast<double>(rng().whole(45, 135)) * std::numbers::pi / 180; }

// Now and then a poison bubble rises beside a poisoned fighter, one at a time in the scene.
void poison_bubble(const Entity& e) {
    if (hero::exists_named("poison_effect")) return;
    if (!(rng().real() < 0.05)) return;
    const double a = bubble_angle(), b = bubble_angle();
    create_named("poison_effect", e.x + 32 * std::cos(a), e.y - 32 * std::sin(b));
}

// The poison tick counter's step of one poisoned frame: down by 1, to -100 at the lowest.
void run_down_tick_counter(double& show) { show = std::max(poison_tick_at, show - 1); }

void count_down(double& counter) { counter = std::max(0.0, counter - 1); }

void hurt_cry() { audio_play(progression_globals().gender == 1 ? "sfx_princess_damage" : "sfx_prince_damage"); }

// The counter of a status on the hero (0 poison to 3 blindness).
double* hero_counter(Hero& h, int status) {
    switch (status) {
    case foes::status_poison:
        return &h.status_poison;
    case foes::status_paralysis:
        return &h.status_paralysis;
    case foes::status_confusion:
        return &h.status_confusion;
    case foes::status_blindness:
        return &h.status_blindness;
    default:
        return nullptr;
    }
}

constexpr gfx::Colour status_arrow_colours[4] = {arrows_poison, arrows_paralysis, arrows_confusion, arrows_blindness};

// The hero's poison of one frame.
void hero_poison(Hero& h) {
    if (h.status_poison <= 0) return;
    ProgressionGlobals& g = progression_globals();
    h.status_poison -= 1;
    run_down_tick_counter(h.status_poison_show);
    poison_bubble(h);
    if (g.energy > 1) {
        if (real_le(h.status_poison_show, poison_tick_at)) {
            if (board::Controller* c = board::controller()) c->set_timer(0, 5);
            h.status_poison_show = poison_tick_reset;
            create_named("hit_effect", h.x, h.y - 8);
            g.energy -= 1;
            show_damage_points(h.x, h.outline_top(), 1, false);
            hurt_cry();
        }
    } else {
        h.status_poison = 0;  // never the last point
    }
}

// The graveyard's regeneration of one frame, and the fading of its tint.
void hero_regeneration(Hero& h) {
    ProgressionGlobals& g = progression_globals();
    if (h.status_regena > 0 && g.energy > 0) {
        const double before = h.status_regena;
        h.status_regena = std::max(0.0, h.status_regena - 1);
        if (passes_multiple(before, h.status_regena, regeneration_period)) {
            const double heal = std::max(1.0, 0.05 * Hero::max_health());
            g.energy += heal;
            show_heal_points(h.x, h.outline_top(), heal);
            h.status_regena_show = 20;
        }
    }
    count_down(h.status_regena_show);
}

// The slowness of one frame: a held slowness runs out (and a pose ends with it), a free
// one drifts back toward 1.
void hero_slowness(Hero& h) {
    if (h.status_slow > 0) {
        h.status_slow = std::max(0.0, h.status_slow - 1);
        if (h.status_slow > 0 || h.shows_class_picture() || h.lies_down()) return;
        h.show_class_picture();
        h.image_index = Hero::facing_block(h.new_direction);
        if (h.player_combat == 1 && h.combat_player_attack == 1) {
            get_weapon_ani(h, h.new_direction);
            h.player_image = h.slash_direction == 1 ? 0 : swing_top;
            h.image_index = Hero::facing_block(h.new_direction) + 3;
            h.set_timer(0, -1);
            h.status_slowness = 1;
        }
        return;
    }
    if (h.status_slowness > 1) h.status_slowness -= 0.05;
    if (h.status_slowness < 1) h.status_slowness += 0.05;
}

// An enemy's poison of one frame: a bite of the larger of 1 and 5 percent of its full
// health, never the last.
void enemy_poison(foes::Enemy& e) {
    if (e.status_poison <= 0) return;
    e.status_poison -= 1;
    run_down_tick_counter(e.status_poison_show);
    poison_bubble(e);
    const double bite = std::max(1.0, 0.05 * e.max_energy);
    if (e.energy > bite) {
        if (real_le(e.status_poison_show, poison_tick_at)) {
            create_named("hit_effect", e.x, e.y - 8);
            show_damage_points(e.x, e.bounds().top, bite, false);
            e.energy -= bite;
            e.status_poison_show = poison_tick_reset;
            audio_play("sfx_hit");
        }
    }
    if (e.energy <= bite) e.status_poison = 0;
}

}  // namespace

bool passes_multiple(double before, double after, double period) {
    if (!(period > 0) || !(after < before)) return false;
    // Within the tolerance a counter that stands on a multiple is on it.
    const double high = std::ceil(before / period - real_tolerance), low = std::ceil(after / period - real_tolerance);
    return low < high;
}

void status_arrows(const Entity& victim, gfx::Colour colour) {
    const Bounds b = victim.bounds();
    const bool boxed = b.type != Bounds::Type::none;
    const double left = boxed ? b.left : victim.x, right = boxed ? b.right : victim.x, top = boxed ? b.top : victim.y;
    for (double ax : {left, right})
        if (Entity* a = create_named("status_down", ax, top - 12)) a->image_blend = colour;
}

void check_status_attack(Opponent& attacker, Hero& victim, double amount) {
    const ProgressionGlobals& g = progression_globals();
    // Purification wards off whatever the attack would bring, absorb as well.
    if (g.ability_slot_one == purification_ability && roll(100) < hero::ability_value_1(purification_ability) &&
        attacker.status_attack_chance > 0) {
        create_named("purification_emitter", victim.x, victim.y);
        return;
    }
    const double k = attacker.status_attack;
    if (!(k >= 0 && k <= static_cast<double>(foes::status_absorb)) || k != std::floor(k))
        return;  // none, or no status at all
    const int status = static_cast<int>(k);
    if (!(rng().real() < attacker.status_attack_chance)) return;
    if (!(rng().real() > g.armor_effects[static_cast<std::size_t>(status)])) return;
    if (status == foes::status_absorb) {
        if (Entity* orb = create_named("absorb_effect", victim.x, victim.y)) {
            orb->set_field("goal_id", Value(victim.player_enemy.value()));
            orb->set_field("energy", Value(amount));
        }
        audio_play("sfx_bad_status");
        status_arrows(victim, arrows_absorb);
        play_haptic(20);
        return;
    }
    *hero_counter(victim, status) = std::max(0.0, attacker.status_attack_length);
    audio_play("sfx_bad_status");
    show_line(convert_string(text_get(status_line_keys[status])), gfx::c_white);
    status_arrows(victim, status_arrow_colours[status]);
    play_haptic(20);
}

void hero_status_ticks(Hero& h) {
    ProgressionGlobals& g = progression_globals();
    if (g.energy <= 0) return;
    // 1. Immunity clears every condition while it lasts.
    if (h.status_immunity > 0) {
        h.status_poison = h.status_paralysis = h.status_confusion = h.status_blindness = 0;
        h.status_immunity = std::max(0.0, h.status_immunity - 1);
    }
    // 2. Regeneration and poison cancel each other.
    if (h.status_poison > 0 && h.status_regena > 0) h.status_poison = h.status_regena = 0;
    const bool was_confused = h.status_confusion > 0;
    hero_poison(h);                       // 3
    hero_regeneration(h);                 // 4
    count_down(h.status_paralysis);       // 5
    count_down(h.status_confusion);       // 6
    if (was_confused) h.player_walk = 1;  // a confused hero cannot be stopped
    count_down(h.status_blindness);       // 7
    hero_slowness(h);                     // 8
}

double regeneration_interval() { return std::max(1.0, hero::ability_value_2(regeneration_ability) * 30); }

void regeneration_heal(Hero& h) {
    ProgressionGlobals& g = progression_globals();
    // Timer 10 serves Persuasion's lock as well: without the ability its end is no heal,
    // and the timer is not started again (it would hold the lock for ever).
    if (g.ability_slot_three != regeneration_ability) return;
    if (g.energy < Hero::max_health() && g.energy > 0) {
        const double heal = hero::ability_value_1(regeneration_ability);
        g.energy += heal;
        show_heal_points(h.x, h.outline_top(), heal);
        audio_play("sfx_regeneration");
        h.status_regena_show = 40;
        play_haptic(4);
    }
    h.set_timer(regeneration_timer, regeneration_interval());
}

void enemy_status_ticks(foes::Enemy& e) {
    enemy_poison(e);
    count_down(e.status_paralysis);
    count_down(e.status_blindness);
}

void obstacle_status_ticks(Opponent& o) {
    if (o.status_poison > 0) {
        const double before = o.status_poison;
        o.status_poison -= 1;
        if (o.energy > 1 && passes_multiple(before, o.status_poison, obstacle_poison_period)) {
            create_named("hit_effect", o.x, o.y - 8);
            o.energy -= std::max(1.0, 0.05 * o.energy);
        }
        if (o.energy <= 1) o.status_poison = 0;
    }
    count_down(o.status_paralysis);
    count_down(o.status_blindness);
}

void install_status() {
    fill_slot(status_hooks().check_status_attack, &check_status_attack, "combat check_status_attack");
    fill_slot(hero::hero_hooks().status_ticks, &hero_status_ticks, "hero status_ticks");
    fill_slot(hero::hero_hooks().regeneration, &regeneration_heal, "hero regeneration");
    fill_slot(foes::enemy_hooks().status_ticks, &enemy_status_ticks, "enemy status_ticks");
}

}  // namespace pelg::combat
