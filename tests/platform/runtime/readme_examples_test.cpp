// The README's examples, run as a newcomer runs them: each script and its command line are
// read from the README itself, the command is parsed as the executable parses it (into a
// data folder and files of the test's own), and what the text says the run shows is checked
// in its trace.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "platform/runtime/host.hpp"
#include "platform/runtime/options.hpp"
#include "support/temp_dir.hpp"

namespace pelg::test {
namespace {

using ::testing::HasSubstr;

// Both fields stay empty when the text looked for is not there, so a reworded paragraph shows up
// as an empty script or command and not as an error here.
struct Example {
    std::string script;             // the first code block after the paragraph
    std::vector<std::string> args;  // the `build/dev/pelgarune ...` command after it, without the program
};

// The example whose paragraph starts with `opening`.
Example readme_example(const std::string& opening) {
    std::ifstream in(std::string(PELG_SOURCE_DIR) + "/README.md");
    Example ex;
    std::string line, command;
    // The states are passed in this order and none is gone back to, so just the first matching
    // paragraph, the first block after it and the first command after that block are taken.
    enum class At { seeking, before_block, in_block, after_block, in_command, done } at = At::seeking;
    while (at != At::done && std::getline(in, line)) {
        if (at == At::seeking) {
            if (line.starts_with(opening)) at = At::before_block;
        } else if (at == At::before_block) {
            if (line.starts_with("```")) at = At::in_block;
        } else if (at == At::in_block) {
            if (line.starts_with("```")) at = At::after_block;
            else ex.script += line + "\n";
        } else {
            // Reached in two states: after_block searches the line for the command, while
            // in_command goes on with a command begun on an earlier line and reads from column 0.
            std::size_t from = 0;
            if (at == At::after_block) {
                from = line.find("`build/dev/pelgarune ");
                if (from == std::string::npos) continue;
                // Steps past the opening backtick; otherwise the search for the closing one would
                // stop at it and give an empty command.
                ++from;
                at = At::in_command;
            }
            const std::size_t end = line.find('`', from);
            // The space keeps words apart where the README wraps the command: "--script a.txt" on
            // one line and "--trace b.jsonl" on the next become four words, not three. Without a
            // closing backtick the rest of the line is taken and the state stays in_command.
            command += " " + line.substr(from, end == std::string::npos ? std::string::npos : end - from);
            if (end != std::string::npos) at = At::done;
        }
    }
    // Words are split at white space alone, with no shell quoting, so an argument in the README's
    // commands cannot hold a space.
    std::istringstream words(command);
    for (std::string w; words >> w;) ex.args.push_back(w);
    if (!ex.args.empty()) ex.args.erase(ex.args.begin());  // the program
    return ex;
}

struct ExampleRun {
    std::vector<std::string> trace;
    std::string said;
    // Stays -1 when the options are refused, so a caller's check for 0 stops the test before it
    // reads the empty trace.
    int code = -1;
};

// Runs the example's command with its script, trace and data folder moved into `dir`; without
// drawing, which the README's own test shows traces the same.
ExampleRun run_example(const TempDir& dir, const Example& ex) {
    ExampleRun run;
    std::vector<std::string> args = ex.args;
    bool traced = false, data_dir = false;
    // The bound leaves out the last word, which has no value after it to replace.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--script") {
            args[i + 1] = dir.file("script.txt");
        } else if (args[i] == "--trace") {
            args[i + 1] = dir.file("trace.jsonl");
            traced = true;
        } else if (args[i] == "--data-dir") {
            args[i + 1] = dir.file("data");
            data_dir = true;
        }
    }
    EXPECT_TRUE(traced) << "the example's command traces nothing";
    // A command that names no data folder gets one here, so that the run's saves land in `dir`,
    // where a test can read them.
    if (!data_dir) args.insert(args.end(), {"--data-dir", dir.file("data")});
    if (std::find(args.begin(), args.end(), "--no-draw") == args.end()) args.push_back("--no-draw");
    { std::ofstream(dir.file("script.txt")) << ex.script; }
    std::string error;
    const std::optional<Options> o = parse_options(args, error);
    EXPECT_TRUE(o) << error;
    if (!o) return run;
    testing::internal::CaptureStderr();
    {
        // The host has a block of its own so that it is destroyed, and whatever its destructor
        // writes is out, before the captured text and the trace are read.
        Host host(*o, game_hooks());
        run.code = host.run();
    }
    run.said = testing::internal::GetCapturedStderr();
    std::ifstream in(dir.file("trace.jsonl"));
    for (std::string l; std::getline(in, l);) run.trace.push_back(l);
    return run;
}

