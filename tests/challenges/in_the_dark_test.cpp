// In the Dark as a player meets it: the fixed 40 seconds, the chests that come every 120
// frames (never more than four, never within 256 pixels of the hero, never on a chest), the
// burst by difficulty, the magnetic jewels' pick-up rules and the darkness that lifts at the
// end only when something was collected.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/art_support.hpp"

#include "board/tile.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/in_the_dark/in_the_dark.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

InTheDark* in_the_dark() { return dynamic_cast<InTheDark*>(the_challenge()); }

void start(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge03));
    ASSERT_TRUE(begin(g));
    ASSERT_NE(in_the_dark(), nullptr);
}

TEST(InTheDarkRules, HasFortySecondsOnEveryDifficultyAndAChestBurstsByDifficulty) {
    const double jewels[] = {41, 31, 21, 16};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        start(g);
        EXPECT_GT(the_challenge()->timer(Challenge::timer_clock), 1200 - 5);
        EXPECT_LE(the_challenge()->timer(Challenge::timer_clock), 1200);
        EXPECT_EQ(the_challenge_player()->move_speed, 3.5);
        ChallengePlayer* p = the_challenge_player();
        p->move_speed = 0;
        auto* chest = g.rt().create<ChallengeChest>(p->x, p->y);
        EXPECT_EQ(chest->jewels + 1, jewels[d - 1]);
        g.step(2);  // the hero touches it and it opens
        EXPECT_EQ(chest->active, 1);
        EXPECT_EQ(the_challenge()->timer(Challenge::timer_spawn), InTheDark::reopen_delay - 1);
        const Id id = chest->id();
        ASSERT_TRUE(g.step_until([&] { return !g.rt().find(id); }, 100));
        EXPECT_EQ(g.rt().count(ChallengeMagneticJewel::kind_number), jewels[d - 1]);
        // They fly to him and are all taken.
        ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeMagneticJewel::kind_number) == 0; }, 600));
        EXPECT_EQ(the_challenge()->points, jewels[d - 1]);
    }
}

TEST(InTheDarkChests, ComeEveryHundredAndTwentyFramesAwayFromTheHeroAndNeverMoreThanFour) {
    Game g;
    start(g);
    ChallengePlayer* p = the_challenge_player();
    p->move_speed = 0;
    p->x = -1000;  // out of reach of every chest, so none is opened
    std::vector<Id> seen;
    std::vector<int> at;
    for (int frame = 0; frame < 30 + 120 * 6; ++frame) {
        g.step(1);
        const std::size_t before = seen.size();
        g.rt().each(ChallengeChest::kind_number, [&](Entity& c) {
            for (Id s : seen)
                if (s == c.id()) return;
            seen.push_back(c.id());
        });
        if (seen.size() > before) at.push_back(frame);
    }
    EXPECT_EQ(seen.size(), 4u) << "no fifth chest while four lie on the board";
    ASSERT_EQ(at.size(), 4u);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 120) << "chest " << i;
    EXPECT_EQ(the_challenge()->timer(Challenge::timer_spawn) > 0, true) << "the spawner keeps re-arming";

    // With the hero on the board, every place drawn is a tile centre more than 256 pixels
    // from him and free of chests.
    p->x = 320;
    p->y = 576;
    for (int i = 0; i < 200; ++i) {
        double x = 0, y = 0;
        ASSERT_TRUE(InTheDark::chest_place(x, y));
        EXPECT_GT(std::hypot(x - p->x, y - p->y), 256);
        EXPECT_EQ(g.rt().at_point(x, y, ChallengeChest::kind_number), nullptr);
        const board::Tile* t = board::tile_at(x, y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, x);
        EXPECT_EQ(t->y, y);
    }
}

// With every tile near the hero there is no place for a chest: the search gives up after its
// bound and the spawner makes none, instead of drawing tiles for ever.
TEST(InTheDarkChests, WithNoFreeTileLeftTheSearchGivesUpAndNoChestComes) {
    Game g;
    start(g);
    ChallengePlayer* p = the_challenge_player();
    p->move_speed = 0;
    g.rt().each(board::Tile::kind_number, [&](Entity& t) {
        if (std::hypot(t.x - p->x, t.y - p->y) > 256) t.destroy();
    });
    g.step(1);
    ASSERT_GT(g.rt().count(board::Tile::kind_number), 0);
    double x = 0, y = 0;
    EXPECT_FALSE(InTheDark::chest_place(x, y));
    g.step(200);
    EXPECT_EQ(g.rt().count(ChallengeChest::kind_number), 0);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
}

