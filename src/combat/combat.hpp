#pragma once
// The hero's fights: the combat check that starts a fight with what stands on his next
// tile, the turn cycle his step runs while he fights (his swing, the opponent's wind-up,
// the pause after every blow), the two blows and the break-off (`cancel_attack`).
//
// What he fights is a `foes::Opponent`: an enemy, a boss or an obstacle, found by the
// kind numbers of `combat_peers()`. The status conditions themselves belong to a part
// built later: the fight rolls the weapon's effects and the opponent's status attack and
// hands them over through `status_hooks()`, whose empty slots do nothing.
#include "foes/opponent.hpp"
#include "hero/hero.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::combat {

// Fills the hero's fight hooks; run by the game at boot.
void install();

// The kinds the combat check looks for: the enemy, obstacle and boss parents (their
// numbers are in `ids/`). Tests point the table at stand-in kinds.
struct CombatPeers {
    KindNumber enemy = kind::enemy;
    KindNumber boss = kind::boss;
    KindNumber obstacle = kind::attackable_block;
};
CombatPeers& combat_peers();

// The seams toward the status conditions. Every slot is empty by default.
struct StatusHooks {
    // Takes over the weapon effect `effect` (0 poison to 4 absorb) of strength `p` that a
    // blow has rolled against `target`. Empty: the fight sets the counters itself
    // (`apply_weapon_effect`).
    void (*weapon_effect)(foes::Opponent& target, int effect, double p) = nullptr;
    // The opponent's status attack on the hero after a hit (`check_status_attack`), with
    // the energy an absorb would carry.
    void (*check_status_attack)(foes::Opponent& attacker, hero::Hero& victim, double amount) = nullptr;
};
StatusHooks& status_hooks();

// roll(n): a whole number from 0 to n, both included.
double roll(double n);

// --- the fight, run as the hero ---
void check_for_events(hero::Hero& h);
void cancel_attack(hero::Hero& h);
// The turn cycle of one frame (the hero's step item 9).
void fight_turns(hero::Hero& h);
// The end of the pause (the hero's timer 0).
void next_swing(hero::Hero& h);
// One blow (the hero's user event 0): his when `combat_player_attack` is 1, else the opponent's.
void blow(hero::Hero& h);

// Rolls the five effects of the hero's weapon against a struck target, each on its own
// draw: poison, paralysis, confusion, blindness and, on a single blow only, absorb.
void evaluate_weapon_effects(hero::Hero& h, foes::Opponent& target, bool single);
// What an effect that took hold does to the target's counters (the default of the seam).
void apply_weapon_effect(foes::Opponent& target, int effect, double p);

// The hero's attack A: `weapon_attack` + `player_attack`.
double hero_attack();

}  // namespace pelg::combat
