// The walker's tap rules under each kind's tap policy: one small walker kind of the
// tests' own runs the shared rules on a board of crosses, and every case is a point where
// the hero, the last-wish ghost, the challenge hero and the mirror self part ways.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "board/board_stage.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "frame/frame_globals.hpp"

namespace pelg::board::test {
namespace {

// A walker that only records presses in its step, so that he keeps his place and his
// fields read exactly what the tap rules did.
class TapWalker : public Walker {
public:
    static constexpr KindNumber kind_number = 9193;
    static constexpr const char* kind_name = "test_tap_walker";
    int flights_asked = 0;
    double flight_heading = -1;
    TapWalker() {
        mask.shape = Mask::Shape::rectangle;
        mask.left = -20;
        mask.right = 20;
        mask.top = -48;
        mask.bottom = 0;
    }
    void on_step() override { record_press(); }
    void on_draw() override {}

protected:
    void request_flight(double heading) override {
        ++flights_asked;
        flight_heading = heading;
    }
};

const bool tap_walker_registered = register_kind<TapWalker, Entity>({.fields = walker_fields()});

TEST(WalkerTaps, TheTapWalkerKindIsTheTestsOwn) { EXPECT_TRUE(tap_walker_registered); }

struct NamedPolicy {
    const char* name;
    TapPolicy taps;
};
const std::array<NamedPolicy, 4> policies = {{{"Hero", hero_taps},
                                              {"Ghost", ghost_taps},
                                              {"ChallengeHero", challenge_hero_taps},
                                              {"MirrorSelf", mirror_self_taps}}};

// A board of crosses (columns 0 to 5, rows 2 to 7) and the walker on the cross at (2, 4).
class TapStage {
public:
    BoardStage stage;
    TapWalker* w = nullptr;

    explicit TapStage(const TapPolicy& taps) {
        stage.lay_board(cross);
        w = stage.game().rt().create<TapWalker>(BoardStage::cx(2), BoardStage::cy(4));
        w->policy.taps = taps;
        w->old_x = w->goal_x = w->x;
        w->old_y = w->goal_y = w->y;
        w->new_direction = w->old_direction = 90;
    }
    // Waiting at his cross, his exits freshly built.
    void wait_at_the_cross() {
        w->find_path();
        ASSERT_EQ(w->player_wait, 1);
    }
    // Walking up (his heading) with only that exit, at his tile's centre.
    void walk_up() {
        w->player_wait = 0;
        w->player_walk = 1;
        w->player_movement = {90};
    }
    double chest_y() const { return w->y - w->policy.taps.chest_lift; }

