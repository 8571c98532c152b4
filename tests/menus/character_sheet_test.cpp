// The character sheet as a player opens it from the world map's menu: the row of the
// portrait, the status window and the figures stands centred across the view, and the
// figures keep clear of the status window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "support/box_recorder.hpp"
#include "support/harness.hpp"

namespace pelg::menus::test {
namespace {

using pelg::test::Box;
using pelg::test::BoxRecorder;

TEST(CharacterSheetLayout, ThePortraitTheStatusWindowAndTheFiguresStandCentredAcrossTheView) {
    BoxRecorder rec;
    gfx::set_renderer(&rec);
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::world_map));
    game.step(30);
    game.tap_now(732, 40);  // the menu
    game.step(10);
    game.tap_now(384, 0.30 * 1024);  // its first entry, the sheet
    game.step(10);

    // The sheet's own pictures (not the page's title banner, back sign or backdrop).
    const char* parts[] = {"spr_message_box", "spr_status_window", "spr_character_sheet_icons", "spr_save_digits",
                           "spr_save_heart",  "spr_achievement",   "spr_status_ability_window"};
    Box row{1e9, 1e9, -1e9, -1e9}, window{0, 0, 0, 0}, figures{1e9, 1e9, -1e9, -1e9};
    int found = 0;
    for (const auto& p : rec.pictures) {
        if (std::find_if(std::begin(parts), std::end(parts), [&](const char* n) { return p.name == n; }) ==
            std::end(parts))
            continue;
        ++found;
        if (p.name == "spr_status_ability_window") {
            EXPECT_NEAR(p.box.centre_x(), 384, 4) << "an ability panel at " << p.box;
            continue;
        }
        if (p.name == "spr_status_window") window = p.box;
        if (p.name == "spr_character_sheet_icons") figures.left = std::min(figures.left, p.box.left);
        row = {std::min(row.left, p.box.left), std::min(row.top, p.box.top), std::max(row.right, p.box.right),
               std::max(row.bottom, p.box.bottom)};
    }
    gfx::set_renderer(nullptr);
    ASSERT_GT(found, 10) << "the sheet is not open";
    EXPECT_NEAR(row.centre_x(), 384, 4) << "the sheet's row spans " << row;
    EXPECT_GE(figures.left, window.right) << "the figures overlap the status window " << window;
}

}  // namespace
}  // namespace pelg::menus::test
