// The hero's step choice and walk on fixed boards: the exits at a tile centre (the
// two-exit rule, the play area at two view heights, blocks), the walled-in throw, the
// walk from centre to centre at his class speed, and the heading of angles.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board/block.hpp"
#include "board/cursor.hpp"
#include "board/marker.hpp"
#include "board/walker.hpp"
#include "frame/frame_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::hero::test {
namespace {

constexpr double tall_view = 768.0 * 16 / 9;  // a 9:16 phone

struct ChoiceCase {
    const char* name;
    double view_height;
    std::vector<std::string> rows;  // from row 1
    int column, row;
    double heading;  // his heading before the choice
    std::vector<double> exits;
    double chosen;
    double waiting;
};

class StepChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StepChoice, ExitsHeadingAndWaiting) {
    const ChoiceCase& c = GetParam();
    HeroStage stage(c.view_height);
    stage.lay(c.rows);
    Hero* h = stage.hero_at(c.column, c.row);
    ASSERT_NE(h, nullptr);
    h->player_wait = 0;
    h->new_direction = c.heading;
    h->find_path();
    EXPECT_EQ(h->player_movement, c.exits);
    EXPECT_EQ(h->new_direction, c.chosen);
    EXPECT_EQ(h->player_wait, c.waiting);
    EXPECT_EQ(h->old_direction, c.heading);
}

const std::vector<std::string> column_of_straights = {". . . .", ". . S90 .", ". . S90 .", ". . S90 .", ". . S90 ."};

