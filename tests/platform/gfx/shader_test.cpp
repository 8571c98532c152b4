// The colour-ramp and wave shaders, and what drawing does when they cannot compile.
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/gfx/ramp.hpp"
#include "platform/gfx/shaders.hpp"
#include "gl_fixture.hpp"

namespace pelg::gfx::test {
namespace {

// spr_grey: five source pixels, each 8 x 8 on screen: brightness 0, 85, 170, 255, then
// transparent. Drawn at (100, 100); pixel i is sampled at (104 + 8 i, 104).
constexpr int grey_x(int i) { return 104 + 8 * i; }

// Handles for the ramp shader's eight uniforms, looked up once per test and then used for every
// set call.
struct RampUniforms {
    UniformId in0, in1, out0, out1, phase, repeat, reflect, perturb;
};

// Fills the struct by position, so the names must stay in the order of the fields. All eight share
// one type, so two swapped names would still compile and set the wrong uniforms.
RampUniforms fetch_uniforms() {
    const Shader s = Shader::color_replace;
    return {shader_get_uniform(s, "colorIn0"),     shader_get_uniform(s, "colorIn1"),
            shader_get_uniform(s, "colorOut0"),    shader_get_uniform(s, "colorOut1"),
            shader_get_uniform(s, "colorPhase"),   shader_get_uniform(s, "colorRepeat"),
            shader_get_uniform(s, "colorReflect"), shader_get_uniform(s, "colorPerturb")};
}

// One set of ramp settings with the colours expected of the four opaque pixels. The transparent
// fifth is left out because it must show the background in every case.
struct RampCase {
    const char* name;
    double phase, repeat, reflect;
    float out0_alpha;
    Px want[4];
};

using GfxShaderTest = GlTest;

TEST_F(GfxShaderTest, ColourRampPlacesEachPixelByBrightness) {
    // Stops here on failure, since without a compiled shader every colour below would mismatch for
    // the same reason.
    ASSERT_TRUE(shader_compiled());
    const RampUniforms u = fetch_uniforms();
    for (UniformId id : {u.in0, u.in1, u.out0, u.out1, u.phase, u.repeat, u.reflect, u.perturb})
        ASSERT_NE(id, no_uniform);
    // Lookup goes by the exact name: a spelling the shader does not have gives no_uniform, not a
    // handle.
    EXPECT_EQ(shader_get_uniform(Shader::color_replace, "colourPhase"), no_uniform);

    // Red to blue; the place of brightness b is b / 255, shifted by the phase.
    const Px r{255, 0, 0, 255}, b{0, 0, 255, 255};
    // Brightness 85 sits at 85 / 255 = 1/3, so red keeps 2/3 (170) and blue gets 1/3 (85). With
    // phase 0.5, brightness 170 lands at 2/3 + 1/2 = 7/6: reflected it becomes 5/6 (blue 213),
    // without reflection it wraps to 1/6 (blue 42). Repeat multiplies the place first: 2/3 * 2 =
    // 4/3, reflected to 2/3. In the alpha case brightness 85 has opacity 1/3, so red is 170/3 + 64
    // * 2/3 = 99.
    const std::vector<RampCase> cases = {
        {"phase 0", 0, 1, 1, 1, {r, {170, 0, 85, 255}, {85, 0, 170, 255}, b}},
        {"phase 0.5 runs back",
         0.5,
         1,
         1,
         1,
         {{128, 0, 128, 255}, {42, 0, 213, 255}, {42, 0, 213, 255}, {128, 0, 128, 255}}},
        {"phase 0.5 without reflection jumps",
         0.5,
         1,
         0,
         1,
         {{128, 0, 128, 255}, {42, 0, 213, 255}, {213, 0, 42, 255}, {128, 0, 128, 255}}},
        {"repeated twice", 0, 2, 1, 1, {r, {85, 0, 170, 255}, {85, 0, 170, 255}, r}},
        {"phase 1 reverses", 1, 1, 1, 1, {b, {85, 0, 170, 255}, {170, 0, 85, 255}, r}},
        // Two hours of milliseconds / 1000 give the same colours as their remainder.
        {"a large phase",
         7200.5,
         1,
         1,
         1,
         {{128, 0, 128, 255}, {42, 0, 213, 255}, {42, 0, 213, 255}, {128, 0, 128, 255}}},
        // The output alpha is part of the gradient: black maps to a transparent red here,
        // the middle pixels to partly see-through purples over the grey background.
        {"alpha on the gradient", 0, 1, 1, 0, {{64, 64, 64, 255}, {99, 43, 71, 255}, {78, 21, 135, 255}, b}},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A grey background, not black, so that a see-through pixel reads 64 and cannot be
        // mistaken for a dark opaque one.
        gl_->begin_frame(0x404040);
        shader_set(Shader::color_replace);
        // Input from black to white spans the whole brightness range, which makes a pixel's place
        // simply b / 255.
        shader_set_uniform_f(u.in0, 0, 0, 0, 1);
        shader_set_uniform_f(u.in1, 1, 1, 1, 1);
        // Only the alpha of the first output colour varies between cases. At 0 the gradient fades
        // in from transparent to the opaque second colour.
        shader_set_uniform_f(u.out0, 1, 0, 0, c.out0_alpha);
        shader_set_uniform_f(u.out1, 0, 0, 1, 1);
        // The narrowing to float loses nothing that matters here: even 7200.5 is exactly
        // representable.
        shader_set_uniform_f(u.phase, static_cast<float>(c.phase));
        shader_set_uniform_f(u.repeat, static_cast<float>(c.repeat));
        shader_set_uniform_f(u.reflect, static_cast<float>(c.reflect));
        shader_set_uniform_f(u.perturb, 0);
        draw_sprite(spr("spr_grey"), 0, 100, 100);
        shader_reset();
        // Samples the middle of each 8 x 8 block, away from its edges, with a tolerance of 3 for
        // rounding in the blend.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(px(grey_x(i), 104), c.want[i], 3)) << "pixel " << i;
        EXPECT_TRUE(near(px(grey_x(4), 104), {64, 64, 64, 255})) << "transparent stays transparent";
        gl_->end_frame();
    }
}

// Changes uniforms between two draws without setting the shader again. If the draws were held back
// and sent after the last change, both sprites would come out yellow.
TEST_F(GfxShaderTest, RampFollowsTheUniformsSetBetweenDraws) {
    // Status tints switch the output colours while drawing: each draw uses its own values.
    const RampUniforms u = fetch_uniforms();
    gl_->begin_frame(c_black);
    shader_set(Shader::color_replace);
    // Both ends of the output get the same colour, so a pixel's place on the gradient does not
    // matter and one sample is enough.
    shader_set_uniform_f(u.out0, 0, 1, 0, 1);
    shader_set_uniform_f(u.out1, 0, 1, 0, 1);
    draw_sprite(spr("spr_grey"), 0, 100, 100);
    shader_set_uniform_f(u.out0, 1, 1, 0, 1);
    shader_set_uniform_f(u.out1, 1, 1, 0, 1);
    draw_sprite(spr("spr_grey"), 0, 100, 200);
    shader_reset();
    // Drawn after the reset, so the picture must show its own greys again, such as 170 at pixel 2.
    draw_sprite(spr("spr_grey"), 0, 100, 300);
    EXPECT_TRUE(near(px(grey_x(0), 104), green));
    EXPECT_TRUE(near(px(grey_x(0), 204), yellow));
    EXPECT_TRUE(near(px(grey_x(2), 304), {170, 170, 170, 255}));
    gl_->end_frame();
}

TEST_F(GfxShaderTest, WaveShiftsRowsSideways) {
    // A 16 x 16 surface, left half white: drawn through the wave at a constant sine
    // (frequency 0), every row moves by the amplitude.
    const SurfaceId s = surface_create(16, 16);
    // Filled once before the first frame; each case below then draws the same surface in a frame
    // of its own.
    surface_set_target(s);
    draw_clear(c_black);
    draw_set_colour(c_white);
    draw_rectangle(0, 0, 8, 16, false);
    draw_reset();
    surface_reset_target();
    const UniformId amp = shader_get_uniform(Shader::wave, "waveAmplitude");
    const UniformId freq = shader_get_uniform(Shader::wave, "waveFrequency");
    const UniformId phase = shader_get_uniform(Shader::wave, "wavePhase");
    struct Case {
        double amplitude, phase;
        int edge;  // first black column
    };
    // At frequency 0 the sine depends on the phase alone. Phase pi/2 gives sine 1, so amplitude 2
    // moves the edge from column 8 to 6; phase -pi/2 gives -1 and moves it to 10. Amplitude 0 is
    // the unmoved baseline.
    for (Case c : {Case{0, 0, 8}, Case{2, std::numbers::pi / 2, 6}, Case{2, -std::numbers::pi / 2, 10}}) {
        SCOPED_TRACE(c.edge);
        gl_->begin_frame(c_black);
        shader_set(Shader::wave);
        shader_set_uniform_f(amp, static_cast<float>(c.amplitude));
        shader_set_uniform_f(freq, 0);
        shader_set_uniform_f(phase, static_cast<float>(c.phase));
        draw_surface(s, 100, 100);
        shader_reset();
        // Checks the pixels on both sides of the edge, which pins the shift to exactly one column.
        EXPECT_TRUE(near(px(100 + c.edge - 1, 104), white));
        EXPECT_TRUE(near(px(100 + c.edge, 104), {0, 0, 0, 255}));
        gl_->end_frame();
    }
    surface_free(s);
}

// ---------------------------------------------------------------- drawing through the ramp

// Records what a ramp draw asks of the backend.
class RecordingRenderer final : public Renderer {
public:
    // Keeps the shader that was active at the moment of the draw, since the renderer's own field
    // only holds the latest one.
    struct Draw {
        SpriteDraw d;
        Shader shader;
    };
    std::vector<Draw> draws;
    // Every uniform set so far as slot and values, in the order they came; later entries override
    // earlier ones for the same slot.
    std::vector<std::pair<int, std::array<float, 4>>> uniforms;
    Shader shader = Shader::none;
    // Starts true, so a false seen by a test must come from a set_smoothing(false) call.
    bool smooth = true;

