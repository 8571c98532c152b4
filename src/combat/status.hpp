#pragma once
// The status conditions: poison, paralysis, confusion and blindness on the hero, enemies,
// obstacles and bosses, and absorb, which moves energy from one side to the other; the
// hero's own regeneration, immunity and slowness besides.
//
// An opponent's status attack on the hero (`check_status_attack`) goes against his
// armour's resistances and may be warded off by Purification; the weapon's effects on
// what he strikes are rolled by the fight (`evaluate_weapon_effects`). The ticks here run
// every frame: the hero's from his step, an enemy's from the enemy parent's step, an
// obstacle's from the obstacle parent's; bosses clear their counters themselves and so
// never keep a status.
//
// Counters are in frames and a condition holds while its counter is above 0. The poison
// tick counter `status_poison_show` runs down to -100 while poisoned; the first tick of a
// fresh fighter so comes 100 frames after the poisoning and every later one 120 frames
// after the one before. Poison never takes the last point of energy.
#include "foes/enemy.hpp"
#include "foes/opponent.hpp"
#include "hero/hero_hooks.hpp"
#include "platform/gfx/colour.hpp"

namespace pelg::combat {

// Fills the status hooks of the fight, the hero and the enemy parent; run by the game at boot.
void install_status();

// The colours of the falling arrows that show a status taking hold.
inline constexpr gfx::Colour arrows_poison = 65280, arrows_paralysis = 65535, arrows_confusion = 65535,
                             arrows_blindness = 8421504, arrows_absorb = 255;

// The message line keys of the statuses an attack sets on the hero (0 poison to 3 blindness).
inline constexpr const char* status_line_keys[4] = {"SE_poisoned", "SE_paralysed", "SE_confused", "SE_blinded"};

// The lowest the poison tick counter runs, and what a tick sets it to.
inline constexpr double poison_tick_at = -100, poison_tick_reset = 20;
// The regeneration heals whenever its counter passes a multiple of this.
inline constexpr double regeneration_period = 120;
// An obstacle's poison bites whenever its counter passes a multiple of this.
inline constexpr double obstacle_poison_period = 90;
// Purification, the slot-one ability that wards a status attack off.
inline constexpr int purification_ability = 18;
// The Regeneration ability in slot three and the hero's timer it heals on.
inline constexpr int regeneration_ability = 16;
inline constexpr int regeneration_timer = 10;

// Whether a counter that went from `before` to `after` (downward) reached or passed a
// multiple of `period` on the way, 0 included: from 121 to 120 it did, from 120 to 119 it
// did not. A counter with a fraction (a weapon's 133.2 frames of poison) still meets every
// multiple it passes.
bool passes_multiple(double before, double after, double period);

// Tries the attacker's status attack on the hero; `amount` is the energy an absorb carries.
void check_status_attack(foes::Opponent& attacker, hero::Hero& victim, double amount);

// Two falling arrows in a colour at the entity's top corners, 12 pixels above its top.
void status_arrows(const Entity& victim, gfx::Colour colour);

// The hero's ticks of one frame (his step, while his energy is above 0).
void hero_status_ticks(hero::Hero& h);
// The Regeneration ability's heal (the hero's timer 10), which starts the timer again;
// nothing while slot three holds another ability.
void regeneration_heal(hero::Hero& h);
// Timer 10's length: E2(16) x 30 frames, at least one frame.
double regeneration_interval();

// An enemy's ticks of one step: poison, then the count-down of paralysis and blindness.
void enemy_status_ticks(foes::Enemy& e);
// An obstacle's ticks of one step: its poison wears a share of its energy away, silently,
// then paralysis and blindness count down.
void obstacle_status_ticks(foes::Opponent& o);

}  // namespace pelg::combat