INSTANTIATE_TEST_SUITE_P(
    Boards, StepChoice,
    ::testing::Values(
        ChoiceCase{"StraightWalksOn", 1024, column_of_straights, 2, 3, 90, {90, 270}, 90, 0},
        ChoiceCase{"TwoExitsNeverTheWayBackFirst", 1024, {".", "S0 S0 S0"}, 1, 2, 180, {0, 180}, 180, 0},
        ChoiceCase{"TwoExitsTheFirstWhenItIsAhead", 1024, {".", "S0 S0 S0"}, 1, 2, 0, {0, 180}, 0, 0},
        ChoiceCase{"CurveTurns", 1024, {".", ". S90", ". C0 S0"}, 1, 3, 270, {0, 90}, 0, 0},
        ChoiceCase{"TeeWaits", 1024, {".", ". S90", "S0 T0 S0", ". S90"}, 1, 3, 90, {0, 90, 270}, 90, 1},
        ChoiceCase{"CrossWaits", 1024, {".", ". S90", "S0 X S0", ". S90"}, 1, 3, 90, {0, 90, 180, 270}, 90, 1},
        ChoiceCase{"DeadEndTurnsHimBack", 1024, {".", ". #", ". S90", ". S90"}, 1, 3, 90, {270}, 270, 0},
        ChoiceCase{"NeighbourClosedBackIsNoExit", 1024, {".", ". S0", ". S90", ". S90"}, 1, 3, 90, {270}, 270, 0},
        ChoiceCase{"NothingInTheStatusBand", 1024, {". X", ". X", ". X"}, 1, 2, 90, {270}, 270, 0},
        ChoiceCase{"RowAt960IsInAView1024High",
                   1024,
                   {".", ".", ".", ".", ".", ".", ". X", ". X", ". X"},
                   1,
                   7,
                   90,
                   {270},
                   270,
                   0},
        ChoiceCase{"RowAt1088IsBelowAView1024High",
                   1024,
                   {".", ".", ".", ".", ".", ".", ". X", ". X", ". X"},
                   1,
                   8,
                   90,
                   {90},
                   90,
                   0},
        ChoiceCase{"RowAt1216IsInATallView",
                   tall_view,
                   {".", ".", ".", ".", ".", ".", ".", ".", ". X", ". X", ". X"},
                   1,
                   9,
                   90,
                   {270},
                   270,
                   0},
        ChoiceCase{"RowAt1344IsBelowATallView",
                   tall_view,
                   {".", ".", ".", ".", ".", ".", ".", ".", ". X", ". X", ". X"},
                   1,
                   10,
                   90,
                   {90},
                   90,
                   0},
        ChoiceCase{"HiddenColumnIsNoExit", 1024, {".", ". . . . X X X"}, 5, 2, 180, {180}, 180, 0}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(StepChoiceBlocks, ABlockOnTheNeighbourClosesItAndItsRemovalReopensIt) {
    HeroStage stage;
    stage.lay({".", ". S90", ". S90", ". S90"});
    Hero* h = stage.hero_at(1, 3);
    Entity* block = stage.rt().create<board::Block>(HeroStage::cx(1), HeroStage::cy(2));
    ASSERT_NE(block, nullptr);
    block->mask.shape = Mask::Shape::rectangle;
    block->mask.left = block->mask.top = -16;
    block->mask.right = block->mask.bottom = 16;
    h->new_direction = 90;
    h->find_path();
    EXPECT_EQ(h->player_movement, std::vector<double>{270});
    block->destroy();
    h->find_path();
    EXPECT_EQ(h->player_movement, (std::vector<double>{90, 270}));
}

TEST(StepChoiceMarker, NoTileUnderHimLeavesHisWaysAlone) {
    HeroStage stage;
    Hero* h = stage.hero_at(2, 4);
    h->player_movement = {0, 180};
    h->find_path();
    EXPECT_EQ(h->player_movement, (std::vector<double>{0, 180}));
}

TEST(WalledIn, ShutInByTheBoardsEdgesHeIsThrownTowardTheMiddleWithoutDamage) {
    for (double control : {1.0, 0.0}) {
        SCOPED_TRACE(control);
        HeroStage stage;
        stage.lay_all("S90");
        // Top right corner: a curve opening right (past the board) and up (into the band).
        stage.tile(5, 2)->set_piece(board::curve, 0);
        frame_globals().control = control;
        Hero* h = stage.hero_at(5, 2);
        progression_globals().energy = 5;
        EXPECT_EQ(h->player_movement.empty(), true);
        EXPECT_EQ(h->player_wait, control == 1 ? 0 : 1);
        EXPECT_EQ(h->player_kick, control);
        if (control == 1) {
            stage.step(50);
            EXPECT_EQ(h->player_kick, 0);
            EXPECT_EQ(progression_globals().energy, 5);
            EXPECT_NE(board::tile_at(h->x, h->y), stage.tile(5, 2));
        }
    }
}

// --- the walk ---

struct SpeedCase {
    double player;  // hero index
    int frames;     // frames for one step of 128 pixels at full speed
};

class WalkSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(WalkSpeed, OneStepTakesItsFramesAtTheClassSpeed) {
    HeroStage stage;
    progression_globals().player = GetParam().player;
    progression_globals().ability_slot_three = 0;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    h->status_slowness = 1;
    // The first frame chooses and sets off; count frames until the next centre's choice.
    stage.step();
    const double start_goal_y = h->goal_y;
    EXPECT_EQ(start_goal_y, HeroStage::cy(7));
    int frames = 1;
    while (h->goal_y == start_goal_y && frames < 500) {
        stage.step();
        ++frames;
    }
    EXPECT_EQ(frames - 1, GetParam().frames);
    EXPECT_EQ(h->old_y, HeroStage::cy(7));  // the next step starts exactly on the centre
}

INSTANTIATE_TEST_SUITE_P(ClassLines, WalkSpeed,
                         ::testing::Values(SpeedCase{0, 68},    // noble 1.9
                                           SpeedCase{6, 59},    // rogue 2.2
                                           SpeedCase{12, 80},   // fighter 1.6
                                           SpeedCase{20, 64},   // acolyte rank 2, 2.0
                                           SpeedCase{24, 63}),  // trickster 2.05
                         [](const ::testing::TestParamInfo<SpeedCase>& info) {
                             return "Index" + std::to_string(static_cast<int>(info.param.player));
                         });

TEST(Walk, HeStartsAtHalfSpeedWhichRecoversInTenFrames) {
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    EXPECT_EQ(h->status_slowness, 0.5);
    stage.step(10);
    EXPECT_NEAR(h->status_slowness, 1.0, 1e-9);
}

TEST(Walk, AtAJunctionHeWaitsWithHisArrowsAndASwapToOneExitSetsHimOff) {
    HeroStage stage;
    stage.lay({".", ". S90", "S0 X S0", ". S90", ". S90"});
    Hero* h = stage.hero_at(1, 5);
    h->status_slowness = 1;
    stage.step(140);
    EXPECT_EQ(h->x, HeroStage::cx(1));
    EXPECT_NEAR(h->y, HeroStage::cy(3), 2.5);
    EXPECT_EQ(h->player_wait, 1);
    EXPECT_EQ(h->player_movement, (std::vector<double>{0, 90, 180, 270}));
    // The cross becomes a straight up and the way back is shut: one exit sets him off.
    stage.tile(1, 3)->set_piece(board::straight, 90);
    stage.tile(1, 4)->set_piece(board::closed, 0);
    stage.step();
    EXPECT_EQ(h->player_wait, 0);
    EXPECT_EQ(h->new_direction, 90);
    stage.step(5);
    EXPECT_LT(h->y, HeroStage::cy(3));
}

TEST(Walk, ConfusedHeNeverWaitsForATap) {
    HeroStage stage;
    stage.lay({".", ". S90", "S0 X S0", ". S90"});
    Hero* h = stage.hero_at(1, 3);
    ASSERT_EQ(h->player_wait, 1);
    h->status_confusion = 1;
    stage.step();
    EXPECT_EQ(h->player_wait, 0);
    EXPECT_NE(h->goal_x + h->goal_y, h->x + h->y);
}

TEST(Walk, ParalysedHeIsStunnedForThirtyFramesAtATime) {
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    h->status_paralysis = 1000;  // it counts down: longer than the test runs
    int stuns = 0;
    for (int i = 0; i < 300; ++i) {
        const int before = h->timer(6);
        stage.step();
        if (h->timer(6) == 30 && before < 1) ++stuns;
        if (h->timer(6) >= 1) {
            EXPECT_GE(h->move_lerp, 1 - 1e-9);  // he stands on his centre
        }
    }
    EXPECT_GT(stuns, 0);
}

// --- his marker and the swap input ---

// A hero walking up column 2 from row 8 (the row below lies outside the play area, so
// his start tile has no other way out), a closed tile at (4, 5) for the player's finger,
// and the swap input.
struct MarkedWalk {
    HeroStage stage;
    Hero* h = nullptr;
    board::Cursor* cursor = nullptr;
    MarkedWalk() {
        stage.lay_all("S90");
        stage.tile(4, 5)->set_piece(board::closed, 0);
        cursor = stage.rt().create<board::Cursor>(0, 0);
        h = stage.hero_at(2, 8);
    }
    // Walks him until he is at least `pixels` into his first step.
    void walk_in(double pixels) {
        ASSERT_TRUE(stage.game().step_until([&] { return HeroStage::cy(8) - h->y >= pixels; }, 200));
    }
    void script(const std::string& action) {
        stage.game().script(std::to_string(stage.game().frame()) + " " + action + "\n");
    }
};

TEST(Marker, HisStepChoiceMarksTheTileHeHeadsForAndTheTileHeWaitsOn) {
    MarkedWalk w;
    ASSERT_EQ(w.h->player_wait, 0);
    Entity* m = w.h->marker.get();
    ASSERT_NE(m, nullptr) << "the hero makes the scene's marker";
    EXPECT_EQ(m->kind(), board::Marker::kind_number);
    EXPECT_EQ(m->x, HeroStage::cx(2));
    EXPECT_EQ(m->y, HeroStage::cy(7));
    EXPECT_EQ(w.stage.rt().count(board::Marker::kind_number), 1);
    // A second hero in the scene takes the same one.
    Hero* other = w.stage.hero_at(0, 8);
    EXPECT_EQ(other->marker.get(), m);
    EXPECT_EQ(w.stage.rt().count(board::Marker::kind_number), 1);
}

TEST(Marker, ASwapThatShutsTheTileAheadHopsHimBackOnHisStartTileInTwentyFramesElevenHigh) {
    MarkedWalk w;
    w.walk_in(20);
    w.script("drag " + std::to_string(HeroStage::cx(4)) + " " + std::to_string(HeroStage::cy(5)) + " " +
             std::to_string(HeroStage::cx(2)) + " " + std::to_string(HeroStage::cy(7)) + " 3");
    ASSERT_TRUE(w.stage.game().step_until([&] { return w.h->player_bump == 1; }, 10)) << "the swap bumps him";
    ASSERT_TRUE(w.stage.tile(2, 7)->is_closed());
    // The frame of the swap is the hop's first.
    int frames = 1;
    double peak = w.h->player_height;
    while (w.h->player_bump == 1 && frames < 100) {
        w.stage.step();
        ++frames;
        peak = std::max(peak, w.h->player_height);
    }
    EXPECT_EQ(frames, 20);
    EXPECT_NEAR(peak, 11, 1e-6);
    EXPECT_EQ(w.h->x, HeroStage::cx(2));
    EXPECT_EQ(w.h->y, HeroStage::cy(8));
    EXPECT_EQ(w.h->player_wait, 1) << "no way out of his start tile now";
    EXPECT_EQ(w.h->player_kick, 0);
    // He stays there: not walled in, so never thrown.
    w.stage.step(60);
    EXPECT_EQ(w.h->player_kick, 0);
    EXPECT_EQ(w.h->y, HeroStage::cy(8));
}

// His next tile may be picked up while he walks toward it, until his feet cross onto it
// 64 pixels into the step; his own tile never.
struct PickCase {
    const char* name;
    double pixels_in;
    bool picked;
};

class NextTilePick : public ::testing::TestWithParam<PickCase> {};

TEST_P(NextTilePick, UntilHisFeetCrossOntoIt) {
    const PickCase& c = GetParam();
    MarkedWalk w;
    w.walk_in(c.pixels_in);
    ASSERT_LT(HeroStage::cy(8) - w.h->y, c.pixels_in + 4);
    std::ostringstream press;
    press << "press 0 " << HeroStage::cx(2) << " " << HeroStage::cy(7);
    w.script(press.str());
    w.stage.step();
    EXPECT_EQ(w.cursor->tile_swap1.get() == w.stage.tile(2, 7), c.picked) << "the press picks his next tile";
}

INSTANTIATE_TEST_SUITE_P(Steps, NextTilePick,
                         ::testing::Values(PickCase{"TenPixelsIn", 10, true}, PickCase{"FiftyFourPixelsIn", 54, true},
                                           PickCase{"SixtyEightPixelsIn", 68, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelg::hero::test
