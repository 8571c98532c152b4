// Particle presets, the colour ramp as entities draw through it, the drawing utilities
// and the hint hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "frame/colour_ramp.hpp"
#include "frame/draw_utils.hpp"
#include "state/settings_globals.hpp"
#include "frame/hint_hand.hpp"
#include "frame/particle_presets.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/gl_fixture.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/scene.hpp"
#include "support/harness.hpp"
#include "support/quiet_scene.hpp"

namespace pelg::test {
namespace {

using gfx::EmitterDistribution;
using gfx::EmitterShape;
using gfx::ParticleBlend;

gfx::ParticleWorld& world() { return gfx::particles(); }

// ---------------------------------------------------------------- particle presets

struct PresetCase {
    const char* name;
    // A plain function pointer, so that one loop can run every preset in the same way; the preset
    // reads what it needs from the owner it is given.
    ParticleEffect (*run)(const Entity&);
    double depth;  // for an owner at depth 50
    // Kinds and emitters are what the preset adds to the world, compared as a difference from the
    // counts before it ran.
    int kinds;
    int emitters;
    int set_up_particles;       // emitted by the set-up itself
    gfx::EmitterRegion region;  // of the first emitter, for the owner below
    int life_min, life_max;
    ParticleBlend blend;
};

// The owner: at (100, 200), depth 50, a picture 64 pixels wide.
class ParticlePresetTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteInfo info;
        info.name = "effects_test_owner";
        info.width = 16;
        info.height = 8;
        // Four view pixels for each source pixel make the 16 x 8 picture 64 x 32 on screen, which
        // is where the half width of 32 in the table below comes from.
        info.art_scale = 4;
        owner.sprite_index = sprites().add(info);
        owner.x = 100;
        owner.y = 200;
        owner.depth = 50;
    }
    // The owner is no part of a scene: the presets are handed its fields directly, and nothing
    // steps it between the calls.
    Entity owner;
};

// Expected of the presets that leave the region to their owner: the emitter still has its default
// one after the set-up.
const gfx::EmitterRegion no_region{};

const std::vector<PresetCase>& preset_cases() {
    // Regions that depend on the owner are written out for the fixture's values. The enemy's puff
    // spans 60 to 140, its x of 100 with 40 to either side, and the dark wisps span -32 to 32,
    // half its picture each way. Changing the owner in SetUp means changing these rows too.
    static const std::vector<PresetCase> cases = {
        {"particle_hit", particle_hit, -10000, 1, 1, 0, no_region, 20, 40, ParticleBlend::normal},
        {"particle_enemy_death",
         particle_enemy_death,
         -10000,
         1,
         1,
         15,
         {60, 140, 200, 200, EmitterShape::ellipse, EmitterDistribution::centre},
         30,
         60,
         ParticleBlend::normal},
        {"particle_horde",
         particle_horde,
         -999995,
         1,
         1,
         0,
         {-384, -384, -30, -30, EmitterShape::rectangle, EmitterDistribution::even},
         60,
         60,
         ParticleBlend::normal},
        {"particle_goal_sparkle", particle_goal_sparkle, -10000, 1, 1, 0, no_region, 10, 30, ParticleBlend::additive},
        {"particle_horde_barrier",
         particle_horde_barrier,
         -10000,
         1,
         1,
         0,
         {0, 768, 784, 816, EmitterShape::rectangle, EmitterDistribution::even},
         10,
         20,
         ParticleBlend::normal},
        {"particle_horde_world_map",
         particle_horde_world_map,
         -10000,
         1,
         1,
         0,
         {512, 640, 4950, 5078, EmitterShape::rectangle, EmitterDistribution::edge},
         30,
         40,
         ParticleBlend::normal},
        {"particle_erinnerung", particle_erinnerung, -10000, 1, 1, 0, no_region, 20, 30, ParticleBlend::normal},
        {"particle_ice", particle_ice, 20, 1, 1, 0, no_region, 20, 40, ParticleBlend::normal},
        {"particle_horde_spawn",
         particle_horde_spawn,
         40,
         2,
         2,
         23,
         {-64, 64, -32, 32, EmitterShape::ellipse, EmitterDistribution::centre},
         20,
         40,
         ParticleBlend::normal},
        {"particle_dark_enemy",
         particle_dark_enemy,
         40,
         1,
         1,
         0,
         {-32, 32, -4, 16, EmitterShape::ellipse, EmitterDistribution::even},
         30,
         40,
         ParticleBlend::normal},
        {"particle_forest_fog",
         particle_forest_fog,
         -10000,
         1,
         1,
         0,
         {0, 768, 0, 1408, EmitterShape::rectangle, EmitterDistribution::even},
         120,
         180,
         ParticleBlend::normal},
        {"particle_sword_swing", particle_sword_swing, -10000, 1, 1, 0, no_region, 8, 14, ParticleBlend::additive},
        {"particle_caravan", particle_caravan, -10000, 1, 1, 0, no_region, 30, 60, ParticleBlend::additive},
    };
    return cases;
}

bool same_region(const gfx::EmitterRegion& a, const gfx::EmitterRegion& b) {
    return a.x_from == b.x_from && a.x_to == b.x_to && a.y_from == b.y_from && a.y_to == b.y_to && a.shape == b.shape &&
           a.distribution == b.distribution;
}

