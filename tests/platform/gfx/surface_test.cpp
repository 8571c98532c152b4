// Off-screen surfaces: drawing into them, drawing them back, losing them, and the
// subtractive lights and alpha pass the overlays are built from.
#include "gl_fixture.hpp"

namespace pelg::gfx::test {
namespace {

using GfxSurfaceTest = GlTest;

// The cave's darkness, a quarter of the screen's size: opaque black, lights erased from it
// subtractively, drawn back at four times over a white screen.
TEST_F(GfxSurfaceTest, SubtractiveLightsCutAQuarterSizeDarkness) {
    const SurfaceId dark = surface_create(256, 512);
    ASSERT_TRUE(surface_exists(dark));
    gl_->begin_frame(c_white);
    ASSERT_TRUE(surface_set_target(dark));
    draw_clear_alpha(c_black, 1);
    draw_set_blend_mode(Blend::subtractive);
    draw_sprite_ext(spr("spr_white"), 0, 10, 10, 1, 1, 0, c_white, 1);    // strength 1: clears
    draw_sprite_ext(spr("spr_white"), 0, 30, 10, 1, 1, 0, c_white, 0.3);  // strength 0.3: 70% stays
    draw_set_blend_mode(Blend::normal);
    surface_reset_target();

    // In the surface: colour and opacity both multiplied by one minus the light.
    EXPECT_TRUE(near(spx(dark, 12, 12), {0, 0, 0, 0}, 2, true));
    EXPECT_TRUE(near(spx(dark, 32, 12), {0, 0, 0, 179}, 2, true));
    EXPECT_TRUE(near(spx(dark, 50, 12), {0, 0, 0, 255}, 2, true));

    draw_surface_ext(dark, 0, 0, 4, 4, 0, c_white, 1);
    EXPECT_TRUE(near(px(4 * 12, 4 * 12), white));
    EXPECT_TRUE(near(px(4 * 10, 4 * 10), white));               // the light's first pixel
    EXPECT_TRUE(near(px(4 * 10 - 1, 4 * 10), {0, 0, 0, 255}));  // just outside it
    EXPECT_TRUE(near(px(4 * 32, 4 * 12), {77, 77, 77, 255}));
    EXPECT_TRUE(near(px(4 * 100, 4 * 100), {0, 0, 0, 255}));
    EXPECT_TRUE(near(px(767, 1023), {0, 0, 0, 255}));  // four times 256 x 512 covers the view
    gl_->end_frame();
    surface_free(dark);
}

// The swamp's fog is opaque white; a light tinted black keeps the colour and removes only
// opacity, a white one removes both.
TEST_F(GfxSurfaceTest, BlackLightRemovesOnlyOpacity) {
    const SurfaceId fog = surface_create(64, 64);
    gl_->begin_frame(c_red);
    surface_set_target(fog);
    draw_clear_alpha(c_white, 1);
    draw_set_blend_mode(Blend::subtractive);
    draw_sprite_ext(spr("spr_white"), 0, 0, 0, 1, 1, 0, c_black, 0.5);
    draw_sprite_ext(spr("spr_white"), 0, 16, 0, 1, 1, 0, c_white, 0.5);
    draw_set_blend_mode(Blend::normal);
    surface_reset_target();
    EXPECT_TRUE(near(spx(fog, 2, 2), {255, 255, 255, 128}, 2, true));
    EXPECT_TRUE(near(spx(fog, 18, 2), {128, 128, 128, 128}, 2, true));
    draw_surface(fog, 100, 100);
    // White fog at half opacity over red; the black light's spot adds its kept colour.
    EXPECT_TRUE(near(px(118, 102), {255, 128, 128, 255}));
    EXPECT_TRUE(near(px(102, 102), {255, 255, 255, 255}));
    EXPECT_TRUE(near(px(140, 140), white));
    gl_->end_frame();
    surface_free(fog);
}

TEST_F(GfxSurfaceTest, HalfTransparentDrawingComposesWithoutFringes) {
    // Drawn normally into a transparent surface, then back: the same as drawing directly.
    const SurfaceId s = surface_create(32, 32);
    gl_->begin_frame(0x808080);
    surface_set_target(s);
    draw_clear_alpha(c_black, 0);
    draw_sprite_ext(spr("spr_white"), 0, 0, 0, 1, 1, 0, c_red, 0.5);
    surface_reset_target();
    EXPECT_TRUE(near(spx(s, 2, 2), {128, 0, 0, 128}, 2, true));
    draw_surface(s, 200, 200);
    draw_sprite_ext(spr("spr_white"), 0, 300, 200, 1, 1, 0, c_red, 0.5);
    EXPECT_TRUE(near(px(202, 202), px(302, 202), 2));
    EXPECT_TRUE(near(px(202, 202), {192, 64, 64, 255}));
    // Drawn back additively, a surface adds its colours weighted by their opacity.
    draw_set_blend_mode(Blend::additive);
    draw_surface(s, 400, 200);
    draw_set_blend_mode(Blend::normal);
    EXPECT_TRUE(near(px(402, 202), {255, 128, 128, 255}));
    gl_->end_frame();
    surface_free(s);
}

TEST_F(GfxSurfaceTest, AlphaPassMakesOpaqueAndKeepsColour) {
    const SurfaceId s = surface_create(32, 32);
    gl_->begin_frame(c_black);
    surface_set_target(s);
    draw_clear_alpha(c_black, 0);
    draw_sprite_ext(spr("spr_white"), 0, 0, 0, 1, 1, 0, c_lime, 0.5);
    draw_set_blend_mode(Blend::alpha_one);
    draw_set_colour(c_blue);
    draw_rectangle(0, 0, 32, 32, false);
    draw_reset();
    surface_reset_target();
    EXPECT_TRUE(near(spx(s, 2, 2), {0, 128, 0, 255}, 2, true));
    EXPECT_TRUE(near(spx(s, 20, 20), {0, 0, 0, 255}, 2, true));
    gl_->end_frame();
    surface_free(s);
}

TEST_F(GfxSurfaceTest, TargetsNestAndSurfacesDrawScaledTurnedAndFaded) {
    const SurfaceId a = surface_create(64, 64), b = surface_create(16, 16);
    gl_->begin_frame(c_black);
    surface_set_target(a);
    draw_clear(c_blue);
    surface_set_target(b);
    draw_clear(c_red);
    surface_reset_target();  // back to a
    draw_surface(b, 8, 8);
    surface_reset_target();  // back to the screen
    EXPECT_EQ(gl_->current_target(), no_surface);
    EXPECT_TRUE(near(spx(a, 0, 0), blue));
    EXPECT_TRUE(near(spx(a, 10, 10), red));
    EXPECT_TRUE(near(spx(a, 30, 30), blue));

    draw_surface_ext(a, 100, 100, 2, 2, 0, c_white, 0.5);
    EXPECT_TRUE(near(px(102, 102), {0, 0, 128, 255}));
    EXPECT_TRUE(near(px(100 + 2 * 10, 100 + 2 * 10), {128, 0, 0, 255}));
    // Turned a quarter counterclockwise about its top left: it now lies above (x, y).
    draw_surface_ext(b, 400, 400, 1, 1, 90, c_white, 1);
    EXPECT_TRUE(near(px(405, 395), red));
    EXPECT_TRUE(near(px(405, 405), {0, 0, 0, 255}));
    // A surface never draws into itself.
    surface_set_target(a);
    draw_surface(a, 1, 1);
    surface_reset_target();
    gl_->end_frame();
    surface_free(a);
    surface_free(b);
}

TEST_F(GfxSurfaceTest, LostSurfaceIsMadeAgainByItsOwner) {
    // What an owner does every frame: test, make again when lost, draw into it, draw it.
    SurfaceId mine = no_surface;
    int made = 0;
    auto owner_draws = [&] {
        if (!surface_exists(mine)) {
            mine = surface_create(64, 64);
            ++made;
            surface_set_target(mine);
            draw_clear(c_lime);
            surface_reset_target();
        }
        draw_surface(mine, 0, 0);
    };
    gl_->begin_frame(c_black);
    owner_draws();
    EXPECT_TRUE(near(px(10, 10), green));
    gl_->end_frame();

    const SurfaceId before = mine;
    lose_all_surfaces();
    EXPECT_FALSE(surface_exists(before));
    gl_->begin_frame(c_black);
    draw_surface(before, 0, 0);  // a lost surface draws nothing
    EXPECT_TRUE(near(px(10, 10), {0, 0, 0, 255}));
    EXPECT_FALSE(surface_set_target(before));
    draw_sprite(spr("spr_white"), 0, 100, 100);  // still drawn on the screen
    EXPECT_TRUE(near(px(102, 102), white));
    owner_draws();
    EXPECT_TRUE(near(px(10, 10), green));
    gl_->end_frame();
    EXPECT_EQ(made, 2);
    EXPECT_NE(mine, before);  // ids are never reused
    EXPECT_FALSE(surface_exists(before));
    EXPECT_TRUE(surface_exists(mine));
    surface_free(mine);
    EXPECT_FALSE(surface_exists(mine));
}

TEST_F(GfxSurfaceTest, LosingSurfacesWhileDrawingIntoOneReturnsToTheScreen) {
    const SurfaceId s = surface_create(32, 32);
    gl_->begin_frame(c_black);
    surface_set_target(s);
    lose_all_surfaces();
    EXPECT_EQ(gl_->current_target(), no_surface);
    draw_sprite(spr("spr_white"), 0, 100, 100);
    EXPECT_TRUE(near(px(102, 102), white));
    gl_->end_frame();
}

TEST_F(GfxSurfaceTest, SurfaceSavesAsStraightAlphaPng) {
    const SurfaceId s = surface_create(16, 8);
    surface_set_target(s);
    draw_clear_alpha(c_black, 0);
    draw_sprite_ext(spr("spr_white"), 0, 0, 0, 1, 1, 0, c_red, 0.5);
    surface_reset_target();
    const std::string file = dir_.file("surface.png");
    ASSERT_TRUE(surface_save(s, file));
    Image img;
    ASSERT_TRUE(load_png(file, img));
    ASSERT_EQ(img.w, 16);
    ASSERT_EQ(img.h, 8);
    EXPECT_TRUE(near(Px{img.rgba[0], img.rgba[1], img.rgba[2], img.rgba[3]}, {255, 0, 0, 128}, 2, true));
    const auto* far = &img.rgba[(8 * 16 - 1) * 4];
    EXPECT_EQ(far[3], 0);
    surface_free(s);
    EXPECT_FALSE(surface_save(s, file));
}

// The same lifecycle without GL: logic tests run the game's surface code on the null backend.
TEST(GfxNullSurfaceTest, BookkeepingMatchesTheGlBackend) {
    NullRenderer null;
    set_renderer(&null);
    EXPECT_EQ(surface_create(0, 10), no_surface);
    EXPECT_EQ(surface_create(10, 5000), no_surface);
    const SurfaceId a = surface_create(256, 512);
    ASSERT_NE(a, no_surface);
    EXPECT_TRUE(surface_exists(a));
    EXPECT_EQ(surface_get_width(a), 256);
    EXPECT_EQ(surface_get_height(a), 512);
    EXPECT_TRUE(surface_set_target(a));
    EXPECT_EQ(null.current_target(), a);
    draw_sprite(0, 0, 0, 0);
    draw_clear_alpha(c_black, 1);
    surface_reset_target();
    EXPECT_EQ(null.current_target(), no_surface);
    lose_all_surfaces();
    EXPECT_FALSE(surface_exists(a));
    EXPECT_FALSE(surface_set_target(a));
    const SurfaceId b = surface_create(256, 512);
    EXPECT_NE(a, b);
    EXPECT_TRUE(surface_exists(b));
    surface_free(b);
    surface_free(b);
    EXPECT_FALSE(surface_exists(b));
    set_renderer(nullptr);
}

}  // namespace
}  // namespace pelg::gfx::test
