#pragma once
// The routes of the world map: which icons are linked, and by which map path.
//
// Every route node of the map has an icon id; the boss nodes take the half step between
// their level and the next one. The global `world_grid` holds one row per directed edge:
// column 0 the from icon id, column 1 the to icon id, column 2 the map path, column 3
// empty. Each link stands in two neighbouring rows, first as listed (lower id first on
// every link but two) and then reversed, both with the same path. A map path's first
// point lies on an icon of the lower id, its last point on an icon of the higher id.
#include <array>
#include <optional>

#include "platform/storage/containers.hpp"

namespace pelg::worldmap {

// Icon ids of the route nodes.
namespace icon {
inline constexpr double tutorial = 0;  // a standing point, no scene
inline constexpr double meadows = 1;
inline constexpr double forest = 2;
inline constexpr double forest_boss = 2.5;
inline constexpr double cave = 3;
inline constexpr double dark_forest = 4;
inline constexpr double ruins = 5;
inline constexpr double ruins_boss = 5.5;
inline constexpr double graveyard = 6;
inline constexpr double swamp = 7;
inline constexpr double sea = 8;
inline constexpr double sea_boss = 8.5;
inline constexpr double desert = 9;
inline constexpr double snowfield = 10;
inline constexpr double temple = 11;
inline constexpr double tower = 12;
inline constexpr double horde = 13;   // no link: the figure never walks there
inline constexpr double secret = -1;  // the secret challenge and the secret boss, no link
// Challenges 1 to 11 have the ids 51 to 61.
constexpr double challenge(int n) { return 50 + n; }
}  // namespace icon

// The size of `world_grid`, made at start-up.
inline constexpr int kWorldGridColumns = 4;
inline constexpr int kWorldGridRows = 160;

// The columns of a route row.
inline constexpr int kRouteFrom = 0;
inline constexpr int kRouteTo = 1;
inline constexpr int kRoutePath = 2;

// The map paths: 11 to 56 serve one link each; 57 (tower to Horde) and 58 (from the
// Horde) serve the map entry and no link.
inline constexpr int kFirstLinkPath = 11;
inline constexpr int kLastLinkPath = 56;
inline constexpr int kTowerToHordePath = 57;
inline constexpr int kHordePath = 58;

// One link: rows `row` (a to b) and `row + 1` (b to a) of `world_grid`.
struct WorldLink {
    int row;
    double a;
    double b;
    int path;
};

inline constexpr int kWorldLinkCount = 46;
extern const std::array<WorldLink, kWorldLinkCount> kWorldLinks;

// Writes the 92 route rows into `world_grid`; every other row is left empty (0s). A grid
// smaller than 4 by 160 is first grown to that size, so that no row is lost.
void fill_world_grid(Grid& world_grid);

// The first row of `world_grid`, scanning from row 0 downward, that leads from one icon id
// to another (exact comparison of the numbers). Rows without a map path (the empty rows
// hold 0) match nothing, not even a walk from the tutorial's id 0 to itself.
struct WorldRoute {
    int row;
    int path;
    // From the lower id to the higher: the walk starts at the path's first point with
    // speed +5; otherwise at its last point with speed -5.
    bool forward;
};
std::optional<WorldRoute> find_world_route(const Grid& world_grid, double from, double to);

}  // namespace pelg::worldmap
