// How the hero looks and keeps count: the animation clocks at their frame counts, the
// tints and the shard glow, the low-health pulse and its warning sound, the Charge and
// the after-images, the purse's achievement, and the drawing order of his pictures with
// the one colour pass of his status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/board_globals.hpp"
#include "board/walker.hpp"
#include "state/caravan_globals.hpp"
#include "frame/achievement_banner.hpp"
#include "state/settings_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_parts.hpp"
#include "hero/hero_stage.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/gfx/shaders.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/services/services.hpp"
#include "state/progression_globals.hpp"

namespace pelg::hero::test {
namespace {

// Every entity of a kind that has been seen, across frames.
class Seen {
public:
    // A census by entity id. One that is seen on several frames counts once, and one that has
    // since been destroyed stays counted.
    explicit Seen(KindNumber k) : kind_(k) {}
    // Has to run after every step: an entity that is made and gone again between two looks is
    // missed.
    void look(Runtime& r) {
        r.each(kind_, [&](Entity& e) { ids_.insert(e.id()); });
    }
    std::size_t count() const { return ids_.size(); }

private:
    KindNumber kind_;
    std::set<Id> ids_;
};

// --- the clocks ---

TEST(Clocks, TheWalkCycleShowsEachFrameForFiveFramesAndTurnsInTwenty) {
    HeroStage stage;
    board_globals().world_direction = 180;  // he faces right: his walk frames are 0 to 3
    stage.lay_all("S0");
    Hero* h = stage.hero_at(0, 5);
    for (int n = 1; n <= 60; ++n) {
        stage.step();
        ASSERT_EQ(h->player_wait, 0);
        // Integer division gives the expected picture: frames 1 to 4 show 0, frame 5 turns to 1,
        // and frame 20 is back at 0 because 20 / 5 = 4 wraps. The first picture is checked on four
        // frames only, since the first step has already advanced the clock.
        EXPECT_EQ(std::floor(h->image_index), (n / 5) % 4) << "frame " << n;
    }
}

TEST(Clocks, TheWaitingArrowsGrowThroughEightFramesThenHoldAndStartAgain) {
    HeroStage stage;
    stage.lay({".", ". X X X", ". X X X", ". X X X"});
    Hero* h = stage.hero_at(2, 3);
    // Eighty frames take in two restarts, on frames 38 and 76.
    for (int n = 1; n <= 80; ++n) {
        stage.step();
        ASSERT_EQ(h->player_wait, 1);
        // 0.4 a frame, back to 0 once it reaches 15 (on the 38th frame).
        const int expected = std::min((2 * (n % 38)) / 5, 7);
        // 0.4 a frame is 2n / 5, kept in integers so that it floors exactly. Frame 18 gives 36 / 5
        // = 7, the last picture. The clock itself runs on past 7, hence the clamp here, and that
        // picture holds for the twenty frames 18 to 37.
        EXPECT_EQ(std::floor(std::min(h->arrow_image, 7.0)), expected) << "frame " << n;
    }
}

// Plain doubles would fail here: 0.1 added ten times gives 0.9999999999999999, whose floor is
// still 0, so a picture would turn a frame late. The exact comparison therefore demands that
// advance_clock settles on the whole number itself.
TEST(Clocks, ASumOfFractionsLandsOnItsWholeNumbers) {
    for (const double rate : {0.2, 0.1, 0.05}) {
        double clock = 0;
        const int per_unit = static_cast<int>(std::lround(1 / rate));
        for (int n = 1; n <= 4 * per_unit; ++n) {
            // The limit of 1000 is far above the four units counted, so no wrap disturbs the sums.
            advance_clock(clock, rate, 1000);
            if (n % per_unit == 0) {
                EXPECT_EQ(clock, n / per_unit) << rate << " after " << n;
            }
        }
    }
    // Reaching the limit is enough to wrap: 3.8 + 0.2 must read 0, not 4.
    double wrapped = 3.8;
    advance_clock(wrapped, 0.2, 4);
    EXPECT_EQ(wrapped, 0);
}

// --- tints, shard glow and the low-health pulse ---

struct TintCase {
    const char* name;
    double poison, tint_red;
    int shard_timer;    // 0: none
    gfx::Colour first;  // the tint of the first frame
    int tinted_frames;  // frames whose tint is not the plain one
    gfx::Colour plain;  // the tint afterwards
};

class Tints : public ::testing::TestWithParam<TintCase> {};

// The first step is checked and counted on its own, so the total covers 81 frames, longer than any
// flash or glow in the table. For the shard glow the timer of 60 reads 59 after that step and
// tints down to 31, which makes 29 frames.
TEST_P(Tints, FlashAndFadeByTheirFrameCounts) {
    const TintCase& c = GetParam();
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 7);
    h->status_poison = c.poison;
    h->tint_red = c.tint_red;
    if (c.shard_timer > 0) h->set_timer(9, c.shard_timer);
    stage.step();
    EXPECT_EQ(h->image_blend, c.first);
    // While he is poisoned the plain colour is the green, so the lasting tint counts as no flash
    // at all and only the red frames above it are counted.
    int tinted = c.first != c.plain ? 1 : 0;
    for (int i = 0; i < 80; ++i) {
        stage.step();
        if (h->image_blend != c.plain) ++tinted;
    }
    EXPECT_EQ(tinted, c.tinted_frames);
    EXPECT_EQ(h->image_blend, c.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, Tints,
    ::testing::Values(TintCase{"RedFlashOfTwentyFrames", 0, 1, 0, gfx::c_red, 20, gfx::c_white},
                      // Poisoned for longer than the test runs: the poison counts down.
                      TintCase{"GreenWhilePoisoned", 1000, 0, 0, gfx::Colour(65280), 0, gfx::Colour(65280)},
                      TintCase{"TheRedFlashOutshinesThePoison", 1000, 1, 0, gfx::c_red, 20, gfx::Colour(65280)},
                      // Timer 9 reads 59 on the first step: white mixed with red by 59/60.
                      TintCase{"ShardGlowWhileTimerNineIsAbove30", 0, 0, 60, gfx::make_colour_rgb(255, 4, 4), 29,
                               gfx::c_white}),
    [](const ::testing::TestParamInfo<TintCase>& info) { return info.param.name; });

TEST(ShardGlow, OneSparkleAFrameInABandThatSweepsUpHisBody) {
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 7);
    // Standing still, he has the same position at the checks as when the sparkles were made.
    h->move_speed = 0;
    ASSERT_TRUE(h->shard_sparkle.exists());
    const gfx::ParticleSystemId sys = h->shard_sparkle.system;
    h->set_timer(9, 60);
    stage.step();
    const int after_one = gfx::particles().particle_count(sys);
    EXPECT_GE(after_one, 1);
    // Timer 59: the line is 29/30 of the way from 16 above his top to 16 below his feet.
    const double top = h->y - 48 - 16, bottom = h->y + 16;
    // The band is 80 high, from 64 above his feet to 16 below them, so 29/30 of the way down lies
    // about 13 below his feet. The sweep starts low and climbs as the timer falls.
    const double line = top + (bottom - top) * 29.0 / 30.0;
    for (const gfx::Particle& p : gfx::particles().particles(sys)) {
        EXPECT_NEAR(p.x, h->x, 32 + 8);
        EXPECT_NEAR(p.y, line, 8 + 8);
    }
    // Forty-one steps have now run and the timer reads 19, well past the end of the glow. From
    // here the number of particles can only stay or fall.
    stage.step(40);
    const int later = gfx::particles().particle_count(sys);
    stage.step(5);
    EXPECT_LE(gfx::particles().particle_count(sys), later);  // no new ones once the timer is at 30
}

TEST(LowHealthPulse, PassingTwoWrapsItSoAtFourOfTwentyFourItTurnsEveryThirteenFrames) {
    HeroStage stage;
    stage.lay_all("S90");
    progression_globals().max_energy = 24;
    progression_globals().armor_strength = 0;
    Hero* h = stage.hero_at(2, 7);
    progression_globals().energy = 4;
    // 1/6 a frame: 2 on paper after twelve frames, which does not pass 2 yet.
    int wraps = 0;
    for (int n = 1; n <= 39; ++n) {
        stage.step();
        // The phase restarts at exactly 0 and drops whatever it had above 2. That keeps the period
        // at a whole thirteen frames: 12/6 is only 2 and stays, 13/6 passes and resets. If the
        // remainder were carried over, this test for 0 would miss the wrap. The starting 0 is not
        // counted, because the first step has already moved the phase.
        if (h->health_shift == 0) {
            ++wraps;
            EXPECT_EQ(n % 13, 0) << n;
        }
        if (n == 3) {
            EXPECT_EQ(h->low_health_color, gfx::c_red);
        }  // phase 0.5: full red
        if (n == 9) {
            EXPECT_EQ(h->low_health_color, gfx::c_white);
        }  // phase 1.5: white
    }
    EXPECT_EQ(wraps, 3);
}

TEST(LowHealthPulse, InAFightTheWarningSoundsAtEachWrapAndHigherTheLowerHisHealth) {
    // Both runs have the same health, so the fight alone decides whether the warning is heard.
    for (const bool fighting : {true, false}) {
        SCOPED_TRACE(fighting);
        HeroStage stage;
        stage.lay_all("S90");
        progression_globals().max_energy = 24;
        progression_globals().armor_strength = 0;
        Hero* h = stage.hero_at(2, 7);
        h->player_combat = fighting ? 1 : 0;
        progression_globals().energy = 6;
        // Emptied just before the steps, so that only sounds played during these 28 frames are
        // counted.
        mixer().clear_log();
        stage.step(28);
        int plays = 0;
        for (const audio::PlayRecord& r : mixer().log()) {
            if (r.name != "sfx_low_health") continue;
            ++plays;
            // With 6 of 24 left he lacks three quarters of his energy. Half of that share is added
            // to the normal pitch: 1 + 0.75 * 0.5 = 1.375.
            EXPECT_NEAR(r.pitch, 1 + 0.75 * 0.5, 1e-9);
            EXPECT_EQ(r.priority, 0.5);
        }
        EXPECT_EQ(plays, fighting ? 2 : 0);
    }
}

// --- the Charge and the after-images ---

TEST(Charge, RunsOnTwoFramesAFacingLeavesAfterImagesAndEndsTheFrameAfterHeWaits) {
    // He starts two cells below the cross, so he first charges along a straight and then has to
    // stop at the junction, which is what ends the Charge early.
    HeroStage stage;
    stage.lay({".", ". S90", ". S90", "S0 X S0", ". S90", ". S90"});
    progression_globals().ability_slot_two = 12;
    settings_globals().haptics = 1;
    Hero* h = stage.hero_at(1, 6);
    h->status_slowness = 1;
    // Taken before the Charge is set up; the end of the Charge has to bring back exactly this
    // speed.
    const double speed = h->move_speed;
    stage.step();
    // The Charge is set up by hand from here: triple speed, a pose in place of the class picture,
    // timer 4 for its length, and the picture clock at 0 so that the expected frames below can be
    // counted from the first step.
    h->move_speed = 3 * speed;
    h->sprite_index = sprites().get("spr_test_charge_pose", 64, 64, 8);
    h->set_timer(4, 60);
    h->player_image = 0;
    auto& haptics = *platform_services().haptics;
    // The service's record may already hold earlier effects, so the test counts from here.
    const std::size_t haptics_before = haptics.played().size();
    Seen images(PlayerSpeed::kind_number);
    for (int n = 1; n <= 20; ++n) {
        stage.step();
        images.look(stage.rt());
        // The pose has two pictures for each facing and moves half a picture a step: 2.5, 3, 3.5,
        // then 2 again on the fourth step.
        EXPECT_EQ(h->image_index, 2 * 1 + (n % 4) * 0.5) << n;  // facing 90: frames 2 and 3
    }
    EXPECT_EQ(images.count(), 3u);  // one every 5 frames: set on the first, made on the 6th, 11th, 16th
    const std::size_t charge_hapt = haptics.played().size() - haptics_before;
    // One pulse is played on every frame of the Charge, twenty for the twenty steps.
    EXPECT_EQ(charge_hapt, 20u);
    EXPECT_EQ(haptics.played().back().effect, 49);
    // On to the cross: the frame he starts to wait cuts the Charge to its last frame.
    int frames = 0;
    // The bound keeps the loop from running on for ever if he never reaches the cross; the
    // assertion after it then fails instead.
    while (h->player_wait == 0 && frames < 200) {
        stage.step();
        ++frames;
    }
    ASSERT_EQ(h->player_wait, 1);
    // Waiting does not end the Charge on the spot. It leaves one frame on timer 4, so this frame
    // still shows the pose, and the next step restores the picture and the speed and stops the
    // rumble.
    EXPECT_EQ(h->timer(4), 1);
    EXPECT_FALSE(h->shows_class_picture());
    stage.step();
    EXPECT_TRUE(h->shows_class_picture());
    EXPECT_EQ(h->move_speed, speed);
    EXPECT_EQ(h->image_index, Hero::facing_block(h->new_direction) + h->player_image);
    EXPECT_EQ(haptics.played().back().effect, services::Haptics::kStopEffect);  // its rumble ends with it
}

TEST(Charge, AThrowCutsItToItsLastFrame) {
    HeroStage stage;
    stage.lay_all("S90");
    progression_globals().ability_slot_two = 12;
    Hero* h = stage.hero_at(2, 8);
    stage.step();
    h->set_timer(4, 60);
    // Asserted because a refused throw would leave the Charge running and the check below would
    // say nothing about throws.
    ASSERT_TRUE(board::kick_back(*h, 256, 90, 0, 5));
    stage.step();
    EXPECT_EQ(h->timer(4), 1);
}

struct AfterImageCase {
    const char* name;
    double wait, combat;
    bool thrown;
    std::size_t images;  // in 31 frames
};

class SpeedBoost : public ::testing::TestWithParam<AfterImageCase> {};

// Only the walking case may leave images: six, on frames 6, 11, 16, 21, 26 and 31. Each other case
// changes one condition and must leave none.
TEST_P(SpeedBoost, LeavesAnAfterImageEveryFiveFramesOnlyWhileHeWalksOnTheGround) {
    const AfterImageCase& c = GetParam();
    HeroStage stage;
    stage.lay_all("S90");
    progression_globals().ability_slot_three = 9;
    Hero* h = stage.hero_at(2, 7);
    h->player_combat = c.combat;
    if (c.wait == 1) {
        h->player_wait = 1;
        h->move_speed = 0;
    }
    if (c.thrown) {
        // The flight has to last through the loop, because a hero who landed early enough would
        // walk on and leave images.
        ASSERT_TRUE(board::kick_back(*h, 512, 90, 0, 5));
    }
    // An after-image lives ten frames, so counting those alive at the end would miss the early
    // ones.
    Seen images(PlayerSpeed::kind_number);
    // Armed on the first frame, then one on frames 6, 11, ... 31.
    for (int n = 0; n < 31; ++n) {
        // Set again before each step, so that the case stays a waiting one even if a step clears
        // the flag.
        if (c.wait == 1) h->player_wait = 1;
        stage.step();
        images.look(stage.rt());
    }
    EXPECT_EQ(images.count(), c.images);
}

INSTANTIATE_TEST_SUITE_P(Looks, SpeedBoost,
                         ::testing::Values(AfterImageCase{"Walking", 0, 0, false, 6},
                                           AfterImageCase{"Waiting", 1, 0, false, 0},
                                           AfterImageCase{"Fighting", 0, 1, false, 0},
                                           AfterImageCase{"Thrown", 0, 0, true, 0}),
                         [](const ::testing::TestParamInfo<AfterImageCase>& info) { return info.param.name; });

TEST(AfterImage, CopiesHisLooksFadesAndIsGoneAfterTenFrames) {
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 7);
    // Values unlike the defaults, so that the comparisons below can only hold if the image really
    // took them from him. They are compared before any step, while his own looks are still
    // unchanged.
    h->image_index = 9;
    h->image_blend = gfx::c_red;
    h->player_height = 12;
    make_after_image(*h);
    auto* a = static_cast<PlayerSpeed*>(stage.rt().first(PlayerSpeed::kind_number));
    ASSERT_NE(a, nullptr);
    // The image destroys itself during the steps, after which the plain pointer must not be used.
    // The reference turns false instead.
    const Ref<Entity> image(a);
    EXPECT_EQ(a->sprite_index, h->sprite_index);
    EXPECT_EQ(a->image_index, 9);
    EXPECT_EQ(a->image_blend, gfx::c_red);
    EXPECT_EQ(a->player_height, 12);
    EXPECT_GT(a->depth, h->depth);  // just behind him
    stage.step(9);
    ASSERT_TRUE(image);
    // Nine steps at a tenth each leave 0.1 of the opacity; the tenth step removes the image.
    EXPECT_NEAR(image->image_alpha, 0.1, 1e-9);
    stage.step();
    EXPECT_FALSE(image);
}

