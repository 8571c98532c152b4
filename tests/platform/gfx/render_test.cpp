// Pictures, shapes, blend modes and batching through the offscreen GL path, checked by
// reading pixels back.
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdio>

#include "platform/gfx/font.hpp"
#include "platform/gfx/page_loader.hpp"
#include "platform/runtime/sprites.hpp"
#include "gl_fixture.hpp"

namespace pelg::gfx::test {
namespace {

using GfxRenderTest = GlTest;

struct Probe {
    int x, y;
    Px want;
};

// spr_quad is 16 x 16 on screen (4 x 4 source pixels at art scale 4), drawn at (100, 100)
// around its top-left origin; its quadrants are 8 x 8 pixels.
struct PoseCase {
    const char* name;
    double frame, xscale, yscale, angle;
    std::vector<Probe> probes;
};

TEST_F(GfxRenderTest, SpritePosesPlaceEveryQuadrant) {
    const std::vector<PoseCase> cases = {
        {"plain",
         0,
         1,
         1,
         0,
         {{104, 104, red}, {112, 104, green}, {104, 112, blue}, {112, 112, white}, {120, 104, {0, 0, 0, 255}}}},
        {"mirrored",
         0,
         -1,
         1,
         0,
         {{96, 104, red}, {88, 104, green}, {96, 112, blue}, {88, 112, white}, {104, 104, {0, 0, 0, 255}}}},
        {"upside down", 0, 1, -1, 0, {{104, 96, red}, {112, 96, green}, {104, 88, blue}, {112, 88, white}}},
        // Turned a quarter counterclockwise: the top left corner goes to the bottom left.
        {"turned 90", 0, 1, 1, 90, {{104, 96, red}, {104, 88, green}, {112, 96, blue}, {112, 88, white}}},
        {"turned 180", 0, 1, 1, 180, {{96, 96, red}, {88, 96, green}, {96, 88, blue}, {88, 88, white}}},
        {"doubled", 0, 2, 2, 0, {{110, 110, red}, {126, 110, green}, {110, 126, blue}, {126, 126, white}}},
        {"fraction floored", 1.7, 1, 1, 0, {{104, 104, yellow}, {112, 112, yellow}}},
        {"frame wraps", 2, 1, 1, 0, {{104, 104, red}}},
        {"negative frame wraps", -1, 1, 1, 0, {{104, 104, yellow}}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        gl_->begin_frame(c_black);
        draw_sprite_ext(spr("spr_quad"), c.frame, 100, 100, c.xscale, c.yscale, c.angle, c_white, 1);
        for (const Probe& p : c.probes) EXPECT_TRUE(near(px(p.x, p.y), p.want)) << "at " << p.x << ", " << p.y;
        gl_->end_frame();
    }
}

struct BlendCase {
    const char* name;
    Blend blend;
    Colour background, tint;
    double alpha;
    Px want;
};

TEST_F(GfxRenderTest, TintsAlphasAndBlendModes) {
    const std::vector<BlendCase> cases = {
        // Colours are 0xBBGGRR: 0x0080FF is red 255, green 128, blue 0.
        {"tinted", Blend::normal, c_black, 0x0080FF, 1, {255, 128, 0, 255}},
        {"half alpha", Blend::normal, c_black, 0x0080FF, 0.5, {128, 64, 0, 255}},
        {"alpha above 1 is opaque", Blend::normal, 0x808080, c_white, 2.5, {255, 255, 255, 255}},
        {"alpha below 0 is invisible", Blend::normal, 0x808080, c_white, -1, {128, 128, 128, 255}},
        {"additive adds", Blend::additive, 0x404040, 0x202020, 1, {96, 96, 96, 255}},
        {"additive weighs by alpha", Blend::additive, 0x808080, c_white, 0.25, {192, 192, 192, 255}},
        {"additive saturates", Blend::additive, 0xC0C0C0, 0x808080, 1, {255, 255, 255, 255}},
        {"subtractive darkens", Blend::subtractive, c_white, 0x404040, 1, {191, 191, 191, 255}},
        {"multiply", Blend::multiply, 0x0080FF, 0x808080, 1, {128, 64, 0, 255}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        gl_->begin_frame(c.background);
        draw_set_blend_mode(c.blend);
        draw_sprite_ext(spr("spr_white"), 0, 50, 50, 1, 1, 0, c.tint, c.alpha);
        draw_set_blend_mode(Blend::normal);
        EXPECT_TRUE(near(px(54, 54), c.want));
        gl_->end_frame();
    }
}

TEST_F(GfxRenderTest, SilhouettesTakeTheShapeInOneColour) {
    gl_->begin_frame(c_grey);
    draw_sprite_silhouette(spr("spr_quad"), 0, 100, 100, 1, 1, 0, c_black, 1);
    draw_sprite_silhouette(spr("spr_quad"), 0, 200, 100, 1, 1, 0, c_white, 0.5);
    for (Probe p :
         {Probe{104, 104, {0, 0, 0, 255}}, Probe{112, 112, {0, 0, 0, 255}}, Probe{204, 104, {192, 192, 192, 255}},
          Probe{212, 112, {192, 192, 192, 255}}, Probe{120, 104, {128, 128, 128, 255}}})
        EXPECT_TRUE(near(px(p.x, p.y), p.want)) << "at " << p.x << ", " << p.y;
    gl_->end_frame();
}

TEST_F(GfxRenderTest, PartsStretchedAndTiledPictures) {
    gl_->begin_frame(c_black);
    // The bottom right quadrant alone, its top left at (10, 10): 8 x 8 white.
    draw_sprite_part(spr("spr_quad"), 0, 2, 2, 2, 2, 10, 10);
    EXPECT_TRUE(near(px(10, 10), white));
    EXPECT_TRUE(near(px(17, 17), white));
    EXPECT_TRUE(near(px(18, 12), {0, 0, 0, 255}));
    // Stretched over 32 x 64: each quadrant 16 x 32.
    draw_sprite_stretched(spr("spr_quad"), 0, 100, 10, 32, 64);
    EXPECT_TRUE(near(px(108, 20), red));
    EXPECT_TRUE(near(px(124, 20), green));
    EXPECT_TRUE(near(px(108, 60), blue));
    EXPECT_TRUE(near(px(124, 72), white));
    EXPECT_TRUE(near(px(133, 20), {0, 0, 0, 255}));
    // Tiled over (200, 200) .. (264, 264) from a copy at (208, 208): the area starts in
    // the bottom right quadrant of the copy before it, and nothing spills out.
    draw_sprite_tiled_area(spr("spr_quad"), 0, 208, 208, 200, 200, 264, 264);
    EXPECT_TRUE(near(px(200, 200), white));
    EXPECT_TRUE(near(px(208, 208), red));
    EXPECT_TRUE(near(px(216, 208), green));
    EXPECT_TRUE(near(px(263, 263), red));
    EXPECT_TRUE(near(px(264, 230), {0, 0, 0, 255}));
    EXPECT_TRUE(near(px(230, 264), {0, 0, 0, 255}));
    EXPECT_TRUE(near(px(199, 230), {0, 0, 0, 255}));
    gl_->end_frame();
}

TEST_F(GfxRenderTest, TiledOverTheWholeTargetAndOnlyOneWay) {
    gl_->begin_frame(c_black);
    draw_sprite_tiled(spr("spr_quad"), 0, 0, 0);
    EXPECT_TRUE(near(px(0, 0), red));
    EXPECT_TRUE(near(px(767, 1023), white));
    EXPECT_TRUE(near(px(16 * 20 + 4, 16 * 30 + 4), red));
    gl_->end_frame();

    // A background row: tiled across, not down (the runtime's background layers).
    gl_->begin_frame(c_black);
    gl_->begin_world(ViewState{});
    gl_->draw_tiled(spr("spr_quad"), 0, 0, 100, true, false, 0, 0, 768, 1024, c_white, 1);
    EXPECT_TRUE(near(px(704, 104), red));
    EXPECT_TRUE(near(px(700, 90), {0, 0, 0, 255}));
    EXPECT_TRUE(near(px(700, 120), {0, 0, 0, 255}));
    gl_->end_frame();
}

TEST_F(GfxRenderTest, QuadCornersCarryTheirOwnAlpha) {
    gl_->begin_frame(c_black);
    QuadCorner q[4];
    q[0] = {300, 300, 0, 0, c_white, 1};
    q[1] = {400, 300, 1, 0, c_white, 1};
    q[2] = {400, 400, 1, 1, c_white, 0};
    q[3] = {300, 400, 0, 1, c_white, 0};
    draw_sprite_corners(spr("spr_white"), 0, q);
    EXPECT_TRUE(near(px(350, 300), white, 6));
    EXPECT_TRUE(near(px(350, 350), {128, 128, 128, 255}, 6));
    EXPECT_TRUE(near(px(350, 399), {0, 0, 0, 255}, 6));
    gl_->end_frame();
}

// A picture on four free corners: each corner of the picture lands on its own corner of
// the quadrilateral, turned or stretched as the corners say, and nothing outside it is
// painted (spr_quad: red top left, green top right, white bottom right, blue bottom left).
TEST_F(GfxRenderTest, AQuadLaysThePictureOntoItsFourCorners) {
    struct Case {
        const char* name;
        double corners[4][2];  // top left, top right, bottom right, bottom left of the picture
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"a square",
         {{200, 200}, {300, 200}, {300, 300}, {200, 300}},
         {{210, 210, red}, {290, 210, green}, {290, 290, white}, {210, 290, blue}, {305, 250, {0, 0, 0, 255}}}},
        {"turned a quarter clockwise",
         {{300, 200}, {300, 300}, {200, 300}, {200, 200}},
         {{290, 210, red}, {290, 290, green}, {210, 290, white}, {210, 210, blue}}},
        {"a trapezoid narrow at the top",
         {{260, 400}, {340, 400}, {400, 500}, {200, 500}},
         {{270, 404, red},
          {330, 404, green},
          {390, 496, white},
          {210, 496, blue},
          {220, 404, {0, 0, 0, 255}},
          {380, 404, {0, 0, 0, 255}}}},
        {"drawn in the other turn",
         {{200, 600}, {200, 700}, {300, 700}, {300, 600}},
         {{210, 610, red}, {210, 690, green}, {290, 690, white}, {290, 610, blue}}},
    };
    constexpr double u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl_->begin_frame(c_black);
        QuadCorner q[4];
        for (int i = 0; i < 4; ++i) q[i] = {c.corners[i][0], c.corners[i][1], u[i], v[i], c_white, 1};
        draw_sprite_corners(spr("spr_quad"), 0, q);
        for (const Probe& p : c.probes) EXPECT_TRUE(near(px(p.x, p.y), p.want, 6)) << "at " << p.x << ", " << p.y;
        gl_->end_frame();
    }
}

TEST_F(GfxRenderTest, RectanglesLinesAndCircles) {
    gl_->begin_frame(c_black);
    draw_set_colour(c_red);
    draw_rectangle(10, 10, 20, 20, false);
    EXPECT_TRUE(near(px(10, 10), red));
    EXPECT_TRUE(near(px(19, 19), red));
    EXPECT_TRUE(near(px(20, 15), {0, 0, 0, 255}));

    draw_rectangle(40, 10, 60, 30, true);
    EXPECT_TRUE(near(px(40, 20), red));
    EXPECT_TRUE(near(px(59, 20), red));
    EXPECT_TRUE(near(px(50, 10), red));
    EXPECT_TRUE(near(px(50, 20), {0, 0, 0, 255}));

    // Left red to right blue.
    draw_rectangle_colour(100, 10, 356, 30, c_red, c_blue, c_blue, c_red, false);
    EXPECT_TRUE(near(px(100, 20), red, 4));
    EXPECT_TRUE(near(px(228, 20), {128, 0, 128, 255}, 4));
    EXPECT_TRUE(near(px(355, 20), blue, 4));

    draw_set_colour(c_lime);
    draw_line_width(10, 100, 200, 100, 6);
    EXPECT_TRUE(near(px(100, 98), green));
    EXPECT_TRUE(near(px(100, 102), green));
    EXPECT_TRUE(near(px(100, 105), {0, 0, 0, 255}));
    EXPECT_TRUE(near(px(205, 100), {0, 0, 0, 255}));

    draw_set_colour(c_white);
    draw_circle(400, 400, 50, false);
    EXPECT_TRUE(near(px(400, 400), white));
    EXPECT_TRUE(near(px(400, 448), white));
    EXPECT_TRUE(near(px(440, 440), {0, 0, 0, 255}));
    draw_circle(600, 400, 50, true);
    EXPECT_TRUE(near(px(600, 400), {0, 0, 0, 255}));
    int ring = 0;
    for (int x = 645; x < 656; ++x) ring += px(x, 400).r > 100;
    EXPECT_GE(ring, 1);
    EXPECT_LE(ring, 3);

    // A gradient disc: the centre colour in the middle, the edge colour near the rim.
    draw_circle_colour(400, 700, 100, c_white, c_black, false);
    EXPECT_TRUE(near(px(400, 700), white, 4));
    EXPECT_TRUE(near(px(450, 700), {128, 128, 128, 255}, 6));
    EXPECT_TRUE(near(px(497, 700), {0, 0, 0, 255}, 12));
    draw_reset();
    gl_->end_frame();
}

TEST_F(GfxRenderTest, SmoothingBlendsNeighbouringTexels) {
    // spr_quad's source pixels are 4 screen pixels wide; the pixel at x = 107 lies in the
    // last red texel, 3/8 of the way toward the green one.
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "nearest");
        gl_->begin_frame(c_black);
        texture_set_interpolation(smooth);
        draw_sprite(spr("spr_quad"), 0, 100, 100);
        const Px p = px(107, 101);
        if (smooth) {
            EXPECT_GT(p.g, 60);
            EXPECT_LT(p.r, 220);
        } else {
            EXPECT_TRUE(near(p, red));
        }
        texture_set_interpolation(false);
        gl_->end_frame();
    }
}

