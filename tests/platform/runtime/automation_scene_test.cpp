// What the automation interface lets a test outside the code see and do on a small scene:
// the texts drawn (world and overlay, through a scrolled view), the sounds and tracks
// started and stopped, the haptic effects, kinds made and removed by the script, and
// lines that count from the moment a scene has settled after a loading of any length.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "state/input_globals.hpp"
#include "game/game.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/drawn_texts.hpp"
#include "platform/runtime/options.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/script.hpp"
#include "platform/services/services.hpp"
#include "runtime_fixture.hpp"
#include "support/test_files.hpp"

namespace pelg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A text on the scene: drawn in the world at its place, or in the overlay at its place as
// view coordinates, or into an off-screen surface.
struct Sign : Entity {
    static constexpr KindNumber kind_number = 9111;
    static constexpr const char* kind_name = "test_sign";
    std::string words = "sign";
    bool overlay = false;
    bool into_surface = false;
    double alpha = 1;
    void on_draw() override {
        if (into_surface) {
            const gfx::SurfaceId s = gfx::surface_create(64, 64);
            if (gfx::surface_set_target(s)) {
                gfx::draw_text(10, 10, words);
                gfx::surface_reset_target();
            }
            gfx::surface_free(s);
        } else if (!overlay) {
            gfx::draw_text_colour(x, y, words, gfx::c_white, alpha);
        }
    }
    void on_draw_overlay() override {
        if (overlay) gfx::draw_text_colour(x, y, words, gfx::c_white, alpha);
    }
};

// Runs what a test gives it in its step, with the number of the frame.
struct Stagehand : Entity {
    static constexpr KindNumber kind_number = 9112;
    static constexpr const char* kind_name = "test_stagehand";
    std::function<void(long long)> does;
    void on_step() override {
        if (does) does(static_cast<long long>(rt().frame_count()));
    }
    void on_draw() override {}
};

// Holds `control` at 0 as a level's start screen does until it is tapped away.
struct StartScreen : Entity {
    static constexpr KindNumber kind_number = 9113;
    static constexpr const char* kind_name = "test_start_screen";
    void on_end_step() override { input_globals().control = 0; }
    void on_draw() override {}
};

const bool registered = register_kind<Sign, Entity>(
                            {.fields = {field("words", &Sign::words), field("overlay", &Sign::overlay),
                                        field("into_surface", &Sign::into_surface), field("alpha", &Sign::alpha)}}) &&
                        register_kind<Stagehand, Entity>() && register_kind<StartScreen, Entity>();

// A bare game on the test scene that writes a trace.
struct TracedScene {
    explicit TracedScene(std::function<void(Options&)> ask) {
        o.trace = dir.file("t.jsonl");
        ask(o);
        game = std::make_unique<Game>(o, bare_hooks());
    }
    std::vector<std::string> lines() const { return read_lines(o.trace); }
    Sign* sign(const std::string& words, double x, double y, bool overlay = false) {
        auto* s = static_cast<Sign*>(game->rt().create(Sign::kind_number, x, y));
        s->words = words;
        s->overlay = overlay;
        return s;
    }
    TempDir dir;
    Options o;
    std::unique_ptr<Game> game;
};

// --- the command line and the script's new words ---