// --- the purse ---

TEST(Purse, TheAchievementForAFullPurseIsShownOnceOnly) {
    // With the stored jewels at 0 the full purse brings one banner; with 1 already stored it
    // brings none.
    for (const double start : {0.0, 1.0}) {
        SCOPED_TRACE(start);
        HeroStage stage;
        stage.lay_all("S90");
        caravan_globals().jewels = start;
        Hero* h = stage.hero_at(2, 8);
        Seen banners(AchievementBanner::kind_number);
        // Counted by id over both fillings: a banner that stays up for many frames is one, while a
        // second banner would have an id of its own.
        h->tmp_jewels = 999;
        for (int i = 0; i < 10; ++i) {
            stage.step();
            banners.look(stage.rt());
        }
        // The purse is seen below its limit for one step and is then overfilled. 1039 has to be
        // cut to 999, and becoming full again must not bring another banner.
        h->tmp_jewels = 500;
        stage.step();
        h->tmp_jewels = 999 + 40;
        for (int i = 0; i < 10; ++i) {
            stage.step();
            banners.look(stage.rt());
        }
        EXPECT_EQ(h->tmp_jewels, 999);
        EXPECT_EQ(banners.count(), start == 0 ? 1u : 0u);
    }
}

// --- drawing ---

// Records the pictures drawn, each with the shader it went through and the ramp's
// output colour and phase at that moment.
class HeroRecorder final : public gfx::Renderer {
public:
    struct Draw {
        std::string name;
        gfx::SpriteDraw d;
        gfx::Shader shader = gfx::Shader::none;
        float out0[4] = {};
        float phase = 0;
        double millis = 0;
        bool overlay = false;
    };
    std::vector<Draw> draws;

