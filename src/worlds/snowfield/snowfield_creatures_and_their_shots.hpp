#pragma once
// The snowfield's fighting creatures and what they shoot:
//   - `enemy_frozen_flame` (240): every 240 frames, telegraphed in the last 40, it launches
//     an ice missile unless five are in the scene already; its first fight ends the rhythm
//     for good;
//   - `enemy_cloud` (241): rests 180 frames (then 280), telegraphed in the last 40, then
//     breathes for 210 frames a cone of icy puffs straight down, one every few frames by
//     the difficulty;
//   - `enemy_yeti` (242): below 40 % of its energy each attack turn may end in a roar that
//     throws the hero away, confuses him and shakes the view; its defeat counts
//     (`stat_yeti_defeated`);
//   - `snowfield_breath` (244): an icy puff that grows and speeds up, hurts the grounded
//     hero, taps an ice block once and bursts chests;
//   - `snowfield_projectile` (245): the ice missile, which falls for 20 frames, homes on the
//     hero for 120 and then flies straight on; a hit on the grounded hero encases him in a
//     block of ice (`stat_icerocket_hit`).
// The snowman (239) and the midboss frozen flame (243) have no behaviour of their own:
// they are rows of the snowfield's looks table.
#include "foes/enemy.hpp"
#include "frame/particle_presets.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

// The icy puffs of a cloud by difficulty 1 to 4 (a value outside counts as the nearest).
struct BreathRow {
    int frames_between_puffs;
    int lifetime;
};
BreathRow breath_row(double difficulty);
inline constexpr HazardShares breath_shares{0.025, 0.05, 0.10, 0.20};

class EnemyFrozenFlame : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_frozen_flame;
    static constexpr const char* kind_name = "enemy_frozen_flame";
    static constexpr int rhythm_timer = 1;
    static constexpr int rhythm = 240;
    static constexpr int missile_cap = 5;  // ice missiles in the scene at most

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

class EnemyCloud : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_cloud;
    static constexpr const char* kind_name = "enemy_cloud";
    static constexpr int rest_timer = 1, breath_timer = 2, puff_timer = 3;
    static constexpr int first_rest = 180, rest = 280, breath = 210;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

class EnemyYeti : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_yeti;
    static constexpr const char* kind_name = "enemy_yeti";
    static constexpr double roar_from_frame = 3.6;
    static constexpr double roar_chance = 0.4;
    static constexpr double roar_below = 0.4;  // of its full energy
    static constexpr double roar_length = 192;
    static constexpr int roar_confusion = 300;

    void on_create() override;
    void on_step() override;
    void on_destroy() override;

    // The roar: the hero thrown away from it and confused, the view shaken.
    void roar();
};

class SnowfieldBreath : public Entity {
public:
    static constexpr KindNumber kind_number = kind::snowfield_breath;
    static constexpr const char* kind_name = "snowfield_breath";
    static constexpr int life_timer = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
};

// A puff from a point, at a speed and a direction.
SnowfieldBreath* breathe(double x, double y, double speed, double direction);

class SnowfieldProjectile : public Entity {
public:
    static constexpr KindNumber kind_number = kind::snowfield_projectile;
    static constexpr const char* kind_name = "snowfield_projectile";
    static constexpr int fall_timer = 0, homing_timer = 1;
    static constexpr int fall = 20, homing = 120;

    double steady = 0;  // 1 once it no longer turns
    ParticleEffect trail;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override { destroy(); }
    void on_draw() override;
    void on_destroy() override { trail.free(); }
    void on_scene_end() override { trail.free(); }
};

}  // namespace pelg::worlds
