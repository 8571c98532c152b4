#include "progression/hero_stats.hpp"

#include <array>
#include <cmath>

#include "frame/played_world.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/real.hpp"
#include "progression/equipment.hpp"
#include "progression/progression_globals.hpp"
#include "progression/table_key.hpp"

namespace pelg::progression {

namespace {

constexpr int kRows = kLevelsWithOwnRow + 1;

// A class line's stat table, one list per stat, indexed by level - 1; the last entry is
// the row for every other level.
// One list each for max_energy, attack, agility and luck.
using StatTable = std::array<std::array<int, kRows>, 4>;

// The values follow no formula: they rise in small steps with larger ones at levels 10
// and 20, never fall from one level to the next, and agility and luck never pass 32.
constexpr std::array<StatTable, kClassLineCount> kStatTables{{
    // noble: levels 1 to 29, then the row for every other level
    {{
        {8,  9,  9,  10, 10, 11, 11, 11, 12, 14, 15, 15, 16, 16, 17,
         18, 18, 19, 19, 20, 20, 20, 21, 21, 22, 22, 22, 22, 22, 22},  // max_energy
        {3,  3,  4,  4,  5,  5,  6,  7,  7,  9,  10, 11, 12, 12, 14,
         14, 14, 15, 15, 16, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},  // player_attack
        {3,  3,  4,  4,  5,  5,  5,  6,  6,  9,  10, 10, 11, 12, 14,
         16, 18, 20, 22, 24, 25, 26, 27, 27, 28, 28, 29, 30, 31, 32},  // player_agility
        {2, 2,  2,  3,  3,  4,  4,  4,  4,  6,  6,  7,  7,  8,  9,
         9, 10, 10, 11, 12, 12, 12, 12, 13, 14, 15, 15, 15, 16, 17},  // player_luck
    }},
    // rogue: levels 1 to 29, then the row for every other level
    {{
        {6,  7,  7,  8,  8,  9,  9,  9,  9,  11, 11, 11, 12, 12, 13,
         13, 13, 14, 14, 16, 16, 17, 17, 18, 18, 18, 18, 18, 18, 18},  // max_energy
        {2, 2,  3,  4,  4,  4,  4,  5,  5,  7,  7,  8,  8,  8,  9,
         9, 10, 10, 11, 13, 14, 15, 15, 16, 17, 18, 18, 19, 20, 22},  // player_attack
        {7,  7,  8,  8,  8,  8,  9,  10, 11, 15, 16, 16, 18, 19, 21,
         22, 24, 26, 28, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32},  // player_agility
        {3,  4,  4,  4,  5,  6,  6,  6,  6,  8,  9,  10, 12, 13, 13,
         14, 15, 15, 16, 18, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28},  // player_luck
    }},
    // fighter: levels 1 to 29, then the row for every other level
    {{
        {9,  10, 11, 12, 12, 13, 13, 14, 15, 17, 17, 17, 18, 18, 19,
         20, 20, 21, 22, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24},  // max_energy
        {4,  5,  6,  6,  6,  7,  7,  8,  8,  11, 11, 12, 12, 13, 14,
         14, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},  // player_attack
        {2,  3,  3,  3,  4,  4,  4,  5,  5,  7,  7,  7,  8,  8,  9,
         10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 22, 22, 23, 23, 24},  // player_agility
        {1, 1, 1, 2, 2,  2,  3,  3,  3,  4,  5,  5,  6,  6,  7,
         7, 8, 8, 9, 10, 10, 10, 11, 11, 12, 12, 13, 13, 13, 14},  // player_luck
    }},
    // acolyte: levels 1 to 29, then the row for every other level
    {{
        {7,  8,  9,  9,  9,  10, 10, 11, 12, 13, 13, 14, 15, 15, 16,
         16, 17, 17, 17, 18, 18, 19, 19, 20, 20, 20, 20, 20, 20, 20},  // max_energy
        {2, 2, 2, 3, 3, 3,  4,  4,  4,  5,  5,  5,  6,  6,  6,
         7, 7, 7, 8, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 15},  // player_attack
        {3,  3,  4,  4,  5,  5,  5,  6,  6,  7,  8,  10, 12, 13, 15,
         16, 18, 21, 24, 26, 26, 26, 26, 27, 28, 28, 29, 30, 31, 32},  // player_agility
        {5,  6,  6,  6,  7,  7,  8,  8,  8,  9,  10, 11, 11, 13, 14,
         15, 17, 18, 19, 22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27},  // player_luck
    }},
    // trickster: levels 1 to 29, then the row for every other level
    {{
        {4,  5,  5,  6,  6,  7,  7,  8,  8,  10, 11, 11, 11, 12, 12,
         12, 13, 13, 13, 14, 14, 14, 15, 15, 16, 16, 16, 16, 16, 16},  // max_energy
        {3, 3, 3, 4,  4,  5,  5,  5,  5,  6,  6,  7,  7,  7,  8,
         8, 9, 9, 10, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17},  // player_attack
        {8,  8,  8,  9,  9,  9,  10, 10, 11, 13, 14, 14, 15, 16, 18,
         20, 21, 23, 25, 28, 29, 29, 30, 30, 30, 30, 30, 30, 31, 31},  // player_agility
        {5,  5,  6,  6,  7,  7,  7,  7,  8,  10, 12, 13, 14, 16, 17,
         19, 21, 24, 27, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32},  // player_luck
    }},
}};

// Walking speed in pixels per frame by class line and rank, the same for both genders.
constexpr std::array<std::array<double, kRankCount>, kClassLineCount> kWalkSpeed{{
    {1.9, 2, 2.1},       // noble
    {2.2, 2.25, 2.35},   // rogue
    {1.6, 1.7, 1.8},     // fighter
    {1.7, 1.85, 2},      // acolyte
    {2.05, 2.15, 2.25},  // trickster
}};

// The scenes where the hero walks half as fast again: the tutorial, the forest, ruins and
// sea boss arenas, the tower floors and the secret boss.
constexpr std::array<int, 6> kFastScenes{13, 17, 21, 25, 31, 33};

bool is_level_one(double level) { return real_eq(level, 1); }

void write_row(HeroStats& stats, ClassLine line, double level) {
    const BaseStats row = stat_row(line, level);
    set_player_stats(stats, row.max_energy, row.player_attack, row.player_agility, row.player_luck);
    if (is_level_one(level)) stats.ability_slot_one = innate_ability(line);
}

bool is_scene(double scene, int number) { return real_eq(scene, number); }

}  // namespace

BaseStats stat_row(ClassLine line, double level) {
    const int l = static_cast<int>(line);
    const StatTable& table = kStatTables[static_cast<std::size_t>(l >= 0 && l < kClassLineCount ? l : 0)];
    // Level n has its row at n - 1; any other level (30 and above in play) the last row.
    const auto own = table_key(level - 1, kLevelsWithOwnRow);
    const auto r = static_cast<std::size_t>(own ? *own : kLevelsWithOwnRow);
    return {table[0][r], table[1][r], table[2][r], table[3][r]};
}

void set_player_stats(HeroStats& stats, double energy, double attack, double agility, double luck) {
    stats.max_energy = energy;
    stats.player_attack = attack;
    stats.player_agility = agility;
    stats.player_luck = luck;
}

void get_player_stats_noble(HeroStats& stats, double level) { write_row(stats, ClassLine::noble, level); }
void get_player_stats_rogue(HeroStats& stats, double level) { write_row(stats, ClassLine::rogue, level); }
void get_player_stats_fighter(HeroStats& stats, double level) { write_row(stats, ClassLine::fighter, level); }
void get_player_stats_acolyte(HeroStats& stats, double level) { write_row(stats, ClassLine::acolyte, level); }
void get_player_stats_trickster(HeroStats& stats, double level) { write_row(stats, ClassLine::trickster, level); }

void get_player_stats(HeroStats& stats, const HeroBasis& basis) {
    if (const auto index = hero_index_of(basis.player)) {
        switch (class_line_of(*index)) {
        case ClassLine::noble:
            get_player_stats_noble(stats, basis.level);
            break;
        case ClassLine::rogue:
            get_player_stats_rogue(stats, basis.level);
            break;
        case ClassLine::fighter:
            get_player_stats_fighter(stats, basis.level);
            break;
        case ClassLine::acolyte:
            get_player_stats_acolyte(stats, basis.level);
            break;
        case ClassLine::trickster:
            get_player_stats_trickster(stats, basis.level);
            break;
        }
        if (real_eq(basis.gender, kPrince)) {
            stats.player_agility += 1;
            stats.player_luck += 1;
        } else if (real_eq(basis.gender, kPrincess)) {
            stats.max_energy += 1;
            stats.player_attack += 1;
        }
    }
    stats.weapon_attack = weapon_attack_of(basis.player, basis.player_weapon);
    stats.armor_strength = armor_strength_of(basis.player_armor);
}

double get_max_health(const HeroStats& stats) { return stats.max_energy + stats.armor_strength; }

double get_attack(const HeroStats& stats) { return stats.weapon_attack + stats.player_attack; }

double get_player_speed(const SpeedBasis& basis) {
    const int index = hero_index_of(basis.player).value_or(0);
    const auto line = static_cast<std::size_t>(class_line_of(index));
    double speed = kWalkSpeed[line][static_cast<std::size_t>(class_rank_of(index))];

    const bool ninja = class_line_of(index) == ClassLine::rogue && class_rank_of(index) == 2;
    if (ninja && real_eq(basis.ability_slot_three, kSpeedBoostAbility) && std::isfinite(basis.speed_boost_percent)) {
        speed *= basis.speed_boost_percent / 100;
    }
    for (int scene : kFastScenes) {
        if (is_scene(basis.scene, scene)) speed *= 1.5;
    }
    if (is_endless(basis.scene)) speed *= 1.25;
    return speed;
}

HeroStats current_player_stats(const ProgressionGlobals& g) {
    HeroStats s;
    s.max_energy = g.max_energy;
    s.player_attack = g.player_attack;
    s.player_agility = g.player_agility;
    s.player_luck = g.player_luck;
    s.weapon_attack = g.weapon_attack;
    s.armor_strength = g.armor_strength;
    s.ability_slot_one = g.ability_slot_one;
    return s;
}

void recompute_player_stats(ProgressionGlobals& g) {
    HeroStats s = current_player_stats(g);
    get_player_stats(s, {.player = g.player,
                         .level = g.level,
                         .gender = g.gender,
                         .player_weapon = g.player_weapon,
                         .player_armor = g.player_armor});
    g.max_energy = s.max_energy;
    g.player_attack = s.player_attack;
    g.player_agility = s.player_agility;
    g.player_luck = s.player_luck;
    g.weapon_attack = s.weapon_attack;
    g.armor_strength = s.armor_strength;
    g.ability_slot_one = s.ability_slot_one;
}

}  // namespace pelg::progression
