#pragma once
// Kind numbers of the ability and combat effects' kinds and the skill button.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber shockwave = 1650;
inline constexpr KindNumber fireball = 1651;
inline constexpr KindNumber fireball_explosion = 1652;
inline constexpr KindNumber icelance = 1653;
inline constexpr KindNumber icelance_explosion = 1654;
inline constexpr KindNumber icelance_shard = 1655;
inline constexpr KindNumber icelance_spike = 1656;
inline constexpr KindNumber salvation_shine = 1657;
inline constexpr KindNumber absorb_effect = 1658;
inline constexpr KindNumber hit_effect = 1659;
inline constexpr KindNumber miss_text = 1660;
inline constexpr KindNumber status_down = 1661;
inline constexpr KindNumber poison_effect = 1662;
inline constexpr KindNumber smoke_grenade = 1663;
inline constexpr KindNumber prayer_effect = 1664;
inline constexpr KindNumber orb_death_effect = 1665;
inline constexpr KindNumber purification_emitter = 1666;
inline constexpr KindNumber purification_sparkle = 1667;
inline constexpr KindNumber enemy_death = 1668;
inline constexpr KindNumber impossible_situation = 1669;
inline constexpr KindNumber hud_skill_button = 1670;

}  // namespace pelg::kind