// A number the line records under "name": (the first one), if any.
std::optional<double> number(const std::string& line, const std::string& name) {
    // The quotes and the colon pin the whole name, so "level" does not match "level_start":1. The
    // value has to be a bare number: in a line with "enemy":{"energy":3} and later "enemy":0 the
    // object is passed over and 0 is found.
    const std::regex re("\"" + name + "\":(-?[0-9.]+)");
    std::smatch m;
    if (!std::regex_search(line, m, re)) return std::nullopt;
    return std::stod(m[1]);
}

// The first frame from which `holds` is true, or -1.
template <class F>
long long first_frame(const std::vector<std::string>& trace, F&& holds) {
    for (std::size_t i = 0; i < trace.size(); ++i)
        if (holds(trace[i])) return static_cast<long long>(i);
    // -1 is below every index, so a caller's ASSERT_GT(frame, 0) also catches a thing that did not
    // happen.
    return -1;
}

TEST(ReadmeExamples, TheMeadowScriptsTwoSwapsLineUpTheStairAndTheHeroWalksUpIt) {
    const Example ex = readme_example("A level from a script");
    ASSERT_THAT(ex.script, HasSubstr("drag"));
    TempDir dir;
    const ExampleRun run = run_example(dir, ex);
    ASSERT_EQ(run.code, 0) << run.said;
    ASSERT_FALSE(run.trace.empty());
    const auto swaps = [](const std::string& l) { return number(l, "stat_tiles_swapped").value_or(0); };
    const long long first = first_frame(run.trace, [&](const std::string& l) { return swaps(l) == 1; });
    const long long second = first_frame(run.trace, [&](const std::string& l) { return swaps(l) == 2; });
    ASSERT_GT(first, 0) << "the first drag swapped nothing";
    ASSERT_GT(second, first) << "the second drag swapped nothing";
    EXPECT_EQ(swaps(run.trace.back()), 2);
    // Until the first swap the hero paces his first two tiles; after both he climbs past them.
    double lowest_before = 1e9, lowest_after = 1e9;
    // Splits the run at the first swap and keeps the smallest y of each side; the frames between
    // the two swaps fall in the second part.
    for (long long f = 0; f < static_cast<long long>(run.trace.size()); ++f) {
        const std::string& l = run.trace[static_cast<std::size_t>(f)];
        // The first "y" of a line is taken as the hero's, so lines without a player are left out;
        // they could hold the y of something else.
        if (l.find("\"player\":") == std::string::npos) continue;
        const double y = number(l, "y").value_or(1e9);
        (f < first ? lowest_before : lowest_after) = std::min(f < first ? lowest_before : lowest_after, y);
    }
    // y falls as the hero climbs. Before the first swap it has to stay above 704 - 256 = 448 and
    // afterwards get below 420, so the two ranges do not overlap.
    EXPECT_GT(lowest_before, 704 - 2 * 128);
    EXPECT_LT(lowest_after, 420);
}

TEST(ReadmeExamples, TheMapScriptsFirstDotComesThirtyNineFramesAfterTheMapsFirstFrame) {
    const Example ex = readme_example("The world map after the meadow");
    TempDir dir;
    const ExampleRun run = run_example(dir, ex);
    ASSERT_EQ(run.code, 0) << run.said;
    const long long entry =
        first_frame(run.trace, [](const std::string& l) { return l.find("\"scene\":11,") != std::string::npos; });
    const auto dots = [](const std::string& l) { return number(l, "world_map_marker").value_or(0); };
    EXPECT_EQ(entry, 156);
    EXPECT_EQ(first_frame(run.trace, [&](const std::string& l) { return dots(l) >= 1; }), entry + 39);
    EXPECT_EQ(first_frame(run.trace, [&](const std::string& l) { return dots(l) >= 2; }), entry + 49);
    // The numbers fit one dot every ten frames: the first at 156 + 39 = 195, the second at 205,
    // the eleventh at 195 + 10 * 10 = 295.
    EXPECT_EQ(first_frame(run.trace, [&](const std::string& l) { return dots(l) >= 11; }), 295);
    EXPECT_EQ(dots(run.trace.back()), 11);
}

