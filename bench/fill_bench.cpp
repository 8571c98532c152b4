// How many screens of pixels a level frame covers: the scene entered from the main menu as a
// player enters it (its quest preview tapped away), 200 frames of play, then the frames
// measured. `screens` is the pixels the frame's draws cover (after clipping to the view or
// the surface drawn into) over the view's pixels, as the renderer meters it on every
// backend; the rasteriser's work grows with it. The time is the frame's logic and metering
// on the null backend.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "ids/scene_numbers.hpp"
#include "platform/gfx/renderer.hpp"
#include "support/harness.hpp"

namespace {

using namespace pelg;

constexpr int frames_of_play = 200;
constexpr int frames_measured = 60;

void BM_SceneFill(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    test::Game game;  // its own data folder, never the player's
    if (!game.goto_from_menu(scene, 1200)) return state.SkipWithError("the scene did not start");
    game.step(frames_of_play);
    double screens = 0, most = 0;
    int frames = 0;
    for (auto _ : state) {
        game.step();
        const double s = gfx::renderer().fill_screens();
        screens += s;
        most = std::max(most, s);
        ++frames;
    }
    if (game.rt().scene() != scene) return state.SkipWithError("the scene ended while it was measured");
    state.counters["screens"] = frames ? screens / frames : 0;
    state.counters["screens_max"] = most;
}
BENCHMARK(BM_SceneFill)
    ->Arg(scene::level_meadow)
    ->Arg(scene::level_forest)
    ->Arg(scene::level_cave)
    ->Arg(scene::level_ruins_boss)
    ->Arg(scene::level_sea)
    ->Arg(scene::level_sea_boss)
    ->Arg(scene::level_temple)
    ->Iterations(frames_measured)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
