#pragma once
// Temple of Traps, challenge 11 (`challenge11`, scene 49, beside the temple): the hero must
// reach a treasure chest across a temple floor guarded by traps, while the player swaps
// tiles to build his way. Any trap that touches him before he reaches the chest ends the run
// as a loss on the next frame. Reaching it stops the clock and disarms the traps for the
// outcome; the chest bursts into 200 magnetic jewels that fly to him, and once none is left
// the run ends as a win that pays the jewels taken.
//
//   - `challenge_pillar_spear`: a tile-closing pillar that fires a spear down its column
//     120 frames after it is made and every 180 frames after that, in every phase;
//   - `challenge_spear`: flies down at 2 pixels a frame; it passes walls and obstacles for
//     its first 30 frames, never the hero;
//   - `challenge_pillar_sickle`: a tile-closing pillar whose blade (`challenge_sickle`)
//     turns about it a degree a frame, striking along its 192-pixel reach;
//   - `challenge_statue`: a blocker that cycles through its five frames and shoots a bolt
//     (`challenge_statue_attack`) sideways at the third, facing the board's middle;
//   - `challenge_temple_wall` (500): a wall piece in one of its two looks, closing its tile;
//   - `challenge_temple_chest`: the goal.
#include "challenges/common/challenge.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/temple/temple_traps.hpp"

namespace pelg::challenges {

class TempleOfTraps : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge11;
    static constexpr const char* kind_name = "challenge11";

    double stop = 0;          // 1 once the hero has reached the chest
    double check_jewels = 0;  // 1 once the chest has burst

    TempleOfTraps();

    void on_step() override;

    // A trap's touch on the hero: before the chest is reached it ends the run early (the
    // clock set to 1 when it holds more); after, it decides nothing.
    static void trap_hit();

protected:
    bool won() const override { return stop == 1; }
    void removals() override;
};

// The temple world's traps with the challenge's rows: the spear pillar fires one spear down
// its column, first after 120 frames and then every 180, in every phase and whatever the
// input; the sickle turns a degree a frame counterclockwise on every difficulty; the statue
// cycles by itself through frames of 15, 40, 3, 90 and 25 frames and its bolt flies at 3
// pixels a frame. Their touches on the hero are the trap hit of the run.
inline constexpr worlds::SpearPillarRow challenge_spear_pillar{
    .first_throw = 120,
    .period = 180,
    .either_axis = false,
    .pair = false,
    .spear = kind::challenge_spear,
    .spear_speed = 2,
    .sound = nullptr,
    .holds_while_locked = false,
};
inline constexpr worlds::SicklePillarRow challenge_sickle_pillar{
    .blade = kind::challenge_sickle,
    .turn = 1,
    .either_way = false,
    .turn_factors = {1, 1, 1, 1},
    .wraps = true,
};
inline constexpr worlds::StatueRow challenge_statue_row{
    .waits = {15, 40, 3, 90, 25},
    .wakes_for_hero = false,
    .holds_while_locked = false,
    .bolt = kind::challenge_statue_attack,
    .bolt_speeds = {3, 3, 3, 3},
};

class ChallengePillarSpear : public worlds::PillarSpear {
public:
    static constexpr KindNumber kind_number = kind::challenge_pillar_spear;
    static constexpr const char* kind_name = "challenge_pillar_spear";
    static constexpr int first_shot = challenge_spear_pillar.first_throw, shot_period = challenge_spear_pillar.period;

protected:
    const worlds::SpearPillarRow& row() const override { return challenge_spear_pillar; }
};

class ChallengeSpear : public worlds::TempleSpear {
public:
    static constexpr KindNumber kind_number = kind::challenge_spear;
    static constexpr const char* kind_name = "challenge_spear";
    static constexpr double fall_speed = challenge_spear_pillar.spear_speed;

    void on_create() override;

protected:
    bool touch(Entity& other, bool stops) override;
};

class ChallengePillarSickle : public worlds::PillarSickle {
public:
    static constexpr KindNumber kind_number = kind::challenge_pillar_sickle;
    static constexpr const char* kind_name = "challenge_pillar_sickle";

protected:
    const worlds::SicklePillarRow& row() const override { return challenge_sickle_pillar; }
};

class ChallengeSickle : public worlds::TempleSickle {
public:
    static constexpr KindNumber kind_number = kind::challenge_sickle;
    static constexpr const char* kind_name = "challenge_sickle";

    void on_step() override;
};

class ChallengeStatue : public worlds::TempleStatue {
public:
    static constexpr KindNumber kind_number = kind::challenge_statue;
    static constexpr const char* kind_name = "challenge_statue";

protected:
    const worlds::StatueRow& row() const override { return challenge_statue_row; }
};

class ChallengeStatueAttack : public worlds::TempleStatueAttack {
public:
    static constexpr KindNumber kind_number = kind::challenge_statue_attack;
    static constexpr const char* kind_name = "challenge_statue_attack";

    void on_view_boundary() override {}  // it leaves once outside the view, without a hit

protected:
    const char* shot_sound() const override { return nullptr; }
    bool touch(Entity& other) override;
};

class ChallengeTempleWall : public worlds::ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::challenge_temple_wall;
    static constexpr const char* kind_name = "challenge_temple_wall";

    void on_create() override;
};

class ChallengeTempleChest : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_temple_chest;
    static constexpr const char* kind_name = "challenge_temple_chest";
    static constexpr int jewels = 200;  // one made at once, the rest sprayed one a frame
    static constexpr double spray_speed = 5;

    double active = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_animation_end() override;
};

const ChallengeRules& temple_of_traps_rules();

}  // namespace pelg::challenges
