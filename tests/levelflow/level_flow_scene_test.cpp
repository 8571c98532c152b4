// The screens in the real meadow level: the quest preview opens it and holds the scroll
// until the player taps through, the plan's last line brings the goal line, and touching
// it runs the level end through to the world map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "board/board_globals.hpp"
#include "board/controller.hpp"
#include "caravan/caravan_globals.hpp"
#include "frame/frame_globals.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/goal_line.hpp"
#include "levelflow/level_end.hpp"
#include "levelflow/level_start.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "plans/plan_add.hpp"
#include "plans/plan_globals.hpp"
#include "support/harness.hpp"
#include "support/test_files.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::levelflow::test {
namespace {

// Keeps a picture of the screen when PELG_LEVELFLOW_SHOT names a file prefix.
// Set to a folder prefix to keep these tests' screenshots there.
constexpr const char* shots = "PELG_LEVELFLOW_SHOT";

TEST(MeadowLevelFlow, ThePreviewHoldsTheMeadowUntilTappedAndTheGoalLineEndsItOnTheWorldMap) {
    std::unique_ptr<pelg::test::Game> shown;
    try {
        shown = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    pelg::test::Game& game = *shown;
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 2 && frame_globals().control == 1; }, 400));
    // Quests of the meadow's kind, for the rows to show (the quest model draws its own).
    LevelFlowGlobals& q = levelflow_globals();
    q.quest_list = List({Value("Collect 20 Jewels"), Value(10.0), Value("Finish the Level in under 4:00min"),
                         Value(15.0), Value("Find a Magic Pond"), Value(20.0)});
    q.quest_id = {0, 1, 1};
    q.quest_type = {1, -1, 0.5};
    q.quest_no = {20, 7200, 1};
    game.script(std::to_string(game.frame()) + " goto 15\n");
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(LevelStart::kind_number) > 0; }, 400));
    board::Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    // Held: no scroll and no input however long the player waits.
    game.step(200);
    pelg::test::keep_shot(shots, "start");
    EXPECT_EQ(c->world_speed, 0);
    EXPECT_EQ(frame_globals().control, 0);
    EXPECT_EQ(game.rt().count(LevelStart::kind_number), 1);
    ASSERT_TRUE(game.pass_level_start());
    EXPECT_EQ(frame_globals().control, 1);
    game.step();
    EXPECT_GT(c->world_speed, 0);

    // The plan's last line brings the goal line in when it enters the board.
    const int lines = plans::plan_width();
    board_globals().progress = lines - 2;  // the next line to enter is the last
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(GoalLine::kind_number) > 0; }, 3000));
    EXPECT_EQ(game.rt().count(GoalFlag::kind_number), 2);

    // Carried onto the hero, it ends the level.
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    h->tmp_jewels = 40;
    GoalLine* line = static_cast<GoalLine*>(game.rt().first(GoalLine::kind_number));
    line->y = h->y - 24;
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(LevelEnd::kind_number) > 0; }, 5));
    EXPECT_GE(caravan_globals().jewels, 40);  // the purse is banked, with whatever rewards were won
    game.step(100);
    game.tap_now(384, 512);
    game.step(60);
    pelg::test::keep_shot(shots, "end");
    game.tap_now(384, 512);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::world_map; }, 400));
    EXPECT_EQ(frame_globals().current_room, scene::level_meadow);
    EXPECT_GE(worldmap_globals().level_played.find_index(Value(double(scene::level_meadow))), 0);
}

}  // namespace
}  // namespace pelg::levelflow::test