TEST_F(ParticlePresetTest, EachPresetSetsUpBurstsAndFreesEverythingWithItsSystem) {
    for (const PresetCase& c : preset_cases()) {
        SCOPED_TRACE(c.name);
        // The particle world is shared and may already hold other effects, so the checks compare
        // differences from this moment, not absolute counts.
        const gfx::ParticleCounts before = world().counts();
        ParticleEffect fx = c.run(owner);
        ASSERT_TRUE(fx.exists());
        EXPECT_EQ(world().depth(fx.system), c.depth);
        const gfx::ParticleCounts made = world().counts();
        EXPECT_EQ(made.systems, before.systems + 1);
        EXPECT_EQ(made.kinds, before.kinds + c.kinds);
        EXPECT_EQ(made.emitters, before.emitters + c.emitters);
        EXPECT_EQ(world().particle_count(fx.system), c.set_up_particles);
        EXPECT_TRUE(same_region(world().region(fx.emitter), c.region));
        for (gfx::ParticleKindId k : {fx.kind, fx.kind2}) {
            // A preset with a single kind leaves `kind2` empty, and there is nothing to look up
            // for it.
            if (k.empty()) continue;
            const gfx::ParticleKind* kind = world().kind(k);
            ASSERT_NE(kind, nullptr);
            // The Horde's smoke stands upright instead (see the stream test below).
            if (std::string_view(c.name) != "particle_horde") {
                EXPECT_TRUE(kind->angle_relative) << "orientation follows the motion";
            }
        }
        const gfx::ParticleKind* kind = world().kind(fx.kind);
        EXPECT_EQ(kind->life_min, c.life_min);
        EXPECT_EQ(kind->life_max, c.life_max);
        EXPECT_EQ(kind->blend, c.blend);
        EXPECT_NE(kind->sprite, no_sprite);

        // The owner's burst of 20 over its own region.
        fx.set_region(0, 32, 0, 32, EmitterShape::rectangle, EmitterDistribution::even);
        fx.burst(20);
        // Exact, because no update has run since the set-up: particle_horde_spawn, for instance,
        // must hold 23 + 20 = 43 here.
        EXPECT_EQ(world().particle_count(fx.system), c.set_up_particles + 20);
        world().update(fx.system);
        // At least, not exactly: presets that stream add particles in this update. The shortest
        // life in the table is 8 frames, so one update cannot take any away.
        EXPECT_GE(world().particle_count(fx.system), c.set_up_particles + 20);  // none dies this soon

        // The ids are copied out before the free, so that the world can still be asked about them
        // when the effect itself has let go.
        const gfx::ParticleKindId k1 = fx.kind, k2 = fx.kind2;
        fx.free();
        EXPECT_FALSE(fx.exists());
        EXPECT_FALSE(world().exists(k1));
        EXPECT_FALSE(world().exists(k2));
        const gfx::ParticleCounts after = world().counts();
        EXPECT_EQ(after.systems, before.systems);
        EXPECT_EQ(after.kinds, before.kinds);
        EXPECT_EQ(after.emitters, before.emitters);
        EXPECT_EQ(after.particles, before.particles);
    }
}

TEST_F(ParticlePresetTest, StreamsOfTheSetUp) {
    // The goal sparkle streams 2 a frame wherever the owner puts its region.
    ParticleEffect sparkle = particle_goal_sparkle(owner);
    // Five updates of 2 make 10. The sparkle's shortest life is 10 frames, so none has died yet
    // and the count is exact; more updates would need a looser check.
    for (int i = 0; i < 5; ++i) world().update(sparkle.system);
    EXPECT_EQ(world().particle_count(sparkle.system), 10);

    // The Horde's smoke streams two a frame at (-384, -30): never moved, nothing of it
    // reaches the screen (its particles drift at most 0.3 pixels a frame for 60), and its
    // puffs stand upright, so their pixels stay on the art grid.
    ParticleEffect horde = particle_horde(owner);
    int seen = 0;
    // 300 updates are five full lives of 60 frames, so the stream has long reached its steady
    // state and old particles at the far end of their drift are covered as well.
    for (int i = 0; i < 300; ++i) {
        world().update(horde.system);
        for (const gfx::Particle& p : world().particles(horde.system)) {
            ++seen;
            EXPECT_LT(p.x, -384 + 61);
            EXPECT_LT(p.y, -30 + 61);
            EXPECT_EQ(p.angle, 0);
        }
    }
    // Counts sightings, one per particle and update, to make sure that the checks inside the loop
    // ran at all.
    EXPECT_GT(seen, 100);
}

TEST_F(ParticlePresetTest, RegionsFollowTheOwner) {
    // The enemy's puff is born on the line through the owner's y, 40 to either side.
    ParticleEffect puff = particle_enemy_death(owner);
    ASSERT_EQ(world().particle_count(puff.system), 15);
    for (const gfx::Particle& p : world().particles(puff.system)) {
        EXPECT_GE(p.x, 60);
        EXPECT_LE(p.x, 140);
        // The region has no height, from 200 to 200, so y can be compared exactly while x has a
        // range.
        EXPECT_EQ(p.y, 200);
    }
    // The dark wisps cover the owner's picture as it is drawn, mirrored or scaled.
    owner.image_xscale = -2;
    ParticleEffect wisps = particle_dark_enemy(owner);
    EXPECT_TRUE(same_region(world().region(wisps.emitter),
                            {-64, 64, -4, 16, EmitterShape::ellipse, EmitterDistribution::even}));
    // Without a picture the width counts as 0 and the region shrinks to an upright line, instead
    // of the preset failing.
    owner.sprite_index = no_sprite;
    ParticleEffect none = particle_dark_enemy(owner);
    EXPECT_TRUE(
        same_region(world().region(none.emitter), {0, 0, -4, 16, EmitterShape::ellipse, EmitterDistribution::even}));
}

