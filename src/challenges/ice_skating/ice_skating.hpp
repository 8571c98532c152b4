#pragma once
// Ice Skating, challenge 10 (`challenge10`, scene 48, beside the snowfield): the middle of
// the snowfield board is a frozen lake of lake cells onto which big jewels keep dropping,
// faster as the time runs out. On the ice the hero slides straight on and cannot stop or
// turn, so the player steers him by swapping the ordinary tiles round the lake (a lake
// cell is never picked up nor dropped onto). 150 points or more win, and the reward is the
// points.
//
//   - `challenge_lake`: one cell of the lake, a tile open on all four sides that never
//     changes. One frame after its creation it works out its shore (a side is a shore when
//     no lake cell lies beside it there) and from then on draws the open ice with the
//     snowy corners and edges of its shore.
#include <array>

#include "board/tile.hpp"
#include "challenges/common/challenge.hpp"
#include "challenges/common/challenge_board.hpp"

namespace pelg::challenges {

class IceSkating : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge10;
    static constexpr const char* kind_name = "challenge10";
    static constexpr double target = 150;
    static constexpr double min_gap = 60;
    static constexpr int drop_spread = 24;

    IceSkating();

    // The frames to the next drop at a number of frames left on the clock: four times the
    // seconds left, at least 60.
    static double drop_gap(double frames_left);

protected:
    bool won() const override { return points >= target; }
    void removals() override;
    void spawn() override;
    double spawn_gap() const override { return drop_gap(timer(timer_clock)); }
    void own_intro() override;
};

class ChallengeLake : public board::Tile {
public:
    static constexpr KindNumber kind_number = kind::challenge_lake;
    static constexpr const char* kind_name = "challenge_lake";
    static constexpr int shore_timer = 0;
    static constexpr double ice_frame = 8;

    // One flag a frame of the lake sheet: 0 right edge, 1 upper right corner, 2 upper
    // edge, 3 upper left corner, 4 left edge, 5 lower left corner, 6 lower edge, 7 lower
    // right corner.
    std::array<double, 8> shore{};

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_user(int) override {}
    void on_draw() override;
    void draw_carried(double px, double py) const override;

    // Works out the shore flags from the lake cells beside it.
    void find_shore();
};

const ChallengeRules& ice_skating_rules();
// The board of scene 48 round its lake (the lake's cells are the gaps of its rows 3 to 5).
const BoardLayout& ice_skating_board();

}  // namespace pelg::challenges
