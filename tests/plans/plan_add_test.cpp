// Placement rules of the level plan: the jitter, the free-cell search and its shared
// redraw budget, the pool codes and the column each row draws from, keep-free rings, the
// shapes (houses, fences, graves, rivers, puddles, waves, sand, ice lakes, laser pairs,
// gates, statues, lightning marks, time chests), cells outside the plan, and bad input.
#include "plans/plan_add.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/game_state.hpp"
#include "plans/plan_globals.hpp"
#include "platform/runtime/random.hpp"

namespace pelg::plans::test {
namespace {

constexpr double kOther = 999;  // something already in the plan

class PlanAdd : public ::testing::Test {
protected:
    void SetUp() override {
        reset_game_state();
        rng().seed_with(4711);
        plan_reset(30, 6);
    }

    static std::vector<PlanCell> cells_holding(double v) {
        std::vector<PlanCell> out;
        for (int row = 0; row < plan_width(); ++row)
            for (int lane = 0; lane < plan_height(); ++lane)
                if (plan_globals().level_plan.get(row, lane) == Value(v)) out.push_back({row, lane});
        return out;
    }
    static int count_holding(double v) { return static_cast<int>(cells_holding(v).size()); }
    static void fill_rows(int first, int last, double v) {
        for (int row = first; row <= last; ++row)
            for (int lane = 0; lane < plan_height(); ++lane) plan_write(row, lane, v);
    }
    static int taken_count() {
        int n = 0;
        for (int row = 0; row < plan_width(); ++row)
            for (int lane = 0; lane < plan_height(); ++lane) n += plan_taken(row, lane) ? 1 : 0;
        return n;
    }
};

TEST_F(PlanAdd, TheJitterIsMinusOneWithAQuarterZeroWithAHalfPlusOneWithAQuarter) {
    std::map<int, int> seen;
    constexpr int n = 40000;
    for (int i = 0; i < n; ++i) ++seen[jitter()];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[-1] / double(n), 0.25, 0.015);
    EXPECT_NEAR(seen[0] / double(n), 0.5, 0.015);
    EXPECT_NEAR(seen[1] / double(n), 0.25, 0.015);
}

TEST_F(PlanAdd, AKindLandsWithinOneRowOfItsRowInAFreeLaneOncePerRow) {
    struct Case {
        std::vector<int> rows;
        int lowest, highest;  // where the items may land at all
    };
    const Case cases[] = {
        {{5, 10, 15}, 4, 16},
        {{0}, 0, 1},     // row -1 lies outside: it counts as taken
        {{29}, 28, 29},  // and so does row 30
    };
    std::map<int, int> offsets;
    for (const Case& c : cases) {
        for (int seed = 0; seed < 200; ++seed) {
            rng().seed_with(seed);
            plan_reset(30, 6);
            plan_add(58, std::span<const int>(c.rows));
            const auto placed = cells_holding(58);
            ASSERT_EQ(placed.size(), c.rows.size());
            for (std::size_t i = 0; i < placed.size(); ++i) {
                EXPECT_GE(placed[i].row, c.lowest);
                EXPECT_LE(placed[i].row, c.highest);
                if (c.rows.size() == 3) ++offsets[placed[i].row - c.rows[i]];
            }
        }
    }
    // Free rows all round: the landing row follows the jitter's own odds.
    EXPECT_NEAR(offsets[-1] / 600.0, 0.25, 0.06);
    EXPECT_NEAR(offsets[0] / 600.0, 0.5, 0.06);
    EXPECT_NEAR(offsets[1] / 600.0, 0.25, 0.06);
}

TEST_F(PlanAdd, NothingThatSearchesEverLandsOnATakenCell) {
    for (int seed = 0; seed < 100; ++seed) {
        rng().seed_with(seed);
        plan_reset(30, 6);
        plan_globals().plan_enemy = Grid(3, 2);
        plan_globals().plan_enemy.clear(91);
        plan_globals().plan_block = List({Value(85)});
        // About half of the plan is taken already.
        for (int row = 0; row < 30; ++row)
            for (int lane = 0; lane < 6; ++lane)
                if ((row * 7 + lane * 3 + seed) % 2 == 0) plan_write(row, lane, kOther);
        const int before = count_holding(kOther);
        plan_add(58, {2, 5, 8, 11, 14, 17, 20, 23, 26});
        plan_add(plan_code_enemy, {3, 9, 15, 21, 27});
        plan_add(plan_code_block, {4, 10, 16, 22, 28});
        plan_add(shape::statue, {6, 12, 18});
        plan_add(shape::laser_one, {7, 13, 19});
        EXPECT_EQ(count_holding(kOther), before) << "seed " << seed;
    }
}

TEST_F(PlanAdd, TheSearchSpendsTheCallsBudgetAndRefillsItWhenItRunsOut) {
    struct Case {
        const char* name;
        int budget_before;
        int free_lane;  // a lane of row 10 left free, or -1 for none
        bool found;
        int redraws;       // -1: any number up to the budget
        int budget_after;  // -1: what the redraws left
    };
    const Case cases[] = {
        {"a full window spends the whole budget, and one more draw", 200, -1, false, 201, 200},
        {"a budget already spent ends after a single redraw", 0, -1, false, 1, 200},
        {"a budget partly spent ends sooner", 50, -1, false, 51, 200},
        {"a free cell found passes what is left on", 200, 3, true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plan_reset(30, 6);
        fill_rows(9, 11, kOther);
        if (c.free_lane >= 0) plan_write(10, c.free_lane, plan_empty);
        int budget = c.budget_before;
        const SearchResult s = find_free_cell(10, budget);
        EXPECT_EQ(s.free, c.found);
        if (c.redraws >= 0) {
            EXPECT_EQ(s.redraws, c.redraws);
        }
        if (c.budget_after >= 0) {
            EXPECT_EQ(budget, c.budget_after);
        }
        if (c.found) {
            EXPECT_EQ(s.row, 10);
            EXPECT_EQ(s.lane, c.free_lane);
            EXPECT_EQ(budget, c.budget_before - s.redraws);
        }
    }
}

TEST_F(PlanAdd, AnItemWithNoRoomIsDroppedAndTheNextStartsWithAFullBudget) {
    for (int seed = 0; seed < 50; ++seed) {
        rng().seed_with(seed);
        plan_reset(40, 6);
        fill_rows(9, 11, kOther);
        // Rows 19 to 21 have a single free cell: 201 redraws find it but for a chance of
        // about 1 in 100000.
        fill_rows(19, 21, kOther);
        plan_write(20, 4, plan_empty);
        plan_add(58, {10, 20});
        EXPECT_EQ(count_holding(58), 1) << "seed " << seed;
        EXPECT_EQ(plan_cell(20, 4), 58) << "seed " << seed;
    }
}

TEST_F(PlanAdd, CellsOutsideThePlanAreNeverWritten) {
    for (int seed = 0; seed < 100; ++seed) {
        rng().seed_with(seed);
        plan_reset(30, 6);
        plan_add(58, {-5, -2, 31, 40});
        plan_add(shape::house, {-10, 50});
        plan_add(shape::river, {-9, 45});
        plan_add(shape::gate, {-1, 30});
        plan_add(shape::ice_lake, {-8, 40});
        plan_add(shape::lightning, {-1, 30});
        EXPECT_EQ(taken_count(), 0) << "seed " << seed;
    }
    // Written one by one, outside cells change nothing and read as taken.
    plan_write(-1, 0, 58);
    plan_write(30, 0, 58);
    plan_write(0, 6, 58);
    plan_write(0, -1, 58);
    EXPECT_EQ(taken_count(), 0);
    EXPECT_TRUE(plan_taken(-1, 0));
    EXPECT_TRUE(plan_taken(30, 0));
    EXPECT_TRUE(plan_taken(0, 6));
    EXPECT_EQ(plan_cell(30, 0), plan_empty);
}

TEST_F(PlanAdd, TheEnemyPoolColumnIsTheRowsThirdAndRowsBeyondThePlanTakeTheLast) {
    struct Case {
        int width, row, column;
    };
    const Case
        cases[] =
            {
                {30, 0, 0},  {30, 9, 0},  {30, 10, 1}, {30, 19, 1}, {30, 20, 2},  {30, 29, 2},
                {35, 11, 0}, {35, 12, 1}, {35, 23, 1}, {35, 24, 2}, {100, 33, 0}, {100, 34, 1},
                {30, 30, 2}, {30, 31, 2}, {30, 45, 2},  // floor(r / (width / 3)) would say 3 and 4
                {30, -1, 0}, {0, 0, 2},   {0, 5, 2},    // an empty plan: every row lies beyond it
            };
    plan_globals().plan_enemy = Grid(3, 3);
    for (const Case& c : cases) {
        plan_reset(c.width, 6);
        EXPECT_EQ(enemy_pool_column(c.row), c.column) << "width " << c.width << " row " << c.row;
    }
    // The start-up pool is four columns wide; the last third is still column 2.
    plan_globals().plan_enemy = Grid(4, 3);
    plan_reset(30, 6);
    EXPECT_EQ(enemy_pool_column(40), 2);
}

TEST_F(PlanAdd, PoolCodesDrawTheirItemFromTheRightPool) {
    PlanGlobals& g = plan_globals();
    // Column c of the enemy pool holds 100 c + 1 .. 100 c + 3.
    g.plan_enemy = Grid(3, 3);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) g.plan_enemy.set(c, r, 100 * c + r + 1);
    g.plan_trap = List({Value(7)});
    g.plan_block = List({Value(85), Value(85), Value(85), Value(87)});
    g.plan_misc = List({Value(98), Value(99)});

    struct Case {
        int code;
        int row;
        std::set<double> allowed;
    };
    const Case cases[] = {
        {plan_code_enemy, 5, {1, 2, 3}},
        {plan_code_enemy, 10, {101, 102, 103}},  // the third of the row asked for, not where it lands
        {plan_code_enemy, 29, {201, 202, 203}},
        {plan_code_enemy, 30, {201, 202, 203}},  // beyond the plan: lands on row 29 with its jitter
        {plan_code_trap, 12, {7}},
        {plan_code_block, 12, {85, 87}},
        {plan_code_misc, 12, {98, 99}},
    };
    std::map<double, int> blocks;
    for (const Case& c : cases) {
        std::set<double> seen;
        for (int seed = 0; seed < 400; ++seed) {
            rng().seed_with(seed);
            plan_reset(30, 6);
            plan_add(c.code, c.row);
            for (int row = 0; row < 30; ++row)
                for (int lane = 0; lane < 6; ++lane)
                    if (plan_taken(row, lane)) {
                        seen.insert(plan_cell(row, lane));
                        if (c.code == plan_code_block) ++blocks[plan_cell(row, lane)];
                    }
        }
        EXPECT_EQ(seen, c.allowed) << "code " << c.code << " row " << c.row;
    }
    // An entry listed three times is three times as likely.
    EXPECT_NEAR(blocks[85] / 400.0, 0.75, 0.07);
}

TEST_F(PlanAdd, EmptyPoolsPlaceNothing) {
    PlanGlobals& g = plan_globals();
    g.plan_enemy = Grid(0, 0);
    g.plan_trap.clear();
    g.plan_block.clear();
    g.plan_misc = List({Value("not a kind")});
    for (int seed = 0; seed < 20; ++seed) {
        rng().seed_with(seed);
        plan_reset(30, 6);
        plan_add(plan_code_enemy, {3, 12, 25});
        plan_add(plan_code_trap, {3, 12, 25});
        plan_add(plan_code_block, {3, 12, 25});
        plan_add(plan_code_misc, {3, 12, 25});
        EXPECT_EQ(taken_count(), 0);
    }
    // An emptied pool (every cell -1) places nothing either.
    g.plan_enemy = Grid(3, 2);
    g.plan_enemy.clear(plan_empty);
    plan_add(plan_code_enemy, {3, 12, 25});
    EXPECT_EQ(taken_count(), 0);
}

TEST_F(PlanAdd, KeepFreeMarksTheEmptyNeighboursOfEveryCellOfTheKind) {
    struct Case {
        const char* name;
        std::vector<PlanCell> kind_cells;
        std::vector<PlanCell> other_cells;  // already taken round them
        int marks;                          // 575 cells written
    };
    const Case cases[] = {
        {"in the open", {{5, 2}}, {}, 8},
        {"in a corner", {{0, 0}}, {}, 3},
        {"on the last row and lane", {{29, 5}}, {}, 3},
        {"two side by side share their rings", {{5, 2}, {6, 2}}, {}, 10},
        {"taken neighbours keep what they hold", {{5, 2}}, {{4, 1}, {6, 3}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plan_reset(30, 6);
        for (const PlanCell& k : c.kind_cells) plan_write(k.row, k.lane, 157);
        for (const PlanCell& o : c.other_cells) plan_write(o.row, o.lane, kOther);
        plan_add(keep_free, 157);
        EXPECT_EQ(count_holding(keep_free), c.marks);
        EXPECT_EQ(count_holding(157), static_cast<int>(c.kind_cells.size()));
        EXPECT_EQ(count_holding(kOther), static_cast<int>(c.other_cells.size()));
        for (const PlanCell& m : cells_holding(keep_free)) {
            const bool beside = std::any_of(c.kind_cells.begin(), c.kind_cells.end(), [&](const PlanCell& k) {
                return std::abs(k.row - m.row) <= 1 && std::abs(k.lane - m.lane) <= 1;
            });
            EXPECT_TRUE(beside) << m.row << "," << m.lane;
        }
    }
    // A kind that is not in the plan changes nothing; 575 round 575 does not spread.
    plan_reset(30, 6);
    plan_add(keep_free, 157);
    EXPECT_EQ(taken_count(), 0);
    plan_write(10, 3, keep_free);
    plan_add(keep_free, keep_free);
    EXPECT_EQ(count_holding(keep_free), 9);
}

TEST_F(PlanAdd, AHouseIsAWalledRoomWithKeptFreeRowsBeforeAndAfter) {
    std::map<double, int> inner;
    int inner_total = 0;
    for (int seed = 0; seed < 400; ++seed) {
        rng().seed_with(seed);
        plan_reset(30, 7);
        plan_add(shape::house, 12);
        const auto walls = cells_holding(shape::house);
        ASSERT_FALSE(walls.empty());
        int x0 = 99, x1 = -1, t0 = 99, t1 = -1;
        for (const PlanCell& c : walls) {
            x0 = std::min(x0, c.row), x1 = std::max(x1, c.row);
            t0 = std::min(t0, c.lane), t1 = std::max(t1, c.lane);
        }
        const int length = x1 - x0 + 1, across = t1 - t0 + 1;
        EXPECT_GE(x0, 11);
        EXPECT_LE(x0, 13);
        EXPECT_GE(across, 2);
        EXPECT_LE(across, 5);
        EXPECT_GE(length, 2);
        EXPECT_LE(length, 5);
        EXPECT_LE(std::abs(length - across), 1);
        if (across == 2) {
            EXPECT_EQ(length, 2);
        }
        for (int row = x0 - 1; row <= x1 + 1; ++row) {
            for (int lane = 0; lane < 7; ++lane) {
                const double v = plan_cell(row, lane);
                const bool in_lanes = lane >= t0 && lane <= t1;
                if (!in_lanes) {
                    EXPECT_EQ(v, plan_empty);
                } else if (row == x0 - 1 || row == x1 + 1) {
                    EXPECT_EQ(v, keep_free);
                } else if (row == x0 || row == x1 || lane == t0 || lane == t1) {
                    EXPECT_EQ(v, shape::house);
                } else {
                    ++inner[v];
                    ++inner_total;
                }
            }
        }
        // Nothing beyond the house and its two kept-free rows.
        EXPECT_EQ(taken_count(), (length + 2) * across);
    }
    ASSERT_GT(inner_total, 500);
    EXPECT_EQ(inner.size(), 4u);
    EXPECT_NEAR(inner[shape::block_table] / double(inner_total), 0.15, 0.03);
    EXPECT_NEAR(inner[shape::block_chair] / double(inner_total), 0.255, 0.03);
    EXPECT_NEAR(inner[shape::chest] / double(inner_total), 0.0119, 0.01);
    EXPECT_NEAR(inner[keep_free] / double(inner_total), 0.5831, 0.03);
}

TEST_F(PlanAdd, FencesGravesWavesSandAndGatesHaveTheirShapes) {
    for (int seed = 0; seed < 200; ++seed) {
        rng().seed_with(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));

        plan_reset(30, 6);
        plan_add(shape::fence, 10);
        auto cells = cells_holding(shape::fence);
        ASSERT_GE(cells.size(), 2u);
        ASSERT_LE(cells.size(), 4u);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].row, cells[0].row);
            EXPECT_EQ(cells[i].lane, cells[0].lane + static_cast<int>(i));  // one run across the lanes
        }
        EXPECT_LE(std::abs(cells[0].row - 10), 1);

