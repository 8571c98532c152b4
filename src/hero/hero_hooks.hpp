#pragma once
// What the rest of the game reaches the hero by without his class: the hero of the running
// scene, the hooks that later parts fill, the naming of kinds, the Horde's catch and the
// ability values he reads. A header that only names him includes this one; a file that
// reads or moves his fields includes hero/hero.hpp.
#include "platform/runtime/kind.hpp"

namespace pelg {
class Entity;
}

namespace pelg::hero {

class Hero;

// The seams toward the parts of the game built around the hero. Every hook is empty by
// default (the part does nothing yet).
struct HeroHooks {
    // The combat check at the end of every step choice: whether the next tile holds an
    // opponent (and the start of the fight). Without it a pending cancel is dropped.
    void (*check_for_events)(Hero& h) = nullptr;
    // Ends the fight (`cancel_attack`); without it the hero only leaves the fight.
    void (*cancel_attack)(Hero& h) = nullptr;
    // Step item 9: the fight's turns (with the tutorial's hint to flee).
    void (*fight_turns)(Hero& h) = nullptr;
    // Timer 0: the next swing. User event 0: one blow.
    void (*next_swing)(Hero& h) = nullptr;
    void (*blow)(Hero& h) = nullptr;
    // Step item 16: the status effects' ticks. Without it the hero's own default runs
    // (the slowness recovers, a pose ends when its `status_slow` runs out).
    void (*status_ticks)(Hero& h) = nullptr;
    // Timer 10: the regeneration heal.
    void (*regeneration)(Hero& h) = nullptr;
    // The fall with energy 0 or less, every frame he is down: the death sequence, or the
    // last wish's ghost. The hero then shows his tombstone either way.
    void (*death)(Hero& h) = nullptr;
    // User events 9 (game over) and 10 (leaderboard button).
    void (*game_over_event)(Hero& h, int n) = nullptr;
    // The weapon picture and hit spark (`get_weapon_sprite`) and the weapon's pose of a frame.
    void (*weapon_sprite)(Hero& h) = nullptr;
    void (*weapon_pose)(Hero& h) = nullptr;
    // The companions he brings at his creation.
    void (*bring_companions)(Hero& h) = nullptr;
    // The heart-chest hint after a flight in the tutorial level.
    void (*tutorial_flee_hint)(Hero& h) = nullptr;
    // The overlay layer: the status display.
    void (*status_display)(Hero& h) = nullptr;
};
HeroHooks& hero_hooks();

// Fills what the hero gives other subsystems (the Horde's catch); run by the game at boot.
void install();

// The hero of the running scene, or nothing.
Hero* the_hero();

bool exists_named(const char* name);

// The Horde's catch (a hand, the view's edge, the desert's top band): counts it, and
// throws the hero half a screen against the flow, hurting him by the difficulty (nothing
// in the tutorial level). Whether he was thrown.
bool horde_catch(Hero& h);
// The share of his health a catch costs at a difficulty (1 to 4; 0 otherwise).
double horde_share(double difficulty);

// Ability values the hero reads (0 when the ability is not held).
double ability_value_1(double ability);
double ability_value_2(double ability);

}  // namespace pelg::hero