TEST(AutomationWords, TheTraceKeysAreFlagsOfTheirOwn) {
    std::string err;
    auto o = parse_options({"--trace", "t.jsonl", "--trace-texts", "--trace-haptics"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->trace_texts);
    EXPECT_FALSE(o->trace_sounds);
    EXPECT_TRUE(o->trace_haptics);
    EXPECT_FALSE(parse_options({"--trace-sound"}, err));
}

TEST(AutomationWords, CreateDestroyAndWaitSceneAreRead) {
    std::string err;
    auto s = parse_script(
        "4 create test_sign 10.5 -20 words=\"two words\" alpha=0.5 overlay=1\n"
        "4 destroy 9102\n"
        "9 wait-scene 1900\n"
        "0 create test_block 1 2\n"
        "2 wait-scene 1901\n"
        "3 tap 5 5\n",
        err);
    ASSERT_TRUE(s) << err;
    ASSERT_EQ(s->at(4).size(), 2u);
    const ScriptAction& c = *s->at(4)[0];
    EXPECT_EQ(c.type, ScriptAction::Type::create);
    EXPECT_EQ(c.name, "test_sign");
    EXPECT_DOUBLE_EQ(c.x, 10.5);
    EXPECT_DOUBLE_EQ(c.y, -20);
    using Write = std::pair<std::string, std::string>;
    EXPECT_THAT(c.fields, ElementsAre(Write{"words", "two words"}, Write{"alpha", "0.5"}, Write{"overlay", "1"}));
    EXPECT_EQ(s->at(4)[1]->type, ScriptAction::Type::destroy);
    EXPECT_EQ(s->at(4)[1]->name, "9102");
    // The lines after a wait are not frames of the run until it is satisfied.
    EXPECT_TRUE(s->at(0).empty());
    EXPECT_TRUE(s->at(3).empty());
    ASSERT_EQ(s->waits.size(), 2u);
    EXPECT_EQ(s->waits[0].scene, 1900);
    EXPECT_EQ(s->waits[0].after_wait, 0);
    EXPECT_EQ(s->waits[1].after_wait, 1);  // its frame 2 counts from the first wait
    int after_first = 0, after_second = 0;
    for (const ScriptAction& a : s->actions) {
        after_first += a.after_wait == 1;
        after_second += a.after_wait == 2;
    }
    EXPECT_EQ(after_first, 1);
    EXPECT_EQ(after_second, 2);  // the tap's press and release
}

TEST(AutomationWords, BadCreateDestroyAndWaitLinesNameTheirLine) {
    for (const char* bad :
         {"5 create", "5 create test_block", "5 create test_block 1", "5 create test_block a 2",
          "5 create test_block 1 nan", "5 create test_block inf 1", "5 create test_block 1 2 x",
          "5 create test_block 1 2 =3", "5 create test_block 1 2 x=", "5 create test_block 1 2 x=\"open",
          "5 create test_block 1 2 x=\"a\"b", "5 destroy", "5 destroy test_block test_sign", "5 wait-scene",
          "5 wait-scene x", "5 wait-scene -1", "5 wait-scene 1900 1", "5 wait-scene 424242"}) {
        std::string err;
        EXPECT_FALSE(parse_script(std::string("# ok\n") + bad + "\n", err)) << bad;
        EXPECT_THAT(err, HasSubstr("line 2")) << bad;
    }
}

// --- texts ---

TEST(TraceTexts, WorldTextsThroughAScrolledViewAndOverlayTextsInDrawingOrder) {
    TracedScene s([](Options& o) { o.trace_texts = true; });
    View& v = s.game->rt().view();
    v.x = 100;
    v.y = 50;
    s.sign("near", 400, 300)->depth = 0;
    s.sign("far#away", 150, 1000)->depth = 10;   // drawn first: larger depth
    s.sign("status", 12, 34, true)->depth = 50;  // the overlay comes after the whole world
    s.sign("edge", 60, 500)->words = "a long text that starts left of the view";
    s.sign("gone", 100 + 768 + 5, 300);     // wholly right of the view
    s.sign("hidden", 400, 400)->alpha = 0;  // drawn, but at alpha 0
    s.sign("unseen", 400, 400)->into_surface = true;
    s.game->step();
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0],
                HasSubstr(R"("fields":{},"texts":[)"
                          R"({"t":"far\naway","x":50,"y":950,"layer":"world"},)"
                          R"({"t":"near","x":300,"y":250,"layer":"world"},)"
                          R"({"t":"a long text that starts left of the view","x":-40,"y":450,"layer":"world"},)"
                          R"({"t":"status","x":12,"y":34,"layer":"overlay"}]})"));
}

