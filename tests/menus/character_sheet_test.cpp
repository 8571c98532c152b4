// The character sheet as a player opens it from the world map's menu: the row of the
// portrait, the status window and the figures stands centred across the view, and the
// figures keep clear of the status window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ids/scene_numbers.hpp"
#include "menus/character_sheet.hpp"
#include "platform/gfx/draw.hpp"
#include "support/box_recorder.hpp"
#include "support/harness.hpp"

namespace pelg::menus::test {
namespace {

using pelg::test::Box;
using pelg::test::BoxRecorder;

// Opens the sheet by taps and measures what was drawn rather than the sheet's own numbers. The
// recorder takes the renderer's place before the Game is built, and the boxes of the listed
// pictures are then joined into one row whose middle must lie at 384.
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
    // The row and the figures start inside out, with huge left and top edges and tiny right and
    // bottom ones, so the first box met replaces them through min and max.
    Box row{1e9, 1e9, -1e9, -1e9}, window{0, 0, 0, 0}, figures{1e9, 1e9, -1e9, -1e9};
    int found = 0;
    for (const auto& p : rec.pictures) {
        if (std::find_if(std::begin(parts), std::end(parts), [&](const char* n) { return p.name == n; }) ==
            std::end(parts))
            continue;
        ++found;
        // Ability panels are centred one by one and kept out of the row, since their width would
        // otherwise shift or hide the row's own middle.
        if (p.name == "spr_status_ability_window") {
            EXPECT_NEAR(p.box.centre_x(), 384, 4) << "an ability panel at " << p.box;
            continue;
        }
        if (p.name == "spr_status_window") window = p.box;
        if (p.name == "spr_character_sheet_icons") figures.left = std::min(figures.left, p.box.left);
        row = {std::min(row.left, p.box.left), std::min(row.top, p.box.top), std::max(row.right, p.box.right),
               std::max(row.bottom, p.box.bottom)};
    }
    // The recorder is a local, so the renderer is unset before it goes out of scope.
    gfx::set_renderer(nullptr);
    // With no pictures the inside-out row would give a meaningless middle, so this check comes
    // first and names the real cause.
    ASSERT_GT(found, 10) << "the sheet is not open";
    EXPECT_NEAR(row.centre_x(), 384, 4) << "the sheet's row spans " << row;
    EXPECT_GE(figures.left, window.right) << "the figures overlap the status window " << window;
}

// Draws the sheet straight from a filled CharacterSheet, with no scene or taps, and counts the
// recorded pictures for each case with the colon on and off.
TEST(CharacterSheetLayout, TheHeartsFillTwoRowsOfEightAndTheColonBlinks) {
    struct Case {
        double max_energy, armor;
        int hearts, second_row;
        bool last_half;
    };
    // Energy and armor are added, and two points make a heart: 16 + 1 is 17, so 9 hearts with one
    // in the second row and the last one half. 24 + 16 is 40, held at 32, so 16 hearts in two full
    // rows.
    const Case cases[] = {
        {6, 1, 4, 0, true}, {12, 4, 8, 0, false}, {16, 1, 9, 1, true}, {24, 16, 16, 8, false},  // at most 32
    };
    pelg::test::Game game;
    BoxRecorder rec;
    gfx::set_renderer(&rec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max_energy + c.armor);
        for (const double colon : {1.0, 0.0}) {
            CharacterSheet s;
            s.class_name = "Rogue";
            s.player = 6;
            s.max_energy = c.max_energy;
            s.armor_strength = c.armor;
            s.playtime_on = colon;
            // Begins a new frame for each draw, as the exact counts below are meant for a single
            // one.
            rec.begin_frame(0);
            draw_character_sheet(s);
            int hearts = 0, second_row = 0, halves = 0, colons = 0;
            double first_top = 1e9;
            for (const auto& p : rec.pictures) {
                if (p.name == "spr_save_heart") {
                    ++hearts;
                    first_top = std::min(first_top, p.box.top);
                    // Frame 1 of the heart picture is the half heart, and frame 13 of the digits
                    // is the colon.
                    halves += p.frame == 1;
                }
                colons += p.name == "spr_save_digits" && p.frame == 13;
            }
            // Needs a second pass because the top row's height is known only after every heart has
            // been seen. More than 20 pixels below it counts as the second row.
            for (const auto& p : rec.pictures) second_row += p.name == "spr_save_heart" && p.box.top > first_top + 20;
            EXPECT_EQ(hearts, c.hearts);
            EXPECT_EQ(second_row, c.second_row);
            EXPECT_EQ(halves, c.last_half ? 1 : 0);
            EXPECT_EQ(colons, colon == 1 ? 1 : 0);
        }
    }
    gfx::set_renderer(nullptr);
}

}  // namespace
}  // namespace pelg::menus::test
