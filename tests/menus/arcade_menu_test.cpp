// The endless set-up as a player meets it: the welcome window of the first visit, the
// start biome's arrows, the difficulty and mode buttons, the help pages, "Begin!" and back.
#include <gtest/gtest.h>

#include <string>

#include "frame/text.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/arcade_menu.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "support/harness.hpp"

namespace pelg::menus::test {
namespace {

using pelg::test::Game;

// From the main menu to a scene, as the script's `goto` asks for it, until its fade is gone.
bool enter(Game& game, int scene) {
    if (!game.step_until([&] { return game.rt().scene() == scene::main_menu && input_globals().control == 1; }, 800))
        return false;
    game.script(std::to_string(game.frame() + 1) + " goto " + std::to_string(scene) + "\n");
    return game.step_until([&] { return game.rt().scene() == scene && game.rt().count(kind::fade) == 0; }, 400);
}

double view_h(Game& game) { return game.rt().view().h; }

// Taps and runs until the tap's release has been handled.
void tap(Game& game, double x, double y) {
    game.tap_now(x, y);
    game.step(3);
}

void close_welcome(Game& game) {
    tap(game, 384, 0.865 * view_h(game));
    game.step(3);
}

ArcadeMenuController& controller(Game& game) {
    return *static_cast<ArcadeMenuController*>(game.rt().first(kind::arcade_menu_controller));
}

TEST(ArcadeMenu, EveryVisitStartsAtTheMeadowsOnDifficultyOneInClassicWhateverTheGlobalsHeld) {
    Game game;
    frame_globals().current_room = scene::level_desert;
    endless_globals().arcade_difficulty = 3;  // the start-up value never reaches a run begun here
    endless_globals().arcade_mode = 1;
    ASSERT_TRUE(enter(game, scene::arcade_setup));
    game.step(3);
    EXPECT_EQ(frame_globals().current_room, scene::level_meadow);
    EXPECT_EQ(endless_globals().arcade_difficulty, 1);
    EXPECT_EQ(endless_globals().arcade_mode, 0);
    EXPECT_EQ(game.rt().count(kind::arcade_menu_difficulty_buttons), 5);
    EXPECT_EQ(game.rt().count(kind::arcade_menu_mode), 2);
    EXPECT_EQ(game.rt().count(kind::arcade_menu_arrow), 2);
}

TEST(ArcadeMenu, TheChoicesSetTheRunsBiomeDifficultyAndModeAndBeginStartsIt) {
    Game game;
    ASSERT_TRUE(enter(game, scene::arcade_setup));
    game.step(3);
    const double h = view_h(game);
    ASSERT_EQ(game.rt().count(kind::arcade_menu_tutorial), 1);  // the first visit's welcome
    // While the welcome window is up, nothing but Close and back answers.
    tap(game, 768 - 96, 0.18 * h + 132);
    tap(game, 0.85 * 768, 0.41 * h + 132);
    EXPECT_EQ(frame_globals().current_room, scene::level_meadow);
    EXPECT_EQ(endless_globals().arcade_difficulty, 1);
    close_welcome(game);
    ASSERT_EQ(game.rt().count(kind::arcade_menu_tutorial), 0);
    EXPECT_EQ(input_globals().control, 1);

    // The arrows wrap both ways.
    struct Step {
        double x;
        int room;
        const char* name;
    };
    const Step steps[] = {{96, scene::level_horde, "Inside the Horde"},
                          {768 - 96, scene::level_meadow, "Lumina Meadows"},
                          {768 - 96, scene::level_forest, "Slumberous Woods"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        tap(game, s.x, 0.18 * h + 132);
        EXPECT_EQ(frame_globals().current_room, s.room);
        const ArcadeMenuController& c = controller(game);
        EXPECT_EQ(c.level_list[static_cast<std::size_t>(c.level_select)], s.name);
    }
    // Difficulty 4, then Shuffle: each row shows one chosen button.
    tap(game, 0.675 * 768, 0.41 * h + 132);
    EXPECT_EQ(endless_globals().arcade_difficulty, 4);
    int chosen = 0;
    game.rt().each(kind::arcade_menu_difficulty_buttons, [&](Entity& e) { chosen += e.image_index == 1; });
    EXPECT_EQ(chosen, 1);
    tap(game, 0.7 * 768, 0.64 * h + 132);
    EXPECT_EQ(endless_globals().arcade_mode, 1);
    tap(game, 0.3 * 768, 0.64 * h + 132);
    EXPECT_EQ(endless_globals().arcade_mode, 0);
    tap(game, 0.7 * 768, 0.64 * h + 132);

    tap(game, 384, 0.925 * h);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::level_arcade; }, 300));
    EXPECT_EQ(frame_globals().current_room, scene::level_forest);
    EXPECT_EQ(endless_globals().arcade_start_level, scene::level_forest);
    EXPECT_EQ(endless_globals().arcade_difficulty, 4);
    EXPECT_EQ(endless_globals().arcade_mode, 1);
}

