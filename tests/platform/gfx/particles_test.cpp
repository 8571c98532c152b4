/*
 * Runs a particle world step by step and checks its counts, the stored particles and the draw
 * calls it makes. A test usually makes a system, then a kind and perhaps an emitter, gives birth
 * to particles by burst, stream or direct creation, and calls update before looking at the result.
 * Drawing goes through the current renderer, which the fixture points at a recorder whose events
 * pile up until a test clears them. The random generator is shared and seeded before each test, so
 * counts that depend on chance repeat. Ids are handles that may outlive what they name, and many
 * tests use them after that on purpose.
 */
#include "platform/gfx/particles.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

#include "platform/runtime/random.hpp"

namespace pelg::gfx::test {
namespace {

constexpr double deg = std::numbers::pi / 180.0;

// Records what reaches the backend: blend changes and sprite draws, in order.
class RecordingRenderer final : public Renderer {
public:
    // One call to the backend. Blend changes and draws share a single list so that their order
    // relative to each other can be tested; blend has meaning only when is_blend is true, and draw
    // only when it is false.
    struct Event {
        bool is_blend = false;
        Blend blend = Blend::normal;
        SpriteDraw draw;
    };
    std::vector<Event> events;

    // Picks out the draws in call order, leaving out blend changes. Everything since the last
    // clear is returned, so a test that indexes the result by particle must clear events before
    // drawing.
    std::vector<SpriteDraw> draws() const {
        std::vector<SpriteDraw> out;
        for (const auto& e : events)
            if (!e.is_blend) out.push_back(e.draw);
        return out;
    }
    std::vector<Blend> blends() const {
        std::vector<Blend> out;
        for (const auto& e : events)
            if (e.is_blend) out.push_back(e.blend);
        return out;
    }

    void begin_frame(Colour) override {}
    void begin_world(const ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(Blend b) override { events.push_back({true, b, {}}); }
    void draw_sprite(const SpriteDraw& d) override { events.push_back({false, Blend::normal, d}); }
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, Colour,
                    double) override {}
    void end_frame() override {}
};

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeding comes before any particle is born, so a test gives the same picks whether it
        // runs alone or after others.
        rng().seed_with(20240611);
        SpriteInfo info;
        info.name = "particles_test_four_frames";
        info.frames = 4;
        sprite = sprites().add(info);
        set_renderer(&recorder);
    }
    // The recorder is a member of the fixture and dies with it, so the global renderer must let go
    // of it here.
    void TearDown() override { set_renderer(nullptr); }

    // A kind that stays where it is born and lives long.
    ParticleKind still(int life = 1000) const {
        ParticleKind k;
        // Equal bounds leave nothing to chance: the particle lives exactly the given number of
        // updates. The three flags are, in order, animated, stretched over the life, and random
        // first frame.
        k.set_picture(sprite, false, false, false).set_life(life, life);
        return k;
    }

    ParticleWorld world;
    RecordingRenderer recorder;
    SpriteId sprite = no_sprite;
};

// --- Emission counts ---------------------------------------------------------------------

TEST_F(ParticlesTest, BurstCreatesExactlyNNowAndNothingForZero) {
    for (int n : {0, 1, 7, 250}) {
        auto sys = world.create_system();
        auto kind = world.create_kind(still(), sys);
        auto em = world.create_emitter(sys);
        world.burst(em, kind, n);
        EXPECT_EQ(world.particle_count(sys), n) << "burst " << n;
        world.destroy_system(sys);
    }
}

// A negative count gives one particle with chance 1 in |n|, per burst or per stream frame.
// The generator is seeded, so the counts are fixed; the bound (five standard deviations of
// the binomial count) says the rule is right, not merely that this seed passes.
TEST_F(ParticlesTest, NegativeCountGivesOneParticleWithChanceOneInN) {
    struct Case {
        int n;
        bool streamed;
    };
    const int tries = 6000;
    for (Case c : {Case{-1, false}, Case{-2, false}, Case{-4, false}, Case{-10, true}, Case{-3, true}}) {
        auto sys = world.create_system();
        // The life must exceed the 6000 updates of a streamed case. With no deaths, the final
        // count equals the number of successful tries, and the rise in one update equals what was
        // born in it.
        auto kind = world.create_kind(still(100000), sys);
        auto em = world.create_emitter(sys);
        int max_step = 0;
        if (c.streamed) {
            world.stream(em, kind, c.n);
            for (int i = 0; i < tries; ++i) {
                const int before = world.particle_count(sys);
                world.update(sys);
                max_step = std::max(max_step, world.particle_count(sys) - before);
            }
        } else {
            for (int i = 0; i < tries; ++i) {
                const int before = world.particle_count(sys);
                world.burst(em, kind, c.n);
                max_step = std::max(max_step, world.particle_count(sys) - before);
            }
        }
        // For n = -4, p is 0.25, the mean 1500 and the deviation about 33.5, so the count may
        // stray by about 168. For n = -1 the deviation is 0, and the 0.5 left over still demands
        // exactly 6000.
        const double p = 1.0 / -c.n;
        const double mean = tries * p, sd = std::sqrt(tries * p * (1 - p));
        EXPECT_NEAR(world.particle_count(sys), mean, 5 * sd + 0.5) << "n " << c.n;
        // Equality also rules out a rule that gives no particle in any try.
        EXPECT_EQ(max_step, 1) << "never more than one particle per try, n " << c.n;
        world.destroy_system(sys);
    }
}