TEST_F(ParticlePresetTest, RunningAPresetOftenLeavesNothingBehind) {
    const gfx::ParticleCounts before = world().counts();
    ParticleEffect fx;
    for (int i = 0; i < 200; ++i) {
        // The new effect is complete before the assignment frees the old one, so for a moment two
        // of them exist side by side.
        fx = particle_horde_spawn(owner);  // the old one goes as the new one takes its place
        world().update(fx.system);
    }
    const gfx::ParticleCounts during = world().counts();
    EXPECT_EQ(during.systems, before.systems + 1);
    EXPECT_EQ(during.kinds, before.kinds + 2);
    EXPECT_EQ(during.emitters, before.emitters + 2);
    // That overlap explains the bounds: two effects at once take 2 x 2 = 4 kind slots and 2 system
    // slots. Slots must be used again after that, or 200 rounds would push the numbers far beyond.
    EXPECT_LE(during.kind_slots, before.kind_slots + 4);
    EXPECT_LE(during.system_slots, before.system_slots + 2);
    {
        // Moving hands the system over and leaves the source empty, so it is freed once, by
        // `moved` at the end of the block.
        ParticleEffect moved = std::move(fx);
        EXPECT_FALSE(fx.exists());
        EXPECT_TRUE(moved.exists());
    }  // an effect that goes out of use frees its system
    const gfx::ParticleCounts after = world().counts();
    EXPECT_EQ(after.systems, before.systems);
    EXPECT_EQ(after.kinds, before.kinds);
    EXPECT_EQ(after.particles, before.particles);
}

// ---------------------------------------------------------------- the colour ramp

// spr_grey of the test atlas: five source pixels, each 8 x 8 on screen: brightness 0, 85,
// 170, 255, then transparent. Drawn at (100, 100); pixel i is sampled at (104 + 8 i, 104).
constexpr int grey_x(int i) { return 104 + 8 * i; }

class ColourRampDrawTest : public gfx::test::GlTest {
protected:
    void SetUp() override {
        gfx::test::GlTest::SetUp();
        // The parent's set-up may have skipped the test, but it returns here all the same; the
        // rest needs what it would have prepared.
        if (IsSkipped()) return;
        picture.sprite_index = gfx::test::spr("spr_grey");
        picture.x = 100;
        picture.y = 100;
        shader_color_setup(ramp, gfx::c_red, gfx::c_blue);
    }
    void TearDown() override {
        // One test switches the shader off in the shared settings, so it is switched on again
        // here, after failures too, for the tests that follow.
        settings_globals().shader_enabled = 1;
        gfx::test::GlTest::TearDown();
    }
    Entity picture;
    ColourRamp ramp;
};

TEST_F(ColourRampDrawTest, SetUpFetchesTheUniformsAndTheColours) {
    for (gfx::UniformId u : {ramp.u_colorIn0, ramp.u_colorIn1, ramp.u_colorOut0, ramp.u_colorOut1, ramp.u_colorPhase,
                             ramp.u_colorRepeat, ramp.u_colorReflect, ramp.u_colorPerturb})
        EXPECT_NE(u, gfx::no_uniform);
    // The fixture passed only red and blue. Black to white is the input range that the set-up
    // fills in by itself, which makes the brightness of a pixel its place on the gradient.
    EXPECT_EQ(ramp.colorIn0, gfx::c_black);
    EXPECT_EQ(ramp.colorIn1, gfx::c_white);
    EXPECT_EQ(ramp.colorOut0, gfx::c_red);
    EXPECT_EQ(ramp.colorOut1, gfx::c_blue);
}

