/*
 * Gives the boss kinds compile-time numbers that any unit can include without a link dependency,
 * as `inline constexpr` makes them one constant across the program. The names share `pelg::kind`
 * with the other kind headers, so a name must be new among them all. The compiler rejects a
 * repeated name but not a repeated number, so a new value has to be checked by hand.
 */
#pragma once
// Kind numbers of the boss parent and the bosses with their parts and arenas.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

// The number alone doesn't tell that a kind is a boss: a test for 1922 to 1992 would miss
// `ruins_boss` (165) and `sea_boss` (216).
inline constexpr KindNumber boss = 5;  // the boss parent
inline constexpr KindNumber ruins_boss = 165;
inline constexpr KindNumber sea_boss = 216;
inline constexpr KindNumber sea_boss_tentacle = 219;
// Not the same kind as `horde_face` (1113) among the board's kinds.
inline constexpr KindNumber horde_boss_face = 319;
// Stands outside the block 1970 to 1979 that holds the other kinds of this form.
inline constexpr KindNumber horde_last_boss = 345;
// Far from `secret_boss` (1960), so the secret boss's kinds can't be picked out by one range.
inline constexpr KindNumber secret_boss_bomb = 375;
inline constexpr KindNumber boss_flash = 1922;
inline constexpr KindNumber forest_boss_explosion = 1923;
inline constexpr KindNumber forest_boss = 1924;
inline constexpr KindNumber forest_boss_goo = 1925;
inline constexpr KindNumber forest_boss_bomb = 1926;
inline constexpr KindNumber forest_bomb_explosion = 1927;
inline constexpr KindNumber forest_boss_smoke = 1928;
// The Horde's first form, from its block 1930 to 1949.
inline constexpr KindNumber horde_boss_claw_left = 1930;
inline constexpr KindNumber horde_boss_claw_right = 1931;
inline constexpr KindNumber horde_boss_arm = 1932;
inline constexpr KindNumber horde_arm_fade = 1933;
inline constexpr KindNumber horde_king = 1934;
inline constexpr KindNumber horde_queen = 1935;
inline constexpr KindNumber horde_boss_shockwave = 1936;
inline constexpr KindNumber horde_boss_shockwave_spark = 1937;
inline constexpr KindNumber horde_boss_mask_sword = 1938;
inline constexpr KindNumber horde_boss_mask_sword_shine = 1939;
inline constexpr KindNumber horde_boss_mask_piece = 1940;
inline constexpr KindNumber horde_pulsar_fireball = 1941;
inline constexpr KindNumber horde_pulsar_echo = 1942;
inline constexpr KindNumber horde_pulsar_impact = 1943;
inline constexpr KindNumber horde_poison_cloud = 1944;
inline constexpr KindNumber horde_boss_enemy_spawn = 1945;
inline constexpr KindNumber horde_enemy_spawn_effect = 1946;
// The last number used here from this form's block; 1948 and 1949 are not taken in this list.
inline constexpr KindNumber horde_enemy_corpse = 1947;
inline constexpr KindNumber ruins_boss_flamethrow = 1951;
inline constexpr KindNumber ruins_boss_flame = 1952;
inline constexpr KindNumber ruins_boss_flame_effect = 1953;
inline constexpr KindNumber secret_boss = 1960;
inline constexpr KindNumber secret_boss_slime = 1961;
inline constexpr KindNumber secret_boss_impact = 1962;
inline constexpr KindNumber trick_chest = 1963;
inline constexpr KindNumber secret_boss_explosion = 1964;
inline constexpr KindNumber secret_boss_water_splash = 1965;
inline constexpr KindNumber secret_boss_electro_ball = 1966;
inline constexpr KindNumber secret_boss_electro_ball_copy = 1967;
inline constexpr KindNumber secret_boat = 1968;
inline constexpr KindNumber shiny_armor = 1969;
// The Horde's last form, from its block 1970 to 1979.
inline constexpr KindNumber horde_last_boss_enemy_spawn = 1970;
inline constexpr KindNumber horde_last_boss_spawn_effect = 1971;
inline constexpr KindNumber horde_goo = 1972;
inline constexpr KindNumber horde_flamethrow = 1973;
inline constexpr KindNumber horde_flame = 1974;
inline constexpr KindNumber horde_oil = 1975;
inline constexpr KindNumber horde_crystal_shard = 1976;
// With this the block is used up to 1977, which leaves 1978 and 1979 untaken in this list.
inline constexpr KindNumber horde_crystal = 1977;
inline constexpr KindNumber sea_boss_underwater = 1983;
inline constexpr KindNumber sea_boss_wound = 1984;
// A separate kind from `sea_boss_tentacle` (219), so a search by one number doesn't name the
// other.
inline constexpr KindNumber sea_boss_tentacle_underwater = 1988;
inline constexpr KindNumber sea_boss_oil = 1992;

}  // namespace pelg::kind
