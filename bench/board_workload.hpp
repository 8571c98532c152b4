#pragma once
// The board workload the render benchmarks share: 400 sprites from two atlas pages, 200
// additive particles and a line of text, drawn through whatever backend is current.
//   board:       200 board cells from page 0 drawn first (as the tiles' depths order them),
//                then 200 creatures and items from page 1
//   interleaved: the worst case, every sprite on the other page than the one before
// The tile page is opaque, like the game's ground; the creature page has transparent seams.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/gfx/atlas.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/gfx/renderer.hpp"

namespace pelg::gfx::bench {

// Two 1024 x 1024 pages, each holding one 32 x 32 picture of 16 frames at art scale 4.
class BoardWorkload {
public:
    SpriteId tile = no_sprite, creature = no_sprite;

    // Writes and loads the atlas and makes the sparks. Needs no renderer.
    bool open(std::string& error) {
        dir_ = std::filesystem::temp_directory_path() / ("pelg_render_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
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
            if (!save_png(page_file(page), 1024, 1024, px.data())) {
                error = "cannot write the bench atlas";
                return false;
            }
        }
        std::string idx =
            "page 0 page0.png 1024 1024\npage 1 page1.png 1024 1024\n"
            "sprite spr_bench_tile 32 32 16 16 16 0 0 32 32 4\n"
            "sprite spr_bench_creature 32 32 16 16 30 0 0 32 32 4\n";
        for (int f = 0; f < 16; ++f) {
            idx += "frame spr_bench_tile " + std::to_string(f) + " 0 " + std::to_string(32 * f) + " 0\n";
            idx += "frame spr_bench_creature " + std::to_string(f) + " 1 " + std::to_string(32 * f) + " 64\n";
        }
        if (FILE* f = std::fopen((dir_ / "atlas.idx").c_str(), "w")) {
            std::fputs(idx.c_str(), f);
            std::fclose(f);
        }
        if (!load_atlas(dir_.string(), &error)) return false;
        tile = sprites().find("spr_bench_tile");
        creature = sprites().find("spr_bench_creature");
        // 200 living sparks from the creatures' page, additive, as the game's effects are.
        particles().reset();
        sparks_ = particles().create_system(-100);
        ParticleKind k;
        k.set_picture(creature, false, false, true)
            .set_speed(1, 3, 0, 0)
            .set_direction(0, 359, 0, 0)
            .set_life(60, 60)
            .set_blend(ParticleBlend::additive);
        spark_ = particles().create_kind(k, sparks_);
        return true;
    }

    ~BoardWorkload() {
        particles().reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    std::string page_file(int page) const { return (dir_ / ("page" + std::to_string(page) + ".png")).string(); }
    int particle_count() const { return particles().particle_count(sparks_); }

    // Frame n through the current backend; the particles move one step.
    void draw(bool interleaved, int n) {
        Renderer& r = renderer();
        r.begin_frame(c_black);
        ViewState v;
        r.begin_world(v);
        for (int i = 0; i < 400; ++i) {
            const bool on_tile_page = interleaved ? i % 2 == 0 : i < 200;
            const int k = on_tile_page ? (interleaved ? i / 2 : i) : (interleaved ? i / 2 : i - 200);
            const double x = 64 + (k % 6) * 128 + (on_tile_page ? 0 : 8 * std::sin(n * 0.1 + k));
            const double y = 64 + (k / 6) * 30.0;
            if (on_tile_page) draw_sprite_ext(tile, k % 16, x, y, 1, 1, 0, c_white, 1);
            else draw_sprite_ext(creature, (n / 4 + k) % 16, x, y, k % 2 ? -1 : 1, 1, (k % 5) * 2.0, 0xC0FFFF, 0.9);
        }
        const int missing = 200 - particles().particle_count(sparks_);
        if (missing > 0) particles().create_particles(sparks_, 384, 512, spark_, missing);
        particles().update_all();
        particles().draw(sparks_);
        r.begin_overlay(768, 1024);
        draw_text(16, 1000, "Level 3 - Meadows    Gold 1234    Lives 3");
        r.end_frame();
    }

private:
    std::filesystem::path dir_;
    ParticleSystemId sparks_;
    ParticleKindId spark_;
};

}  // namespace pelg::gfx::bench
