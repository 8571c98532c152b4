#pragma once
// The world map's own geography: its size, where every icon stands, the map paths that
// join them, the hidden jewel spots and the secret places. The route table
// (routes.hpp) says which icons are linked by which path; this file says where the
// paths run. Every linked path begins on an icon of the lower id and ends on an icon of
// the higher id; path 57 runs from the tower to the Horde and path 58 begins at the Horde.
#include <array>
#include <vector>

#include "platform/runtime/path.hpp"

namespace pelg::worldmap {

inline constexpr double map_width = 1536;
inline constexpr double map_height = 5376;

// The Horde icon's place, inside the square where the Horde's cloud puffs.
inline constexpr double horde_x = 576;
inline constexpr double horde_y = 5026;

// A placed icon: its route node, the scene entered from it (-1 for a standing point), its
// text key, its place, whether it is a challenge icon and the frame it starts with.
struct IconPlace {
    double icon_id;
    int goto_scene;
    const char* text_tag;
    double x, y;
    bool side;
    int frame;
};
inline constexpr int map_icon_count = 39;
const std::array<IconPlace, map_icon_count>& icon_places();
// The indices of the two secret icons in `icon_places`.
inline constexpr int secret_challenge_icon = 37;
inline constexpr int secret_boss_icon = 38;

// The stable placement number of icon n of `icon_places` (what `world_map_id` holds).
inline constexpr int icon_placement_base = 187000;
constexpr int icon_placement(int n) { return icon_placement_base + n; }

// The points of map path `number` (11 to 58); empty for any other number.
const std::vector<PathPoint>& map_path_points(int number);
// The runtime path of map path `number`, registered on first use; no_path for a number
// that names no map path.
PathId map_path(int number);

// The 33 hidden jewel spots in the order the scene places them, with what each pays.
struct SpotPlace {
    double x, y;
    double jewels;
};
inline constexpr int jewel_spot_count = 33;
const std::array<SpotPlace, jewel_spot_count>& jewel_spots();
// Spot 25 (index 24) lies by the tower and exists once the tower has risen.
inline constexpr int tower_spot = 25;

struct MapPoint {
    double x, y;
};
inline constexpr MapPoint tower_place{1060, 5090};
inline constexpr MapPoint secret_island_place{1400, 3880};
inline constexpr MapPoint secret_isle_place{128, 4120};
inline constexpr MapPoint code_button_left_place{132, 760};
inline constexpr MapPoint code_button_right_place{1404, 760};

}  // namespace pelg::worldmap
