#pragma once
// The graveyard's creatures, which move on their own:
//   - `enemy_zombie` (169): shuffles one tile toward the hero every 120 frames (80 to 100
//     after a step) while he is 280 pixels or more away and it can see, a step of 25
//     frames in five jumps, swaying as it goes; plain or sick at even odds, its stat row
//     by its look;
//   - `enemy_vampire` (170): every 180 to 240 frames, unless it fights the hero, it calls a
//     bat to a free side (right, left, down, up; at most four bats on the board) and at its
//     third decision, or when no side is free, flies off as a bat;
//   - `vampire_transformation` (171) and `summon_enemy` (172): the swirls of a vampire
//     turning into a bat or back and of a called bat, 50 frames of fading;
//   - `graveyard_bat` (173): a vampire in flight, hopping over 50 frames to a free tile in
//     the upper part of the screen, where it lands as a fresh vampire;
//   - `enemy_vampire_bat` (174): the bat a vampire calls, flying at 32 pixels and growing
//     from a fifth of its size;
//   - `enemy_ghost` (175): left more than 320 pixels behind the hero it flies ahead of
//     him while fewer than 5 foes are on the board and it is not paralysed;
//   - `graveyard_ghost_move` (176): a ghost in flight with its after-images, calling down
//     lightning on the hero near its end and landing as a ghost with the energy it had;
//   - `midboss_vampire` (177): the graveyard's midboss.
// What stops in a fight with the hero: every foe's animation, and the vampire's
// decisions. What runs on: a zombie's step under way (its decisions wait because the hero
// stands close), a bat's growth, a ghost's stun mark.
#include <array>

#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

class Zombie : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_zombie;
    static constexpr const char* kind_name = "enemy_zombie";
    static constexpr int decide_timer = 1, step_timer = 2;
    static constexpr int first_decision = 90, decide_every = 120, step_every = 5;
    static constexpr double hero_near = 280;
    static constexpr double sway = 15;
    static constexpr int stun_frames = 30;

    double old_x = 0, old_y = 0;  // the start of the current step
    double goal_x = 0, goal_y = 0;
    double goal_lerp = 1;  // 0 to 1 in fifths; 1 standing
    double image_id = 0;   // which way the sway leans next

    bool stepping() const { return goal_lerp < 1 - 0.00001; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;

    // One decision (without re-arming its timer): perhaps a step toward the hero.
    void decide();

private:
    // Whether it steps onto the neighbour on `side` (0 right, 1 up, 2 left, 3 down);
    // `low_top` lets an upward step go up to the view's top.
    bool try_side(int side, bool low_top);
    Ref<Entity> marker_;
    double last_x_ = 0, last_y_ = 0;  // where its step last put it
};

class EnemyVampire : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_vampire;
    static constexpr const char* kind_name = "enemy_vampire";
    static constexpr int decide_timer = 1;
    static constexpr int stun_frames = 30;
    static constexpr int bat_cap = 4;
    static constexpr double bat_count_to_fly = 2;

    double bat_right = 0, bat_left = 0, bat_down = 0, bat_up = 0;  // 1 once a bat came on that side
    double bat_count = 0;                                          // decisions taken, 0 to 2

    void on_create() override;
    void on_timer(int n) override;

    // One decision (without re-arming its timer).
    void decide();
    // It turns into a bat and goes.
    void fly_off();
};

// The swirl of a vampire turning (`turn` -1 degree a frame) or of a called bat (+1).
class GraveyardSwirl : public Entity {
public:
    static constexpr double fade = 0.02;
    double counter = 0;  // grows by 0.1 a frame
    void on_step() override;

protected:
    virtual double turn() const = 0;
};

class VampireTransformation : public GraveyardSwirl {
public:
    static constexpr KindNumber kind_number = kind::vampire_transformation;
    static constexpr const char* kind_name = "vampire_transformation";
    void on_create() override;

protected:
    double turn() const override { return -1; }
};

class SummonEnemy : public GraveyardSwirl {
public:
    static constexpr KindNumber kind_number = kind::summon_enemy;
    static constexpr const char* kind_name = "summon_enemy";
    void on_create() override;

protected:
    double turn() const override { return 1; }
};

// A glide onto a tile over 50 frames with a hop, its ends riding the scroll: the
// graveyard's flights keep its fields under their own names.
struct Flight {
    double goal_x = 0, goal_y = 0, goal_lerp = 1;
    double height = 0, z_speed = 0;
    double start_x = 0, start_y = 0;
    void start(const Entity& e, double gx, double gy);
    // One frame; whether it has arrived.
    bool step(Entity& e);
};

class GraveyardBat : public Entity {
public:
    static constexpr KindNumber kind_number = kind::graveyard_bat;
    static constexpr const char* kind_name = "graveyard_bat";
    static constexpr int landing_tries = 100;
    static constexpr double lowest_share = 0.7;  // it lands no lower than this share of the view

    double goal_x = 0, goal_y = 0, goal_lerp = 0, height = 0, z_speed = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

private:
    Flight flight_;
    Ref<Entity> marker_;
    void sync();
};

class EnemyVampireBat : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_vampire_bat;
    static constexpr const char* kind_name = "enemy_vampire_bat";
    static constexpr double fly_height = 32;
    static constexpr double grow = 0.05;
    void on_create() override;
    void on_step() override;
};

class EnemyGhost : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_ghost;
    static constexpr const char* kind_name = "enemy_ghost";
    static constexpr double behind = 320;  // how far below the hero it must be to fly
    static constexpr double ahead = 256;   // where it flies to, above him
    static constexpr int foe_cap = 5;
    static constexpr int stun_frames = 30;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;

    // Tries the flight ahead of the hero; whether it flew (and is gone).
    bool try_flight();
};

class GraveyardGhostMove : public Entity {
public:
    static constexpr KindNumber kind_number = kind::graveyard_ghost_move;
    static constexpr const char* kind_name = "graveyard_ghost_move";
    static constexpr int images = 5;
    static constexpr double strike_at = 0.8;

    double goal_x = 0, goal_y = 0, goal_lerp = 0, height = 0, z_speed = 0;
    double energy = 0;  // the ghost's, carried over
    double shadow_active = 1;
    std::array<double, images> shadow_x{}, shadow_y{}, shadow_h{};  // newest first
    double struck = 0;                                              // 1 once it has called the lightning

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Its goal, given by the ghost in the same step.
    void aim(double gx, double gy);

private:
    Flight flight_;
    void sync();
};

class MidbossVampire : public foes::Midboss {
public:
    static constexpr KindNumber kind_number = kind::midboss_vampire;
    static constexpr const char* kind_name = "midboss_vampire";
    void on_create() override;
    void on_timer(int n) override;
};

}  // namespace pelg::worlds
