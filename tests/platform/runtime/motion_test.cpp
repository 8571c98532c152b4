/*
 * Checks how far entities, paths, animations and background layers advance per frame. Each test
 * sets speeds or positions by hand, steps a known number of frames and compares with sums worked
 * out beforehand. The update order matters to the numbers: friction and gravity change the speed
 * before the move of the same frame. Values that pass through angles are compared with a small
 * tolerance.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>

#include "platform/runtime/path.hpp"
#include "runtime_fixture.hpp"

namespace pelg::test {
namespace {

using ::testing::ElementsAre;

class Motion : public ::testing::Test {
protected:
    Game game{Options{}, bare_hooks()};
    Runtime& rt = game.rt();
};

TEST_F(Motion, SpeedAndDirectionMoveCounterclockwiseWithYDown) {
    struct Case {
        double direction, dx, dy;
    };
    // Angles are in degrees and y grows downwards, so 90 means up, with dy = -3, and 270 means
    // down.
    for (const Case c : {Case{0, 3, 0}, Case{90, 0, -3}, Case{180, -3, 0}, Case{270, 0, 3}}) {
        Block* b = rt.create<Block>(100, 100);
        b->speed = 3;
        b->direction = c.direction;
        game.step();
        EXPECT_NEAR(b->x, 100 + c.dx, 1e-9) << c.direction;
        EXPECT_NEAR(b->y, 100 + c.dy, 1e-9) << c.direction;
        // xprevious keeps the position from before this frame's move.
        EXPECT_DOUBLE_EQ(b->xprevious, 100);
        b->destroy();
    }
}

TEST_F(Motion, FrictionSlowsToRestAndGravityPullsAlongItsDirection) {
    Block* f = rt.create<Block>(0, 0);
    f->speed = 1;
    // Taken off before each move and stopped at zero, not below: the speed goes 1, 0.6, 0.2, 0.
    f->friction = 0.4;
    game.step(5);
    EXPECT_DOUBLE_EQ(f->speed, 0);
    EXPECT_NEAR(f->x, 0.6 + 0.2, 1e-9);  // 0.6, then 0.2, then rest

    Block* g = rt.create<Block>(0, 0);
    g->gravity = 0.5;
    g->gravity_direction = 270;  // down
    // The pull is added before the move, so the frames cover 0.5 and 1.0; adding it afterwards
    // would give 0 and 0.5.
    game.step(2);
    EXPECT_NEAR(g->y, 0.5 + 1.0, 1e-9);
    EXPECT_NEAR(g->vspeed(), 1.0, 1e-9);
    EXPECT_NEAR(g->direction, 270, 1e-9);
}

TEST_F(Motion, MotionPartsRoundTrip) {
    Block* b = rt.create<Block>(0, 0);
    b->set_motion(3, -4);
    EXPECT_DOUBLE_EQ(b->speed, 5);
    EXPECT_NEAR(b->hspeed(), 3, 1e-9);
    EXPECT_NEAR(b->vspeed(), -4, 1e-9);
    // Only the horizontal part is cleared; the vertical -4 stays, which turns the direction to
    // straight up, 90.
    b->set_hspeed(0);
    EXPECT_NEAR(b->direction, 90, 1e-9);
}

TEST_F(Motion, APathIsFollowedAtItsSpeedAndEndsWithAPathEndEvent) {
    // The length is 100 + 50; no leg back to the start is counted.
    const PathId p = paths().add(PathDef{{{0, 0}, {100, 0}, {100, 50}}, false});
    EXPECT_DOUBLE_EQ(paths().length(p), 150);
    Recorder* r = make_recorder(rt, "R", 0, 0);
    r->path_start(p, 30, PathEnd::stop, true);
    Recorder::log().clear();
    // At 30 a frame: 90 after three frames, 120 after four, which is 20 down the second leg, and
    // 150, the end, after five. The sixth frame adds nothing.
    game.step(3);
    EXPECT_NEAR(r->x, 90, 1e-9);
    EXPECT_NEAR(r->direction, 0, 1e-9);
    game.step();
    EXPECT_NEAR(r->x, 100, 1e-9);
    EXPECT_NEAR(r->y, 20, 1e-9);
    EXPECT_NEAR(r->direction, 270, 1e-9);  // heading down the second leg
    game.step(2);
    EXPECT_NEAR(r->y, 50, 1e-9);
    EXPECT_THAT(only(Recorder::log(), {"path_end"}), ElementsAre("R:path_end"));
    EXPECT_EQ(r->path_index, no_path);
    // The path was dropped at its end, so further frames raise no second event.
    game.step(2);
    EXPECT_THAT(only(Recorder::log(), {"path_end"}), ElementsAre("R:path_end"));
}

TEST_F(Motion, PathEndActionsRestartReverseAndRelativeStart) {
    const PathId p = paths().add(PathDef{{{0, 0}, {100, 0}}, false});
    Block* restart = rt.create<Block>(0, 0);
    restart->path_start(p, 40, PathEnd::restart, true);
    Block* reverse = rt.create<Block>(0, 0);
    reverse->path_start(p, 40, PathEnd::reverse, true);
    Block* relative = rt.create<Block>(500, 300);
    relative->path_start(p, 50, PathEnd::stop, false);
    // Restart carries the extra 20 over to the beginning, giving 20; reverse carries it backwards
    // from the end, giving 80 with a negative speed. The relative one covers 2 × 50 from its own
    // start at 500 and stops at 600.
    game.step(3);  // 120 px along a 100 px path
    EXPECT_NEAR(restart->x, 20, 1e-9);
    EXPECT_NEAR(reverse->x, 80, 1e-9);
    EXPECT_LT(reverse->path_speed, 0);
    EXPECT_NEAR(reverse->direction, 180, 1e-9);
    EXPECT_NEAR(relative->x, 600, 1e-9);
    EXPECT_NEAR(relative->y, 300, 1e-9);
}

TEST_F(Motion, APathPositionSetDirectlyPlacesTheEntity) {
    const PathId p = paths().add(PathDef{{{0, 0}, {0, 200}}, false});
    Block* b = rt.create<Block>(0, 0);
    b->path_start(p, 0, PathEnd::stop, true);
    // The position is a fraction of the path's length, 0.25 × 200 = 50, and it is applied even
    // though the path speed is 0.
    b->path_position = 0.25;
    game.step();
    EXPECT_NEAR(b->y, 50, 1e-9);
}

TEST_F(Motion, AnimationAdvancesByItsSpeedAndWrapsWithAnEvent) {
    SpriteInfo four;
    four.name = "test_four_frames";
    four.frames = 4;
    const SpriteId s = sprites().add(four);
    Recorder* r = make_recorder(rt, "R", 300, 300);
    r->sprite_index = s;
    r->image_speed = 0.5;
    Recorder::log().clear();
    // 7 × 0.5 = 3.5 is still short of the 4 frames; the eighth step reaches 4, wraps to 0 and
    // raises the event.
    game.step(7);
    EXPECT_DOUBLE_EQ(r->image_index, 3.5);
    EXPECT_THAT(only(Recorder::log(), {"animation_end"}), ElementsAre());
    game.step();
    EXPECT_DOUBLE_EQ(r->image_index, 0);
    EXPECT_THAT(only(Recorder::log(), {"animation_end"}), ElementsAre("R:animation_end"));
}

TEST_F(Motion, BackgroundLayersScrollByTheirSpeedEveryFrame) {
    // Has to be a reference: the speeds must reach the scene's own layer, and the scrolled
    // position is read back through it.
    Background& bg = rt.scene_state().backgrounds[3];
    bg.hspeed = 2;
    bg.vspeed = -1;
    game.step(4);
    EXPECT_DOUBLE_EQ(bg.x, 8);
    EXPECT_DOUBLE_EQ(bg.y, -4);
}

}  // namespace
}  // namespace pelg::test
