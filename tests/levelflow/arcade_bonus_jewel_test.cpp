// The stage end's bonus jewel in flight: thrown out at speed 6, pulled ever harder toward
// the score line at 0.17 of the view's height, and turned into 10 base points by the first
// step that finds it above that line (it has moved there in the frame before), wherever it
// is across.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "frame/floating_numbers.hpp"
#include "game/game.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/arcade_stage.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"

namespace pelg::levelflow::test {
namespace {

struct FlightCase {
    double direction;
    bool away_first;  // whether it first flies away from the line's point across (x 512)
};

TEST(ArcadeBonusJewelFlight, IsPulledBackAndScoresTenOnTheFirstFrameAboveTheLine) {
    GameHooks hooks = game_hooks();
    hooks.first_scene = scene::level_arcade;
    pelg::test::Game game(Options{}, std::move(hooks));
    game.step(30);
    Runtime& rt = game.rt();
    const double line = 0.17 * rt.view().h;
    for (const FlightCase c : {FlightCase{0, true}, FlightCase{90, false}, FlightCase{180, false},
                               FlightCase{235, false}, FlightCase{30, true}}) {
        SCOPED_TRACE("direction " + std::to_string(c.direction));
        rt.each(kind::arcade_points, [](Entity& e) { e.destroy(); });
        game.step();
        auto* j = static_cast<ArcadeBonusJewel*>(rt.create(ArcadeBonusJewel::kind_number, 656, 600));
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->speed, 6);
        EXPECT_GE(j->direction, 0);
        EXPECT_LE(j->direction, 235);
        EXPECT_DOUBLE_EQ(j->add, 0.01);
        j->direction = c.direction;
        const Id id = j->id();
        double farthest_x = 656, last_y = 600, before_last_y = 600;
        mixer().clear_log();
        int frames = 0;
        while (rt.find(id) && frames < 200) {
            before_last_y = last_y;
            last_y = j->y;
            farthest_x = std::max(farthest_x, j->x);
            game.step();
            ++frames;
        }
        ASSERT_EQ(rt.find(id), nullptr) << "it never arrived";
        EXPECT_LT(last_y, line) << "it scores once above the line";
        EXPECT_GE(before_last_y, line) << "and not a frame later";
        EXPECT_EQ(farthest_x > 656, c.away_first);
        Entity* points = rt.first(kind::arcade_points);
        ASSERT_NE(points, nullptr);
        EXPECT_LT(points->y, line) << "scored where it stood above the line";
        EXPECT_EQ(points->get_field("points")->number(), arcade_points_value(ArcadeBonusJewel::score_points));
        int jingles = 0;
        for (const audio::PlayRecord& r : mixer().log()) jingles += r.name == "sfx_collect_jewel" ? 1 : 0;
        EXPECT_EQ(jingles, 1);
    }
}

}  // namespace
}  // namespace pelg::levelflow::test