        plan_reset(30, 6);
        plan_add(shape::graves, 10);
        cells = cells_holding(shape::graves);
        EXPECT_GE(cells.size(), 1u);  // two graves may share a lane
        EXPECT_LE(cells.size(), 4u);
        for (const PlanCell& c : cells) EXPECT_EQ(c.row, 10);  // graves take no jitter

        plan_reset(30, 6);
        plan_add(shape::wave, 10);
        cells = cells_holding(shape::wave);
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_LE(cells[0].lane, 4);
        EXPECT_LE(std::abs(cells[0].row - 10), 1);
        EXPECT_EQ(plan_cell(cells[0].row, cells[0].lane + 1), keep_free);
        EXPECT_EQ(taken_count(), 2);

        plan_reset(30, 6);
        plan_add(shape::sand_patch, 10);
        cells = cells_holding(shape::sand_patch);
        ASSERT_EQ(cells.size(), 9u);
        EXPECT_LE(std::abs(cells[4].row - 10), 1);  // the centre, fifth in row and lane order
        for (const PlanCell& c : cells) {
            EXPECT_LE(std::abs(c.row - cells[4].row), 1);
            EXPECT_LE(std::abs(c.lane - cells[4].lane), 1);
        }

        plan_reset(30, 6);
        plan_write(10, 3, kOther);
        plan_add(shape::gate, 10);
        for (int lane = 0; lane < 6; ++lane) EXPECT_EQ(plan_cell(10, lane), lane == 1 ? shape::gate : keep_free);
        EXPECT_EQ(taken_count(), 6);
    }
}

