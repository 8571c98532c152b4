// The way into a new adventure as a player meets it: the character select's hero pick and
// class ring, the difficulty select with its hidden level, and the first story scene with
// the new slot in the save file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "game/game_state.hpp"
#include "frame/save_file.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/character_select.hpp"
#include "menus/difficulty_select.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/test_files.hpp"

namespace pelg::menus::test {
namespace {

// Keeps a picture of the screen when PELG_MENUS_SHOT names a file prefix.
// Set to a folder prefix to keep these tests' screenshots there.
constexpr const char* shots = "PELG_MENUS_SHOT";

// Where the ring comes to rest after a drag of dx pixels from a turn, let go and left to turn.
double ring_rest_after(double from, double dx) {
    double rot = ring_normalise(from + 0.2 * dx);
    int dir = ring_dir_after_release(dx, 0);
    for (int i = 0; i < 400 && dir != 0; ++i) {
        const RingTurn t = ring_turn_step(rot, dir);
        rot = t.rot;
        dir = t.dir;
    }
    return rot;
}

TEST(ClassRing, ADragLetGoTurnsOnPastThirtyTwoPixelsAndBackOtherwise) {
    struct Case {
        double from, dx, rest;
    };
    const Case cases[] = {
        {0, 32, 0},    {0, 33, 72},  {0, 360, 144},    {0, -20, 0}, {0, -33, 288},  {0, -32, 0},
        {72, 33, 144}, {288, 40, 0}, {144, -768, 288}, {0, 0, 0},   {144, -360, 0}, {0, -360, 216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " dragged " + std::to_string(c.dx));
        EXPECT_NEAR(ring_rest_after(c.from, c.dx), c.rest, 1e-9);
    }
}

TEST(ClassRing, ItTurnsThreeDegreesAFrameAndLandsExactlyOnASlot) {
    RingTurn t = ring_turn_step(356, 1);
    EXPECT_NEAR(t.rot, 359, 1e-9);
    EXPECT_FALSE(t.landed);
    t = ring_turn_step(t.rot, t.dir);
    EXPECT_TRUE(t.landed);
    EXPECT_EQ(t.dir, 0);
    EXPECT_EQ(t.rot, 0);  // 360 normalised
    // A press and release without movement leaves the way it turns.
    EXPECT_EQ(ring_dir_after_release(0, -1), -1);
    EXPECT_EQ(ring_dir_after_release(0, 1), 1);
    EXPECT_EQ(ring_class_at(36), nullptr);
    ASSERT_NE(ring_class_at(216), nullptr);
    EXPECT_EQ(ring_class_at(216)->line, 4);
}

TEST(DifficultyButtons, FiveTapsOnHardGiveHarderAndFiveMoreGiveHardBack) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::difficulty_select));
    game.step(3);
    EXPECT_EQ(settings_globals().difficulty, 2);
    DifficultyButton* buttons[3] = {};
    int i = 0;
    game.rt().each<DifficultyButton>([&](DifficultyButton& b) {
        if (i < 3) buttons[i++] = &b;
    });
    ASSERT_EQ(i, 3);
    DifficultyButton& normal = *buttons[1];
    DifficultyButton& hard = *buttons[2];
    EXPECT_EQ(normal.image_index, 1);
    for (int t = 0; t < 4; ++t) hard.tap();
    EXPECT_EQ(settings_globals().difficulty, 3);
    hard.tap();
    EXPECT_EQ(settings_globals().difficulty, 4);
    game.step(2);
    EXPECT_EQ(hard.text, "HARDER");
    // Another button breaks the row; coming back, HARDER is kept.
    normal.tap();
    EXPECT_EQ(settings_globals().difficulty, 2);
    hard.tap();
    EXPECT_EQ(settings_globals().difficulty, 4);
    EXPECT_EQ(hard.tap_count, 1);
    for (int t = 0; t < 4; ++t) hard.tap();
    EXPECT_EQ(settings_globals().difficulty, 3);
    // Four on HARD, one on NORMAL, one on HARD: HARD, count 1.
    for (int t = 0; t < 3; ++t) hard.tap();
    normal.tap();
    hard.tap();
    EXPECT_EQ(settings_globals().difficulty, 3);
    EXPECT_EQ(hard.tap_count, 1);
}

