#pragma once
// The Horde face's two claws and their chains. The left claw (`horde_boss_claw_left`)
// carries the king, the right (`horde_boss_claw_right`, drawn mirrored) the queen.
// Thrown by the face, a claw flies down over the board dropping a chain of plain
// segments (`horde_boss_arm`) behind it, slams onto the ground and stops the scroll;
// then either its chain turns breakable (`horde_boss_arm_attackable`, 325, a foe) for a
// while and it lifts, fades out (`horde_arm_fade` wipes its chain) and fades back in
// beside the face, or it sweeps its whole chain across the board. Breaking one breakable
// segment destroys the claw and frees its captive (horde_captives.hpp).
//
// Claw phases: -1 at rest, 0 flying, 1 slamming, 2 on the ground, 3 rising, 4 fading
// out, 5 waiting for the other claw, 6 fading in, 100 sweeping.
#include "foes/enemy.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::bosses::horde {

inline constexpr int claw_rest = -1, claw_flying = 0, claw_slamming = 1, claw_grounded = 2, claw_rising = 3,
                     claw_fading_out = 4, claw_waiting = 5, claw_fading_in = 6, claw_sweeping = 100;
// Plain segment phases.
inline constexpr int arm_hanging = 0, arm_falling = 1, arm_rising = 10, arm_fading = 11, arm_sweep_right = 100,
                     arm_sweep_left = 101;

inline constexpr double claw_height = 128, claw_throw_height = 192;
inline constexpr double claw_path_speed = 6;
inline constexpr int slam_shake = 20;
// How long a slammed chain stays breakable: in the face's masked phase, and later.
inline constexpr int masked_window = 30, later_window = 300;
inline constexpr int sweep_wait = 30;
inline constexpr double sweep_accel = 0.05, sweep_top = 8;

class HordeBossClaw : public Entity {
public:
    double phase = claw_rest;
    double height = claw_height;
    double wave = 0;
    double image_id = 0;
    double fader = 0;  // the id of its fader while one exists
    // The waypoints of its throw, start first.
    double path_x[4] = {}, path_y[4] = {};
    double path_at = 0;  // the leg it flies along, 0 to 2; 3 once done

    // +1 for the left claw, -1 for the right (its side of the face, mirrored).
    virtual double side() const = 0;
    // The captive it carries and frees.
    virtual KindNumber captive() const = 0;
    // Its rest spot beside the face.
    double rest_x(double face_x) const;

    // The throw (user event 0): the three waypoints and the path.
    void throw_claw();
    // Whether a breakable segment of this claw exists.
    bool has_breakable() const;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_user(int n) override;
    void on_destroy() override;
    void on_draw() override;

private:
    void fly();
    void broken();
};

class HordeBossClawLeft : public HordeBossClaw {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_claw_left;
    static constexpr const char* kind_name = "horde_boss_claw_left";
    double side() const override { return -1; }
    KindNumber captive() const override { return kind::horde_king; }
};

class HordeBossClawRight : public HordeBossClaw {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_claw_right;
    static constexpr const char* kind_name = "horde_boss_claw_right";
    double side() const override { return 1; }
    KindNumber captive() const override { return kind::horde_queen; }
};

// Every claw of the fight, left first.
std::vector<HordeBossClaw*> claws();

class HordeBossArm : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_arm;
    static constexpr const char* kind_name = "horde_boss_arm";
    double master_id = 0;
    double height = claw_throw_height;
    double wave = 0;
    double phase = arm_hanging;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
};

class HordeBossArmAttackable : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_arm_attackable;
    static constexpr const char* kind_name = "horde_boss_arm_attackable";
    double master_id = 0;
    double wave = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_destroy() override;
    void on_draw() override;
};

class HordeArmFade : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_arm_fade;
    static constexpr const char* kind_name = "horde_arm_fade";
    double master = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
};

// What a claw or a segment takes on contact from a hero on the ground: the difficulty's
// share of his full health, thrown 256 pixels to the right.
void claw_contact(Entity& thing, Entity& other, double thing_height);

}  // namespace pelg::bosses::horde