TEST_F(PlanAdd, IceLakesKeepOffTheEdgeLanesWithAKeptFreeRing) {
    for (int seed = 0; seed < 300; ++seed) {
        rng().seed_with(seed);
        const int row = seed % 3 == 0 ? 0 : 15;  // at the plan's start the ring is cut off
        plan_reset(30, 6);
        plan_add(shape::ice_lake, row);
        const auto lake = cells_holding(shape::ice_lake);
        ASSERT_FALSE(lake.empty());
        int x0 = 99, x1 = -99, t0 = 99, t1 = -99;
        for (const PlanCell& c : lake) {
            x0 = std::min(x0, c.row), x1 = std::max(x1, c.row);
            t0 = std::min(t0, c.lane), t1 = std::max(t1, c.lane);
        }
        const int across = t1 - t0 + 1;
        EXPECT_TRUE(across == 2 || across == 3);
        EXPECT_GE(t0, 1);
        EXPECT_LE(t1, 4);
        const int length = x1 - x0 + 1;
        EXPECT_GE(length, row == 0 ? 1 : 2);  // a lake from row -1 loses its first row
        EXPECT_LE(length, 4);
        EXPECT_EQ(static_cast<int>(lake.size()), length * across);
        for (int r = 0; r < 30; ++r) {
            for (int l = 0; l < 6; ++l) {
                const bool ring = r >= x0 - 1 && r <= x1 + 1 && l >= t0 - 1 && l <= t1 + 1 &&
                                  !(r >= x0 && r <= x1 && l >= t0 && l <= t1);
                const bool in_lake = r >= x0 && r <= x1 && l >= t0 && l <= t1;
                if (ring) {
                    EXPECT_EQ(plan_cell(r, l), keep_free) << r << "," << l;
                } else if (!in_lake) {
                    EXPECT_EQ(plan_cell(r, l), plan_empty) << r << "," << l;
                }
            }
        }
    }
}

