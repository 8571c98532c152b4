#pragma once
// The abilities in play: the effect kinds of the fights and abilities (this folder's
// kinds), the skill button, and the taps that carry out an armed ability on a foe.
// `install()` fills the seams the level controller, the enemy parent and the boss parent
// leave for them.
#include "platform/runtime/entity.hpp"

namespace pelg::foes {
class Enemy;
}

namespace pelg::abilities {

// A tap on an enemy while a target ability may be armed: Fireball and Ice Lance fly at
// it, Persuasion turns it into a chest, Salvation releases it. Whether an ability acted.
bool tap_enemy(foes::Enemy& e, const TouchEvent& t);

// Run by the game at boot.
void install();

}  // namespace pelg::abilities
