#pragma once
// Two ranged attacks of the Horde, thrown by either of its forms. The pulsar fireball
// (`horde_pulsar_fireball`) arcs onto a tile at or below the hero's row, trailing still
// copies of itself (`horde_pulsar_echo`); the tile it lands on is sealed shut, and its
// pulse (`horde_pulsar_impact`) runs over two rings of tiles, 10 and 20 frames later,
// bouncing them, throwing the hero toward its centre, bursting chests and shattering
// crystal walls. The poison cloud (`horde_poison_cloud`) drifts down over the board and
// poisons the hero once.
#include "foes/opponent.hpp"
#include "ids/bosses_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::bosses::horde {

// Random draws of the fireball's target before it settles for the hero's own tile.
inline constexpr int target_draws = 400;
// The poison's length at difficulty 1 to 4.
double poison_frames(double difficulty);

// A target tile for a fireball: a random tile whose centre lies below the hero's y - 128
// and above the view's height + 144; after `target_draws` draws the tile under the hero,
// or the tile nearest to him. Whether one was found.
bool pulsar_target(double& x, double& y);

class HordePulsarFireball : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_pulsar_fireball;
    static constexpr const char* kind_name = "horde_pulsar_fireball";
    double height = 48;
    double z_speed = 4.5;
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0;
    double goal_lerp = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;

private:
    void land();
};

class HordePulsarEcho : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_pulsar_echo;
    static constexpr const char* kind_name = "horde_pulsar_echo";

    void on_create() override;
    void on_step() override;
};

class HordePulsarImpact : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_pulsar_impact;
    static constexpr const char* kind_name = "horde_pulsar_impact";
    static constexpr int life = 30, first_ring_at = 20, second_ring_at = 10;
    // The rings still to run: a ring whose frame comes while input is off waits for input
    // instead of being lost, and the impact stays (unseen) until both have run.
    double rings_done = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_animation_end() override { visible = false; }

    // One ring of four tiles at `reach` pixels.
    void pulse(double reach);
};

class HordePoisonCloud : public foes::Opponent {
public:
    static constexpr KindNumber kind_number = kind::horde_poison_cloud;
    static constexpr const char* kind_name = "horde_poison_cloud";
    static constexpr double start_speed = 8, drag = 0.975, fade_below = 0.5, spent = 0.4;
    static constexpr double cloud_haze = 0.6;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
};

}  // namespace pelg::bosses::horde