TEST_F(GfxRenderTest, WorldThroughTheViewOverlayInViewCoordinates) {
    gl_->begin_frame(c_black);
    ViewState v;
    v.x = 1000;
    v.y = 2000;
    gl_->begin_world(v);
    draw_sprite(spr("spr_white"), 0, 1010, 2010);
    EXPECT_TRUE(near(px(12, 12), white));
    gl_->begin_overlay(768, 1024);
    draw_sprite(spr("spr_white"), 0, 40, 10);
    EXPECT_TRUE(near(px(42, 12), white));
    gl_->end_frame();

    // A view turned 90 degrees: what lies right of the view's centre shows below it.
    gl_->begin_frame(c_black);
    v = ViewState{};
    v.angle = 90;
    gl_->begin_world(v);
    draw_sprite(spr("spr_white"), 0, 384 + 100, 512 - 4);
    EXPECT_TRUE(near(px(384, 512 + 104), white));
    EXPECT_TRUE(near(px(384 + 104, 512), {0, 0, 0, 255}));
    gl_->end_frame();
}

TEST_F(GfxRenderTest, ViewIsLetterboxedOntoTheWindow) {
    // A landscape display: the view is 768 x 512, centred on the 768 x 1024 window.
    window_->set_display(1536, 1024);
    ASSERT_DOUBLE_EQ(window_->view_h(), 512);
    gl_->begin_frame(c_red);
    EXPECT_TRUE(near(px(5, 100), {0, 0, 0, 255}));
    EXPECT_TRUE(near(px(5, 300), red));
    EXPECT_TRUE(near(px(5, 900), {0, 0, 0, 255}));
    gl_->begin_overlay(768, 512);
    draw_sprite(spr("spr_white"), 0, 0, 0);
    EXPECT_TRUE(near(px(2, 258), white));
    // Nothing is drawn on the bars.
    draw_set_colour(c_blue);
    draw_rectangle(0, -100, 768, 0, false);
    EXPECT_TRUE(near(px(5, 200), {0, 0, 0, 255}));
    draw_reset();
    gl_->end_frame();
    const ViewPoint p = window_->to_view(100, 256 + 40);
    EXPECT_DOUBLE_EQ(p.x, 100);
    EXPECT_DOUBLE_EQ(p.y, 40);
    EXPECT_TRUE(p.inside);
    EXPECT_FALSE(window_->to_view(100, 100).inside);
}

