/*
 * Checks how entities fall asleep, wake, die and pass from scene to scene, and what other code may
 * still see of them meanwhile. Deactivation and destruction act at once, even in the middle of a
 * phase or a visit, while a scene change only records a request that is carried out at the end of
 * the frame. Most checks read the Recorder log; the others look entities up by id, Ref, kind or
 * place. Pointers are used only while their entity is known to exist, and ids stand in for them
 * afterwards.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "runtime_fixture.hpp"

namespace pelg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public ::testing::Test {
protected:
    Game game{Options{}, bare_hooks()};
    std::vector<std::string>& log = Recorder::log();
    // Has to stay below game: members are initialised in the order of declaration, and this one
    // calls into game.
    Runtime& rt = game.rt();
};

// ------------------------------------------------------------------ deactivation

TEST_F(Lifecycle, ADeactivatedEntityRunsNothingCountsNoTimerAndIsNotFound) {
    Recorder* a = make_recorder(rt, "A", 100, 100);
    Recorder* b = make_recorder(rt, "B", 100, 100);
    // Set to 2 and then frozen: three frames pass below without using any of it up.
    b->set_timer(0, 2);
    rt.deactivate(*b);
    // Taps the spot where both entities stand, so only the deactivation can keep B out of the
    // touch handlers.
    game.script("0 tap 100 100\n");
    log.clear();
    game.step(3);
    // rfind with position 0 matches only at the start of a line, so this looks at lines written by
    // B and not at those that merely mention it.
    for (const auto& line : log) EXPECT_EQ(line.rfind("B:", 0), std::string::npos) << line;
    EXPECT_EQ(b->timer(0), 2);  // stood still
    EXPECT_THAT(only(log, {"collision_B"}), IsEmpty());
    EXPECT_EQ(rt.count(Recorder::kind_number), 1);
    EXPECT_EQ(rt.at_point(100, 100, Recorder::kind_number), a);
    // find and Ref treat a sleeping entity as absent, while find_any still returns it. Code that
    // means to wake an entity by its id needs find_any.
    EXPECT_EQ(rt.find(b->id()), nullptr);
    EXPECT_EQ(rt.find_any(b->id()), b);
    EXPECT_FALSE(Ref<Recorder>(b->id()));
    // Woken, it goes on where it stood.
    rt.activate(*b);
    // The timer resumes at 2 and fires in the second of these frames.
    game.step(2);
    EXPECT_THAT(only(log, {"timer0"}), ElementsAre("B:timer0"));
}

TEST_F(Lifecycle, DeactivateAllButSomeAndOneKindAndWakeAll) {
    Recorder* keep = make_recorder(rt, "K", 0, 0);
    Recorder* other = make_recorder(rt, "O", 0, 0);
    Block* block = rt.create<Block>(0, 0);
    // The list names the entities to keep; all others go to sleep whatever their kind, the Block
    // included.
    rt.deactivate_all({keep});
    EXPECT_TRUE(keep->active());
    EXPECT_FALSE(other->active());
    EXPECT_FALSE(block->active());
    rt.activate_all();
    rt.deactivate_kind(Block::kind_number);
    EXPECT_TRUE(other->active());
    EXPECT_FALSE(block->active());
    EXPECT_EQ(rt.count(Block::kind_number), 0);
    rt.activate_kind(Block::kind_number);
    EXPECT_EQ(rt.count(Block::kind_number), 1);
}

TEST_F(Lifecycle, DeactivatingDuringAFrameTakesEffectForLaterHandlers) {
    Recorder* a = make_recorder(rt, "A", 0, 0);
    Recorder* b = make_recorder(rt, "B", 0, 0);
    // B has already run begin when A's step puts it to sleep, so it loses its own step in the same
    // phase and everything after it. A is on the list and goes on.
    a->step_does = [&] { rt.deactivate_all({a}); };
    log.clear();
    game.step();
    EXPECT_THAT(only(log, {"begin", "step", "end", "draw"}),
                ElementsAre("A:begin", "B:begin", "A:step", "A:end", "A:draw"));
    EXPECT_FALSE(b->active());
}

// ------------------------------------------------------------------ destruction

TEST_F(Lifecycle, DestroyRunsItsHandlerAtOnceAndTheIdNeverResolvesAgain) {
    Recorder* a = make_recorder(rt, "A", 0, 0);
    const Id id = a->id();
    Ref<Recorder> ref(a);
    EXPECT_TRUE(ref);
    log.clear();
    // Everything up to the next step shows the immediate effect: the handler has run, and Ref,
    // find and count no longer see the entity.
    a->destroy();
    EXPECT_THAT(log, ElementsAre("A:destroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(rt.find(id), nullptr);
    EXPECT_EQ(rt.count(Recorder::kind_number), 0);
    // The pointer is still used here, before the next step; after that step the test goes by the
    // id alone.
    a->destroy();  // a second destroy is harmless
    EXPECT_THAT(log, ElementsAre("A:destroy"));
    game.step();
    // New entities get new ids: the old one stays dead.
    Recorder* b = make_recorder(rt, "B", 0, 0);
    EXPECT_NE(b->id(), id);
    EXPECT_FALSE(Ref<Recorder>(id));
    EXPECT_EQ(rt.entity_count(), 1u);
}

TEST_F(Lifecycle, DestroyDuringAVisitSkipsTheDestroyedAndNewOnesAreNotVisited) {
    std::vector<Recorder*> r;
    for (const char* t : {"A", "B", "C", "D"}) r.push_back(make_recorder(rt, t, 0, 0));
    std::vector<std::string> visited;
    // The visit goes in creation order. C is destroyed while A is being visited and is passed over
    // when its turn comes; N exists from B's turn on but has to wait for the next visit.
    rt.each<Recorder>([&](Recorder& e) {
        visited.push_back(e.tag);
        if (e.tag == "A") r[2]->destroy();               // C, later in the visit
        if (e.tag == "B") make_recorder(rt, "N", 0, 0);  // made during the visit
    });
    EXPECT_THAT(visited, ElementsAre("A", "B", "D"));
    int n = 0;
    rt.each<Recorder>([&](Recorder&) { ++n; });
    EXPECT_EQ(n, 4);  // A, B, D, N
}

TEST_F(Lifecycle, AnEntityDestroyedInAPhaseRunsNoLaterHandler) {
    Recorder* a = make_recorder(rt, "A", 0, 0);
    Recorder* b = make_recorder(rt, "B", 0, 0);
    a->destroy_other_in_step = true;
    // The victim is held by id. B was created after A, so its step was still to come when A
    // destroys it, and it gets neither step nor end.
    a->victim = b->id();
    log.clear();
    game.step();
    EXPECT_THAT(only(log, {"step", "destroy", "end"}), ElementsAre("A:step", "B:destroy", "A:end"));
}

TEST_F(Lifecycle, VisitCanStopEarly) {
    for (int i = 0; i < 5; ++i) make_recorder(rt, std::to_string(i), 0, 0);
    int n = 0;
    // This form of each goes on while the callback returns true: n = 1 gives true, n = 2 gives
    // false, so two of the five are visited.
    rt.each(Recorder::kind_number, [&](Entity&) { return ++n < 2; });
    EXPECT_EQ(n, 2);
}

// ------------------------------------------------------------------ scenes

TEST_F(Lifecycle, ASceneChangeTakesEffectAtTheEndOfTheFrame) {
    Recorder* a = make_recorder(rt, "A", 0, 0);
    Recorder* p = make_recorder(rt, "P", 0, 0);
    p->persistent = true;
    // Saved now because A does not survive the scene change and its pointer can't be used
    // afterwards.
    const Id a_id = a->id();
    log.clear();
    // Before the step nothing has changed yet; A and P are still drawn in the old scene. A then
    // leaves with scene_end and no destroy line, although the filter would let one through.
    rt.goto_scene(scene_b);
    game.step();
    // The frame runs to its end in the old scene, then the scene ends for everyone and
    // the persistent entity alone sees the new one start.
    EXPECT_THAT(only(log, {"draw", "scene_end", "scene_start", "destroy"}),
                ElementsAre("A:draw", "P:draw", "A:scene_end", "P:scene_end", "P:scene_start"));
    EXPECT_EQ(rt.scene(), scene_b);
    EXPECT_EQ(rt.find(a_id), nullptr);
    EXPECT_EQ(rt.find(p->id()), p);
    EXPECT_DOUBLE_EQ(rt.scene_state().width, 1000);
    EXPECT_EQ(rt.scene_state().colour, 0x102030u);
}

TEST_F(Lifecycle, ALayoutPlacesItsEntitiesWithTheirCodeThenTheSceneCodeThenSceneStart) {
    log.clear();
    rt.goto_scene(scene_layout);
    game.step();
    // Each entity is created and its placement code run before the next is created. The second has
    // the tag L2 only after its create handler, so it logs "?" first and "L2" at scene start.
    EXPECT_THAT(log, ElementsAre("?:create", "?:code", "?:create", "scene:code", "?:scene_start", "L2:scene_start"));
    // placed looks an entity up by its number in the layout, which is not its runtime id; an
    // unused number gives null.
    Entity* first = rt.placed(190201);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->x, 10);
    EXPECT_DOUBLE_EQ(first->ystart, 20);
    EXPECT_EQ(static_cast<Recorder*>(rt.placed(190202))->tag, "L2");
    EXPECT_EQ(rt.placed(424242), nullptr);
}

TEST_F(Lifecycle, AnUnknownSceneIsAnEmptySceneNotACrash) {
    rt.goto_scene(777777);
    game.step();
    // The requested number is kept as the current scene even though nothing is registered under
    // it.
    EXPECT_EQ(rt.scene(), 777777);
    EXPECT_EQ(rt.entity_count(), 0u);
}

TEST_F(Lifecycle, OnlyTheLastRequestOfAFrameCounts) {
    rt.goto_scene(scene_b);
    // Overwrites the pending request, so the frame ends in scene_layout.
    rt.goto_scene(scene_layout);
    game.step();
    EXPECT_EQ(rt.scene(), scene_layout);
}

}  // namespace
}  // namespace pelg::test
