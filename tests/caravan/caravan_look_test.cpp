// The caravan's first-visit welcome as the player sees it, drawn: the help box sits in the
// middle of the view and the caption of its "Close" button on the middle of the button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "caravan/caravan_help.hpp"
#include "frame/text_button.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"

namespace pelg::caravan::test {
namespace {

gfx::Rgba8 pixel(double x, double y) {
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    return gl ? gl->read_screen_pixel(static_cast<int>(x), static_cast<int>(y)) : gfx::Rgba8{};
}

bool white(gfx::Rgba8 p) { return p.r > 220 && p.g > 220 && p.b > 220; }
bool gold(gfx::Rgba8 p) { return p.r > 200 && p.g > 140 && p.b < 90; }

TEST(CaravanLook, TheWelcomeBoxIsCentredAndItsCloseCaptionSitsOnTheButtonsMiddle) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(scene::caravan));
    game->step(20);
    ASSERT_NE(game->rt().first(CaravanTutorial::kind_number), nullptr);
    const TextButton* close = nullptr;
    game->rt().each(TextButton::kind_number, [&](Entity& e) {
        auto* b = static_cast<TextButton*>(&e);
        if (b->text == "Close") close = b;
    });
    ASSERT_NE(close, nullptr);
    // The caption's white rows, across its middle third.
    const double left = close->x - game->rt().view().x, mid_x = left + 48 * close->width;
    double top = -1, bottom = -1;
    for (double y = close->y - 48; y < close->y + 48; ++y)
        for (double x = mid_x - 40; x < mid_x + 40; ++x)
            if (white(pixel(x, y))) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    ASSERT_GE(top, 0) << "no caption";
    EXPECT_NEAR((top + bottom) / 2, close->y, 8) << "the caption sits off the button's middle";
    // The box's gold frame, along a row through its middle: as far from the left edge of the
    // view as from the right.
    const double row = 0.2 * game->rt().view().h + 300, w = game->rt().view().w;
    double first = -1, last = -1;
    for (double x = 0; x < w; ++x)
        if (gold(pixel(x, row))) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0);
    EXPECT_NEAR(first, w - 1 - last, 4) << "the box stands off the middle";
}

}  // namespace
}  // namespace pelg::caravan::test
