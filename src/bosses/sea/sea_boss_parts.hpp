#pragma once
// The sea boss's three mechanisms, each a kind of its own: the wound on its head
// (`sea_boss_wound`), which opens once every tentacle is gone and paralyses the boss after
// twelve taps; the tentacles (`sea_boss_tentacle`, a child of `enemy`, fought like any foe
// while surfaced, and `sea_boss_tentacle_underwater`, their travel between places); and
// the ink blobs (`sea_boss_oil`), which fly from the boss and are painted once onto its ink
// layer when they land.
#include "bosses/sea/sea_boss.hpp"
#include "foes/enemy.hpp"
#include "frame/particle_presets.hpp"
#include "ids/bosses_kinds.hpp"

namespace pelg::bosses::sea {

class SeaBossWound : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sea_boss_wound;
    static constexpr const char* kind_name = "sea_boss_wound";
    static constexpr int taps = 12;
    static constexpr double tap_damage = 5;

    double open_wound = 0;
    double touch_num = taps;
    double scale_lerp = 2;
    double tint_red = 0;
    double stun_index = 0;
    ParticleEffect particles;

    SeaBossWound();
    // A tap on it (on the open wound: Algorithm of the twelve taps; closed: a dull sound).
    void tap();

    void on_create() override;
    void on_end_step() override;
    void on_pressed(const TouchEvent& e) override;
    void on_destroy() override;
    void on_scene_end() override;
    void on_draw() override;
};

class SeaBossTentacle : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::sea_boss_tentacle;
    static constexpr const char* kind_name = "sea_boss_tentacle";
    static constexpr int spike_timer = 5;
    static constexpr double kill_cost = 20;

    double spike_phase = 0;

    SeaBossTentacle();
    bool spiked() const { return timer(spike_timer) >= 1; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_destroy() override;
};

class SeaBossTentacleUnderwater : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sea_boss_tentacle_underwater;
    static constexpr const char* kind_name = "sea_boss_tentacle_underwater";
    static constexpr int dive_spike_frames = 60;
    static constexpr int shield_frames = 9000000;

    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0, goal_lerp = 1;
    double spike = 0, shield = 0;

    // Sends it from where it stands to a point.
    void send_to(double gx, double gy);
    // Rises now: the splash, a tentacle at its place (spiked as it is marked), its marker
    // gone; it removes itself. The tentacle made.
    SeaBossTentacle* surface(bool shake);

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_destroy() override;
};

class SeaBossOil : public Entity {
public:
    static constexpr KindNumber kind_number = kind::sea_boss_oil;
    static constexpr const char* kind_name = "sea_boss_oil";

    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0, goal_lerp = 1;

    bool flying() const { return goal_lerp < 1; }
    void throw_to(double gx, double gy);

    void on_create() override;
    void on_step() override;
    void on_draw() override;

protected:
    // On landing: the blob paints itself onto its boss's ink layer (the sea boss's here).
    virtual void paint_landed();
};

// The boss's wound, when there is one.
SeaBossWound* the_wound();

}  // namespace pelg::bosses::sea