    void begin_frame(Colour) override {}
    void begin_world(const ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(Blend) override {}
    void draw_sprite(const SpriteDraw& d) override { draws.push_back({d, shader}); }
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, Colour,
                    double) override {}
    void end_frame() override {}
    void set_shader(Shader s) override { shader = s; }
    void set_smoothing(bool on) override { smooth = on; }
    // Pads to four values with zeros, so a scalar is found in element 0. The copy does not check
    // n, which must not exceed 4. Setting a uniform of any shader but the ramp fails the running
    // test.
    void set_uniform(Shader s, int slot, const float* v, int n) override {
        EXPECT_EQ(s, Shader::color_replace);
        std::array<float, 4> a{};
        for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i)] = v[i];
        uniforms.emplace_back(slot, a);
    }
    // Searches from the newest entry back, giving the value in force after the last set. A uniform
    // that was never set yields all -1, which matches none of the values the tests expect.
    std::array<float, 4> uniform(const char* name) const {
        const int slot = shader_uniform_slot(Shader::color_replace, name);
        for (auto it = uniforms.rbegin(); it != uniforms.rend(); ++it)
            if (it->first == slot) return it->second;
        return {-1, -1, -1, -1};
    }
};

// Mirrored, turned, tinted and partly transparent, so that the tests can tell which properties a
// ramp draw passes through and which it replaces.
SpriteDraw a_picture() {
    SpriteDraw d;
    d.sprite = 3;
    d.frame = 2;
    d.x = 40;
    d.y = 50;
    d.xscale = -1;
    d.angle = 15;
    d.tint = 0x00FF00;
    d.alpha = 0.8;
    return d;
}

