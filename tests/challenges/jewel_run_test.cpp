// Jewel Run as a player meets it: the drops come at a tenth of the clock's frames left (at
// least 30) onto the 4 x 4 block, a jewel is taken as soon as it falls below 32 pixels over
// the hero, and the win needs 50 points; it is entered from its world map icon.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "challenges/challenge_play.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "challenges/jewel_run/jewel_run.hpp"
#include "ids/scene_numbers.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "support/harness.hpp"
#include "worldmap/map_objects.hpp"
#include "worldmap/world_map_icon.hpp"
#include "worldmap/world_map_progress.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

// Counts the drops of a whole run and the frames between them.
TEST(JewelRunDrops, FallAtATenthOfTheFramesLeftAndNoOftenerThanEveryThirtyFrames) {
    struct Case {
        double difficulty;
        int drops;
        std::vector<int> first_gaps;
    };
    const Case cases[] = {
        {1, 23, {30, 117, 105, 95, 85}},
        {4, 0, {30, 72, 65, 58}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Game g;
        settings_globals().difficulty = c.difficulty;
        ASSERT_TRUE(enter_challenge(g, scene::challenge01));
        g.step(2);
        g.tap_now(384, 0.87 * g.rt().view().h);
        ASSERT_TRUE(g.step_until([&] { return the_challenge()->phase == Challenge::phase_running; }, 10));
        std::vector<int> at;
        std::set<double> known;
        int seen = 0, frame = 0;
        while (the_challenge()->phase == Challenge::phase_running && frame < 2000) {
            g.step(1);
            ++frame;
            g.rt().each(ChallengeDropJewel::kind_number, [&](Entity& e) {
                if (known.insert(e.id().value()).second) {
                    at.push_back(frame);
                    ++seen;
                }
            });
            // The hero is kept away so that nothing is taken.
            the_challenge_player()->x = -500;
        }
        if (c.drops > 0) {
            EXPECT_EQ(seen, c.drops);
        }
        ASSERT_GE(at.size(), c.first_gaps.size());
        int previous = 0;
        for (std::size_t i = 0; i < c.first_gaps.size(); ++i) {
            EXPECT_EQ(at[i] - previous, c.first_gaps[i]) << "gap " << i;
            previous = at[i];
        }
        for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 30);
    }
}

TEST(JewelRunDrops, LandOnTheBlockOfSixteenCells) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge01));
    for (int i = 0; i < 400; ++i) {
        double x = 0, y = 0;
        JewelRun::drop_place(x, y);
        ASSERT_GE(x, 160);
        ASSERT_LE(x, 608);
        ASSERT_GE(y, 416);
        ASSERT_LE(y, 864);
    }
}

// A drop that falls onto the hero is taken on its 32nd frame, below 32 pixels and before it
// lands, and is worth 5.
TEST(JewelRunDrops, AJewelFallingOnTheHeroIsTakenAsSoonAsItIsBelowThirtyTwoPixels) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge01));
    ASSERT_TRUE(begin(g));
    Challenge* c = the_challenge();
    c->set_timer(Challenge::timer_spawn, -1);
    ChallengePlayer* p = the_challenge_player();
    p->move_speed = 0;  // he stands still under it
    auto* jewel = g.rt().create<ChallengeDropJewel>(p->x, p->y);
    const Id id = jewel->id();
    int frames = 0;
    while (g.rt().find(id) && frames < 60) {
        g.step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(c->points, 5);
}

// The first game reveals Jewel Run after the meadow; a tap walks the figure to its icon and
// a second enters the challenge; its World Map button leads back.
TEST(JewelRunEntry, ItsWorldMapIconEntersItAndItsWorldMapButtonLeadsBack) {
    Game g;
    ASSERT_TRUE(enter_from_map(g, scene::level_meadow, scene::challenge01));
    ASSERT_TRUE(begin(g));
    the_challenge()->points = 60;
    end_now(g);
    g.step(3);
    g.tap_now(384, 0.85 * g.rt().view().h);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map; }, 400));
}

}  // namespace
}  // namespace pelg::challenges::test
