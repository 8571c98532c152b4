// The Horde at the edge: where it stands and streams its band for each flow and view
// height, its move after a scroll turn, the hands (where they start, where they point,
// how far they reach, when they go), the faces (fade and sway), the catch, the boss
// arenas' form on all four edges, and its particle systems' lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "board/board_globals.hpp"
#include "board/board_stage.hpp"
#include "board/controller.hpp"
#include "board/horde.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/start_board.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/scene.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::board::test {
namespace {

// The expected positions and bands in the tables below are built from these sizes, so a change
// here moves the expectations with it. The tall height stays a fraction, which is why table checks
// compare doubles and not whole pixels.
constexpr double kWide = 768;
constexpr double kDesktopHeight = 1024;
constexpr double kTallHeight = 768.0 * 16 / 9;  // a 9:16 phone: 1365.33...
constexpr int kEmptyScene = 1990;               // nothing in it
constexpr int kHordeScene = 1991;               // a Horde placed by the layout

// Runs during static initialisation, so both scenes are registered before gtest starts a test. A
// failure cannot be reported at that point; it is kept in this flag for a test to check.
const bool scenes_registered = [] {
    SceneDef empty;
    empty.number = kEmptyScene;
    empty.name = "horde_test_empty";
    empty.height = 1408;
    bool ok = scenes().add(std::move(empty));
    SceneDef placed;
    placed.number = kHordeScene;
    placed.name = "horde_test_placed";
    placed.height = 1408;
    placed.layout = {Placement{kind::evil_horde, 100, 100, 0, {}}};
    // The add call stands left of the && so that the second scene is registered even when the
    // first add failed.
    ok = scenes().add(std::move(placed)) && ok;
    return ok;
}();

TEST(HordeStage, TestScenesAreTheTestsOwn) { EXPECT_TRUE(scenes_registered); }

gfx::ParticleWorld& world() { return gfx::particles(); }

// The particle world is shared by the whole test program, so tests compare this count with one
// taken earlier instead of expecting a fixed number.
int live_systems() { return world().counts().systems; }

gfx::EmitterRegion band_of(const ParticleEffect& fx) { return world().region(fx.emitter); }

// The pointers are borrowed from the runtime. They must not be used after a step that may remove a
// hand; tests that step past a removal hold a Ref instead.
std::vector<HordlingHand*> hands(BoardStage& s) {
    std::vector<HordlingHand*> out;
    s.game().rt().each<HordlingHand>([&](HordlingHand& h) { out.push_back(&h); });
    return out;
}

std::vector<HordeFace*> faces(BoardStage& s) {
    std::vector<HordeFace*> out;
    s.game().rt().each<HordeFace>([&](HordeFace& f) { out.push_back(&f); });
    return out;
}

// A stage with the world flowing `direction` in a view `height` high.
struct HordeStage {
    // Flow and view height are set before a test creates a Horde, hand or face, because these take
    // their course from the flow: a new face already has its angle before the first step. The flow
    // is a global, so each stage sets it afresh.
    explicit HordeStage(double direction = 270, double height = kDesktopHeight, int scene = stage_scene)
        : stage(scene) {
        board_globals().world_direction = direction;
        stage.game().rt().view().h = height;
    }
    EvilHorde* horde(double x = 384, double y = 500) { return stage.game().rt().create<EvilHorde>(x, y); }
    HordlingHand* hand(double x, double y) { return stage.game().rt().create<HordlingHand>(x, y); }
    HordeFace* face(double x, double y) { return stage.game().rt().create<HordeFace>(x, y); }
    BoardStage stage;
};

// ---------------------------------------------------------------- the edge

struct EdgeCase {
    // The height is that of the view, the x and y are where the Horde must stand, and the band is
    // listed as x from, x to, y from, y to.
    double direction, height;
    double x, y;
    gfx::EmitterRegion band;
};

// The band reaches 30 pixels to both sides of the edge line: for flow 270 in a 1024 view that is
// 994 to 1054. The top edge lies at y 128, not 0, hence 98 to 158. Side bands start at y 208 and
// run to the bottom of the view, while the Horde itself stands at half the view height, 1024 / 2 =
// 512.
const EdgeCase edge_table[] = {
    {0, kDesktopHeight, kWide, 512, {kWide - 30, kWide + 30, 208, 1024}},
    {90, kDesktopHeight, 384, 128, {0, 768, 98, 158}},
    {180, kDesktopHeight, 0, 512, {-30, 30, 208, 1024}},
    {270, kDesktopHeight, 384, 1024, {0, 768, 994, 1054}},
    {0, kTallHeight, kWide, kTallHeight / 2, {kWide - 30, kWide + 30, 208, kTallHeight}},
    {90, kTallHeight, 384, 128, {0, 768, 98, 158}},
    {180, kTallHeight, 0, kTallHeight / 2, {-30, 30, 208, kTallHeight}},
    {270, kTallHeight, 384, kTallHeight, {0, 768, kTallHeight - 30, kTallHeight + 30}},
};

void expect_band(const gfx::EmitterRegion& got, const gfx::EmitterRegion& want) {
    EXPECT_DOUBLE_EQ(got.x_from, want.x_from);
    EXPECT_DOUBLE_EQ(got.x_to, want.x_to);
    EXPECT_DOUBLE_EQ(got.y_from, want.y_from);
    EXPECT_DOUBLE_EQ(got.y_to, want.y_to);
    EXPECT_EQ(got.shape, gfx::EmitterShape::rectangle);
}

// Nine steps and then one pin the move to exactly the tenth frame. The Horde starts at (300, 300),
// which is no expected position in the table, so a missing move cannot pass.
TEST(HordeEdge, TimerTwoPutsTheHordeAndItsBandAtTheFlowEdge) {
    for (const EdgeCase& c : edge_table) {
        SCOPED_TRACE(testing::Message() << "flow " << c.direction << ", view " << c.height);
        HordeStage s(c.direction, c.height);
        EvilHorde* h = s.horde(300, 300);
        ASSERT_NE(h, nullptr);
        s.stage.step(9);
        EXPECT_EQ(h->x, 300) << "it waits 10 frames";
        s.stage.step();
        EXPECT_DOUBLE_EQ(h->x, c.x);
        EXPECT_DOUBLE_EQ(h->y, c.y);
        EXPECT_EQ(h->edge_direction, c.direction);
        ASSERT_TRUE(h->smoke().exists()) << "made after its scene began, it builds its smoke on the move";
        expect_band(band_of(h->smoke()), c.band);
        EXPECT_EQ(h->timer(EvilHorde::kEdgeTimer), -1) << "timer 2 does not restart by itself";
        EXPECT_DOUBLE_EQ(world().depth(h->smoke().system), -999995) << "the smoke draws over everything";
    }
}

// Flow 45 is tried through the timer, then NaN through direct calls, since the edge timer has
// already run out. NaN compares unequal to everything, itself included, so it can match none of
// the four flows. The edge direction keeps its starting value of -1.
TEST(HordeEdge, AFlowOtherThanTheFourLeavesItWhereItStands) {
    HordeStage s(45);
    EvilHorde* h = s.horde(300, 300);
    s.stage.step(10);
    EXPECT_EQ(h->x, 300);
    EXPECT_EQ(h->y, 300);
    EXPECT_EQ(h->edge_direction, -1);
    board_globals().world_direction = std::nan("");
    h->move_to_flow_edge();
    h->on_timer(EvilHorde::kHandTimer);
    h->on_timer(EvilHorde::kFaceTimer);
    EXPECT_TRUE(hands(s.stage).empty());
    EXPECT_TRUE(faces(s.stage).empty());
    EXPECT_EQ(h->x, 300);
}

// The first waits are random, so fifty Hordes are sampled; a single one could hide a wrong bound.
// Both bounds are inclusive. The edge timer is fixed at 10.
TEST(HordeEdge, TimersStartInTheirRanges) {
    HordeStage s;
    for (int i = 0; i < 50; ++i) {
        EvilHorde* h = s.horde();
        EXPECT_GE(h->timer(EvilHorde::kHandTimer), horde_wait_min);
        EXPECT_LE(h->timer(EvilHorde::kHandTimer), horde_wait_max);
        EXPECT_GE(h->timer(EvilHorde::kFaceTimer), horde_wait_min);
        EXPECT_LE(h->timer(EvilHorde::kFaceTimer), horde_wait_max);
        EXPECT_EQ(h->timer(EvilHorde::kEdgeTimer), 10);
        h->destroy();
    }
}

// The Horde and a hand already on its way react differently to a turn: the Horde moves when its
// timer 2 runs out, while the hand keeps the direction it got when it was made, 270 + 180 - 360 =
// 90.
TEST(HordeEdge, TenFramesAfterAScrollTurnItStandsAtTheNewEdgeWhileHandsKeepTheirCourse) {
    HordeStage s(270);
    EvilHorde* h = s.horde();
    s.stage.step(10);
    ASSERT_DOUBLE_EQ(h->y, kDesktopHeight);
    HordlingHand* under_way = s.hand(200, kDesktopHeight + 180);
    under_way->speed = 2;
    // The turn: the controller changes the flow and sets the Horde's timer 2.
    board_globals().world_direction = 90;
    change_world_direction(90);
    EXPECT_EQ(h->timer(EvilHorde::kEdgeTimer), 10);
    s.stage.step(9);
    EXPECT_DOUBLE_EQ(h->y, kDesktopHeight) << "still at the old edge";
    s.stage.step();
    EXPECT_DOUBLE_EQ(h->x, 384);
    EXPECT_DOUBLE_EQ(h->y, 128);
    expect_band(band_of(h->smoke()), {0, 768, 98, 158});
    EXPECT_EQ(under_way->direction, 90) << "a hand under way keeps reaching up";
    EXPECT_NEAR(under_way->x, 200, 1e-6);
    // Screen y grows downwards, so a hand reaching up has a smaller y than at its start.
    EXPECT_LT(under_way->y, kDesktopHeight + 180);
}

// The spread band is the whole view with 30 pixels added on all sides, here -30 to 798 across and
// -30 to about 1395.33 down.
TEST(HordeEdge, TheHerosDeathSpreadsTheBandOverTheViewAndHisRevivalPutsItBack) {
    HordeStage s(0, kTallHeight);
    EvilHorde* h = s.horde();
    s.stage.step(10);
    h->spread_over_view();
    expect_band(band_of(h->smoke()), {-30, kWide + 30, -30, kTallHeight + 30});
    board_globals().world_direction = 90;  // a turn that the Horde has not followed yet
    h->back_to_band();
    // The flow is 90 by now, yet the band expected is the right edge's. It must therefore follow
    // the edge where the Horde stands, not the current flow, or smoke and Horde would part until
    // the edge timer runs out.
    expect_band(band_of(h->smoke()), {kWide - 30, kWide + 30, 208, kTallHeight});
}

// The smoke band's picture along an edge: drawn once the Horde stands there, covering the
// whole edge (a side edge from the status band down), its solid side beyond the edge and
// its ragged side over the board.
struct BandDrawing : public ::testing::Test {
    DrawRecorder rec;
    // gfx holds a pointer to the recorder, which dies with the fixture. Detaching it here also
    // covers a test that an ASSERT ended early.
    void TearDown() override { gfx::set_renderer(nullptr); }
    // The band pictures of the last frame.
    std::vector<gfx::SpriteDraw> bands() const {
        std::vector<gfx::SpriteDraw> out;
        for (const auto& d : rec.draws)
            if (!d.overlay && sprites().info(d.d.sprite).name == "spr_horde_band") out.push_back(d.d);
        return out;
    }
};

// A point of the picture (source pixels from its top left) on the screen.
void picture_point(const gfx::SpriteDraw& d, const SpriteInfo& info, double u, double v, double& x, double& y) {
    // Angles turn counterclockwise while screen y points down, hence the minus before the u term
    // of y. At 90 degrees and scale 1, the point u = 10, v = 0 lands 10 pixels above the origin,
    // and u = 0, v = 10 lands 10 pixels to its right.
    const double a = d.angle * std::numbers::pi / 180, k = info.art_scale;
    x = d.x + u * k * std::cos(a) + v * k * std::sin(a);
    y = d.y - u * k * std::sin(a) + v * k * std::cos(a);
}

// For all four flows, the drawn pieces are turned back into screen points, which are checked along
// the edge for coverage and across it for the side they lie on.
TEST_F(BandDrawing, TheBandLiesAlongTheWholeEdgeWithItsSolidSideBeyondIt) {
    for (double flow : {0.0, 90.0, 180.0, 270.0}) {
        SCOPED_TRACE(testing::Message() << "flow " << flow);
        HordeStage s(flow);
        gfx::set_renderer(&rec);
        s.horde();
        s.stage.step();
        EXPECT_TRUE(bands().empty()) << "nothing before it stands at an edge";
        s.stage.step(9);
        const auto drawn = bands();
        ASSERT_FALSE(drawn.empty());
        const SpriteInfo& info = sprites().info(drawn.front().sprite);
        const bool sideways = flow == 0 || flow == 180;
        const double length = sideways ? kDesktopHeight : kWide;
        // The start values are reversed extremes, so the first piece replaces both.
        double covered_from = 1e9, covered_to = -1e9;
        for (const gfx::SpriteDraw& d : drawn) {
            double x0, y0, x1, y1, sx, sy, rx, ry;
            // The picture's top side, from u = 0 to the full width, runs along the edge. Turning
            // the picture can swap which end has the smaller coordinate, so the minimum and
            // maximum of both ends are taken.
            picture_point(d, info, 0, 0, x0, y0);
            picture_point(d, info, info.width, 0, x1, y1);
            covered_from = std::min(covered_from, sideways ? std::min(y0, y1) : std::min(x0, x1));
            covered_to = std::max(covered_to, sideways ? std::max(y0, y1) : std::max(x0, x1));
            // The middle of the solid part, and the ragged tip.
            picture_point(d, info, info.width / 2.0, (info.box_top + info.box_bottom) / 2, sx, sy);
            // Half a pixel less than the height is the centre of the last pixel row, which still
            // belongs to the picture; the full height would be its outer border.
            picture_point(d, info, info.width / 2.0, info.height - 0.5, rx, ry);
            const bool solid_beyond = flow == 0     ? sx > kWide
                                      : flow == 90  ? sy < 128
                                      : flow == 180 ? sx < 0
                                                    : sy > kDesktopHeight;
            const bool ragged_over_board = flow == 0     ? rx < kWide
                                           : flow == 90  ? ry > 128
                                           : flow == 180 ? rx > 0
                                                         : ry < kDesktopHeight;
            EXPECT_TRUE(solid_beyond) << d.x << ", " << d.y;
            EXPECT_TRUE(ragged_over_board) << d.x << ", " << d.y;
        }
        // On side edges this check and the next together force the start to be exactly 128. On the
        // top and bottom edges the pieces may start left of 0, so there the second check is given
        // a bound that cannot fail.
        EXPECT_LE(covered_from, sideways ? 128 : 0);
        EXPECT_GE(covered_from, sideways ? 128 : -1e9) << "never over the status band";
        EXPECT_GE(covered_to, length);
        // Detached before the next round builds its stage, so that setting up is not recorded.
        gfx::set_renderer(nullptr);
    }
}

// One step is enough here: the arena form does not wait ten frames to take its place as the moving
// Horde does. The set holds the distinct angles, since an edge may need several pieces.
TEST_F(BandDrawing, TheBossArenasHordeDrawsItOnAllFourEdges) {
    HordeStage s;
    gfx::set_renderer(&rec);
    s.stage.game().rt().create<HordeBossRoom>(0, 0);
    s.stage.step();
    std::set<double> angles;
    for (const gfx::SpriteDraw& d : bands()) angles.insert(d.angle);
    EXPECT_EQ(angles, (std::set<double>{0, 90, 180, 270}));
}

// ---------------------------------------------------------------- hands

struct SpawnCase {
    double direction;
    double height;
    bool along_top_or_bottom;
    // The coordinate across the edge (x for sideways flows, else y) of hands and faces.
    double hand_at, face_at;
};

// Hands start 180 pixels beyond the view's border and faces 64 inside it. For flow 90 both count
// from y 0, not from the edge line at 128, giving -180 and 64; the boss arenas place their top
// faces differently.
const SpawnCase spawn_table[] = {
    {0, kDesktopHeight, false, kWide + 180, kWide - 64},
    {90, kDesktopHeight, true, -180, 64},
    {180, kDesktopHeight, false, -180, 64},
    {270, kDesktopHeight, true, kDesktopHeight + 180, kDesktopHeight - 64},
    {0, kTallHeight, false, kWide + 180, kWide - 64},
    {270, kTallHeight, true, kTallHeight + 180, kTallHeight - 64},
};

// The timer handler is called directly 300 times without a step, so the hands are seen as they
// were made, unmoved and with their full life timer. Each call must also set the next wait.
TEST(HordeHands, HandsStartBeyondTheFlowEdgeAndPointIntoTheBoard) {
    constexpr int kHands = 300;
    for (const SpawnCase& c : spawn_table) {
        SCOPED_TRACE(testing::Message() << "flow " << c.direction << ", view " << c.height);
        HordeStage s(c.direction, c.height);
        EvilHorde* h = s.horde();
        for (int i = 0; i < kHands; ++i) {
            h->on_timer(EvilHorde::kHandTimer);
            EXPECT_GE(h->timer(EvilHorde::kHandTimer), horde_wait_min);
            EXPECT_LE(h->timer(EvilHorde::kHandTimer), horde_wait_max);
        }
        const auto made = hands(s.stage);
        ASSERT_EQ(made.size(), static_cast<std::size_t>(kHands));
        double lowest = 1e9, highest = -1e9;
        std::set<double> mirrors;
        for (HordlingHand* hand : made) {
            const double along = c.along_top_or_bottom ? hand->x : hand->y;
            const double across = c.along_top_or_bottom ? hand->y : hand->x;
            EXPECT_EQ(across, c.hand_at);
            EXPECT_EQ(along, std::floor(along)) << "a whole number";
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
            if (c.along_top_or_bottom) {
                // k W / 8 + j: within 64 of an eighth, and never past five eighths + 64.
                EXPECT_LE(std::fmod(along, kWide / 8), 64) << along;
                // An eighth of the width is 96 pixels, so the largest position is 5 * 96 + 64 =
                // 544.
                EXPECT_LE(along, 5 * kWide / 8 + 64);
            } else {
                EXPECT_LE(along, c.height);
            }
            EXPECT_GE(along, 0);
            // Into the board, against the flow, the picture turned the same way.
            const double into = std::fmod(c.direction + 180, 360);
            // The modulo keeps the angle below 360: flow 270 gives 450, which becomes 90, and flow
            // 0 gives 180.
            EXPECT_EQ(hand->direction, into);
            EXPECT_EQ(hand->image_angle, into);
            EXPECT_GE(hand->speed, 1);
            EXPECT_LT(hand->speed, 5);
            EXPECT_EQ(hand->image_index, 0);
            EXPECT_EQ(hand->image_speed, 0);
            EXPECT_EQ(hand->timer(HordlingHand::kLifeTimer), HordlingHand::kLife);
            EXPECT_EQ(std::fabs(hand->image_yscale), 1);
            mirrors.insert(hand->image_yscale);
        }
        EXPECT_EQ(mirrors.size(), 2u) << "mirrored across its length or not, at random";
        // With 300 random hands, some are all but certain to fall near both ends of the range.
        // This check and those on the highest position would notice a range that is too narrow,
        // which the bounds inside the loop cannot.
        EXPECT_LT(lowest, 64);
        if (c.along_top_or_bottom) {
            // Only the left five eighths: nothing from the right part of the edge.
            EXPECT_GE(highest, 5 * kWide / 8);
        } else {
            EXPECT_GT(highest, c.height - 64);
        }
    }
}

// Both ways to a hand are tried: the handler called directly and 400 ordinary frames with the
// timers running.
TEST(HordeHands, TheTutorialLevelShowsTheHordeButNeverAHand) {
    HordeStage s(270, kDesktopHeight, scene::level_tutorial);
    EvilHorde* h = s.horde();
    h->on_timer(EvilHorde::kHandTimer);
    EXPECT_TRUE(hands(s.stage).empty());
    // The timer is cleared first, so that a restart by the handler would show as a value other
    // than -1.
    h->set_timer(EvilHorde::kHandTimer, -1);
    h->on_timer(EvilHorde::kHandTimer);
    EXPECT_EQ(h->timer(EvilHorde::kHandTimer), -1) << "the hand timer is not restarted";
    h->on_timer(EvilHorde::kFaceTimer);
    EXPECT_EQ(faces(s.stage).size(), 1u) << "faces still come";
    s.stage.step(400);
    EXPECT_TRUE(hands(s.stage).empty());
}

struct ReachCase {
    double speed;
};

const ReachCase reach_table[] = {{1}, {2}, {3.5}, {5}};

// The hand keeps its speed for 72 pixels, then brakes through zero into a negative speed, which
// carries it back along the same line until it is removed.
TEST(HordeHands, AHandReachesSeventyTwoPixelsAndItsBrakingWayThenDrawsBackAndGoes) {
    for (const ReachCase& c : reach_table) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        HordeStage s(270);
        const double start = kDesktopHeight + 180;
        HordlingHand* hand = s.hand(400, start);
        hand->speed = c.speed;
        Ref<HordlingHand> ref(hand);
        double reach = 0;
        int frames = 0;
        bool turned = false;
        // The frame limit ends the test if the hand is never removed; the Ref check after the loop
        // then fails.
        while (ref && frames < 600) {
            s.stage.step();
            ++frames;
            // The step may have removed the hand, and the raw pointer must not be read after that.
            if (!ref) break;
            reach = std::max(reach, start - hand->y);
            EXPECT_NEAR(hand->x, 400, 1e-6) << "along one line";
            EXPECT_EQ(hand->image_index, hand->speed < 0 ? 1 : 0) << "frame 1 while drawing back";
            if (hand->speed < 0) turned = true;
        }
        EXPECT_TRUE(turned);
        // This is the braking distance v * v / (2 * a) with a = 0.1 per frame. Speed 1 gives 72 +
        // 5 = 77 pixels and speed 5 gives 72 + 125 = 197. The tolerance below grows with the speed
        // because the hand moves in whole frames and can overshoot by about one step.
        const double expected = 72 + c.speed * c.speed / 0.2;
        EXPECT_NEAR(reach, expected, c.speed + 1);
        EXPECT_FALSE(ref) << "removed once it has drawn back out of the scene";
        EXPECT_GT(frames, HordlingHand::kLife);
    }
}

