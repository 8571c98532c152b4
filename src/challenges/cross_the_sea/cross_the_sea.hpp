#pragma once
// Cross the Sea, challenge 08 (`challenge08`, scene 46, beside the sea): the hero sits in
// his boat on a fixed path of sea tiles; sharks, pirate ships, squids and floating jewels
// step sideways along the rows. The tiles cannot be swapped: he is steered by taps alone.
// A touch of a hazard ends the run at once; the sea chest stops the clock, freezes the
// lanes and bursts into 140 magnetic jewels. 150 points or more win, and the reward is
// the points.
//
//   - the lane group `challenge_sea` and its five kinds (`challenge_shark`,
//     `challenge_pirate`, `challenge_squid`, `challenge_sea_jewel`,
//     `challenge_sea_jewel_big`): each steps from its place to a goal along its row by a
//     blend (`goal_lerp`), re-armed by timer 1, wraps round the scene's sides, and stands
//     frozen once `hit` is 1;
//   - `challenge_boat`: the sea's boat under the challenge hero;
//   - `challenge_sea_chest`: bobs on the water, opens when the hero reaches it.
#include "challenges/common/challenge.hpp"
#include "worlds/sea/sea_objects.hpp"

namespace pelg::challenges {

class CrossTheSea : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge08;
    static constexpr const char* kind_name = "challenge08";
    static constexpr double target = 150;
    static constexpr double seagull_chance = 0.001;
    static constexpr int flip_frames = 20;  // frames each of the two tile sheets shows

    double stop = 0;          // 1 once the hero has reached the chest
    double check_jewels = 0;  // 1 once the chest has burst
    double sea_counter = 0;   // [0, 2), +0.05 a frame: the sheet changes at 0 and 1
    double shimmer_offset = 0;

    CrossTheSea();

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Freezes every lane member (`hit` 1).
    static void freeze_lanes();

protected:
    bool won() const override { return points >= target; }
    void removals() override;

private:
    int sea_frame_ = 0;  // whole frames into the two sheets' cycle
};

// How a lane kind steps.
struct LaneRules {
    double step = 128;         // pixels a step
    double rate = 0.02;        // `goal_lerp` a frame
    double period = 90;        // frames between steps; 0: the next step follows each step
    double wrap = 128;         // how far past a side it goes before it comes in at the other; 0: never
    bool turns = false;        // turns about before each step (the squid)
    bool hazard = false;       // its touch ends the run
    double worth = 0;          // points for a jewel
    int haptic = 0;            // a jewel's haptic effect
    double picture_faces = 1;  // the way its picture faces (+1 right, -1 left)
};

class SeaLane : public Entity {
public:
    static constexpr int step_timer = 1;
    static constexpr double reach = 48;  // a hazard strikes only with its centre this near

    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0;
    double goal_lerp = 1;
    double hit = 0;
    double anim = 0;       // a hazard's two-frame counter
    double img_scale = 1;  // a jewel's direction of travel

    explicit SeaLane(const LaneRules& rules);

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;

    // Its direction of travel: +1 right, -1 left.
    double heading() const { return lane_.hazard ? image_xscale : img_scale; }
    void set_heading(double h);
    const LaneRules& lane() const { return lane_; }

private:
    void wrap();
    const LaneRules& lane_;
};

class ChallengeShark : public SeaLane {
public:
    static constexpr KindNumber kind_number = kind::challenge_shark;
    static constexpr const char* kind_name = "challenge_shark";
    ChallengeShark();
};

class ChallengePirate : public SeaLane {
public:
    static constexpr KindNumber kind_number = kind::challenge_pirate;
    static constexpr const char* kind_name = "challenge_pirate";
    ChallengePirate();
};

class ChallengeSquid : public SeaLane {
public:
    static constexpr KindNumber kind_number = kind::challenge_squid;
    static constexpr const char* kind_name = "challenge_squid";
    ChallengeSquid();
    void on_create() override;
};

class ChallengeSeaJewel : public SeaLane {
public:
    static constexpr KindNumber kind_number = kind::challenge_sea_jewel;
    static constexpr const char* kind_name = "challenge_sea_jewel";
    ChallengeSeaJewel();
};

class ChallengeSeaJewelBig : public SeaLane {
public:
    static constexpr KindNumber kind_number = kind::challenge_sea_jewel_big;
    static constexpr const char* kind_name = "challenge_sea_jewel_big";
    ChallengeSeaJewelBig();
};

// The sea's boat, carrying the challenge hero.
class ChallengeBoat : public worlds::SeaBoat {
public:
    static constexpr KindNumber kind_number = kind::challenge_boat;
    static constexpr const char* kind_name = "challenge_boat";

protected:
    hero::Hero* rider() const override;
};

class ChallengeSeaChest : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_sea_chest;
    static constexpr const char* kind_name = "challenge_sea_chest";
    static constexpr double open_frame = 2, open_speed = 0.2;
    static constexpr double burst = 139;  // the emitter's jewels; one more comes at once
    static constexpr double burst_speed = 5, burst_interval = 2;

    double active = 0;  // 1 once opening
    double bob = 0;     // [0, 2), +0.05 a frame

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_animation_end() override;
};

const ChallengeRules& cross_the_sea_rules();

}  // namespace pelg::challenges