TEST_F(ParticlesTest, StreamEmitsEveryUpdateUntilStopped) {
    auto sys = world.create_system();
    auto kind = world.create_kind(still(), sys);
    auto em = world.create_emitter(sys);
    world.stream(em, kind, 3);
    for (int frame = 1; frame <= 5; ++frame) {
        world.update(sys);
        EXPECT_EQ(world.particle_count(sys), 3 * frame);
    }
    // Five updates gave 15; this one adds the sixth three, making 18, the figure that the two
    // stopped streams below must leave unchanged.
    world.update_all();  // automatic update streams the same way
    EXPECT_EQ(world.particle_count(sys), 18);
    world.stream(em, kind, 0);
    world.update(sys);
    EXPECT_EQ(world.particle_count(sys), 18);
    world.stream(em, kind, 2);
    world.destroy_emitter(em);
    world.update(sys);
    EXPECT_EQ(world.particle_count(sys), 18) << "a destroyed emitter streams no more";
}

TEST_F(ParticlesTest, EmissionIsCappedAndExtremeCountsAreSafe) {
    auto sys = world.create_system();
    auto kind = world.create_kind(still(), sys);
    auto em = world.create_emitter(sys);
    // INT_MIN has no positive counterpart in an int, so it cannot be negated there to get the
    // odds. The result is at most one particle, with a chance of 1 in 2^31.
    world.burst(em, kind, INT_MIN);
    EXPECT_LE(world.particle_count(sys), 1);
    // Clearing removes the particle that the last burst may have made, so the next burst starts
    // from an empty system.
    world.clear(sys);
    world.burst(em, kind, INT_MAX);
    EXPECT_EQ(world.particle_count(sys), ParticleWorld::max_particles_per_system);
    // A full system takes no more: the newcomers are dropped, and the count does not move.
    world.burst(em, kind, 10);
    EXPECT_EQ(world.particle_count(sys), ParticleWorld::max_particles_per_system);
}

// --- Life ----------------------------------------------------------------------------------

