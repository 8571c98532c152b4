#pragma once
// Kind numbers of the dog helper and the summons.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber dog_helper = 1740;
inline constexpr KindNumber summon = 1741;
inline constexpr KindNumber summon_attack = 1742;

}  // namespace pelg::kind
