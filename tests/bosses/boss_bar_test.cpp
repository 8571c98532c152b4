// The boss's energy bar and the message line, drawn together in the forest boss's arena as
// the player sees them when the boss is stunned: each in a band of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bosses/boss.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"

namespace pelg::bosses::test {
namespace {

gfx::Rgba8 pixel(double x, double y) {
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    return gl ? gl->read_screen_pixel(static_cast<int>(x), static_cast<int>(y)) : gfx::Rgba8{};
}

bool bar_red(gfx::Rgba8 p) { return p.r > 230 && p.g < 40 && p.b < 40; }

TEST(BossBar, TheEnergyBarLiesUnderTheMessageLineAndHidesNoneOfIt) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(scene::level_forest_boss, 1200));
    ASSERT_TRUE(game->step_until([&] { return game->rt().count(Boss::kind_number) > 0; }, 400));
    show_line(text_get("LV_forestbossvulnerable"));
    game->step(40);  // the line has slid in and shows its text
    // The message line's band (its bar is 64 pixels high round its y) keeps its own dark
    // inside along the whole line, where the boss bar's red used to run.
    const double band_top = MessageLine::bar_y - 32, band_bottom = MessageLine::bar_y + 32;
    for (double x = 300; x < 740; x += 40)
        for (double y = band_top + 8; y < band_bottom - 8; y += 4) EXPECT_FALSE(bar_red(pixel(x, y))) << x << ", " << y;
    // The bar itself is there, full, below the band.
    bool seen = false;
    for (double y = band_bottom; y < band_bottom + 40 && !seen; y += 2) seen = bar_red(pixel(400, y));
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace pelg::bosses::test
