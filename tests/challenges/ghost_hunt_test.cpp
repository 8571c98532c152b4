// Ghost Hunt as a player meets it: a board of closed tiles and no hero, the clock by
// difficulty, the waves of eyes (1, 1, 2 ... 30 frames after the begin, then 15 frames for
// every eye on the board, at once when the board empties), the eye's life, the tap that
// counts it once and rustles only on a closing eye, and the win at 50 taps paid 80 jewels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/tile.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/ghost_hunt/ghost_hunt.hpp"
#include "frame/message_box.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

GhostHunt* ghost_hunt() { return dynamic_cast<GhostHunt*>(the_challenge()); }

void start(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge04));
    ASSERT_TRUE(begin(g));
    ASSERT_NE(ghost_hunt(), nullptr);
}

std::vector<ChallengeEye*> eyes(Game& g) {
    std::vector<ChallengeEye*> v;
    g.rt().each(ChallengeEye::kind_number, [&](Entity& e) { v.push_back(static_cast<ChallengeEye*>(&e)); });
    return v;
}

int rustles() {
    int n = 0;
    for (const audio::PlayRecord& r : mixer().log()) n += r.name == "sfx_leaves" ? 1 : 0;
    return n;
}

TEST(GhostHuntRules, ClosesEveryTileHasNoHeroNoSwapsAndItsClockByDifficulty) {
    const double seconds[] = {40, 35, 30, 25};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        start(g);
        EXPECT_EQ(the_challenge()->time_limit, seconds[d - 1] * 30);
        EXPECT_EQ(the_challenge_player(), nullptr);
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 0);
        int open = 0;
        g.rt().each(board::Tile::kind_number,
                    [&](Entity& t) { open += static_cast<board::Tile&>(t).piece_kind != board::closed ? 1 : 0; });
        EXPECT_GT(g.rt().count(board::Tile::kind_number), 0);
        EXPECT_EQ(open, 0);
        EXPECT_EQ(ghost_hunt()->eyes_touched, 0);
        EXPECT_EQ(the_challenge()->points, 0) << "the score shows 0 all through";
    }
}

TEST(GhostHuntWaves, ComeThirtyFramesAfterTheBeginThenFifteenFramesForEveryEyeOnTheBoard) {
    Game g;
    start(g);
    std::vector<int> wave_at, wave_size;
    int before = 0;
    for (int frame = 1; frame <= 200 && wave_at.size() < 4; ++frame) {
        g.step(1);
        const int now = g.rt().count(ChallengeEye::kind_number);
        if (now > before) {
            wave_at.push_back(frame);
            wave_size.push_back(now - before);
            // Every eye stands on a tile centre, one eye a tile.
            for (ChallengeEye* e : eyes(g)) {
                const board::Tile* t = board::tile_at(e->x, e->y);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->x, e->x);
                EXPECT_EQ(t->y, e->y);
            }
            EXPECT_EQ(the_challenge()->timer(Challenge::timer_spawn), 15 * now);
        }
        before = now;
    }
    ASSERT_EQ(wave_at.size(), 4u);
    EXPECT_EQ(wave_size, (std::vector<int>{1, 1, 2, 2}));
    // The begin is tapped a frame before the run begins.
    EXPECT_NEAR(wave_at[0], 30, 1);
    EXPECT_EQ(wave_at[1] - wave_at[0], 15);
    EXPECT_EQ(wave_at[2] - wave_at[1], 30);  // two eyes on the board after the second wave
    EXPECT_EQ(wave_at[3] - wave_at[2], 60);  // four
    EXPECT_EQ(ghost_hunt()->eye_number, 3);
}

TEST(GhostHuntEyes, OpenForThirtyFiveFramesCloseForThirtyFiveAndGo) {
    Game g;
    start(g);
    the_challenge()->set_timer(Challenge::timer_spawn, -1);
    auto* e = g.rt().create<ChallengeEye>(320, 448);
    const Id id = e->id();
    int closing_from = -1, gone_at = -1;
    for (int frame = 1; frame <= 120; ++frame) {
        g.step(1);
        auto* now = static_cast<ChallengeEye*>(g.rt().find(id));
        if (!now) {
            gone_at = frame;
            break;
        }
        if (closing_from < 0 && now->index_inc == 0) closing_from = frame;
    }
    EXPECT_NEAR(closing_from, 35, 1);
    EXPECT_NEAR(gone_at, 70, 2);
}