TEST_F(ColourRampDrawTest, WithTheShaderEachPixelTakesItsPlaceOnTheGradient) {
    // Stops the test at once if the shader did not compile, since the pixels below could not be
    // right without it.
    ASSERT_TRUE(gfx::shader_compiled());
    settings_globals().shader_enabled = 1;
    // Switched on beforehand so that the check after the draw means something: drawing through the
    // ramp must leave interpolation off.
    gfx::texture_set_interpolation(true);
    using gfx::test::Px;
    struct Case {
        const char* name;
        gfx::Colour out0, out1;
        Px want[4];
    };
    // Each wanted pixel is its brightness divided by 255, used as the way from the first colour to
    // the second. The second pixel, 85, lies a third of the way: red to blue gives 255 x 2/3 = 170
    // red and 255 x 1/3 = 85 blue.
    const Case cases[] = {
        {"red to blue",
         gfx::c_red,
         gfx::c_blue,
         {{255, 0, 0, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}, {0, 0, 255, 255}}},
        {"changed to green and yellow",
         gfx::c_lime,
         gfx::c_yellow,
         {{0, 255, 0, 255}, {85, 255, 0, 255}, {170, 255, 0, 255}, {255, 255, 0, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shader_change_color_range(ramp, c.out0, c.out1);
        gl_->begin_frame(0x404040);
        shader_draw_ramp(picture, ramp, 1, 1);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(gfx::test::near(px(grey_x(i), 104), c.want[i])) << "pixel " << i;
        // The fifth source pixel is transparent, so the frame's clear colour 0x404040, 64 in each
        // channel, must show through.
        EXPECT_TRUE(gfx::test::near(px(grey_x(4), 104), {64, 64, 64, 255})) << "transparent stays transparent";
        EXPECT_EQ(gfx::shader_current(), gfx::Shader::none);
        EXPECT_FALSE(gfx::texture_get_interpolation());
        gl_->end_frame();
    }
    EXPECT_EQ(ramp.colorIn0, gfx::c_black);  // the input range is left as it was
}

TEST_F(ColourRampDrawTest, WithoutTheShaderThePictureIsTintedWithTheFirstColour) {
    settings_globals().shader_enabled = 0;
    picture.image_alpha = 0.5;
    gl_->begin_frame(gfx::c_black);
    shader_draw_ramp(picture, ramp, 0.1, 0.9);  // alpha0 and alpha1 are not used
    // Brightness 85 i times red leaves only the red channel, and half alpha over black halves it:
    // the last pixel gives 255 / 2 = 127.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(gfx::test::near(px(grey_x(i), 104), {85 * i / 2, 0, 0, 255})) << "pixel " << i;
    gl_->end_frame();
}

TEST_F(ColourRampDrawTest, EntitiesDrawingThroughTheRampThemselvesSetItsColours) {
    ASSERT_TRUE(gfx::shader_compiled());
    gl_->begin_frame(gfx::c_black);
    // Loads the whole ramp, red to blue. The calls below replace only the second output colour, so
    // the darkest pixel must stay red.
    shader_ramp_select(ramp);
    // A colour given as red, green and blue numbers.
    shader_set_uniform_rgba(ramp.u_colorOut1, 0, 255, 0, 1);
    gfx::draw_sprite(picture.sprite_index, 0, 100, 100);
    // Changed between two draws of the same picture: the first must keep green although the
    // uniform is yellow before the frame ends, so each draw has to go out with the values that
    // held when it was made.
    shader_set_uniform_color(ramp.u_colorOut1, gfx::c_yellow, 1);
    gfx::draw_sprite(picture.sprite_index, 0, 100, 200);
    gfx::shader_reset();
    EXPECT_TRUE(gfx::test::near(px(grey_x(0), 104), {255, 0, 0, 255}));
    EXPECT_TRUE(gfx::test::near(px(grey_x(3), 104), {0, 255, 0, 255}));
    EXPECT_TRUE(gfx::test::near(px(grey_x(3), 204), {255, 255, 0, 255}));
    gl_->end_frame();
}

// ---------------------------------------------------------------- drawing utilities

// Records the lines and picture parts drawn.
class Recorder final : public gfx::Renderer {
public:
    std::vector<gfx::LineDraw> lines;
    std::vector<gfx::SpritePartDraw> parts;
    std::vector<gfx::QuadDraw> quads;
    // The calls that no test here looks at are given empty bodies. The three that are recorded
    // store copies in the order of drawing, and the tests rely on that order.
    void begin_frame(gfx::Colour) override {}
    void begin_world(const gfx::ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw&) override {}
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void end_frame() override {}
    void draw_line(const gfx::LineDraw& d) override { lines.push_back(d); }
    void draw_sprite_part(const gfx::SpritePartDraw& d) override { parts.push_back(d); }
    void draw_quad(const gfx::QuadDraw& d) override { quads.push_back(d); }
};

class DrawUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfx::set_renderer(&rec);
        gfx::draw_reset();
    }
    void TearDown() override {
        // `rec` is a member of the fixture and dies with it, so the drawing code must let go of it
        // first.
        gfx::set_renderer(nullptr);
        gfx::draw_reset();
    }
    Recorder rec;
};

double length(const gfx::LineDraw& l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }

TEST_F(DrawUtilsTest, BoltSegmentsNarrowAndCloseInOnTheTarget) {
    // Colour and alpha are set to values that the bolt does not use, so the checks at the end show
    // what the bolt itself leaves behind.
    gfx::draw_set_colour(gfx::c_lime);
    gfx::draw_set_alpha(0.3);
    Random looks(5);
    // A copy of the game's generator in its present state. If the bolt drew from the shared
    // generator, the next numbers of the two would differ below.
    Random dice = rng();
    lightning_bolt(looks, 100, 100, 1300, 700, 30, 24);
    EXPECT_EQ(rng().next_u64(), dice.next_u64()) << "a drawn bolt throws none of the game's dice";
    ASSERT_FALSE(rec.lines.empty());
    // Each segment is drawn as four lines in a fixed order, thin glow, glow, core and thin core,
    // and the loop steps through them by four.
    ASSERT_EQ(rec.lines.size() % 4, 0u);
    double width = 24, x = 100, y = 100;
    for (std::size_t i = 0; i < rec.lines.size(); i += 4) {
        SCOPED_TRACE(i / 4);
        // The width shrinks before a segment is drawn, so the first one is 23.5 wide and not 24,
        // and it never falls below 4.
        width = std::max(4.0, width - 0.5);
        const gfx::LineDraw *glow_thin = &rec.lines[i], *glow = &rec.lines[i + 1], *core = &rec.lines[i + 2],
                            *thin = &rec.lines[i + 3];
        for (const gfx::LineDraw* l : {glow_thin, glow, core, thin}) {
            EXPECT_DOUBLE_EQ(l->x1, x);
            EXPECT_DOUBLE_EQ(l->y1, y);
        }
        // The glow runs one pixel further than the core. The next segment starts at the end of the
        // core, so neighbouring glows overlap.
        EXPECT_NEAR(length(*glow), 31, 1e-9);
        EXPECT_NEAR(length(*core), 30, 1e-9);
        EXPECT_DOUBLE_EQ(glow_thin->width, width / 2);
        EXPECT_DOUBLE_EQ(glow->width, width);
        EXPECT_DOUBLE_EQ(core->width, width / 3);
        EXPECT_DOUBLE_EQ(thin->width, 1);
        EXPECT_EQ(glow->colour1, kBoltColour1);
        EXPECT_DOUBLE_EQ(glow->alpha, 0.4);
        EXPECT_EQ(core->colour1, kBoltColour2);
        EXPECT_DOUBLE_EQ(core->alpha, 0.5);
        EXPECT_DOUBLE_EQ(thin->alpha, 1);
        // Within 45 degrees of the way to the target.
        const double to_target = std::atan2(700 - y, 1300 - x), along = std::atan2(core->y2 - y, core->x2 - x);
        double off = std::fabs(along - to_target) * 180 / std::numbers::pi;
        // Angles from atan2 jump at 180 degrees: directions of 170 and -170 differ by 340 in
        // numbers but only by 20 in fact.
        if (off > 180) off = 360 - off;
        EXPECT_LE(off, 45 + 1e-9);
        x = core->x2;
        y = core->y2;
    }
    EXPECT_LT(std::hypot(1300 - x, 700 - y), 30);  // the last short stretch is not drawn
    // The way is about 1342 long, so at least 44 segments of 30 are needed, and (24 - 4) / 0.5 =
    // 40 are enough to reach the least width.
    EXPECT_EQ(width, 4);                           // it narrowed to its least
    EXPECT_EQ(gfx::draw_get_colour(), kBoltColour2);
    EXPECT_EQ(gfx::draw_get_alpha(), 1);
}

TEST_F(DrawUtilsTest, BoltsThatDrawNothing) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2, step;
    };
    Random looks;
    // In the first case the points are about 22.4 apart, less than the step of 30. A step of 0 or
    // less would never get nearer to the target, and a coordinate that is no number makes the
    // distance no number either.
    const Case cases[] = {
        {"points closer than the step", 100, 100, 120, 110, 30},
        {"a step of 0", 0, 0, 500, 0, 0},
        {"a negative step", 0, 0, 500, 0, -5},
        {"no number", 0, 0, std::nan(""), 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.lines.clear();
        gfx::draw_set_colour(gfx::c_lime);
        gfx::draw_set_alpha(0.3);
        lightning_bolt(looks, c.x1, c.y1, c.x2, c.y2, c.step, 10, gfx::c_red, gfx::c_blue);
        EXPECT_TRUE(rec.lines.empty());
        // Even a bolt with no segments leaves the drawing colour at its second colour and alpha at
        // 1, so a caller can count on the same state in every case.
        EXPECT_EQ(gfx::draw_get_colour(), gfx::c_blue);
        EXPECT_EQ(gfx::draw_get_alpha(), 1);
    }
    // A tiny step over a long way stops at its bound.
    rec.lines.clear();
    // A million segments would be needed here. The bound keeps one call's cost fixed, at four
    // lines for each allowed segment.
    lightning_bolt(looks, 0, 0, 1e6, 0, 1);
    EXPECT_EQ(rec.lines.size(), 4u * kMaxBoltSegments);
}

