// Temple of Traps as a player meets it: the limits by difficulty, the placed traps closing
// their tiles, the spear pillar's and the statue's timings, the spear's grace that spares
// walls but never the hero, the blade that turns a degree a frame and strikes once, any trap
// hit ending the run as a loss on the next frame (and deciding nothing during the intro or
// once the chest is reached), the chest that stops the hero and holds the clock while its
// 200 jewels fly to him, and the win that pays the jewels taken, up to the pocket's cap.
#include <gtest/gtest.h>

#include <cmath>

#include "board/tile.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/temple_of_traps/temple_of_traps.hpp"
#include "ids/scene_numbers.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

TempleOfTraps* temple() { return dynamic_cast<TempleOfTraps*>(the_challenge()); }

// Clears the board of the placed traps, so that a test sets only the ones it looks at.
void remove_traps(Game& g) {
    for (KindNumber k : {ChallengePillarSpear::kind_number, ChallengePillarSickle::kind_number,
                         ChallengeStatue::kind_number, ChallengeSpear::kind_number, ChallengeStatueAttack::kind_number})
        g.rt().each(k, [](Entity& e) { e.destroy(); });
    g.step(1);
}

// Runs the challenge with the hero held still and the traps gone.
void start_quiet(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge11));
    ASSERT_TRUE(begin(g));
    ASSERT_NE(temple(), nullptr);
    the_challenge_player()->move_speed = 0;
    remove_traps(g);
}

TEST(TempleOfTrapsRules, HasItsLimitsByDifficultyAndItsTrapsCloseTheirTiles) {
    struct Case {
        int difficulty;
        double seconds;
    };
    const Case cases[] = {{1, 80}, {2, 70}, {3, 60}, {4, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Game g;
        settings_globals().difficulty = c.difficulty;
        ASSERT_TRUE(enter_challenge(g, scene::challenge11));
        EXPECT_EQ(the_challenge()->time_limit, c.seconds * 30);
        ASSERT_TRUE(begin(g));
        EXPECT_NEAR(the_challenge()->timer(Challenge::timer_clock), c.seconds * 30, 1);
        EXPECT_EQ(the_challenge_player()->move_speed, 4);
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 1);
        EXPECT_EQ(g.rt().count(ChallengeTempleChest::kind_number), 1);
        EXPECT_GT(g.rt().count(ChallengeTempleWall::kind_number), 0);
        int sheets_off = 0, open_under_pillar = 0, pillars = 0;
        g.rt().each(board::Tile::kind_number, [&](Entity& e) {
            if (static_cast<board::Tile&>(e).sheet != 73) ++sheets_off;
        });
        for (KindNumber k :
             {ChallengePillarSpear::kind_number, ChallengePillarSickle::kind_number, ChallengeTempleWall::kind_number})
            g.rt().each(k, [&](Entity& pillar) {
                ++pillars;
                const auto* t =
                    static_cast<const board::Tile*>(g.rt().at_point(pillar.x, pillar.y, board::Tile::kind_number));
                if (t && !t->is_closed()) ++open_under_pillar;
            });
        EXPECT_GT(pillars, 4);
        EXPECT_EQ(sheets_off, 0) << "every tile shows the temple's sheet";
        EXPECT_EQ(open_under_pillar, 0);
        // The chest's tile is opened for the hero to step on.
        const Entity* chest = g.rt().first(ChallengeTempleChest::kind_number);
        ASSERT_NE(chest, nullptr);
        const auto* under =
            static_cast<const board::Tile*>(g.rt().at_point(chest->x, chest->y, board::Tile::kind_number));
        ASSERT_NE(under, nullptr);
        EXPECT_FALSE(under->is_closed());
        // The statues face the middle of the board.
        g.rt().each(ChallengeStatue::kind_number,
                    [](Entity& s) { EXPECT_EQ(s.image_xscale, s.x < 384 ? 1 : -1) << s.x; });
    }
}

