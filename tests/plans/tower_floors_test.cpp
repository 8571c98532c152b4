// The tower's floors as tables: the fourteen hand-made plans and their light grids, the
// turn and mirror, the bag of pieces, and the stairs' faces by quarter.
#include "plans/tower_floors.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "board/tile.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::plans::test {
namespace {

// Looks at each cell of the grid once, so the result also proves absence: 0 means the value is
// nowhere, and 36 means it fills the whole six by six floor.
int count(const TowerGrid& g, int value) {
    int n = 0;
    for (const auto& column : g)
        for (int v : column) n += v == value ? 1 : 0;
    return n;
}

TEST(TowerFloorTables, EveryFloorHasOneStairsDownAndOneExitCagedWhereItsMissionAsks) {
    for (int f = 0; f < tower_floor_count; ++f) {
        SCOPED_TRACE(f);
        const TowerGrid g = tower_floor_plan(f);
        EXPECT_EQ(count(g, plan_stairs_down), 1);
        // Floors are counted from 0. These four have the open exit and the other ten the caged
        // one; checking both counts on every floor catches a plan that has both kinds or neither.
        const bool open = f == 0 || f == 3 || f == 6 || f == 12;
        EXPECT_EQ(count(g, plan_stairs_open), open ? 1 : 0);
        EXPECT_EQ(count(g, plan_stairs_caged), open ? 0 : 1);
    }
}

TEST(TowerFloorTables, OutsideTheFloorsThePlanIsEmptyAndAllDark) {
    // -1 and 14 lie just outside the valid range 0 to 13, where an off-by-one bounds check would
    // show. A bad floor number still gives a full grid, with -1 in each plan cell and 0 in each
    // light cell.
    for (int f : {-1, 14, 99}) {
        EXPECT_EQ(count(tower_floor_plan(f), -1), 36);
        EXPECT_EQ(count(tower_floor_light(f), 0), 36);
    }
}

TEST(TowerFloorTables, TheLightFloorsHaveTheirLightTilesAndNoOtherFloorHasAny) {
    // Floor index to its number of light tiles. A floor that is not listed must have none, so
    // lighting a new floor means adding it here.
    const std::map<int, int> lit = {{5, 8}, {6, 18}, {10, 8}, {12, 16}, {13, 14}};
    for (int f = 0; f < tower_floor_count; ++f) {
        SCOPED_TRACE(f);
        const auto it = lit.find(f);
        EXPECT_EQ(count(tower_floor_light(f), 1), it == lit.end() ? 0 : it->second);
    }
}

TEST(TowerFloorTables, TheFloorsHoldTheirObjects) {
    struct Case {
        int floor;
        int kind;
        int n;
    };
    // The counts are exact, so one object more or less on a plan fails. The 20 spikes of floor
    // index 3 are the whole rim of a six by six grid: 4 * 6 - 4, each corner counted once.
    const Case cases[] = {
        {1, kind::tower_button, 1},     {1, kind::tower_spikes, 2},      {3, kind::tower_spikes, 20},
        {4, kind::tower_crack, 3},      {6, kind::tower_crack, 11},      {8, kind::tower_mirror, 4},
        {9, kind::tower_tesla_coil, 1}, {10, kind::tower_tesla_ball, 2}, {12, kind::tower_spikes, 8},
        {13, kind::tower_crack, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        EXPECT_EQ(count(tower_floor_plan(c.floor), c.kind), c.n);
    }
}

// The last check tells the order apart: turning first takes (1, 0) from (4, 0) of the turned grid,
// which is g(5, 4) = 54, while mirroring first would give g(0, 1) = 1.
TEST(TowerFloorTurn, EachTurnAndMirrorTakesItsCellFromWhereItSays) {
    TowerGrid g{};
    // Each cell holds its own address, tens for i and units for j, so a value read after a turn
    // names the cell it came from: 51 is (5, 1).
    for (int i = 0; i < tower_side; ++i)
        for (int j = 0; j < tower_side; ++j) g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 10 * i + j;
    const auto at = [](const TowerGrid& t, int i, int j) {
        return t[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    };
    // The cell (1, 0) after each change, and the cell (a, b) it takes its content from.
    EXPECT_EQ(at(turn_tower_grid(g, 0, 0), 1, 0), 10);
    EXPECT_EQ(at(turn_tower_grid(g, 1, 0), 1, 0), 10 * 5 + 1);  // (5 - j, i)
    EXPECT_EQ(at(turn_tower_grid(g, 2, 0), 1, 0), 10 * 4 + 5);  // (5 - i, 5 - j)
    EXPECT_EQ(at(turn_tower_grid(g, 3, 0), 1, 0), 10 * 0 + 4);  // (j, 5 - i)
    EXPECT_EQ(at(turn_tower_grid(g, 0, 1), 1, 0), 10 * 4 + 0);  // (5 - i, j)
    EXPECT_EQ(at(turn_tower_grid(g, 0, 2), 1, 0), 10 * 1 + 5);  // (i, 5 - j)
    // The turn comes before the mirror: a quarter turn then left-right.
    EXPECT_EQ(at(turn_tower_grid(g, 1, 1), 1, 0), at(turn_tower_grid(g, 1, 0), 4, 0));
}

TEST(TowerFloorTurn, FloorFourIsRingedBySpikesUnderEveryTurnAndMirror) {
    for (int turn = 0; turn < 4; ++turn)
        for (int mirror = 0; mirror < 3; ++mirror) {
            // Floor four is index 3. The rim maps onto itself under all twelve combinations, so a
            // spike missing from an edge means a turn or mirror moved a cell wrongly.
            const TowerGrid g = turn_tower_grid(tower_floor_plan(3), turn, mirror);
            for (int k = 0; k < tower_side; ++k)
                for (auto [i, j] : {std::pair{k, 0}, std::pair{k, 5}, std::pair{0, k}, std::pair{5, k}})
                    EXPECT_EQ(g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], kind::tower_spikes)
                        << turn << " " << mirror << " " << i << "," << j;
        }
}

TEST(TowerFloorBag, TheBagHoldsItsThirtySixPieces) {
    // Reading an absent key gives 0, so a piece that is not in the bag fails its count. The counts
    // below add up to 4 + 4 + 16 + 8 + 1 + 3 = 36, the bag's size, which leaves no room for a
    // piece of another kind or rotation.
    std::map<std::pair<int, double>, int> n;
    for (const TowerPiece& p : tower_bag()) ++n[{p.kind, p.rotation}];
    EXPECT_EQ(tower_bag().size(), 36u);
    EXPECT_EQ((n[{board::straight, 0}]), 4);
    EXPECT_EQ((n[{board::straight, 90}]), 4);
    for (double r : {0.0, 90.0, 180.0, 270.0}) {
        EXPECT_EQ((n[{board::curve, r}]), 4);
        EXPECT_EQ((n[{board::tee, r}]), 2);
    }
    EXPECT_EQ((n[{board::cross, 0}]), 1);
    EXPECT_EQ((n[{board::closed, 0}]), 3);
}

TEST(TowerStairsFace, TheStairsOpenTowardTheMiddleFromTheirQuarter) {
    struct Case {
        double x, y;
        int down, up;
        double opening;
    };
    // Two points in each quarter pin the borders between x 320 and 384 and between y 512 and 640,
    // with y growing downward. The up frame is the one opposite the down frame, (down + 2) % 4.
    const Case cases[] = {
        {64, 320, 1, 3, 270},  {320, 512, 1, 3, 270},  // top left: down
        {64, 640, 2, 0, 0},    {192, 960, 2, 0, 0},    // bottom left: right
        {384, 320, 0, 2, 180}, {704, 512, 0, 2, 180},  // top right: left
        {384, 640, 3, 1, 90},  {704, 960, 3, 1, 90},   // bottom right: up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const StairsFace f = stairs_face(c.x, c.y);
        EXPECT_EQ(f.down_frame, c.down);
        EXPECT_EQ(f.up_frame, c.up);
        EXPECT_EQ(f.opening, c.opening);
    }
}

}  // namespace
}  // namespace pelg::plans::test