TEST_F(DrawUtilsTest, TiledAreaDrawsOnlyInsideTheRectangle) {
    // A picture of 16 x 8 view pixels (4 x 2 source pixels at four times).
    SpriteInfo info;
    info.name = "effects_test_tile";
    info.width = 4;
    info.height = 2;
    info.art_scale = 4;
    const SpriteId pic = sprites().add(info);
    struct Part {
        // The two groups use different units: the part is cut in source pixels, a quarter of a
        // view pixel count, while x and y are where it lands in the view.
        double left, top, width, height, x, y;  // source pixels, then view position
    };
    struct Case {
        const char* name;
        double x, y, x1, y1, x2, y2, xo, yo;
        std::vector<Part> want;
    };
    // Both ends of the rectangle count: 0 to 14 is 15 pixels, or 15 / 4 source pixels. In the
    // second case y runs from 2 to 20 over tiles 8 high, giving rows of 6, 8 and 5 pixels. In the
    // third the anchor 5 puts a tile at -11, so its first 11 pixels are cut off and 5 remain; the
    // offset 744 moves only the place of drawing, not the cutting. The last case ends left of its
    // start.
    const std::vector<Case> cases = {
        {"one pixel short of a tile's end: the tile without its last column",
         0,
         0,
         0,
         0,
         14,
         7,
         0,
         0,
         {{0, 0, 15.0 / 4, 2, 0, 0}}},
        {"within one tile column: one partial tile per row",
         0,
         0,
         3,
         2,
         9,
         20,
         0,
         0,
         {{0.75, 0.5, 7.0 / 4, 1.5, 3, 2}, {0.75, 0, 7.0 / 4, 2, 3, 8}, {0.75, 0, 7.0 / 4, 1.25, 3, 16}}},
        {"a right border: the anchor off the grid and shifted by its offset",
         5,
         0,
         0,
         0,
         23,
         7,
         744,
         0,
         {{11.0 / 4, 0, 5.0 / 4, 2, 744, 0}, {0, 0, 4, 2, 749, 0}, {0, 0, 3.0 / 4, 2, 765, 0}}},
        {"an empty rectangle", 0, 0, 10, 0, 5, 7, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.parts.clear();
        draw_background_tiled_area(pic, c.x, c.y, c.x1, c.y1, c.x2, c.y2, c.xo, c.yo);
        // The loop below indexes both lists together, so a different number of parts has to stop
        // the test here.
        ASSERT_EQ(rec.parts.size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            const gfx::SpritePartDraw& d = rec.parts[i];
            const Part& w = c.want[i];
            EXPECT_EQ(d.sprite, pic);
            EXPECT_DOUBLE_EQ(d.left, w.left) << i;
            EXPECT_DOUBLE_EQ(d.top, w.top) << i;
            EXPECT_DOUBLE_EQ(d.width, w.width) << i;
            EXPECT_DOUBLE_EQ(d.height, w.height) << i;
            EXPECT_DOUBLE_EQ(d.x, w.x) << i;
            EXPECT_DOUBLE_EQ(d.y, w.y) << i;
        }
    }
}

TEST_F(DrawUtilsTest, PerspectivePutsThePictureOnItsPlane) {
    // A trapezoid: the middle of the picture lies where the diagonals cross, not at the
    // average of the corners.
    const double xs[4] = {300, 468, 568, 200}, ys[4] = {100, 100, 300, 300};
    const PerspectiveMap m = PerspectiveMap::from_corners(xs, ys);
    for (int k = 0; k < 4; ++k) {
        double x = 0, y = 0;
        // The two conditions turn k into the square's corners in the same round: (0,0), (1,0),
        // (1,1), (0,1).
        m.apply(k == 1 || k == 2, k >= 2, x, y);
        EXPECT_NEAR(x, xs[k], 1e-9);
        EXPECT_NEAR(y, ys[k], 1e-9);
    }
    double cx = 0, cy = 0;
    m.apply(0.5, 0.5, cx, cy);
    // Diagonals (300,100)-(568,300) and (468,100)-(200,300) cross at y = 100 + 200 t with
    // t = 168 / 536.
    const double t = 168.0 / 536.0;
    // That gives x = 300 + 84 = 384 and y of about 162.7, while averaging the corners would put y
    // at 200.
    EXPECT_NEAR(cx, 300 + 268 * t, 1e-9);
    EXPECT_NEAR(cy, 100 + 200 * t, 1e-9);

    draw_texture_perspective(0, 0, xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3]);
    // The picture is cut into 8 x 8 pieces, each a quad of its own, so that the perspective holds
    // inside the picture and not just at its corners.
    ASSERT_EQ(rec.quads.size(), 64u);
    EXPECT_DOUBLE_EQ(rec.quads.front().corners[0].x, 300);
    EXPECT_DOUBLE_EQ(rec.quads.back().corners[2].x, 568);
    // Index 27 is 3 x 8 + 3, the fourth piece in the fourth row, so its far corner lies at 4/8 of
    // both sides.
    EXPECT_NEAR(rec.quads[27].corners[2].x, cx, 1e-9);  // the piece that ends in the middle
    EXPECT_NEAR(rec.quads[27].corners[2].y, cy, 1e-9);
}

