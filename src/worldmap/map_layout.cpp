#include "worldmap/map_layout.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "ids/scene_numbers.hpp"

namespace pelg::worldmap {

namespace {
using namespace scene;

// The map reads from the top down: the meadows under the tutorial's camp, the forest, the
// first fork (cave west, dark forest east), the ruins, the second fork (graveyard west,
// swamp east), the great lake, the third fork (desert west, snowfield east), the temple,
// and at the bottom the tower's crater and the Horde's place.
constexpr std::array<IconPlace, map_icon_count> places{{
    {0, -1, "WM_leveltutorial", 768, 300, false, 0},           // 0
    {1, level_meadow, "WM_levelmeadow", 520, 620, false, 0},   // 1
    {2, level_forest, "WM_levelforest", 800, 1060, false, 0},  // 2
    {2.5, level_forest_boss, "WM_levelforestboss", 620, 1380, false, 0},
    {3, level_cave, "WM_levelcave", 360, 1760, false, 0},  // 4
    {3, -1, "WM_levelcave", 420, 2010, false, 0},          // 5 standing point
    {4, level_dark_forest, "WM_levelhaunted", 1180, 1760, false, 0},
    {5, level_ruins, "WM_levelruins", 760, 2380, false, 0},  // 7
    {5.5, level_ruins_boss, "WM_levelruinsboss", 780, 2660, false, 0},
    {6, level_graveyard, "WM_levelgraveyard", 380, 2960, false, 0},  // 9
    {6, -1, "WM_levelgraveyard", 420, 3220, false, 0},               // 10 standing point
    {7, level_swamp, "WM_levelswamp", 1170, 2960, false, 0},         // 11
    {7, -1, "WM_levelswamp", 1120, 3220, false, 0},                  // 12 standing point
    {8, level_sea, "WM_levelsea", 290, 3640, false, 0},              // 13 west shore
    {8, level_sea, "WM_levelsea", 1250, 3640, false, 0},             // 14 east shore
    {8, -1, "WM_levelsea", 768, 3700, false, 0},                     // 15 standing point on the islet
    {8.5, level_sea_boss, "WM_levelseaboss", 768, 3928, false, 0},   // on the rock
    {8.5, -1, "WM_levelsea", 770, 4090, false, 0},                   // 17 standing point
    {9, level_desert, "WM_leveldesert", 400, 4260, false, 0},        // 18
    {9, -1, "WM_leveldesert", 440, 4500, false, 0},                  // 19 standing point
    {10, level_snowfield, "WM_levelsnowfield", 1150, 4260, false, 0},
    {10, -1, "WM_levelsnowfield", 1110, 4500, false, 0},                                // 21 standing point
    {11, level_temple, "WM_leveltemple", 770, 4660, false, 0},                          // 22
    {11, -1, "WM_leveltemple", 770, 4830, false, 0},                                    // 23 standing point
    {51, challenge01, "WM_challenge01", 1060, 800, true, 0},                            // 24
    {52, challenge02, "WM_challenge02", 780, 1960, true, 0},                            // 25
    {53, challenge03, "WM_challenge03", 220, 2330, true, 0},                            // 26
    {54, challenge04, "WM_challenge04", 1320, 2330, true, 0},                           // 27
    {55, challenge05, "WM_challenge05", 770, 3080, true, 0},                            // 28
    {56, challenge06, "WM_challenge06", 150, 3400, true, 0},                            // 29
    {57, challenge07, "WM_challenge07", 1390, 3400, true, 0},                           // 30
    {58, challenge08, "WM_challenge08", 770, 4330, true, 0},                            // 31
    {59, challenge09, "WM_challenge09", 250, 4760, true, 0},                            // 32
    {60, challenge10, "WM_challenge10", 1300, 4580, true, 0},                           // 33
    {61, challenge11, "WM_challenge11", 1300, 4880, true, 0},                           // 34
    {12, tower_select, "WM_levelhiddentower", tower_place.x, tower_place.y, false, 0},  // 35
    {13, level_horde, "WM_levelhorde", horde_x, horde_y, false, 0},                     // 36
    {-1, scene::secret_challenge, "WM_challenge12", secret_isle_place.x, secret_isle_place.y, true, 1},
    {-1, level_secret_boss, "WM_levelsecretboss", secret_island_place.x, secret_island_place.y, false, 4},
}};

// Each map path by the icons it joins: first the icon of the lower id, then the other.
struct PathEnds {
    int number;
    int first;
    int last;
};
constexpr PathEnds path_ends[] = {
    {11, 0, 1},   {12, 1, 2},   {13, 1, 24},  {14, 2, 24},  {15, 2, 3},   {16, 3, 4},   {17, 5, 6},   {18, 3, 25},
    {19, 5, 25},  {20, 6, 25},  {21, 5, 7},   {22, 5, 26},  {23, 7, 26},  {24, 3, 6},   {25, 6, 7},   {26, 6, 27},
    {27, 7, 27},  {28, 8, 9},   {29, 7, 8},   {30, 10, 11}, {31, 8, 11},  {32, 8, 28},  {33, 10, 28}, {34, 12, 28},
    {35, 10, 13}, {36, 10, 29}, {37, 15, 29}, {38, 12, 14}, {39, 15, 16}, {40, 12, 30}, {41, 15, 30}, {42, 17, 18},
    {43, 19, 20}, {44, 17, 20}, {45, 17, 31}, {46, 19, 31}, {47, 21, 31}, {48, 19, 22}, {49, 19, 32}, {50, 23, 32},
    {51, 21, 22}, {52, 21, 33}, {53, 23, 33}, {54, 23, 35}, {55, 23, 34}, {56, 35, 34}, {57, 35, 36},
};

// Dots stand about this far apart along a path.
constexpr double dot_spacing = 44;

// A path from one point to another as a gently winding line of evenly spaced points.
std::vector<PathPoint> winding(double x1, double y1, double x2, double y2, int seed) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    const int steps = std::max(1, static_cast<int>(std::lround(length / dot_spacing)));
    // The bend: a half or a whole wave across the line, its side and size by the path.
    const double amplitude = (length < 160 ? 0.04 : 0.09) * length * ((seed % 2) ? 1 : -1);
    const double waves = (seed % 3 == 0) ? 2 : 1;
    const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 0;
    std::vector<PathPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double bend = amplitude * std::sin(t * 3.14159265358979 * waves);
        points.push_back({std::round(x1 + dx * t + nx * bend), std::round(y1 + dy * t + ny * bend)});
    }
    return points;
}

