#pragma once
// Kind numbers of the story scenes' own kinds: the intro's strip and its pictures, the
// ending's column, its pictures and its crystal.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber intro_controller = 2100;
inline constexpr KindNumber skip_intro = 2101;
inline constexpr KindNumber intro_image = 2102;  // the parent of the intro's and the ending's pictures
inline constexpr KindNumber intro_image01 = 2103;
inline constexpr KindNumber intro_image02 = 2104;
inline constexpr KindNumber intro_image03 = 2105;
inline constexpr KindNumber intro_image04 = 2106;
inline constexpr KindNumber intro_image05 = 2107;
inline constexpr KindNumber intro_image06 = 2108;
inline constexpr KindNumber intro_image07 = 2109;
inline constexpr KindNumber ending_controller = 2110;
inline constexpr KindNumber ending_image01 = 2111;
inline constexpr KindNumber ending_image02 = 2112;
inline constexpr KindNumber ending_image03 = 2113;
inline constexpr KindNumber ending_crystal = 2114;

}  // namespace pelg::kind
