#pragma once
// Worms of Mudora, challenge 09 (`challenge09`, scene 47, beside the desert): giant worms
// rest in sand holes on a fixed desert road and every few seconds dive, their eight
// segments arcing through the air onto a free tile where the worm surfaces in a new hole.
// The hero, who walks slowly (2 pixels a frame) and cannot swap tiles, must walk into each
// resting worm: one blow that lands defeats it. The run ends in the frame after the last
// worm is gone (a win, 150 jewels) or when the clock runs out with a worm left (a loss).
//
//   - `challenge_worm_enemy`: a resting worm, fought as an enemy but never brought down by
//     its energy (1000): the first landed blow, which squashes it, ends it. It throws a
//     hero who walks into its body. Every 2 to 8 seconds by difficulty it dives, unless it
//     is being fought; a worm with no free tile to dive to rests where it is.
//   - `challenge_worm`: one of a dive's eight segments (head, six body pieces, tail),
//     launched 15 frames apart and flying 200 frames; a low one (16 pixels or less, those
//     still waiting in the hole too) throws the hero 256 pixels without harm, then not
//     again for 30 frames. The head digs the new hole, the tail closes the old one on its
//     launch and surfaces as the new worm.
//   - `challenge_sand`: a sand current on a tile that speeds a hero walking with it up to
//     twice his pace and slows one walking against it down to a fifth, whatever his height.
//   - `challenge_sand_hole`: the hole a worm sits in.
// The sand thrown up by the worms is the desert's own debris; the controller keeps the
// newest 48 pieces of it and clears the older ones away.
#include "challenges/common/challenge.hpp"
#include "challenges/common/challenge_board.hpp"
#include "foes/enemy.hpp"
#include "worlds/desert/desert_creatures.hpp"
#include "worlds/desert/desert_hazards_and_objects.hpp"

namespace pelg::challenges {

class Worms : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge09;
    static constexpr const char* kind_name = "challenge09";
    static constexpr double prize = 150;
    // The sand the worms throw up that lies on the board at most; the oldest goes first.
    // The board never scrolls, so without a cap the dives of a run would bury the road.
    static constexpr int sand_cap = 48;

    Worms();

    void on_step() override;

    // Whether any worm is left, resting or in the air.
    static bool worms_left();

protected:
    bool won() const override { return !worms_left(); }
    double reward() const override { return prize; }
    double result_number() const override { return prize; }
    void own_start() override;
    void own_step() override;
};

class ChallengeWormEnemy : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::challenge_worm_enemy;
    static constexpr const char* kind_name = "challenge_worm_enemy";
    static constexpr int dive_timer = 1, arm_timer = 2;
    static constexpr double full_energy = 1000;

    double dead = 0;  // 1 once a blow has defeated it

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_destroy() override;

    // The frames to the next dive at a difficulty (1 to 4; anything else reads as 2): a
    // whole number from 180..240, 120..180, 90..180 or 60..120.
    static double rest_frames(double difficulty);
    // The dive: eight segments aimed at a free tile, and the worm goes without a defeat.
    // With no free tile it rests where it is and tries again after a rest. False then.
    bool dive();
};

// The desert's own diving segment with the challenge's row: it flies 200 frames (its
// progress grows by 0.005 a frame) and falls by 0.05 a frame, rises from and digs the
// challenge's sand holes, leaves the old hole's tile as it is, surfaces as a resting worm of
// the challenge and throws the hero without harm, whether he jumps or not. It lands in the
// frame its flight ends.
inline constexpr worlds::SegmentRow challenge_segment{
    .hole = kind::challenge_sand_hole,
    .worm = kind::challenge_worm_enemy,
    .flight_frames = 200,
    .fall = 0.05,
    .dark_in_plus_game = false,
    .tail_rerolls_tile = false,
    .head_digs_aloud = false,
    .spares_a_jump = false,
    .throw_harm = {0, 0, 0, 0},
};

class ChallengeWorm : public worlds::DesertSandworm {
public:
    static constexpr KindNumber kind_number = kind::challenge_worm;
    static constexpr const char* kind_name = "challenge_worm";
    static constexpr int throw_timer = hit_timer;
    static constexpr int flight_frames = challenge_segment.flight_frames;
    static constexpr double fall = challenge_segment.fall;

    void on_step() override;

protected:
    const worlds::SegmentRow& row() const override { return challenge_segment; }
};

class ChallengeSand : public worlds::DesertMovingSand {
public:
    static constexpr KindNumber kind_number = kind::challenge_sand;
    static constexpr const char* kind_name = "challenge_sand";

    void on_create() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override {}
    void on_draw() override;
};

class ChallengeSandHole : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_sand_hole;
    static constexpr const char* kind_name = "challenge_sand_hole";
    void on_create() override;
};

const ChallengeRules& worms_rules();
// The desert road's rows. A worm's tile is laid as its row says and then, as under every
// foe, opened toward its free neighbours when the worm takes it.
const BoardLayout& worms_board();

}  // namespace pelg::challenges
