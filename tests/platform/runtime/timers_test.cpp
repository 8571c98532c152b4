#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "runtime_fixture.hpp"

namespace pelg::test {
namespace {

using ::testing::ElementsAre;

// A kind whose step reads a timer of another entity and may set its own.
struct TimerProbe : Entity {
    static constexpr KindNumber kind_number = 9120;
    static constexpr const char* kind_name = "test_timer_probe";
    Id watch;
    std::vector<int> seen;  // the watched entity's timer 0, read in each step
    int set_in_timer = -1;  // when >= 0, timer 0's handler sets timer 1 to it
    std::vector<long long> fired;
    void on_step() override {
        if (Entity* w = rt().find(watch)) seen.push_back(w->timer(0));
    }
    void on_timer(int n) override {
        fired.push_back(static_cast<long long>(rt().frame_count()) * 100 + n);
        if (n == 0 && set_in_timer >= 0) {
            if (Entity* w = rt().find(watch)) w->set_timer(0, set_in_timer);
        }
    }
};
struct Repeater : Entity {
    static constexpr KindNumber kind_number = 9121;
    static constexpr const char* kind_name = "test_repeater";
    int fires = 0;
    void on_timer(int) override {
        ++fires;
        set_timer(0, 2);
    }
};
const bool registered = register_kind<TimerProbe, Entity>() && register_kind<Repeater, Entity>();

class Timers : public ::testing::Test {
protected:
    Game game{Options{}, bare_hooks()};
    TimerProbe* make() { return game.rt().create<TimerProbe>(0, 0); }
};

TEST_F(Timers, IdleTimersHoldMinusOneAndNeverFire) {
    TimerProbe* p = make();
    for (int n = 0; n < timer_count; ++n) EXPECT_EQ(p->timer(n), -1);
    game.step(5);
    EXPECT_TRUE(p->fired.empty());
    EXPECT_EQ(p->timer(-1), -1);
    EXPECT_EQ(p->timer(12), -1);
}

TEST_F(Timers, ATimerSetToNFiresNFramesLaterAndIdlesAgain) {
    TimerProbe* p = make();
    p->set_timer(3, 4);  // set before frame 0
    game.step(6);
    EXPECT_THAT(p->fired, ElementsAre(303));  // fired in frame 3's timer phase
    EXPECT_EQ(p->timer(3), -1);
}

TEST_F(Timers, FractionsRoundToTheNearestWholeFrame) {
    struct Case {
        double set;
        int holds;
    };
    for (const Case c :
         {Case{2.4, 2}, Case{2.5, 3}, Case{2.6, 3}, Case{0.6, 1}, Case{0.4, -1}, Case{0, -1}, Case{-3, -1}}) {
        TimerProbe* p = make();
        p->set_timer(0, c.set);
        EXPECT_EQ(p->timer(0), c.holds) << "set to " << c.set;
    }
}

TEST_F(Timers, ATimerSetInAFrameIsSeenUnchangedByLaterHandlersOfThatFrame) {
    // A's timer handler sets C's timer 0 during the timer phase; C's timers run after
    // A's in that phase, yet the value stays as set for every later handler of the frame.
    TimerProbe* a = make();
    TimerProbe* b = make();
    TimerProbe* c = make();
    c->watch = a->id();
    b->watch = c->id();
    a->watch = c->id();
    a->set_timer(0, 1);
    a->set_in_timer = 5;  // in frame 0, A's timer sets C's timer 0 to 5: C's timers run after A's
    game.step();
    EXPECT_EQ(c->timer(0), 5);  // not counted down in the phase it was set in
    EXPECT_THAT(b->seen, ElementsAre(5));
    game.step();
    EXPECT_EQ(c->timer(0), 4);
}

TEST_F(Timers, ATimerWithoutAHandlerStillCountsAndCanBeRead) {
    Block* q = game.rt().create<Block>(0, 0);
    q->set_timer(6, 3);
    game.step();
    EXPECT_EQ(q->timer(6), 2);
    game.step(2);
    EXPECT_EQ(q->timer(6), -1);
}

TEST_F(Timers, ATimerHandlerMayStartItsTimerAgain) {
    auto* r = game.rt().create<Repeater>(0, 0);
    r->set_timer(0, 2);
    game.step(10);
    EXPECT_EQ(r->fires, 5);
}

}  // namespace
}  // namespace pelg::test
