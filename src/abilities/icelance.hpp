#pragma once
// Ice Lance's parts. The `icelance` grows out of the air above the hero and homes in on
// its target; on arrival it bursts: an `icelance_explosion` on the target (E1 damage and
// the target's agility times 0.6, twenty frames later), E1 `icelance_shard`s, and eight
// `icelance_spike`s flying out in the eight headings that skip the target. A spike that
// meets another enemy takes E1 / 2 from it and 0.8 of its agility and breaks; one that
// meets none breaks after E1 x 8 frames, or soon after reaching the view's edge. Shards
// are ice debris that bounce, come to rest and fade. A lance whose target has gone turns
// to the nearest enemy, and vanishes when no enemy and no boss is left.
#include "frame/particle_presets.hpp"
#include "ids/abilities_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::abilities {

// What the lance and its spikes leave of an agility.
inline constexpr double lance_agility_share = 0.6;
inline constexpr double spike_agility_share = 0.8;

class Icelance : public Entity {
public:
    static constexpr KindNumber kind_number = kind::icelance;
    static constexpr const char* kind_name = "icelance";
    static constexpr double arrival = 32;
    Ref<Entity> target;
    double steer = 0.05;
    ParticleEffect partSys_ice;

    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_scene_end() override { partSys_ice.free(); }
};

class IcelanceExplosion : public Entity {
public:
    static constexpr KindNumber kind_number = kind::icelance_explosion;
    static constexpr const char* kind_name = "icelance_explosion";
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_animation_end() override { destroy(); }
};

class IcelanceSpike : public Entity {
public:
    static constexpr KindNumber kind_number = kind::icelance_spike;
    static constexpr const char* kind_name = "icelance_spike";
    static constexpr double speed_start = 6;
    Ref<Entity> ignore;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_view_boundary() override;

private:
    void shatter();
};

class IcelanceShard : public Entity {
public:
    static constexpr KindNumber kind_number = kind::icelance_shard;
    static constexpr const char* kind_name = "icelance_shard";
    double height = 0, z_speed = 0, friction_rate = 0.1, spin = 0, scale = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// Shards thrown from a point.
void throw_shards(double x, double y, int count);

}  // namespace pelg::abilities
