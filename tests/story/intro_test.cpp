// The intro as a player meets it: the strip easing to its own speed, flung either way and
// settling back, held by a tap, kept from running back past its start, skipped through the
// button a touch shows, and left once for the tutorial's escape (or, while the game has
// none, the map at the camp).
#include <gtest/gtest.h>

#include <string>

#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/story_kinds.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/frame_globals.hpp"
#include "story/intro.hpp"
#include "support/harness.hpp"

namespace pelg::story::test {
namespace {

using pelg::test::Game;

IntroController* controller(Game& g) { return static_cast<IntroController*>(g.rt().first(kind::intro_controller)); }

// A stand-in for the tutorial's escape, so that the intro takes it as built.
struct ScopedTutorial {
    ScopedTutorial() {
        ScenePart part;
        part.owner = "test stand-in";
        part.creation_code = [] {};
        scenes().add_part(scene::tutorial, std::move(part));
    }
    ~ScopedTutorial() { scenes().remove_parts(scene::tutorial, "test stand-in"); }
};

// Runs the intro until its strip has scrolled `at_least` px and its speed has settled.
IntroController* intro_running(Game& g, double at_least = 0) {
    if (!g.goto_from_menu(scene::intro)) return nullptr;
    IntroController* c = controller(g);
    if (!c) return nullptr;
    g.step_until([&] { return c->scroll_height >= at_least; }, 2000);
    return c;
}

// A fling as a finger makes it: pressed, moved on the next frame, let go a frame later
// `last_step` px further up (a negative step flings downward).
void fling(Game& g, double from_y, double first_step, double last_step) {
    const long long f = g.frame();
    g.script(std::to_string(f) + " press 0 384 " + std::to_string(from_y) + "\n" + std::to_string(f + 1) +
             " move 0 384 " + std::to_string(from_y - first_step) + "\n" + std::to_string(f + 2) + " release 0 384 " +
             std::to_string(from_y - first_step - last_step) + "\n");
    g.step(2);  // pressed and moved: the release comes in the next frame
}

TEST(IntroStrip, ItLaysOutEachPictureWithItsTextBelowAndEndsNinetySixPixelsPastTheLast) {
    Game g;
    IntroController* c = intro_running(g);
    ASSERT_NE(c, nullptr);
    const double h = g.rt().view().h;
    double place = h;
    for (int k = 0; k < intro_text_count; ++k) {
        SCOPED_TRACE(k + 1);
        const std::size_t i = static_cast<std::size_t>(k);
        const auto* picture = static_cast<const IntroImage*>(g.rt().find(c->pictures[i]));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->kind(), kind::intro_image01 + k);
        EXPECT_TRUE(picture->is(kind::intro_image));
        EXPECT_DOUBLE_EQ(picture->height, place);
        EXPECT_DOUBLE_EQ(c->height[i], place + 360);
        EXPECT_NE(c->intro_text[i].find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(c->intro_text[i].find('<'), std::string::npos) << "placeholders are filled in";
        place = c->height[i] + strip_text_height(c->intro_text[i]) + 96;
        EXPECT_DOUBLE_EQ(picture->y, picture->height - c->scroll_height);
    }
    EXPECT_DOUBLE_EQ(c->max_height, place);
}

TEST(IntroStrip, ItSettlesAtItsRestSpeedFromTheStartAndAfterAFlingEitherWay) {
    struct Case {
        const char* what;
        double first_step, last_step;  // the finger's last two moves before it lets go
        double fling;                  // the speed the release gives
        double rest;                   // where the speed comes to rest
    };
    const Case cases[] = {
        {"left alone", 0, 0, 0, 0.9015},
        {"flung forward, faster than the limit", 40, 100, 32, 1.0943},
        {"flung back, faster than the limit", -40, -90, -32, 0.9096},
        {"flung forward gently", 10, 12, 12, 1.0956},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g;
        IntroController* c = intro_running(g, 400);
        ASSERT_NE(c, nullptr);
        ASSERT_NEAR(c->scroll_speed, 0.9015, 5e-4);
        if (k.first_step != 0 || k.last_step != 0) {
            fling(g, 600, k.first_step, k.last_step);
            const double before = c->scroll_height;
            g.step();  // the release
            EXPECT_DOUBLE_EQ(c->scroll_speed_tmp, k.fling);
            EXPECT_NEAR(c->scroll_height - before, k.fling, 1e-9);
            const double second = c->scroll_height;
            g.step();  // the fling acts unreduced once more before it eases
            EXPECT_NEAR(c->scroll_height - second, k.fling, 1e-9);
        }
        g.step(120);
        EXPECT_NEAR(c->scroll_speed, k.rest, 5e-4);
        const double settled = c->scroll_speed;
        g.step(30);
        EXPECT_DOUBLE_EQ(c->scroll_speed, settled) << "within 0.1 of the rest speed it no longer changes";
    }
}

TEST(IntroStrip, ATapHoldsTheStripWhileTheFingerIsDownAndTwoFramesAfter) {
    Game g;
    IntroController* c = intro_running(g, 100);
    ASSERT_NE(c, nullptr);
    const long long f = g.frame();
    g.script(std::to_string(f) + " press 0 384 500\n" + std::to_string(f + 10) + " release 0 384 500\n");
    g.step();
    const double held = c->scroll_height;
    g.step(9);
    EXPECT_DOUBLE_EQ(c->scroll_height, held);
    g.step(2);  // the release and the frame after it
    EXPECT_DOUBLE_EQ(c->scroll_height, held);
    EXPECT_DOUBLE_EQ(c->scroll_speed, 0.1) << "it eases up again from 0";
    g.step();
    EXPECT_GT(c->scroll_height, held);
}

TEST(IntroStrip, DraggingOrFlingingDownAtTheStartNeverMovesItAboveItsStart) {
    Game g;
    ASSERT_TRUE(g.goto_from_menu(scene::intro));
    IntroController* c = controller(g);
    ASSERT_NE(c, nullptr);
    // Back to the start, then a hard downward fling from there.
    c->scroll_height = 0;
    fling(g, 300, -60, -200);
    for (int i = 0; i < 40; ++i) {
        g.step();
        ASSERT_GE(c->scroll_height, 0) << "frame " << i;
    }
    EXPECT_GT(c->scroll_speed, 0);
}

TEST(IntroSkip, ATouchShowsTheButtonAndATapOnItLeavesForTheTutorialsEscape) {
    ScopedTutorial tutorial;
    Game g;
    IntroController* c = intro_running(g, 50);
    ASSERT_NE(c, nullptr);
    const Entity* skip = g.rt().first(kind::skip_intro);
    ASSERT_NE(skip, nullptr);
    EXPECT_LE(skip->timer(0), 0) << "hidden until the screen is touched";
    // The touch that shows the button, right on it, does not press it.
    g.tap_now(skip->x, skip->y);
    g.step(3);
    EXPECT_GT(skip->timer(0), 100);
    EXPECT_EQ(g.rt().count(kind::fade), 0);
    g.step(120);
    EXPECT_LE(skip->timer(0), 0) << "it hides 120 frames after the finger has gone";
    g.tap_now(384, 700);
    g.step(30);
    g.tap_now(skip->x, skip->y);
    g.step(2);
    EXPECT_EQ(g.rt().count(kind::fade), 1);
    EXPECT_EQ(frame_globals().next_room, scene::tutorial);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::tutorial; }, 200));
}

