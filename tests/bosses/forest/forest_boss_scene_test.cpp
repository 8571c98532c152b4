// The forest boss's scene as a player meets it, in the headless game: the arena built in
// the dark (the hero on a crossing low in the view, one arena Horde, no quests, the boss
// falling in) with input back 21 frames after the scene started; the README's winning
// script fought to the boss's defeat and the level end, with its screenshots; and a run in
// which the hero falls, which freezes the boss and ends in the game over.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/horde.hpp"
#include "board/tile.hpp"
#include "bosses/forest/forest_boss.hpp"
#include "frame/frame_globals.hpp"
#include "frame/game.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "platform/runtime/host.hpp"
#include "platform/runtime/options.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"
#include "support/test_files.hpp"

namespace pelg::bosses::test {
namespace {

using testing::HasSubstr;

// The boss script of the README, read from the README itself so the two never part.
std::string readme_boss_script() {
    std::ifstream in(std::string(PELG_SOURCE_DIR) + "/README.md");
    std::string line, script;
    bool after_heading = false, inside = false;
    while (std::getline(in, line)) {
        if (!after_heading) {
            after_heading = line.starts_with("A boss fight from a script");
        } else if (line.starts_with("```")) {
            if (inside) break;
            inside = true;
        } else if (inside) {
            script += line + "\n";
        }
    }
    return script;
}

struct ScriptRun {
    std::vector<std::string> trace;
    std::string said;
    int code = -1;
};

ScriptRun run_script(const pelg::test::TempDir& dir, const std::string& script, long long frames, bool draw) {
    { std::ofstream(dir.file("script.txt")) << script; }
    Options o;
    o.headless = true;
    o.no_draw = !draw;
    o.seed = 5;
    o.frames = frames;
    o.script = dir.file("script.txt");
    o.trace = dir.file("trace.jsonl");
    o.trace_kinds = {"forest_boss", "forest_boss_explosion", "boss_flash", "level_end", "story_game_over"};
    o.trace_fields = {TraceField{"forest_boss", {"state", "energy"}}};
    o.trace_globals = {"control"};
    o.data_dir = dir.file("data");
    testing::internal::CaptureStderr();
    Host host(o, game_hooks());
    ScriptRun r;
    r.code = host.run();
    r.said = testing::internal::GetCapturedStderr();
    r.trace = pelg::test::read_lines(o.trace);
    return r;
}

// The first trace line holding `what`, or -1.
int first_line_with(const std::vector<std::string>& lines, const std::string& what) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(what) != std::string::npos) return static_cast<int>(i);
    return -1;
}

TEST(ForestBossScene, TheArenaIsBuiltInTheDarkAndInputComesBackAfterTwentyOneFrames) {
    pelg::test::Game game;
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 2 && frame_globals().control == 1; }, 400));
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
    ASSERT_TRUE(game.step_until([&] { return frame_globals().control == 1; }, 100));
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
    std::string script = readme_boss_script();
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

}  // namespace
}  // namespace pelg::bosses::test
