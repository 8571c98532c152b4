#pragma once
// Jewel Run, challenge 01 (`challenge01`, scene 39, after the meadow): jewels fall one by
// one onto a 4 x 4 block of fixed paths, two loops the player may join by swapping tiles,
// and the hero walks under them. Won with 50 points or more; the reward is the score.
#include "challenges/common/challenge.hpp"

namespace pelg::challenges {

class JewelRun : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge01;
    static constexpr const char* kind_name = "challenge01";
    static constexpr double target = 50;

    JewelRun();

    // Where a drop falls: near the centre of one cell of the block whose centres run from
    // x 192 to 576 and y 448 to 832.
    static void drop_place(double& x, double& y);

protected:
    bool won() const override { return points >= target; }
    void removals() override;
    void spawn() override;
};

const ChallengeRules& jewel_run_rules();

}  // namespace pelg::challenges