// A tap counts an eye once, makes it glow and shake for 30 frames and rustles only when the
// eye is closing; a tap on a tapped eye counts nothing.
TEST(GhostHuntEyes, ATapCountsOnceRustlesOnlyOnAClosingEyeAndTheEyeGoesThirtyFramesLater) {
    struct Case {
        const char* what;
        int age;  // frames the eye has lived when tapped
        int rustle;
    };
    const Case cases[] = {{"opening", 10, 0}, {"closing", 45, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start(g);
        the_challenge()->set_timer(Challenge::timer_spawn, -1);
        auto* e = g.rt().create<ChallengeEye>(320, 448);
        const Id id = e->id();
        g.step(c.age);
        mixer().clear_log();
        g.tap_now(320, 448);
        g.step(1);
        ASSERT_NE(g.rt().find(id), nullptr);
        EXPECT_EQ(ghost_hunt()->eyes_touched, 1);
        EXPECT_EQ(rustles(), c.rustle);
        EXPECT_TRUE(static_cast<ChallengeEye*>(g.rt().find(id))->touched());
        g.step(2);
        g.tap_now(320, 448);  // it still shakes round its place
        g.step(1);
        EXPECT_EQ(ghost_hunt()->eyes_touched, 1) << "a second tap counts nothing";
        auto* shaking = static_cast<ChallengeEye*>(g.rt().find(id));
        ASSERT_NE(shaking, nullptr);
        EXPECT_GT(shaking->image_xscale, 1);
        EXPECT_LE(std::abs(shaking->x - 320), 3);
        EXPECT_LE(std::abs(shaking->y - 448), 3);
        ASSERT_TRUE(g.step_until([&] { return !g.rt().find(id); }, 40));
        EXPECT_EQ(ghost_hunt()->eyes_touched, 1);
    }
}

TEST(GhostHuntWaves, AnEmptyBoardBringsTheNextWaveInTheNextFrame) {
    Game g;
    start(g);
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeEye::kind_number) == 1; }, 40));
    the_challenge()->set_timer(Challenge::timer_spawn, 500);
    ChallengeEye* e = eyes(g).front();
    const Id id = e->id();
    g.tap_now(e->x, e->y);
    ASSERT_TRUE(g.step_until([&] { return !g.rt().find(id); }, 40));
    EXPECT_EQ(the_challenge()->timer(Challenge::timer_spawn), 1);
    g.step(1);
    EXPECT_EQ(g.rt().count(ChallengeEye::kind_number), 1);
}

// With an eye on every tile the search for a free tile stops at its hundredth draw and takes
// that tile, so a wave always comes and ends.
TEST(GhostHuntWaves, OnABoardFullOfEyesAWaveStillPlacesItsEyesOnTiles) {
    Game g;
    start(g);
    the_challenge()->set_timer(Challenge::timer_spawn, -1);
    g.rt().each(board::Tile::kind_number, [&](Entity& t) { g.rt().create<ChallengeEye>(t.x, t.y); });
    const int tiles = g.rt().count(board::Tile::kind_number);
    ghost_hunt()->eye_number = 3;
    the_challenge()->set_timer(Challenge::timer_spawn, 1);
    g.step(1);
    EXPECT_EQ(g.rt().count(ChallengeEye::kind_number), tiles + 3);
    for (ChallengeEye* e : eyes(g)) EXPECT_NE(board::tile_at(e->x, e->y), nullptr);
}

TEST(GhostHuntRules, FiftyEyesWinEightyJewelsAndFortyNineLose) {
    struct Case {
        double touched;
        double pocket;
        bool win;
        double after, banked;
    };
    const Case cases[] = {{50, 100, true, 180, 0}, {49, 100, false, 100, 0}, {60, 950, true, 999, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touched);
        Game g;
        start(g);
        caravan_globals().jewels = c.pocket;
        caravan_globals().deposit = 0;
        worldmap_globals().challenge_list.clear();
        ghost_hunt()->eyes_touched = c.touched;
        end_now(g);
        EXPECT_EQ(caravan_globals().jewels, c.after);
        EXPECT_EQ(caravan_globals().deposit, c.banked);
        EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(4.0)) >= 0, c.win);
        std::string texts;
        g.rt().each(MessageBox::kind_number, [&](Entity& e) { texts += static_cast<MessageBox&>(e).text + "|"; });
        EXPECT_EQ(
            texts.find("Haunted Eyes Touched: " + std::to_string(static_cast<int>(c.touched))) != std::string::npos,
            c.win)
            << texts;
    }
}

// After the end no wave comes, but an eye still on the board can be tapped: it counts and
// changes nothing of the result.
TEST(GhostHuntEyes, AfterTheEndNoWaveComesButAnEyeLeftStillCountsATap) {
    Game g;
    start(g);
    caravan_globals().jewels = 100;
    ghost_hunt()->eyes_touched = 10;
    auto* e = g.rt().create<ChallengeEye>(576, 704);
    end_now(g);
    ASSERT_EQ(the_challenge()->phase, Challenge::phase_over);
    ASSERT_NE(g.rt().find(e->id()), nullptr);
    g.tap_now(576, 704);
    g.step(1);
    EXPECT_EQ(ghost_hunt()->eyes_touched, 11);
    g.step(120);
    EXPECT_EQ(g.rt().count(ChallengeEye::kind_number), 0) << "no wave after the end";
    EXPECT_EQ(caravan_globals().jewels, 100);
}

}  // namespace
}  // namespace pelg::challenges::test