TEST_F(PlanAdd, PuddlesStayNearTheirCentreAndOnlyOnEmptyCells) {
    int puddles = 0;
    for (int seed = 0; seed < 300; ++seed) {
        rng().seed_with(seed);
        plan_reset(30, 6);
        for (int lane = 0; lane < 6; lane += 2) plan_write(10, lane, kOther);
        plan_add(shape::puddle, 10);
        const auto cells = cells_holding(shape::puddle);
        EXPECT_LE(cells.size(), 6u);  // fewer when two fall on one cell or on a taken one
        for (const PlanCell& c : cells) EXPECT_LE(std::abs(c.row - 10), 3);  // jitter and up to two rows
        EXPECT_EQ(count_holding(kOther), 3);
        puddles += static_cast<int>(cells.size());
    }
    EXPECT_GT(puddles, 300 * 3);
}

TEST_F(PlanAdd, LaserPairsAreTwoPillarsNearEachOtherOrNone) {
    for (int seed = 0; seed < 300; ++seed) {
        rng().seed_with(seed);
        plan_reset(30, 6);
        plan_add(shape::laser_one, 12);
        const auto one = cells_holding(shape::laser_one);
        const auto two = cells_holding(shape::laser_two);
        ASSERT_EQ(one.size(), 1u);
        ASSERT_EQ(two.size(), 1u);
        EXPECT_LE(std::abs(one[0].row - 12), 1);
        const int ahead = two[0].row - one[0].row;
        EXPECT_GE(ahead, 0);
        EXPECT_LE(ahead, 2);
        EXPECT_NE(two[0].lane, one[0].lane);
        EXPECT_LE(std::abs(two[0].lane - one[0].lane), 3);
    }
    // A plan of a single lane has no lane for the second pillar: neither is written, and
    // the call ends.
    plan_reset(30, 1);
    plan_add(shape::laser_one, {5, 10, 15});
    EXPECT_EQ(taken_count(), 0);
    // With room for the first pillar only (one free cell, no free cell within two rows on),
    // the first is not written either.
    for (int seed = 0; seed < 20; ++seed) {
        rng().seed_with(seed);
        plan_reset(30, 6);
        fill_rows(8, 14, kOther);
        plan_write(9, 2, plan_empty);
        plan_add(shape::laser_one, 10);
        EXPECT_EQ(plan_cell(9, 2), plan_empty) << "seed " << seed;
    }
}