TEST(TempleOfTrapsSpears, ThePillarFiresAfter120FramesThenEvery180AndTheSpearFallsTwoPixelsAFrame) {
    Game g;
    start_quiet(g);
    auto* pillar = g.rt().create<ChallengePillarSpear>(576, 448);
    ASSERT_NE(pillar, nullptr);
    std::vector<long long> shots;
    const long long made = g.frame();
    for (int i = 0; i < 120 + 2 * 180 + 2; ++i) {
        const int before = g.rt().count(ChallengeSpear::kind_number);
        g.step(1);
        if (g.rt().count(ChallengeSpear::kind_number) > before) shots.push_back(g.frame() - made);
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[1] - shots[0], 180);
    EXPECT_EQ(shots[2] - shots[1], 180);
    EXPECT_NEAR(static_cast<double>(shots[0]), 120, 1);
    const Entity* spear = g.rt().first(ChallengeSpear::kind_number);
    ASSERT_NE(spear, nullptr);
    const double y0 = spear->y;
    g.step(5);
    EXPECT_NEAR(spear->y - y0, 10, 1e-9);
    EXPECT_EQ(spear->image_angle, 270);
}

TEST(TempleOfTrapsSpears, PassWallsInTheirFirstThirtyFramesButNeverTheHero) {
    struct Case {
        const char* what;
        int age;       // frames the spear has flown when it meets the wall
        bool through;  // whether it goes on
    };
    const Case cases[] = {{"young", 5, true}, {"old", 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start_quiet(g);
        auto* spear = g.rt().create<ChallengeSpear>(384, 700);
        spear->speed = 0;
        g.step(c.age);
        const Entity* wall = g.rt().first(ChallengeTempleWall::kind_number);
        ASSERT_NE(wall, nullptr);
        spear->x = wall->x;
        spear->y = wall->y - 16;
        const Id id = spear->id();
        g.step(1);
        EXPECT_EQ(g.rt().find(id) != nullptr, c.through);
        EXPECT_EQ(temple()->phase, Challenge::phase_running);
    }
    // A spear meets the hero in its first frame: the run ends on the next one, as a loss.
    Game g;
    start_quiet(g);
    caravan_globals().jewels = 100;
    ChallengePlayer* p = the_challenge_player();
    g.rt().create<ChallengeSpear>(p->x, p->y - 8);
    g.step(3);
    EXPECT_EQ(temple()->phase, Challenge::phase_over);
    EXPECT_EQ(g.rt().count(ChallengeSpear::kind_number), 0);
    EXPECT_EQ(caravan_globals().jewels, 100);
    EXPECT_EQ(temple()->points, 0);
}

TEST(TempleOfTrapsSickle, TurnsADegreeAFrameOnEveryDifficultyAndItsBladeEndsTheRun) {
    for (int d : {1, 4}) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        start_quiet(g);
        ChallengePlayer* p = the_challenge_player();
        // Far from the hero, the blade turns and strikes nothing.
        auto* pillar = g.rt().create<ChallengePillarSickle>(p->x - 384 > 0 ? p->x - 384 : p->x + 384, p->y - 512);
        ASSERT_NE(pillar, nullptr);
        g.step(1);
        const double a0 = pillar->direction;
        g.step(90);
        EXPECT_NEAR(std::fmod(pillar->direction - a0 + 360, 360), 90, 1e-6);
        EXPECT_EQ(temple()->phase, Challenge::phase_running);
        // Beside the hero the blade's sweep finds him within a turn.
        pillar->destroy();
        auto* near = g.rt().create<ChallengePillarSickle>(p->x + 128, p->y);
        ASSERT_NE(near, nullptr);
        EXPECT_TRUE(g.step_until([&] { return temple()->phase == Challenge::phase_over; }, 362));
    }
}

TEST(TempleOfTrapsStatue, CyclesIn174FramesFiringAboutFiftySevenFramesAfterItIsMade) {
    struct Case {
        double x;
        double direction;
    };
    const Case cases[] = {{64, 0}, {704, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Game g;
        start_quiet(g);
        auto* statue = g.rt().create<ChallengeStatue>(c.x, 320);
        ASSERT_NE(statue, nullptr);
        const long long made = g.frame();
        std::vector<long long> shots;
        Entity* bolt = nullptr;
        for (int i = 0; i < 57 + 2 * 174 + 4; ++i) {
            const int before = g.rt().count(ChallengeStatueAttack::kind_number);
            g.step(1);
            if (g.rt().count(ChallengeStatueAttack::kind_number) > before) {
                shots.push_back(g.frame() - made);
                if (!bolt) bolt = g.rt().first(ChallengeStatueAttack::kind_number);
            }
            if (!bolt) continue;
            bolt->destroy();  // each bolt counted once, and gone before it meets anything
            bolt = nullptr;
        }
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_NEAR(static_cast<double>(shots[0]), 57, 2);
        EXPECT_EQ(shots[1] - shots[0], 174);
        EXPECT_EQ(shots[2] - shots[1], 174);
        statue->set_timer(0, -1);
        statue->image_index = 1;
        statue->set_timer(0, 1);
        g.step(1);
        const auto* b = g.rt().first(ChallengeStatueAttack::kind_number);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->xstart, c.x + 120 * (c.direction == 0 ? 1 : -1));
        EXPECT_EQ(b->direction, c.direction);
        EXPECT_EQ(b->speed, 3);
    }
}