// At speed 1 the hand gets about 77 pixels of the 180 between its start and the view, so its y
// stays near 1127, above the 1024 where the view ends.
TEST(HordeHands, ASlowHandTurnsBackWhileItsPointIsStillOutsideTheView) {
    HordeStage s(270);
    HordlingHand* hand = s.hand(400, kDesktopHeight + 180);
    hand->speed = 1;
    double nearest = 1e9;
    for (int i = 0; i < 200; ++i) {
        s.stage.step();
        nearest = std::min(nearest, hand->y);
        // Once the hand is clearly drawing back it cannot come nearer, so the loop may stop.
        if (hand->speed < -0.5) break;
    }
    EXPECT_GT(nearest, kDesktopHeight);
}

// With speed 0 the hand stays outside the scene for its whole life. Being outside must not remove
// it before the life timer ends, since hands are created outside the view in the first place.
TEST(HordeHands, AHandOutsideTheSceneStaysUntilItsTimeIsUp) {
    HordeStage s(180);
    HordlingHand* hand = s.hand(-2000, 500);
    hand->speed = 0;
    ASSERT_TRUE(hand->outside_scene());
    Ref<HordlingHand> ref(hand);
    s.stage.step(HordlingHand::kLife - 1);
    EXPECT_TRUE(ref) << "it may lie outside while it comes in";
    s.stage.step();
    EXPECT_FALSE(ref);
}

