// The true ending as a player meets it: the column with its pictures, its crystal and the
// credits, the twelve arrows of the save's secret code under them (drawn, read from the
// screen), its achievement granted once however often it is seen, and the way back to the
// main menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "art/art_support.hpp"
#include "frame/achievements.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/story_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/worldmap_globals.hpp"
#include "story/ending_and_credits.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::story::test {
namespace {

using pelg::test::Game;

EndingController* controller(Game& g) { return static_cast<EndingController*>(g.rt().first(kind::ending_controller)); }

TEST(EndingArrows, ArrowIShowsCharacterIPlusOneOfTheCodeAndTheRowIsCentred) {
    struct Case {
        const char* code;
        const char* frames;  // the frame of each of the twelve arrows
    };
    const Case cases[] = {
        {"011000101101", "011000101101"},
        {"000000000001", "000000000001"},
        {"100000000000", "100000000000"},
        {"111111111111", "111111111111"},
        {"0110", "011000000000"},          // a short code: the missing places point left
        {"01x1?0110011", "010100110011"},  // anything but "1" is a "0"
        {"", "000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (int i = 0; i < secret_code_length; ++i) EXPECT_EQ(secret_arrow_frame(c.code, i), c.frames[i] - '0') << i;
    }
    EXPECT_DOUBLE_EQ(secret_arrow_x(768, 0), 120);
    EXPECT_DOUBLE_EQ(secret_arrow_x(768, 11), 648);
    EXPECT_DOUBLE_EQ(secret_arrow_x(768, 5) + secret_arrow_x(768, 6), 768);
    EXPECT_DOUBLE_EQ(secret_arrow_x(768, 1) - secret_arrow_x(768, 0), 48);
}

TEST(EndingColumn, ItLaysOutThePicturesTextsCrystalCreditsAndArrowsInOrder) {
    Game g;
    ASSERT_TRUE(g.goto_from_menu(scene::ending));
    EndingController* c = controller(g);
    ASSERT_NE(c, nullptr);
    const double h = g.rt().view().h;
    double place = h;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* picture = static_cast<const IntroImage*>(g.rt().find(c->pictures[i]));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->is(kind::intro_image));
        EXPECT_DOUBLE_EQ(picture->height, place);
        EXPECT_DOUBLE_EQ(c->height[i], place + 360);
        place = c->height[i] + strip_text_height(c->intro_text[i]) + 96;
    }
    const auto* crystal = static_cast<const EndingCrystal*>(g.rt().find(c->crystal));
    ASSERT_NE(crystal, nullptr);
    EXPECT_DOUBLE_EQ(crystal->height, place + 128);
    EXPECT_DOUBLE_EQ(c->height[3], place + 360 + 256);
    EXPECT_DOUBLE_EQ(c->height[4], c->height[3] + strip_text_height(c->intro_text[3]) + 1440);
    EXPECT_DOUBLE_EQ(c->max_height, c->height[4] - 0.3 * h);
    EXPECT_NE(c->intro_text[3].find("Thank you for playing!"), std::string::npos);
}

TEST(EndingColumn, TheCrystalsGlowStaysDarkInTheViewAndBrightensOnceItHasPassedTheTop) {
    Game g;
    ASSERT_TRUE(g.goto_from_menu(scene::ending));
    EndingController* c = controller(g);
    ASSERT_NE(c, nullptr);
    auto* crystal = static_cast<EndingCrystal*>(g.rt().find(c->crystal));
    ASSERT_NE(crystal, nullptr);
    c->scroll_height = crystal->height - 500;  // the crystal in the middle of the view
    g.step(60);
    EXPECT_DOUBLE_EQ(crystal->alpha, 0);
    c->scroll_height = crystal->height + 10;
    g.step(50);
    EXPECT_NEAR(crystal->alpha, 0.5, 0.011);
    // Dragged back into the view, it keeps brightening.
    c->scroll_height = crystal->height - 500;
    g.step(60);
    EXPECT_DOUBLE_EQ(crystal->alpha, 1);
}

// Runs the ending from just before its end to the main menu; the ids of the achievement
// banners made on the way and the frames the first of them lived.
struct EndRun {
    std::set<Id> banners;
    int banner_frames = 0;
    bool at_menu = false;
};
EndRun run_to_the_end(Game& g) {
    EndRun r;
    EndingController* c = controller(g);
    if (!c) return r;
    c->scroll_height = c->max_height - 3;
    for (int i = 0; i < 400 && g.rt().scene() != scene::main_menu; ++i) {
        g.step();
        g.rt().each(kind::achievement, [&](Entity& e) { r.banners.insert(e.id()); });
        if (g.rt().count(kind::achievement) > 0) ++r.banner_frames;
    }
    r.at_menu = g.rt().scene() == scene::main_menu;
    return r;
}