    void begin_frame(gfx::Colour) override {
        // Only the latest frame is kept, so after several steps the tests see the pictures of the
        // last one.
        draws.clear();
        overlay_ = false;
    }
    void begin_world(const gfx::ViewState&) override { overlay_ = false; }
    void begin_overlay(double, double) override { overlay_ = true; }
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw& d) override {
        // The shader, phase and layer are copied at the moment of the draw, because later calls
        // change them. The values are given by position, so a new field in Draw has to be added
        // here in the same order.
        Draw r{std::string(sprites().info(d.sprite).name), d, shader_, {}, phase_, rt().millis(), overlay_};
        std::copy(std::begin(out0_), std::end(out0_), std::begin(r.out0));
        draws.push_back(r);
    }
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void end_frame() override {}
    void set_shader(gfx::Shader s) override { shader_ = s; }
    void set_uniform(gfx::Shader s, int slot, const float* v, int n) override {
        // Only the ramp's uniforms are kept. Their last values stay until they are set again, so a
        // plain picture's record can carry an old colour and phase; these mean something only for
        // a draw whose shader is color_replace.
        if (s != gfx::Shader::color_replace) return;
        // The slot is looked up by name, so the recorder does not depend on the order of the
        // shader's uniforms. At most four floats are taken, the size of the array.
        if (slot == gfx::shader_uniform_slot(s, "colorOut0")) std::copy(v, v + std::min(n, 4), out0_);
        if (slot == gfx::shader_uniform_slot(s, "colorPhase") && n >= 1) phase_ = v[0];
    }

    // The hero's own pictures in the world, in drawing order (tiles and the rest left out,
    // and the overlay layer, where the status display draws the band, which the world never
    // draws again).
    std::vector<std::string> hero_pictures(const std::string& class_name) const {
        static const std::set<std::string> his = {"spr_shadow_small", "spr_arrow",       "spr_test_weapon", "spr_hud",
                                                  "spr_paralysis",    "spr_holy_shield", "spr_player_shine"};
        std::vector<std::string> out;
        for (const Draw& d : draws)
            if (!d.overlay && (his.count(d.name) || d.name == class_name)) out.push_back(d.name);
        return out;
    }