// The counterpart of the test before: when the life timer ends, a hand that is still inside the
// scene must stay, or it would vanish in full view.
TEST(HordeHands, AHandInsideTheSceneIsKeptAfterItsTime) {
    HordeStage s(180);
    HordlingHand* hand = s.hand(300, 500);
    hand->speed = 0;
    Ref<HordlingHand> ref(hand);
    s.stage.step(HordlingHand::kLife + 30);
    EXPECT_TRUE(ref);
}

// ---------------------------------------------------------------- the catch

struct CatchLog {
    // The hook is a plain function pointer and carries no state of its own, so the log is static.
    // It outlives a test, and reset must run before the next one counts.
    static inline int calls = 0;
    static inline bool answer = true;
    static inline Entity* last_hero = nullptr;
    static bool catch_hero(Entity& hero, HordlingHand& hand) {
        ++calls;
        last_hero = &hero;
        EXPECT_TRUE(hand.alive());
        return answer;
    }
    static void reset(bool a) {
        calls = 0;
        answer = a;
        last_hero = nullptr;
    }
};

// A fast hand reaching up from below the view toward a hero standing at (x, 900).
struct CatchScene {
    // Members are built in the order of their declaration: the stage first, then the hooks, and
    // the hooks object is destroyed before the stage. The hero and the hand are created in the
    // body, once both are in place.
    explicit CatchScene(double hero_x, bool answer = true) : hooks(HordeHooks{&CatchLog::catch_hero}) {
        CatchLog::reset(answer);
        hero = s.stage.game().rt().create<TestHero>(hero_x, 900);
        hand = s.hand(384, kDesktopHeight + 180);
        // At speed 5 the hand's origin rises about 197 pixels, from 1204 to about 1007. That is
        // still below the hero at 900, so the touch depends on the extent of the hand's shape and
        // not on its origin.
        hand->speed = 5;
    }
    // Runs the hand's whole life.
    void run() {
        Ref<HordlingHand> ref(hand);
        for (int i = 0; i < 600 && ref; ++i) s.stage.step();
    }
    HordeStage s{270};
    ScopedHordeHooks hooks;
    TestHero* hero = nullptr;
    HordlingHand* hand = nullptr;
};