// ---------------------------------------------------------------- in a scene

constexpr int kQuietScene = 1975;
const bool quiet_scene_registered = declare_quiet_scene(kQuietScene, "effects_test");

GameHooks quiet_hooks() { return quiet_scene_hooks(kQuietScene); }

// A thing with a box of 20 x 20 around its position, or of its own size.
class Marker : public Entity {
public:
    static constexpr KindNumber kind_number = 9140;
    static constexpr const char* kind_name = "effects_test_marker";
    void on_create() override {
        // The box is given relative to the position and belongs to the single instance, so a test
        // can stretch one marker's box without touching the others.
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -10;
        mask.right = mask.bottom = 10;
    }
    void on_draw() override {}
};

// Walks like the hero: `player_walk` 1 while it walks.
class Walker : public Entity {
public:
    static constexpr KindNumber kind_number = 9141;
    static constexpr const char* kind_name = "effects_test_walker";
    double player_walk = 1;
    void on_create() override {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -32;
        mask.right = mask.bottom = 32;
    }
    void on_draw() override {}
};

// Stands in for the board's tile while the game has none of its own.
class StandInTile : public Entity {
public:
    // Takes the tile's own kind number and name, so code that looks for tiles by number finds this
    // class without knowing it.
    static constexpr KindNumber kind_number = kind::tile;
    static constexpr const char* kind_name = "tile";
    double height = 0;
    void on_create() override {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -64;
        mask.right = mask.bottom = 64;
    }
    // A raised tile sinks by 4 a step, so a height of 16 is back at 0 after four. Tests that need
    // a raised tile must set the height shortly before the frame that looks at it.
    void on_step() override { height = std::max(0.0, height - 4); }
    void on_draw() override {}
};

const bool kinds_registered = register_kind<Marker, Entity>() &&
                              register_kind<Walker, Entity>({.fields = {field("player_walk", &Walker::player_walk)}});

Options data_options(const TempDir& dir) {
    Options o;
    o.data_dir = dir.path();
    return o;
}

class EffectsSceneTest : public ::testing::Test {
protected:
    Entity* make_tile(double x, double y) {
        if (!kinds().find(kind::tile))
            register_kind<StandInTile, Entity>({.fields = {field("height", &StandInTile::height)}});
        return rt().create(kind::tile, x, y);
    }
    TutorialFinger* make_hand(double x, double y, int mode) {
        auto* h = rt().create<TutorialFinger>(x, y);
        // The mode is set after the creation, so the hand cannot know it in its creation code; it
        // must be in place before the first step.
        h->mode = mode;
        return h;
    }
    TempDir dir;
    Game game{data_options(dir), quiet_hooks()};
};

TEST_F(EffectsSceneTest, NthNearestRanksByDistanceToTheShape) {
    Entity* a = rt().create<Marker>(100, 100);  // box 90 .. 110
    Entity* b = rt().create<Marker>(200, 100);  // box 190 .. 210
    Entity* c = rt().create<Marker>(400, 100);
    Entity* big = rt().create<Marker>(1000, 100);
    // The box now runs from 1000 - 870 = 130 to 1010 and contains the point at x 140, so its
    // distance is 0 although its position is the farthest away.
    big->mask.left = -870;  // its box reaches back to x 130, past the point below
    struct Case {
        int n;
        Entity* want;
    };
    // From x 140 the distances are 0 for `big`, 30 for a, 50 for b and 250 for c. A rank below 1
    // counts as 1, and one beyond the last gives the last.
    for (Case k : {Case{0, big}, Case{1, big}, Case{2, a}, Case{3, b}, Case{4, c}, Case{99, c}, Case{-3, big}}) {
        SCOPED_TRACE(k.n);
        EXPECT_EQ(instance_nth_nearest(140, 100, Marker::kind_number, k.n), k.want);
    }
    EXPECT_EQ(instance_nth_nearest(140, 100, Walker::kind_number, 1), nullptr);
    // A fire asks for the second nearest to itself: the nearest is itself.
    EXPECT_EQ(instance_nth_nearest(100, 100, Marker::kind_number, 1), a);
    // From x 100 the box of `big` starts 30 away and that of b 90 away, so `big` comes second.
    EXPECT_EQ(instance_nth_nearest(100, 100, Marker::kind_number, 2), big);
    b->destroy();
    // No step runs in between: a destroyed instance must drop out of the ranking at once, which
    // moves c up to third.
    EXPECT_EQ(instance_nth_nearest(140, 100, Marker::kind_number, 3), c);
}