TEST(IntroSkip, AtItsEndTheIntroLeadsIntoTheEscapeFromTheCastle) {
    Game g;
    IntroController* c = intro_running(g, 10);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(scenes().has_content_besides(scene::tutorial, "board"));
    EXPECT_EQ(intro_next_scene(), scene::tutorial);
    c->scroll_height = c->max_height - 1;
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::tutorial; }, 200));
    EXPECT_EQ(frame_globals().current_room, scene::tutorial);
}

TEST(IntroEnd, PastItsEndAndOnSkipInTheSameMomentTheIntroChangesSceneOnce) {
    ScopedTutorial tutorial;
    Game g;
    IntroController* c = intro_running(g, 10);
    ASSERT_NE(c, nullptr);
    const Entity* skip = g.rt().first(kind::skip_intro);
    ASSERT_NE(skip, nullptr);
    g.tap_now(384, 700);
    g.step(3);
    // The strip passes its end in the frame in which the skip button is pressed.
    c->scroll_height = c->max_height;
    c->scroll_speed = 1;
    g.tap_now(skip->x, skip->y);
    int loadings = 0, fades_at_once = 0;
    int last = g.rt().scene();
    for (int i = 0; i < 300 && g.rt().scene() != scene::tutorial; ++i) {
        g.step();
        fades_at_once = std::max(fades_at_once, g.rt().count(kind::fade));
        if (g.rt().scene() != last && g.rt().scene() == scene::loading) ++loadings;
        last = g.rt().scene();
    }
    EXPECT_EQ(g.rt().scene(), scene::tutorial);
    EXPECT_EQ(loadings, 1);
    EXPECT_EQ(fades_at_once, 1);
    g.step(60);
    EXPECT_EQ(g.rt().scene(), scene::tutorial);
}

}  // namespace
}  // namespace pelg::story::test
