#pragma once
// What the hero fights in turns: the enemy parent (`enemy`), the boss parent (`boss`) and
// the obstacle parent (`attackable_block`) all derive from this class, so the hero's fight
// reads and writes one set of fields whatever it faces. Each parent gives the fields its
// own start values in its create handler; the fight never assumes more than is here.
//
// Damage lowers `energy` (it may hold fractions); 0 or less is a defeat, which the
// opponent's own step notices. A removal without a defeat gives nothing.
#include <array>

#include "frame/colour_ramp.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::foes {

// The statuses a blow may inflict (`status_attack`).
enum StatusKind : int {
    status_poison = 0,
    status_paralysis = 1,
    status_confusion = 2,
    status_blindness = 3,
    status_absorb = 4,
    status_none = 5
};

// The hit pictures a blow shows on what it strikes.
inline constexpr double hit_blade = 528, hit_blunt = 529, hit_enemy_a = 530, hit_enemy_b = 531;

class Opponent : public Entity {
public:
    // --- stats ---
    double level = 1;
    double attack = 1;  // damage of its blow; 0: it never strikes
    double energy = 0;  // current health, may be fractional
    double max_energy = 1;
    double agility = 1;                      // the hero strikes first unless his agility is below it
    double experience = 0;                   // before the level multiplier
    std::array<double, 3> item{64, 64, 64};  // drop slots: entity numbers
    std::array<double, 3> item_no{0, 0, 0};  // and how many of each
    double attack_effect = hit_blunt;        // hit picture shown on the hero when it strikes
    double status_attack = status_none;
    double status_attack_chance = 0;  // 0 to 1; above 1 always
    double status_attack_length = 0;  // frames

    // --- how it takes blows ---
    double attack_possible = 1;  // 0: the hero's blows are blocked
    double evade = 0;            // not 0: the hero's blows miss
    double block = 0;            // the white flash after a blocked blow, set to 1 and faded by the kind
    double height = 0;           // drawn this far above its ground point; 10 or more is airborne
    double z_speed = 0;
    double shadow_y = 0;
    double tint_red = 0;  // red hit tint, 0 to 1 (critical hits set 1.5)

    // --- its bar ---
    double lost_energy = 1;       // the trailing drain marker
    double lose_energy_wait = 0;  // 1 while the marker drains
    double bar_y = 0;

    // --- statuses (frames left) and their pictures ---
    double status_poison = 0, status_poison_show = 0, status_paralysis = 0, status_confusion = 0, status_blindness = 0;
    double status_paralysis_index = 0, status_confusion_index = 0, status_blindness_index = 0;
    double fireball_hit = 0, icelance_hit = 0, salvation = 0;

    // The entity's colour ramp (`colorIn0`, `colorIn1`, `colorOut0`, `colorOut1`).
    ColourRamp ramp;
};

// The opponent an entity is, or nothing (an entity of another kind).
inline Opponent* as_opponent(Entity* e) { return dynamic_cast<Opponent*>(e); }

}  // namespace pelg::foes