TEST_F(GfxRenderTest, PlaceholdersShowAsLabelledBoxes) {
    const SpriteId missing = sprites().get("spr_not_drawn_yet", 16, 16);
    ASSERT_TRUE(sprites().info(missing).placeholder);
    for (SpriteId s : {missing, spr("spr_lost")}) {
        SCOPED_TRACE(sprites().info(s).name);
        gl_->begin_frame(c_black);
        draw_sprite_ext(s, 0, 300, 300, 8, 8, 0, c_white, 1);
        const Px edge = px(300, 340);
        EXPECT_GT(edge.r, 200);
        EXPECT_LT(edge.g, 60);
        EXPECT_GT(edge.b, 200);
        // The label: some lit pixels in the box's top rows beyond the outline.
        const Image shot = gl_->read_screen();
        int lit = 0;
        for (int y = 303; y < 318; ++y)
            for (int x = 304; x < 360; ++x) lit += shot.rgba[static_cast<std::size_t>((y * shot.w + x) * 4)] > 200;
        EXPECT_GT(lit, 10);
        gl_->end_frame();
    }
}

struct BatchCase {
    const char* name;
    int sprites;
    bool alternate_pages;
    bool shapes_between;
    int want_calls;
};

TEST_F(GfxRenderTest, BatchesBreakOnlyOnPageBlendShaderOrTarget) {
    const std::vector<BatchCase> cases = {
        {"one page", 40, false, false, 1},
        {"alternating pages", 40, true, false, 40},
        {"shapes ride along", 40, false, true, 1},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        gl_->begin_frame(c_black);
        for (int i = 0; i < c.sprites; ++i) {
            const char* name = c.alternate_pages && i % 2 ? "spr_other" : (i % 3 ? "spr_white" : "spr_quad");
            draw_sprite(spr(name), 0, 10 * i, 10);
            if (c.shapes_between) draw_rectangle(10 * i, 40, 10 * i + 5, 45, false);
        }
        gl_->end_frame();
        EXPECT_EQ(gl_->draw_calls(), c.want_calls);
    }

    // Blend, shader and target changes each start a new batch; setting the same state again does not.
    gl_->begin_frame(c_black);
    draw_sprite(spr("spr_white"), 0, 0, 0);
    draw_set_blend_mode(Blend::normal);
    draw_sprite(spr("spr_white"), 0, 10, 0);
    draw_set_blend_mode(Blend::additive);
    draw_sprite(spr("spr_white"), 0, 20, 0);
    draw_set_blend_mode(Blend::normal);
    shader_set(Shader::color_replace);
    draw_sprite(spr("spr_white"), 0, 30, 0);
    shader_reset();
    const SurfaceId s = surface_create(32, 32);
    surface_set_target(s);
    draw_sprite(spr("spr_white"), 0, 0, 0);
    surface_reset_target();
    draw_sprite(spr("spr_white"), 0, 40, 0);
    gl_->end_frame();
    EXPECT_EQ(gl_->draw_calls(), 5);
    surface_free(s);
}