TEST(ReadmeExamples, TheFightScriptsSlimeIsMetStruckAndDefeatedOnTheFramesTheTextGives) {
    const Example ex = readme_example("A fight from a script");
    TempDir dir;
    const ExampleRun run = run_example(dir, ex);
    ASSERT_EQ(run.code, 0) << run.said;
    // `at` below does not check its index, and 519 is the last line it is asked for, so 520 lines
    // are needed.
    ASSERT_GE(run.trace.size(), 520u);
    const auto at = [&](long long f) { return run.trace[static_cast<std::size_t>(f)]; };
    // An optional compared with 1 is false when empty, so lines without the number are passed
    // over.
    EXPECT_EQ(first_frame(run.trace, [](const std::string& l) { return number(l, "enemy") == 1; }), 387);
    EXPECT_EQ(first_frame(run.trace, [](const std::string& l) { return number(l, "player_combat") == 1; }), 391);
    // The list is left open after the first name, so other sounds may follow in that frame; the
    // haptics list below is closed and must hold 99 alone.
    EXPECT_THAT(at(410), HasSubstr(R"("sounds":["sfx_hit")"));
    EXPECT_THAT(at(410), HasSubstr(R"("haptics":[99])"));
    EXPECT_THAT(at(410), HasSubstr(R"("enemy":{"energy":3})"));
    EXPECT_THAT(at(470), HasSubstr("sfx_prince_damage"));
    EXPECT_THAT(at(519), HasSubstr(R"("kinds":{"enemy":0,"experience":1,"jewel":4,"heart":3})"));
    // The first "experience" in the line has to be 33, so it must stand before the count of 1
    // under "kinds" checked above.
    EXPECT_EQ(number(at(519), "experience"), 33);
    EXPECT_EQ(number(at(519), "stat_enemy_count"), 1);
    // Being greater than 519 also fails for -1, so the sound has to be heard, and for the first
    // time after the frame checked above.
    EXPECT_GT(
        first_frame(run.trace, [](const std::string& l) { return l.find("sfx_collect_heart") != std::string::npos; }),
        519);
}

TEST(ReadmeExamples, TheGoalScriptsLevelEndsAtTheGoalLineAndLeavesForTheMap) {
    const Example ex = readme_example("A level from start to end");
    TempDir dir;
    const ExampleRun run = run_example(dir, ex);
    ASSERT_EQ(run.code, 0) << run.said;
    const auto has = [](const char* what) {
        return [what](const std::string& l) { return l.find(what) != std::string::npos; };
    };
    EXPECT_EQ(first_frame(run.trace, has("\"level_start\":1")), 187);
    const long long gone = first_frame(run.trace, [&](const std::string& l) {
        return l.find("\"scene\":15") != std::string::npos && l.find("\"level_start\":0") != std::string::npos &&
               l.find("\"frame\":1") == std::string::npos;
    });
    EXPECT_EQ(gone, 332);
    EXPECT_EQ(first_frame(run.trace, has("\"goal_tile\":1")), 2233);
    EXPECT_EQ(first_frame(run.trace, has("\"level_end\":1")), 5611);
    // The bound passes over lines of scene 1 up to frame 5000. The scene is found 5803 - 5611 =
    // 192 frames after level_end, and the map 16 frames later.
    EXPECT_EQ(first_frame(run.trace,
                          [](const std::string& l) { return number(l, "scene") == 1 && number(l, "frame") > 5000; }),
              5803);
    EXPECT_EQ(first_frame(run.trace, has("\"scene\":11,")), 5819);
}

