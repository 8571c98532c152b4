/*
 * Holds the links between the map's icons and turns them into a grid that can be searched.
 * `fill_world_grid` writes each link once per direction, and `find_world_route` then scans that
 * grid, not the table, so the grid must be filled before a route is asked for.
 */
#include "worldmap/routes.hpp"

#include <algorithm>

namespace pelg::worldmap {

using namespace icon;

// A link takes its own row and the next, so two entries must differ by at least 2 and none may
// start beyond row 158. The first link fills rows 0 and 1, the last 155 and 156; the gaps between
// the groups stay 0. Each path from 11 to 56 is used once.
const std::array<WorldLink, kWorldLinkCount> kWorldLinks{{
    // The main way and its forks.
    {0, tutorial, meadows, 11},
    {2, meadows, forest, 12},
    {4, forest_boss, cave, 16},
    {6, forest_boss, dark_forest, 24},
    {8, cave, ruins, 21},
    {10, dark_forest, ruins, 25},
    {12, ruins_boss, graveyard, 28},
    {14, ruins_boss, swamp, 31},
    {16, graveyard, sea, 35},
    {18, swamp, sea, 38},
    {20, sea_boss, desert, 42},
    {22, sea_boss, snowfield, 44},
    {24, desert, temple, 48},
    {26, snowfield, temple, 51},
    {28, temple, tower, 54},
    // Each challenge from the node where it is revealed.
    {51, meadows, challenge(1), 13},
    {53, forest_boss, challenge(2), 18},
    {55, cave, challenge(3), 22},
    {57, dark_forest, challenge(4), 26},
    {59, ruins_boss, challenge(5), 32},
    {61, graveyard, challenge(6), 36},
    {63, swamp, challenge(7), 40},
    {65, sea_boss, challenge(8), 45},
    {67, desert, challenge(9), 49},
    {69, snowfield, challenge(10), 52},
    {71, temple, challenge(11), 55},
    // Across the forks, and from the challenges on to the next nodes.
    {101, challenge(1), forest, 14},
    {103, cave, dark_forest, 17},
    {105, cave, challenge(2), 19},
    {107, dark_forest, challenge(2), 20},
    {109, ruins, challenge(3), 23},
    {111, ruins, challenge(4), 27},
    {113, graveyard, swamp, 30},
    {115, graveyard, challenge(5), 33},
    {117, swamp, challenge(5), 34},
    {119, sea, challenge(6), 37},
    {121, sea, challenge(7), 41},
    {123, desert, snowfield, 43},
    {125, desert, challenge(8), 46},
    {127, snowfield, challenge(8), 47},
    {129, temple, challenge(9), 50},
    {131, temple, challenge(10), 53},
    {133, challenge(11), tower, 56},
    // Each world to its boss.
    {151, forest, forest_boss, 15},
    {153, ruins, ruins_boss, 29},
    {155, sea, sea_boss, 39},
}};

void fill_world_grid(Grid& world_grid) {
    if (world_grid.width() < kWorldGridColumns || world_grid.height() < kWorldGridRows) {
        world_grid.resize(std::max(world_grid.width(), kWorldGridColumns),
                          std::max(world_grid.height(), kWorldGridRows));
    }
    // Clearing comes before writing, so rows left from earlier contents cannot be found as routes.
    world_grid.clear(0);
    for (const WorldLink& link : kWorldLinks) {
        world_grid.set(kRouteFrom, link.row, link.a);
        world_grid.set(kRouteTo, link.row, link.b);
        world_grid.set(kRoutePath, link.row, link.path);
        world_grid.set(kRouteFrom, link.row + 1, link.b);
        world_grid.set(kRouteTo, link.row + 1, link.a);
        world_grid.set(kRoutePath, link.row + 1, link.path);
    }
}

std::optional<WorldRoute> find_world_route(const Grid& world_grid, double from, double to) {
    for (int row = 0; row < world_grid.height(); ++row) {
        const Value path = world_grid.get(kRoutePath, row);
        // Empty rows hold 0 and lead nowhere.
        if (!path.is_number() || !(path.number() >= kFirstLinkPath && path.number() <= kHordePath)) continue;
        // Exact comparison works here because whole and half ids such as 2.5 have exact binary
        // values.
        if (world_grid.get(kRouteFrom, row) == Value(from) && world_grid.get(kRouteTo, row) == Value(to)) {
            // The direction comes from the ids, not from which of the two rows matched. From
            // challenge 1 to the forest, row 101 is the link as listed, yet 51 < 2 is false, so
            // path 14 is walked backward.
            return WorldRoute{row, static_cast<int>(path.number()), from < to};
        }
    }
    return std::nullopt;
}

}  // namespace pelg::worldmap
