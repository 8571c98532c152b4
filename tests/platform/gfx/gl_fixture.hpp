#pragma once
// Shared by the renderer tests: a headless window with the GL renderer, and a tiny atlas
// written into a temporary folder so no test needs the game's art.
#include <gtest/gtest.h>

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
#include "support/temp_dir.hpp"

namespace pelg::gfx::test {

struct Px {
    int r, g, b, a;
};

using ::pelg::test::TempDir;

// A picture in memory to write as a page.
struct Canvas {
    int w, h;
    std::vector<std::uint8_t> rgba;
    Canvas(int w_, int h_) : w(w_), h(h_), rgba(static_cast<std::size_t>(w_ * h_ * 4), 0) {}
    void set(int x, int y, Px p) {
        auto* d = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
        d[0] = static_cast<std::uint8_t>(p.r);
        d[1] = static_cast<std::uint8_t>(p.g);
        d[2] = static_cast<std::uint8_t>(p.b);
        d[3] = static_cast<std::uint8_t>(p.a);
    }
    void fill(int x0, int y0, int fw, int fh, Px p) {
        for (int y = y0; y < y0 + fh; ++y)
            for (int x = x0; x < x0 + fw; ++x) set(x, y, p);
    }
};

inline constexpr Px red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255},
    yellow{255, 255, 0, 255};

// The test atlas. Page 0 (64 x 64):
//   spr_quad  4x4, 2 frames, art scale 4: frame 0 red / green over blue / white quadrants
//             (2x2 source pixels each), frame 1 all yellow; origin at the top left
//   spr_white 8x8 opaque white, art scale 1, origin at the top left
//   spr_grey  5x1, art scale 8: brightness 0, 85, 170, 255, then one transparent pixel
//   spr_lost  on page 7, whose file is missing
// Page 1 (64 x 64):
//   spr_other 8x8 opaque white, art scale 1
inline void write_test_atlas(const TempDir& dir) {
    Canvas p0(64, 64), p1(64, 64);
    p0.fill(0, 0, 2, 2, red);
    p0.fill(2, 0, 2, 2, green);
    p0.fill(0, 2, 2, 2, blue);
    p0.fill(2, 2, 2, 2, white);
    p0.fill(4, 0, 4, 4, yellow);
    p0.fill(16, 0, 8, 8, white);
    for (int i = 0; i < 4; ++i) p0.set(32 + i, 0, Px{85 * i, 85 * i, 85 * i, 255});
    p1.fill(0, 0, 8, 8, white);
    ASSERT_TRUE(save_png(dir.file("page0.png"), p0.w, p0.h, p0.rgba.data()));
    ASSERT_TRUE(save_png(dir.file("page1.png"), p1.w, p1.h, p1.rgba.data()));
    FILE* f = std::fopen(dir.file("atlas.idx").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(
        "# test atlas\n"
        "page 0 page0.png 64 64\n"
        "page 1 page1.png 64 64\n"
        "page 7 page7.png 64 64\n"
        "sprite spr_quad 4 4 2 0 0 0 0 4 4 4\n"
        "frame spr_quad 0 0 0 0\n"
        "frame spr_quad 1 0 4 0\n"
        "sprite spr_white 8 8 1 0 0 0 0 8 8 1\n"
        "frame spr_white 0 0 16 0\n"
        "sprite spr_grey 5 1 1 0 0 0 0 5 1 8\n"
        "frame spr_grey 0 0 32 0\n"
        "sprite spr_other 8 8 1 0 0 0 0 8 8 1\n"
        "frame spr_other 0 1 0 0\n"
        "sprite spr_lost 8 8 1 0 0 0 0 8 8 1\n"
        "frame spr_lost 0 7 0 0\n",
        f);
    std::fclose(f);
    std::string error;
    ASSERT_TRUE(load_atlas(dir.str(), &error)) << error;
}

inline SpriteId spr(const char* name) { return sprites().find(name); }

// A headless window and GL renderer as the current backend, with the test atlas loaded.
class GlTest : public ::testing::Test {
protected:
    virtual GlOptions options() const { return {}; }

    void SetUp() override {
        WindowOptions wo;
        wo.headless = true;
        std::string error;
        window_ = Window::open(wo, &error);
        if (!window_) GTEST_SKIP() << "no GL ES context here: " << error;
        gl_ = GlRenderer::create(*window_, &error, options());
        ASSERT_TRUE(gl_) << error;
        set_renderer(gl_.get());
        draw_reset();
        write_test_atlas(dir_);
    }

    void TearDown() override {
        set_renderer(nullptr);
        draw_reset();
        gl_.reset();
        window_.reset();
    }

    Px px(int x, int y) {
        Rgba8 p = gl_->read_screen_pixel(x, y);
        return Px{p.r, p.g, p.b, p.a};
    }
    Px spx(SurfaceId s, int x, int y) {
        Rgba8 p = gl_->read_surface_pixel(s, x, y);
        return Px{p.r, p.g, p.b, p.a};
    }

    TempDir dir_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> gl_;
};

inline ::testing::AssertionResult near(Px got, Px want, int tol = 3, bool check_alpha = false) {
    auto off = [&](int a, int b) { return a - b > tol || b - a > tol; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || (check_alpha && off(got.a, want.a)))
        return ::testing::AssertionFailure()
               << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << "), want (" << want.r << ", "
               << want.g << ", " << want.b << ", " << want.a << ") within " << tol;
    return ::testing::AssertionSuccess();
}

}  // namespace pelg::gfx::test
