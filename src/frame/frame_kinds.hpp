#pragma once
// Numbers of the game frame's own entity kinds (the frame's kinds are never named by
// number in plans or tables, so they live in a range of their own).
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber view_control = 1000;
inline constexpr KindNumber fade = 1001;
inline constexpr KindNumber loading_character = 1002;
inline constexpr KindNumber boss_fade = 1003;
inline constexpr KindNumber save_symbol = 1250;
inline constexpr KindNumber message_box = 1010;
inline constexpr KindNumber message_line = 1011;
inline constexpr KindNumber text_button = 1012;
inline constexpr KindNumber damage = 1013;
inline constexpr KindNumber achievement = 1030;
inline constexpr KindNumber tutorial_finger = 1031;

inline constexpr KindNumber move = 1100;
inline constexpr KindNumber rigid = 1101;
inline constexpr KindNumber move_deny = 1102;
inline constexpr KindNumber swapable = 1103;
inline constexpr KindNumber ground = 1104;
inline constexpr KindNumber block = 1105;
inline constexpr KindNumber tile_occupy = 1106;
inline constexpr KindNumber cursor = 1107;
inline constexpr KindNumber marker = 1108;
inline constexpr KindNumber controller = 1110;
inline constexpr KindNumber life_underlay = 1114;  // the world layer under the board
}  // namespace pelg::kind
