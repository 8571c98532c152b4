#pragma once
// The desert's hazards and objects besides its creatures:
//   - `desert_sandstorm` (228): a storm drifting across the scroll that seizes a hero on
//     the ground (`stat_sandstorm_hit`), holds him spinning in the air for 180 frames with
//     two ticks of damage whatever the input lock, and throws him away; it bursts chests;
//   - `desert_moving_sand` (229): a current on one tile that speeds a hero walking with it
//     up to twice his pace and slows one walking against it down to a fifth;
//   - `desert_bush` (230): a tumbleweed rolling across the view that bursts into big
//     jewels when tapped;
//   - `desert_bush_e` (231): the same carrying the crystal shard, which it takes with it
//     when it rolls out untapped;
//   - `desert_oasis` (232): a water hole on a closed tile that splashes out five drops at
//     every tap; its splash and quicker ripple restart only once the splash sound is over;
//   - `desert_water` (233): a drop that cools the hero who walks into it;
//   - `desert_direction_change` (234): an unseen trap that turns the scroll;
//   - `desert_cactus` (235): a cactus on a closed tile, the perch of a vulture (at most
//     three vultures at a time);
//   - `desert_vulture` (1459): a vulture that rises when the hero comes near, circles him
//     far overhead, tightens its circle while he stands still and drops onto him
//     (`stat_vulture_hit`); four taps while it perches chase it away.
// Each keeps the guard its own rules give it: the storm's ticks ignore the input lock, the
// vulture's hit ignores the hero's height.
#include <array>

#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::hero {
class Hero;
}

namespace pelg::worlds {

class DesertSandstorm : public Entity {
public:
    static constexpr KindNumber kind_number = kind::desert_sandstorm;
    static constexpr const char* kind_name = "desert_sandstorm";
    static constexpr int hold_timer = 0, grace_timer = 1;
    static constexpr int hold_frames = 180, grace_frames = 60;
    static constexpr double drift = 0.5;
    static constexpr double hover = 96;
    static constexpr HazardShares tick_shares{0.025, 0.05, 0.10, 0.15};

    bool holding() const { return timer(hold_timer) > 0; }

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_outside_view() override;
    void on_draw() override;

private:
    void hold();
    void release();
};

class DesertMovingSand : public Entity {
public:
    static constexpr KindNumber kind_number = kind::desert_moving_sand;
    static constexpr const char* kind_name = "desert_moving_sand";
    static constexpr int grace_timer = 1;
    static constexpr double fastest = 2, slowest = 0.2, push = 0.02;

    void on_create() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override;
    void on_draw() override;

    // A current running in `direction` (0, 90, 180 or 270) on a hero: walking with it
    // speeds him up by 0.02 a frame up to twice his pace, against it slows him down to a
    // fifth; across it nothing changes.
    static void carry(hero::Hero& h, double direction);
};

class DesertBush : public Entity {
public:
    static constexpr KindNumber kind_number = kind::desert_bush;
    static constexpr const char* kind_name = "desert_bush";
    static constexpr int grace_timer = 0;
    static constexpr double fall = 0.3;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_outside_view() override;
    void on_draw() override;

protected:
    // What the burst gives: big jewels (the carrier: its shard).
    virtual void gift();
};

class DesertBushE : public DesertBush {
public:
    static constexpr KindNumber kind_number = kind::desert_bush_e;
    static constexpr const char* kind_name = "desert_bush_e";
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override { shard.free(); }
    void on_scene_end() override { shard.free(); }

protected:
    void gift() override;
};

class DesertOasis : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::desert_oasis;
    static constexpr const char* kind_name = "desert_oasis";
    static constexpr int ripple_timer = 0, ripple_frames = 60;
    static constexpr int drops = 5;

    double touched = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
};

class DesertWater : public Entity {
public:
    static constexpr KindNumber kind_number = kind::desert_water;
    static constexpr const char* kind_name = "desert_water";
    static constexpr double reach = 16;
    static constexpr std::array<double, 4> cooling{750, 600, 450, 200};

    double fric = 0, height = 0, z_speed = 0, fade = 0;
    double splashing = 0;  // 1 from its landing

    // The heat a drop takes away at a difficulty (the nearest of 1 to 4).
    static double cooling_at(double difficulty);

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
};

class DesertDirectionChange : public Entity {
public:
    static constexpr KindNumber kind_number = kind::desert_direction_change;
    static constexpr const char* kind_name = "desert_direction_change";

    void on_create() override;
    void on_step() override { destroy(); }
    void on_draw() override {}
};

class DesertCactus : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::desert_cactus;
    static constexpr const char* kind_name = "desert_cactus";
    static constexpr int most_vultures = 3;

    // The chance of a vulture on a new cactus with `vultures` already about.
    static double perch_chance(int vultures);

    void on_create() override;
    void on_draw() override;
};

class DesertVulture : public Entity {
public:
    static constexpr KindNumber kind_number = kind::desert_vulture;
    static constexpr const char* kind_name = "desert_vulture";
    static constexpr double notice = 256, start_radius = 384, dive_radius = 32;
    static constexpr double strike_below = 40;
    static constexpr int frames = 4;

    double active = 0, energy = 4, lngth = start_radius, rot = 0, height = 0, fly_away = 0;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_pressed(const TouchEvent& t) override;
    void on_outside_view() override;
    void on_draw() override;

private:
    // Moves the wing frame on by `rate` through frames 1 and up; whether it came to frame 2.
    bool flap(double rate);
    void start_flying_away();
};

}  // namespace pelg::worlds
