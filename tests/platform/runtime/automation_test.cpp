/*
 * Tests the ways a run is steered and watched from outside: command-line options, timed scripts,
 * the JSON trace and the checks on values a script sets. The first tests parse text and look at
 * the result; later ones give options or a script to a Host or a Game, let it run, then read the
 * trace file back or ask the game for its state. Temporary directories hold the files of a test.
 * The last test starts the built program as a separate process.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game.hpp"
#include "ids/frame_kinds.hpp"
#include "platform/runtime/globals.hpp"
#include "platform/runtime/options.hpp"
#include "platform/runtime/script.hpp"
#include "runtime_fixture.hpp"
#include "support/script_runs.hpp"
#include "support/test_files.hpp"

namespace pelg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(Options, TheWholeCommandLine) {
    std::string err;
    auto o = parse_options({"--headless",
                            "--frames",
                            "90",
                            "--seed",
                            "7",
                            "--data-dir",
                            "/tmp/x",
                            "--lang",
                            "de",
                            "--os",
                            "android",
                            "--display",
                            "1080x2340",
                            "--script",
                            "s.txt",
                            "--trace",
                            "t.jsonl",
                            "--trace-globals",
                            "control,progress",
                            "--trace-kinds",
                            "player,tile",
                            "--trace-fields",
                            "player:x,y",
                            "--trace-fields",
                            "tile:depth",
                            "--screenshot",
                            "5",
                            "a.png",
                            "--screenshot",
                            "9",
                            "b.png"},
                           err);
    // The parser returns an empty optional on failure, so this must stop the test before the lines
    // below dereference it.
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 90);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->os, "android");
    EXPECT_EQ(o->display_w, 1080);
    EXPECT_EQ(o->display_h, 2340);
    EXPECT_THAT(o->trace_globals, ElementsAre("control", "progress"));
    EXPECT_THAT(o->trace_kinds, ElementsAre("player", "tile"));
    // A repeated --trace-fields adds an entry instead of replacing the one before, and the commas
    // in its value separate fields of one kind. The order of the command line is kept, which the
    // checks by index rely on.
    ASSERT_EQ(o->trace_fields.size(), 2u);
    EXPECT_THAT(o->trace_fields[0].fields, ElementsAre("x", "y"));
    EXPECT_EQ(o->trace_fields[1].kind, "tile");
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[1].frame, 9);
}

TEST(Options, BadArgumentsAreRefusedWithAReason) {
    // The cases cover a missing value, a negative or non-numeric count, an unsupported name, a
    // display without a height or with a zero width, a field list lacking its kind or its fields,
    // and an unknown flag.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                                                     {"--frames", "-3"},
                                                                                     {"--frames", "ten"},
                                                                                     {"--os", "windows"},
                                                                                     {"--display", "100"},
                                                                                     {"--display", "0x100"},
                                                                                     {"--trace-fields", "player"},
                                                                                     {"--trace-fields", ":x"},
                                                                                     {"--screenshot", "5"},
                                                                                     {"--bogus"}}) {
        std::string err;
        EXPECT_FALSE(parse_options(bad, err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(Options, NoDrawNeedsHeadlessAndTakesNoScreenshots) {
    std::string err;
    auto o = parse_options({"--headless", "--no-draw", "--frames", "3"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->no_draw);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The last two cases hold the same flags in opposite order. The conflict has to be found
    // whichever comes first, so it cannot depend on what has been read by the time a flag is met.
    for (const Case& c : {Case{{"--no-draw"}, "--no-draw needs --headless"},
                          Case{{"--headless", "--no-draw", "--screenshot", "5", "a.png"}, "--screenshot cannot"},
                          Case{{"--screenshot", "5", "a.png", "--no-draw", "--headless"}, "--screenshot cannot"}}) {
        EXPECT_FALSE(parse_options(c.args, err)) << c.args[0];
        EXPECT_THAT(err, HasSubstr(c.says));
    }
    EXPECT_THAT(usage(), HasSubstr("[--no-draw]"));
}

TEST(Script, ActionsAndTheirFrames) {
    std::string err;
    auto s = parse_script(
        "# a comment line\n"
        "10 tap 100 200   # tap the hero\n"
        "3 drag 0 0 30 60 3\n"
        "5 press 2 10 10\n"
        "20 key AC Back\n"
        "21 text Hello there\n"
        "22 answer yes\n"
        "23 set control 0\n"
        "24 goto 11\n"
        "25 lose-surfaces\n"
        "26 screenshot out/shot one.png\n"
        "27 quit\n",
        err);
    ASSERT_TRUE(s) << err;
    // Gives the actions due in one frame, in the order the script wrote them; the indexes below
    // depend on that order.
    auto at = [&](long long f) { return s->at(f); };
    ASSERT_EQ(at(10).size(), 1u);
    // A tap is two actions in neighbouring frames: the press in 10 and the release in 11, at the
    // same place.
    EXPECT_EQ(at(10)[0]->touch.type, TouchEvent::Type::press);
    EXPECT_EQ(at(11)[0]->touch.type, TouchEvent::Type::release);
    EXPECT_DOUBLE_EQ(at(11)[0]->touch.y, 200);
    // drag: press in 3, moves in 4 to 6, release in 7
    EXPECT_EQ(at(3)[0]->touch.type, TouchEvent::Type::press);
    // Three moves from (0, 0) to (30, 60) advance by (10, 20) each: x is 10 after the first, in
    // frame 4, and y reaches 60 with the third, in frame 6.
    EXPECT_DOUBLE_EQ(at(4)[0]->touch.x, 10);
    EXPECT_DOUBLE_EQ(at(6)[0]->touch.y, 60);
    EXPECT_EQ(at(7)[0]->touch.type, TouchEvent::Type::release);
    EXPECT_EQ(at(5)[1]->touch.finger, 2);  // after the drag's move, written first
    EXPECT_EQ(at(20)[0]->key.name, "AC Back");
    // The key line of frame 20 also releases its key one frame later. That release is first in
    // frame 21 because its line stands before the text line, which leaves the text at index 1.
    EXPECT_FALSE(at(21)[0]->key.pressed);
    EXPECT_EQ(at(21)[1]->text, "Hello there");
    EXPECT_EQ(at(22)[0]->text, "yes");
    EXPECT_EQ(at(23)[0]->name, "control");
    EXPECT_EQ(at(24)[0]->scene, 11);
    EXPECT_EQ(at(25)[0]->type, ScriptAction::Type::lose_surfaces);
    // The path is the rest of the line, so the space inside it belongs to the name.
    EXPECT_EQ(at(26)[0]->name, "out/shot one.png");
    EXPECT_EQ(at(27)[0]->type, ScriptAction::Type::quit);
}

TEST(Script, BadLinesNameTheirLine) {
    // Besides missing and malformed numbers, this covers a finger number that is too high (4) or
    // not whole (1.5), a negative or huge count of drag moves, and words left over after a
    // complete action, as in "5 quit now".
    for (const char* bad : {"tap 1 2", "x tap 1 2", "5", "5 tap 1", "5 tap a b", "5 press 4 1 1", "5 press 1.5 1 1",
                            "5 drag 0 0 1 1 -2", "5 drag 0 0 1 1 1e9", "5 key", "5 answer maybe", "5 set control",
                            "5 goto", "5 goto -1", "5 fly 1 2", "5 quit now", "-1 quit"}) {
        std::string err;
        // The comment line put in front makes the bad line the second one, which shows that
        // comments count towards the reported line number.
        EXPECT_FALSE(parse_script(std::string("# ok\n") + bad + "\n", err)) << bad;
        EXPECT_THAT(err, HasSubstr("line 2")) << bad;
    }
}

TEST(Trace, NinetyFramesGiveNinetyLinesFromZero) {
    TempDir dir;
    Options o;
    o.frames = 90;
    o.trace = dir.file("t.jsonl");
    o.trace_globals = {"control"};
    o.headless = true;
    o.data_dir = dir.path();
    o.no_draw = true;  // nothing here reads a pixel
    Host host(o, game_hooks());
    EXPECT_EQ(host.run(), 0);
    const auto lines = read_lines(o.trace);
    ASSERT_EQ(lines.size(), 90u);
    // Frame 0 runs in start-up's scene, whose fade already holds input.
    EXPECT_EQ(lines.front(), R"({"frame":0,"scene":0,"globals":{"control":0},"kinds":{},"fields":{}})");
    // Frames count from 0, so the ninetieth line carries number 89.
    EXPECT_THAT(lines.back(), HasSubstr(R"("frame":89,)"));
}

TEST(Trace, TheReadmeMeadowScriptTracesTheSameWithAndWithoutDrawing) {
    // The level script of the README, read from the README itself so the two never part.
    const std::string script = readme_script("A level from a script");
    ASSERT_THAT(script, HasSubstr("goto 15"));
    // The replacement below needs this name to be present: std::string::replace throws when given
    // the position find returns for no match.
    ASSERT_THAT(script, HasSubstr(" screenshot meadow.png"));
    TempDir dir;
    auto run = [&](bool no_draw) {
        const std::string name = no_draw ? "not_drawn" : "drawn";
        std::string mine = script;
        // The 10 is the length of "meadow.png". Each run gets a picture path of its own, so the
        // check at the end can tell which of the two wrote one.
        mine.replace(mine.find("meadow.png"), 10, dir.file(name + ".png"));
        { std::ofstream(dir.file(name + ".txt")) << mine; }
        Options o;
        o.headless = true;
        o.no_draw = no_draw;
        // Both runs get the same seed, since their traces are compared line by line and differing
        // random numbers would part them.
        o.seed = 5;
        o.frames = 600;
        o.script = dir.file(name + ".txt");
        o.trace = dir.file(name + ".jsonl");
        o.trace_fields = {TraceField{"controller", {"world_speed", "speed_bonus"}},
                          TraceField{"player", {"x", "y", "new_direction"}}};
        o.trace_globals = {"progress", "control"};
        o.trace_kinds = {"player", "tile"};
        // A separate data directory keeps whatever the first run stores from changing the start of
        // the second.
        o.data_dir = dir.file(name + "_data");
        // Standard error is captured around the whole life of the run, from building the Host on.
        // GoogleTest allows one such capture at a time, so it must be fetched before the next call
        // of this lambda starts another.
        testing::internal::CaptureStderr();
        Host host(o, game_hooks());
        const int code = host.run();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0) << said;
        return std::make_pair(read_lines(o.trace), said);
    };
    const auto [drawn, drawn_said] = run(false);
    const auto [not_drawn, not_drawn_said] = run(true);
    ASSERT_EQ(drawn.size(), 600u);
    // The run reached the level and stayed in it.
    EXPECT_THAT(drawn.back(), HasSubstr(R"("scene":15)"));
    // Compares all 600 lines as whole strings, so one differing position, global or count in any
    // frame fails the test.
    EXPECT_EQ(drawn, not_drawn);
    // The drawn run took its screenshot; the other refused it and said why.
    EXPECT_TRUE(std::filesystem::exists(dir.file("drawn.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("not_drawn.png")));
    EXPECT_THAT(not_drawn_said, HasSubstr("refused: --no-draw draws nothing"));
}

TEST(Trace, KindsCountChildrenAndFieldsComeFromTheOldestInstance) {
    TempDir dir;
    Options o;
    o.trace = dir.file("t.jsonl");
    o.trace_kinds = {"test_recorder", "test_block", "9101"};
    // The second recorder starts with other values, so the trace shows which instance was read.
    // "nope" is a field the kind does not have and comes out as null instead of being left out.
    o.trace_fields = {TraceField{"test_recorder", {"x", "depth", "score", "tag", "timer2", "nope"}},
                      TraceField{"test_block", {"x"}}};
    Game game(o, bare_hooks());
    Recorder* first = make_recorder(game.rt(), "first", 5, 6);
    first->score = 2.5;
    // Set to 10 before the only step that the first line covers, so the trace shows 9: the timer
    // has counted down once when the line is written.
    first->set_timer(2, 10);
    make_recorder(game.rt(), "second", 0, 0);
    // Counted twice in the trace: as the third test_recorder, its parent kind, and as the single
    // 9101, asked for by number.
    game.rt().create(ChildRecorder::kind_number, 0, 0);
    game.step();
    // With the oldest gone, the second line has to take its fields from the next oldest instance.
    first->destroy();
    game.step();
    const auto lines = read_lines(o.trace);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"frame":0,"scene":1900,"globals":{},"kinds":{"test_recorder":3,"test_block":0,"9101":1},)"
              R"("fields":{"test_recorder":{"x":5,"depth":0,"score":2.5,"tag":"first","timer2":9,"nope":null}}})");
    EXPECT_THAT(lines[1], HasSubstr(R"("tag":"second")"));
}

// A kind whose own fields carry the names of built-in ones, as map icons, chests and the dog
// have their own `active`.
struct Shadowing : Entity {
    static constexpr KindNumber kind_number = 9103;
    static constexpr const char* kind_name = "test_shadowing";
    bool active = false;
    // Starts at 7 because the built-in value reads 1 in the trace; the two could not be told apart
    // if they were equal.
    double visible = 7;
    std::string kind = "own";
};
// Registration runs while static objects are initialised, before any test looks the kind up. Only
// fields listed here can be reached by name; the C++ members alone would not hide the built-in
// names from the trace.
const bool shadowing_registered = register_kind<Shadowing, Entity>(
    {.fields = {field("active", &Shadowing::active), field("visible", &Shadowing::visible),
                field("kind", &Shadowing::kind)}});

TEST(Trace, AKindsOwnFieldWinsOverTheBuiltInOneWhichKeepsItsRuntimeName) {
    ASSERT_TRUE(shadowing_registered);
    TempDir dir;
    Options o;
    o.trace = dir.file("t.jsonl");
    o.trace_fields = {TraceField{"test_shadowing",
                                 {"active", "runtime_active", "visible", "runtime_visible", "kind", "runtime_kind",
                                  "runtime_x", "runtime_weight"}},
                      TraceField{"test_block", {"active", "visible", "kind", "runtime_active"}}};
    Game game(o, bare_hooks());
    Entity* s = game.rt().create(Shadowing::kind_number, 4, 5);
    game.rt().create(Block::kind_number, 0, 0);
    game.step();
    const auto lines = read_lines(o.trace);
    ASSERT_EQ(lines.size(), 1u);
    // Each pair shows two separate values: active is the kind's own 0 while runtime_active is 1.
    // The prefix reaches built-in fields only, so runtime_weight is null.
    EXPECT_THAT(lines[0],
                HasSubstr(R"("test_shadowing":{"active":0,"runtime_active":1,"visible":7,"runtime_visible":1,)"
                          R"("kind":"own","runtime_kind":9103,"runtime_x":4,"runtime_weight":null})"));
    // Where the kind has no field of that name, the old name still answers the runtime's value.
    EXPECT_THAT(lines[0], HasSubstr(R"("test_block":{"active":1,"visible":1,"kind":9102,"runtime_active":1})"));

    // Writing goes the same way: the own field by its name, the built-in one by its runtime name.
    ASSERT_TRUE(s->set_field("visible", Value(3.0)));
    // The pointer's type picks the member in C++: through Shadowing this reads its own double,
    // through Entity in the next line the built-in flag. That lets the test see that writing one
    // left the other alone.
    EXPECT_EQ(static_cast<Shadowing*>(s)->visible, 3);
    EXPECT_TRUE(s->visible);
    ASSERT_TRUE(s->set_field("runtime_visible", Value(0.0)));
    EXPECT_FALSE(s->visible);
    EXPECT_EQ(static_cast<Shadowing*>(s)->visible, 3);
    ASSERT_TRUE(s->set_field("active", Value(1.0)));
    EXPECT_TRUE(static_cast<Shadowing*>(s)->active);
    // An unknown name after the prefix makes the write return false, just as the trace shows null
    // for one.
    EXPECT_FALSE(s->set_field("runtime_nope", Value(1.0)));
}

TEST(Script, SetAndGotoActThroughTheHost) {
    Game game;
    // Waits until the menu scene has control at 1, so that start-up and its fade are over before
    // the script asks for another scene. The limit of 200 frames makes a stuck start fail instead
    // of hanging.
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 2 && game.global("control").number() == 1; }, 200));
    // The script lines are written for the frame about to run, so the single step below carries
    // out all three.
    const std::string f = std::to_string(game.frame());
    game.script(f + " set control 0\n" + f + " set jewels 12\n" + f + " goto 1900\n");
    game.step();
    EXPECT_EQ(game.global("jewels").number(), 12);
    // The game's own way: through the fade and the loading scene.
    EXPECT_EQ(game.rt().count(kind::fade), 1);
    // One step only starts the change; the scene itself follows some frames later, hence the
    // second wait with its own limit.
    EXPECT_TRUE(game.step_until([&] { return game.rt().scene() == 1900; }, 100));
}

TEST(Script, NumbersThatAreNotFiniteOrOutOfRangeAreRefusedWithTheirLine) {
    // Several cases sit one past a bound whose last good value is accepted below: 100001 against
    // 100000 for a coordinate, and 1000000000001 against 1000000000000 for a frame number.
    for (const char* bad :
         {"5 tap nan 5", "5 tap 1e60 5", "5 tap inf 1", "5 tap 100001 0", "5 press 0 nan 5", "5 press 0 1 -inf",
          "5 release 0 1 -1e300", "5 move 1 200001 0", "5 drag 0 0 1e60 0 5", "5 drag nan 0 1 1 3",
          "5 drag 0 0 1 1 inf", "5 press nan 1 1", "9223372036854775807 tap 1 1", "1000000000001 quit",
          "5 create jewel 1e60 0", "5 create jewel 0 nan"}) {
        std::string err;
        EXPECT_FALSE(parse_script(std::string("# ok\n") + bad + "\n", err)) << bad;
        EXPECT_THAT(err, HasSubstr("line 2")) << bad;
    }
    std::string err;
    EXPECT_TRUE(parse_script("5 tap -100000 100000\n6 drag 0 0 767.5 1023.25 3\n1000000000000 quit\n", err)) << err;
    // Long drags add up: a script stops growing at its bound, a little past 300000 actions.
    std::string many;
    // Each line makes 99999 moves, a press and a release, 100001 actions in all, so three lines
    // come to 300003 and the ten would pass a million.
    for (int i = 0; i < 10; ++i) many += "0 drag 0 0 1 1 99999\n";
    EXPECT_FALSE(parse_script(many, err));
    EXPECT_THAT(err, HasSubstr("more than 300000 actions"));
}

TEST(Script, GotoTakesOnlyScenesThatCanBeEntered) {
    TempDir dir;
    Options o;
    o.headless = true;
    o.data_dir = dir.path();
    Host host(o, game_hooks());
    // The loading scene is in the table but no change may ask for it; the others are not there.
    const std::pair<int, const char*> refused_scenes[] = {{1, "that scene cannot be entered"},
                                                          {29, "there is no such scene"},
                                                          {999, "there is no such scene"},
                                                          {1000000, "there is no such scene"}};
    for (const auto& [scene, why] : refused_scenes) {
        std::string err;
        auto s = parse_script("# ok\n3 goto " + std::to_string(scene) + "\n", err);
        // Parsing accepts any of these numbers, because it does not know the scene table. The
        // refusal comes from the Host, which must still be able to name the script line.
        ASSERT_TRUE(s) << err;
        EXPECT_FALSE(host.check_script(*s, err)) << scene;
        EXPECT_THAT(err, HasSubstr("line 2")) << scene;
        EXPECT_THAT(err, HasSubstr("goto " + std::to_string(scene) + ": " + why)) << scene;
    }
    for (int scene : {0, 2, 11, 15, 50}) {
        std::string err;
        auto s = parse_script("3 goto " + std::to_string(scene) + "\n", err);
        EXPECT_TRUE(host.check_script(*s, err)) << scene << ": " << err;
    }
    // A script file with such a goto is refused before anything runs.
    { std::ofstream(dir.file("bad.txt")) << "10 goto 1\n"; }
    Options run = o;
    run.script = dir.file("bad.txt");
    run.frames = 5;
    Host refused(run, game_hooks());
    // The run reports failure through its exit code of 1, not through an exception.
    EXPECT_EQ(refused.run(), 1);
}

TEST(Script, SetIsHeldToTheRangesOfTheStoredValues) {
    Game game;
    // Values are given as text, as a script line would give them, so that "nan", "inf" and "abc"
    // can be tried as well as numbers.
    struct Case {
        const char* global;
        const char* value;
        bool taken;
    };
    // Some pairs stand on both sides of a bound, such as difficulty 4 taken and 5 refused. Others
    // are refused for what they are: 2.5 is not a whole number for player, and room 1 is the
    // loading scene that goto refuses too.
    const Case cases[] = {
        {"next_room", "1", false},
        {"next_room", "29", false},
        {"next_room", "999", false},
        {"next_room", "15", true},
        {"ability_slot_two", "26", false},
        {"ability_slot_two", "-1", false},
        {"ability_slot_two", "3", true},
        {"ability_slot_one", "nan", false},
        {"ability_level_three", "11", false},
        {"jewels", "inf", false},
        {"jewels", "12", true},
        {"player", "30", false},
        {"player", "2.5", false},
        {"player", "17", true},
        {"level", "0", false},
        {"player_weapon", "11", false},
        {"player_armor", "20", true},
        {"music_gain", "1.5", false},
        {"sound_gain", "0.25", true},
        {"difficulty", "5", false},
        {"difficulty", "4", true},
        {"current_room", "29", false},
        {"current_room", "20", true},
        {"control", "abc", false},
    };
    for (const Case& c : cases) {
        // Kept from before the attempt, because a refused write must leave the old value in place
        // and not a clamped or half-converted one.
        const Value before = game.global(c.global);
        std::string why;
        EXPECT_EQ(globals().set_from_text(c.global, c.value, &why), c.taken) << c.global << " " << c.value;
        if (!c.taken) {
            EXPECT_EQ(game.global(c.global), before) << c.global << " " << c.value;
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(CommandLine, WithoutADisplayTheGameSaysSoAndStops) {
    const std::string binary = std::string(PELG_BINARY_DIR) + "/pelgarune";
    // The tests can be built without the game itself; then there is nothing to start, and the test
    // is skipped instead of failing.
    if (!std::filesystem::exists(binary)) GTEST_SKIP() << "the game is not built here";
    TempDir dir;
    const std::string out = dir.file("err.txt");
    // Dropping these variables makes the test behave the same on a desktop as on a machine without
    // a screen. Errors go to a file so they can be read after the process has ended.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + binary +
                                " --frames 3 --data-dir " + dir.str() + " 2>" + out + " >/dev/null";
    const int status = std::system(command.c_str());
    // std::system gives -1 when no child process could be started, and then there is no exit code
    // for WEXITSTATUS to take out.
    ASSERT_NE(status, -1);
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // A non-zero exit alone could also come from the shell failing to run the program; the message
    // shows that the game started and stopped for the right reason.
    EXPECT_THAT(text.str(), HasSubstr("cannot open a window"));
}

}  // namespace
}  // namespace pelg::test
