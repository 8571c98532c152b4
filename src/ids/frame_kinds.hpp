#pragma once
// Kind numbers of the game frame's own kinds (the view, the fades, the message box and its lines, the buttons, the banners): our own numbers from 1000.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber view_control = 1000;
inline constexpr KindNumber fade = 1001;
inline constexpr KindNumber loading_character = 1002;
inline constexpr KindNumber boss_fade = 1003;
inline constexpr KindNumber message_box = 1010;
inline constexpr KindNumber message_line = 1011;
inline constexpr KindNumber text_button = 1012;
inline constexpr KindNumber damage = 1013;
inline constexpr KindNumber arcade_points = 1014;
inline constexpr KindNumber achievement = 1030;
inline constexpr KindNumber tutorial_finger = 1031;
inline constexpr KindNumber save_symbol = 1250;

}  // namespace pelg::kind
