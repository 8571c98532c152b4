#pragma once
// Kind numbers of the level-up effect.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber level_up_effect = 1360;

}  // namespace pelg::kind