TEST(TraceTexts, EachLineHoldsOnlyItsOwnFramesTexts) {
    TracedScene s([](Options& o) { o.trace_texts = true; });
    Sign* a = s.sign("first", 10, 10);
    s.game->step();
    a->destroy();
    s.game->step();
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr(R"("texts":[{"t":"first")"));
    EXPECT_THAT(lines[1], HasSubstr(R"("texts":[]})"));
}

TEST(TraceTexts, ATurnedViewTurnsTheAnchorsAboutItsCentre) {
    gfx::DrawnTexts d;
    d.set_recording(true);
    gfx::ViewState v;
    v.x = 1000;
    v.y = 0;
    v.angle = 90;
    d.begin_world(v);
    gfx::TextDraw t;
    t.text = "turned";
    t.x = 1000 + 384 + 20;  // right of the view's centre
    t.y = 512;
    d.record(t);
    ASSERT_EQ(d.texts().size(), 1u);
    // The picture turns clockwise: right of the centre shows below it.
    EXPECT_NEAR(d.texts()[0].x, 384, 1e-9);
    EXPECT_NEAR(d.texts()[0].y, 512 + 20, 1e-9);
    EXPECT_FALSE(d.texts()[0].overlay);
}

// --- sounds and haptics ---

TEST(TraceSounds, EffectsAndTracksStartedAndStoppedByName) {
    TracedScene s([](Options& o) { o.trace_sounds = true; });
    ASSERT_GT(mixer().duration("sfx_swing_weapon_01"), 0.05);  // still playing a frame on
    auto* hand = static_cast<Stagehand*>(s.game->rt().create(Stagehand::kind_number, 0, 0));
    audio::VoiceId track = audio::kNoVoice;
    hand->does = [&](long long f) {
        if (f == 1) {
            mixer().play("sfx_swing_weapon_01", 0.5);
            track = mixer().play_music(7, 0.8, true);
        }
        if (f == 2) {
            mixer().stop("sfx_swing_weapon_01");
            mixer().play("sfx_no_such_sound", 0.5);  // silence, but asked for
        }
        if (f == 3) mixer().stop(track);
        if (f == 4) mixer().stop(track);  // stopped already: nothing more
    };
    s.game->step(6);
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_THAT(lines[0], HasSubstr(R"("fields":{},"sounds":[],"stopped":[]})"));
    EXPECT_THAT(lines[1], HasSubstr(R"("sounds":["sfx_swing_weapon_01","music_07"],"stopped":[]})"));
    EXPECT_THAT(lines[2], HasSubstr(R"("sounds":["sfx_no_such_sound"],"stopped":["sfx_swing_weapon_01"]})"));
    EXPECT_THAT(lines[3], HasSubstr(R"("sounds":[],"stopped":["music_07"]})"));
    EXPECT_THAT(lines[4], HasSubstr(R"("sounds":[],"stopped":[]})"));
    EXPECT_THAT(lines[5], HasSubstr(R"("sounds":[],"stopped":[]})"));
}

TEST(TraceHaptics, ThePatternsPlayedInTheFrame) {
    TracedScene s([](Options& o) { o.trace_haptics = true; });
    auto* hand = static_cast<Stagehand*>(s.game->rt().create(Stagehand::kind_number, 0, 0));
    hand->does = [](long long f) {
        if (f == 1) {
            platform_services().haptics->play(26);
            platform_services().haptics->play(3);
        }
        if (f == 2) platform_services().haptics->stop();  // a stop plays nothing
    };
    s.game->step(3);
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], HasSubstr(R"("fields":{},"haptics":[]})"));
    EXPECT_THAT(lines[1], HasSubstr(R"("haptics":[26,3]})"));
    EXPECT_THAT(lines[2], HasSubstr(R"("haptics":[]})"));
}