TEST_F(PlanAdd, StatuesLightningAndTimeChestsKeepToTheirCells) {
    for (int seed = 0; seed < 200; ++seed) {
        rng().seed_with(seed);
        plan_reset(30, 6);
        plan_add(shape::statue, {5, 12});
        for (const PlanCell& c : cells_holding(shape::statue)) EXPECT_TRUE(c.lane == 0 || c.lane == 5);
        EXPECT_EQ(count_holding(shape::statue), 2);

        plan_reset(30, 6);
        plan_write(8, 2, kOther);
        plan_add(shape::lightning, 8);
        const auto marks = cells_holding(shape::lightning);
        EXPECT_GE(marks.size(), 1u);
        EXPECT_LE(marks.size(), 5u);
        for (const PlanCell& c : marks) EXPECT_EQ(c.row, 8);
        EXPECT_EQ(plan_cell(8, 2), kOther);

        plan_reset(30, 6);
        plan_add(shape::time_chest, 3);
        const auto chests = cells_holding(shape::time_chest);
        ASSERT_EQ(chests.size(), 1u);
        EXPECT_EQ(chests[0].row, 3);
    }
    // A time chest whose lane is taken is not placed.
    plan_reset(30, 6);
    fill_rows(3, 3, kOther);
    plan_add(shape::time_chest, 3);
    EXPECT_EQ(count_holding(shape::time_chest), 0);
}

