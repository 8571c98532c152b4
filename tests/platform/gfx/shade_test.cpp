// Layers folded into the draws under them: a frame with the layer folded looks as the same
// frame with the layer drawn over it at its turn, whatever lies under it, and the fold is
// refused where it could not look the same.
#include "gl_fixture.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace pelg::gfx::test {
namespace {

using GfxShadeTest = GlTest;

// What lies under the layer: an opaque ground, then pictures, shapes and a surface in every
// mode, a picture through the colour ramp, and a screen clear in the middle of it.
void draw_under(SurfaceId back) {
    draw_set_colour(0x3060a0);
    draw_rectangle(0, 0, 768, 1024, false);
    draw_clear(0x20a040);  // on the screen: the view's area
    draw_rectangle_colour(0, 0, 768, 512, 0x3060a0, 0xa06030, 0x60a030, 0x203040, false);
    draw_sprite_ext(spr("spr_quad"), 0, 40, 40, 4, 4, 0, c_white, 1);
    draw_sprite_ext(spr("spr_quad"), 0, 300, 40, 4, 4, 30, c_white, 0.5);
    draw_set_blend_mode(Blend::additive);
    draw_sprite_ext(spr("spr_white"), 0, 100, 300, 8, 8, 0, 0x4080c0, 0.7);
    draw_set_blend_mode(Blend::subtractive);
    draw_sprite_ext(spr("spr_white"), 0, 300, 300, 8, 8, 0, 0x406080, 0.6);
    draw_set_blend_mode(Blend::multiply);
    draw_sprite_ext(spr("spr_grey"), 0, 500, 300, 4, 40, 0, 0xc0c0ff, 0.8);
    draw_set_blend_mode(Blend::normal);
    draw_surface_ext(back, 100, 600, 4, 4, 0, c_white, 1);
    draw_set_alpha(0.5);
    draw_circle_colour(600, 700, 80, c_yellow, c_blue, false);
    draw_set_alpha(1);
    shader_set(Shader::color_replace);
    draw_sprite_ext(spr("spr_grey"), 0, 400, 900, 2, 8, 0, c_white, 1);
    shader_reset();
}

struct Case {
    const char* name;
    // Fills the layer's surface (when it has one) and describes the layer.
    std::function<ShadeLayer(SurfaceId layer_surface)> layer;
};

TEST_F(GfxShadeTest, AFoldedLayerLooksAsTheLayerDrawnOverWhatLiesUnderIt) {
    const SurfaceId back = surface_create(32, 32);
    const SurfaceId dark = surface_create(64, 128);
    ASSERT_TRUE(surface_exists(back) && surface_exists(dark));
    auto fill_back = [&] {
        surface_set_target(back);
        draw_clear_alpha(c_red, 0.5);
        draw_sprite_ext(spr("spr_quad"), 0, 4, 4, 1, 1, 0, c_white, 1);
        surface_reset_target();
    };
    const Case cases[] = {
        {"a darkness with a hole of light, in the overlay, below a band",
         [](SurfaceId s) {
             surface_set_target(s);
             draw_clear_alpha(0x140b0e, 0.8);
             draw_set_blend_mode(Blend::subtractive);
             draw_sprite_ext(spr("spr_white"), 0, 20, 40, 2, 2, 0, c_white, 1);
             draw_sprite_ext(spr("spr_white"), 0, 40, 80, 1, 1, 0, c_white, 0.4);
             draw_set_blend_mode(Blend::normal);
             surface_reset_target();
             ShadeLayer l;
             l.kind = ShadeLayer::Kind::surface;
             l.surface = surface_part_record(s, 0, 8, 64, 120, 0, 32, 12, 8, c_white, 1);
             return l;
         }},
        {"a tinted picture stretched over the world through a turned view",
         [](SurfaceId) {
             ShadeLayer l;
             l.kind = ShadeLayer::Kind::picture;
             l.world = true;
             l.picture = sprite_stretched_record(spr("spr_quad"), 0, 0, 0, 768, 1024, c_red, 0.35);
             return l;
         }},
        {"two gradient shades taken away from the sides",
         [](SurfaceId) {
             ShadeLayer l;
             l.kind = ShadeLayer::Kind::rects;
             l.rect_count = 2;
             l.rects[0] = rectangle_colour_record(0, 128, 256, 1024, 0x808080, c_black, c_black, 0x808080, false);
             l.rects[1] = rectangle_colour_record(512, 100, 768, 1000, c_black, 0x806040, 0x408060, c_black, false);
             return l;
         }},
    };
    ViewState turned;
    turned.angle = 0.7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer drawn at its turn ...
        gl_->begin_frame(c_black);
        gl_->begin_world(turned);
        const ShadeLayer layer = c.layer(dark);
        fill_back();
        draw_under(back);
        if (layer.world) draw_record(layer.picture);
        gl_->begin_overlay(768, 1024);
        if (layer.kind == ShadeLayer::Kind::surface) draw_record(layer.surface);
        if (layer.kind == ShadeLayer::Kind::rects) {
            draw_set_blend_mode(Blend::subtractive);
            for (int i = 0; i < layer.rect_count; ++i) draw_record(layer.rects[i]);
            draw_set_blend_mode(Blend::normal);
        }
        const Image drawn = gl_->read_screen();
        gl_->end_frame();

        // ... and folded into everything under it.
        gl_->begin_frame(c_black);
        gl_->begin_world(turned);
        c.layer(dark);
        fill_back();
        ASSERT_TRUE(draw_shade_begin(layer));
        draw_under(back);
        if (layer.world) {
            EXPECT_TRUE(draw_shade_end());
        }
        gl_->begin_overlay(768, 1024);
        if (!layer.world) {
            EXPECT_TRUE(draw_shade_end());
        }
        EXPECT_FALSE(draw_shade_end());  // it ended once
        const Image folded = gl_->read_screen();
        gl_->end_frame();

        ASSERT_EQ(drawn.w, folded.w);
        ASSERT_EQ(drawn.h, folded.h);
        long long off = 0;
        int worst = 0, first_x = -1, first_y = -1;
        for (int y = 0; y < drawn.h; ++y)
            for (int x = 0; x < drawn.w; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.w) + x) * 4;
                int d = 0;
                for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(drawn.rgba[i + k]) - int(folded.rgba[i + k])));
                worst = std::max(worst, d);
                if (d > 3 && off++ == 0) first_x = x, first_y = y;
            }
        // Edges of turned pictures may fall on the other side of a pixel's centre.
        EXPECT_LE(off, 40) << "worst " << worst << ", the first at (" << first_x << ", " << first_y << ")";
    }
    surface_free(back);
    surface_free(dark);
}