TEST(GfxRampDrawTest, WithoutShadersOnePictureTintedWithTheFirstColour) {
    RecordingRenderer rec;
    set_renderer(&rec);
    const RampColours c{c_black, c_white, make_colour_rgb(255, 0, 0), make_colour_rgb(255, 180, 0)};
    // Arguments after the colours: the opacities of the two output ends, whether shaders are used,
    // and the phase.
    draw_sprite_ramp(a_picture(), c, 0.3, 0.6, false, 12.5);
    // Detaches the local recorder before the ASSERT, which returns early on failure and would
    // otherwise leave a pointer to a destroyed object behind.
    set_renderer(nullptr);
    ASSERT_EQ(rec.draws.size(), 1u);
    const SpriteDraw& d = rec.draws[0].d;
    EXPECT_EQ(d.tint, make_colour_rgb(255, 0, 0));
    EXPECT_DOUBLE_EQ(d.alpha, 0.8);  // the picture's own alpha; alpha0 and alpha1 unused
    EXPECT_EQ(d.frame, 2);
    EXPECT_EQ(d.xscale, -1);
    EXPECT_EQ(d.angle, 15);
    EXPECT_EQ(rec.draws[0].shader, Shader::none);
    EXPECT_TRUE(rec.uniforms.empty());
}

