#pragma once
// The ruins boss, Rovizavi (`ruins_boss`, scene 21): a fire hound that walks its row toward
// the hero, breathes jets of flame (`ruins_boss_flamethrow`, which lays `ruins_boss_flame`
// after `ruins_boss_flame`) and, when the hero stands near its column, winds up and charges
// straight down, leaving a trail (`ruins_boss_flame_effect`). A charge that meets the wall
// stubs turns them into breakable walls; one that meets nothing runs to the bottom, where the
// boss lies dazed beside the ponds. Pond water splashed on the resting boss drains its fire;
// the drop after the tenth weakens it, and only then do the hero's blows count.
//
// What every boss shares (the knock-back on contact, the heart gifts, the first scream, the
// defeat sequence and its glow) is the boss fight frame's (`FramedBoss`, bosses/boss_frame.hpp).
#include <array>
#include <vector>

#include "bosses/boss.hpp"
#include "bosses/boss_frame.hpp"
#include "frame/particle_presets.hpp"
#include "ids/bosses_kinds.hpp"

namespace pelg::bosses::ruins {

// The boss's states (`state`).
inline constexpr int opening = -1, walk = 0, flamethrower = 1, charge = 2, jump_back = 3, weakened = 4, hero_down = 99;

// --- the tables of the fight, by difficulty 1 to 4 (outside it, the nearest) ---

// Frames of wind-up before a charge: 150, 90, 60, 30.
int charge_max_for(double difficulty);
// Frames the boss lies dazed after a charge to the bottom: 360, 300, 240, 210.
int daze_frames_for(double difficulty);
// The flame's share of the hero's full health: 2.5, 5, 10, 20 percent.
double flame_share_for(double difficulty);

// The next state after timer 10, from the current one and whether the hero stands within
// 120 pixels of the boss's column; `roll` is a whole number from 0 to 3 (the equal odds of
// the table: from a walk with the hero in the band 0 breathes fire and 1 to 3 charge; with
// him out of it 0 and 1 walk, 2 and 3 breathe fire).
int next_state(int from, bool hero_in_band, int roll);

// The directions a single jet may take from the boss's column (-1 down-left, 0 down, 1
// down-right), so that no jet points out of the arena. A column between the listed ones
// breathes straight down.
std::vector<int> jet_directions_at(double x);

// The walk's goal: 128 pixels toward the hero (none when he stands exactly level), a goal
// left of 64 moved 256 right and one right of 704 moved 256 left.
double walk_goal(double x, double hero_x);

class RuinsBoss : public FramedBoss {
public:
    static constexpr KindNumber kind_number = kind::ruins_boss;
    static constexpr const char* kind_name = "ruins_boss";
    static constexpr double start_energy = 100;
    static constexpr int first_action = 40;      // frames from creation to the fan of three
    static constexpr int fire_full = 10;         // the fire a walk refills
    static constexpr int fire_weakened = 999;    // the fire while weakened
    static constexpr int weakened_frames = 470;  // timer 10 while weakened
    static constexpr int weakened_flash = 480;   // timer 3: the flash that marks its end
    static constexpr int jewels = 150;
    static constexpr int achievement = 1;
    static constexpr double band = 120;  // the hero's band around the boss's column

    RuinsBoss();

    double goal_lerp = 1;
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0;
    double start_fire = 0;
    double charge_up = 0;
    double charge_max = 60;
    double fire_energy = fire_full;
    double image_id = 0, image_add = 0, image_spd = 0;
    ParticleEffect embers;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_user(int n) override;
    void on_key(const KeyEvent& k) override;
    void on_destroy() override;
    void on_scene_end() override;
    void on_draw() override;

    // A pond drop meets the boss low enough: whether it was used up (only while the boss
    // rests between actions, and never on the weakened boss).
    bool take_drop();
    // Prepares a state as timer 10 enters it.
    void enter(int next);
    bool resting() const { return timer(10) >= 1; }

private:
    void step_charge();
    void step_jump_back();
    void step_pictures();
    void arrive();
    void breathe();
    bool vertical_move_ = false;  // the move under way runs along the column (a charge, a jump)
};

class RuinsBossFlamethrow : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ruins_boss_flamethrow;
    static constexpr const char* kind_name = "ruins_boss_flamethrow";
    static constexpr int jet_flames = 6;
    static constexpr int cadence = 3;

    double dir = 0;
    double flames = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}
    // Takes a direction and moves to that direction's mouth from where it stands.
    void aim(int direction);

protected:
    // Makes the jet's next flame at (fx, fy); a twin lays its own kind.
    virtual class RuinsBossFlame* make_flame(double fx, double fy);
};

class RuinsBossFlame : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ruins_boss_flame;
    static constexpr const char* kind_name = "ruins_boss_flame";
    static constexpr int life = 150;
    static constexpr int hurt_cooldown = 30;
    static constexpr double fire_chance = 0.3;

    RuinsBossFlame();
    double image_id = 0, image_add = 0, height = 0;
    double origin_x = 0, origin_y = 0, lngth = 0, dir = 270, wave = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_destroy() override;
    void on_draw() override;
    // Positions the flame on its jet (the mouth plus `lngth` along the swaying direction).
    void place();
    // How far above its own row the flame is drawn (depth -y minus this).
    virtual double depth_lift() const { return 4000; }

protected:
    // The hero burnt by the jet: the shares of his full health by difficulty 1 to 4, and
    // whether the fire hurts only while input is on. A twin gives its own.
    virtual std::array<double, 4> burn_shares() const { return {0.025, 0.05, 0.10, 0.20}; }
    virtual bool burns_with_input_only() const { return false; }
};

class RuinsBossFlameEffect : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ruins_boss_flame_effect;
    static constexpr const char* kind_name = "ruins_boss_flame_effect";

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

// The boss of the running scene, or nothing.
RuinsBoss* the_ruins_boss();

}  // namespace pelg::bosses::ruins