// Counts the frames of contact independently, through the runtime's overlap test after each step,
// and compares them with the calls of the hook. A catch that succeeds sets caught to 1 but does
// not stop further calls.
TEST(HordeCatch, AHandThatTouchesTheHeroCatchesHimInEveryFrameOfTheContact) {
    CatchScene c(384);
    Ref<HordlingHand> ref(c.hand);
    int touching = 0;
    double caught = 0;
    for (int i = 0; i < 600 && ref; ++i) {
        c.s.stage.step();
        if (!ref) break;
        if (Runtime::overlaps(*c.hand, *c.hero)) ++touching;
        // Copied while the hand exists, because it is gone when the loop ends.
        caught = c.hand->caught;
    }
    // With a single frame of contact, one call per frame and one call per hand would look the
    // same.
    ASSERT_GT(touching, 1);
    EXPECT_EQ(CatchLog::calls, touching) << "a thrown hero is the hero's business, not the hand's";
    EXPECT_EQ(CatchLog::last_hero, c.hero);
    EXPECT_EQ(caught, 1);
}

TEST(HordeCatch, AHandAsksAgainWhileTheHeroRefusesTheCatch) {
    CatchScene c(384, false);
    c.run();
    EXPECT_GT(CatchLog::calls, 1) << "every frame of the touch";
}