// The hand's picture frame and height each frame for a number of frames.
struct Track {
    std::vector<int> frame;
    std::vector<double> height, x, y;
};
// Steps the game and notes the hand after each step, so entry i belongs to step i + 1. The lists
// end early if the hand goes, which is why callers check their length before indexing.
Track track(Game& game, TutorialFinger* hand, int frames) {
    Track t;
    Ref<TutorialFinger> h(hand);
    for (int i = 0; i < frames && h; ++i) {
        game.step();
        if (!h) break;
        t.frame.push_back(static_cast<int>(h->image_index));
        t.height.push_back(h->height);
        t.x.push_back(h->x);
        t.y.push_back(h->y);
    }
    return t;
}

// The steps (from 1) at which the hand starts a press of the given frame.
std::vector<int> press_starts(const Track& t, int frame) {
    std::vector<int> out;
    // Only the change to the wanted frame counts, so a press held for many steps is listed once; a
    // hand that already shows the frame in the first step counts as starting there.
    for (std::size_t i = 0; i < t.frame.size(); ++i)
        if (t.frame[i] == frame && (i == 0 || t.frame[i - 1] != frame)) out.push_back(static_cast<int>(i) + 1);
    return out;
}

TEST_F(EffectsSceneTest, TappingHandLandsPressesAndHops) {
    make_tile(320, 448);
    TutorialFinger* hand = make_hand(320, 448, TutorialFinger::tap);
    // Checked before any step: the hand finds the tile under it while it is being created, so the
    // tile has to be made first.
    EXPECT_TRUE(hand->tile_id);
    const Track t = track(game, hand, 200);
    ASSERT_EQ(t.height.size(), 200u);
    // Made at height 10, it lands after 11 frames and presses at once.
    EXPECT_GT(t.height[9], 0);
    EXPECT_EQ(t.height[10], 0);
    const std::vector<int> presses = press_starts(t, 1);
    ASSERT_GE(presses.size(), 3u);
    EXPECT_EQ(presses[0], 12);
    // Then 20 frames pressed and a hop of 32 frames, again and again.
    EXPECT_EQ(presses[1] - presses[0], 52);
    EXPECT_EQ(presses[2] - presses[1], 52);
    double top = 0;
    // Looks only at the hop, steps 32 to 63, and not at the first landing; `i - 1` turns a step
    // back into an index.
    for (int i = presses[0] + 20; i < presses[1]; ++i) top = std::max(top, t.height[static_cast<std::size_t>(i - 1)]);
    EXPECT_NEAR(top, 24, 1);
}

TEST_F(EffectsSceneTest, QuickTapsComeEveryFourFrames) {
    make_tile(320, 448);
    TutorialFinger* hand = make_hand(320, 448, TutorialFinger::quick_tap);
    // Quick taps show picture frame 2 where the slow tap shows 1, hence the different frame asked
    // for here.
    const std::vector<int> presses = press_starts(track(game, hand, 60), 2);
    ASSERT_GE(presses.size(), 5u);
    EXPECT_EQ(presses[0], 12);
    for (std::size_t i = 1; i < presses.size(); ++i) EXPECT_EQ(presses[i] - presses[i - 1], 4);
}

TEST_F(EffectsSceneTest, DragDemonstrationGlidesHoldsAndStartsAgain) {
    make_tile(576, 576);
    make_tile(448, 704);
    TutorialFinger* hand = make_hand(576, 576, TutorialFinger::drag);
    hand->goal_x = 448;
    hand->goal_y = 704;
    const Track t = track(game, hand, 300);
    ASSERT_EQ(t.x.size(), 300u);
    // Lands at frame 11, waits 30 pressing, glides 50 frames to the goal.
    EXPECT_EQ(t.frame[11], 1);
    // Entry 40 is step 41, the last of the 11 + 30 steps before the glide, so the hand is still at
    // its start.
    EXPECT_EQ(t.x[40], 576);
    std::size_t at_goal = 0;
    while (at_goal < t.x.size() && !(t.x[at_goal] == 448 && t.y[at_goal] == 704)) ++at_goal;
    ASSERT_LT(at_goal, t.x.size());
    // `at_goal` is an index, so 1 is added to get the step: about 92, with one frame of play.
    EXPECT_NEAR(static_cast<double>(at_goal) + 1, 11 + 30 + 51, 1);
    // Holds there, lifts the finger 20 frames on, and 30 frames later starts again from
    // its start point, up in the air.
    std::size_t lifted = at_goal;
    while (lifted < t.frame.size() && t.frame[lifted] != 0) ++lifted;
    EXPECT_EQ(lifted - at_goal, 20u);
    std::size_t again = lifted;
    while (again < t.x.size() && t.x[again] != 576) ++again;
    ASSERT_LT(again, t.x.size());
    EXPECT_EQ(again - lifted, 30u);
    // The hand starts each round at height 10 and may already have sunk a little in the step that
    // is recorded.
    EXPECT_GT(t.height[again], 9);
    // The next round reaches the goal the same number of frames later.
    std::size_t second = again;
    while (second < t.x.size() && !(t.x[second] == 448 && t.y[second] == 704)) ++second;
    ASSERT_LT(second, t.x.size());
    // `again` stands for index 0 of the new round, so the distance from it to the next arrival
    // must equal the index of the first one.
    EXPECT_EQ(second - again, at_goal);
}

