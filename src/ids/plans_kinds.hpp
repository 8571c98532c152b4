#pragma once
// Kind numbers of the plans' stand-in for a kind this build lacks.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber level_placeholder = 575;

}  // namespace pelg::kind