// With shaders on, one call makes two draws: the plain fallback tint at the first opacity, then
// the untouched picture through the ramp on top of it.
TEST(GfxRampDrawTest, WithShadersAnUnderlayThenThePictureThroughTheRamp) {
    RecordingRenderer rec;
    set_renderer(&rec);
    draw_reset();
    // Smoothing is turned on first, so that finding it off at the end shows the ramp draw switched
    // it off.
    texture_set_interpolation(true);
    const RampColours c{c_black, c_white, make_colour_rgb(255, 0, 0), make_colour_rgb(255, 180, 0)};
    draw_sprite_ramp(a_picture(), c, 0.3, 0.6, true, 12.5);
    set_renderer(nullptr);
    ASSERT_EQ(rec.draws.size(), 2u);
    EXPECT_EQ(rec.draws[0].d.tint, make_colour_rgb(255, 0, 0));
    EXPECT_DOUBLE_EQ(rec.draws[0].d.alpha, 0.3);
    EXPECT_EQ(rec.draws[0].shader, Shader::none);
    EXPECT_EQ(rec.draws[1].d.tint, 0x00FF00u);  // as the picture draws itself
    EXPECT_DOUBLE_EQ(rec.draws[1].d.alpha, 0.8);
    EXPECT_EQ(rec.draws[1].shader, Shader::color_replace);
    EXPECT_EQ(rec.shader, Shader::none);  // normal drawing restored
    EXPECT_FALSE(rec.smooth);             // and smoothing stays off
    using A = std::array<float, 4>;
    EXPECT_EQ(rec.uniform("colorIn0"), (A{0, 0, 0, 1}));
    EXPECT_EQ(rec.uniform("colorIn1"), (A{1, 1, 1, 1}));
    // Colour channels are scaled to 0..1 and each end's opacity goes in as the fourth value, so
    // green 180 becomes 180 / 255.
    EXPECT_EQ(rec.uniform("colorOut0"), (A{1, 0, 0, 0.3f}));
    EXPECT_EQ(rec.uniform("colorOut1"), (A{1, 180 / 255.0f, 0, 0.6f}));
    // The phase is handed over whole, not reduced to its remainder; the shader does the folding.
    EXPECT_EQ(rec.uniform("colorPhase")[0], 12.5f);
    EXPECT_EQ(rec.uniform("colorRepeat")[0], 1);
    EXPECT_EQ(rec.uniform("colorReflect")[0], 1);
    EXPECT_EQ(rec.uniform("colorPerturb")[0], 0);
    EXPECT_EQ(shader_current(), Shader::none);
}