private:
    gfx::Shader shader_ = gfx::Shader::none;
    float out0_[4] = {};
    float phase_ = 0;
    bool overlay_ = false;
};

class HeroDrawing : public ::testing::Test {
protected:
    HeroRecorder rec;
    std::unique_ptr<HeroStage> stage;
    Hero* h = nullptr;
    std::string picture;

    void boot(int scene = -1) {
        // Destroys the old stage before the new one is built. Assigning the new one alone would
        // build it while the old still lived.
        stage.reset();
        stage = std::make_unique<HeroStage>(1024, scene);
        // Installed again for each new stage, after it is built and before its first step.
        gfx::set_renderer(&rec);
    }
    void SetUp() override { boot(); }
    // The renderer is taken out before the fixture and its recorder are destroyed, so the global
    // pointer does not outlive what it points to.
    void TearDown() override {
        stage.reset();
        gfx::set_renderer(nullptr);
    }
    void hero_on(const char* piece) {
        stage->lay_all(piece);
        h = stage->hero_at(2, 5);
        // Without speed he stays where he was put, and the drawn positions can be compared with
        // his own after a step.
        h->move_speed = 0;
        // The class picture depends on the hero, so its name is read once he exists and then used
        // to pick his draws out of the frame.
        picture = std::string(sprites().info(Hero::class_picture()).name);
    }
    // Puts him in a fight with no opponent on the stage: only the flags, the heading and the
    // weapon picture that the drawing reads are set.
    void fight(double heading) {
        h->player_wait = 0;
        h->player_combat = 1;
        h->new_direction = heading;
        h->weapon_sprite = sprites().get("spr_test_weapon", 32, 32, 11);
    }
};