TEST_F(ParticlesTest, LifeIsPickedFromTheWholeRangeBothEndsIncluded) {
    auto sys = world.create_system();
    ParticleKind k = still();
    k.set_life(3, 6);
    auto kind = world.create_kind(k, sys);
    // With 400 picks from four lives, the chance that a given life is missed is 0.75 to the power
    // 400, which is practically zero. A pick that left out either end would show at once.
    world.create_particles(sys, 0, 0, kind, 400);
    std::set<int> seen;
    for (const Particle& p : world.particles(sys)) seen.insert(p.life);
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // Each life count is the number of updates the particle takes part in.
    int alive = world.particle_count(sys);
    for (int update = 1; update <= 6; ++update) {
        int dying = 0;
        // Those about to die are counted before the update, because the update removes them. A
        // particle with life 3 is still there after two updates and gone after the third.
        for (const Particle& p : world.particles(sys)) dying += p.life == update;
        world.update(sys);
        alive -= dying;
        EXPECT_EQ(world.particle_count(sys), alive) << "after update " << update;
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(ParticlesTest, ALifeBelowOneFrameCountsAsOne) {
    auto sys = world.create_system();
    ParticleKind k = still();
    k.set_life(-5, 0);
    auto kind = world.create_kind(k, sys);
    // The stored kind already holds the raised minimum, so later births need no special case for a
    // life of zero or less.
    EXPECT_EQ(world.kind(kind)->life_min, 1);
    world.create_particles(sys, 0, 0, kind, 3);
    EXPECT_EQ(world.particle_count(sys), 3);
    world.update(sys);
    EXPECT_EQ(world.particle_count(sys), 0);
}

// --- Regions ---------------------------------------------------------------------------------

struct RegionCase {
    EmitterShape shape;
    EmitterDistribution distribution;
};

// Gives the average distance of 4000 particles from the region's middle, scaled so that the size
// of the region drops out, and reports through all_inside whether they stayed within the shape.
// The system is emptied first because callers reuse it for several distributions, and old
// particles would blur the average.
double mean_normalised_distance(ParticleWorld& world, ParticleSystemId sys, ParticleEmitterId em, ParticleKindId kind,
                                RegionCase c, bool& all_inside) {
    // A region 200 wide and 80 high around (50, -20).
    world.clear(sys);
    world.set_region(em, -50, 150, -60, 20, c.shape, c.distribution);
    world.burst(em, kind, 4000);
    double sum = 0;
    all_inside = true;
    for (const Particle& p : world.particles(sys)) {
        // The middle is (50, -20) and the half sizes are 100 and 40, so u and v run from -1 to 1.
        // A particle at (100, 0) has u = v = 0.5, which is 0.71 from the middle in an ellipse and
        // 0.5 in a rectangle.
        const double u = (p.x - 50) / 100, v = (p.y + 20) / 40;
        double d;
        if (c.shape == EmitterShape::ellipse) {
            d = std::hypot(u, v);
            all_inside = all_inside && d <= 1 + 1e-9;
        } else {
            d = (std::fabs(u) + std::fabs(v)) / 2;
            all_inside = all_inside && std::fabs(u) <= 1 + 1e-9 && std::fabs(v) <= 1 + 1e-9;
        }
        sum += d;
    }
    return sum / world.particle_count(sys);
}

TEST_F(ParticlesTest, RegionsHoldTheirParticlesAndDistributionsGatherAsNamed) {
    auto sys = world.create_system();
    world.set_position(sys, 300, 400);  // regions are relative: stored particles do not see this
    auto kind = world.create_kind(still(), sys);
    auto em = world.create_emitter(sys);
    for (EmitterShape shape : {EmitterShape::rectangle, EmitterShape::ellipse}) {
        double mean[3];
        int i = 0;
        // The order matters, since mean[0], mean[1] and mean[2] are compared below as centre, even
        // and edge. An even spread averages about 0.5 in the rectangle and 2/3 in the ellipse; the
        // others must lie clearly on either side.
        for (EmitterDistribution dist :
             {EmitterDistribution::centre, EmitterDistribution::even, EmitterDistribution::edge}) {
            bool inside = false;
            mean[i++] = mean_normalised_distance(world, sys, em, kind, {shape, dist}, inside);
            EXPECT_TRUE(inside) << "shape " << int(shape) << " distribution " << int(dist);
        }
        EXPECT_LT(mean[0] + 0.1, mean[1]) << "gathered to the centre lies nearer the middle, shape " << int(shape);
        EXPECT_LT(mean[1] + 0.03, mean[2]) << "gathered to the edge lies further out, shape " << int(shape);
    }
}

TEST_F(ParticlesTest, EvenEllipseFillsItsAreaEvenly) {
    // Even over the area: the inner half of the radius holds a quarter of the particles.
    auto sys = world.create_system();
    auto kind = world.create_kind(still(), sys);
    auto em = world.create_emitter(sys);
    world.set_region(em, -10, 10, -10, 10, EmitterShape::ellipse, EmitterDistribution::even);
    world.burst(em, kind, 8000);
    int inner = 0;
    // The region is a circle of radius 10. Half the radius encloses 25 / 100 of the area, while
    // picking the radius itself evenly would put half of the particles there. The tolerance of
    // 0.02 is about four standard deviations for 8000 particles.
    for (const Particle& p : world.particles(sys)) inner += std::hypot(p.x, p.y) < 5;
    EXPECT_NEAR(inner / 8000.0, 0.25, 0.02);
}

TEST_F(ParticlesTest, PointAndDegenerateRegionsGiveTheirPointOrLine) {
    auto sys = world.create_system();
    auto kind = world.create_kind(still(), sys);
    auto em = world.create_emitter(sys);
    // Left equals right and top equals bottom, so the region is a single point. The comparison is
    // exact: a random offset scaled by a zero size must vanish completely.
    world.set_region(em, -384, -384, -30, -30, EmitterShape::rectangle, EmitterDistribution::even);
    world.burst(em, kind, 5);
    for (const Particle& p : world.particles(sys)) {
        EXPECT_DOUBLE_EQ(p.x, -384);
        EXPECT_DOUBLE_EQ(p.y, -30);
    }
    world.clear(sys);
    // A line (no height), given right to left: x within it, y on it.
    world.set_region(em, 40, -40, 7, 7, EmitterShape::ellipse, EmitterDistribution::centre);
    world.burst(em, kind, 200);
    for (const Particle& p : world.particles(sys)) {
        EXPECT_LE(std::fabs(p.x), 40);
        EXPECT_DOUBLE_EQ(p.y, 7);
    }
    // An emitter with no region set emits at the system's own place.
    auto fresh = world.create_emitter(sys);
    world.clear(sys);
    world.burst(fresh, kind, 1);
    EXPECT_DOUBLE_EQ(world.particles(sys)[0].x, 0);
    EXPECT_DOUBLE_EQ(world.particles(sys)[0].y, 0);
}

// --- Motion ----------------------------------------------------------------------------------

// A model of the motion as vectors, written apart from the particle code: the speed change
// lengthens the velocity, the turn rotates it, gravity adds to it, and the particle moves
// by it.
struct Model {
    double x = 0, y = 0, vx, vy;
    // Directions count anticlockwise in degrees while y grows downward, hence the minus: direction
    // 90 at speed 2 gives (0, -2), which is up the screen.
    Model(double speed, double direction)
        : vx(speed * std::cos(direction * deg)), vy(-speed * std::sin(direction * deg)) {}
    void step(const ParticleKind& k) {
        // The order of the steps is part of what is tested: length and heading change first, then
        // gravity is added, and only then does the particle move. A speed of 2 with a change of
        // 0.5 therefore moves 2.5 in its first frame, not 2.
        double len = std::hypot(vx, vy);
        // A particle at rest has no heading to take from its velocity, so direction 0 stands in.
        // This keeps the division below away from a zero length.
        double hx = 1, hy = 0;
        if (len > 0) hx = vx / len, hy = vy / len;
        const double turn = -k.direction_change * deg;  // screen y points down
        const double rx = hx * std::cos(turn) - hy * std::sin(turn), ry = hx * std::sin(turn) + hy * std::cos(turn);
        // The length stops at zero; without the limit, a slowing particle would turn round and
        // gather speed backward.
        len = std::max(0.0, len + k.speed_change);
        vx = rx * len + k.gravity * std::cos(k.gravity_direction * deg);
        vy = ry * len - k.gravity * std::sin(k.gravity_direction * deg);
        x += vx;
        y += vy;
    }
};

TEST_F(ParticlesTest, SpeedChangeTurningAndGravityMoveAParticleAsComputed) {
    struct Case {
        const char* name;
        double speed, direction, speed_change, turn, gravity, gravity_direction;
    };
    const Case cases[] = {
        {"steady", 2, 0, 0, 0, 0, 270},
        {"accelerating", 2, 0, 0.5, 0, 0, 270},
        {"falling from rest", 0, 0, 0, 0, 0.2, 270},
        {"thrown sideways", 3, 45, 0, 0, 0.2, 270},
        {"turning", 2, 90, 0, -1, 0, 270},
        {"turning and rising", 1.5, 0, -0.02, -1, 0.03, 90},
    };
    for (const Case& c : cases) {
        auto sys = world.create_system();
        // A life of 100 outlasts the 40 frames compared, so the particle is still there to be read
        // in each one.
        ParticleKind k = still(100);
        k.set_speed(c.speed, c.speed, c.speed_change, 0)
            .set_direction(c.direction, c.direction, c.turn, 0)
            .set_gravity(c.gravity, c.gravity_direction);
        auto kind = world.create_kind(k, sys);
        world.create_particles(sys, 0, 0, kind, 1);
        Model m(c.speed, c.direction);
        for (int frame = 1; frame <= 40; ++frame) {
            // Both take one step before they are compared, so a failure names the first frame in
            // which they part, not just a wrong end point.
            world.update(sys);
            m.step(k);
            const Particle& p = world.particles(sys)[0];
            ASSERT_NEAR(p.x, m.x, 1e-6) << c.name << " frame " << frame;
            ASSERT_NEAR(p.y, m.y, 1e-6) << c.name << " frame " << frame;
        }
        world.destroy_system(sys);
    }
}

TEST_F(ParticlesTest, HandComputedPaths) {
    // Falling from rest under 0.2 a frame: after n updates it has fallen 0.2 n (n + 1) / 2.
    auto sys = world.create_system();
    ParticleKind fall = still();
    fall.set_gravity(0.2, 270);
    world.create_particles(sys, 0, 0, world.create_kind(fall, sys), 1);
    // Ten updates fall 0.2 + 0.4 + ... + 2.0 = 11. Moving before gravity was added would give only
    // 9, so the figure fixes the order within an update.
    for (int i = 0; i < 10; ++i) world.update(sys);
    EXPECT_NEAR(world.particles(sys)[0].y, 0.2 * 10 * 11 / 2, 1e-9);
    EXPECT_NEAR(world.particles(sys)[0].x, 0, 1e-9);

    // Slowing 0.08 a frame from 0.3: it moves 0.22, 0.14, 0.06 and then stops, never backward.
    world.clear(sys);
    ParticleKind slow = still();
    slow.set_speed(0.3, 0.3, -0.08, 0);
    world.create_particles(sys, 0, 0, world.create_kind(slow, sys), 1);
    for (int i = 0; i < 10; ++i) world.update(sys);
    EXPECT_NEAR(world.particles(sys)[0].x, 0.22 + 0.14 + 0.06, 1e-9);
    EXPECT_DOUBLE_EQ(world.particles(sys)[0].speed, 0);
}

TEST_F(ParticlesTest, SizeChangeAndSpinAccumulateAndSizeStopsAtZero) {
    auto sys = world.create_system();
    ParticleKind k = still();
    k.set_size(1, 1, -0.3, 0).set_orientation(10, 10, -8, 0, false);
    world.create_particles(sys, 0, 0, world.create_kind(k, sys), 1);
    world.update(sys);
    EXPECT_NEAR(world.particles(sys)[0].size, 0.7, 1e-9);
    EXPECT_NEAR(world.particles(sys)[0].angle, 2, 1e-9);
    // Six updates in all: the size runs 0.7, 0.4, 0.1 and then stays at 0, where a negative size
    // would have mirrored the picture. The angle goes on to 10 - 48 = -38 and is not brought back
    // into 0 to 360.
    for (int i = 0; i < 5; ++i) world.update(sys);
    EXPECT_DOUBLE_EQ(world.particles(sys)[0].size, 0);
    EXPECT_NEAR(world.particles(sys)[0].angle, 10 - 6 * 8, 1e-9);
}

TEST_F(ParticlesTest, WiggleOscillatesAroundTheValueWithoutAccumulating) {
    auto sys = world.create_system();
    ParticleKind k = still();
    // The last argument of each call is the reach of the wiggle: speed 2 with 0.5 allows steps
    // from 1.5 to 2.5, and size 1 with 0.25 allows scales from 0.75 to 1.25.
    k.set_speed(2, 2, 0, 0.5).set_size(1, 1, 0, 0.25);
    auto kind = world.create_kind(k, sys);
    world.create_particles(sys, 0, 0, kind, 20);
    std::vector<double> last_x(20, 0);
    double step_min = 1e9, step_max = -1e9, scale_min = 1e9, scale_max = -1e9;
    for (int frame = 0; frame < 60; ++frame) {
        world.update(sys);
        // Leaves only this frame's draws in the recorder, so that the first 20 entries are the
        // current ones.
        recorder.events.clear();
        world.draw(sys);
        const auto draws = recorder.draws();
        for (int i = 0; i < 20; ++i) {
            const Particle& p = world.particles(sys)[i];
            EXPECT_DOUBLE_EQ(p.speed, 2) << "the wiggle never enters the stored speed";
            EXPECT_DOUBLE_EQ(p.size, 1) << "nor the stored size";
            // The direction is left at its default and the motion is along x, so the change in x
            // is the speed actually used in this frame, wiggle included. The stored speed cannot
            // show it.
            const double step = p.x - last_x[i];
            last_x[i] = p.x;
            step_min = std::min(step_min, step), step_max = std::max(step_max, step);
            scale_min = std::min(scale_min, draws[i].xscale), scale_max = std::max(scale_max, draws[i].xscale);
        }
    }
    // The outer bounds show that the wiggle does not build up over 60 frames, and the inner ones
    // that it does happen: both ends of the range must nearly be reached.
    EXPECT_GE(step_min, 1.5 - 1e-9);
    EXPECT_LE(step_max, 2.5 + 1e-9);
    EXPECT_LT(step_min, 1.6) << "the wiggle swings through its range";
    EXPECT_GT(step_max, 2.4);
    EXPECT_GE(scale_min, 0.75 - 1e-9);
    EXPECT_LE(scale_max, 1.25 + 1e-9);
    EXPECT_LT(scale_min, 0.8);
    EXPECT_GT(scale_max, 1.2);
}

// --- Drawing ---------------------------------------------------------------------------------

TEST_F(ParticlesTest, AlphaAndColourBlendLinearlyOverTheLife) {
    struct Case {
        double start, middle, end;
        bool two_points;
        double expected[4];  // at t = 0, 1/4, 1/2, 3/4
    };
    const Case cases[] = {
        {0, 1, 0.5, false, {0, 0.5, 1, 0.75}},
        {0.8, 0.6, 0, false, {0.8, 0.7, 0.6, 0.3}},
        {1, 0, 0, true, {1, 0.75, 0.5, 0.25}},
    };
    for (const Case& c : cases) {
        auto sys = world.create_system();
        ParticleKind k = still(4);
        if (c.two_points) k.set_alpha(c.start, c.end);
        else k.set_alpha(c.start, c.middle, c.end);
        k.set_colour(0x0000FF, 0xFF0000);  // red to blue
        world.create_particles(sys, 0, 0, world.create_kind(k, sys), 1);
        // Red sits in the low byte and blue in the high one. A quarter of the way, red is 255 *
        // 0.75 = 191 (0xBF) and blue is 255 * 0.25, rounded to 64 (0x40); halfway, 127.5 rounds up
        // to 0x80 in both.
        const Colour colours[4] = {0x0000FF, 0x4000BF, 0x800080, 0xBF0040};
        for (int age = 0; age < 4; ++age) {
            recorder.events.clear();
            // Drawn before the update, so that age 0 is seen with the exact starting values. The
            // life is 4, so the four draws fall at t = 0, 1/4, 1/2 and 3/4; t = 1 is not drawn,
            // because the fourth update removes the particle.
            world.draw(sys);
            const auto draws = recorder.draws();
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_NEAR(draws[0].alpha, c.expected[age], 1e-9) << "age " << age;
            EXPECT_EQ(draws[0].tint, colours[age]) << "age " << age;
            world.update(sys);
        }
        EXPECT_EQ(world.particle_count(sys), 0);
        world.destroy_system(sys);
    }
}

TEST_F(ParticlesTest, PictureFramesFollowTheKindsPictureSettings) {
    struct Case {
        const char* name;
        bool animated, stretched;
        int expected[8];  // frames drawn at ages 0..7 of an 8-frame life, picture of 4 frames
    };
    // Animated steps one frame per update and starts over after the fourth, so age 5 shows 5 % 4 =
    // 1. Stretched plays the picture once over the life, so age 5 shows 5 * 4 / 8, cut down to 2.
    const Case cases[] = {
        {"still", false, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"animated", true, false, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"stretched", true, true, {0, 0, 1, 1, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        auto sys = world.create_system();
        ParticleKind k = still(8);
        k.set_picture(sprite, c.animated, c.stretched, false);
        world.create_particles(sys, 0, 0, world.create_kind(k, sys), 1);
        for (int age = 0; age < 8; ++age) {
            recorder.events.clear();
            world.draw(sys);
            ASSERT_EQ(recorder.draws().size(), 1u);
            EXPECT_EQ(recorder.draws()[0].frame, c.expected[age]) << c.name << " age " << age;
            world.update(sys);
        }
        world.destroy_system(sys);
    }
}

TEST_F(ParticlesTest, RandomFirstFrameCoversThePictureAndStretchStartsFromIt) {
    auto sys = world.create_system();
    ParticleKind k = still(8);
    k.set_picture(sprite, true, true, true);
    world.create_particles(sys, 0, 0, world.create_kind(k, sys), 200);
    std::set<int> firsts;
    for (const Particle& p : world.particles(sys)) firsts.insert(p.first_frame);
    EXPECT_EQ(firsts, (std::set<int>{0, 1, 2, 3}));
    for (int i = 0; i < 6; ++i) world.update(sys);  // t = 6/8: three frames on
    world.draw(sys);
    const auto draws = recorder.draws();
    for (std::size_t i = 0; i < draws.size(); ++i)
        EXPECT_EQ(draws[i].frame, (world.particles(sys)[i].first_frame + 3) % 4);
}

TEST_F(ParticlesTest, DrawsAtTheSystemsPositionWithScaleAndAngle) {
    auto sys = world.create_system();
    world.set_position(sys, 100, 200);
    ParticleKind k = still();
    k.set_size(0.5, 0.5, 0, 0).set_scale(2, -3).set_orientation(30, 30, 0, 0, false);
    auto kind = world.create_kind(k, sys);
    auto em = world.create_emitter(sys);
    // A region of one point takes chance out of the position: the particle is stored at (10, -5),
    // relative to the system.
    world.set_region(em, 10, 10, -5, -5, EmitterShape::rectangle, EmitterDistribution::even);
    world.burst(em, kind, 1);
    world.draw(sys);
    world.set_position(sys, 0, 0);  // moving the system carries its particles
    world.draw(sys);
    const auto draws = recorder.draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].sprite, sprite);
    // The system's place is added when drawing: 100 + 10 and 200 - 5. Size multiplies each scale,
    // 0.5 * 2 = 1 and 0.5 * -3 = -1.5, and the sign is kept so that a negative scale can mirror
    // the picture.
    EXPECT_DOUBLE_EQ(draws[0].x, 110);
    EXPECT_DOUBLE_EQ(draws[0].y, 195);
    EXPECT_DOUBLE_EQ(draws[0].xscale, 1);
    EXPECT_DOUBLE_EQ(draws[0].yscale, -1.5);
    EXPECT_DOUBLE_EQ(draws[0].angle, 30);
    EXPECT_DOUBLE_EQ(draws[1].x, 10);
    EXPECT_DOUBLE_EQ(draws[1].y, -5);
}

TEST_F(ParticlesTest, RelativeOrientationAddsTheDirectionOfMotion) {
    struct Case {
        const char* name;
        double direction, gravity, gravity_direction;
        bool relative;
        double expected;  // drawn angle after one update, from a start angle of 10
    };
    // The heading comes from the motion after gravity. In the first case (1, 0) and one upward
    // give 45, plus the start angle 10 makes 55. In the second the two cancel, and as a standstill
    // has no heading, the old direction 90 is kept, giving 100.
    const Case cases[] = {
        {"velocity (1, 0) plus (0, 1 up) heads at 45", 0, 1, 90, true, 55},
        {"gravity cancelling the motion keeps its direction", 90, 1, 270, true, 100},
        {"not relative", 0, 1, 90, false, 10},
    };
    for (const Case& c : cases) {
        auto sys = world.create_system();
        ParticleKind k = still();
        k.set_speed(1, 1, 0, 0)
            .set_direction(c.direction, c.direction, 0, 0)
            .set_gravity(c.gravity, c.gravity_direction)
            .set_orientation(10, 10, 0, 0, c.relative);
        world.create_particles(sys, 0, 0, world.create_kind(k, sys), 1);
        world.update(sys);
        recorder.events.clear();
        world.draw(sys);
        ASSERT_EQ(recorder.draws().size(), 1u);
        EXPECT_NEAR(recorder.draws()[0].angle, c.expected, 1e-9) << c.name;
        world.destroy_system(sys);
    }
}

TEST_F(ParticlesTest, BlendIsSetPerRunOfParticlesAndLeftNormal) {
    auto sys = world.create_system();
    ParticleKind glow = still();
    glow.set_blend(ParticleBlend::additive);
    auto plain = world.create_kind(still(), sys);
    auto bright = world.create_kind(glow, sys);
    world.create_particles(sys, 0, 0, bright, 2);
    world.create_particles(sys, 0, 0, plain, 1);
    world.create_particles(sys, 0, 0, bright, 1);
    world.draw(sys);
    std::vector<int> seq;  // 0 normal, 1 additive, 9 a sprite
    for (const auto& e : recorder.events) seq.push_back(e.is_blend ? (e.blend == Blend::additive ? 1 : 0) : 9);
    // Particles are drawn in order of birth and are not sorted by blend, so bright, plain, bright
    // needs three settings. The two bright ones at the start share one, and the last entry puts
    // the blend back to normal for whatever is drawn next.
    EXPECT_EQ(seq, (std::vector<int>{1, 9, 9, 0, 9, 1, 9, 0}));

    recorder.events.clear();
    auto only_plain = world.create_system();
    // The kind belongs to the other system but can be used here: owning a kind decides when it is
    // freed, not who may emit it. A system with no glowing particles makes a single blend call.
    world.create_particles(only_plain, 0, 0, plain, 2);
    world.draw(only_plain);
    EXPECT_EQ(recorder.blends(), (std::vector<Blend>{Blend::normal}));
}

TEST_F(ParticlesTest, NothingIsDrawnWithoutAPictureOrForAStaleSystem) {
    auto sys = world.create_system();
    ParticleKind k = still();
    k.sprite = no_sprite;
    world.create_particles(sys, 0, 0, world.create_kind(k, sys), 3);
    k.sprite = 1 << 28;  // beyond the picture table
    world.create_particles(sys, 0, 0, world.create_kind(k, sys), 3);
    world.draw(sys);
    world.destroy_system(sys);
    world.draw(sys);
    // The list holds blend changes too, so this demands that particles with no usable picture
    // leave the backend entirely alone.
    EXPECT_TRUE(recorder.events.empty());
}

// --- Lifecycle ---------------------------------------------------------------------------------

TEST_F(ParticlesTest, DestroyingASystemFreesAllItOwnsAndLeavesStaleIdsHarmless) {
    auto sys = world.create_system(-10000);
    auto owned = world.create_kind(still(), sys);
    auto shared = world.create_kind(still());  // free-standing: outlives the system
    auto em = world.create_emitter(sys);
    world.burst(em, owned, 5);
    // Particles belong to the system they are in, whoever owns their kind. These five go with the
    // system, although their kind stays.
    world.burst(em, shared, 5);
    world.stream(em, owned, 2);
    world.destroy_system(sys);

    EXPECT_FALSE(world.exists(sys));
    EXPECT_FALSE(world.exists(owned));
    EXPECT_FALSE(world.exists(em));
    EXPECT_TRUE(world.exists(shared));
    const ParticleCounts c = world.counts();
    EXPECT_EQ(c.systems, 0);
    EXPECT_EQ(c.kinds, 1);
    EXPECT_EQ(c.emitters, 0);
    EXPECT_EQ(c.particles, 0);

    // Every call with the stale ids does nothing.
    world.burst(em, shared, 5);
    world.stream(em, shared, 5);
    world.set_region(em, 0, 1, 0, 1, EmitterShape::ellipse, EmitterDistribution::edge);
    world.create_particles(sys, 0, 0, shared, 5);
    world.set_kind(owned, still());
    world.set_depth(sys, 5);
    world.set_position(sys, 1, 2);
    world.clear(sys);
    world.update(sys);
    world.update_all();
    world.draw(sys);
    world.destroy_system(sys);
    world.destroy_kind(owned);
    world.destroy_emitter(em);
    EXPECT_EQ(world.particle_count(sys), 0);
    EXPECT_TRUE(world.particles(sys).empty());
    EXPECT_EQ(world.kind(owned), nullptr);
    EXPECT_EQ(world.depth(sys), 0);
    EXPECT_TRUE(world.create_kind(still(), sys).empty()) << "a stale owner makes nothing";
    EXPECT_TRUE(world.create_emitter(sys).empty());
    EXPECT_EQ(world.counts().kinds, 1);
    EXPECT_TRUE(recorder.events.empty());

    // The freed slots are used again, and the old ids still name nothing.
    auto again = world.create_system();
    auto again_kind = world.create_kind(still(), again);
    // The slot number is the same, yet the old id is refused, so an id has to carry more than its
    // index. Without that, a late call with an old id would act on a stranger's system.
    EXPECT_EQ(again.index, sys.index);
    EXPECT_FALSE(world.exists(sys));
    EXPECT_EQ(again_kind.index, owned.index);
    EXPECT_EQ(world.kind(owned), nullptr);
}

TEST_F(ParticlesTest, DestroyingAKindRemovesItsParticlesEverywhereAndStopsItsStreams) {
    auto a = world.create_system();
    auto b = world.create_system();
    auto doomed = world.create_kind(still(), a);
    auto kept = world.create_kind(still(), b);
    auto em = world.create_emitter(b);
    world.create_particles(a, 0, 0, doomed, 3);
    world.create_particles(b, 0, 0, doomed, 4);
    world.create_particles(b, 0, 0, kept, 2);
    world.stream(em, doomed, 1);
    world.destroy_kind(doomed);
    // The kind belonged to one system but had particles in both, so destroying it has to search
    // every system. In the second only the two of the other kind are left.
    EXPECT_EQ(world.particle_count(a), 0);
    EXPECT_EQ(world.particle_count(b), 2);
    // A new kind in the freed slot is not streamed by the old stream.
    auto newcomer = world.create_kind(still(), a);
    EXPECT_EQ(newcomer.index, doomed.index);
    world.update(b);
    EXPECT_EQ(world.particle_count(b), 2);
    world.destroy_system(a);  // owned kinds already gone: nothing twice
    // The newcomer goes with the system that owns it, leaving only the kind owned by the other
    // system. The old kind had the same slot, so a second freeing of it could upset this count.
    EXPECT_EQ(world.counts().kinds, 1);
}

TEST_F(ParticlesTest, RepeatedSetUpAndFreeLeavesNoObjects) {
    // As an owner would do it in create and destroy, many times over.
    for (int round = 0; round < 2000; ++round) {
        auto sys = world.create_system(-10);
        auto first = world.create_kind(still(40), sys);
        auto second = world.create_kind(still(60), sys);
        auto spread = world.create_emitter(sys);
        auto point = world.create_emitter(sys);
        world.set_region(spread, -64, 64, -32, 32, EmitterShape::ellipse, EmitterDistribution::centre);
        world.burst(spread, first, 20);
        world.burst(point, second, 3);
        world.stream(spread, first, -3);
        world.update_all();
        // Freeing a kind early in every third round changes the order in which slots come free,
        // and leaves the system to be destroyed with a kind and a stream target already gone.
        if (round % 3 == 0) world.destroy_kind(first);  // some owners free a kind early
        world.destroy_system(sys);
    }
    const ParticleCounts c = world.counts();
    EXPECT_EQ(c.systems, 0);
    EXPECT_EQ(c.kinds, 0);
    EXPECT_EQ(c.emitters, 0);
    EXPECT_EQ(c.particles, 0);
    // Slots are not given back, so their number is the most that were alive at once: one system,
    // two kinds and two emitters. Growth over the 2000 rounds would mean that freed slots are not
    // used again.
    EXPECT_EQ(c.system_slots, 1);
    EXPECT_EQ(c.kind_slots, 2);
    EXPECT_EQ(c.emitter_slots, 2);
}

TEST_F(ParticlesTest, ResetFreesEverythingAndOldIdsStayStale) {
    auto sys = world.create_system();
    auto kind = world.create_kind(still());
    auto em = world.create_emitter(sys);
    world.burst(em, kind, 10);
    world.reset();
    const ParticleCounts c = world.counts();
    EXPECT_EQ(c.systems + c.kinds + c.emitters + c.particles, 0);
    // After a reset the first slot is handed out again, so whatever tells old ids from new ones
    // must survive the reset; starting it afresh would bring the old ids back to life.
    auto fresh = world.create_system();
    EXPECT_EQ(fresh.index, sys.index);
    EXPECT_FALSE(world.exists(sys));
    EXPECT_FALSE(world.exists(kind));
    EXPECT_FALSE(world.exists(em));
}

TEST_F(ParticlesTest, UpdateAllAndTheDrawOrderSeeLiveSystemsInCreationOrder) {
    auto a = world.create_system(5);
    auto b = world.create_system(-999995);
    auto c = world.create_system(20);
    auto hidden = world.create_system(0);
    world.set_auto_draw(hidden, false);
    world.destroy_system(a);
    auto d = world.create_system(5);  // reuses a's slot, comes last in creation order
    world.set_depth(c, -7);

    std::vector<ParticleSystemEntry> seen;
    // The visit follows age, not depth or slot: the last system made sits in the first slot but
    // comes third, and changing a depth does not move its system. The one with automatic drawing
    // off is left out. Depth and serial are passed on so that the caller can sort.
    world.each_system([&](const ParticleSystemEntry& e) { seen.push_back(e); });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].id, b);
    EXPECT_EQ(seen[1].id, c);
    EXPECT_EQ(seen[2].id, d);
    EXPECT_DOUBLE_EQ(seen[0].depth, -999995);
    EXPECT_DOUBLE_EQ(seen[1].depth, -7);
    EXPECT_LT(seen[0].serial, seen[1].serial);
    EXPECT_LT(seen[1].serial, seen[2].serial);

    // A visit may destroy systems not yet visited: they are skipped.
    int visits = 0;
    // The first visit destroys the second system, which leaves the first and third to be seen. The
    // third visit's call then meets an id that is already stale and does nothing.
    world.each_system([&](const ParticleSystemEntry&) {
        ++visits;
        world.destroy_system(c);
    });
    EXPECT_EQ(visits, 2);

    // Automatic update can be switched off per system.
    auto kind = world.create_kind(still(3));
    world.create_particles(b, 0, 0, kind, 1);
    world.create_particles(d, 0, 0, kind, 1);
    world.set_auto_update(d, false);
    // Three updates use up the whole life of 3 in the system that is updated, while the particle
    // in the one switched off does not age.
    for (int i = 0; i < 3; ++i) world.update_all();
    EXPECT_EQ(world.particle_count(b), 0);
    EXPECT_EQ(world.particle_count(d), 1);
}

