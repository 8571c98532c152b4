#pragma once
// The numbers of the ability and combat effects' kinds and of the skill button: every
// number of this folder in one place (the block 1650 to 1699), so a new kind takes the
// next free one.
#include "platform/runtime/kind.hpp"

namespace pelg::abilities {

inline constexpr KindNumber shockwave_kind = 1650;
inline constexpr KindNumber fireball_kind = 1651;
inline constexpr KindNumber fireball_explosion_kind = 1652;
inline constexpr KindNumber icelance_kind = 1653;
inline constexpr KindNumber icelance_explosion_kind = 1654;
inline constexpr KindNumber icelance_shard_kind = 1655;
inline constexpr KindNumber icelance_spike_kind = 1656;
inline constexpr KindNumber salvation_shine_kind = 1657;
inline constexpr KindNumber absorb_effect_kind = 1658;
inline constexpr KindNumber hit_effect_kind = 1659;
inline constexpr KindNumber miss_text_kind = 1660;
inline constexpr KindNumber status_down_kind = 1661;
inline constexpr KindNumber poison_effect_kind = 1662;
inline constexpr KindNumber smoke_grenade_kind = 1663;
inline constexpr KindNumber prayer_effect_kind = 1664;
inline constexpr KindNumber orb_death_effect_kind = 1665;
inline constexpr KindNumber purification_emitter_kind = 1666;
inline constexpr KindNumber purification_sparkle_kind = 1667;
inline constexpr KindNumber enemy_death_kind = 1668;
inline constexpr KindNumber impossible_situation_kind = 1669;
inline constexpr KindNumber hud_skill_button_kind = 1670;

}  // namespace pelg::abilities
