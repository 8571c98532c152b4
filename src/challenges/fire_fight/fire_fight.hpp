#pragma once
// Fire Fight, challenge 05 (`challenge05`, scene 43, beside the ruins): the inside of a
// burnt ruin, walls and ponds closing some tiles and fires burning on others. Fires grow,
// spread to a neighbour tile and are thrown in from the top and bottom edges; jewels drop
// onto free tiles. The hero collects while the player swaps tiles to steer him and taps
// the ponds to throw water on the fires; the first landed fire he touches ends the run.
// 100 points of jewels within the fixed 45 seconds win, and the reward is the points.
//
//   - `challenge_wall`: a piece of the ruin's wall; it closes its tile.
//   - `challenge_pond`: closes its tile; a tap (whatever the input lock) throws three
//     splashes, with the splash sound and a quicker ripple unless that sound still plays.
//   - `challenge_fire` (466): thrown in or spread, it hops onto a tile centre over 50
//     frames; landed, it grows from a flicker to a blaze every 150 to 210 frames while
//     input is on, and a blaze throws a new fire at a neighbour tile instead.
//   - `challenge_water`: a splash that flies, lands and fades; on the ground it takes a
//     stage off the fire it meets (or puts it out) unless that fire was doused in the last
//     10 frames, and is spent either way.
#include "challenges/common/challenge.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::challenges {

class FireFight : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge05;
    static constexpr const char* kind_name = "challenge05";
    static constexpr double target = 100;
    static constexpr double hearts = 3;
    static constexpr int timer_drop = 4;
    static constexpr int first_drop = 40;
    static constexpr int fire_tries = 30;
    static constexpr double hero_distance = 192;
    static constexpr int drop_offset = 24;
    // A drop's tile is drawn at most this often; then the board is searched in order, and
    // on a board with no free tile no jewel drops that time.
    static constexpr int drop_tries = 200;

    FireFight();

    void on_create() override;
    void on_timer(int n) override;

    // A tile centre for a thrown fire: no fire, wall or pond at it, nothing of the hero
    // within 192 pixels; at most 30 draws. False when none was drawn.
    static bool fire_goal(double& x, double& y);
    // A tile centre for a jewel drop: no pond or wall at it. False when the board has none.
    static bool drop_place(double& x, double& y);
    // The frames to the next drop at a number of frames left on the clock.
    static double drop_gap(double difficulty, double frames_left);

protected:
    bool won() const override { return points >= target; }
    void removals() override;
    void spawn() override;
    double spawn_gap() const override;
    void own_start() override;
    void own_intro() override;
    void own_overlay() override;

private:
    void drop();
};

class ChallengeWall : public worlds::ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::challenge_wall;
    static constexpr const char* kind_name = "challenge_wall";
    void on_create() override;
    void on_step() override;
};

class ChallengePond : public worlds::ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::challenge_pond;
    static constexpr const char* kind_name = "challenge_pond";
    static constexpr int splashes = 3;
    static constexpr int touched_frames = 60;

    double touched = 0;  // 1 for 60 frames after a tap that made the splash sound

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& t) override;
};

class ChallengeFire : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_fire;
    static constexpr const char* kind_name = "challenge_fire";
    static constexpr int growth_timer = 0, guard_timer = 1;
    static constexpr int guard_frames = 10;
    static constexpr int spread_tries = 30;
    static constexpr double reach = 128, diagonal_reach = 90.5;
    static constexpr double same_place = 8;
    static constexpr double glide_rate = 0.02;
    static constexpr double gravity_pull = 0.2;
    static constexpr double thrown_speed = 5;

    double growth = 0;  // stage 0, 1 or 2
    double x_start = 0, y_start = 0;
    double goal_x = 0, goal_y = 0;
    double goal_lerp = 0;  // 0 to 1; 1 once landed
    double height = 0, z_speed = 0;

    bool landed() const { return goal_lerp >= 1; }
    // Sends it from where it stands to a goal in a hop.
    void throw_to(double gx, double gy);

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_draw() override;

    // Water on it: while its guard is down, a stage less (or out) and the guard up for 10
    // frames.
    void douse();
    // A blaze throws a new fire at a neighbour tile (30 draws of a direction).
    void spread();

private:
    void land();
};

class ChallengeWater : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_water;
    static constexpr const char* kind_name = "challenge_water";
    static constexpr double gravity_pull = 0.3;
    static constexpr double top_speed = 15;

    double height = 0, z_speed = 0;
    double fric = 0.05;
    double fade = 0;  // 1 once its splash has played
    double scale = 1;

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_draw() override;
};

const ChallengeRules& fire_fight_rules();

}  // namespace pelg::challenges