TEST_F(ParticlesTest, HeldSystemsNeitherMoveNorDrawUntilReleasedAndLaterOnesRunOn) {
    auto kind = world.create_kind(still(10));
    auto streaming = world.create_system(-999995);
    auto em = world.create_emitter(streaming);
    world.set_region(em, 0, 0, 0, 0, EmitterShape::rectangle, EmitterDistribution::even);
    world.stream(em, kind, 1);
    auto hidden = world.create_system(0);
    world.set_auto_draw(hidden, false);
    world.update_all();
    ASSERT_EQ(world.particle_count(streaming), 1);
    const int age = world.particles(streaming)[0].age;

    // Returns the systems that this call itself has stopped, in creation order and with the hidden
    // one included. The caller keeps the list and hands it to release, so nested holds do not free
    // each other's systems.
    std::vector<ParticleSystemId> held = world.hold_all();
    EXPECT_EQ(held, (std::vector<ParticleSystemId>{streaming, hidden}));
    auto later = world.create_system(3);
    world.create_particles(later, 0, 0, kind, 1);
    EXPECT_TRUE(world.held(streaming));
    EXPECT_FALSE(world.held(later));
    EXPECT_TRUE(world.hold_all() == std::vector<ParticleSystemId>{later}) << "what is held is not held twice";
    world.release(std::vector<ParticleSystemId>{later});
    // Twenty updates are twice the life of 10. The held particle would have died and the stream
    // would have added more, so an unchanged count and age show that both stood still.
    for (int i = 0; i < 20; ++i) world.update_all();
    EXPECT_EQ(world.particle_count(streaming), 1) << "its stream stands still with it";
    EXPECT_EQ(world.particles(streaming)[0].age, age) << "its particles wait where they are";
    EXPECT_EQ(world.particle_count(later), 0) << "a system made while others are held runs on";
    std::vector<ParticleSystemId> drawn;
    world.each_system([&](const ParticleSystemEntry& e) { drawn.push_back(e.id); });
    EXPECT_EQ(drawn, std::vector<ParticleSystemId>{later});

    // Released, each takes up again what it had: the hidden one stays out of the draw order.
    world.destroy_system(later);
    world.release(held);
    world.release(held);  // twice, or after a system has gone: nothing more
    EXPECT_FALSE(world.held(streaming));
    world.update_all();
    // One update after release adds exactly one to the age, so the time spent held is not made up
    // for.
    EXPECT_EQ(world.particles(streaming)[0].age, age + 1);
    drawn.clear();
    world.each_system([&](const ParticleSystemEntry& e) { drawn.push_back(e.id); });
    EXPECT_EQ(drawn, std::vector<ParticleSystemId>{streaming});
}

