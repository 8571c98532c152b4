// Cross the Sea as a player meets it: the time limits, the sea board and its placed lanes,
// the steps of the five lane kinds and their wraps round the sides, the hazard that ends the
// run at once (and only within 48 pixels), the jewels, the sea chest that stops the clock,
// freezes the lanes and bursts into 140 jewels, the end that lets no new step begin, the
// boat under the hero and the win at 150 paid as the points.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "art/art_support.hpp"

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/cross_the_sea/cross_the_sea.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/jewels.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"
#include "worlds/sea/sea_life.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

CrossTheSea* sea() { return dynamic_cast<CrossTheSea*>(the_challenge()); }

// Enters the challenge and begins it; `quiet` holds the hero still and takes the placed
// lanes and the chest away, so that a test sets out only what it looks at.
void start(Game& g, bool quiet = true) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge08));
    ASSERT_TRUE(begin(g));
    ASSERT_NE(sea(), nullptr);
    if (!quiet) return;
    the_challenge_player()->move_speed = 0;
    g.rt().each(kind::challenge_sea, [](Entity& e) { e.destroy(); });
    g.rt().each(ChallengeSeaChest::kind_number, [](Entity& e) { e.destroy(); });
    g.step(1);
}

template <class T>
T* lane_at(Game& g, double x, double y, double heading) {
    T* e = g.rt().create<T>(x, y);
    e->set_heading(heading);
    return e;
}

TEST(CrossTheSeaRules, TakesItsTimeByDifficultyAndTheHeroSailsWithoutASwapCursor) {
    const double seconds[] = {90, 85, 80, 72};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        ASSERT_TRUE(enter_challenge(g, scene::challenge08));
        EXPECT_EQ(the_challenge()->time_limit, seconds[d - 1] * 30);
        EXPECT_EQ(the_challenge_player()->move_speed, 0) << "he waits through the intro";
        ASSERT_TRUE(begin(g));
        EXPECT_EQ(the_challenge_player()->move_speed, 4);
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 0) << "no swapping here";
        EXPECT_EQ(g.rt().count(ChallengeBoat::kind_number), 1);
    }
}

// The board the scene fixes: 33 placed pieces, and among the placed lane members seven
// hazards facing left, ten jewels moving left and two members that never step.
TEST(CrossTheSeaBoard, LaysThirtyThreeFixedPiecesAndItsLanes) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge08));
    std::map<std::pair<int, int>, int> pieces;
    int tiles = 0;
    g.rt().each<board::Tile>([&](board::Tile& t) {
        ++tiles;
        ++pieces[{static_cast<int>(t.piece_kind), static_cast<int>(t.rotation)}];
    });
    EXPECT_EQ(tiles, 33);
    EXPECT_EQ((pieces[{board::straight, 0}]), 12);
    EXPECT_EQ((pieces[{board::straight, 90}]), 10);
    EXPECT_EQ((pieces[{board::curve, 0}]), 3);
    EXPECT_EQ((pieces[{board::curve, 90}]), 2);
    EXPECT_EQ((pieces[{board::curve, 180}]), 2);
    EXPECT_EQ((pieces[{board::curve, 270}]), 3);
    EXPECT_EQ((pieces[{board::cross, 0}]), 1);

    int hazards_left = 0, jewels_left = 0, resting = 0, squids = 0;
    g.rt().each(kind::challenge_sea, [&](Entity& e) {
        const auto& l = static_cast<const SeaLane&>(e);
        if (e.kind() == ChallengeSquid::kind_number) ++squids;
        else if (l.lane().hazard && l.heading() < 0) ++hazards_left;
        if (!l.lane().hazard && l.heading() < 0) ++jewels_left;
        if (l.timer(SeaLane::step_timer) < 1 && l.goal_lerp >= 1) ++resting;
    });
    EXPECT_EQ(hazards_left, 7);
    EXPECT_EQ(jewels_left, 10);
    EXPECT_EQ(resting, 2);
    EXPECT_GT(squids, 0);
    EXPECT_EQ(g.rt().count(ChallengeSeaChest::kind_number), 1);
    // No placed member starts within reach of the hero's start.
    const ChallengePlayer* p = the_challenge_player();
    g.rt().each(kind::challenge_sea, [&](Entity& e) { EXPECT_GT(std::hypot(e.x - p->x, e.y - p->y), 100); });
}