struct PageBudgetCase {
    const char* name;
    std::size_t budget;
    int loaded_after_flush;    // pages still loaded after the game lets its pictures go
    int decoded_after_redraw;  // pages decoded in all, once both are drawn again
};

TEST_F(GfxRenderTest, PagesAreDecodedInTheBackgroundOnceTheFirstFrameIsShownAndLoadOnlyWhenDrawn) {
    set_renderer(nullptr);
    gl_.reset();
    std::string error;
    gl_ = GlRenderer::create(*window_, &error);
    ASSERT_TRUE(gl_) << error;
    set_renderer(gl_.get());
    gl_->begin_frame(c_black);
    sprite_prefetch(spr("spr_other"));  // the loader takes the atlas, its thread waits for the frame
    SDL_Delay(50);
    EXPECT_EQ(gl_->pages_decoded(), 0);
    gl_->end_frame();
    gl_->begin_frame(c_black);
    // Both pages come off the loader's thread without a draw (page 7 has no file).
    for (int i = 0; i < 500 && gl_->pages_decoded() < 2; ++i) SDL_Delay(10);
    EXPECT_EQ(gl_->pages_decoded(), 2);
    EXPECT_EQ(gl_->pages_loaded(), 0);
    draw_sprite(spr("spr_white"), 0, 20, 20);
    draw_sprite(spr("spr_other"), 0, 40, 20);
    EXPECT_EQ(gl_->pages_loaded(), 2);
    EXPECT_EQ(gl_->pages_decoded(), 2);
    EXPECT_TRUE(near(px(22, 22), white));
    EXPECT_TRUE(near(px(42, 22), white));
    gl_->end_frame();
}

