// The level scenes drawn as a player meets them (entered from the main menu, the quest
// preview tapped away, 200 frames of play): each frame looks as it looked before the
// drawing learnt to spare pixels, pixel for pixel within a rounding step, and covers no more
// screens of pixels than the drawing needs today.
//
// The references in tests/data/scenes/ are frames of those runs. When a scene's look
// changes on purpose, write them again with
//   PELG_WRITE_SCENE_REFERENCES=1 build/dev/pelgarune_tests --gtest_filter='SceneFill*'
// and look at them before committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "ids/scene_numbers.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/gfx/image.hpp"
#include "support/harness.hpp"

namespace pelg::board::test {
namespace {

constexpr int frames_of_play = 200;
// Folding layers may round a channel differently by a step or two.
constexpr int channel_tolerance = 3;
// A picture drawn as a few parts (those that hold its visible pixels) has seams inside it:
// a pixel whose centre falls on a seam may take the texel across it. A missing or doubled
// layer changes thousands of pixels.
constexpr long long seam_pixels = 100;

std::string reference_file(int scene) {
    return std::string(PELG_SOURCE_DIR) + "/tests/data/scenes/scene_" + std::to_string(scene) + ".png";
}

struct Scene {
    int number;
    // The most screens of pixels the frame may cover: what the drawing reaches today, so that
    // a layer drawn again where nothing of it shows fails here.
    double most_screens;
};

void PrintTo(const Scene& s, std::ostream* os) { *os << "scene " << s.number; }

class SceneFill : public ::testing::TestWithParam<Scene> {};

TEST_P(SceneFill, LooksAsItDidAndCoversAtMostTwoScreens) {
    const int scene = GetParam().number;
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    ASSERT_NE(gl, nullptr);
    ASSERT_TRUE(game->goto_from_menu(scene, 1200)) << "scene " << game->rt().scene();
    game->step(frames_of_play);
    ASSERT_EQ(game->rt().scene(), scene);
    EXPECT_LE(gfx::renderer().fill_screens(), GetParam().most_screens);
    EXPECT_GT(gfx::renderer().fill_screens(), 0.9);  // the view is covered at least once

    const gfx::Image shot = gl->read_screen();
    const std::string file = reference_file(scene);
    if (const char* write = std::getenv("PELG_WRITE_SCENE_REFERENCES"); write && *write) {
        ASSERT_TRUE(gfx::save_png(file, shot));
        GTEST_SKIP() << "wrote " << file;
    }
    gfx::Image ref;
    ASSERT_TRUE(gfx::load_png(file, ref)) << file;
    ASSERT_EQ(ref.w, shot.w);
    ASSERT_EQ(ref.h, shot.h);
    int worst = 0;
    long long off = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.w) + x) * 4;
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(shot.rgba[i + k]) - int(ref.rgba[i + k])));
            worst = std::max(worst, d);
            if (d > channel_tolerance) {
                if (off++ == 0) first_x = x, first_y = y;
            }
        }
    const std::string kept = ::testing::TempDir() + "scene_" + std::to_string(scene) + "_drawn.png";
    if (off > 0) gfx::save_png(kept, shot);
    EXPECT_LE(off, seam_pixels) << "the frame is kept as " << kept << "; " << off << " pixels differ by more than "
                                << channel_tolerance << " (worst " << worst << "), the first at (" << first_x << ", "
                                << first_y << ")";
}

INSTANTIATE_TEST_SUITE_P(LevelScenes, SceneFill,
                         ::testing::Values(Scene{scene::level_meadow, 1.75}, Scene{scene::level_forest, 1.78},
                                           Scene{scene::level_cave, 1.92}, Scene{scene::level_ruins_boss, 1.6},
                                           Scene{scene::level_sea, 1.84}, Scene{scene::level_sea_boss, 1.85},
                                           Scene{scene::level_temple, 1.89}),
                         [](const ::testing::TestParamInfo<Scene>& p) {
                             return "scene" + std::to_string(p.param.number);
                         });

}  // namespace
}  // namespace pelg::board::test
