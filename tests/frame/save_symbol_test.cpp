// The save symbol: its life, its stuttering animation and where it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/save_symbol.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/scene.hpp"
#include "support/harness.hpp"
#include "support/quiet_scene.hpp"

namespace pelg::test {
namespace {

// Records the pictures drawn in the overlay layer.
class OverlayRecorder final : public gfx::Renderer {
public:
    std::vector<gfx::SpriteDraw> overlay_draws;
    int world_draws = 0;

    void begin_frame(gfx::Colour) override { in_overlay_ = false; }
    void begin_world(const gfx::ViewState&) override { in_overlay_ = false; }
    void begin_overlay(double, double) override { in_overlay_ = true; }
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw& d) override {
        if (in_overlay_) overlay_draws.push_back(d);
        else ++world_draws;
    }
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void end_frame() override {}

private:
    bool in_overlay_ = false;
};

// A quiet scene of the tests' own, so that no scene change ends the symbols early.
constexpr int kQuietScene = 1950;
const bool quiet_scene_registered = declare_quiet_scene(kQuietScene, "save_symbol_test");

GameHooks quiet_hooks() { return quiet_scene_hooks(kQuietScene); }

class SaveSymbolTest : public ::testing::Test {
protected:
    void SetUp() override { gfx::set_renderer(&recorder); }
    void TearDown() override { gfx::set_renderer(nullptr); }

    OverlayRecorder recorder;
    Game game{Options{}, quiet_hooks()};
};

TEST_F(SaveSymbolTest, LivesThirtyToSixtyFrames) {
    // Many symbols at once, each with its own random life.
    std::vector<Ref<SaveSymbol>> symbols;
    for (int i = 0; i < 300; ++i) symbols.emplace_back(game.rt().create<SaveSymbol>(0, 0));
    std::vector<int> lives(symbols.size(), 0);
    for (int frame = 1; frame <= 70; ++frame) {
        game.step();
        for (std::size_t i = 0; i < symbols.size(); ++i)
            if (symbols[i]) lives[i] = frame;
    }
    // A symbol seen alive after n frames lived n + 1 frames: it goes in the frame its
    // timer runs out.
    for (int& life : lives) ++life;
    EXPECT_EQ(*std::min_element(lives.begin(), lives.end()), SaveSymbol::kShortestLife);
    EXPECT_EQ(*std::max_element(lives.begin(), lives.end()), SaveSymbol::kLongestLife);
    EXPECT_EQ(game.rt().count(SaveSymbol::kind_number), 0);
}

TEST_F(SaveSymbolTest, DrawsInTheLowerLeftCornerOfTheOverlay) {
    game.rt().view().h = 1180;
    Ref<SaveSymbol> symbol(game.rt().create<SaveSymbol>(300, 400));
    game.step();
    ASSERT_TRUE(symbol);
    ASSERT_EQ(recorder.overlay_draws.size(), 1u);
    EXPECT_EQ(recorder.world_draws, 0);
    const gfx::SpriteDraw& d = recorder.overlay_draws[0];
    EXPECT_EQ(d.sprite, sprites().find("spr_save_symbol"));
    EXPECT_EQ(d.x, 80);
    EXPECT_EQ(d.y, 1100);
    EXPECT_EQ(d.xscale, 4);
    EXPECT_EQ(d.yscale, 4);
    EXPECT_EQ(d.tint, gfx::c_white);
    EXPECT_EQ(d.alpha, 1);
    EXPECT_EQ(d.angle, 0);
}

TEST_F(SaveSymbolTest, TheAnimationRunsAtHalfSpeedAndStutters) {
    // Each frame the picture moves on by half a frame; now and then it first falls back
    // to the start of the frame it shows, which from a half step leaves it where it was.
    int steps = 0, stutters = 0, others = 0;
    for (int round = 0; round < 20; ++round) {
        Ref<SaveSymbol> symbol(game.rt().create<SaveSymbol>(0, 0));
        const int frames = sprites().info(symbol->sprite_index).frames;
        double last = symbol->image_index;
        for (int f = 0; f < 29; ++f) {
            game.step();
            ASSERT_TRUE(symbol);
            const double now = symbol->image_index;
            const double moved = std::fmod(now - last + frames, frames);
            if (moved == SaveSymbol::kAnimationSpeed) ++steps;
            else if (moved == 0 && now != std::floor(now)) ++stutters;  // cut back, moved on again
            else ++others;
            last = now;
        }
    }
    EXPECT_EQ(others, 0);
    EXPECT_GT(stutters, 0);
    EXPECT_GT(steps, 10 * stutters);
}

}  // namespace
}  // namespace pelg::test
