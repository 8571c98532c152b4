// The taps that used to pass in silence, as the player makes them: "Touch to Start" and the
// options page's back square answer with the menu's sounds, and so does each tap on the
// level end.
#include <gtest/gtest.h>

#include <string>

#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/level_end.hpp"
#include "menus/main_menu.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"

namespace pelg::menus::test {
namespace {

int plays_since(long long frame, const std::string& name) {
    int n = 0;
    for (const audio::PlayRecord& r : mixer().log()) n += r.frame >= frame && r.name == name ? 1 : 0;
    return n;
}

void tap(pelg::test::Game& game, double x, double y) {
    game.script(std::to_string(game.frame()) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
    game.step(3);
}

TEST(TapFeedback, TouchToStartAndTheOptionsBackSquareSoundLikeMenuPresses) {
    pelg::test::Game game;
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::main_menu; }, 200));
    ASSERT_TRUE(game.step_until([&] { return input_globals().control == 1; }, 200));
    game.step(2);
    auto* menu = static_cast<MainController*>(game.rt().first(kind::main_controller));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->phase, 0);
    long long from = game.frame();
    tap(game, 384, 600);  // the title's "Touch to Start"
    EXPECT_EQ(menu->phase, 1);
    EXPECT_EQ(plays_since(from, "sfx_menu_accept"), 1);
    game.step(20);
    tap(game, 384, 534);  // "Options"
    ASSERT_EQ(menu->phase, 3);
    from = game.frame();
    tap(game, 712, 56);  // the back square
    EXPECT_EQ(menu->phase, 1);
    EXPECT_EQ(plays_since(from, "sfx_menu_back"), 1);
}

TEST(TapFeedback, EachTapOnTheLevelEndSoundsAsAMenuPress) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_meadow));
    game.script(std::to_string(game.frame()) + " create level_end 0 0\n");
    levelflow::LevelEnd* end = nullptr;
    ASSERT_TRUE(game.step_until(
        [&] {
            end = static_cast<levelflow::LevelEnd*>(game.rt().first(levelflow::LevelEnd::kind_number));
            return end && end->phase == 2;
        },
        1500));
    long long from = game.frame();
    tap(game, 384, 512);
    EXPECT_EQ(plays_since(from, "sfx_menu_accept"), 1);
    from = game.frame();
    tap(game, 384, 512);
    EXPECT_EQ(plays_since(from, "sfx_menu_accept"), 1);
}

}  // namespace
}  // namespace pelg::menus::test