// The hero stands at x 64, 320 pixels beside the hand's line at 384.
TEST(HordeCatch, AHandThatMissesCatchesNoOne) {
    CatchScene c(64);
    c.run();
    EXPECT_EQ(CatchLog::calls, 0);
}

TEST(HordeCatch, TheChallengeHeroIsCaughtToo) {
    HordeStage s(270);
    ScopedHordeHooks hooks(HordeHooks{&CatchLog::catch_hero});
    CatchLog::reset(true);
    auto* other = s.stage.game().rt().create<TestChallengeHero>(384, 900);
    HordlingHand* hand = s.hand(384, kDesktopHeight + 180);
    hand->speed = 5;
    // The hand needs about 72 / 5, or 15, frames at full speed and 5 / 0.1 = 50 to brake, so after
    // 60 frames it is almost at its farthest point.
    s.stage.step(60);
    EXPECT_GE(CatchLog::calls, 1);
    EXPECT_EQ(CatchLog::last_hero, other);
}

// The places and the speed are those of the scene in which a hand does touch the hero, so the
// contact happens and an empty hook is what gets tested. It must neither be called nor count as a
// catch.
TEST(HordeCatch, WithoutAHeroHookATouchDoesNothing) {
    HordeStage s(270);
    ScopedHordeHooks hooks(HordeHooks{});
    auto* hero = s.stage.game().rt().create<TestHero>(384, 900);
    HordlingHand* hand = s.hand(384, kDesktopHeight + 180);
    hand->speed = 5;
    s.stage.step(60);
    EXPECT_TRUE(hero->alive());
    EXPECT_EQ(hand->caught, 0);
}

