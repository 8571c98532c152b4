#pragma once
// Kind numbers of the hero's ghost and the game over screens.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber player_ghost = 44;
inline constexpr KindNumber story_game_over = 1700;
inline constexpr KindNumber game_over = 1701;

}  // namespace pelg::kind