TEST_F(GfxShadeTest, ALayerIsNotFoldedOverWhatIsDrawnAlreadyOrSampledSmoothly) {
    ShadeLayer l;
    l.kind = ShadeLayer::Kind::rects;
    l.rect_count = 1;
    l.rects[0] = rectangle_colour_record(0, 0, 100, 100, 0x808080, 0x808080, 0x808080, 0x808080, false);

    gl_->begin_frame(c_black);
    gl_->begin_world(ViewState{});
    draw_sprite(spr("spr_white"), 0, 0, 0);
    EXPECT_FALSE(draw_shade_begin(l)) << "the picture would lie under the layer unshaded";
    gl_->end_frame();

    gl_->begin_frame(c_black);
    gl_->begin_world(ViewState{});
    texture_set_interpolation(true);
    EXPECT_FALSE(draw_shade_begin(l));
    texture_set_interpolation(false);
    EXPECT_TRUE(draw_shade_begin(l));
    EXPECT_FALSE(draw_shade_begin(l)) << "one layer at a time";
    gl_->end_frame();
    EXPECT_FALSE(gl_->shading()) << "a layer ends with its frame";

    // Drawing into a surface first lies under nothing on the screen.
    const SurfaceId s = surface_create(16, 16);
    gl_->begin_frame(c_black);
    gl_->begin_world(ViewState{});
    surface_set_target(s);
    draw_clear_alpha(c_white, 1);
    surface_reset_target();
    ShadeLayer gone;
    gone.surface = surface_part_record(s, 0, 0, 16, 16, 0, 0, 4, 4, c_white, 1);
    EXPECT_TRUE(draw_shade_begin(gone));
    surface_free(s);  // the layer goes with its surface: its owner draws nothing folded
    EXPECT_FALSE(draw_shade_end());
    gl_->end_frame();
}