// A trap hit decides the run only while its clock runs and the chest is not reached.
TEST(TempleOfTrapsTraps, AHitDecidesNothingInTheIntroOrOnceTheChestIsReached) {
    {
        Game g;
        ASSERT_TRUE(enter_challenge(g, scene::challenge11));
        ChallengePlayer* p = the_challenge_player();
        g.rt().create<ChallengeStatueAttack>(p->x, p->y);
        g.step(2);
        EXPECT_EQ(g.rt().count(ChallengeStatueAttack::kind_number), 0) << "the bolt shows its hit and goes";
        EXPECT_EQ(temple()->phase, Challenge::phase_intro);
    }
    Game g;
    start_quiet(g);
    temple()->stop = 1;
    const double clock = temple()->timer(Challenge::timer_clock);
    ChallengePlayer* p = the_challenge_player();
    g.rt().create<ChallengeStatueAttack>(p->x, p->y);
    g.step(3);
    EXPECT_EQ(temple()->phase, Challenge::phase_running);
    EXPECT_EQ(temple()->timer(Challenge::timer_clock), clock) << "the chest holds the clock";
}

TEST(TempleOfTrapsChest, ReachedItStopsTheHeroHoldsTheClockAndBurstsIntoTwoHundredJewelsThatWin) {
    Game g;
    start_quiet(g);
    caravan_globals().jewels = 100;
    ChallengePlayer* p = the_challenge_player();
    p->move_speed = 4;
    Entity* chest = g.rt().first(ChallengeTempleChest::kind_number);
    ASSERT_NE(chest, nullptr);
    // The clock would run out while the jewels fly: it stands still from the touch on.
    temple()->set_timer(Challenge::timer_clock, 20);
    chest->x = p->x;
    chest->y = p->y;
    g.step(1);
    EXPECT_EQ(temple()->stop, 1);
    EXPECT_EQ(p->move_speed, 0);
    const double held = temple()->timer(Challenge::timer_clock);
    ASSERT_TRUE(g.step_until([&] { return temple()->check_jewels == 1; }, 60));
    EXPECT_EQ(g.rt().count(ChallengeTempleChest::kind_number), 0);
    EXPECT_EQ(temple()->timer(Challenge::timer_clock), held);
    int most = 0;
    ASSERT_TRUE(g.step_until(
        [&] {
            most = std::max(most, g.rt().count(kind::challenge_magnetic_jewel) + static_cast<int>(temple()->points));
            return temple()->phase == Challenge::phase_over;
        },
        2000));
    EXPECT_EQ(most, 200);
    EXPECT_GT(temple()->points, 0);
    EXPECT_EQ(caravan_globals().jewels, 100 + temple()->points) << "the reward is the jewels taken";
    EXPECT_EQ(worldmap_globals().challenge_list.size(), 1);
    EXPECT_EQ(g.rt().count(kind_number("cursor")), 0);
}

TEST(TempleOfTrapsRules, TheClockRunningOutIsALossAndAWinPaysPastTheCapIntoTheBank) {
    struct Case {
        double stop, points, pocket;
        double pocket_after, deposit_after;
    };
    const Case cases[] = {{0, 0, 300, 300, 0}, {1, 200, 300, 500, 0}, {1, 200, 950, 999, 151}, {1, 180, 999, 999, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points * 1000 + c.pocket);
        Game g;
        start_quiet(g);
        caravan_globals().jewels = c.pocket;
        caravan_globals().deposit = 0;
        temple()->stop = c.stop;
        temple()->points = c.points;
        end_now(g);
        EXPECT_EQ(caravan_globals().jewels, c.pocket_after);
        EXPECT_EQ(caravan_globals().deposit, c.deposit_after);
        EXPECT_EQ(worldmap_globals().challenge_list.size(), c.stop == 1 ? 1 : 0);
    }
}

}  // namespace
}  // namespace pelg::challenges::test
