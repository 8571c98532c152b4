// A frame of the renderer on the offscreen GL path: 400 sprites from two atlas pages, 200
// particles and a line of text. Reports batches ("draw_calls", the target is under 12) and time per frame.
//   board:       200 board cells from page 0 drawn first (as the tiles' depths order them),
//                then 200 creatures and items from page 1
//   interleaved: the worst case, every sprite on the other page than the one before
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/gfx/atlas.hpp"
#include "platform/gfx/display.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/particles.hpp"

namespace pelg::gfx {
namespace {

// Two 1024 x 1024 pages, each holding one 32 x 32 picture of 16 frames at art scale 4.
struct BenchScene {
    std::filesystem::path dir;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> gl;
    SpriteId tile = no_sprite, creature = no_sprite;
    ParticleSystemId sparks;
    ParticleKindId spark;

    bool open(std::string& error) {
        dir = std::filesystem::temp_directory_path() / ("pelg_render_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (int page = 0; page < 2; ++page) {
            std::vector<std::uint8_t> px(1024 * 1024 * 4);
            for (int y = 0; y < 1024; ++y)
                for (int x = 0; x < 1024; ++x) {
                    auto* p = &px[static_cast<std::size_t>((y * 1024 + x) * 4)];
                    p[0] = static_cast<std::uint8_t>(x * (page ? 3 : 1));
                    p[1] = static_cast<std::uint8_t>(y);
                    p[2] = static_cast<std::uint8_t>(page * 200);
                    p[3] = page && ((x % 32) < 4 || (y % 32) < 4) ? 0 : 255;
                }
            if (!save_png((dir / ("page" + std::to_string(page) + ".png")).string(), 1024, 1024, px.data())) {
                error = "cannot write the bench atlas";
                return false;
            }
        }
        std::string idx = "page 0 page0.png 1024 1024\npage 1 page1.png 1024 1024\n"
                          "sprite spr_bench_tile 32 32 16 16 16 0 0 32 32 4\n"
                          "sprite spr_bench_creature 32 32 16 16 30 0 0 32 32 4\n";
        for (int f = 0; f < 16; ++f) {
            idx += "frame spr_bench_tile " + std::to_string(f) + " 0 " + std::to_string(32 * f) + " 0\n";
            idx += "frame spr_bench_creature " + std::to_string(f) + " 1 " + std::to_string(32 * f) + " 64\n";
        }
        if (FILE* f = std::fopen((dir / "atlas.idx").c_str(), "w")) {
            std::fputs(idx.c_str(), f);
            std::fclose(f);
        }
        if (!load_atlas(dir.string(), &error)) return false;
        tile = sprites().find("spr_bench_tile");
        creature = sprites().find("spr_bench_creature");

        WindowOptions wo;
        wo.headless = true;
        window = Window::open(wo, &error);
        if (!window) return false;
        gl = GlRenderer::create(*window, &error);
        if (!gl) return false;
        set_renderer(gl.get());
        draw_reset();
        // 200 living sparks from the creatures' page, additive, as the game's effects are.
        particles().reset();
        sparks = particles().create_system(-100);
        ParticleKind k;
        k.set_picture(creature, false, false, true).set_speed(1, 3, 0, 0).set_direction(0, 359, 0, 0).set_life(60, 60).set_blend(ParticleBlend::additive);
        spark = particles().create_kind(k, sparks);
        return true;
    }

    ~BenchScene() {
        particles().reset();
        set_renderer(nullptr);
        gl.reset();
        window.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void frame(bool interleaved, int n) {
        gl->begin_frame(c_black);
        ViewState v;
        gl->begin_world(v);
        for (int i = 0; i < 400; ++i) {
            const bool on_tile_page = interleaved ? i % 2 == 0 : i < 200;
            const int k = on_tile_page ? (interleaved ? i / 2 : i) : (interleaved ? i / 2 : i - 200);
            const double x = 64 + (k % 6) * 128 + (on_tile_page ? 0 : 8 * std::sin(n * 0.1 + k));
            const double y = 64 + (k / 6) * 30.0;
            if (on_tile_page)
                draw_sprite_ext(tile, k % 16, x, y, 1, 1, 0, c_white, 1);
            else
                draw_sprite_ext(creature, (n / 4 + k) % 16, x, y, k % 2 ? -1 : 1, 1, (k % 5) * 2.0, 0xC0FFFF, 0.9);
        }
        const int missing = 200 - particles().particle_count(sparks);
        if (missing > 0) particles().create_particles(sparks, 384, 512, spark, missing);
        particles().update_all();
        particles().draw(sparks);
        gl->begin_overlay(768, 1024);
        draw_text(16, 1000, "Level 3 - Meadows    Gold 1234    Lives 3");
        gl->end_frame();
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
    for (int i = 0; i < 5; ++i) scene.frame(interleaved, n++);  // pages and glyphs loaded
    for (auto _ : state) {
        scene.frame(interleaved, n++);
        // Wait for the frame so the time includes the rasterising, not only its submission.
        benchmark::DoNotOptimize(scene.gl->read_screen_pixel(0, 0));
    }
    state.counters["draw_calls"] = scene.gl->draw_calls();
    state.counters["sprites"] = 400;
    state.counters["particles"] = particles().particle_count(scene.sparks);
}

void BM_RenderFrameBoard(benchmark::State& state) { run(state, false); }
void BM_RenderFrameInterleaved(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_RenderFrameBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameInterleaved)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelg::gfx
