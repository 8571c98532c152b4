// The level controller: the catch-up bonus, the level speed and the halt switch, the
// scroll of the board, line recycling with `progress` and the plan feed per direction,
// special tiles on a leaving line and the turn requests.
#include "board/controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <utility>

#include "board/board_geometry.hpp"
#include "board/board_stage.hpp"
#include "board/ground.hpp"
#include "board/tile.hpp"
#include "frame/game_state.hpp"
#include "plans/plan_feed.hpp"
#include "plans/start_board.hpp"

namespace pelg::board::test {
namespace {

// ---------------------------------------------------------------- the catch-up bonus

struct BonusCase {
    const char* what;
    double before, direction, x, y, view_height;
    int scene;
    double base_sum;
    double want;
};
std::ostream& operator<<(std::ostream& o, const BonusCase& c) { return o << c.what; }

class CatchUp : public testing::TestWithParam<BonusCase> {};

TEST_P(CatchUp, BonusAfterOneFrame) {
    const BonusCase& c = GetParam();
    EXPECT_NEAR(catch_up_bonus(c.before, c.direction, c.x, c.y, c.view_height, c.scene, c.base_sum), c.want, 1e-9);
}

constexpr double tall = 768.0 * 16 / 9;  // a 9:16 phone
INSTANTIATE_TEST_SUITE_P(
    Table, CatchUp,
    testing::Values(
        // At the middle line nothing grows: the bonus falls by 0.05.
        BonusCase{"down, at the middle", 0, 270, 384, 576, 1024, 15, 0.35, 0},
        BonusCase{"down, at the middle with 1", 1, 270, 384, 576, 1024, 15, 0.35, 0.95},
        // A big bonus behind the middle drops to 1 at once.
        BonusCase{"down, behind with 3", 3, 270, 384, 700, 1024, 15, 0.35, 1},
        BonusCase{"down, upper edge of the play area", 0, 270, 384, 128, 1024, 15, 0.35, 3.12},
        BonusCase{"down, upper edge on a tall view", 0, 270, 384, 128, tall, 15, 0.35, 3.32},
        BonusCase{"down, half way to the top", 0, 270, 384, 288, 1024, 15, 0.35, 2},
        BonusCase{"right, leading edge", 0, 0, 0, 500, 1024, 15, 0.35, 4},
        BonusCase{"right, quarter", 0, 0, 96, 500, 1024, 15, 0.35, 3},
        BonusCase{"right, middle", 0.5, 0, 384, 500, 1024, 15, 0.35, 0.45},
        BonusCase{"left, leading edge", 0, 180, 768, 500, 1024, 15, 0.35, 4},
        BonusCase{"left, behind", 2, 180, 100, 500, 1024, 15, 0.35, 1},
        BonusCase{"up, bottom beyond the view", 0, 90, 384, 1152, 1024, 15, 0.35, 4},
        BonusCase{"up, lower edge of the play area", 0, 90, 384, 1024, 1024, 15, 0.35, 3.12},
        BonusCase{"up, at the middle", 0, 90, 384, 576, 1024, 15, 0.35, 0},
        // Driven by the hero alone: the tutorial level grows to 4.5 with its own reach.
        BonusCase{"tutorial, high up", 0, 270, 384, 332.8, 1024, 14, 0, 2.25},
        BonusCase{"tutorial, below the middle", 2, 270, 384, 600, 1024, 14, 0, 1},
        BonusCase{"secret challenge, below the middle but ahead", 0, 270, 384, 720, 1024, 50, 0, 0.45},
        BonusCase{"secret challenge, behind", 0.5, 270, 384, 900, 1024, 50, 0, 0.45},
        BonusCase{"other scene without base speed keeps it", 2, 270, 384, 128, 1024, 15, 0, 2}));

TEST(CatchUpFall, ABonusOfThreeBehindTheMiddleIsOneThenGoneTwentyFramesLater) {
    double b = catch_up_bonus(3, 270, 384, 700, 1024, 15, 0.35);
    EXPECT_DOUBLE_EQ(b, 1);
    for (int i = 0; i < 19; ++i) b = catch_up_bonus(b, 270, 384, 700, 1024, 15, 0.35);
    EXPECT_NEAR(b, 0.05, 1e-9);
    b = catch_up_bonus(b, 270, 384, 700, 1024, 15, 0.35);
    EXPECT_NEAR(b, 0, 1e-9);
}

// ---------------------------------------------------------------- a level on the stage

// The stage with a level controller: the start board of a direction, the stand-in hero,
// a plan of the given length whose row r holds a marker in lane r % lanes.
class Level {
public:
    explicit Level(double direction, int plan_rows = 40, bool lay_board = true) {
        stage = std::make_unique<BoardStage>();
        starts = std::make_unique<plans::ScopedStartBoardPeers>(plans::StartBoardPeers{TestHero::kind_number, no_kind});
        G.difficulty = 3;
        G.world_direction = direction;
        if (lay_board) plans::world_ini(Tile::kind_number);
        c = stage->game().rt().create<Controller>(0, 0);
        // The set-up of a scene without a recipe leaves these as it finds them.
        G.world_direction = direction;
        lanes = flows_sideways(direction) ? 7 : 6;
        G.level_plan.resize(plan_rows, lanes);
        for (int r = 0; r < plan_rows; ++r)
            for (int l = 0; l < lanes; ++l) G.level_plan.set(r, l, Value(-1.0));
        for (int r = 1; r < plan_rows; ++r) G.level_plan.set(r, r % lanes, Value(double(TestMarker::kind_number)));
        G.world_speed_start = G.world_speed_end = 8;
        c->static_speed = 1;
        c->world_speed = 1;
    }
    ~Level() {
        starts.reset();
        stage.reset();
    }
    Runtime& rt() { return stage->game().rt(); }
    void step(int n = 1) { stage->step(n); }

