// The difficulty screen's description bar as the player reads it: its text sits inside the
// bar, clear of the frame of its left end piece, for every description.
#include <gtest/gtest.h>

#include <string>

#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/difficulty_select.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/drawn_texts.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"

namespace pelg::menus::test {
namespace {

TEST(DifficultyLine, TheDescriptionStartsInsideTheBarAndEndsBeforeItsRightEnd) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::difficulty_select));
    Entity* line = game.rt().first(kind::difficulty_line);
    ASSERT_NE(line, nullptr);
    // The bar's pieces are 64 pixels wide and drawn from their middle; its end pieces carry
    // a frame 16 pixels deep.
    const double bar_left = line->x - game.rt().view().x - 32, bar_right = bar_left + 64 * 10;
    gfx::drawn_texts().set_recording(true);
    const std::pair<double, const char*> buttons[] = {
        {410, "CS_difficultydesc01"}, {563, "CS_difficultydesc02"}, {717, "CS_difficultydesc03"}};
    for (const auto& [button_y, key] : buttons) {
        SCOPED_TRACE(key);
        game.script(std::to_string(game.frame()) + " tap 384 " + std::to_string(button_y) + "\n");
        game.step(3);
        gfx::drawn_texts().clear();
        game.step();
        const std::string text = text_get(key);
        bool found = false;
        for (const gfx::DrawnText& t : gfx::drawn_texts().texts()) {
            if (t.text != text) continue;
            found = true;
            EXPECT_GE(t.x, bar_left + 24);
            EXPECT_LE(t.x + gfx::string_width(t.text), bar_right - 24);
        }
        EXPECT_TRUE(found);
    }
    gfx::drawn_texts().set_recording(false);
}

}  // namespace
}  // namespace pelg::menus::test
