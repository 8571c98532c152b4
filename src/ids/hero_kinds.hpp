#pragma once
// Kind numbers of the hero, the challenges' hero and the hero's small parts.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber player = 42;
inline constexpr KindNumber challenge_player = 450;
inline constexpr KindNumber arrow_effect = 1300;
inline constexpr KindNumber player_speed = 1301;

}  // namespace pelg::kind