TEST(TraceKeys, NotAskedForNothingIsKeptAndTheLinesStayAsTheyWere) {
    TracedScene s([](Options& o) { o.trace_kinds = {"test_sign"}; });
    s.sign("words", 10, 10);
    auto* hand = static_cast<Stagehand*>(s.game->rt().create(Stagehand::kind_number, 0, 0));
    hand->does = [](long long) {
        mixer().play("sfx_hit", 0.5);
        platform_services().haptics->play(5);
    };
    s.game->step(2);
    EXPECT_FALSE(gfx::drawn_texts().recording());
    EXPECT_TRUE(gfx::drawn_texts().texts().empty());
    EXPECT_TRUE(mixer().take_events().empty());
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], R"({"frame":1,"scene":1900,"globals":{},"kinds":{"test_sign":1},"fields":{}})");
}

// --- kinds made and removed by the script ---

TEST(ScriptCreate, MakesTheKindInTheInputPhaseThenWritesItsFields) {
    TracedScene s([](Options& o) {
        o.trace_kinds = {"test_recorder"};
        o.trace_fields = {TraceField{"test_recorder", {"x", "y", "tag", "score", "depth"}}};
    });
    make_recorder(s.game->rt(), "old", 0, 0);
    s.game->script(
        "1 create test_recorder 30 40 tag=\"new one\" score=2.5 depth=-3\n"
        "1 create 9100 50 60\n");  // by number
    s.game->step();
    Recorder::log().clear();
    s.game->step();
    // After the old one's begin step, before every step; the tag is written after the
    // create handler ran, and the new ones step in the frame they were made.
    EXPECT_THAT(only(Recorder::log(), {"begin", "create", "step"}),
                ElementsAre("old:begin", "?:create", "?:create", "old:step", "new one:step", "?:step"));
    s.game->rt().first(Recorder::kind_number)->destroy();  // the old one: the new one is the oldest now
    s.game->step();
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[1], HasSubstr(R"("kinds":{"test_recorder":3})"));
    EXPECT_THAT(lines[2], HasSubstr(R"("test_recorder":{"x":30,"y":40,"tag":"new one","score":2.5,"depth":-3})"));
}

TEST(ScriptCreate, AnUnknownKindOrFieldIsReportedAndTheRunGoesOn) {
    TracedScene s([](Options& o) { o.trace_kinds = {"test_recorder", "test_block"}; });
    s.game->script(
        "1 create no_such_creature 10 10\n"
        "1 create test_touchable 10 10\n"
        "1 create test_recorder 10 10 bogus=1 score=lots tag=kept kind=3 depth=1e300 x=-2e9\n"
        "2 destroy no_such_kind\n"
        "3 create test_block 5 5 weight=7\n");
    ::testing::internal::CaptureStderr();
    s.game->step(4);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("script line 1: no kind no_such_creature\n"));
    EXPECT_THAT(err, HasSubstr("script line 2: test_touchable is a group"));
    EXPECT_THAT(err, HasSubstr("script line 3: test_recorder has no field bogus\n"));
    EXPECT_THAT(err, HasSubstr("script line 3: the field score of test_recorder takes a number, not lots\n"));
    // No field takes a number beyond what the game converts its fields to.
    EXPECT_THAT(err, HasSubstr("script line 3: the field depth of test_recorder takes a number from -1000000000 "
                               "to 1000000000, not 1e300\n"));
    EXPECT_THAT(err, HasSubstr("script line 3: the field x of test_recorder takes a number from -1000000000 "
                               "to 1000000000, not -2e9\n"));
    EXPECT_THAT(err, HasSubstr("script line 3: the field kind of test_recorder cannot be written\n"));
    EXPECT_THAT(err, HasSubstr("script line 4: no kind no_such_kind\n"));
    // What could be done was done.
    auto* r = static_cast<Recorder*>(s.game->rt().first(Recorder::kind_number));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->tag, "kept");
    EXPECT_EQ(r->x, 10);
    auto* b = static_cast<Block*>(s.game->rt().first(Block::kind_number));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->weight, 7);
    EXPECT_THAT(s.lines().back(), HasSubstr(R"("kinds":{"test_recorder":1,"test_block":1})"));
}

