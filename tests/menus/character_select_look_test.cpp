// The character select as the player sees it, drawn: the marker over the chosen hero shows
// between the title box and his head, and neither hero's head is hidden by the title box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/message_box.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/character_select.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/harness.hpp"

namespace pelg::menus::test {
namespace {

gfx::Rgba8 pixel(double x, double y) {
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    return gl ? gl->read_screen_pixel(static_cast<int>(x), static_cast<int>(y)) : gfx::Rgba8{};
}

bool lit(gfx::Rgba8 p) { return p.r + p.g + p.b > 60; }

TEST(CharacterSelectLook, TheMarkerShowsOverTheChosenHeroAndNoHeadIsCutByTheTitleBox) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(scene::character_select));
    game->step(30);  // the heroes have grown in
    Entity* prince = game->rt().first(kind::character_prince);
    ASSERT_NE(prince, nullptr);
    const double h = game->rt().view().h;
    // The title box is 2 cells of 48 pixels from 0.2 h; its frame ends a little above that.
    const double box_bottom = 0.2 * h + 2 * 48;
    game->script(std::to_string(game->frame()) + " tap 224 " + std::to_string(prince->y - 60) + "\n");
    game->step(3);
    // Going up from the prince's middle: his picture, then dark gap(s), then the marker's
    // gold, all below the title box.
    const double x = prince->x;
    double y = prince->y - 60;
    while (y > box_bottom && lit(pixel(x, y))) --y;  // up through the hero to his head's top
    const double head_top = y;
    EXPECT_GT(head_top, box_bottom + 4) << "the head runs into the title box";
    bool marker = false;
    for (; y > box_bottom && !marker; --y) {
        const gfx::Rgba8 p = pixel(x, y);
        marker = p.r > 200 && p.g > 140 && p.b < 100;
    }
    EXPECT_TRUE(marker) << "no marker between the title box and the chosen hero";
}

}  // namespace
}  // namespace pelg::menus::test

namespace pelg::menus::test {
namespace {

// The rows of a picture column or strip where `hit` holds, as the middles of their runs.
template <class F>
std::vector<double> runs(double y0, double y1, F&& hit) {
    std::vector<double> mids;
    double start = -1;
    for (double y = y0; y <= y1; ++y) {
        const bool on = y < y1 && hit(y);
        if (on && start < 0) start = y;
        if (!on && start >= 0) {
            mids.push_back((start + y - 1) / 2);
            start = -1;
        }
    }
    return mids;
}

TEST(CharacterSelectLook, EachRowOfRatingDotsSitsOnTheLineOfItsLabel) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(scene::character_select));
    game->step(30);
    game->script(std::to_string(game->frame()) + " tap 224 401\n" + std::to_string(game->frame() + 5) +
                 " tap 692 922\n");
    game->step(70);  // the ring has spread and the stat box slid in
    const CharacterSelectController* c = character_select_controller();
    ASSERT_NE(c, nullptr);
    const MessageBox* side = c->msg_side.get();
    ASSERT_NE(side, nullptr);
    const double sx = side->x - game->rt().view().x, top = side->y - 4, bottom = side->y + 120;
    const auto white = [](gfx::Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const auto gold = [](gfx::Rgba8 p) { return p.r > 200 && p.g > 120 && p.b < 110; };
    const std::vector<double> labels = runs(top, bottom, [&](double y) {
        for (double x = sx + 8; x < sx + 70; ++x)
            if (white(pixel(x, y))) return true;
        return false;
    });
    const std::vector<double> dots = runs(top, bottom, [&](double y) { return gold(pixel(sx + 84, y)); });
    ASSERT_EQ(labels.size(), 4u);
    ASSERT_EQ(dots.size(), 4u);
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(dots[r], labels[r], 6) << "row " << r;
}

}  // namespace
}  // namespace pelg::menus::test
