// The cave's darkness and the swamp's fog as the player sees them in play: each keeps its
// mood, and the board still reads through it away from the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ids/scene_numbers.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/gfx/image.hpp"
#include "support/harness.hpp"

namespace pelg::worlds::test {
namespace {

struct Look {
    double near_black = 0;  // share of the play area's pixels that are all but black
    double near_white = 0;  // ... all but white
    double mean = 0;        // mean brightness (0 to 255)
};

// The play area below the status band, from the frame drawn last.
Look look_at_play_area() {
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    Look l;
    if (!gl) return l;
    const gfx::Image shot = gl->read_screen();
    long long n = 0, black = 0, white = 0;
    double sum = 0;
    for (int y = 128; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x) {
            const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.w + x) * 4];
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            black += hi < 24 ? 1 : 0;
            white += lo > 225 ? 1 : 0;
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++n;
        }
    if (n == 0) return l;
    l.near_black = static_cast<double>(black) / n;
    l.near_white = static_cast<double>(white) / n;
    l.mean = sum / n;
    return l;
}

class WorldVeils : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL here: " << e.what();
        }
    }
    std::unique_ptr<pelg::test::Game> game;
};

TEST_F(WorldVeils, TheCaveAtFrameSixHundredOfPlayIsDarkButNotBlack) {
    ASSERT_TRUE(game->goto_from_menu(scene::level_cave));
    game->step(600);
    const Look l = look_at_play_area();
    EXPECT_LT(l.near_black, 0.2) << "the board is lost in black";
    EXPECT_LT(l.mean, 90) << "the cave has lost its darkness";
}

TEST_F(WorldVeils, TheSwampsFogLeavesTheBoardReadableAndStillVeilsIt) {
    ASSERT_TRUE(game->goto_from_menu(scene::level_swamp));
    game->step(300);
    const Look l = look_at_play_area();
    EXPECT_LT(l.near_white, 0.2) << "the board is lost in white";
    EXPECT_GT(l.mean, 100) << "the fog has gone";
}

}  // namespace
}  // namespace pelg::worlds::test
