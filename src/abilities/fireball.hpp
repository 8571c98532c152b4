#pragma once
// Fireball's flying parts. The tap makes floor(E1 / 5) `fireball`s at the hero, each
// carrying E1 / that count; each flies off in a random heading and homes in on its
// target, rising and sinking toward the target's height, and bursts within 32 pixels of
// it. A fireball whose target has gone turns to the nearest enemy (never to a boss on its
// own); when no enemy and no boss is left it vanishes. Its `fireball_explosion` on the
// target takes the damage ten frames later from the enemy (else the boss) under its
// point; a second explosion at the fireball's own point is only a picture.
#include "ids/abilities_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::abilities {

// How many fireballs a Fireball value 1 makes (floor(value / 5), none below 5), and the
// damage of each (the value shared among them).
int fireball_count(double value1);
double fireball_damage(double value1);

class Fireball : public Entity {
public:
    static constexpr KindNumber kind_number = kind::fireball;
    static constexpr const char* kind_name = "fireball";
    static constexpr double arrival = 32;
    Ref<Entity> target;
    double damage = 0;
    double height = 64, z_speed = 0;
    double steer = 0.05;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
};

class FireballExplosion : public Entity {
public:
    static constexpr KindNumber kind_number = kind::fireball_explosion;
    static constexpr const char* kind_name = "fireball_explosion";
    static constexpr int delay = 10;
    double damage = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_animation_end() override { destroy(); }
};

// The entity of kind `enemy` whose box holds the point, else the `boss` whose box holds
// it; nothing when neither does.
Entity* foe_at(double x, double y);
// The height an entity flies or stands at (its `height`, 0 without one).
double height_of(const Entity& e);

}  // namespace pelg::abilities