TEST_F(HeroDrawing, WaitingHeShowsShadowPictureAndOneArrowPerExit) {
    hero_on("X");
    stage->step();
    const std::string s = "spr_shadow_small", a = "spr_arrow";
    EXPECT_EQ(rec.hero_pictures(picture), (std::vector<std::string>{s, picture, a, a, a, a}));
    std::vector<double> angles;
    for (const auto& d : rec.draws) {
        if (d.name == s) {
            EXPECT_EQ(d.d.x, h->x);
            EXPECT_EQ(d.d.y, h->y);
        }
        if (d.name != a) continue;
        angles.push_back(d.d.angle);
        // Each arrow stands 64 from his feet, whichever way it points. The list of angles below
        // also fixes the order in which the arrows are drawn.
        EXPECT_NEAR(std::hypot(d.d.x - h->x, d.d.y - h->y), 64, 1e-9);
        EXPECT_EQ(d.d.frame, std::min(h->arrow_image, 7.0));
    }
    EXPECT_EQ(angles, (std::vector<double>{0, 90, 180, 270}));
}

TEST_F(HeroDrawing, TheWeaponGoesBehindHimWhenHeFacesAwayAndInFrontOtherwise) {
    struct Case {
        double heading;
        std::vector<std::string> order;
    };
    hero_on("S90");
    const std::string s = "spr_shadow_small", w = "spr_test_weapon";
    // A later picture covers an earlier one, so facing up the weapon comes before him in the list
    // and he hides part of it.
    for (const Case& c : {Case{90, {s, w, picture}}, Case{0, {s, picture, w}}, Case{270, {s, picture, w}}}) {
        SCOPED_TRACE(c.heading);
        fight(c.heading);
        stage->step();
        EXPECT_EQ(rec.hero_pictures(picture), c.order);
    }
}

