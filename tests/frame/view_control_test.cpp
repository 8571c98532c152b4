/*
 * Boots the game headless through the harness, steps it a set number of frames and checks what the
 * frame logic leaves in the shared globals, the platform log and the view. Tests that need the
 * main menu step until it takes input before they change anything. Scripted keys carry absolute
 * frame numbers, so the script has to be queued before the frame it names is run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "caravan/caravan_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/game_state.hpp"
#include "frame/scene_change.hpp"
#include "frame/view_control.hpp"
#include "ids/frame_kinds.hpp"
#include "platform/runtime/platform.hpp"
#include "progression/progression_globals.hpp"
#include "support/harness.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::test {
namespace {

Options on(const char* os, int w, int h) {
    Options o;
    o.os = os;
    o.display_w = w;
    o.display_h = h;
    o.display_given = true;
    return o;
}

// The scene number alone is not enough: control must also be 1, which is when the menu takes
// input.
bool in_menu(Game& g) { return g.rt().scene() == 2 && frame_globals().control == 1; }

TEST(ViewFit, TheViewIs768WideAndAsHighAsTheDisplayAsks) {
    struct Case {
        const char* os;
        int w, h;
        double view_h;
    };
    // On the portrait displays the height is 768 times height over width: 1080x1920 gives about
    // 1365.3 and 1536x2048 gives 1024. The landscape desktop window would come to 432 by that
    // rule, but 1024 is expected.
    for (const Case c : {Case{"android", 1080, 1920, 768.0 * 16 / 9}, Case{"ios", 1536, 2048, 1024},
                         Case{"desktop", 1920, 1080, 1024}, Case{"android", 1170, 2532, 768.0 * 2532 / 1170}}) {
        Game game(on(c.os, c.w, c.h));
        game.step(2);
        EXPECT_NEAR(game.rt().view().h, c.view_h, 1e-9) << c.os << " " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(game.rt().view().w, 768);
        EXPECT_NEAR(frame_globals().screen_height, c.view_h, 1e-9);
    }
}

TEST(ViewControl, LifetimeAchievementsAreOfferedOnceTheirCountersPass) {
    FrameGlobals& g = frame_globals();
    Game game;
    ASSERT_TRUE(game.step_until([&] { return in_menu(game); }, 200));
    // 230 kills is enough for achievements 5, 6 and 7 but not for 8, which is offered by the time
    // the count is 500. In the same way 10 skill uses bring 25 and 26 but not 27.
    g.overall_enemies_killed = 230;
    game.step(3);  // offered in the next frame; the banner records it
    for (int a : {5, 6, 7}) EXPECT_EQ(g.achievement_grid.get(a, 0).number(), 1) << a;
    EXPECT_EQ(g.achievement_grid.get(8, 0).number(), 0);
    g.overall_enemies_killed = 500;
    g.overall_skill_used = 10;
    game.step(3);
    for (int a : {8, 25, 26}) EXPECT_EQ(g.achievement_grid.get(a, 0).number(), 1) << a;
    EXPECT_EQ(g.achievement_grid.get(27, 0).number(), 0);
}

TEST(ViewControl, PlayTimeGrowsEverywhereButOnTheMainMenu) {
    Game game;
    ASSERT_TRUE(game.step_until([&] { return in_menu(game); }, 200));
    const double t = worldmap_globals().playtime;
    game.step(10);
    // Compared exactly, since not even a fraction of a second may be added in the menu.
    EXPECT_EQ(worldmap_globals().playtime, t);
    load_new_room(11);
    game.step(30);  // darkening in the menu, then the loading scene
    EXPECT_GT(worldmap_globals().playtime, t);
}

TEST(ViewControl, LogsInOnceThirtyFramesAfterStart) {
    Game game;
    auto count_logins = [&] {
        int n = 0;
        // Searching backwards from position 0 can match only at the start, so this counts the
        // calls that begin with log_in.
        for (const auto& c : platform_services().log->calls_of("game_services")) n += c.rfind("log_in", 0) == 0;
        return n;
    };
    game.step(29);
    EXPECT_EQ(count_logins(), 0);
    game.step(2);
    EXPECT_EQ(count_logins(), 1);
    // Another sixty frames show that the log in does not repeat every thirty.
    game.step(60);
    EXPECT_EQ(count_logins(), 1);
}

TEST(DeveloperKeys, HeroCodes) {
    ProgressionGlobals& g = progression_globals();
    struct Case {
        const char* code;
        double player, one, two, three;
    };
    // 7,0,0 changes the player but leaves the slots alone. A code with too few parts or with no
    // numbers changes nothing, so the player is still 6.
    for (const Case c : {Case{"2,1,0", 14, 15, 11, 13}, Case{"0,0,0", 2, 1, 3, 2}, Case{"4,1,1", 26, 21, 23, 24},
                         Case{"7,0,0", 7, -1, -1, -1}, Case{"x", 6, -1, -1, -1}, Case{"", 6, -1, -1, -1},
                         Case{"2,1", 6, -1, -1, -1}, Case{"a,b,c", 6, -1, -1, -1}}) {
        reset_game_state();
        // Set after the reset, so that -1 at the end means the code did not write that slot.
        g.ability_slot_one = g.ability_slot_two = g.ability_slot_three = -1;
        apply_hero_code(c.code);
        EXPECT_EQ(g.player, c.player) << c.code;
        EXPECT_EQ(g.ability_slot_one, c.one) << c.code;
        EXPECT_EQ(g.ability_slot_two, c.two) << c.code;
        EXPECT_EQ(g.ability_slot_three, c.three) << c.code;
    }
}

TEST(DeveloperKeys, F6GoesToTheNamedSceneAndIgnoresOtherWords) {
    Game game;
    ASSERT_TRUE(game.step_until([&] { return in_menu(game); }, 200));
    const long long f = game.frame();
    // The word is queued ahead of the key in the same frame, so that F6 finds it typed.
    game.script(std::to_string(f) + " text nowhere\n" + std::to_string(f) + " key F6\n");
    game.step(3);
    EXPECT_FALSE(fade_exists());
    // Three frames have run, so the next is f + 3; the six steps below reach f + 8 and take in
    // both keys.
    game.script(std::to_string(f + 5) + " text cave\n" + std::to_string(f + 5) + " key F6\n" + std::to_string(f + 7) +
                " key F3\n");
    game.step(6);
    EXPECT_TRUE(fade_exists());
    EXPECT_EQ(frame_globals().next_room, 18);
    EXPECT_EQ(caravan_globals().deposit, 9999);
    EXPECT_EQ(progression_globals().player_luck, 100);
    EXPECT_EQ(developer_scene("gif"), 34);
    EXPECT_FALSE(developer_scene("Meadows"));
}

TEST(DeveloperKeys, OnlyOnTheDesktopBuild) {
    Game game(on("android", 1080, 1920));
    game.script("40 key K\n");
    // Runs past frame 40, so the key has had its turn before energy is read.
    game.step(42);
    EXPECT_EQ(progression_globals().energy, 6);
}

TEST(DeveloperKeys, EscapeRunsTheWholeStartUpAgain) {
    Game game;
    ASSERT_TRUE(game.step_until([&] { return in_menu(game); }, 200));
    // Any value other than 300 would do: it shows that the start-up sets the jewels afresh.
    caravan_globals().jewels = 5;
    game.script(std::to_string(game.frame()) + " key Escape\n");
    game.step(2);
    EXPECT_EQ(caravan_globals().jewels, 300);
    // Starting again must not leave a second view control beside the first.
    EXPECT_EQ(game.rt().count(kind::view_control), 1);
    ASSERT_TRUE(game.step_until([&] { return in_menu(game); }, 200));
}

}  // namespace
}  // namespace pelg::test
