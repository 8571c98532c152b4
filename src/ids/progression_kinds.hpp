#pragma once
// Kind numbers of the class change.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber class_change_character = 1730;
inline constexpr KindNumber class_change_effect = 1731;
inline constexpr KindNumber class_change_shine = 1732;
inline constexpr KindNumber class_change_button = 1733;
inline constexpr KindNumber class_change_arcade = 1734;  // the endless scene's class change
inline constexpr KindNumber class_change_effect_arcade = 1735;
inline constexpr KindNumber class_change_button_arcade = 1736;

}  // namespace pelg::kind