// ---------------------------------------------------------------- faces

TEST(HordeFaces, AFaceFadesInOverFourteenFramesOutOverFourteenAndGoesAtNinety) {
    // Alpha changes by 0.05 a frame and peaks at 14 * 0.05 = 0.7; frame 15 is back at 0.65 and
    // frame 28 at 0. The flag alpha_up already drops in frame 14, the frame of the peak.
    HordeStage s(270);
    HordeFace* f = s.face(300, 900);
    Ref<HordeFace> ref(f);
    EXPECT_EQ(f->image_alpha, 0);
    EXPECT_EQ(f->timer(HordeFace::kFadeTimer), 90);
    for (int frame = 1; frame <= 28; ++frame) {
        s.stage.step();
        const double expected = frame <= 14 ? 0.05 * frame : 0.7 - 0.05 * (frame - 14);
        EXPECT_NEAR(f->image_alpha, expected, 1e-9) << "frame " << frame;
        EXPECT_EQ(f->alpha_up, frame < 14 ? 1 : 0) << "frame " << frame;
    }
    // Compared exactly, unlike the values in the loop: repeated steps of 0.05 may leave a tiny
    // rest, and the fade has to end at a true zero.
    EXPECT_EQ(f->image_alpha, 0);
    s.stage.step(89 - 28);
    ASSERT_TRUE(ref);
    EXPECT_EQ(f->image_alpha, 0) << "it stays invisible";
    s.stage.step();
    EXPECT_FALSE(ref) << "removed at frame 90";
}

