// The three options pages (the main menu's, the level pause's and the world map pause's) as
// the player sees them, drawn: each row's arrow pair shows over the page, and the pages share
// one look, pixel for pixel where their rows lie alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/level_pause.hpp"
#include "menus/main_menu.hpp"
#include "menus/options_controls.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"
#include "worldmap/world_map_pause_button.hpp"

namespace pelg::menus::test {
namespace {

gfx::Rgba8 pixel(double x, double y) {
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    return gl ? gl->read_screen_pixel(static_cast<int>(x), static_cast<int>(y)) : gfx::Rgba8{};
}

// The arrows' gold, not the page's wood, stone or window.
bool arrow_gold(gfx::Rgba8 p) { return p.r > 200 && p.g > 140 && p.b < 120; }

class OptionsPages : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL here: " << e.what();
        }
    }
    void tap(double x, double y) {
        game->script(std::to_string(game->frame()) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
        game->step(3);
    }
    double h() { return game->rt().view().h; }
    // Each arrow of the page shows its gold at its centre, a little inside from its point.
    void expect_arrows_shown(const char* page) {
        int arrows = 0;
        game->rt().each(kind::options_buttons, [&](Entity& e) {
            if (e.kind() == kind::haptics_button) return;
            ++arrows;
            const double inward = e.image_index == 0 ? 12 : -12;
            EXPECT_TRUE(arrow_gold(pixel(e.x - game->rt().view().x + inward, e.y - game->rt().view().y)))
                << page << ": the arrow at " << e.x << ", " << e.y << " is not seen";
        });
        EXPECT_GE(arrows, 6) << page;
    }

    std::unique_ptr<pelg::test::Game> game;
};

TEST_F(OptionsPages, TheLevelPausesOptionsShowTheirArrowsOverThePage) {
    ASSERT_TRUE(game->goto_from_menu(scene::level_meadow));
    game->step(5);
    auto* button = static_cast<PauseButton*>(game->rt().first(kind::pause_button));
    ASSERT_NE(button, nullptr);
    tap(button->x, button->y);
    tap(384, row_options * h());
    ASSERT_EQ(button->phase, 1);
    game->step(2);
    expect_arrows_shown("level pause");
}

TEST_F(OptionsPages, TheMapPausesOptionsShowTheirArrowsAndLookLikeTheLevelPauses) {
    ASSERT_TRUE(game->goto_from_menu(scene::world_map));
    game->step(5);
    auto* button = static_cast<worldmap::WorldMapPauseButton*>(game->rt().first(kind::world_map_pause_button));
    ASSERT_NE(button, nullptr);
    tap(732, 40);
    tap(384, worldmap::WorldMapPauseButton::entry_rows[2] * h());
    ASSERT_EQ(button->phase, 3);
    game->step(2);
    expect_arrows_shown("map pause");
    // The rows lie where the level pause's do, so the two pages match where no value differs:
    // the panel's frame and wood beside the heading and the stone between two rows.
    const double spots[][2] = {{80, 0.105 * 1024 + 10}, {600, 0.325 * 1024 + 60}, {300, 0.545 * 1024 - 20}};
    gfx::Rgba8 map[3];
    for (int i = 0; i < 3; ++i) map[i] = pixel(spots[i][0], spots[i][1]);
    pelg::test::Game level(pelg::test::Game::drawn());
    ASSERT_TRUE(level.goto_from_menu(scene::level_meadow));
    level.step(5);
    auto* pause = static_cast<PauseButton*>(level.rt().first(kind::pause_button));
    ASSERT_NE(pause, nullptr);
    const auto tap_level = [&](double x, double y) {
        level.script(std::to_string(level.frame()) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
        level.step(3);
    };
    tap_level(pause->x, pause->y);
    tap_level(384, row_options * level.rt().view().h);
    level.step(2);
    for (int i = 0; i < 3; ++i) {
        const gfx::Rgba8 p = pixel(spots[i][0], spots[i][1]);
        EXPECT_EQ(p.r, map[i].r) << i;
        EXPECT_EQ(p.g, map[i].g) << i;
        EXPECT_EQ(p.b, map[i].b) << i;
    }
}

TEST_F(OptionsPages, TheMainMenusOptionsShowTheirArrowsOnTheSameWoodAndStone) {
    ASSERT_TRUE(game->step_until([&] { return game->rt().scene() == scene::main_menu; }, 200));
    ASSERT_TRUE(game->step_until([&] { return input_globals().control == 1; }, 200));
    game->step(2);
    tap(384, 512);  // the title
    game->step(2);
    ASSERT_TRUE(game->step_until([&] { return input_globals().control == 1; }, 200));
    auto* menu = static_cast<MainController*>(game->rt().first(kind::main_controller));
    ASSERT_NE(menu, nullptr);
    game->step(20);
    tap(384, 534);  // "Options"
    ASSERT_EQ(menu->phase, 3);
    game->step(2);
    expect_arrows_shown("main menu");
    // The back square of every page, and no panel runs into the next one: stone shows
    // between the music row and the sound row.
    const gfx::Rgba8 back = pixel(712, 56);
    const gfx::Rgba8 between = pixel(300, 0.44 * h() - 16);
    EXPECT_FALSE(back.r < 40 && back.g < 40 && back.b < 40) << "no back square";
    EXPECT_LT(std::abs(int(between.r) - int(between.b)), 40) << "wood between two rows, not stone";
}

}  // namespace
}  // namespace pelg::menus::test