const std::map<int, std::vector<PathPoint>>& all_paths() {
    static const std::map<int, std::vector<PathPoint>> table = [] {
        std::map<int, std::vector<PathPoint>> t;
        for (const PathEnds& p : path_ends) {
            const IconPlace& a = places[static_cast<std::size_t>(p.first)];
            const IconPlace& b = places[static_cast<std::size_t>(p.last)];
            t[p.number] = winding(a.x, a.y, b.x, b.y, p.number);
        }
        // From the Horde's place down into its crater: the figure's spot once the Horde waits.
        t[58] = {{horde_x, horde_y}, {horde_x, horde_y + 48}};
        return t;
    }();
    return table;
}

}  // namespace

const std::array<IconPlace, map_icon_count>& icon_places() { return places; }

const std::vector<PathPoint>& map_path_points(int number) {
    static const std::vector<PathPoint> none;
    const auto& t = all_paths();
    const auto it = t.find(number);
    return it == t.end() ? none : it->second;
}

PathId map_path(int number) {
    const std::vector<PathPoint>& points = map_path_points(number);
    if (points.empty()) return no_path;
    static std::map<int, PathId> registered;
    // The path table may have been cleared (a test's fresh game): register again then.
    auto it = registered.find(number);
    if (it != registered.end() && paths().valid(it->second)) {
        const PathDef& d = paths().def(it->second);
        if (d.points.size() == points.size() && d.points.front().x == points.front().x &&
            d.points.front().y == points.front().y && d.points.back().x == points.back().x &&
            d.points.back().y == points.back().y)
            return it->second;
    }
    PathDef def;
    def.points = points;
    const PathId id = paths().add(std::move(def));
    registered[number] = id;
    return id;
}

const std::array<SpotPlace, jewel_spot_count>& jewel_spots() {
    static constexpr std::array<SpotPlace, jewel_spot_count> spots{{
        {980, 240, 5},     {300, 420, 15},   {1320, 500, 100},  {640, 860, 20},  {1180, 1040, 20},  {360, 1180, 15},
        {940, 1460, 15},   {200, 1560, 25},  {1000, 1800, 20},  {560, 2160, 20}, {1120, 2080, 30},  {420, 2560, 50},
        {1100, 2620, 50},  {240, 2820, 45},  {960, 2900, 55},   {600, 3180, 40}, {1320, 3140, 75},  {380, 3720, 75},
        {1160, 3760, 75},  {620, 3980, 75},  {980, 4080, 75},   {240, 4380, 75}, {1380, 4300, 200}, {880, 4500, 150},
        {1260, 5180, 120}, {560, 4560, 75},  {1000, 4860, 180}, {340, 4980, 60}, {780, 5240, 30},   {1440, 1320, 30},
        {100, 2000, 15},   {1450, 2780, 20}, {760, 120, 10},
    }};
    return spots;
}

}  // namespace pelg::worldmap