// The timer removes a face that is invisible when it runs out. Otherwise it is set to 20 frames,
// longer than the 0.5 / 0.05 = 10 frames that the remaining fade takes, so the second look finds
// the face gone dark.
TEST(HordeFaces, AFaceStillShowingAtItsTimeLooksAgainTwentyFramesLater) {
    HordeStage s(270);
    HordeFace* f = s.face(300, 900);
    Ref<HordeFace> ref(f);
    s.stage.step(89);
    f->image_alpha = 0.5;  // still showing when its time comes: 10 frames to fade out
    s.stage.step();
    ASSERT_TRUE(ref);
    EXPECT_EQ(f->timer(HordeFace::kFadeTimer), 20);
    s.stage.step(19);
    EXPECT_TRUE(ref);
    s.stage.step();
    EXPECT_FALSE(ref);
}

struct SwayCase {
    double direction;
    double dx, dy;  // the unit vector of its angle on the screen
};

// Screen y points down, so angle 90 is (0, -1), which is up.
const SwayCase sway_table[] = {{0, 1, 0}, {90, 0, -1}, {180, -1, 0}, {270, 0, 1}};

// The phase t advances by 4 degrees a frame, in radians, so a full turn takes 360 / 4 = 90 frames.
TEST(HordeFaces, AFaceSwaysFiftyPixelsAlongItsAngleWithAPeriodOfNinetyFrames) {
    constexpr double step = 4 * std::numbers::pi / 180;
    for (const SwayCase& c : sway_table) {
        SCOPED_TRACE(testing::Message() << "flow " << c.direction);
        HordeStage s(c.direction);
        HordeFace* f = s.face(300, 600);
        // The place of creation is kept in xx and yy as the centre of the sway, while x and y move
        // around it.
        EXPECT_EQ(f->xx, 300);
        EXPECT_EQ(f->yy, 600);
        EXPECT_EQ(f->angle, c.direction) << "pointing out of the board at the flow edge";
        EXPECT_EQ(f->amplitude, 50);
        EXPECT_GE(f->t, 0);
        EXPECT_LT(f->t, 3);
        EXPECT_GE(f->image_speed, 0.1);
        EXPECT_LT(f->image_speed, 0.2);
        // The starting phase is random, so expected positions are worked out from it and not from
        // zero.
        const double t0 = f->t;
        std::vector<double> along;
        for (int i = 1; i <= 60; ++i) {
            s.stage.step();
            EXPECT_NEAR(f->t, t0 + i * step, 1e-9);
            const double reach = 50 * std::sin(t0 + i * step);
            EXPECT_NEAR(f->x, 300 + reach * c.dx, 1e-9);
            EXPECT_NEAR(f->y, 600 + reach * c.dy, 1e-9);
            // The offset from the centre projected on the sway direction: one signed number that
            // means the same for all four angles.
            along.push_back((f->x - 300) * c.dx + (f->y - 600) * c.dy);
        }
        // Half a period (45 frames) later it stands on the other side of its centre.
        for (int i = 0; i + 45 < 60; ++i) EXPECT_NEAR(along[i + 45], -along[i], 1e-9);
    }
}

// ---------------------------------------------------------------- faces from the Horde

TEST(HordeFaces, TheHordeShowsFacesSixtyFourPixelsInsideItsEdge) {
    // Positions are read from xx and yy, the centre of the sway, and not from x and y, which
    // include the swing. Along the top and bottom edges the faces follow the same pattern of
    // eighths as the hands.
    for (const SpawnCase& c : spawn_table) {
        SCOPED_TRACE(testing::Message() << "flow " << c.direction << ", view " << c.height);
        HordeStage s(c.direction, c.height);
        EvilHorde* h = s.horde();
        for (int i = 0; i < 100; ++i) h->on_timer(EvilHorde::kFaceTimer);
        EXPECT_GE(h->timer(EvilHorde::kFaceTimer), horde_wait_min);
        EXPECT_LE(h->timer(EvilHorde::kFaceTimer), horde_wait_max);
        const auto made = faces(s.stage);
        ASSERT_EQ(made.size(), 100u);
        for (HordeFace* f : made) {
            const double along = c.along_top_or_bottom ? f->xx : f->yy;
            EXPECT_EQ(c.along_top_or_bottom ? f->yy : f->xx, c.face_at);
            EXPECT_GE(along, 0);
            if (c.along_top_or_bottom) EXPECT_LE(std::fmod(along, kWide / 8), 64);
            else EXPECT_LE(along, c.height);
            EXPECT_EQ(f->angle, c.direction);
        }
    }
}

// ---------------------------------------------------------------- the boss arenas

TEST(HordeBossRoom, SmokeRisesOnAllFourEdgesAndNoHandComes) {
    // One particle system serves all four bands, hence a single system more than before. Since one
    // emitter region cannot show four bands, the particles themselves are searched for smoke
    // beyond each edge.
    HordeStage s(270);
    const int before = live_systems();
    auto* room = s.stage.game().rt().create<HordeBossRoom>(0, 0);
    ASSERT_TRUE(room->smoke().exists());
    EXPECT_EQ(live_systems(), before + 1);
    EXPECT_GE(room->timer(HordeBossRoom::kFaceTimer), horde_wait_min);
    EXPECT_LE(room->timer(HordeBossRoom::kFaceTimer), horde_wait_max);
    // Zones that only one band's smoke reaches (particles drift at most 60 pixels).
    const double w = kWide, h = kDesktopHeight;
    bool right = false, top = false, left = false, bottom = false;
    for (int i = 0; i < 300 && !(right && top && left && bottom); ++i) {
        s.stage.step();
        for (const gfx::Particle& p : world().particles(room->smoke().system)) {
            // The margins leave out the corners, where smoke from a neighbouring band could pass
            // for this one's.
            if (p.x > w && p.y > 250 && p.y < h - 100) right = true;
            if (p.y < 128 && p.x > 100 && p.x < w - 100) top = true;
            if (p.x < 0 && p.y > 250 && p.y < h - 100) left = true;
            if (p.y > h && p.x > 100 && p.x < w - 100) bottom = true;
        }
    }
    EXPECT_TRUE(right);
    EXPECT_TRUE(top);
    EXPECT_TRUE(left);
    EXPECT_TRUE(bottom);
    // The preset's own stream goes on from the band set last.
    expect_band(band_of(room->smoke()), {0, w, h, h + 30});
    s.stage.step(300);
    EXPECT_TRUE(hands(s.stage).empty()) << "the boss arenas have no hands";
}

