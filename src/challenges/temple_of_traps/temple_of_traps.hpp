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
#include "board/block.hpp"
#include "challenges/common/challenge.hpp"
#include "platform/runtime/entity.hpp"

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

// The pillars' shared start: the blocker's creation, so that two frames later the tile
// under them closes.
class TrapPillar : public board::Block {
public:
    void on_timer(int n) override;
};

class ChallengePillarSpear : public TrapPillar {
public:
    static constexpr KindNumber kind_number = kind::challenge_pillar_spear;
    static constexpr const char* kind_name = "challenge_pillar_spear";
    static constexpr int first_shot = 120, shot_period = 180;
    static constexpr double spear_rise = 32;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

class ChallengeSpear : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_spear;
    static constexpr const char* kind_name = "challenge_spear";
    static constexpr double fall_speed = 2;
    static constexpr int grace = 30;  // frames it passes through walls and obstacles
    static constexpr double side_margin = 64;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override { destroy(); }
    void on_draw() override;
};

class ChallengePillarSickle : public TrapPillar {
public:
    static constexpr KindNumber kind_number = kind::challenge_pillar_sickle;
    static constexpr const char* kind_name = "challenge_pillar_sickle";
    static constexpr double blade_rise = 22;

    double rot = 1;  // degrees a frame, counterclockwise
    Id blade;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
};

class ChallengeSickle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_sickle;
    static constexpr const char* kind_name = "challenge_sickle";
    static constexpr double reach = 192;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}  // its pillar draws it
};

class ChallengeStatue : public board::Block {
public:
    static constexpr KindNumber kind_number = kind::challenge_statue;
    static constexpr const char* kind_name = "challenge_statue";
    static constexpr double muzzle = 120;
    static constexpr int fire_frame = 2;
    static constexpr double bolt_speed = 3;

    double attack = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

    // How long each of its five frames lasts: 15, 40, 3, 90, 25.
    static int frame_wait(int frame);
    double facing() const { return image_xscale < 0 ? -1 : 1; }
};

class ChallengeStatueAttack : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_statue_attack;
    static constexpr const char* kind_name = "challenge_statue_attack";

    void on_create() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override { destroy(); }
    void on_draw() override;
};

class ChallengeTempleWall : public TrapPillar {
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