TEST_F(PlanAdd, ShapesOverwriteWhatTheyFallOnAndTheOthersDoNot) {
    struct Case {
        int code;
        bool overwrites;
    };
    const Case cases[] = {
        {shape::house, true},       {shape::fence, true},
        {shape::graves, true},      {shape::river, true},
        {shape::wave, true},        {shape::sand_patch, true},
        {shape::ice_lake, true},    {shape::gate, true},
        {shape::puddle, false},     {shape::lightning, false},
        {shape::time_chest, false}, {shape::statue, false},
        {shape::laser_one, false},  {58, false},
        {plan_code_block, false},
    };
    plan_globals().plan_block = List({Value(85)});
    for (const Case& c : cases) {
        for (int seed = 0; seed < 20; ++seed) {
            rng().seed_with(seed);
            plan_reset(30, 6);
            plan_globals().level_plan.clear(keep_free);  // every cell kept free
            plan_add(c.code, 15);
            EXPECT_EQ(count_holding(keep_free) < 30 * 6, c.overwrites) << "code " << c.code << " seed " << seed;
        }
    }
}

// The river: one chain from lane 0 to the last lane, each cell beside the one before, that
// turns at its first choice or after two straight cells, keeps its way along a lane, and
// stays within three rows of where it started.
TEST_F(PlanAdd, ARiverIsOneChainThroughEveryLaneWithinThreeRowsOfItsStart) {
    int turning = 0, far = 0, late_turns = 0;
    for (int seed = 0; seed < 2000; ++seed) {
        rng().seed_with(seed);
        plan_reset(40, 6);
        plan_write(20, 3, kOther);  // what it crosses is overwritten
        const auto path = lay_river(20);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_GE(path.size(), 6u);
        EXPECT_EQ(path.front().lane, 0);
        EXPECT_LE(std::abs(path.front().row - 20), 1);
        EXPECT_EQ(path.back().lane, 5);
        std::set<int> lanes;
        std::set<std::pair<int, int>> unique;
        int last_step = 0;  // +1 / -1 while stepping along a lane
        int straight = 0;   // advances into the current row, counted as the river goes
        bool choice_made = false;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const PlanCell& c = path[i];
            lanes.insert(c.lane);
            unique.insert({c.row, c.lane});
            EXPECT_LE(std::abs(c.row - path.front().row), 3);
            EXPECT_EQ(plan_cell(c.row, c.lane), shape::river);
            far += std::abs(c.row - path.front().row) == 3 ? 1 : 0;
            if (i == 0) continue;
            const PlanCell& p = path[i - 1];
            const int dr = c.row - p.row, dl = c.lane - p.lane;
            ASSERT_EQ(std::abs(dr) + std::abs(dl), 1);  // beside the one before
            ASSERT_GE(dl, 0);                           // never back across the lanes
            if (dl == 1) {
                straight = last_step == 0 ? straight + 1 : 1;
                last_step = 0;
                continue;
            }
            // A step along a lane: never out of lane 0 or the last lane, never reversing,
            // and out of a straight arrival only at the first choice or after two straight cells.
            EXPECT_NE(p.lane, 0);
            EXPECT_NE(p.lane, 5);
            if (last_step != 0) {
                EXPECT_EQ(dr, last_step);
            } else {
                EXPECT_TRUE(!choice_made || straight >= 2) << "turn at " << p.row << "," << p.lane;
                late_turns += choice_made ? 1 : 0;
                ++turning;
            }
            last_step = dr;
            straight = 0;
            choice_made = true;
        }
        EXPECT_EQ(lanes.size(), 6u);
        EXPECT_EQ(unique.size(), path.size());  // no cell twice
        EXPECT_EQ(count_holding(shape::river), static_cast<int>(path.size()));
        EXPECT_EQ(count_holding(kOther), unique.count({20, 3}) ? 0 : 1);
    }
    // The rivers meander: they turn, sometimes a second time, and reach three rows out.
    EXPECT_GT(turning, 1000);
    EXPECT_GT(late_turns, 50);
    EXPECT_GT(far, 50);
}

