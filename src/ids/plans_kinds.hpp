#pragma once
// Kind numbers of the plans' own cells: the keep-free mark and the endless placeholder.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber arcade_enemy_placeholder = 519;  // becomes one of the endless stage's enemies
inline constexpr KindNumber level_placeholder = 575;

}  // namespace pelg::kind