TEST_F(ParticlesTest, UnusableNumbersAreReplacedNotPropagated) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto sys = world.create_system(nan);
    EXPECT_EQ(world.depth(sys), 0);
    world.set_position(sys, inf, 3);
    // Each coordinate is judged by itself: the infinite x becomes 0 while the good y of 3 is kept.
    EXPECT_EQ(world.x(sys), 0);
    EXPECT_EQ(world.y(sys), 3);
    ParticleKind k = still();
    k.set_speed(nan, inf, nan, nan).set_size(nan, 2, 0, 0).set_gravity(inf, nan);
    // Written straight into the field, past the setters, so making the kind has to do the
    // cleaning: the top byte is dropped and the three colour bytes stay.
    k.colour_start = 0xFF123456;
    auto kind = world.create_kind(k, sys);
    EXPECT_EQ(world.kind(kind)->colour_start, 0x123456u);
    auto em = world.create_emitter(sys);
    world.set_region(em, nan, 10, -inf, 4, EmitterShape::ellipse, EmitterDistribution::edge);
    world.burst(em, kind, 50);
    // A NaN or infinity spreads through each sum it enters, so several updates and a draw give a
    // bad value that slipped through the chance to reach position, speed, size or alpha.
    for (int i = 0; i < 5; ++i) world.update(sys);
    world.draw(sys);
    for (const Particle& p : world.particles(sys)) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.speed) && std::isfinite(p.size));
    }
    for (const SpriteDraw& d : recorder.draws())
        EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.xscale) && std::isfinite(d.alpha));
}

}  // namespace
}  // namespace pelg::gfx::test