// Lanes 0 and 5 always lead straight on, also in a plan wider than six lanes, and the
// lane after lane 5 may choose freely again.
TEST_F(PlanAdd, ARiverGoesStraightOnOutOfLanesZeroAndFiveInAWiderPlan) {
    int turns_after_five = 0;
    for (int seed = 0; seed < 500; ++seed) {
        rng().seed_with(seed);
        plan_reset(40, 8);
        const auto path = lay_river(20);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::map<int, int> per_lane;
        for (const PlanCell& c : path) ++per_lane[c.lane];
        EXPECT_EQ(per_lane[0], 1);
        EXPECT_EQ(per_lane[5], 1);
        ASSERT_EQ(per_lane.size(), 8u);
        EXPECT_EQ(path.back().lane, 7);
        turns_after_five += per_lane[6] > 1 ? 1 : 0;
    }
    EXPECT_GT(turns_after_five, 50);
}

TEST_F(PlanAdd, EveryCodeOnAnEmptyOrTinyPlanEndsWithoutWritingOutside) {
    PlanGlobals& g = plan_globals();
    const int codes[] = {58,
                         plan_code_enemy,
                         plan_code_trap,
                         plan_code_block,
                         plan_code_misc,
                         shape::house,
                         shape::fence,
                         shape::graves,
                         shape::river,
                         shape::puddle,
                         shape::wave,
                         shape::sand_patch,
                         shape::ice_lake,
                         shape::laser_one,
                         shape::gate,
                         shape::statue,
                         shape::lightning,
                         shape::time_chest};
    g.plan_enemy = Grid(3, 2);
    g.plan_enemy.clear(91);
    g.plan_trap = g.plan_block = g.plan_misc = List({Value(96)});
    const std::pair<int, int> sizes[] = {{0, 0}, {1, 1}, {3, 2}, {2, 6}};
    for (const auto& [w, h] : sizes) {
        for (int code : codes) {
            rng().seed_with(static_cast<unsigned>(code));
            plan_reset(w, h);
            plan_add(code, {-1, 0, 1, 2, 5});
            plan_add(keep_free, code);
            EXPECT_EQ(plan_width(), w);
            EXPECT_EQ(plan_height(), h);
        }
    }
}

}  // namespace
}  // namespace pelg::plans::test