    std::unique_ptr<BoardStage> stage;
    std::unique_ptr<plans::ScopedStartBoardPeers> starts;
    Ref<Controller> c;
    int lanes = 6;
};

TEST(LevelController, StartsRunningWithInputOnWhenNoStartScreenIsBuilt) {
    Level level(270);
    ASSERT_TRUE(level.c.get());
    EXPECT_EQ(G.progress, 0);
    EXPECT_EQ(G.control, 1);
    EXPECT_EQ(controller(), level.c.get());
}

TEST(LevelController, LevelSpeedFollowsProgressAndReplacesRestartValues) {
    struct Case {
        double start, end, progress, want;
    };
    const Case cases[] = {{0.15, 0.2, 0, 0.15}, {0.15, 0.2, 15, 0.175}, {0.15, 0.2, 30, 0.2}, {0.15, 0.2, 9999, 0.2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << k.progress);
        Level level(270, 30, false);
        G.world_speed_start = k.start;
        G.world_speed_end = k.end;
        G.progress = k.progress;
        level.c->world_speed = 1;  // a restart value
        level.step();
        EXPECT_NEAR(level.c->world_speed, k.want, 1e-12);
        EXPECT_NEAR(level.c->last_scroll(), k.want, 1e-12);
    }
}

TEST(LevelController, HaltedWorldStaysAndTheStopAbilityRestartsAtTheLevelSpeed) {
    Level level(270, 30, false);
    G.world_speed_start = 0.15;
    G.world_speed_end = 0.2;
    auto* marker = level.rt().create<TestMarker>(192, 448);
    level.c->world_speed = 0;
    level.step(3);
    EXPECT_EQ(marker->y, 448);
    EXPECT_EQ(level.c->world_speed, 0);
    // The stop-the-world ability ends: 0.5 is never a speed, the same frame's end step replaces it.
    level.c->set_timer(1, 1);
    level.step();
    EXPECT_NEAR(level.c->world_speed, 0.15, 1e-12);
    EXPECT_NEAR(marker->y, 448.15, 1e-9);
}

TEST(LevelController, ScrollCarriesTheBoardAndTheHerosWalkPoints) {
    struct Case {
        double direction, dx, dy;
    };
    for (const Case& k : {Case{0, 1, 0}, Case{90, 0, -1}, Case{180, -1, 0}, Case{270, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "direction " << k.direction);
        Level level(k.direction, 40, false);
        G.world_speed_start = G.world_speed_end = 2;
        auto* marker = level.rt().create<TestMarker>(320, 448);
        auto* hero = level.rt().create<TestHero>(320, 448);
        hero->old_x = 320, hero->old_y = 448, hero->goal_x = 448, hero->goal_y = 448;
        level.step();
        EXPECT_DOUBLE_EQ(marker->x, 320 + 2 * k.dx);
        EXPECT_DOUBLE_EQ(marker->y, 448 + 2 * k.dy);
        EXPECT_DOUBLE_EQ(hero->old_x, 320 + 2 * k.dx);
        EXPECT_DOUBLE_EQ(hero->goal_y, 448 + 2 * k.dy);
    }
}

TEST(LevelController, DrivenByTheHeroTheBonusAloneMovesAndTheSwitchReadsOne) {
    Level level(270, 21, false);
    G.world_speed_start = G.world_speed_end = 0;
    level.c->static_speed = 0;
    level.c->speed_bonus = 2;  // kept as it is outside the tutorial level and the secret challenge
    auto* marker = level.rt().create<TestMarker>(192, 448);
    level.step(2);
    EXPECT_DOUBLE_EQ(marker->y, 452);
    EXPECT_EQ(level.c->world_speed, 1);
}

TEST(LevelController, StaticSpeedHoldsTheBonusAtZero) {
    Level level(270, 30, false);
    level.c->speed_bonus = 3;
    level.c->static_speed = 1;
    level.step();
    EXPECT_EQ(level.c->speed_bonus, 0);
}

// ---------------------------------------------------------------- recycling and the feed

struct RecycleCase {
    double direction;
    // progress after 1, 16, 17 and 40 frames at 8 pixels a frame
    int after[4];
};
std::ostream& operator<<(std::ostream& o, const RecycleCase& c) { return o << "direction " << c.direction; }

class Recycling : public testing::TestWithParam<RecycleCase> {};

// Where the entity of a lane enters for a recycled line at `xy`.
std::pair<double, double> lane_spot(double direction, int lane, double xy) {
    if (flows_sideways(direction)) return {xy, 192 + 128.0 * lane};
    return {64 + 128.0 * lane, xy};
}

TEST_P(Recycling, LinesComeBackAtTheLeadingEdgeCountedAndFed) {
    const RecycleCase& k = GetParam();
    Level level(k.direction);
    const int tiles = level.rt().count(Tile::kind_number) + level.rt().count(Ground::kind_number);
    const int checkpoints[4] = {1, 16, 17, 40};
    int frame = 0, checked = 0;
    double last_progress = 0;
    while (checked < 4) {
        level.step();
        ++frame;
        if (G.progress != last_progress) {
            ASSERT_EQ(G.progress, last_progress + 1) << "at most one line a frame";
            last_progress = G.progress;
            // The line went to the leading edge, within one frame's scroll of the grid.
            const double xy = level.c->new_xy;
            double lo = 0, hi = 0;  // where the leading line may lie
            if (k.direction == 270) lo = 64, hi = 72;
            if (k.direction == 90) lo = 1280.5, hi = 1408;
            if (k.direction == 0) lo = -64, hi = -56;
            if (k.direction == 180) lo = 824, hi = 832;
            EXPECT_TRUE(xy >= lo - 1e-9 && xy <= hi + 1e-9) << xy;
            // The plan row of the new progress entered on it, in its lane.
            const int lane = static_cast<int>(G.progress) % level.lanes;
            const auto [mx, my] = lane_spot(k.direction, lane, xy);
            const Entity* m = level.rt().at_point(mx, my, TestMarker::kind_number);
            ASSERT_NE(m, nullptr) << "row " << G.progress;
            EXPECT_DOUBLE_EQ(m->x, mx);
            EXPECT_DOUBLE_EQ(m->y, my);
        }
        if (frame == checkpoints[checked]) {
            EXPECT_EQ(G.progress, k.after[checked]) << "after " << frame << " frames";
            ++checked;
        }
    }
    // The ring keeps its cells: nothing made, nothing lost, no two in one cell.
    EXPECT_EQ(level.rt().count(Tile::kind_number) + level.rt().count(Ground::kind_number), tiles);
    std::set<std::pair<long, long>> cells;
    level.rt().each<Tile>([&](Tile& t) {
        EXPECT_TRUE(cells.insert({std::lround(t.x), std::lround(t.y)}).second) << t.x << "," << t.y;
        EXPECT_GE(t.underlay, 4);
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, Recycling,
                         testing::Values(RecycleCase{270, {0, 0, 1, 2}},
                                         // The seventh column leaves in the first frame that moves.
                                         RecycleCase{0, {1, 1, 2, 3}}, RecycleCase{180, {0, 0, 1, 2}},
                                         // The top row leaves in the first end step.
                                         RecycleCase{90, {1, 2, 2, 4}}));

TEST(LineRecycling, ASpecialTileOnTheLeavingLineBecomesAPlainTile) {
    Level level(270);
    Tile* bottom = tile_at(64, 1344);
    ASSERT_NE(bottom, nullptr);
    bottom->destroy();
    level.stage->lay_as<TestIceSheet>(0, 11);
    ASSERT_EQ(level.rt().count(TestIceSheet::kind_number), 1);
    ASSERT_TRUE(level.stage->game().step_until([] { return G.progress >= 1; }, 40));
    EXPECT_EQ(level.rt().count(TestIceSheet::kind_number), 0);
    Tile* fresh = tile_at(64, level.c->new_xy);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->kind(), Tile::kind_number);
    EXPECT_DOUBLE_EQ(fresh->y, level.c->new_xy);
    // The row's own entity entered as well.
    EXPECT_NE(level.rt().at_point(64 + 128, level.c->new_xy, TestMarker::kind_number), nullptr);
}

TEST(LineRecycling, ARecycledTileForgetsItsKeepFreeMarkAndRollsAgain) {
    Level level(270);
    Tile* bottom = tile_at(192, 1344);
    ASSERT_NE(bottom, nullptr);
    bottom->blocked = 1;
    Ref<Tile> ref(bottom);
    ASSERT_TRUE(level.stage->game().step_until([] { return G.progress >= 1; }, 40));
    ASSERT_TRUE(ref.get());
    EXPECT_EQ(ref->blocked, 0);
    EXPECT_NEAR(ref->y, level.c->new_xy, 1e-9);
}

TEST(PlanFeed, RowsPastThePlanAndEmptyOrKeepFreeCellsLeaveNothing) {
    Level level(270, 3, false);
    G.level_plan.set(1, 0, Value(575.0));  // kept free
    G.level_plan.set(2, 2, Value(12345.0));  // no such kind in this build
    plans::reset_skipped();
    G.progress = 1;
    plans::check_plan(64);
    level.step();
    EXPECT_EQ(level.rt().count(575), 0);
    EXPECT_EQ(level.rt().count(TestMarker::kind_number), 1);  // row 1's marker in lane 1
    G.progress = 2;
    plans::check_plan(64);
    EXPECT_EQ(plans::skipped_count(12345), 1);
    const int markers = level.rt().count(TestMarker::kind_number);
    G.progress = 3;  // past the last row
    plans::check_plan(64);
    G.progress = -1;
    plans::check_plan(64);
    EXPECT_EQ(level.rt().count(TestMarker::kind_number), markers);
    // A plan never clears its cells.
    EXPECT_EQ(G.level_plan.get(2, 2).number(), 12345);
}

TEST(PlanFeed, NumbersThatNameNoKindAreSkippedNotFaked) {
    Level level(270, 3, false);
    plans::reset_skipped();
    for (double bad : {-1.0, 2.5, 1e9, std::nan(""), double(kind::move)}) EXPECT_EQ(plans::create_planned(bad, 0, 0), nullptr);
    EXPECT_NE(plans::create_planned(TestMarker::kind_number, 10, 20), nullptr);
}

// ---------------------------------------------------------------- the tower's cracks

TEST(CrackSpread, OpensFromTheEdgeInwardRingByRingAndStopsWhenNothingNewOpens) {
    Level level(270, 6, false);
    auto crack = [&](double x, double y) { return level.rt().create<TestCrack>(x, y); };
    // A line in from the left edge, and one crack cut off from every edge.
    TestCrack* a = crack(64, 576);
    TestCrack* b = crack(192, 576);
    TestCrack* c = crack(320, 576);
    TestCrack* lone = crack(448, 704);
    a->crack_right = Ref<Entity>(b);
    b->crack_left = Ref<Entity>(a);
    b->crack_right = Ref<Entity>(c);
    c->crack_left = Ref<Entity>(b);
    Controller& k = *level.c.get();

    k.set_timer(2, 1);
    level.step();
    EXPECT_TRUE(a->shown());
    EXPECT_FALSE(b->shown());  // a ring opens at once, not through the one opened with it
    EXPECT_EQ(k.timer(0), 10);  // a short shake
    EXPECT_EQ(k.timer(2), 15);
    EXPECT_EQ(k.cracks_spreading, 1);
    EXPECT_EQ(lone->pictures_chosen, 1);  // every crack chooses its picture each time

    level.step(15);
    EXPECT_TRUE(b->shown());
    EXPECT_FALSE(c->shown());
    level.step(15);
    EXPECT_TRUE(c->shown());
    // The cut-off crack never opens: the next firing shows nothing and the spread ends,
    // instead of shaking the floor for ever.
    level.step(15);
    EXPECT_FALSE(lone->shown());
    EXPECT_EQ(k.cracks_spreading, 0);
    EXPECT_EQ(k.timer(2), -1);
    EXPECT_EQ(lone->pictures_chosen, 4);
}

TEST(CrackSpread, AFloorWithoutCracksDoesNothing) {
    Level level(270, 6, false);
    level.c->set_timer(2, 1);
    level.step();
    EXPECT_EQ(level.c->timer(0), -1);
    EXPECT_EQ(level.c->cracks_spreading, 0);
}

// ---------------------------------------------------------------- turn requests

TEST(TurnRequest, QuarterTurnsEitherWayAndWrappedDirections) {
    Level level(270, 30, false);
    std::set<double> seen;
    for (int i = 0; i < 60; ++i) {
        G.world_direction = 270;
        change_world_direction();
        seen.insert(level.c->new_world_direction);
    }
    EXPECT_EQ(seen, (std::set<double>{0, 180}));
    seen.clear();
    for (int i = 0; i < 60; ++i) {
        G.world_direction = 0;
        change_world_direction();
        seen.insert(level.c->new_world_direction);
    }
    EXPECT_EQ(seen, (std::set<double>{90, 270}));
    change_world_direction(360);
    EXPECT_EQ(level.c->new_world_direction, 0);
    change_world_direction(-90);
    EXPECT_EQ(level.c->new_world_direction, 270);
    change_world_direction(90);
    EXPECT_EQ(level.c->new_world_direction, 90);
}

TEST(TurnRequest, OutsideTheDesertAndTheEndlessSceneNoTurnIsTaken) {
    Level level(270);
    change_world_direction(0);
    level.step(40);
    EXPECT_EQ(G.world_direction, 270);
}

}  // namespace
}  // namespace pelg::board::test