// The 200 direct calls make it all but certain that all four edges turn up. Here the top faces
// stand at 192, which is 64 below the edge line at 128, and the side faces keep between 192 and 64
// above the bottom.
TEST(HordeBossRoom, FacesComeOnAllFourEdgesTurnedOutOfTheBoard) {
    HordeStage s(270, kTallHeight);
    auto* room = s.stage.game().rt().create<HordeBossRoom>(0, 0);
    for (int i = 0; i < 200; ++i) room->on_timer(HordeBossRoom::kFaceTimer);
    EXPECT_GE(room->timer(HordeBossRoom::kFaceTimer), horde_wait_min);
    EXPECT_LE(room->timer(HordeBossRoom::kFaceTimer), horde_wait_max);
    std::set<double> angles;
    const double w = kWide, h = kTallHeight;
    for (HordeFace* f : faces(s.stage)) {
        angles.insert(f->angle);
        if (f->angle == 0 || f->angle == 180) {
            EXPECT_EQ(f->xx, f->angle == 0 ? w - 64 : 64);
            EXPECT_GE(f->yy, 192);
            EXPECT_LE(f->yy, h - 64);
        } else {
            EXPECT_EQ(f->yy, f->angle == 90 ? 192 : h - 64);
            EXPECT_GE(f->xx, 64);
            EXPECT_LE(f->xx, w - 64);
        }
    }
    EXPECT_EQ(angles, (std::set<double>{0, 90, 180, 270}));
}

// ---------------------------------------------------------------- particle systems

TEST(HordeParticles, APlacedHordeBuildsItsSmokeAtSceneStartAndFreesItAtSceneEnd) {
    HordeStage s(270, kDesktopHeight, kHordeScene);
    Runtime& r = s.stage.game().rt();
    // This Horde comes from the scene's layout, so the test has to look it up by kind instead of
    // getting it from create.
    r.activate_kind(kind::evil_horde);
    auto* h = static_cast<EvilHorde*>(r.first(kind::evil_horde));
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->smoke().exists()) << "built at scene start";
    const gfx::EmitterRegion unmoved = band_of(h->smoke());
    EXPECT_EQ(unmoved.x_from, -384) << "off screen until the Horde moves to its edge";
    auto* room = r.create<HordeBossRoom>(0, 0);
    ASSERT_TRUE(room->smoke().exists());
    s.stage.step(10);
    // The ids are copied now because the Horde and the room, and the effects they hold, do not
    // survive the change of scene.
    const gfx::ParticleSystemId horde_system = h->smoke().system, room_system = room->smoke().system;
    EXPECT_TRUE(world().exists(horde_system));
    r.goto_scene(kEmptyScene);
    s.stage.step();
    EXPECT_FALSE(world().exists(horde_system));
    EXPECT_FALSE(world().exists(room_system));
}

TEST(HordeParticles, NoSystemIsLeftWhenTheSceneEnds) {
    HordeStage s(90);
    Runtime& r = s.stage.game().rt();
    r.goto_scene(kEmptyScene);
    s.stage.step();
    // The baseline is taken in the empty scene and compared with the empty scene again at the end,
    // so systems that belong to the stage scene cannot distort it.
    const int before = live_systems();
    r.goto_scene(stage_scene);
    s.stage.step();
    r.create<EvilHorde>(384, 0);
    r.create<HordeBossRoom>(0, 0);
    s.stage.step(200);
    // One system for the Horde and one for the arena form, still the same two after 200 frames of
    // moving and streaming.
    EXPECT_EQ(live_systems(), before + 2);
    r.goto_scene(kEmptyScene);
    s.stage.step();
    EXPECT_EQ(live_systems(), before);
}

TEST(HordeParticles, RemovingEitherHordeFreesItsSystem) {
    HordeStage s;
    const int before = live_systems();
    EvilHorde* h = s.horde();
    s.stage.step(10);
    auto* room = s.stage.game().rt().create<HordeBossRoom>(0, 0);
    EXPECT_EQ(live_systems(), before + 2);
    h->destroy();
    room->destroy();
    // Checked before the next step, so a system freed merely by a later cleanup would fail here.
    // The check after the step makes sure that the count does not change again.
    EXPECT_EQ(live_systems(), before) << "freed at once by the destroy handlers";
    s.stage.step();
    EXPECT_EQ(live_systems(), before);
}

}  // namespace
}  // namespace pelg::board::test