TEST(ReadmeExamples, TheNewPlayerScriptShowsEachScreensCaptionsAndSavesTheNewHero) {
    const Example ex = readme_example("A new player's way in");
    TempDir dir;
    const ExampleRun run = run_example(dir, ex);
    ASSERT_EQ(run.code, 0) << run.said;
    // The lines are joined because a caption may show in any frame; the order of the captions is
    // not checked.
    std::string all;
    for (const std::string& l : run.trace) all += l;
    for (const char* caption :
         {"Touch to Start", "Adventure", "Options", "SAVE FILE 01", "NO FILE", "New\\nGame", "Noble",
          "Choose a Difficulty", "EASY", "NORMAL", "HARD", "Tolvenark", "PRESENTS",
          "The castle is under attack! Wilbert, you must get out of here!", "World Map", "Lumina Meadows"})
        EXPECT_THAT(all, HasSubstr("\"t\":\"" + std::string(caption) + "\"")) << caption;
    // run_example points --data-dir at this folder, whatever the README's command says, so the
    // save is found here.
    std::ifstream in(dir.file("data") + "/Pelgarune.ini");
    std::string save((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // find gives npos when the section is missing, and substr would throw on it; held to the size,
    // it yields an empty slot and the checks below fail by name. The slot runs on to the end of
    // the file.
    const std::string slot = save.substr(std::min(save.find("[Save01]"), save.size()));
    for (const char* held : {"'JEWELS':65", "'PLAYERATK':3", "'CURRENTROOM':13"})
        EXPECT_THAT(slot, HasSubstr(held)) << held;
}

TEST(ReadmeExamples, TheEscapeScriptRunsTheLessonsAndCarriesTheChestsJewelsToTheWorldMap) {
    const Example ex = readme_example("The escape from the castle from a script");
    TempDir dir;
    const ExampleRun run = run_example(dir, ex);
    ASSERT_EQ(run.code, 0) << run.said;
    // The cast makes 3.0 print as "3", and the closing brace keeps phase 1 from matching 13.
    auto phase_at = [&](double p) {
        return first_frame(run.trace, [&](const std::string& l) {
            return l.find("\"tutorial_controller\":{\"phase\":" + std::to_string(static_cast<int>(p)) + "}") !=
                   std::string::npos;
        });
    };
    auto scene_at = [&](int s) {
        return first_frame(run.trace, [&](const std::string& l) {
            return l.find("\"scene\":" + std::to_string(s) + ",") != std::string::npos;
        });
    };
    EXPECT_EQ(phase_at(3), 140);
    EXPECT_EQ(phase_at(8), 196);
    EXPECT_EQ(phase_at(10), 300);
    EXPECT_EQ(phase_at(11), 364);
    EXPECT_EQ(phase_at(13), 397);
    EXPECT_EQ(phase_at(15), 630);
    EXPECT_EQ(phase_at(20), 796);
    const long long tutorial_level = scene_at(14), map = scene_at(11);
    // Fatal, because tutorial_level indexes the trace below and a scene that was not entered gives
    // -1.
    ASSERT_GT(tutorial_level, 736);
    ASSERT_GT(map, tutorial_level);
    EXPECT_EQ(map, 1037);
    EXPECT_EQ(number(run.trace[static_cast<std::size_t>(tutorial_level)], "jewels"), 305);
    EXPECT_EQ(number(run.trace.back(), "jewels"), 305);
    EXPECT_EQ(number(run.trace.back(), "current_room"), 13);
    std::string all;
    for (const std::string& l : run.trace) all += l;
    for (const char* line :
         {"The castle is under attack! Wilbert, you must get out of here!",
          "Go now! Touch a tile and drag it onto a new position to build a path.", "I am so proud of you, my son."})
        EXPECT_THAT(all, HasSubstr(line)) << line;
}

TEST(ReadmeExamples, TheEndlessClassChangeScriptFreezesTheRunLearnsJumpAndWakesItBeforeTheStageEnd) {
    const Example ex = readme_example("An endless class change from a script");
    ASSERT_THAT(ex.script, HasSubstr("attackable_block"));
    TempDir dir;
    const ExampleRun run = run_example(dir, ex);
    ASSERT_EQ(run.code, 0) << run.said;
    EXPECT_EQ(run.said.find("no kind"), std::string::npos) << run.said;
    const auto held = [](const std::string& l, const char* name, double v) { return number(l, name) == v; };
    const long long begins =
        first_frame(run.trace, [&](const std::string& l) { return held(l, "class_change_arcade", 1); });
    const long long thief = first_frame(run.trace, [&](const std::string& l) { return held(l, "player", 7); });
    const long long choice = first_frame(run.trace, [&](const std::string& l) { return held(l, "phase", 8); });
    const long long learnt =
        first_frame(run.trace, [&](const std::string& l) { return held(l, "ability_slot_two", 7); });
    const long long stage_end =
        first_frame(run.trace, [&](const std::string& l) { return held(l, "arcade_stage_end", 1); });
    ASSERT_GT(begins, 0) << "no class change";
    EXPECT_EQ(begins, 217);
    EXPECT_EQ(number(run.trace[static_cast<std::size_t>(begins)], "level"), 8);
    // begins - 1 is a valid index because of the ASSERT_GT above.
    EXPECT_EQ(number(run.trace[static_cast<std::size_t>(begins - 1)], "player"), 6);
    EXPECT_EQ(thief, 314);
    EXPECT_EQ(choice, 392);
    EXPECT_EQ(learnt, 417);
    // class_change_arcade can be 0 before the change as well, so the learnt ability is asked for
    // too, to find the frame after it.
    const long long wakes = first_frame(run.trace, [&](const std::string& l) {
        return held(l, "class_change_arcade", 0) && held(l, "ability_slot_two", 7);
    });
    EXPECT_EQ(wakes, 451);
    EXPECT_EQ(number(run.trace[static_cast<std::size_t>(wakes)], "control"), 1);
    // From frame 217 to 450 the stage end has to be held back; a line without the number fails as
    // well, since an empty optional is not equal to 0.
    for (long long f = begins; f < wakes; ++f)
        EXPECT_EQ(number(run.trace[static_cast<std::size_t>(f)], "arcade_stage_end"), 0) << "frame " << f;
    EXPECT_EQ(stage_end, wakes + 1);
}

}  // namespace
}  // namespace pelg::test
