#pragma once
// Kind numbers of the goal line, the level start and end and their texts.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber goal_tile = 431;  // the goal line the plans put in a level's last line
inline constexpr KindNumber quest_evaluation_text = 1500;
inline constexpr KindNumber level_start = 1550;
inline constexpr KindNumber level_end = 1551;
inline constexpr KindNumber level_end_congratulations = 1552;
inline constexpr KindNumber quest_text = 1553;
inline constexpr KindNumber reward_jewel = 1554;
inline constexpr KindNumber goal_flag = 1555;
inline constexpr KindNumber arcade_stage_start = 1560;
inline constexpr KindNumber arcade_stage_end = 1561;
inline constexpr KindNumber arcade_bonus_jewel = 1562;

}  // namespace pelg::kind
