/*
 * Runs the frame loop headlessly with small sets of entities and checks which handlers fire, in
 * which order and for whom. Recorder entities append lines such as "A:step" to a shared log; a
 * test builds its entities, clears the log, steps the game and compares the lines. The clearing
 * has to come after the set-up, because creating a Recorder writes a line too. Input and service
 * replies are queued or scripted beforehand and reach the entities only inside step.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/runtime/path.hpp"
#include "runtime_fixture.hpp"

namespace pelg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// GoogleTest builds this fixture anew for each test, so entities, scripts and depths don't carry
// over from one test to the next.
class FrameOrder : public ::testing::Test {
protected:
    Game game{Options{}, bare_hooks()};
    // A reference to the log all Recorders write to, so clearing it here clears it for them as
    // well.
    std::vector<std::string>& log = Recorder::log();
};

TEST_F(FrameOrder, EveryPhaseRunsInItsPlaceAndEntitiesGoInCreationOrder) {
    SpriteInfo one;
    one.name = "test_one_frame";
    const SpriteId pic = sprites().add(one);
    Recorder* a = make_recorder(game.rt(), "A", 100, 100);
    // With boxes reaching 10 to each side, A spans 90 to 110 and B 95 to 115: they collide, and
    // the touch at x = 100 lands on both.
    Recorder* b = make_recorder(game.rt(), "B", 105, 100);
    for (Recorder* r : {a, b}) {
        r->sprite_index = pic;  // one frame: its animation ends every frame
        r->mask.shape = Mask::Shape::rectangle;
    }
    // A timer set to 1 fires in the very next frame. Only A has one, so the list below holds no
    // timer line for B.
    a->set_timer(0, 1);
    game.rt().queue_key({"K", true});
    game.rt().queue_touch({TouchEvent::Type::press, 0, 100, 100});
    game.rt().queue_reply({"store", "purchase", 1, {}});
    log.clear();
    game.step();
    // Each phase finishes for A and B before the next begins. The single press gives three pairs
    // of lines: pressed for the entities under it, screen_pressed, and held already in the same
    // frame. The one contact is reported from both sides.
    EXPECT_THAT(log, ElementsAreArray(std::vector<std::string>{
                         "A:begin",          "B:begin",   "A:timer0",  "A:key_down_K",
                         "B:key_down_K",     "A:pressed", "B:pressed", "A:screen_pressed",
                         "B:screen_pressed", "A:held",    "B:held",    "A:reply_purchase",
                         "B:reply_purchase", "A:step",    "B:step",    "A:collision_B",
                         "B:collision_A",    "A:end",     "B:end",     "A:animation_end",
                         "B:animation_end",  "A:draw",    "B:draw",    "A:overlay",
                         "B:overlay",
                     }));
}

TEST_F(FrameOrder, WorldDrawsLargerDepthFirstAndTiesInCreationOrder) {
    Recorder* a = make_recorder(game.rt(), "A", 0, 0);
    Recorder* b = make_recorder(game.rt(), "B", 0, 0);
    Recorder* c = make_recorder(game.rt(), "C", 0, 0);
    Recorder* hidden = make_recorder(game.rt(), "H", 0, 0);
    // A and C share depth 5 while B has 10, so B is drawn first and the tie must fall back to
    // creation order; a sort that isn't stable would break this.
    a->depth = 5;
    b->depth = 10;
    c->depth = 5;
    hidden->visible = false;
    log.clear();
    game.step();
    EXPECT_THAT(only(log, {"draw"}), ElementsAre("B:draw", "A:draw", "C:draw"));
    // The overlay pass uses the same depth order and also leaves out the invisible entity.
    EXPECT_THAT(only(log, {"overlay"}), ElementsAre("B:overlay", "A:overlay", "C:overlay"));
}

TEST_F(FrameOrder, ThingsDrawnAtADepthGoAmongTheEntities) {
    Recorder* a = make_recorder(game.rt(), "A", 0, 0);
    Recorder* b = make_recorder(game.rt(), "B", 0, 0);
    a->depth = 10;
    b->depth = 5;
    game.rt().extra_draws = [&](std::vector<ExtraDraw>& out) {
        out.push_back({5, [&] { log.push_back("P5:draw"); }});  // after the entities of its own depth
        // Pushed second but drawn before P5: the depth decides between them, not the order in the
        // vector.
        out.push_back({7, [&] { log.push_back("P7:draw"); }});
    };
    log.clear();
    game.step();
    // Depths 10, 7, 5, 5 in turn; B comes before P5 because an entity goes ahead of an extra draw
    // of equal depth.
    EXPECT_THAT(only(log, {"draw"}), ElementsAre("A:draw", "P7:draw", "B:draw", "P5:draw"));
}

TEST_F(FrameOrder, AnEntityMadeDuringAPhaseJoinsFromTheNextPhase) {
    Recorder* a = make_recorder(game.rt(), "A", 0, 0);
    a->spawn_in_step = "N";
    log.clear();
    // The create line carries "?" because the handler runs before the new entity has been given
    // its tag.
    game.step();
    // Its create handler runs at once, its first step is the next frame's; it still
    // gets this frame's end step and drawing.
    EXPECT_THAT(only(log, {"create", "step", "end"}), ElementsAre("A:step", "?:create", "A:end", "N:end"));
    log.clear();
    game.step();
    EXPECT_THAT(only(log, {"step"}), ElementsAre("A:step", "N:step"));
}

TEST_F(FrameOrder, AChildRunsItsParentsHandlerFirstAndCountsAsItsParent) {
    // The cast is sound because the number passed is ChildRecorder's own, so a non-null result is
    // of that type.
    auto* c = static_cast<ChildRecorder*>(game.rt().create(ChildRecorder::kind_number, 0, 0));
    c->tag = "C";
    Block* q = game.rt().create<Block>(0, 0);
    log.clear();
    game.step();
    EXPECT_THAT(only(log, {"step", "child_step"}), ElementsAre("C:step", "C:child_step"));
    EXPECT_TRUE(c->is(Recorder::kind_number));
    EXPECT_TRUE(c->is(group_touchable));  // the parent's group
    EXPECT_FALSE(q->is(Recorder::kind_number));
    // No plain Recorder exists, so this 1 is the child counted under its parent's kind; the Block
    // adds nothing.
    EXPECT_EQ(game.rt().count(Recorder::kind_number), 1);
    EXPECT_EQ(game.rt().count(group_touchable), 1);
    EXPECT_EQ(game.rt().count(ChildRecorder::kind_number), 1);
}

TEST_F(FrameOrder, CreationByNumberAndUnknownNumbers) {
    // A registered number gives an entity; the refused numbers below give null, so callers that
    // take numbers from data have to check.
    EXPECT_NE(game.rt().create(Block::kind_number, 1, 2), nullptr);
    EXPECT_EQ(game.rt().create(9199, 1, 2), nullptr);             // nothing registered there
    EXPECT_EQ(game.rt().create(group_touchable, 1, 2), nullptr);  // a group has no instances of its own
    EXPECT_EQ(game.rt().create(-5, 1, 2), nullptr);
    EXPECT_EQ(kinds().find("test_block")->number, Block::kind_number);
}

TEST_F(FrameOrder, ReleaseOnAndOffAnEntityAndHeldOnlyWhileDown) {
    make_recorder(game.rt(), "A", 100, 100);
    // Each script line starts with its frame. The press in frame 0 is held in frames 0 and 1, and
    // the release in frame 2 ends that before held would run again. The tap in frame 4 brings its
    // own release.
    game.script("0 press 0 100 100\n2 release 0 300 300\n4 tap 100 100\n");
    log.clear();
    // Covers frames 0 to 6, which leaves room for the tap's release after frame 4.
    game.step(7);
    EXPECT_THAT(only(log, {"pressed", "released", "screen_released", "held"}),
                ElementsAre("A:pressed", "A:held", "A:held", "A:screen_released",  // released away from it
                            "A:pressed", "A:held", "A:released", "A:screen_released"));
}

TEST_F(FrameOrder, OnlyFingerZeroRunsTouchHandlersButAllFingersAreRead) {
    make_recorder(game.rt(), "A", 100, 100);
    // Finger 2 lands right on A, so a missing handler line can't be blamed on the position.
    game.script("0 press 2 100 100\n1 move 2 150 120\n");
    log.clear();
    game.step(2);
    EXPECT_TRUE(only(log, {"pressed", "screen_pressed", "held"}).empty());
    EXPECT_TRUE(game.rt().touches()[2].down);
    EXPECT_DOUBLE_EQ(game.rt().touches()[2].x, 150);
    EXPECT_FALSE(game.rt().touches()[0].down);
}

TEST_F(FrameOrder, OutsideViewAndViewBoundaryFireEveryFrameTheyHold) {
    // The boxes span x 290 to 310, -10 to 10 and -110 to -90: inside the view, across its left
    // edge and wholly beyond it.
    make_recorder(game.rt(), "in", 300, 300);
    make_recorder(game.rt(), "edge", 0, 300);  // its box crosses the left edge
    make_recorder(game.rt(), "out", -100, 300);
    log.clear();
    // Two frames without movement give each line twice, so the handlers follow the state and not
    // the moment of crossing.
    game.step(2);
    EXPECT_THAT(only(log, {"outside", "boundary"}),
                ElementsAre("edge:boundary", "out:outside", "edge:boundary", "out:outside"));
}

TEST_F(FrameOrder, UserEventsRunAtOnce) {
    Recorder* a = make_recorder(game.rt(), "A", 0, 0);
    log.clear();
    // No step is needed: the handler has run by the time the call returns. The number 16 below is
    // ignored.
    a->event_user(15);
    a->event_user(16);  // there are sixteen: 0 to 15
    EXPECT_THAT(log, ElementsAre("A:user15"));
}

TEST_F(FrameOrder, ServiceRepliesReachEveryActiveEntity) {
    make_recorder(game.rt(), "A", 0, 0);
    Recorder* b = make_recorder(game.rt(), "B", 0, 0);
    game.rt().deactivate(*b);
    // The second field picks the handler, logged as "reply_finished". B is inactive when the reply
    // is delivered and gets nothing.
    game.rt().queue_reply({"adverts", "finished", 3, {{"shown", Value(1)}}});
    log.clear();
    game.step();
    EXPECT_THAT(only(log, {"reply_finished"}), ElementsAre("A:reply_finished"));
}

}  // namespace
}  // namespace pelg::test
