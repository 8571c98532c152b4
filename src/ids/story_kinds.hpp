#pragma once
// Kind numbers of the story scenes' own kinds: the intro's strip and its pictures, the
// ending's column, its pictures and its crystal (from 2100 on); the castle's escape and
// the parents' two talks (from 2150 on). The tutorial level's slime keeps the number the
// texts give it (`kind::enemy_tutorial_slime`, ids/foes_kinds.hpp).
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber intro_controller = 2100;
inline constexpr KindNumber skip_intro = 2101;
inline constexpr KindNumber intro_image = 2102;  // the parent of the intro's and the ending's pictures
inline constexpr KindNumber intro_image01 = 2103;
inline constexpr KindNumber intro_image02 = 2104;
inline constexpr KindNumber intro_image03 = 2105;
inline constexpr KindNumber intro_image04 = 2106;
inline constexpr KindNumber intro_image05 = 2107;
inline constexpr KindNumber intro_image06 = 2108;
inline constexpr KindNumber intro_image07 = 2109;
inline constexpr KindNumber ending_controller = 2110;
inline constexpr KindNumber ending_image01 = 2111;
inline constexpr KindNumber ending_image02 = 2112;
inline constexpr KindNumber ending_image03 = 2113;
inline constexpr KindNumber ending_crystal = 2114;

// The escape from the castle (scene 13) and the tutorial level's heart chest.
inline constexpr KindNumber tutorial_controller = 2150;
inline constexpr KindNumber father_tutorial = 2151;
inline constexpr KindNumber tutorial_horde = 2152;
inline constexpr KindNumber tutorial_stone = 2153;
inline constexpr KindNumber tutorial_block_tile = 2154;
inline constexpr KindNumber tutorial_chest = 2155;
inline constexpr KindNumber tutorial_jewel = 2156;
inline constexpr KindNumber tutorial_heart_chest = 2157;

// The parents' talks: the fake ending (scene 37) and the refusal before the Horde (38).
inline constexpr KindNumber ending_player = 2170;
inline constexpr KindNumber boss_deny_player = 2171;
inline constexpr KindNumber ending_king = 2172;
inline constexpr KindNumber ending_queen = 2173;
inline constexpr KindNumber ending_horde_boss = 2174;
inline constexpr KindNumber ending_crystal_shards = 2175;
inline constexpr KindNumber ending_background = 2176;

// The tower's closing scene (36): the rising stairs, the sword, the cracks and the Horde's hands.
inline constexpr KindNumber tower_stairs_cutscene = 2190;
inline constexpr KindNumber tower_stair = 2191;
inline constexpr KindNumber tower_player_cutscene = 2192;
inline constexpr KindNumber tower_sword = 2193;
inline constexpr KindNumber tower_sword_shine = 2194;
inline constexpr KindNumber tower_crack_cutscene = 2195;
inline constexpr KindNumber tower_horde_cloude_activator = 2196;
inline constexpr KindNumber tower_horde_fade = 2197;
inline constexpr KindNumber tower_last_boss = 2198;
inline constexpr KindNumber tower_horde_cloud = 314;  // numbered by the texts

}  // namespace pelg::kind
