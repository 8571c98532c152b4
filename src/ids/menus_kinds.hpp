/*
 * Compile-time constants in ascending order, all taken from the menus' block 1770 to 1869 in
 * kind_ranges.hpp. They stand in runs with gaps between them: the title and options from 1770, the
 * pause button and character choice from 1820, the difficulty choice from 1830 and the endless
 * scene's menus from 1840. A new kind has to stay at or below 1869, because the world map's block
 * begins at 1870.
 */
#pragma once
// Kind numbers of the title, the main menu, the options, the save slots, the character and difficulty choice, the pause button and the corner buttons.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber main_controller = 1770;
inline constexpr KindNumber options_buttons = 1771;
inline constexpr KindNumber options_arrow_difficulty = 1772;
inline constexpr KindNumber options_arrow_music = 1773;
inline constexpr KindNumber options_arrow_sound = 1774;
inline constexpr KindNumber options_arrow_language = 1775;
inline constexpr KindNumber haptics_button = 1776;
inline constexpr KindNumber savefile = 1777;
inline constexpr KindNumber savefile_button = 1778;
inline constexpr KindNumber savefile_delete_button = 1779;
inline constexpr KindNumber savefile_previous = 1780;
inline constexpr KindNumber savefile_next = 1781;
inline constexpr KindNumber erinnerung = 1782;
inline constexpr KindNumber sturmwind = 1783;
inline constexpr KindNumber erinnerung_splinter = 1784;
inline constexpr KindNumber main_shine = 1785;
inline constexpr KindNumber sturmwind_echo = 1786;
// The endless stage end makes, finds and removes this kind by the name "game_center" and not
// through this constant, so the registered name matters there as much as the number.
inline constexpr KindNumber game_center = 1787;
inline constexpr KindNumber twitter = 1788;
inline constexpr KindNumber facebook = 1789;
inline constexpr KindNumber privacy_policy = 1790;
inline constexpr KindNumber beta_disclaimer = 1791;
inline constexpr KindNumber demo_end = 1792;
inline constexpr KindNumber giftrailer_controller = 1793;
// The world map has a pause button kind of its own, world_map_pause_button, in its own block.
inline constexpr KindNumber pause_button = 1820;
inline constexpr KindNumber character_select_controller = 1821;
inline constexpr KindNumber character_prince = 1822;
inline constexpr KindNumber character_princess = 1823;
inline constexpr KindNumber character_accept = 1824;
inline constexpr KindNumber character_back = 1825;
inline constexpr KindNumber character_ring = 1826;
inline constexpr KindNumber character_shine = 1827;
inline constexpr KindNumber difficulty_button = 1830;
inline constexpr KindNumber difficulty_line = 1831;
inline constexpr KindNumber difficulty_accept = 1832;
inline constexpr KindNumber difficulty_back = 1833;
inline constexpr KindNumber arcade_menu_controller = 1840;
inline constexpr KindNumber arcade_menu_arrow = 1841;
inline constexpr KindNumber arcade_menu_difficulty_buttons = 1842;
inline constexpr KindNumber arcade_menu_mode = 1843;
inline constexpr KindNumber arcade_menu_help = 1844;
inline constexpr KindNumber arcade_menu_tutorial_arrow = 1845;
inline constexpr KindNumber arcade_menu_tutorial = 1846;
inline constexpr KindNumber arcade_menu_back = 1847;
inline constexpr KindNumber arcade_resume_button = 1848;
inline constexpr KindNumber arcade_resume_accept = 1849;
inline constexpr KindNumber arcade_resume_line = 1850;
inline constexpr KindNumber arcade_resume_back = 1851;
// This card and the next are made by name in ArcadeStageEnd::submit, hidden at first, and shown
// once the congratulations have flown in.
inline constexpr KindNumber twitter_results = 1852;
inline constexpr KindNumber facebook_results = 1853;

}  // namespace pelg::kind
