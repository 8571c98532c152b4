// The fill meter on the null backend: what each kind of draw covers after clipping to the
// view's port or to the surface drawn into, turned and scaled views included, and a frame's
// figure kept until the next frame ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gfx/renderer.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::gfx::test {
namespace {

// A 32 x 16 picture with its origin at its middle, drawn at art scale 2 (64 x 32 view pixels).
SpriteId meter_picture() {
    SpriteInfo info;
    info.name = "spr_fill_meter_probe";
    info.width = 32;
    info.height = 16;
    info.origin_x = 16;
    info.origin_y = 8;
    info.art_scale = 2;
    const SpriteId found = sprites().find(info.name);
    return found != no_sprite ? found : sprites().add(info);
}

struct Case {
    const char* what;
    std::function<void(Renderer&)> draw;
    double covered;
};

// Each draw runs in a world frame seen through a view at (100, 200), or in the overlay.
double frame_fill(const std::function<void(Renderer&)>& draw) {
    NullRenderer r;
    r.begin_frame(c_black);
    ViewState v;
    v.x = 100;
    v.y = 200;
    r.begin_world(v);
    draw(r);
    r.begin_overlay(768, 1024);
    r.end_frame();
    return r.fill_pixels();
}

TEST(FillMeter, CountsWhatEachDrawCoversWithinItsTarget) {
    const SpriteId pic = meter_picture();
    const Case cases[] = {
        {"a picture inside the view",
         [&](Renderer& r) {
             SpriteDraw d;
             d.sprite = pic;
             d.x = 400;
             d.y = 600;
             r.draw_sprite(d);
         },
         64 * 32},
        {"a picture half beyond the view's left edge",
         [&](Renderer& r) {
             SpriteDraw d;
             d.sprite = pic;
             d.x = 100;
             d.y = 600;
             r.draw_sprite(d);
         },
         32 * 32},
        {"a picture wholly beyond the view",
         [&](Renderer& r) {
             SpriteDraw d;
             d.sprite = pic;
             d.x = 0;
             d.y = 600;
             r.draw_sprite(d);
         },
         0},
        {"a picture doubled and turned a quarter",
         [&](Renderer& r) {
             SpriteDraw d;
             d.sprite = pic;
             d.x = 400;
             d.y = 600;
             d.xscale = d.yscale = 2;
             d.angle = 90;
             r.draw_sprite(d);
         },
         128 * 64},
        {"a rectangle larger than the view",
         [](Renderer& r) {
             RectDraw d;
             d.x1 = 0;
             d.y1 = 0;
             d.x2 = 5000;
             d.y2 = 5000;
             r.draw_rect(d);
         },
         768 * 1024},
        {"a rectangle's outline",
         [](Renderer& r) {
             RectDraw d;
             d.x1 = 200;
             d.y1 = 300;
             d.x2 = 300;
             d.y2 = 350;
             d.outline = true;
             r.draw_rect(d);
         },
         2 * 100 + 2 * 48},
        {"a picture tiled over the whole view",
         [&](Renderer& r) { r.draw_tiled(pic, 0, 3, 5, true, true, 0, 0, 0, 0, c_white, 1); }, 768 * 1024},
        {"a row of copies across the view",
         [&](Renderer& r) { r.draw_tiled(pic, 0, 3, 300, true, false, 100, 200, 768, 1024, c_white, 1); }, 768 * 32},
        {"the view cleared", [](Renderer& r) { r.clear_target(c_white, 1); }, 768 * 1024},
        {"a surface drawn back four times as large, cut to the view",
         [](Renderer& r) {
             const SurfaceId s = r.surface_create(256, 512);
             SurfaceDraw d;
             d.surface = s;
             d.x = 100;
             d.y = 200;
             d.xscale = d.yscale = 4;
             r.draw_surface(d);
             r.surface_free(s);
         },
         768 * 1024},
        {"a surface cleared and drawn into (its own pixels)",
         [&](Renderer& r) {
             const SurfaceId s = r.surface_create(256, 512);
             ASSERT_TRUE(r.surface_set_target(s));
             r.clear_target(c_black, 1);
             SpriteDraw d;
             d.sprite = pic;
             d.x = 0;  // a quarter of it on the surface
             d.y = 0;
             r.draw_sprite(d);
             r.surface_reset_target();
             r.surface_free(s);
         },
         256 * 512 + 32 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(frame_fill(c.draw), c.covered, 1e-6);
    }
}

TEST(FillMeter, AZoomedViewCountsThePortsPixelsAndTheFigureHoldsUntilTheNextFrameEnds) {
    const SpriteId pic = meter_picture();
    NullRenderer r;
    r.begin_frame(c_black);
    ViewState v;
    v.w = 384;  // half the scene's width and height fill the whole port
    v.h = 512;
    r.begin_world(v);
    SpriteDraw d;
    d.sprite = pic;
    d.x = 100;
    d.y = 100;
    r.draw_sprite(d);
    r.begin_overlay(768, 1024);
    r.draw_sprite(d);  // in view pixels as drawn
    r.end_frame();
    EXPECT_NEAR(r.fill_pixels(), 4 * 64 * 32 + 64 * 32, 1e-6);
    EXPECT_NEAR(r.fill_screens(), (5.0 * 64 * 32) / (768 * 1024), 1e-9);

    r.begin_frame(c_black);
    r.begin_overlay(768, 1024);
    r.draw_sprite(d);
    EXPECT_NEAR(r.fill_pixels(), 5 * 64 * 32, 1e-6);  // the last whole frame's
    EXPECT_NEAR(r.fill_pixels_so_far(), 64 * 32, 1e-6);
    r.end_frame();
    EXPECT_NEAR(r.fill_pixels(), 64 * 32, 1e-6);
}

}  // namespace
}  // namespace pelg::gfx::test
