#pragma once
// The ruins' own creatures:
//   - `enemy_horde_imp` (149): a foe that flies in from the Horde's edge inside its cloud;
//     in the ruins level it waits hidden (and harmless) on its tile until the cloud arrives,
//     elsewhere (the endless run) it is there at once;
//   - `enemy_horde_imp_e` (150): the imp holding the level's crystal shard, which comes in
//     its cloud in every scene and throws the shard low whenever it goes during the level;
//   - `horde_imp_spawn` (151): the cloud, which grows in at the right edge, trails the
//     Horde's smoke and glides with a hop onto the imp's tile over 50 frames, shows the imp
//     and fades;
//   - `enemy_fire_demon` (152): a foe wrapped in flames that fires heal and water hurts;
//     one that wakes where another foe stands leaves again two frames later.
// The hellhound and the midboss fire demon are rows of the ruins' foes without behaviour
// of their own (water hurts them as well, ruins_water.cpp).
#include "foes/enemy.hpp"
#include "frame/particle_presets.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

class EnemyHordeImp : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_horde_imp;
    static constexpr const char* kind_name = "enemy_horde_imp";
    static constexpr double cloud_spread = 128;

    void on_create() override;

protected:
    // Whether it arrives in a cloud in the running scene.
    virtual bool comes_in_cloud() const;
};

class EnemyHordeImpE : public EnemyHordeImp {
public:
    static constexpr KindNumber kind_number = kind::enemy_horde_imp_e;
    static constexpr const char* kind_name = "enemy_horde_imp_e";
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_scene_end() override;

protected:
    bool comes_in_cloud() const override { return true; }
};

class HordeImpSpawn : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_imp_spawn;
    static constexpr const char* kind_name = "horde_imp_spawn";
    static constexpr double grow_rate = 0.05, fade_rate = 0.1, glide_rate = 0.02;

    double goal_x = 0, goal_y = 0;
    double goal_lerp = 0;
    Id enemy;
    double height = 0, z_speed = 0;
    double fade = 0;
    double start_x = 0, start_y = 0;
    bool started = false;
    ParticleEffect smoke;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override { smoke.free(); }
    void on_scene_end() override { smoke.free(); }
};

class EnemyFireDemon : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_fire_demon;
    static constexpr const char* kind_name = "enemy_fire_demon";
    static constexpr int crowd_timer = 1;

    ParticleEffect flames;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_destroy() override;
    void on_scene_end() override;
};

}  // namespace pelg::worlds
