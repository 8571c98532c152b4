// What the automation interface lets a test outside the code see on a small scene: the
// texts drawn (world and overlay, through a scrolled view), the sounds and tracks started
// and stopped, and the haptic effects.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame/frame_kinds.hpp"
#include "frame/game.hpp"
#include "frame/game_state.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/drawn_texts.hpp"
#include "platform/runtime/options.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/script.hpp"
#include "platform/services/services.hpp"
#include "runtime_fixture.hpp"

namespace pelg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A text on the scene: drawn in the world at its place, or in the overlay at its place as
// view coordinates, or into an off-screen surface.
struct Sign : Entity {
    static constexpr KindNumber kind_number = 1911;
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
    static constexpr KindNumber kind_number = 1912;
    static constexpr const char* kind_name = "test_stagehand";
    std::function<void(long long)> does;
    void on_step() override {
        if (does) does(static_cast<long long>(rt().frame_count()));
    }
    void on_draw() override {}
};

// Holds `control` at 0 as a level's start screen does until it is tapped away.
struct StartScreen : Entity {
    static constexpr KindNumber kind_number = 1913;
    static constexpr const char* kind_name = "test_start_screen";
    void on_end_step() override { G.control = 0; }
    void on_draw() override {}
};

const bool registered = register_kind<Sign, Entity>({.fields = {field("words", &Sign::words),
                                                                 field("overlay", &Sign::overlay),
                                                                 field("into_surface", &Sign::into_surface),
                                                                 field("alpha", &Sign::alpha)}}) &&
                        register_kind<Stagehand, Entity>() && register_kind<StartScreen, Entity>();

std::vector<std::string> read_lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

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

// --- the command line ---

TEST(AutomationWords, TheTraceKeysAreFlagsOfTheirOwn) {
    std::string err;
    auto o = parse_options({"--trace", "t.jsonl", "--trace-texts", "--trace-haptics"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->trace_texts);
    EXPECT_FALSE(o->trace_sounds);
    EXPECT_TRUE(o->trace_haptics);
    EXPECT_FALSE(parse_options({"--trace-sound"}, err));
}

// --- texts ---

TEST(TraceTexts, WorldTextsThroughAScrolledViewAndOverlayTextsInDrawingOrder) {
    TracedScene s([](Options& o) { o.trace_texts = true; });
    View& v = s.game->rt().view();
    v.x = 100;
    v.y = 50;
    s.sign("near", 400, 300)->depth = 0;
    s.sign("far#away", 150, 1000)->depth = 10;  // drawn first: larger depth
    s.sign("status", 12, 34, true)->depth = 50;  // the overlay comes after the whole world
    s.sign("edge", 60, 500)->words = "a long text that starts left of the view";
    s.sign("gone", 100 + 768 + 5, 300);       // wholly right of the view
    s.sign("hidden", 400, 400)->alpha = 0;    // drawn, but at alpha 0
    s.sign("unseen", 400, 400)->into_surface = true;
    s.game->step();
    const auto lines = s.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr(R"("fields":{},"texts":[)"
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

}  // namespace
}  // namespace pelg::test
