/*
 * Checks the world map's route table through the grid that fill_world_grid writes and
 * find_world_route searches. A used row holds one direction of a link: the icon id it leaves, the
 * icon id it reaches and the path walked between them. The tests first pin single rows and gaps,
 * then the shape of the whole table, then the lookup's hits and misses, and last a refill of grids
 * of the wrong size or content. Each test fills its own grid, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "worldmap/routes.hpp"

namespace pelg::worldmap::test {
namespace {

// Returns a fresh grid by value, which also serves as the reference that a refilled grid is
// compared with.
Grid filled_grid() {
    Grid g(kWorldGridColumns, kWorldGridRows);
    fill_world_grid(g);
    return g;
}

// Tests the whole row, because 0 is also the tutorial's icon id: row 0 starts with 0 yet is used,
// since it goes on to icon 1 by path 11.
bool empty_row(const Grid& g, int row) {
    for (int x = 0; x < kWorldGridColumns; ++x) {
        if (g.get(x, row) != Value(0)) return false;
    }
    return true;
}

TEST(WorldGrid, RowsAsTheMapLinksThem) {
    const Grid g = filled_grid();
    struct Case {
        int row;
        double from, to;
        int path;
    };
    // Each entry is row, from, to, path. Rows 0 and 1 are one link in both directions, 0 to 1 and
    // 1 to 0, sharing path 11. Ids may be halves, such as 2.5 for the forest boss, and challenge n
    // has id 50 + n.
    const Case cases[] = {
        {0, 0, 1, 11},    {1, 1, 0, 11},     {2, 1, 2, 12},     {5, 3, 2.5, 16},   {6, 2.5, 4, 24},   {14, 5.5, 7, 31},
        {20, 8.5, 9, 42}, {28, 11, 12, 54},  {29, 12, 11, 54},  {51, 1, 51, 13},   {52, 51, 1, 13},   {65, 8.5, 58, 45},
        {71, 11, 61, 55}, {72, 61, 11, 55},  {101, 51, 2, 14},  {102, 2, 51, 14},  {104, 4, 3, 17},   {113, 6, 7, 30},
        {123, 9, 10, 43}, {133, 61, 12, 56}, {134, 12, 61, 56}, {151, 2, 2.5, 15}, {154, 5.5, 5, 29}, {156, 8.5, 8, 39},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.get(kRouteFrom, c.row), Value(c.from)) << "row " << c.row;
        EXPECT_EQ(g.get(kRouteTo, c.row), Value(c.to)) << "row " << c.row;
        EXPECT_EQ(g.get(kRoutePath, c.row), Value(c.path)) << "row " << c.row;
        EXPECT_EQ(g.get(3, c.row), Value(0)) << "row " << c.row;
    }
    // Several of these gaps border a used row checked above, such as 30 after 29 and 50 before 51,
    // so a block shifted by one row fails here.
    for (int row : {30, 50, 73, 100, 135, 150, 157, 159}) EXPECT_TRUE(empty_row(g, row)) << row;
}

TEST(WorldGrid, NinetyTwoRowsEachLinkBothWaysEveryLinkPathOnce) {
    const Grid g = filled_grid();
    EXPECT_EQ(g.width(), kWorldGridColumns);
    EXPECT_EQ(g.height(), kWorldGridRows);
    int used = 0;
    std::map<int, std::set<std::pair<double, double>>> by_path;
    for (int row = 0; row < kWorldGridRows; ++row) {
        if (empty_row(g, row)) continue;
        ++used;
        // The set would merge a repeated row. With 46 paths of two edges each making exactly the
        // 92 used rows, no row can be a duplicate.
        by_path[static_cast<int>(g.get(kRoutePath, row).number())].insert(
            {g.get(kRouteFrom, row).number(), g.get(kRouteTo, row).number()});
    }
    EXPECT_EQ(used, 92);
    // Paths 11 to 56 each serve one link, in both directions; 57 and 58 serve none.
    ASSERT_EQ(by_path.size(), 46u);
    EXPECT_EQ(by_path.begin()->first, kFirstLinkPath);
    EXPECT_EQ(by_path.rbegin()->first, kLastLinkPath);
    for (const auto& [path, edges] : by_path) {
        ASSERT_EQ(edges.size(), 2u) << path;
        const auto [a, b] = *edges.begin();
        EXPECT_TRUE(edges.count({b, a})) << path;
        // A link from an icon to itself would equal its own reverse and pass the check above.
        EXPECT_NE(a, b) << path;
    }
    // The Horde and the secret icons stand outside the graph.
    for (int row = 0; row < kWorldGridRows; ++row) {
        for (double id : {icon::horde, icon::secret}) {
            if (empty_row(g, row)) continue;
            EXPECT_NE(g.get(kRouteFrom, row).number(), id);
            EXPECT_NE(g.get(kRouteTo, row).number(), id);
        }
    }
}

TEST(WorldGrid, WalksAlongTheFirstMatchingRow) {
    const Grid g = filled_grid();
    struct Case {
        double from, to;
        int path;
        bool forward;
    };
    const Case cases[] = {
        {icon::tutorial, icon::meadows, 11, true},
        {icon::meadows, icon::tutorial, 11, false},
        {icon::forest, icon::forest_boss, 15, true},
        {icon::forest_boss, icon::forest, 15, false},
        {icon::cave, icon::dark_forest, 17, true},
        // Challenge 1 to the forest, and challenge 11 to the tower, walk their paths backward.
        {icon::challenge(1), icon::forest, 14, false},
        {icon::forest, icon::challenge(1), 14, true},
        {icon::challenge(11), icon::tower, 56, false},
        {icon::tower, icon::challenge(11), 56, true},
        {icon::sea_boss, icon::challenge(8), 45, true},
    };
    // Forward is true here when the walk goes from the lower id to the higher: the forest (2) to
    // challenge 1 (51) is forward on path 14, the return is not.
    for (const Case& c : cases) {
        const auto route = find_world_route(g, c.from, c.to);
        ASSERT_TRUE(route.has_value()) << c.from << " to " << c.to;
        EXPECT_EQ(route->path, c.path) << c.from << " to " << c.to;
        EXPECT_EQ(route->forward, c.forward) << c.from << " to " << c.to;
        EXPECT_EQ(g.get(kRouteFrom, route->row), Value(c.from));
        EXPECT_EQ(g.get(kRouteTo, route->row), Value(c.to));
    }
}

TEST(WorldGrid, UnlinkedIconsFindNoRoute) {
    const Grid g = filled_grid();
    const std::pair<double, double> cases[] = {
        {icon::forest, icon::cave},        // past the boss without fighting it
        {icon::forest, icon::forest},      // two icons of one node
        {icon::tutorial, icon::tutorial},  // the empty rows hold 0s and must not match
        {icon::tower, icon::horde},        // the tower's path to the Horde is no link
        {icon::secret, icon::meadows},    {icon::forest_boss + 0.000001, icon::cave},  // exact comparison
    };
    for (const auto& [from, to] : cases) {
        EXPECT_FALSE(find_world_route(g, from, to).has_value()) << from << " to " << to;
    }
    // The same pair is linked by path 11 in a filled grid, so the miss comes from the grid alone.
    EXPECT_FALSE(find_world_route(Grid(), icon::tutorial, icon::meadows).has_value());
}

TEST(WorldGrid, FillingGrowsASmallGridAndClearsStaleRows) {
    Grid small(2, 10);
    fill_world_grid(small);
    EXPECT_EQ(small.width(), kWorldGridColumns);
    EXPECT_EQ(small.height(), kWorldGridRows);
    // Row 156 lies beyond the original ten rows, so its path shows that the data was written after
    // the grid grew.
    EXPECT_EQ(small.get(kRoutePath, 156), Value(39));

    Grid dirty(kWorldGridColumns, kWorldGridRows);
    dirty.clear(7);
    fill_world_grid(dirty);
    EXPECT_EQ(dirty, filled_grid());
    // Row 30 carries no link, so it reads 0 only if the fill also resets the rows it leaves
    // unused.
    EXPECT_TRUE(empty_row(dirty, 30));
}

}  // namespace
}  // namespace pelg::worldmap::test
