// A frame of the renderer on the offscreen GL path, the board workload (board_workload.hpp):
// 400 sprites from two atlas pages, 200 particles and a line of text. Reports batches
// ("draw_calls", the target is under 12) and time per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board_workload.hpp"
#include "platform/gfx/display.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/gl_renderer.hpp"

namespace pelg::gfx {
namespace {

struct BenchScene {
    bench::BoardWorkload work;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> gl;

    bool open(std::string& error) {
        if (!work.open(error)) return false;
        WindowOptions wo;
        wo.headless = true;
        window = Window::open(wo, &error);
        if (!window) return false;
        gl = GlRenderer::create(*window, &error);
        if (!gl) return false;
        set_renderer(gl.get());
        draw_reset();
        return true;
    }

    ~BenchScene() {
        set_renderer(nullptr);
        gl.reset();
        window.reset();
    }
};

void run(benchmark::State& state, bool interleaved) {
    BenchScene scene;
    std::string error;
    if (!scene.open(error)) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    int n = 0;
    for (int i = 0; i < 5; ++i) scene.work.draw(interleaved, n++);  // pages and glyphs loaded
    for (auto _ : state) {
        // Headless, the frame's end waits for the rasteriser, so the time includes it.
        scene.work.draw(interleaved, n++);
    }
    state.counters["draw_calls"] = scene.gl->draw_calls();
    state.counters["sprites"] = 400;
    state.counters["particles"] = scene.work.particle_count();
}

void BM_RenderFrameBoard(benchmark::State& state) { run(state, false); }
void BM_RenderFrameInterleaved(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_RenderFrameBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelg::gfx
