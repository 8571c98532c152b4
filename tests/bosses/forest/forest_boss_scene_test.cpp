// The forest boss's scene as a player meets it, in the headless game: the arena built in
// the dark (the hero on a crossing low in the view, one arena Horde, no quests, the boss
// falling in) with input back 21 frames after the scene started; the README's winning
// script fought to the boss's defeat and the level end, with its screenshots; and a run in
// which the hero falls, which freezes the boss and ends in the game over.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "board/horde.hpp"
#include "board/tile.hpp"
#include "bosses/forest/forest_boss.hpp"
#include "state/input_globals.hpp"
#include "game/game.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "platform/runtime/options.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"
#include "support/script_runs.hpp"

namespace pelg::bosses::test {
namespace {

using testing::HasSubstr;

using pelg::test::first_line_with;
using pelg::test::ScriptRun;

// A run of the README's kind: the boss's states, energy and end traced a frame a line.
ScriptRun run_script(const pelg::test::TempDir& dir, const std::string& script, long long frames, bool draw) {
    Options o;
    o.no_draw = !draw;
    o.seed = 5;
    o.frames = frames;
    o.trace_kinds = {"forest_boss", "forest_boss_explosion", "boss_flash", "level_end", "story_game_over"};
    o.trace_fields = {TraceField{"forest_boss", {"state", "energy"}}};
    o.trace_globals = {"control"};
    return pelg::test::run_script(dir, script, std::move(o));
}

TEST(ForestBossScene, TheArenaIsBuiltInTheDarkAndInputComesBackAfterTwentyOneFrames) {
    pelg::test::Game game;
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 2 && input_globals().control == 1; }, 400));
    levelflow_globals().quest_list = List({Value("QU_x"), Value(5)});
    game.script(std::to_string(game.frame()) + " goto 17");
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::level_forest_boss; }, 400));
    const long long start = game.frame();
    game.step();  // the boss fade's first frame builds the arena
    const double view_h = game.rt().view().h;
    const double hero_y = 64 + 128 * std::floor(view_h / 128 * 0.7);
    const hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->x, 448);
    EXPECT_NEAR(h->y, hero_y, 4) << "on the row at 70 % of the view, at most a step along";
    ASSERT_TRUE(game.step_until([&] { return input_globals().control == 1; }, 100));
    EXPECT_EQ(game.frame() - start, 21);

    EXPECT_TRUE(levelflow_globals().quest_list.empty());
    EXPECT_EQ(game.rt().count(kind::horde_boss_room), 1);
    EXPECT_EQ(game.rt().count(kind::evil_horde), 0);
    ASSERT_EQ(game.rt().count(kind::forest_boss), 1);
    const auto* boss = static_cast<const ForestBoss*>(game.rt().first(kind::forest_boss));
    EXPECT_EQ(boss->x, 384);
    EXPECT_EQ(boss->y, 384);
    EXPECT_GT(boss->height, 0) << "it is still falling into the arena";
    // The hero's first tile is a crossing.
    const board::Tile* t = board::tile_at(448, hero_y);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->piece_kind, board::cross);
}

TEST(ForestBossScene, TheReadmeScriptFightsTheBossToItsDefeatAndTheLevelEnd) {
    std::string script = pelg::test::readme_script("A boss fight from a script");
    ASSERT_THAT(script, HasSubstr("goto 17"));
    ASSERT_THAT(script, HasSubstr("create forest_boss_bomb"));
    pelg::test::TempDir dir;
    for (const char* shot : {"goo.png", "stunned.png", "defeat.png", "flash.png"}) {
        const std::size_t at = script.find(shot);
        ASSERT_NE(at, std::string::npos) << shot;
        script.replace(at, std::string(shot).size(), dir.file(shot));
    }
    const ScriptRun r = run_script(dir, script, 1300, true);
    ASSERT_EQ(r.code, 0) << r.said;
    ASSERT_EQ(r.trace.size(), 1300u);
    const int shock = first_line_with(r.trace, R"("state":3)");
    const int beaten = first_line_with(r.trace, R"("energy":-)");
    const int flash = first_line_with(r.trace, R"("boss_flash":1)");
    const int end = first_line_with(r.trace, R"("level_end":1)");
    ASSERT_GE(shock, 0) << "the bomb's burst puts the boss in shock";
    ASSERT_GT(beaten, shock) << "the hero strikes it while it is stunned";
    EXPECT_EQ(flash - beaten, 152);
    EXPECT_EQ(end - beaten, 182);
    EXPECT_THAT(r.trace[end], HasSubstr(R"("forest_boss":0)"));
    for (int i = beaten; i <= end; ++i) EXPECT_THAT(r.trace[i], HasSubstr(R"("control":0)")) << "frame " << i;
    for (const char* shot : {"goo.png", "stunned.png", "defeat.png", "flash.png"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(shot))) << shot;
}

TEST(ForestBossScene, AHeroWhoFallsFreezesTheBossAndTheRunEndsInTheGameOver) {
    pelg::test::TempDir dir;
    const ScriptRun r = run_script(dir, "60 goto 17\n61 wait-scene 17\n200 set energy 0\n", 900, false);
    ASSERT_EQ(r.code, 0) << r.said;
    const int down = first_line_with(r.trace, R"("state":99)");
    const int over = first_line_with(r.trace, R"("story_game_over":1)");
    ASSERT_GE(down, 0);
    ASSERT_GE(over, 0);
    EXPECT_GE(over, down);
    EXPECT_EQ(first_line_with(r.trace, R"("level_end":1)"), -1);
}

// Once the arena scrolls, the boss drifts with the board: a jump aimed at a tile's corner
// lands on that corner as the tile has moved on meanwhile.
TEST(ForestBossScene, InTheScrollPhaseItsJumpLandsOnTheTileCornerItAimsAt) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_forest_boss));
    auto* boss = static_cast<ForestBoss*>(game.rt().first(kind::forest_boss));
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(game.step_until([&] { return boss->height <= 0; }, 200));
    boss->phase = 1;  // its first gift is behind it: the arena scrolls
    game.step(5);
    const board::Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    ASSERT_NEAR(c->last_scroll(), ForestBoss::arena_scroll, 1e-9);
    for (int n : {1, 2, 3, 10}) boss->set_timer(n, -1);
    boss->state = ForestBoss::jump;
    boss->start_jump(1);
    const Ref<board::Tile> aim(board::tile_at(boss->goal_x - 64, boss->goal_y - 64));
    ASSERT_TRUE(aim);
    ASSERT_EQ(boss->goal_x, aim->x + 64);
    ASSERT_TRUE(game.step_until([&] { return boss->jump_lerp >= 1; }, 100));
    ASSERT_TRUE(aim);
    EXPECT_NEAR(boss->x, aim->x + 64, 1e-6);
    EXPECT_NEAR(boss->y, aim->y + 64, 1e-6);
}

}  // namespace
}  // namespace pelg::bosses::test