TEST_F(GfxShaderTest, RampAgainstItsFallbackAtAFixedPhase) {
    // spr_quad's red, green and blue quadrants are equally bright, its white one is not.
    const RampColours c{c_black, c_white, c_red, c_blue};
    SpriteDraw pic;
    pic.sprite = spr("spr_quad");
    pic.x = 100;
    pic.y = 100;
    // At double size, screen positions 108 and 124 fall on source pixels 4 and 12, one inside each
    // quadrant.
    pic.xscale = pic.yscale = 2;
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "through the shader" : "fallback");
        gl_->begin_frame(c_black);
        // Both opacities are 1, so the ramp is opaque and the red underlay beneath it cannot show
        // through.
        draw_sprite_ramp(pic, c, 1, 1, enabled, 0);
        const Px r = px(108, 108), g = px(124, 108), b = px(108, 124), w = px(124, 124);
        if (enabled) {
            // Brightness one third: a third of the way from red to blue, whatever the hue.
            const Px third{170, 0, 85, 255};
            EXPECT_TRUE(near(r, third));
            EXPECT_TRUE(near(g, third));
            EXPECT_TRUE(near(b, third));
            EXPECT_TRUE(near(w, blue));
        } else {
            // The picture tinted red.
            EXPECT_TRUE(near(r, red));
            // Tinting multiplies channel by channel: green or blue times red leaves black, while
            // white becomes red.
            EXPECT_TRUE(near(g, {0, 0, 0, 255}));
            EXPECT_TRUE(near(b, {0, 0, 0, 255}));
            EXPECT_TRUE(near(w, red));
        }
        gl_->end_frame();
    }
}

class GfxBrokenShaderTest : public GlTest {
protected:
    // The flag makes the GL backend start with shaders that do not compile, as the first checks of
    // the test confirm.
    GlOptions options() const override { return GlOptions{true}; }
};

TEST_F(GfxBrokenShaderTest, FailedShadersReportAndDrawPlainly) {
    EXPECT_FALSE(shader_compiled());
    EXPECT_FALSE(shader_is_compiled(Shader::color_replace));
    // Plain drawing needs no shader of its own, so it counts as compiled even here.
    EXPECT_TRUE(shader_is_compiled(Shader::none));
    // Handles still resolve (the game fetches them either way); setting them is harmless.
    const RampUniforms u = fetch_uniforms();
    EXPECT_NE(u.out0, no_uniform);
    gl_->begin_frame(c_black);
    shader_set(Shader::color_replace);
    // Green is set on purpose: if the failed shader still had any effect, green would show up in
    // the pixels checked below, which must be pure tints of red.
    shader_set_uniform_f(u.out0, 0, 1, 0, 1);
    // The game's fallback: the picture tinted with the ramp's first colour.
    draw_sprite_ext(spr("spr_grey"), 0, 100, 100, 1, 1, 0, c_red, 1);
    shader_reset();
    EXPECT_TRUE(near(px(grey_x(0), 104), {0, 0, 0, 255}));
    EXPECT_TRUE(near(px(grey_x(2), 104), {170, 0, 0, 255}));
    EXPECT_TRUE(near(px(grey_x(3), 104), {255, 0, 0, 255}));
    gl_->end_frame();
}

// Fixes the uniform order, because a name's place in the table is its slot number and backends
// receive only the slot.
TEST(GfxShaderTableTest, UniformNamesAndDefaults) {
    const auto ramp = shader_uniforms(Shader::color_replace);
    ASSERT_EQ(ramp.size(), 8u);
    const char* names[] = {"colorIn0",   "colorIn1",    "colorOut0",    "colorOut1",
                           "colorPhase", "colorRepeat", "colorReflect", "colorPerturb"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(ramp[static_cast<std::size_t>(i)].name, names[i]);
        EXPECT_EQ(shader_uniform_slot(Shader::color_replace, names[i]), i);
    }
    // A name that the given shader does not have gives slot -1, even when another shader has it.
    EXPECT_EQ(shader_uniform_slot(Shader::none, "colorIn0"), -1);
    EXPECT_STREQ(shader_name(Shader::color_replace), "sha_color_replace");
}

}  // namespace
}  // namespace pelg::gfx::test