    void press(double x, double y) { now("press 0", x, y); }
    void release(double x, double y) { now("release 0", x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }

private:
    void now(const char* action, double x, double y) {
        std::ostringstream s;
        s << stage.game().frame() << " " << action << " " << x << " " << y << "\n";
        stage.game().script(s.str());
        stage.step();
    }
};

struct TapCase {
    const char* name;
    // Sets the walker up and taps; returns what the case reads afterwards.
    double (*run)(TapStage& s);
    std::array<double, 4> expected;  // hero, ghost, challenge hero, mirror self
};

// A tap on him while he walks stops him only when his press was recorded.
double tap_on_walking_him(TapStage& s) {
    s.walk_up();
    s.tap(s.w->x, s.chest_y());
    return s.w->player_walk;
}

const TapCase cases[] = {
    {"PressWhileInputIsOff",
     [](TapStage& s) {
         frame_globals().control = 0;
         return tap_on_walking_him(s);
     },
     {1, 0, 0, 0}},
    {"PressWhileThrown",
     [](TapStage& s) {
         s.w->player_kick = 1;
         return tap_on_walking_him(s);
     },
     {1, 0, 1, 0}},
    {"PressWhileInsideAnIceBlock",
     [](TapStage& s) {
         s.stage.put<TestIceBlock>(2, 4);
         return tap_on_walking_him(s);
     },
     {1, 0, 0, 0}},
    {"TapOnHimWhileHeSlides",
     [](TapStage& s) {
         s.w->player_ice = 1;
         return tap_on_walking_him(s);
     },
     {1, 1, 1, 0}},
    // His list lacks the way right although the board opens it: only a rebuilt list
    // lets the pick of the right neighbour through.
    {"PickTestsAStaleExitsList",
     [](TapStage& s) {
         s.wait_at_the_cross();
         s.w->player_movement = {90, 180, 270};
         s.tap(BoardStage::cx(3), BoardStage::cy(4));
         return s.w->new_direction;
     },
     {0, 0, 90, 90}},
    // The pick re-runs the step choice with the new heading (which becomes the heading
    // the choice started from) or sets the goal by itself.
    {"PickReplansTheStep",
     [](TapStage& s) {
         s.wait_at_the_cross();
         s.tap(BoardStage::cx(3), BoardStage::cy(4));
         EXPECT_EQ(s.w->new_direction, 0);
         EXPECT_EQ(s.w->player_wait, 0);
         EXPECT_EQ(s.w->goal_x, BoardStage::cx(3));
         return s.w->old_direction;
     },
     {90, 0, 0, 0}},
    // A drag from the straight two cells right onto his neighbour swaps the two; the
    // release then lies on the tile that was pressed, moved there in this very frame.
    {"PickOnATileSwappedUnderTheFinger",
     [](TapStage& s) {
         Tile* dragged = tile_at(BoardStage::cx(4), BoardStage::cy(4));
         dragged->set_piece(straight, 0);
         s.wait_at_the_cross();
         s.stage.drag(4, 4, 3, 4);
         EXPECT_EQ(tile_at(BoardStage::cx(3), BoardStage::cy(4)), dragged);
         return s.w->player_wait;
     },
     {0, 0, 1, 1}},
    // A low foe on the tile he stands on (the tile 62 pixels ahead of a centre is his
    // own): only the hero's pick ends in the hop back.
    {"PickBumpsOnALowFoeAhead",
     [](TapStage& s) {
         s.stage.put<TestEnemy>(2, 4, -40, 0);
         s.wait_at_the_cross();
         s.tap(BoardStage::cx(3), BoardStage::cy(4));
         EXPECT_EQ(s.w->new_direction, 0);
         return s.w->player_bump;
     },
     {1, 0, 0, 0}},
    // Stopped on a centre with a stale goal on his own spot: a tap on the tile ahead
    // either starts the step toward it or keeps the step he had.
    {"ResumeAtACentreReplans",
     [](TapStage& s) {
         s.walk_up();
         s.w->player_walk = 0;
         s.tap(BoardStage::cx(2), BoardStage::cy(3));
         EXPECT_EQ(s.w->player_walk, 1);
         return s.w->goal_y;
     },
     {BoardStage::cy(4), BoardStage::cy(3), BoardStage::cy(3), BoardStage::cy(3)}},
    // Stopped halfway up his step half a pixel short of the next cell's edge: 127 pixels
    // ahead still lies on his own tile (limit 127.5), 128 on the tile beyond (255.5). A tap
    // 200 pixels ahead resumes him only against the farther tile.
    {"ResumeMeasuresAgainstTheTileAhead",
     [](TapStage& s) {
         s.walk_up();
         s.w->player_walk = 0;
         s.w->y = BoardStage::cy(5) + 63.5;
         s.w->old_y = BoardStage::cy(5);
         s.w->goal_y = BoardStage::cy(4);
         s.w->move_lerp = 0.5;
         s.tap(s.w->x, s.w->y - 200);
         return s.w->player_walk;
     },
     {0, 0, 1, 0}},
    // A swipe from him toward an open side during a fight.
    {"SwipeInAFight",
     [](TapStage& s) {
         s.walk_up();
         s.w->player_combat = 1;
         s.press(s.w->x, s.chest_y());
         s.release(s.w->x + 100, s.w->y);
         if (s.w->flights_asked > 0) {
             EXPECT_EQ(s.w->flight_heading, 0);
         }
         return static_cast<double>(s.w->flights_asked);
     },
     {1, 0, 0, 0}},
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapPolicies : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapPolicies, EachKindTakesTheTapByItsOwnPolicy) {
    const TapCase& c = GetParam();
    for (std::size_t i = 0; i < policies.size(); ++i) {
        SCOPED_TRACE(policies[i].name);
        TapStage s(policies[i].taps);
        ASSERT_NE(s.w, nullptr);
        EXPECT_EQ(c.run(s), c.expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Walkers, TapPolicies, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelg::board::test
