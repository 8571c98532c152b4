#pragma once
// The hero's base stats and walking speed. His level picks a row of his class line's
// stat table; his gender adds a fixed bonus; his weapon and armor add their own values.
// The four base stats (`max_energy`, `player_attack`, `player_agility`, `player_luck`)
// are written together and only when recomputed: for a new hero, on loading a slot or a
// saved endless run, on every level-up, and when an endless run restarts or ends. A class
// change does not recompute them: the tables belong to the class line, not the rank.
//
// These functions work on the globals they name, handed in as the structs below; the
// caller copies them from and back to the game state.
#include "progression/hero_index.hpp"

namespace pelg {
struct ProgressionGlobals;
}

namespace pelg::progression {

// The health cap that the level-up and the creation of a level's hero apply to
// `max_energy` (the stat computation itself does not: a princess fighter reaches 25).
inline constexpr double kMaxEnergyCap = 24;
// The highest level a hero reaches: level-ups stop here, and a save holds no higher one.
inline constexpr int kHighestLevel = 999;

// The globals the stat computation writes.
struct HeroStats {
    double max_energy = 0;        // base health points (a heart of the status display is 2)
    double player_attack = 0;     // the hero's own attack
    double player_agility = 0;    // shown as "SPD"; decides who strikes first
    double player_luck = 0;       // chance of critical blows and of evading
    double weapon_attack = 1;     // column 2 of the worn weapon's row
    double armor_strength = 1;    // column 2 of the worn armor's row
    double ability_slot_one = 0;  // the innate ability, written by the level-1 row only
};

// The globals the stat computation reads.
struct HeroBasis {
    double player = 0;  // the hero index
    double level = 1;
    double gender = 0;  // 0 prince, 1 princess
    double player_weapon = 0;
    double player_armor = 0;
};

// One row of a stat table.
struct BaseStats {
    int max_energy;
    int player_attack;
    int player_agility;
    int player_luck;
    friend bool operator==(const BaseStats&, const BaseStats&) = default;
};

// The levels with their own row; every other level reads the row after them (the one in
// play from level 30 on).
inline constexpr int kLevelsWithOwnRow = 29;

// The row of a class line's stat table for a level: levels 1 to 29 (whole numbers) have
// their own rows, any other value reads the last row.
BaseStats stat_row(ClassLine line, double level);

// Writes the four base stats, in this order of arguments.
void set_player_stats(HeroStats& stats, double energy, double attack, double agility, double luck);

// Write the class line's row for the level through `set_player_stats`; the level-1 row
// also sets `ability_slot_one` to the line's innate ability. No gender bonus, no gear.
void get_player_stats_noble(HeroStats& stats, double level);
void get_player_stats_rogue(HeroStats& stats, double level);
void get_player_stats_fighter(HeroStats& stats, double level);
void get_player_stats_acolyte(HeroStats& stats, double level);
void get_player_stats_trickster(HeroStats& stats, double level);

// Recomputes the six stat globals: the row of the class line of `player` for `level`, the
// gender bonus (a prince +1 agility and +1 luck, a princess +1 energy and +1 attack), and
// `weapon_attack` and `armor_strength` from the worn weapon and armor. A hero index
// outside 0 to 29 matches no stat table: the four base stats stay as they were (no bonus
// either), and the gear values follow the equipment lookups (0 outside the tables). A
// gender other than 0 or 1 adds no bonus.
void get_player_stats(HeroStats& stats, const HeroBasis& basis);

// The hero's stats as the globals hold them now, and `get_player_stats` run on the globals
// themselves (the class line, level, gender and gear they hold), written back.
HeroStats current_player_stats(const ProgressionGlobals& g);
void recompute_player_stats(ProgressionGlobals& g);

// The hero's health cap: `max_energy` + `armor_strength`.
double get_max_health(const HeroStats& stats);
// The attack total: `weapon_attack` + `player_attack`.
double get_attack(const HeroStats& stats);

// What the walking speed depends on.
struct SpeedBasis {
    double player = 0;  // the hero index
    double ability_slot_three = 0;
    // Value 1 of the Speed Boost ability (9) at `ability_level_three`, in percent (101 to
    // 130), from the ability table; only a ninja with Speed Boost in slot three uses it.
    double speed_boost_percent = 100;
    double scene = 0;  // the current scene
};

// The ability that makes a ninja walk faster when it is in slot three.
inline constexpr int kSpeedBoostAbility = 9;

// The walking speed in pixels per frame that `get_player_speed` gives the hero as his
// `move_speed`: the class line's speed for the rank, times the Speed Boost percentage /
// 100 for a ninja (index 8 or 11) with Speed Boost in slot three, times 1.5 in scenes 13,
// 17, 21, 25, 31 and 33, times 1.25 in scene 3. A hero index outside 0 to 29 walks at the
// speed of index 0.
double get_player_speed(const SpeedBasis& basis);

}  // namespace pelg::progression
