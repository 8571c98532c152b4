// The challenge hero as a player meets him on Bee Attack's road (no swaps, four tees and a
// cross): he walks by himself from his corner to the first tee and waits there; a tap on an
// open neighbour sends him that way and any other tap leaves him waiting; a tap on him stops
// him and another sets him walking; while stopped, a tap along his line sends him on or
// turns him back.
#include <gtest/gtest.h>

#include <cmath>

#include "board/tile.hpp"
#include "board/walker.hpp"
#include "challenges/bee_attack/bee_attack.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/common/challenge_player.hpp"
#include "ids/scene_numbers.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

// The top tee of the road: open right, left and down; the cell above it is closed.
constexpr double tee_x = 448, tee_y = 320;

// Starts Bee Attack with no hives (the spawner is stopped) and runs until the hero waits at
// the top tee.
void walk_to_the_tee(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge02));
    ASSERT_TRUE(begin(g));
    the_challenge()->set_timer(Challenge::timer_spawn, -1);
    ChallengePlayer* p = the_challenge_player();
    ASSERT_TRUE(g.step_until([&] { return p->player_wait == 1; }, 200));
    EXPECT_NEAR(p->x, tee_x, 4.5);
    EXPECT_EQ(p->y, tee_y);
}

TEST(ChallengePlayerJunction, WaitsAtATeeUntilATapOnAnOpenNeighbourSendsHimThatWay) {
    struct Case {
        const char* what;
        double tap_x, tap_y;
        bool goes;
        double heading;
    };
    const Case cases[] = {
        {"down the middle lane", tee_x, tee_y + 128, true, 270},
        {"on to the right", tee_x + 128, tee_y, true, 0},
        {"back the way he came", tee_x - 128, tee_y, true, 180},
        {"up into the closed cell", tee_x, tee_y - 128, false, 0},
        {"on himself", tee_x - 4, tee_y - 24, false, 0},
        {"two cells away", tee_x + 256, tee_y, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        walk_to_the_tee(g);
        ChallengePlayer* p = the_challenge_player();
        g.step(30);
        EXPECT_EQ(p->player_wait, 1) << "he waits for as long as nobody taps";
        g.tap_now(c.tap_x, c.tap_y);
        g.step(2);
        if (c.goes) {
            EXPECT_EQ(p->player_wait, 0);
            EXPECT_EQ(p->new_direction, c.heading);
            g.step(40);
            const double moved = std::hypot(p->x - tee_x, p->y - tee_y);
            EXPECT_GT(moved, 100) << "he has walked on the cell that way";
        } else {
            EXPECT_EQ(p->player_wait, 1);
            g.step(30);
            EXPECT_NEAR(p->x, tee_x, 4.5);
            EXPECT_EQ(p->y, tee_y);
        }
    }
}

TEST(ChallengePlayerStop, ATapOnHimStopsHimAndATapOnHimOrAlongHisLineSendsHimOn) {
    struct Case {
        const char* what;
        double dx, dy;  // the second tap, from his feet
        double heading;
    };
    const Case cases[] = {
        {"on him again", 0, -24, 0},
        {"on the tile ahead", 96, 0, 0},
        {"on the tile behind: he turns back", -64, 0, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        ASSERT_TRUE(enter_challenge(g, scene::challenge02));
        ASSERT_TRUE(begin(g));
        the_challenge()->set_timer(Challenge::timer_spawn, -1);
        ChallengePlayer* p = the_challenge_player();
        g.step(8);
        ASSERT_EQ(p->new_direction, 0) << "he walks right from his corner";
        g.tap_now(p->x + 4, p->y - 24);
        g.step(2);
        EXPECT_EQ(p->player_walk, 0);
        const double stopped_at = p->x;
        g.step(30);
        EXPECT_EQ(p->x, stopped_at) << "a stopped hero stays where he is";
        g.tap_now(p->x + c.dx, p->y + c.dy);
        g.step(2);
        EXPECT_EQ(p->player_walk, 1);
        EXPECT_EQ(p->new_direction, c.heading);
        g.step(10);
        if (c.heading == 0) EXPECT_GT(p->x, stopped_at);
        else EXPECT_LT(p->x, stopped_at);
    }
}

// Before the begin button input is off, and a tap on him still stops and restarts him; he
// does not walk until the start gives him his speed.
TEST(ChallengePlayerStop, BeforeTheStartATapOnHimStillTogglesHisWalkingButHeStandsStill) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge02));
    ChallengePlayer* p = the_challenge_player();
    ASSERT_EQ(input_globals().control, 0);
    EXPECT_EQ(p->move_speed, 0);
    const double x0 = p->x;
    g.tap_now(p->x, p->y - 24);
    g.step(2);
    EXPECT_EQ(p->player_walk, 0);
    g.tap_now(p->x, p->y - 24);
    g.step(2);
    EXPECT_EQ(p->player_walk, 1);
    g.step(20);
    EXPECT_EQ(p->x, x0);
}

// A kick throws him 256 pixels without costing health: he flies for 50 frames, lands on a
// tile centre and walks on from there; a bump hops him back to the tile he came from in 20.
TEST(ChallengePlayerFlight, AKickLandsAfterFiftyFramesWithoutCostAndABumpHopsBackInTwenty) {
    struct Case {
        const char* what;
        bool kick;
        int frames;
    };
    const Case cases[] = {{"kick", true, 50}, {"bump", false, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        ASSERT_TRUE(enter_challenge(g, scene::challenge02));
        ASSERT_TRUE(begin(g));
        the_challenge()->set_timer(Challenge::timer_spawn, -1);
        ChallengePlayer* p = the_challenge_player();
        g.step(10);
        const double health = progression_globals().energy;
        const double from_x = p->old_x, from_y = p->old_y;
        if (c.kick) {
            ASSERT_TRUE(board::kick_back(*p, 256, 270, 0, 5));
        } else {
            board::bump_back(*p);
        }
        int frames = 0;
        while ((p->player_kick != 0 || p->player_bump != 0) && frames < 100) {
            g.step(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(p->player_height, 0);
        EXPECT_EQ(progression_globals().energy, health);
        const board::Tile* t = board::tile_at(p->x, p->y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(p->x, t->x);
        EXPECT_EQ(p->y, t->y);
        if (!c.kick) {
            EXPECT_EQ(p->x, from_x);
            EXPECT_EQ(p->y, from_y);
        }
    }
}

}  // namespace
}  // namespace pelg::challenges::test