TEST(ScriptDestroy, RemovesEveryLiveOneOfTheKindAndItsChildrenInThatFrame) {
    TracedScene s([](Options& o) { o.trace_kinds = {"test_recorder", "test_block"}; });
    make_recorder(s.game->rt(), "a", 0, 0);
    make_recorder(s.game->rt(), "b", 0, 0);
    s.game->rt().create(ChildRecorder::kind_number, 0, 0);
    s.game->rt().create(Block::kind_number, 0, 0);
    s.game->script("1 destroy test_recorder\n");
    s.game->step();
    Recorder::log().clear();
    s.game->step();
    EXPECT_THAT(only(Recorder::log(), {"destroy", "step"}), ElementsAre("a:destroy", "b:destroy", "?:destroy"));
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr(R"("kinds":{"test_recorder":3,"test_block":1})"));
    EXPECT_THAT(lines[1], HasSubstr(R"("kinds":{"test_recorder":0,"test_block":1})"));
}

// --- lines that wait for a scene ---

TEST(ScriptWaitScene, LinesCountFromTheFirstFrameTheSceneRunsWithoutAFade) {
    TempDir dir;
    Options o;
    o.trace = dir.file("t.jsonl");
    o.data_dir = dir.str();
    o.trace_globals = {"control"};
    o.trace_kinds = {"fade", "test_block", "test_recorder"};
    Game game(o);  // the whole game: start-up, its fade, the menu, the loading scene
    game.script(
        "0 wait-scene 2\n"
        "1 goto 1900\n"
        "1 create test_start_screen 0 0 persistent=1\n"
        "1 wait-scene 1900\n"
        "0 create test_block 10 10\n"
        "5 create test_recorder 20 20\n");
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(Recorder::kind_number) > 0; }, 900));
    game.step();
    const auto lines = read_lines(o.trace);
    auto has = [&](long long f, const std::string& what) {
        return f >= 0 && f < static_cast<long long>(lines.size()) &&
               lines[static_cast<std::size_t>(f)].find(what) != std::string::npos;
    };
    auto first = [&](auto&& holds) {
        for (long long f = 0; f < static_cast<long long>(lines.size()); ++f)
            if (holds(f)) return f;
        return -1LL;
    };
    // The menu's moment: the first frame that begins in scene 2 with no fade.
    const long long menu = first([&](long long f) {
        return has(f - 1, R"("scene":2,)") && has(f - 1, R"("fade":0)") && has(f, R"("scene":2,)");
    });
    ASSERT_GT(menu, 0);
    EXPECT_TRUE(has(menu + 1, R"("fade":1)"));  // the goto, one frame after it
    // The test scene's moment: the frame after the last one with its fade.
    const long long arrived = first([&](long long f) { return has(f, R"("scene":1900,)"); });
    ASSERT_GT(arrived, menu + 1);
    const long long settled =
        first([&](long long f) { return f > arrived && has(f - 1, R"("scene":1900,)") && has(f - 1, R"("fade":0)"); });
    ASSERT_GT(settled, arrived);
    EXPECT_TRUE(has(settled - 2, R"("fade":1)"));
    // The start screen holds control at 0, and the wait does not mind it.
    EXPECT_TRUE(has(settled, R"("control":0)"));
    EXPECT_TRUE(has(settled - 1, R"("test_block":0)"));
    EXPECT_TRUE(has(settled, R"("test_block":1)"));
    EXPECT_TRUE(has(settled + 4, R"("test_recorder":0)"));
    EXPECT_TRUE(has(settled + 5, R"("test_recorder":1)"));
}

}  // namespace
}  // namespace pelg::test