TEST_F(EffectsSceneTest, DragDemonstrationGoesOnlyWhenTheShownDragIsDone) {
    Entity* from = make_tile(576, 576);
    Entity* to = make_tile(448, 704);
    Ref<TutorialFinger> hand(make_hand(576, 576, TutorialFinger::drag));
    hand->goal_x = 448;
    hand->goal_y = 704;
    Ref<Entity> to_ref(to);
    // Script lines name absolute frames, and the next step plays frame f. After the four steps
    // below, the one to follow plays f + 4, and the numbers further down continue from there.
    const long long f = game.frame();
    // A tap on a tile lying flat: it stays.
    game.script(std::to_string(f + 1) + " tap 448 704\n");
    game.step(4);
    EXPECT_TRUE(hand);
    EXPECT_EQ(hand->press_valid, 1);
    // A drag that began off the board, ending on a raised tile: it stays.
    game.script(std::to_string(f + 5) + " press 0 100 960\n" + std::to_string(f + 7) + " release 0 448 704\n");
    // Plays f + 4 and f + 5, so only the press has happened; the release at f + 7 is still to
    // come. The press hit no tile, which is what makes it invalid.
    game.step(2);
    EXPECT_EQ(hand->press_valid, 0);
    to->set_field("height", Value(16));
    game.step(2);
    EXPECT_TRUE(hand);
    // Pressed on a tile and released on the tile the swap has just raised: gone.
    game.script(std::to_string(f + 8) + " press 0 576 576\n" + std::to_string(f + 10) + " release 0 448 704\n");
    game.step(1);
    EXPECT_EQ(hand->press_valid, 1);
    // A valid press makes the hand remember the pressed tile, which need not be the one it stood
    // on.
    EXPECT_EQ(hand->tile_id, from->id());
    // `to` is a plain pointer, so the Ref confirms that the tile still exists before its height is
    // written.
    ASSERT_TRUE(to_ref);
    to->set_field("height", Value(16));
    // Plays f + 9 and f + 10, the release. Now both conditions hold, a valid press and a raised
    // tile under the release, and the hand goes.
    game.step(2);
    EXPECT_FALSE(hand);
}

TEST_F(EffectsSceneTest, TappingHandsGoWhenTheirTileIsPressed) {
    make_tile(320, 448);
    make_tile(448, 448);
    for (int mode : {TutorialFinger::tap, TutorialFinger::quick_tap}) {
        SCOPED_TRACE(mode);
        Ref<TutorialFinger> hand(make_hand(320, 448, mode));
        Ref<TutorialFinger> nowhere(make_hand(700, 900, mode));  // no tile under it
        EXPECT_FALSE(nowhere->tile_id);
        const long long f = game.frame();
        game.script(std::to_string(f + 2) + " tap 448 448\n");  // another tile
        game.script(std::to_string(f + 4) + " tap 700 900\n");  // where the second hand stands
        // Plays f to f + 5 and with it both taps: one on another tile, one at the spot of the hand
        // that has no tile. Neither may remove a hand.
        game.step(6);
        EXPECT_TRUE(hand);
        EXPECT_TRUE(nowhere);
        // (300, 430) is off the hand's own point but inside the tile's box, which reaches 64 to
        // each side of (320, 448), so it is the tile that counts. The three steps below play up to
        // f + 8.
        game.script(std::to_string(f + 8) + " tap 300 430\n");  // anywhere on its tile
        game.step(3);
        EXPECT_FALSE(hand);
        EXPECT_TRUE(nowhere);
        nowhere->destroy();  // its creator takes it down
    }
}

TEST_F(EffectsSceneTest, FollowingHandStaysAboveItsWalkerUntilItStops) {
    struct Case {
        const char* name;
        std::function<void(Walker&, Game&)> end;
    };
    const std::vector<Case> cases = {
        {"halted", [](Walker& w, Game&) { w.player_walk = 0; }},
        {"gone", [](Walker& w, Game&) { w.destroy(); }},
        {"pressed", [](Walker& w, Game& g) { g.tap_now(w.x + 20, w.y); }},
        {"out of the view", [](Walker& w, Game&) { w.y = -400; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* walker = rt().create<Walker>(300, 600);
        Ref<TutorialFinger> hand(make_hand(300, 600, TutorialFinger::follow));
        hand->follow_id = walker->id();
        // Fifteen steps take the hand past its landing, so its height above the walker has settled
        // before the walker is moved by hand.
        game.step(15);
        ASSERT_TRUE(hand);
        walker->x += 5;
        walker->y -= 3;
        game.step();
        EXPECT_EQ(hand->x, 305);
        EXPECT_EQ(hand->y, 597 - TutorialFinger::kFollowHeight);
        // Tracking also steps the game 60 times with the walker still walking, which shows that
        // the hand does not leave on its own.
        EXPECT_EQ(press_starts(track(game, hand.get(), 60), 1).size(), 2u) << "it taps as it follows";
        ASSERT_TRUE(hand);
        c.end(*walker, game);
        game.step(3);
        EXPECT_FALSE(hand);
        // In every case but the one where it is already gone the walker is still there, and it has
        // to be cleared away so that the next case starts with its own walker only.
        if (Entity* w = rt().first(Walker::kind_number)) w->destroy();
        game.step();
    }
}

TEST_F(EffectsSceneTest, EveryHandGoesWhenItLeavesTheView) {
    // Modes 0 to 2 are run with no tile or walker in the scene, so leaving the view is the only
    // thing that happens to them. For the following hand the test above does this by moving its
    // walker out.
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        Ref<TutorialFinger> hand(make_hand(300, 600, mode));
        game.step(2);
        // Makes sure that the hand survives two steps inside the view, so its end below can be put
        // down to the new position.
        ASSERT_TRUE(hand);
        hand->y = 1300;
        hand->x = 300;
        game.step(2);
        EXPECT_FALSE(hand);
    }
}

}  // namespace
}  // namespace pelg::test
