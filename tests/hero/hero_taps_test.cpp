// The tap rules in their order and at their thresholds: sending a stopped hero on or
// back along his line, the tap on him, the swipe that asks for a flight, the flight's
// running pose and the flight itself, and the confirming arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/board_peers.hpp"
#include "board/board_stage.hpp"
#include "board/walker.hpp"
#include "state/frame_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_parts.hpp"
#include "hero/hero_stage.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::hero::test {
namespace {

// --- rule 2: a stopped hero sent on or back along his line ---

struct LineCase {
    const char* name;
    bool at_centre;  // stopped on a centre (only his heading open) or halfway up his step
    // The tap from his feet; `ahead_limit` adds the distance to the next centre + 64 up.
    double dx, dy;
    bool from_ahead_limit;
    double walking, heading;
    bool reversed;
};

class StoppedHeroTap : public ::testing::TestWithParam<LineCase> {};

TEST_P(StoppedHeroTap, SendsHimOnOrBackOnlyWithinTheThresholds) {
    const LineCase& c = GetParam();
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    if (c.at_centre) {
        // He never set off: stopped with his step not begun.
        h->move_speed = 0;
        h->move_lerp = 0;
        stage.tap(h->x, h->y - Hero::body_lift);
        ASSERT_EQ(h->player_walk, 0);
        EXPECT_EQ(h->player_movement, std::vector<double>{90});
        h->move_speed = hero_speed();
    } else {
        stage.step(20);
        stage.tap(h->x, h->y - Hero::body_lift);
        ASSERT_EQ(h->player_walk, 0);
        ASSERT_EQ(h->player_movement, (std::vector<double>{90, 270}));
    }
    const double x = h->x, y = h->y, lerp = h->move_lerp, old_y = h->old_y, goal_y = h->goal_y;
    ASSERT_GT(y, HeroStage::cy(7));
    // The next tile is the one under the point 127 pixels up.
    const board::Tile* next = board::tile_at(x, y - 127);
    ASSERT_NE(next, nullptr);
    const double limit = std::hypot(next->x - x, next->y - y) + 64;
    stage.tap(x + c.dx, y + c.dy - (c.from_ahead_limit ? limit : 0));
    EXPECT_EQ(h->player_walk, c.walking);
    EXPECT_EQ(h->new_direction, c.heading);
    EXPECT_EQ(h->player_wait, 0);
    if (c.reversed) {
        EXPECT_NEAR(h->old_y, goal_y, 1e-9);
        EXPECT_NEAR(h->goal_y, old_y, 1e-9);
        // The rest of the step becomes the part done: he walks back from where he stood.
        EXPECT_GE(h->move_lerp, 1 - lerp - 1e-9);
        // (His place was set before his fraction last rose, so the turned step puts him
        // at most one frame's advance from where he stood.)
        EXPECT_NEAR(h->y, y, h->move_speed + 1e-9);
        stage.step(5);
        EXPECT_GT(h->y, y);
    } else {
        EXPECT_EQ(h->old_y, old_y);
        EXPECT_EQ(h->goal_y, goal_y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, StoppedHeroTap,
    ::testing::Values(LineCase{"BehindWithin192ReversesHim", false, 0, 100, false, 1, 270, true},
                      LineCase{"Behind192AwayDoesNothing", false, 0, 195, false, 0, 90, false},
                      LineCase{"AheadJustInsideTheNextCentrePlus64SendsHimOn", false, 0, 2, true, 1, 90, false},
                      LineCase{"AheadJustPastTheNextCentrePlus64DoesNothing", false, 0, -2, true, 0, 90, false},
                      // Up and right of him: 90 seen from his feet, 0 seen from his body, which is no way.
                      LineCase{"TheDirectionIsTakenFromHisBody", false, 60, -80, false, 0, 90, false},
                      LineCase{"SidewaysIsNoWayOfHis", false, 128, 0, false, 0, 90, false},
                      // Too close behind for the line: it is a tap on him, which sets him walking on.
                      LineCase{"CloseBehindIsATapOnHim", false, 0, 30, false, 1, 90, false},
                      // A tap just ahead on his body sends him on and ends there: the tap on him does
                      // not then stop him again.
                      LineCase{"AheadOnHisBodyEndsWithTheLineRule", false, 0, -50, false, 1, 90, false},
                      LineCase{"OnACentreBehindIsNoWayOfHis", true, 0, 100, false, 0, 90, false},
                      LineCase{"OnACentreAheadSendsHimOn", true, 0, -100, false, 1, 90, false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// --- rule 4: the tap on him ---

struct OnHimCase {
    const char* name;
    double press_dx, press_dy;      // from his body's centre
    double release_dx, release_dy;  // from his body's centre
    double wait, combat, ice;
    double walking;  // afterwards; he walks before the tap
};

class TapOnHimThresholds : public ::testing::TestWithParam<OnHimCase> {};

TEST_P(TapOnHimThresholds, StopsHimOnlyForAPressOnHimAndAReleaseNearHim) {
    const OnHimCase& c = GetParam();
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 5);
    h->move_speed = 0;  // he keeps his place, so the distances stay exact
    h->player_wait = c.wait;
    h->player_combat = c.combat;
    h->player_ice = c.ice;
    const double bx = h->x, by = h->y - Hero::body_lift;
    stage.press(bx + c.press_dx, by + c.press_dy);
    stage.release(bx + c.release_dx, by + c.release_dy);
    EXPECT_EQ(h->player_walk, c.walking);
    EXPECT_EQ(h->player_pressed, 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapOnHimThresholds,
                         ::testing::Values(OnHimCase{"OnHisBody", 0, 0, 0, 0, 0, 0, 0, 0},
                                           OnHimCase{"Pressed64AwayReleased60Away", 64, 0, 0, 60, 0, 0, 0, 0},
                                           OnHimCase{"Pressed65AwayIsNotOnHim", 65, 0, 0, 0, 0, 0, 0, 1},
                                           OnHimCase{"Released61AwayIsNoTap", 0, 0, 0, 61, 0, 0, 0, 1},
                                           OnHimCase{"NotWhileHeWaits", 0, 0, 0, 0, 1, 0, 0, 1},
                                           OnHimCase{"NotWhileHeFights", 0, 0, 0, 0, 0, 1, 0, 1},
                                           OnHimCase{"NotWhileHeSlides", 0, 0, 0, 0, 0, 0, 1, 1}),
                         [](const ::testing::TestParamInfo<OnHimCase>& info) { return info.param.name; });

TEST(TapRules, OnAWaitingHeroThePickOfAnExitComesFirstAndShowsAnArrow) {
    HeroStage stage;
    stage.lay({".", ". X X X", ". X X X", ". X X X"});
    Hero* h = stage.hero_at(2, 3);
    ASSERT_EQ(h->player_wait, 1);
    // 40 pixels up his own tile: a pick (more than 32 from his feet), not a tap on him.
    stage.tap(h->x, h->y - 40);
    EXPECT_EQ(h->player_wait, 0);
    EXPECT_EQ(h->player_walk, 1);
    EXPECT_EQ(h->new_direction, 90);
    EXPECT_EQ(h->goal_y, HeroStage::cy(2));
    const Entity* arrow = stage.rt().first(ArrowEffect::kind_number);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->x, HeroStage::cx(2));
    EXPECT_NEAR(arrow->y, HeroStage::cy(3) - 80, 1e-9);
    EXPECT_EQ(arrow->image_angle, 90);
}

// --- rule 5: the swipe that asks for a flight ---

struct SwipeCase {
    const char* name;
    const char* piece;              // every tile
    double press_dx, press_dy;      // from his feet
    double release_dx, release_dy;  // from his feet
    double flee, flee_dir;
};

class SwipeToFlee : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeToFlee, AsksForAFlightOnlyFromHimTowardAnOpenSideAwayFromTheFoe) {
    const SwipeCase& c = GetParam();
    HeroStage stage;
    stage.lay_all(c.piece);
    Hero* h = stage.hero_at(2, 5);
    h->move_speed = 0;
    h->player_wait = 0;
    h->player_combat = 1;  // the opponent stands up (his heading 90)
    h->new_direction = 90;
    stage.press(h->x + c.press_dx, h->y + c.press_dy);
    stage.release(h->x + c.release_dx, h->y + c.release_dy);
    EXPECT_EQ(h->combat_flee, c.flee);
    EXPECT_EQ(h->combat_flee_dir, c.flee_dir);
    EXPECT_EQ(h->player_wait, 0);
    EXPECT_EQ(h->player_combat, 1);
}

INSTANTIATE_TEST_SUITE_P(Swipes, SwipeToFlee,
                         ::testing::Values(SwipeCase{"Right", "X", 0, -24, 100, 0, 1, 0},
                                           SwipeCase{"DownAndLeftOfHim", "X", 0, -24, -30, 100, 1, 270},
                                           SwipeCase{"JustOver32FromHisFeet", "X", 0, -24, 33, 0, 1, 0},
                                           SwipeCase{"Exactly32FromHisFeetIsNoSwipe", "X", 0, -24, 32, 0, 0, -1},
                                           SwipeCase{"TowardTheFoe", "X", 0, -24, 0, -150, 0, -1},
                                           SwipeCase{"TowardAClosedSide", "S90", 0, -24, 100, 0, 0, -1},
                                           SwipeCase{"NotBegunOnHim", "X", 0, -100, 100, -100, 0, -1}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) { return info.param.name; });

// Stand-in foes for the flight: the board's own test kinds.
board::BoardPeers peers_with_stand_ins() {
    board::BoardPeers p = board::board_peers();
    p.enemy = board::test::TestEnemy::kind_number;
    p.boss = board::test::TestBoss::kind_number;
    return p;
}

class Flight : public ::testing::Test {
protected:
    board::ScopedBoardPeers peers{peers_with_stand_ins()};
    HeroStage stage;
    Hero* h = nullptr;
    void SetUp() override {
        stage.lay_all("X");
        h = stage.hero_at(2, 5);
        h->player_wait = 0;
        h->player_combat = 1;
        h->new_direction = 90;
        h->player_movement = {0, 90, 180, 270};
        h->combat_flee = 1;
        h->combat_flee_dir = 0;
    }
};

TEST_F(Flight, TheRunningPoseAnimatesByItsFrameCounts) {
    h->flee_arrow_image = h->player_image = 0;
    for (int n = 1; n <= 40; ++n) {
        stage.step();
        SCOPED_TRACE(n);
        // The flight arrow: 0.2 a frame through 3 frames (15 frames a round).
        EXPECT_EQ(std::floor(h->flee_arrow_image), (n / 5) % 3);
        // He runs on the spot toward his way out: 0.5 a frame through his four walk frames.
        EXPECT_EQ(h->image_index, Hero::facing_block(0) + (n % 8) * 0.5);
    }
    h->player_combat = 0;
    stage.step();
    EXPECT_EQ(h->combat_flee, 0);
}

TEST_F(Flight, CarriedOutItEndsTheFightAndSetsOffFromWhereHeStands) {
    Entity* foe = stage.rt().create<board::test::TestEnemy>(HeroStage::cx(2), HeroStage::cy(4));
    h->player_enemy = foe;
    foe->image_speed = 0;
    h->flee();
    EXPECT_EQ(h->combat_flee, 0);
    EXPECT_EQ(h->player_combat, 0);
    EXPECT_EQ(h->player_enemy.get(), nullptr);
    EXPECT_EQ(foe->image_speed, 0.1);
    EXPECT_EQ(frame_globals().combat_cancelled, 0);  // consumed by the combat check
    EXPECT_EQ(h->new_direction, 0);
    EXPECT_EQ(h->old_x, h->x);
    EXPECT_EQ(h->goal_x, HeroStage::cx(3));
    EXPECT_EQ(h->goal_y, HeroStage::cy(5));
    EXPECT_EQ(h->move_lerp, 0);
}

TEST_F(Flight, AFoeOnTheWayOutOrAClosedWayDropsTheRequest) {
    for (bool foe_on_the_way : {true, false}) {
        SCOPED_TRACE(foe_on_the_way);
        h->player_combat = 1;
        h->combat_flee = 1;
        Entity* foe = nullptr;
        if (foe_on_the_way) {
            // Its outline reaches into the 64 x 64 square round the target's centre.
            foe = stage.rt().create<board::test::TestEnemy>(HeroStage::cx(3) + 50, HeroStage::cy(5));
            h->combat_flee_dir = 0;
        } else {
            h->player_movement = {90, 270};
            h->combat_flee_dir = 180;
        }
        h->flee();
        EXPECT_EQ(h->combat_flee, 0);
        EXPECT_EQ(h->player_combat, 1);
        EXPECT_EQ(h->new_direction, 90);
        if (foe) foe->destroy();
    }
}

TEST(ConfirmingArrow, GrowsWhileItFadesAndIsGoneAfter14Frames) {
    HeroStage stage;
    Entity* a = stage.rt().create<ArrowEffect>(300, 300);
    ASSERT_NE(a, nullptr);
    const Ref<Entity> arrow(a);
    stage.step(13);
    ASSERT_TRUE(arrow);
    EXPECT_NEAR(arrow->image_alpha, 0.025, 1e-9);
    EXPECT_NEAR(arrow->image_xscale, 1.975, 1e-9);
    EXPECT_NEAR(arrow->image_yscale, 1.975, 1e-9);
    stage.step();
    EXPECT_FALSE(arrow);
}

}  // namespace
}  // namespace pelg::hero::test
