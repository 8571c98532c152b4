#pragma once
// The Horde face's demons. Its summoning sends glowing spawns (`horde_boss_enemy_spawn`)
// hopping to free tiles below it, under a flare over the face
// (`horde_enemy_spawn_effect`); each spawn becomes a demon (`enemy_horde_demon`, 342), a
// foe that opens its tile downward toward the hero. A demon the hero beats leaves a
// corpse (`horde_enemy_corpse`) flung away from him and bent toward the face by up to 30
// degrees; a corpse that reaches the face breaks a piece of its mask for 100.
#include <array>

#include "foes/enemy.hpp"
#include "foes/enemy_kinds.hpp"
#include "frame/particle_presets.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::bosses::horde {

inline constexpr int spawn_candidates = 100;
inline constexpr int trail_points = 10;
inline constexpr double demon_energy_mask_kill = -100000;

// The direction a corpse flies: `d` straight away from the hero, turned toward the face
// (`f`) by at most 30 degrees.
double corpse_direction(double d, double f);

class HordeBossEnemySpawn : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_enemy_spawn;
    static constexpr const char* kind_name = "horde_boss_enemy_spawn";
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0, goal_lerp = 0;
    double height = 0, z_speed = 5;
    double hue = 0;
    std::array<double, trail_points> prev_x{}, prev_y{}, prev_h{};

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;

protected:
    // The boss it flies from, and what it becomes at its flight's end; a twin names its own.
    virtual const foes::Opponent* thrower() const;
    virtual void become_foe();
};

class HordeEnemySpawnEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_enemy_spawn_effect;
    static constexpr const char* kind_name = "horde_enemy_spawn_effect";
    double boss_id = 0;
    double hue = 0;

    void on_create() override;
    void on_step() override;
    void on_animation_end() override { destroy(); }
    void on_draw() override;

protected:
    // The boss it follows; a twin names its own.
    virtual const foes::Opponent* followed() const;
};

class EnemyHordeDemon : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_horde_demon;
    static constexpr const char* kind_name = "enemy_horde_demon";
    ParticleEffect smoke;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_outside_view() override { destroy(); }
    void on_destroy() override;
    void on_scene_end() override;

protected:
    // Its look, and what a beaten one leaves (the demon its corpse); a twin gives its own.
    virtual const foes::FoeLook& look() const;
    virtual void leave_remains();
};

// The tile piece a demon leaves under it: opened on its lower side (`roll` picks one of
// the six downward pieces for a closed tile). Kind and rotation in `kind`, `rotation`.
void open_downward(int& kind, double& rotation, int roll);

class HordeEnemyCorpse : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_enemy_corpse;
    static constexpr const char* kind_name = "horde_enemy_corpse";
    double height = 0, z_speed = 5;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::bosses::horde
