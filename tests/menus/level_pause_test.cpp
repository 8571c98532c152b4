// The level pause in the meadow as a player meets it: a real freeze and a resume that wakes
// only what it froze, the swap dropped mid-drag, the difficulty change rescaling the
// speeds, and the restart that acts once however often it is tapped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/board_globals.hpp"
#include "board/controller.hpp"
#include "board/cursor.hpp"
#include "board/tile.hpp"
#include "frame/frame_globals.hpp"
#include "frame/scene_change.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/level_pause.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"
#include "support/test_files.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::menus::test {
namespace {

// Set to a folder prefix to keep these tests' screenshots there.
constexpr const char* shots = "PELG_MENUS_SHOT";

TEST(PauseSpeeds, ADifficultyChangeRescalesBothWaysAndLeavesZeroAtZero) {
    struct Case {
        double speed, from, to, expected;
    };
    const Case cases[] = {
        {0.85, 2, 1, 0.7}, {0.7, 1, 2, 0.85}, {1, 3, 4, 1.2}, {1.2, 4, 3, 1}, {0, 2, 4, 0}, {0.5, 2, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_NEAR(rescaled_speed(c.speed, c.from, c.to), c.expected, 1e-12);
    }
    // The row's edges are exclusive: 47 pixels below its middle still hits and 48 misses, and x =
    // 144 is already outside. The back square leaves out x = 664 in the same way.
    EXPECT_TRUE(on_pause_row(200, 0.19 * 1024 + 47, row_restart, 1024));
    EXPECT_FALSE(on_pause_row(200, 0.19 * 1024 + 48, row_restart, 1024));
    EXPECT_FALSE(on_pause_row(144, 0.19 * 1024, row_restart, 1024));
    EXPECT_TRUE(on_back_square(700, 50));
    EXPECT_FALSE(on_back_square(664, 50));
}

// Fixture with a drawn Game standing in the meadow and its pause button at hand. Without GL the
// tests are skipped rather than failed.
class PausedMeadow : public ::testing::Test {
protected:
    // The setup is here and not in a constructor because the skip and the fatal assertions return
    // early, and either one then keeps the test body from running.
    void SetUp() override {
        try {
            game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL here: " << e.what();
        }
        ASSERT_TRUE(game->goto_from_menu(scene::level_meadow));
        game->step(5);
        button = static_cast<PauseButton*>(game->rt().first(kind::pause_button));
        ASSERT_NE(button, nullptr);
    }
    // Two frames follow each tap so that its effect is in place when the test looks.
    void tap(double x, double y) {
        game->tap_now(x, y);
        game->step(2);
    }
    void tap_button() { tap(button->x, button->y); }

    std::unique_ptr<pelg::test::Game> game;
    PauseButton* button = nullptr;
};

TEST_F(PausedMeadow, APauseFreezesTheLevelAndPlayTimeAndWakesOnlyWhatItFroze) {
    board::Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    // Something a lesson holds back before the pause.
    Entity* held = game->rt().first(board::Cursor::kind_number);
    ASSERT_NE(held, nullptr);
    // Put to sleep by hand before the pause. A resume that simply woke everything would wake the
    // cursor too, and the later check on it would fail.
    game->rt().deactivate(*held);
    const double progress_before = board_globals().progress;
    tap_button();
    ASSERT_EQ(button->pause, 1);
    pelg::test::keep_shot(shots, "level_pause");
    const double playtime = worldmap_globals().playtime;
    const double progress = board_globals().progress;
    // Sixty frames pass, yet play time and progress must be exactly equal, not merely close:
    // nothing may tick while paused.
    game->step(60);
    EXPECT_EQ(worldmap_globals().playtime, playtime);
    EXPECT_EQ(board_globals().progress, progress);
    EXPECT_FALSE(c->active());
    (void)progress_before;

    // The same button pauses and resumes, so a second tap at its place ends the pause.
    tap_button();
    ASSERT_EQ(button->pause, 0);
    EXPECT_TRUE(c->active());
    EXPECT_FALSE(held->active());  // still held by its own holder
    game->step(30);
    EXPECT_GT(worldmap_globals().playtime, playtime);
}

TEST_F(PausedMeadow, PausingMidDragDropsTheSwap) {
    auto* cursor = static_cast<board::Cursor*>(game->rt().first(board::Cursor::kind_number));
    ASSERT_NE(cursor, nullptr);
    Entity* tile = game->rt().first(board::Tile::kind_number);
    ASSERT_NE(tile, nullptr);
    // The drag is set up directly in the cursor's fields, and toggle() is called with no frame in
    // between. The dropped swap can then come only from the pause itself, not from the cursor's
    // own handling of input.
    cursor->tile_swap1 = Ref<board::Tile>(tile->id());
    cursor->mode = board::Cursor::mode_valid;
    button->toggle();
    EXPECT_EQ(cursor->tile_swap1.get(), nullptr);
    EXPECT_EQ(cursor->mode, board::Cursor::mode_none);
}

TEST_F(PausedMeadow, TheOptionsPageRescalesTheSpeedsToTheNewDifficulty) {
    BoardGlobals& b = board_globals();
    // The current and the remembered difficulty start equal, and 0.85 is the speed that goes with
    // 2. The rescale works from old_difficulty to the new value, so a mismatch here would give
    // other results.
    frame_globals().difficulty = 2;
    button->old_difficulty = 2;
    b.world_speed_start = 0.85;
    b.world_speed_end = 1.7;
    tap_button();
    tap(384, row_options * game->rt().view().h);
    // Phase 1 is the options page and phase 0 the pause page; both belong to the same button.
    ASSERT_EQ(button->phase, 1);
    pelg::test::keep_shot(shots, "level_pause_options");
    EXPECT_EQ(game->rt().count(kind::options_arrow_difficulty), 2) << "the difficulty row has its arrow pair";
    EXPECT_EQ(game->rt().count(kind::options_arrow_music), 2);
    tap(96, 0.105 * game->rt().view().h + 132);  // the difficulty row's left arrow
    EXPECT_EQ(frame_globals().difficulty, 1);
    tap(712, 56);  // the back square, over the button's own place
    EXPECT_EQ(button->phase, 0);
    EXPECT_EQ(button->pause, 1);  // back on the pause page, still paused
    // Both speeds shrink by 0.7 / 0.85, so 0.85 becomes 0.7 and 1.7 becomes 1.4. The remembered
    // difficulty moves to 1 along with them, or the next visit would scale from the wrong start.
    EXPECT_NEAR(b.world_speed_start, 0.7, 1e-12);
    EXPECT_NEAR(b.world_speed_end, 1.4, 1e-12);
    EXPECT_EQ(button->old_difficulty, 1);
    EXPECT_EQ(game->rt().count(kind::options_buttons), 0) << "the page's controls go with it";
}

TEST_F(PausedMeadow, RestartActsOnceAndStopsTheSoundsThePauseHeld) {
    // Started before the pause so that the pause has a sound to hold.
    const audio::VoiceId effect = mixer().play("sfx_hit", 0.5, true);
    tap_button();
    ASSERT_EQ(button->pause, 1);
    EXPECT_TRUE(mixer().is_paused(effect));
    const double h = game->rt().view().h;
    TouchEvent press;
    press.x = 384;
    press.y = row_restart * h;
    // The handler is called directly and no frame runs before the checks, so the fade and the
    // silenced sound are the work of this press alone. The held sound must be stopped, not left
    // paused for the restarted level.
    button->on_screen_pressed(press);
    EXPECT_TRUE(button->leaving());
    EXPECT_TRUE(fade_exists());
    EXPECT_FALSE(mixer().is_playing(effect));
    const double next = frame_globals().next_room;
    // A value no scene change would set: if the second press acted, it would overwrite the -99.
    // The real target is put back afterwards, so the running fade still leads to the meadow.
    frame_globals().next_room = -99;
    button->on_screen_pressed(press);  // a second tap while the fade runs
    EXPECT_EQ(frame_globals().next_room, -99);
    frame_globals().next_room = next;
    // The restart leads to the same scene number, so that alone proves nothing. The fade seen
    // above must also be over, with a single pause button in the new level.
    ASSERT_TRUE(game->step_until(
        [&] {
            return game->rt().scene() == scene::level_meadow && game->rt().count(kind::pause_button) == 1 &&
                   !fade_exists();
        },
        300));
}

}  // namespace
}  // namespace pelg::menus::test