TEST(EndingColumn, PastTheArrowsItGrantsItsAchievementOnceAndReturnsToTheMainMenuEveryTime) {
    Game g;
    ASSERT_FALSE(achievement_earned(ending_achievement));
    ASSERT_TRUE(g.goto_from_menu(scene::ending));
    const EndRun first = run_to_the_end(g);
    EXPECT_TRUE(first.at_menu);
    EXPECT_EQ(first.banners.size(), 1u) << "one request however long the column stays past its end";
    EXPECT_GT(first.banner_frames, 10) << "the banner shows the new achievement";
    EXPECT_TRUE(achievement_earned(ending_achievement));

    ASSERT_TRUE(g.goto_from_menu(scene::ending));
    const EndRun second = run_to_the_end(g);
    EXPECT_TRUE(second.at_menu);
    EXPECT_EQ(second.banners.size(), 1u);
    EXPECT_LE(second.banner_frames, 2) << "already earned: the banner goes without showing it again";
    EXPECT_TRUE(achievement_earned(ending_achievement));
}

TEST(EndingColumn, HoldingStopsItDraggingDownScrollsBackAndAFlingEasesBackToItsSpeed) {
    Game g;
    ASSERT_TRUE(g.goto_from_menu(scene::ending));
    EndingController* c = controller(g);
    ASSERT_NE(c, nullptr);
    c->scroll_height = 2000;
    long long f = g.frame();
    g.script(std::to_string(f) + " press 0 384 400\n" + std::to_string(f + 1) + " move 0 384 500\n" +
             std::to_string(f + 20) + " release 0 384 500\n");
    g.step(2);
    EXPECT_DOUBLE_EQ(c->scroll_height, 1900) << "dragged down by 100 px";
    g.step(10);
    EXPECT_DOUBLE_EQ(c->scroll_height, 1900) << "held still";
    g.step(20);
    EXPECT_GT(c->scroll_height, 1900);
    f = g.frame();
    g.script(std::to_string(f) + " press 0 384 700\n" + std::to_string(f + 1) + " move 0 384 650\n" +
             std::to_string(f + 2) + " release 0 384 560\n");
    g.step(2);
    const double before = c->scroll_height;
    g.step();
    EXPECT_NEAR(c->scroll_height - before, 32, 1e-9) << "a fling faster than 32 px per frame scrolls at 32";
    g.step(120);
    EXPECT_NEAR(c->scroll_speed, 1.0943, 5e-4);
}

// The arrow row drawn under the credits: each arrow's tip points left for a "0" and right for
// a "1" (the teal of the arrow stands on the left of its middle, or on the right).
TEST(EndingArrows, TheDrawnRowShowsTheSavesCodeArrowByArrow) {
    Game g(Game::drawn());
    ASSERT_TRUE(g.goto_from_menu(scene::ending));
    const std::string code = "011000101101";
    worldmap_globals().secret_code = code;
    EndingController* c = controller(g);
    ASSERT_NE(c, nullptr);
    c->scroll_height = c->height[4] - 500;
    g.step();
    const double row_y = c->height[4] - c->scroll_height;
    pelg::test::TempDir dir;
    const std::string file = dir.file("arrows.png");
    ASSERT_TRUE(gfx::screen_save(file));
    if (const char* keep = std::getenv("PELG_ENDING_SHOT"); keep && *keep)
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    art_test::Picture shot;
    ASSERT_TRUE(art_test::read_png(file, shot));
    const auto teal = [&](double x, double y) {
        const auto p = shot.at(static_cast<int>(x), static_cast<int>(y));
        return p.r == 0x8e && p.g == 0xe0 && p.b == 0xd0;
    };
    for (int i = 0; i < secret_code_length; ++i) {
        SCOPED_TRACE(i);
        const double x = secret_arrow_x(768, i);
        // One art pixel (4 px) up from the arrow's middle row: its point's side holds the teal.
        const bool left = teal(x - 6, row_y - 2);
        const bool right = teal(x + 2, row_y - 2);
        EXPECT_NE(left, right);
        EXPECT_EQ(right ? '1' : '0', code[static_cast<std::size_t>(i)]);
    }
}

}  // namespace
}  // namespace pelg::story::test