TEST(NewAdventure, ThePrinceAsNobleAtNormalReachesTheStoryAndHisSlotIsSaved) {
    std::unique_ptr<pelg::test::Game> shown;
    try {
        shown = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    pelg::test::Game& game = *shown;
    reset_data();
    frame_globals().savefile = 3;
    ASSERT_TRUE(game.goto_from_menu(scene::character_select));
    game.step(25);  // the pictures grow in
    pelg::test::keep_shot(shots, "character_select");
    const double h = game.rt().view().h;
    // Accept before a hero is tapped does nothing: it is hidden.
    game.tap_now(692, 0.9 * h);
    game.step(3);
    EXPECT_EQ(game.rt().count(kind::character_ring), 0);
    EXPECT_EQ(character_select_controller()->menu, 0);

    game.tap_now(224, 0.45 * h - 60);
    game.step(3);
    EXPECT_EQ(progression_globals().player, 0);
    EXPECT_EQ(character_select_controller()->frame, -1);
    game.tap_now(692, 0.9 * h);
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(kind::character_ring) == 1; }, 40));
    game.step(25);  // spread
    pelg::test::keep_shot(shots, "class_ring");
    // A 360-px drag to the right from the noble ends on the acolyte, one to the left brings it back.
    const std::string ry = std::to_string(0.4 * h);
    game.script(std::to_string(game.frame()) + " drag 200 " + ry + " 560 " + ry + " 10\n");
    game.step(14);
    auto* ring = static_cast<CharacterRing*>(game.rt().first(kind::character_ring));
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(game.step_until([&] { return ring->dir == 0 && ring->mouse_save_x == -1; }, 60));
    EXPECT_NEAR(ring->ring_rot, 144, 1e-9);
    EXPECT_EQ(progression_globals().player, 18);
    game.script(std::to_string(game.frame()) + " drag 560 " + ry + " 200 " + ry + " 10\n");
    game.step(14);
    ASSERT_TRUE(game.step_until([&] { return ring->dir == 0 && ring->mouse_save_x == -1; }, 60));
    EXPECT_NEAR(ring->ring_rot, 0, 1e-9);
    const ProgressionGlobals& g = progression_globals();
    EXPECT_EQ(g.player, 0);
    EXPECT_EQ(g.max_energy, 8);
    EXPECT_EQ(g.player_attack, 3);
    EXPECT_EQ(g.player_agility, 4);
    EXPECT_EQ(g.player_luck, 3);
    EXPECT_EQ(caravan_globals().jewels, 60);
    EXPECT_EQ(g.energy, 6);

    game.tap_now(692, 0.9 * h);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::difficulty_select; }, 120));
    game.step(30);
    pelg::test::keep_shot(shots, "difficulty_select");
    EXPECT_EQ(settings_globals().difficulty, 2);
    game.script(std::to_string(game.frame()) + " tap 692 " + std::to_string(0.9 * h) + "\n" +
                std::to_string(game.frame() + 3) + " tap 692 " + std::to_string(0.9 * h) + "\n");
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::intro; }, 200));

    // The slot holds the hero as chosen.
    reset_game_state();
    ASSERT_TRUE(load(3));
    EXPECT_EQ(progression_globals().player, 0);
    EXPECT_EQ(progression_globals().max_energy, 8);
    EXPECT_EQ(progression_globals().player_luck, 3);
    EXPECT_EQ(caravan_globals().jewels, 60);
    EXPECT_EQ(settings_globals().difficulty, 2);
}

TEST(NewAdventure, BackFromTheRingBringsTheHeroesBackWithTheAcceptArmed) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::character_select));
    game.step(25);
    const double h = game.rt().view().h;
    game.tap_now(544, 0.45 * h - 60);
    game.step(3);
    EXPECT_EQ(progression_globals().player, 3);
    game.tap_now(692, 0.9 * h);
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(kind::character_ring) == 1; }, 40));
    game.step(5);  // still spreading: back collapses it
    game.tap_now(76, 0.96 * h);
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(kind::character_princess) == 1; }, 30));
    EXPECT_EQ(character_select_controller()->menu, 0);
    EXPECT_EQ(character_select_controller()->frame, 1);
    auto* accept = static_cast<CharacterAccept*>(game.rt().first(kind::character_accept));
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->image_index, 0);
    EXPECT_TRUE(accept->visible);
}

}  // namespace
}  // namespace pelg::menus::test