TEST_F(HeroDrawing, AskingToFleeHeShowsTheFlightArrowAndNoWeapon) {
    hero_on("X");
    fight(90);
    h->combat_flee = 1;
    h->combat_flee_dir = 180;
    stage->step(6);
    const std::string s = "spr_shadow_small", a = "spr_arrow";
    // One arrow only, although the cross has four exits, and no weapon, although the fight gave
    // him one.
    EXPECT_EQ(rec.hero_pictures(picture), (std::vector<std::string>{s, picture, a}));
    for (const auto& d : rec.draws) {
        if (d.name != a) continue;
        EXPECT_NEAR(d.d.x, h->x - 64, 1e-9);
        EXPECT_NEAR(d.d.y, h->y, 1e-9);
        EXPECT_EQ(d.d.angle, 180);
        EXPECT_EQ(std::floor(d.d.frame), 1);  // 0.2 a frame: six frames in
    }
}

TEST_F(HeroDrawing, InTheAirHeIsDrawnRaisedAndLarger) {
    hero_on("S90");
    h->player_height = 50;
    stage->step();
    // The shadow stays on the ground at his feet, while the picture rises by the full height of 50
    // and is drawn half as large again.
    for (const auto& d : rec.draws) {
        if (d.name == "spr_shadow_small") {
            EXPECT_EQ(d.d.y, h->y);
        }
        if (d.name != picture) continue;
        EXPECT_EQ(d.d.y, h->y - 50);
        EXPECT_NEAR(d.d.xscale, 1.5, 1e-9);
        EXPECT_NEAR(d.d.yscale, 1.5, 1e-9);
    }
    // In the air no waiting arrows.
    h->player_wait = 1;
    stage->step();
    const std::vector<std::string> drawn = rec.hero_pictures(picture);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "spr_arrow"), 0);
}