TEST(PageDecode, GivesRgbaRowsOrRefusesBrokenMissingAndStoppedFiles) {
    TempDir dir;
    const std::vector<std::uint8_t> two = {255, 0, 0, 255, 0, 0, 255, 128};  // 2 x 1: red, half-clear blue
    ASSERT_TRUE(save_png(dir.file("two.png"), 2, 1, two.data()));
    {
        FILE* f = std::fopen(dir.file("broken.png").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("\x89PNG\r\n\x1a\nnot really", f);
        std::fclose(f);
    }
    Image img;
    ASSERT_TRUE(decode_png(dir.file("two.png"), img));
    EXPECT_EQ(img.w, 2);
    EXPECT_EQ(img.h, 1);
    EXPECT_EQ(img.rgba, two);
    const std::atomic<bool> stop{true};
    struct Case {
        const char* what;
        std::string file;
        const std::atomic<bool>* stop;
    } cases[] = {
        {"a missing file", dir.file("none.png"), nullptr},
        {"a file that is not a PNG", dir.file("broken.png"), nullptr},
        {"a decode told to stop", dir.file("two.png"), &stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decode_png(c.file, img, c.stop));
        EXPECT_EQ(img.w, 0);
    }
}

TEST_F(GfxRenderTest, PagesLoadWhenDrawnAndStayWithinTheirBudget) {
    const std::size_t page = 64 * 64 * 4;
    const std::vector<PageBudgetCase> cases = {
        {"within the budget nothing goes", GlOptions{}.page_budget_bytes, 2, 2},
        {"room for one page keeps the one drawn last", page, 1, 3},
        {"no room frees every page", 0, 0, 4},
    };
    for (const PageBudgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One renderer to a GL context: each case gets its own in turn.
        set_renderer(nullptr);
        gl_.reset();
        std::string error;
        GlOptions o;
        o.page_budget_bytes = c.budget;
        gl_ = GlRenderer::create(*window_, &error, o);
        ASSERT_TRUE(gl_) << error;
        set_renderer(gl_.get());
        gl_->begin_frame(c_black);
        EXPECT_EQ(gl_->pages_loaded(), 0);
        draw_sprite(spr("spr_white"), 0, 0, 0);
        draw_sprite(spr("spr_other"), 0, 0, 0);
        EXPECT_EQ(gl_->pages_loaded(), 2);
        draw_texture_flush();
        EXPECT_EQ(gl_->pages_loaded(), c.loaded_after_flush);
        draw_sprite(spr("spr_white"), 0, 20, 20);
        draw_sprite(spr("spr_other"), 0, 40, 20);
        EXPECT_EQ(gl_->pages_decoded(), c.decoded_after_redraw);
        EXPECT_TRUE(near(px(22, 22), white));
        EXPECT_TRUE(near(px(42, 22), white));
        gl_->end_frame();
    }
}

struct OpaqueRunCase {
    const char* name;
    int run;         // white squares (an opaque frame) before the half-transparent picture
    double alpha;    // the squares' alpha
    bool smoothing;  // smoothing samples beyond the frame: no longer opaque
    int want_calls;
    Px want_square;
};

TEST_F(GfxRenderTest, LongRunsOfOpaquePicturesDrawUnblendedAndLookTheSame) {
    const Px pink{255, 128, 128, 255};
    const std::vector<OpaqueRunCase> cases = {
        {"a short run goes ahead unblended", 8, 1, false, 2, white},
        {"a long run goes ahead unblended", 20, 1, false, 2, white},
        {"see-through squares are blended", 20, 0.5, false, 1, pink},
        {"smoothed squares are blended", 20, 1, true, 1, white},
    };
    for (const OpaqueRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        gl_->begin_frame(c_red);
        texture_set_interpolation(c.smoothing);
        for (int i = 0; i < c.run; ++i) draw_sprite_ext(spr("spr_white"), 0, 10.0 * i, 10, 1, 1, 0, c_white, c.alpha);
        // spr_grey's last pixel is transparent: the square under it must show through.
        draw_sprite(spr("spr_grey"), 0, 0, 4);
        texture_set_interpolation(false);
        gl_->end_frame();
        EXPECT_EQ(gl_->draw_calls(), c.want_calls);
        EXPECT_TRUE(near(px(62, 14), c.want_square));  // a square, not under the grey strip
        EXPECT_TRUE(near(px(100, 100), red));
        if (c.smoothing) continue;                     // the one-pixel strip smooths into its neighbours
        EXPECT_TRUE(near(px(35, 10), c.want_square));  // under the strip's transparent pixel
        EXPECT_TRUE(near(px(2, 10), {0, 0, 0, 255}));  // under its black pixel
        EXPECT_TRUE(near(px(30, 5), white));           // its white pixel, over the background
    }
    // An opaque square drawn over a blended picture keeps its place over it.
    gl_->begin_frame(c_red);
    draw_sprite(spr("spr_grey"), 0, 0, 4);
    draw_sprite(spr("spr_white"), 0, 16, 4);
    draw_sprite(spr("spr_white"), 0, 100, 100);  // beside it: ahead of it, unblended
    gl_->end_frame();
    EXPECT_EQ(gl_->draw_calls(), 2);
    EXPECT_TRUE(near(px(18, 6), white));
    EXPECT_TRUE(near(px(10, 6), {85, 85, 85, 255}));
    EXPECT_TRUE(near(px(102, 102), white));
}

TEST_F(GfxRenderTest, ScreenshotWritesTheFrameToPng) {
    gl_->begin_frame(c_blue);
    draw_sprite(spr("spr_quad"), 0, 0, 0);
    const std::string during = dir_.file("during.png"), file = dir_.file("shot.png");
    ASSERT_TRUE(screen_save(during));
    gl_->end_frame();
    // Headless, the window's buffer keeps the frame after it is shown, until the next one.
    ASSERT_TRUE(screen_save(file));
    Image img, first;
    ASSERT_TRUE(load_png(during, first));
    ASSERT_TRUE(load_png(file, img));
    EXPECT_EQ(first.rgba, img.rgba);
    ASSERT_EQ(img.w, 768);
    ASSERT_EQ(img.h, 1024);
    auto at = [&](int x, int y) {
        const auto* p = &img.rgba[static_cast<std::size_t>((y * img.w + x) * 4)];
        return Px{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(2, 2), red, 0, true));
    EXPECT_TRUE(near(at(12, 12), white, 0, true));
    EXPECT_TRUE(near(at(500, 900), {0, 0, 255, 255}, 0, true));
}

TEST_F(GfxRenderTest, BadInputDrawsNothingAndNeverCrashes) {
    const double nan = std::nan("");
    gl_->begin_frame(c_black);
    draw_sprite(no_sprite, 0, 10, 10);
    draw_sprite(12345, 0, 10, 10);
    draw_sprite_ext(spr("spr_quad"), nan, nan, 10, 1, 1, 0, c_white, 1);
    draw_sprite_ext(spr("spr_quad"), 1e300, 10, 10, 1e300, 1, 1e9, c_white, nan);
    draw_sprite_tiled_ext(spr("spr_quad"), 0, 0, 0, 1e-9, 1e-9, c_white, 1);
    draw_sprite_tiled_ext(spr("spr_quad"), 0, nan, 0, 1, 1, c_white, 1);
    draw_sprite_part(spr("spr_quad"), 0, -5, -5, 100, 100, 10, 10);
    draw_circle(10, 10, nan, false);
    draw_circle(10, 10, 1e12, true);
    draw_line_width(0, 0, 0, 0, 3);
    draw_text(nan, 0, "x");
    draw_text(10, 10, std::string("\xff\xfe\xc3", 3));
    draw_surface(no_surface, 0, 0);
    shader_set_uniform_f(no_uniform, 1);
    shader_set_uniform_f(9999, 1);
    // Far from the few calls that are sound, the frame is still the clear colour.
    EXPECT_TRUE(near(px(500, 900), {0, 0, 0, 255}));
    EXPECT_TRUE(near(px(700, 300), {0, 0, 0, 255}));
    gl_->end_frame();
    // What comes after draws as it should: the bad values left nothing behind in the state.
    gl_->begin_frame(c_black);
    draw_sprite_part(spr("spr_quad"), 0, 2, 2, 2, 2, 10, 10);
    EXPECT_TRUE(near(px(10, 10), white));
    EXPECT_TRUE(near(px(18, 12), {0, 0, 0, 255}));
    gl_->end_frame();
}

}  // namespace
}  // namespace pelg::gfx::test