TEST(ArcadeMenu, TheHelpPanelLocksTheChoicesTurnsItsPagesAndReopensOnTheLastOne) {
    Game game;
    ASSERT_TRUE(enter(game, scene::arcade_setup));
    game.step(3);
    close_welcome(game);
    const double h = view_h(game);
    auto* help = static_cast<ArcadeMenuHelp*>(game.rt().first(kind::arcade_menu_help));
    ASSERT_NE(help, nullptr);
    tap(game, help->x, help->y);
    ASSERT_EQ(help->show_help, 1);
    EXPECT_EQ(input_globals().control, 0);
    EXPECT_EQ(game.rt().count(kind::arcade_menu_tutorial_arrow), 2);
    tap(game, 768 - 96, 0.18 * h + 132);  // locked
    EXPECT_EQ(frame_globals().current_room, scene::level_meadow);
    tap(game, 384, 0.925 * h);  // "Begin!" does nothing either
    game.step(20);
    EXPECT_EQ(game.rt().scene(), scene::arcade_setup);
    // Previous from the first page is the last.
    tap(game, 512, 0.2 * h + 660);
    EXPECT_EQ(help->page, 2);
    EXPECT_EQ(help->text, text_get("AM_tutorial04"));
    tap(game, 624, 0.2 * h + 660);
    tap(game, 624, 0.2 * h + 660);
    EXPECT_EQ(help->page, 1);
    tap(game, help->x, help->y);
    EXPECT_EQ(help->show_help, 0);
    EXPECT_EQ(input_globals().control, 1);
    EXPECT_EQ(game.rt().count(kind::arcade_menu_tutorial_arrow), 0);
    tap(game, help->x, help->y);
    EXPECT_EQ(help->page, 1);
    EXPECT_EQ(help->text, text_get("AM_tutorial03"));
}

TEST(ArcadeMenu, BackLeavesToTheCharacterSelectAndTheWelcomeComesOnlyOncePerStart) {
    Game game;
    ASSERT_TRUE(enter(game, scene::arcade_setup));
    game.step(3);
    ASSERT_EQ(game.rt().count(kind::arcade_menu_tutorial), 1);
    // Back answers while the welcome window holds the input lock.
    Entity* back = game.rt().first(kind::arcade_menu_back);
    ASSERT_NE(back, nullptr);
    tap(game, back->x, back->y);
    ASSERT_TRUE(game.step_until(
        [&] { return game.rt().scene() == scene::arcade_character_select && game.rt().count(kind::fade) == 0; }, 300));
    game.script(std::to_string(game.frame() + 1) + " goto " + std::to_string(scene::arcade_setup) + "\n");
    ASSERT_TRUE(game.step_until(
        [&] { return game.rt().scene() == scene::arcade_setup && game.rt().count(kind::fade) == 0; }, 300));
    game.step(3);
    EXPECT_EQ(game.rt().count(kind::arcade_menu_tutorial), 0);
    EXPECT_EQ(input_globals().control, 1);
}

}  // namespace
}  // namespace pelg::menus::test
