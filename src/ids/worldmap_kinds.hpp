#pragma once
// Kind numbers of the world map's own kinds.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber world_map_progress = 1870;
inline constexpr KindNumber world_map_character = 1871;
inline constexpr KindNumber world_map_icon = 1872;
inline constexpr KindNumber world_map_side_icon = 1873;
inline constexpr KindNumber world_map_marker = 1874;
inline constexpr KindNumber world_map_side_marker = 1875;
inline constexpr KindNumber world_map_camera = 1876;
inline constexpr KindNumber world_map_clouds = 1877;
inline constexpr KindNumber world_map_birds = 1878;
inline constexpr KindNumber world_map_caravan = 1879;
inline constexpr KindNumber world_map_tower = 1880;
inline constexpr KindNumber tower_rise_cutscene = 1881;
inline constexpr KindNumber world_map_horde = 1882;
inline constexpr KindNumber world_map_ngp_marker = 1883;
inline constexpr KindNumber world_map_sparkle = 1884;
inline constexpr KindNumber world_map_secret_jewel_found = 1885;
inline constexpr KindNumber world_map_jewel = 1886;
inline constexpr KindNumber world_map_secret_island = 1887;
inline constexpr KindNumber world_map_island_button_left = 1888;
inline constexpr KindNumber world_map_island_button_right = 1889;
inline constexpr KindNumber world_map_secret_challenge_isle = 1890;
inline constexpr KindNumber world_map_pause_button = 1891;

}  // namespace pelg::kind