// On the sea, in its level and in its challenge, he sits in a boat and draws no shadow.
TEST_F(HeroDrawing, OnTheSeaNoShadow) {
    for (int scene : {24, 46}) {
        SCOPED_TRACE(scene);
        boot(scene);
        hero_on("S90");
        stage->step();
        EXPECT_EQ(rec.hero_pictures(picture), (std::vector<std::string>{picture}));
        // Leaves nothing from this scene for the next one to be checked against.
        rec.draws.clear();
    }
}

struct PassCase {
    const char* name;
    double poison, poison_show, regena_show;
    bool stunned, absorbing;
    double shader_enabled;
    bool pass;
    gfx::Colour out0;
    double phase_divisor;
};

class ColourPass : public ::testing::TestWithParam<PassCase> {};

// The poison counts here only while its show counter runs: with that at 0, a poisoned and stunned
// hero gets the stun's colour. Shown poison and the regeneration tint each come before the absorb.
TEST_P(ColourPass, TheFirstRowThatAppliesDrawsHimOnceMoreThroughTheRamp) {
    const PassCase& c = GetParam();
    HeroRecorder rec;
    HeroStage stage;
    gfx::set_renderer(&rec);
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 5);
    h->move_speed = 0;
    // Raised, so that a second picture drawn at his feet instead of over the first would be
    // noticed.
    h->player_height = 20;
    h->status_poison = c.poison;
    h->status_poison_show = c.poison_show;
    h->status_regena_show = c.regena_show;
    if (c.stunned) h->set_timer(6, 30);
    if (c.absorbing) h->set_timer(8, 20);
    settings_globals().shader_enabled = c.shader_enabled;
    // Timers 6 and 8 start at 30 and 20 and are still running after ten steps, so the status is in
    // force in the frame that is checked.
    stage.step(10);
    const std::string picture(sprites().info(Hero::class_picture()).name);
    std::vector<HeroRecorder::Draw> his;
    for (const auto& d : rec.draws)
        if (d.name == picture) his.push_back(d);
    // Comes before the assertions, because a failed one returns at once and would leave the
    // renderer pointing at a recorder that is gone.
    gfx::set_renderer(nullptr);
    ASSERT_EQ(his.size(), c.pass ? 2u : 1u);
    EXPECT_EQ(his[0].shader, gfx::Shader::none);
    if (!c.pass) return;
    const HeroRecorder::Draw& p = his[1];
    EXPECT_EQ(p.shader, gfx::Shader::color_replace);
    // In the same place, size and tint as the plain picture.
    EXPECT_EQ(p.d.x, his[0].d.x);
    EXPECT_EQ(p.d.y, h->y - 20);
    EXPECT_EQ(p.d.y, his[0].d.y);
    EXPECT_EQ(p.d.xscale, his[0].d.xscale);
    EXPECT_EQ(p.d.yscale, his[0].d.yscale);
    EXPECT_EQ(p.d.tint, his[0].d.tint);
    // The uniform holds 0 to 1 and the colour 0 to 255. For the poison, 43520 is 170 * 256, so the
    // green has to come out as 170 and the other two as 0.
    EXPECT_NEAR(p.out0[0] * 255, gfx::colour_get_red(c.out0), 1e-3);
    EXPECT_NEAR(p.out0[1] * 255, gfx::colour_get_green(c.out0), 1e-3);
    EXPECT_NEAR(p.out0[2] * 255, gfx::colour_get_blue(c.out0), 1e-3);
    // At time 0 the phase would be 0 for any divisor, and the next check could not tell seconds
    // from units of three seconds.
    EXPECT_GT(p.millis, 0);
    EXPECT_NEAR(p.phase, p.millis / c.phase_divisor, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ColourPass,
    // The counters outlast the ten frames: the poison, its tick counter (20 after a tick)
    // and the regeneration tint count down.
    ::testing::Values(PassCase{"None", 0, 0, 0, false, false, 1, false, 0, 0},
                      PassCase{"Poison", 1000, 20, 0, false, false, 1, true, gfx::Colour(43520), 1000},
                      PassCase{"PoisonNotShownYet", 1000, 0, 0, true, false, 1, true, gfx::Colour(65535), 1000},
                      PassCase{"Stun", 0, 0, 0, true, false, 1, true, gfx::Colour(65535), 1000},
                      PassCase{"Regeneration", 0, 0, 20, false, true, 1, true, gfx::Colour(16769024), 1000},
                      PassCase{"AbsorbInUnitsOfThreeSeconds", 0, 0, 0, false, true, 1, true, gfx::Colour(255), 3000},
                      PassCase{"PoisonBeforeAbsorb", 1000, 20, 0, false, true, 1, true, gfx::Colour(43520), 1000},
                      PassCase{"NoShaderNoPass", 1000, 20, 0, true, true, 0, false, 0, 0}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pelg::hero::test
