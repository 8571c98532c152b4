#pragma once
// What the Horde's last form throws and how its fight ends.
//
// Twins of the first form's kinds, which behave as their twins but for the boss they
// belong to: the glowing spawn (`horde_last_boss_enemy_spawn`) that becomes a devil
// (`enemy_horde_devil`, 346, which leaves no corpse), and the flare over the face
// (`horde_last_boss_spawn_effect`).
//
// Borrowed attacks, each the earlier boss's kind with its own differences:
//   `horde_goo`         the forest boss's goo: spat at 3 to 10, rising 1.3 per speed, one
//                       sound for a volley, a status attack by difficulty, drawn above
//                       everything in the air and among the board's things on the ground
//   `horde_flamethrow`  the ruins boss's jet, aimed by the column the face rests at and
//   `horde_flame`       straight down between columns; its flames burn only with input
//                       on, for 5, 7.5, 10 or 20 % of the hero's health
//   `horde_oil`         the sea boss's ink blob, painted onto the last form's ink layer
//
// The ending: twelve `horde_crystal_shard`s leave the hero during the defeat, rise, stop
// and gather above him into the `horde_crystal`, which hides the boss, draws its face,
// forms, and pulls the Horde in before the ending's scene.
#include <array>

#include "bosses/forest/forest_boss_parts.hpp"
#include "bosses/horde/horde_demons.hpp"
#include "bosses/ruins/ruins_boss.hpp"
#include "bosses/sea/sea_boss_parts.hpp"
#include "frame/colour_ramp.hpp"
#include "frame/particle_presets.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/random.hpp"

namespace pelg::bosses::horde {

class HordeLastBoss;

class HordeLastBossEnemySpawn : public HordeBossEnemySpawn {
public:
    static constexpr KindNumber kind_number = kind::horde_last_boss_enemy_spawn;
    static constexpr const char* kind_name = "horde_last_boss_enemy_spawn";

protected:
    const foes::Opponent* thrower() const override;
    void become_foe() override;
};

class HordeLastBossSpawnEffect : public HordeEnemySpawnEffect {
public:
    static constexpr KindNumber kind_number = kind::horde_last_boss_spawn_effect;
    static constexpr const char* kind_name = "horde_last_boss_spawn_effect";

protected:
    const foes::Opponent* followed() const override;
};

class EnemyHordeDevil : public EnemyHordeDemon {
public:
    static constexpr KindNumber kind_number = kind::enemy_horde_devil;
    static constexpr const char* kind_name = "enemy_horde_devil";

protected:
    const foes::FoeLook& look() const override;
    void leave_remains() override {}  // no corpse: nothing can be thrown at the last form
};

// --- the goo ---

// The goo's values by difficulty 1 to 4 (the nearest for any other value).
struct GooTerms {
    double length_factor;  // of the status's base seconds
    double chance;         // that the status takes hold
    double slow_frames;    // the slow on contact
};
GooTerms goo_terms(double difficulty);
// The base seconds of a status (0 poison, 1 paralysis, 2 confusion, 3 blindness).
inline constexpr std::array<double, 4> goo_status_seconds{9, 15, 18, 15};
inline constexpr double horde_goo_slowness = 0.3;

class HordeGoo : public ForestBossGoo {
public:
    static constexpr KindNumber kind_number = kind::horde_goo;
    static constexpr const char* kind_name = "horde_goo";

    double status_attack = 0, status_attack_chance = 0, status_attack_length = 0;

    void on_create() override;
    void on_collision(Entity& other) override;

protected:
    Spit spit() const override { return {.slowest = 3, .fastest = 10, .rise = 1.3, .sound_over_sound = false}; }
    double air_depth() const override { return -(y + 30000); }
    double ground_depth() const override { return -y; }
};

// --- the flamethrower ---

// The jet's direction (-1 down-left, 0 down, 1 down-right) for the boss's x and a roll in
// 0 to 1: straight down unless the boss lies strictly inside one of the five windows.
int flame_direction(double boss_x, double roll);
// The shares of the hero's full health a flame takes, by difficulty 1 to 4.
inline constexpr std::array<double, 4> horde_flame_shares{0.05, 0.075, 0.10, 0.20};

class HordeFlamethrow : public ruins::RuinsBossFlamethrow {
public:
    static constexpr KindNumber kind_number = kind::horde_flamethrow;
    static constexpr const char* kind_name = "horde_flamethrow";

    void on_create() override;

protected:
    ruins::RuinsBossFlame* make_flame(double fx, double fy) override;
};

class HordeFlame : public ruins::RuinsBossFlame {
public:
    static constexpr KindNumber kind_number = kind::horde_flame;
    static constexpr const char* kind_name = "horde_flame";

    double depth_lift() const override { return 8000; }

protected:
    std::array<double, 4> burn_shares() const override { return horde_flame_shares; }
    bool burns_with_input_only() const override { return true; }
};

// --- the ink ---

class HordeOil : public sea::SeaBossOil {
public:
    static constexpr KindNumber kind_number = kind::horde_oil;
    static constexpr const char* kind_name = "horde_oil";

protected:
    void paint_landed() override;
};

// The last form's ink: the start of the attack (layer cleared, alpha 1, a new angle, the
// first blob in 20 frames), a blob on timer 8, the overlay, and the layer's release.
void start_ink(HordeLastBoss& b);
void throw_ink_blob(HordeLastBoss& b);
void draw_ink(HordeLastBoss& b);
void free_ink(HordeLastBoss& b);

// --- the crystal ---

inline constexpr double shard_gravity = 0.3, shard_speed = 5;
inline constexpr double crystal_lift = 192, crystal_reach = 24;

// Launches shard `k` (0 to 11) from the hero standing at (hx, hy).
void launch_crystal_shard(double hx, double hy, int k);

class HordeCrystalShard : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_crystal_shard;
    static constexpr const char* kind_name = "horde_crystal_shard";

    double phase = 0;  // 0 rising, 1 gathering
    double y_start = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class HordeCrystal : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_crystal;
    static constexpr const char* kind_name = "horde_crystal";

    double crystal = 1;  // shards gathered, the creating one included
    double phase = 0;    // 0 gathering, 1 forming, 2 absorbing, 3 done
    double col_lerp = 0, col_add = 0;
    double bg_alpha = 0, crystal_alpha = 0;
    double horde_lerp1 = 0, horde_lerp2 = 0;
    double boss_x = 384, boss_y = 320;  // the Horde's place at the crystal's creation
    double sounded = 0;                 // picture frames whose sound has played
    // The Horde's quadrilateral, corners 0 to 3 = top left, top right, bottom right,
    // bottom left: from the 256-pixel square around the boss (`old_`) to the 128-pixel
    // square around the crystal (`new_`); the top corners move by `horde_lerp1`, the
    // bottom ones by `horde_lerp2`.
    std::array<double, 4> old_x{}, old_y{}, new_x{}, new_y{}, corner_x{}, corner_y{};
    ColourRamp ramp;  // dark parts red, light parts yellow
    ParticleEffect sparkles;

    // The corners for the two lerps (the step keeps `corner_x`, `corner_y` so).
    void place_corners();

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_draw() override;
    void on_draw_overlay() override;
    void on_destroy() override { sparkles.free(); }
    void on_scene_end() override { sparkles.free(); }

private:
    Random looks_;  // the face's trembling and the rim's pulse, drawn anew each frame
};

}  // namespace pelg::bosses::horde
