// The trailer scene: the device's back key leads out of it to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"

namespace pelg::menus::test {
namespace {

TEST(Trailer, TheBackKeyLeavesForTheMainMenu) {
    for (const char* key : {"AC Back", "Escape"}) {
        SCOPED_TRACE(key);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::giftrailer));
        game.step(30);
        ASSERT_EQ(game.rt().scene(), scene::giftrailer);
        game.script(std::to_string(game.frame()) + " key " + key + "\n");
        EXPECT_TRUE(game.step_until([&] { return game.rt().scene() == scene::main_menu; }, 300));
    }
}

}  // namespace
}  // namespace pelg::menus::test