// Each lane kind: when its first step starts, how long a step takes, how far it goes and
// when the next one starts.
TEST(CrossTheSeaLanes, StepByTheirKindsTimings) {
    struct Case {
        const char* what;
        KindNumber kind;
        double heading;
        int first;        // frames from creation to the first step's start
        int moving;       // frames a step takes
        double distance;  // signed, of the first step
        int next_after;   // frames from a step's last to the next step's first
    };
    const Case cases[] = {
        // 50 frames moving and 40 at rest: a step every 90 frames.
        {"shark to the right", ChallengeShark::kind_number, 1, 90, 50, 128, 41},
        {"shark to the left", ChallengeShark::kind_number, -1, 90, 50, -128, 41},
        {"pirate", ChallengePirate::kind_number, 1, 1, 50, 128, 1},
        {"squid, its first step turned to the right", ChallengeSquid::kind_number, -1, 1, 100, 384, 1},
        {"small jewel", ChallengeSeaJewel::kind_number, -1, 90, 50, -128, 41},
        {"big jewel", ChallengeSeaJewelBig::kind_number, 1, 1, 50, 128, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start(g);
        Entity* e = g.rt().create(c.kind, 192, 960);
        auto* l = static_cast<SeaLane*>(e);
        l->set_heading(c.heading);
        const double x0 = l->x;
        int frame = 0;
        while (l->goal_lerp >= 1 && frame < 200) {
            g.step(1);
            ++frame;
        }
        EXPECT_EQ(frame, c.first);
        int moving = 0;
        while (l->goal_lerp < 1 && moving < 200) {
            g.step(1);
            ++moving;
        }
        EXPECT_EQ(moving, c.moving - 1) << "counted from the frame after the step's start";
        EXPECT_DOUBLE_EQ(l->x - x0, c.distance);
        int rest = 0;
        while (l->goal_lerp >= 1 && rest < 200) {
            g.step(1);
            ++rest;
        }
        EXPECT_EQ(rest, c.next_after);
        if (c.kind == ChallengeSquid::kind_number) {
            ASSERT_TRUE(g.step_until([&] { return l->goal_lerp >= 1; }, 120));
            EXPECT_DOUBLE_EQ(l->x, x0) << "it swims back over the same 384 pixels";
        }
    }
}

TEST(CrossTheSeaLanes, WrapRoundTheSidesByTheirKinds) {
    struct Case {
        const char* what;
        KindNumber kind;
        double heading, x;
        double after;  // x once the step has ended
    };
    const double w = 768;
    const Case cases[] = {
        {"shark past the right side", ChallengeShark::kind_number, 1, w + 64, -64},
        {"shark not yet past it", ChallengeShark::kind_number, 1, w - 64, w + 64},
        {"shark past the left side", ChallengeShark::kind_number, -1, -64, w + 64},
        {"pirate only 256 past the right", ChallengePirate::kind_number, 1, w + 64, w + 192},
        {"pirate past 256", ChallengePirate::kind_number, 1, w + 192, -64},
        {"big jewel past 256 on the left", ChallengeSeaJewelBig::kind_number, -1, -192, w + 64},
        {"small jewel past the right", ChallengeSeaJewel::kind_number, 1, w + 64, -64},
        {"squid never wraps", ChallengeSquid::kind_number, -1, w - 64, w + 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start(g);
        auto* l = static_cast<SeaLane*>(g.rt().create(c.kind, c.x, 960));
        l->set_heading(c.heading);
        ASSERT_TRUE(g.step_until([&] { return l->goal_lerp < 1; }, 100));
        ASSERT_TRUE(g.step_until([&] { return l->goal_lerp >= 1; }, 120));
        EXPECT_DOUBLE_EQ(l->x, c.after);
    }
}

// A hazard ends the run in the next frame with the points so far and freezes every lane;
// a second touch does nothing. One whose centre is more than 48 pixels from the hero's does
// nothing either, though the pictures overlap.
TEST(CrossTheSeaHazards, EndTheRunAtOnceOnlyWithinFortyEightPixels) {
    struct Case {
        const char* what;
        KindNumber kind;
        double dx;
        bool ends;
    };
    const Case cases[] = {
        {"shark on him", ChallengeShark::kind_number, 0, true},
        {"pirate 40 pixels off", ChallengePirate::kind_number, 40, true},
        {"squid 48 pixels off", ChallengeSquid::kind_number, 48, true},
        {"shark 60 pixels off, pictures overlapping", ChallengeShark::kind_number, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start(g);
        caravan_globals().jewels = 300;
        the_challenge()->points = 7;
        ChallengePlayer* p = the_challenge_player();
        auto* far_jewel = lane_at<ChallengeSeaJewel>(g, 64, 192, 1);
        auto* h = static_cast<SeaLane*>(g.rt().create(c.kind, p->x + c.dx, p->y));
        h->set_timer(SeaLane::step_timer, -1);
        g.step(1);
        EXPECT_EQ(h->hit, c.ends ? 1 : 0);
        EXPECT_EQ(far_jewel->hit, c.ends ? 1 : 0) << "the jewels freeze too";
        g.step(1);
        EXPECT_EQ(the_challenge()->phase, c.ends ? Challenge::phase_over : Challenge::phase_running);
        EXPECT_EQ(the_challenge()->points, 7);
        EXPECT_EQ(caravan_globals().jewels, 300) << "seven points lose";
        if (!c.ends) continue;
        // A second hazard on him changes nothing now.
        auto* second = lane_at<ChallengeShark>(g, p->x, p->y, 1);
        second->hit = 1;
        g.step(2);
        EXPECT_EQ(the_challenge()->phase, Challenge::phase_over);
        // Frozen, nothing steps any more.
        const double x = far_jewel->x;
        g.step(200);
        EXPECT_EQ(far_jewel->x, x);
    }
}

TEST(CrossTheSeaJewels, AreWorthOneOrFiveAndAreTakenFrozenToo) {
    struct Case {
        const char* what;
        KindNumber kind;
        bool frozen;
        double worth;
    };
    const Case cases[] = {
        {"small", ChallengeSeaJewel::kind_number, false, 1},
        {"big", ChallengeSeaJewelBig::kind_number, false, 5},
        {"big and frozen", ChallengeSeaJewelBig::kind_number, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start(g);
        ChallengePlayer* p = the_challenge_player();
        auto* j = static_cast<SeaLane*>(g.rt().create(c.kind, p->x, p->y));
        j->hit = c.frozen ? 1 : 0;
        const Id id = j->id();
        g.step(1);
        EXPECT_EQ(g.rt().find(id), nullptr);
        EXPECT_EQ(the_challenge()->points, c.worth);
        EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
    }
}

// The chest: the clock stands from the moment he reaches it, the lanes freeze, he stops,
// and it bursts into 140 jewels that fly to him; only when the last is taken does the end
// come. With fewer than ten points before, he ends with at most 149 and loses.
TEST(CrossTheSeaChest, StopsTheClockUntilTheLastOfItsHundredAndFortyJewels) {
    struct Case {
        double before;
        bool win;
    };
    const Case cases[] = {{10, true}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Game g;
        start(g);
        caravan_globals().jewels = 300;
        the_challenge()->points = c.before;
        ChallengePlayer* p = the_challenge_player();
        p->move_speed = 4;
        auto* lane = lane_at<ChallengePirate>(g, 64, 192, 1);
        g.step(30);
        auto* chest = g.rt().create<ChallengeSeaChest>(p->x, p->y);
        g.step(1);
        EXPECT_EQ(chest->active, 1);
        EXPECT_EQ(sea()->stop, 1);
        EXPECT_EQ(p->move_speed, 0);
        EXPECT_EQ(lane->hit, 1);
        const int clock = the_challenge()->timer(Challenge::timer_clock);
        const Id id = chest->id();
        ASSERT_TRUE(g.step_until([&] { return !g.rt().find(id); }, 60));
        EXPECT_EQ(sea()->check_jewels, 1);
        int most = 0;
        ASSERT_TRUE(g.step_until(
            [&] {
                most = std::max(most, g.rt().count(kind::challenge_magnetic_jewel));
                if (the_challenge()->phase == Challenge::phase_over) return true;
                if (the_challenge()->timer(Challenge::timer_clock) > 1) {
                    EXPECT_NEAR(the_challenge()->timer(Challenge::timer_clock), clock, 1) << "the clock stands";
                }
                return false;
            },
            2000));
        EXPECT_GT(most, 1);
        EXPECT_EQ(g.rt().count(kind::challenge_magnetic_jewel), 0);
        EXPECT_EQ(the_challenge()->points, c.before + 140);
        EXPECT_EQ(caravan_globals().jewels, c.win ? 300 + c.before + 140 : 300);
        EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(8.0)) >= 0, c.win);
    }
}

// While the emitter still has jewels to throw, the end waits for them, even at a moment
// when every jewel thrown so far has been taken.
TEST(CrossTheSeaChest, WaitsForTheJewelsStillToBeThrown) {
    Game g;
    start(g);
    sea()->stop = 1;
    sea()->check_jewels = 1;
    ChallengePlayer* p = the_challenge_player();
    loot::emit_items(p->x, p->y, kind::challenge_magnetic_jewel, 3, 5, 40);
    g.step(1);
    g.rt().each(kind::challenge_magnetic_jewel, [](Entity& e) { e.destroy(); });
    g.step(5);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
    ASSERT_TRUE(g.step_until([&] { return the_challenge()->phase == Challenge::phase_over; }, 1000));
}

// When the clock runs out, the lanes finish the step they are in and start no other.
TEST(CrossTheSeaLanes, FinishTheirStepAtTheEndAndStartNoOther) {
    Game g;
    start(g);
    auto* pirate = lane_at<ChallengePirate>(g, 64, 192, 1);
    auto* shark = lane_at<ChallengeShark>(g, 64, 960, 1);
    ASSERT_TRUE(g.step_until([&] { return shark->goal_lerp > 0 && shark->goal_lerp < 0.5; }, 200));
    end_now(g);
    ASSERT_EQ(the_challenge()->phase, Challenge::phase_over);
    EXPECT_LT(shark->goal_lerp, 1);
    g.step(60);
    EXPECT_EQ(shark->goal_lerp, 1) << "the step in progress ends";
    EXPECT_EQ(pirate->goal_lerp, 1);
    const double sx = shark->x, px = pirate->x;
    g.step(300);
    EXPECT_EQ(shark->x, sx);
    EXPECT_EQ(pirate->x, px);
}

TEST(CrossTheSeaRules, PaysTheRewardUpToTheCapAndBanksTheRest) {
    struct Case {
        double pocket, points;
        double pocket_after, banked;
        bool win;
    };
    const Case cases[] = {{900, 170, 999, 71, true}, {300, 150, 450, 0, true}, {300, 149, 300, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        Game g;
        start(g);
        caravan_globals().jewels = c.pocket;
        caravan_globals().deposit = 0;
        the_challenge()->points = c.points;
        end_now(g);
        EXPECT_EQ(caravan_globals().jewels, c.pocket_after);
        EXPECT_EQ(caravan_globals().deposit, c.banked);
        if (c.win) {
            EXPECT_EQ(the_challenge()->reward_paid, c.pocket_after - c.pocket);
        }
    }
}

// The board flips between the sea's two sheets every 20 frames from creation on, and the
// boat rides under the hero, turned his way.
TEST(CrossTheSeaLook, FlipsTheSheetsAndTheBoatFollowsTheHero) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge08));
    auto sheet = [&] { return static_cast<board::Tile*>(g.rt().first(board::Tile::kind_number))->sheet; };
    ASSERT_TRUE(g.step_until([&] { return sea()->sea_counter == 0; }, 40));
    g.step(1);
    EXPECT_EQ(sheet(), worlds::sea_sheet_1);
    ASSERT_TRUE(g.step_until([&] { return sea()->sea_counter == 1; }, 40));
    EXPECT_EQ(sheet(), worlds::sea_sheet_2);
    g.step(20);
    EXPECT_EQ(sheet(), worlds::sea_sheet_1);

    ASSERT_TRUE(begin(g));
    ChallengePlayer* p = the_challenge_player();
    const Entity* boat = g.rt().first(ChallengeBoat::kind_number);
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(g.step_until([&] { return p->x < 600; }, 100));
    g.step(1);
    EXPECT_EQ(boat->x, p->x);
    EXPECT_EQ(boat->y, p->y);
    EXPECT_EQ(std::floor(boat->image_index / 2), 2) << "he sails left: frames 4 and 5";
    EXPECT_EQ(p->player_image, 0) << "he sits still in the boat";
}

// Drawn: the open sea between the paths is water, not the scene's black.
TEST(CrossTheSeaLook, DrawsOpenWaterWhereNoTileLies) {
    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>(Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    Game& g = *game;
    start(g);
    pelg::test::TempDir dir;
    g.step(1);
    const std::string file = dir.file("sea.png");
    ASSERT_TRUE(gfx::screen_save(file));
    art_test::Picture shot;
    ASSERT_TRUE(art_test::read_png(file, shot));
    // The cell in column 3 of row 3, inside the chest's arm, holds no tile.
    ASSERT_EQ(board::tile_at(448, 448), nullptr);
    long dark = 0, blue = 0;
    for (int y = 402; y < 492; ++y)
        for (int x = 402; x < 492; ++x) {
            const auto px = shot.at(x, y);
            if (px.r + px.g + px.b < 30) ++dark;
            if (px.b > px.r + 40) ++blue;
        }
    EXPECT_EQ(dark, 0);
    EXPECT_GT(blue, 90 * 90 / 2);
}

}  // namespace
}  // namespace pelg::challenges::test