// A jewel touched in its first 20 frames is taken only once it almost rests and the hero is
// on the ground; from 20 frames on any touch below 32 pixels takes it.
TEST(InTheDarkJewels, AreTakenAtRestOrOncePulledBelowThirtyTwoPixels) {
    struct Case {
        const char* what;
        double speed, height, age;
        double hero_height;
        bool taken;
    };
    const Case cases[] = {
        {"young and flying", 5, 10, 0, 0, false},
        {"young and resting, hero on the ground", 0, 0, 0, 0, true},
        {"young and resting, hero in the air", 0, 0, 0, 10, false},
        {"pulled and low", 5, 10, 25, 10, true},
        {"pulled but high", 5, 40, 25, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start(g);
        the_challenge()->set_timer(Challenge::timer_spawn, -1);
        ChallengePlayer* p = the_challenge_player();
        p->move_speed = 0;
        p->player_height = c.hero_height;
        auto* j = g.rt().create<ChallengeMagneticJewel>(p->x, p->y - 16);
        j->speed = c.speed;
        j->fric = 0;
        j->height = c.height;
        j->z_speed = 0.2;  // it hovers for the one frame of the touch
        if (c.age >= ChallengeMagneticJewel::pull_after) j->magnetic = 1;
        const Id id = j->id();
        const double before = the_challenge()->points;
        j->x = p->x;
        j->y = p->y - 16;
        g.step(1);
        EXPECT_EQ(g.rt().find(id) == nullptr, c.taken);
        EXPECT_EQ(the_challenge()->points - before, c.taken ? 1 : 0);
    }
}

TEST(InTheDarkRules, WinsWithEightyAndPaysTheJewelsCollected) {
    struct Case {
        double points;
        bool win;
    };
    const Case cases[] = {{80, true}, {79, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        Game g;
        start(g);
        caravan_globals().jewels = 100;
        the_challenge()->points = c.points;
        end_now(g);
        EXPECT_EQ(caravan_globals().jewels, c.win ? 180 : 100);
    }
}

// Drawn: while the clock runs the board far from the hero is black; at the end the darkness
// lifts when something was collected and stays when nothing was.
TEST(InTheDarkDarkness, LiftsAtTheEndOnlyWhenSomethingWasCollected) {
    struct Case {
        double points;
        bool lit_after;
    };
    const Case cases[] = {{0, false}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        std::unique_ptr<Game> game;
        try {
            game = std::make_unique<Game>(Game::drawn());
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << "no GL here: " << e.what();
        }
        Game& g = *game;
        start(g);
        the_challenge()->set_timer(Challenge::timer_spawn, -1);
        ChallengePlayer* p = the_challenge_player();
        p->move_speed = 0;
        p->x = 128;  // the light stays in the left half; the right half lies in the dark
        p->y = 320;
        pelg::test::TempDir dir;
        auto brightness = [&](const std::string& name) {
            // The cave's sparkles would light a pixel or two wherever they fall: none here.
            g.rt().each(kind_number("cave_sparkle"), [](Entity& e) { e.destroy(); });
            g.step(1);
            const std::string file = dir.file(name);
            EXPECT_TRUE(gfx::screen_save(file));
            art_test::Picture shot;
            EXPECT_TRUE(art_test::read_png(file, shot));
            long sum = 0;
            for (int y = 700; y < 1000 && y < shot.height; ++y)
                for (int x = 520; x < 760 && x < shot.width; ++x) {
                    const auto px = shot.at(x, y);
                    sum += px.r + px.g + px.b;
                }
            return sum;
        };
        g.step(2);
        EXPECT_EQ(brightness("running.png"), 0) << "dark while the clock runs";
        the_challenge()->points = c.points;
        end_now(g);
        g.step(2);
        if (c.lit_after) EXPECT_GT(brightness("after.png"), 0);
        else EXPECT_EQ(brightness("after.png"), 0);
    }
}

// The README's run, as the command line plays it with --seed 3: on easy three swaps lead the
// hero, who paces a dead-end road by himself, into two chests, and their 82 jewels win.
TEST(InTheDarkScript, TheReadmeSwapsWinOnEasy) {
    Options o;
    o.seed = 3;
    Game g(o);
    g.script(
        "50 set difficulty 1\n60 goto 41\n61 wait-scene 41\n30 tap 384 891\n32 drag 320 832 64 192 6\n"
        "62 drag 192 704 448 576 6\n92 drag 192 576 320 832 6\n");
    ASSERT_TRUE(g.step_until(
        [&] { return g.rt().scene() == scene::challenge03 && the_challenge() && the_challenge()->phase == 1; }, 1600));
    EXPECT_EQ(the_challenge()->points, 82);
    EXPECT_EQ(caravan_globals().jewels, 382);
    EXPECT_GE(worldmap_globals().challenge_list.find_index(Value(3.0)), 0);
}

}  // namespace
}  // namespace pelg::challenges::test
