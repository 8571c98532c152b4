#pragma once
// The behaviours that many world objects share, each in one place: the hazard hit on the
// hero, a world object's hit on an enemy, the throws that send pickups, shards and
// fragments flying, the hint hand near the edge the world flows toward, the tile glide,
// and the smallest helpers around them. The kinds of the worlds name these and add only
// what is their own.
#include <array>

#include "platform/runtime/entity.hpp"

namespace pelg::foes {
class Enemy;
}
namespace pelg::hero {
class Hero;
}

namespace pelg::worlds {

// --- the hazard hit ---

// A hazard's share of the hero's full health at difficulty 1, 2, 3 and 4.
using HazardShares = std::array<double, 4>;
inline constexpr HazardShares standard_shares{0.05, 0.10, 0.20, 0.30};

// What a hazard takes: max(1, floor(full health x share)); a difficulty outside 1 to 4
// counts as the nearest of them.
double hazard_amount(double max_health, double difficulty, const HazardShares& shares);

// Whether the hero stands where a ground hazard reaches him: no higher than `reach` and
// not jumping.
bool hero_on_ground(const hero::Hero& h, double reach = 0);

// Strikes the hero: the amount off `energy`, its floating number at his top edge, 20 hit
// sparks over him, his red flash, a hit effect on him, the view's shake for
// `shake_frames` (none for 0), `sfx_hit` and his hurt cry; the number stands
// `number_lift` higher (a hazard that holds him in the air lifts it by his height). A
// member plays its own sounds before calling and does its own extras after. The amount
// taken.
double strike_hero(hero::Hero& h, const HazardShares& shares, int shake_frames = 5, double number_lift = 0);

// --- hits on enemies ---

// A world object's hit on an enemy: floor(`max_energy` x share), at least `at_least`, off
// its `energy`, with the number, the red flash, a hit effect and `sfx_hit`. The amount.
double hurt_enemy(foes::Enemy& e, double share, double at_least = 0);

// --- throws ---

struct ThrowPreset {
    int speed_from, speed_to;  // whole pixels a frame
    double fric_from, fric_to;
    double height;
    double rise;  // the vertical speed as a multiple of the speed
};
inline constexpr ThrowPreset jewel_throw{6, 9, 0.04, 0.08, 0.1, 1.3};
inline constexpr ThrowPreset shard_throw{7, 10, 0.04, 0.08, 0.1, 1.3};
inline constexpr ThrowPreset low_shard_throw{6, 9, 0.05, 0.12, 0, 1};
inline constexpr ThrowPreset tree_throw{6, 8, 0.05, 0.12, 64, 1.3};
inline constexpr ThrowPreset spill{2, 6, 0.05, 0.12, 0, 1};

// Gives a thrown thing a random direction and the preset's motion: its `speed`,
// `direction`, and by name its `fric`, `height` and `z_speed`.
void throw_with(Entity& e, const ThrowPreset& p);
// Creates a thing of kind `kind` at a point and throws it; nothing while this build has
// no such kind.
Entity* throw_new(KindNumber kind, double x, double y, const ThrowPreset& p);

// --- small helpers ---

// Whether input acts (`control` 1).
bool input_on();
// The view shakes for `frames` when a level controller is there.
void shake_view(int frames);
// A `hit_effect` at a point, when this build has one.
void hit_effect_at(double x, double y);
// The same at a random offset of -24 to 24 pixels on each axis.
void hit_effect_near(double x, double y);
// The centre of an entity's shape (its position when it has none).
struct Point {
    double x, y;
};
Point centre_of(const Entity& e);
// The distance between two entities' shapes (0 when they overlap).
double shape_distance(const Entity& a, const Entity& b);
// Approaches a speed toward a point by `rate` in pixels a frame (a motion_add).
void accelerate_toward(Entity& e, double tx, double ty, double rate);

// --- the edge tap hint ---

// Whether a point lies within 256 pixels of the edge toward which the world flows.
bool in_hint_band(double x, double y);

// The hint hand an object shows once: `finger_tip` is 1 once it has shown it.
struct TapHint {
    double finger_tip = 0;
    // Run every frame: shows the hand (mode 0 single taps, 2 quick taps) at the owner once
    // the owner, still `wanted`, comes into the band.
    void step(const Entity& owner, bool wanted, int mode = 0);
};

// --- the tile glide ---

// A glide onto another tile over 50 frames, its goal riding the scroll.
struct TileGlide {
    double from_x = 0, from_y = 0, to_x = 0, to_y = 0;
    double fraction = 1;  // 1 at rest
    double height = 0, z_speed = 0;

    void start(double x, double y, double goal_x, double goal_y, bool hop);
    bool gliding() const { return fraction < 1; }
    // One frame: the scroll's movement of this frame on both ends, the fraction, the hop;
    // sets the entity's position.
    void step(Entity& e, double scroll_x, double scroll_y);
};

// The scroll's movement in this frame, as the board will move in the controller's end
// step (the plan's speed plus `speed_bonus` along `world_direction`), none while the world
// stands.
Point scroll_motion();

}  // namespace pelg::worlds