// A band that the overlay covers opaque later in the frame: the world's pictures leave it
// out (fewer pixels, the same frame), unless the view is turned, and the overlay's own
// pictures are drawn whole.
TEST_F(GfxShadeTest, PicturesOfTheWorldLeaveOutABandTheOverlayCoversLater) {
    struct Case {
        const char* name;
        double angle;
        bool covered;
    };
    for (const Case c : {Case{"square to the view", 0, true}, Case{"through a turned view", 0.5, false}}) {
        SCOPED_TRACE(c.name);
        Image frames[2];
        double fill[2] = {};
        for (int with_cover = 0; with_cover < 2; ++with_cover) {
            gl_->begin_frame(c_black);
            ViewState v;
            v.angle = c.angle;
            gl_->begin_world(v);
            if (with_cover) draw_cover_band(100, 160);
            draw_sprite_ext(spr("spr_quad"), 0, 200, 80, 16, 16, 0, c_white, 0.8);  // 256 wide, 80 to 336
            draw_sprite_ext(spr("spr_quad"), 0, 400, 110, 4, 4, 90, c_white, 1);    // turned up: 46 to 110
            draw_sprite_ext(spr("spr_quad"), 0, 600, 120, 4, 2, 0, c_white, 1);     // 120 to 152: all of it
            gl_->begin_overlay(768, 1024);
            draw_sprite_ext(spr("spr_quad"), 0, 20, 120, 4, 4, 0, c_white, 0.5);  // the overlay's own: whole
            draw_set_colour(0x204060);
            draw_rectangle(0, 100, 768, 160, false);  // the cover
            draw_sprite_ext(spr("spr_quad"), 0, 40, 120, 4, 4, 0, c_white, 0.5);
            frames[with_cover] = gl_->read_screen();
            gl_->end_frame();
            fill[with_cover] = gl_->fill_pixels();
        }
        EXPECT_EQ(frames[0].rgba, frames[1].rgba);
        if (c.covered) {
            // The first picture loses 60 rows of 256, the second 10 of 64, the third all 64 x 32.
            EXPECT_DOUBLE_EQ(fill[0] - fill[1], 60 * 256 + 10 * 64 + 64 * 32);
        } else {
            EXPECT_DOUBLE_EQ(fill[0], fill[1]);
        }
    }
}

// The meter counts what is drawn: a folded layer nothing, a subtractive draw under a layer
// that adds colour two passes; the null backend counts as the GL one.
TEST(FillMeterShade, AFoldedLayerCoversNothingAndASubtractiveDrawUnderALightLayerCoversTwice) {
    NullRenderer r;
    set_renderer(&r);
    const SurfaceId s = surface_create(192, 256);
    ShadeLayer dark;
    dark.surface = surface_part_record(s, 0, 0, 192, 256, 0, 0, 4, 4, c_white, 1);
    ShadeLayer sides;
    sides.kind = ShadeLayer::Kind::rects;
    sides.rect_count = 1;
    sides.rects[0] = rectangle_colour_record(0, 0, 256, 1024, 0x808080, c_black, c_black, 0x808080, false);
    for (const ShadeLayer* l : {&dark, &sides}) {
        r.begin_frame(c_black);
        r.begin_world(ViewState{});
        ASSERT_TRUE(r.begin_shade(*l));
        r.draw_rect(rectangle_colour_record(0, 0, 100, 100, c_white, c_white, c_white, c_white, false));
        r.set_blend(Blend::subtractive);
        r.draw_rect(rectangle_colour_record(0, 0, 10, 100, c_white, c_white, c_white, c_white, false));
        r.set_blend(Blend::normal);
        r.begin_overlay(768, 1024);
        EXPECT_TRUE(r.end_shade());
        r.end_frame();
        EXPECT_DOUBLE_EQ(r.fill_pixels(), l == &dark ? 10000 + 2 * 1000 : 10000 + 1000);
    }
    surface_free(s);
    set_renderer(nullptr);
}

}  // namespace
}  // namespace pelg::gfx::test
