#pragma once
// Weapons and armor. The hero wears one of each: the global `player_weapon` is a row of
// the weapon table of his class line, `player_armor` a row of the armor table that all
// heroes share; both numbers also pick the frame of the item's picture.
//
// Both tables are read by the game through `weapon_info` and `armor_info` with nine
// columns: 0 the name (the text of the row's name key), 1 the description (always the
// empty text), 2 attack or defense, 3 to 7 the strengths of the five status effects
// (a chance to inflict for weapons, to resist for armor), 8 the price in jewels.
#include <array>
#include <string_view>

#include "platform/storage/value.hpp"
#include "progression/hero_index.hpp"

namespace pelg::progression {

// The status effects, in the order of `weapon_effects` and `armor_effects`.
enum StatusEffect : int { kPoison = 0, kParalysis = 1, kConfusion = 2, kBlindness = 3, kAbsorb = 4 };
inline constexpr int kStatusEffectCount = 5;
using EffectStrengths = std::array<double, kStatusEffectCount>;

inline constexpr int kWeaponRows = 11;       // rows 0 to 10 in each class line's version
inline constexpr int kArmorRows = 21;        // rows 0 to 20
inline constexpr int kEquipmentColumns = 9;  // columns 0 to 8

// The columns of both tables.
inline constexpr int kColumnName = 0;
inline constexpr int kColumnDescription = 1;
inline constexpr int kColumnStrength = 2;  // attack of a weapon, defense of an armor
inline constexpr int kColumnFirstEffect = 3;
inline constexpr int kColumnPrice = 8;

// Weapon row 10 in every class line: the legendary sword "Aventuril". Its effect
// strengths are the hero's current `weapon_effects`, so it carries the strengths of the
// weapon it replaces.
inline constexpr int kLegendarySword = 10;
inline constexpr int kLegendarySwordAttack = 15;
// Armor row 20: the shiny armor the secret boss leaves (every strength 1, no price).
inline constexpr int kShinyArmor = 20;
// Row 0 of both tables: what a new hero wears.
inline constexpr int kStartingItem = 0;

// One row of a table.
struct EquipmentRow {
    std::string_view name_key;
    int strength;             // attack or defense
    EffectStrengths effects;  // base strengths; see keeps_worn_effects
    int price;                // in jewels
    // The legendary sword: its effects are the hero's current `weapon_effects`, not the
    // zeros stored in `effects`.
    bool keeps_worn_effects = false;
};

// A row of a class line's weapon table, or null for a row outside 0 to 10.
const EquipmentRow* weapon_row(ClassLine line, int index);
// A row of the armor table, or null for a row outside 0 to 20.
const EquipmentRow* armor_row(int index);

// The effect strengths a weapon row gives: the row's own, or for the legendary sword the
// hero's current ones.
EffectStrengths weapon_row_effects(const EquipmentRow& row, const EffectStrengths& weapon_effects);

// A cell of the weapon table of the hero's class line (from `player`, the hero index at
// the time of the call). Column 0 is the name in the current language, column 1 the empty
// text, the others numbers; the legendary sword's effect columns give `weapon_effects`.
// A row outside 0 to 10, a column outside 0 to 8 or a hero index outside 0 to 29 gives
// the number 0, in column 0 too. Row and column must be whole numbers.
Value weapon_info(double index, double column, double player, const EffectStrengths& weapon_effects,
                  const TextLookup& text_get);

// A cell of the armor table, the same for every hero. A row outside 0 to 20 or a column
// outside 0 to 8 gives the number 0.
Value armor_info(double index, double column, const TextLookup& text_get);

// Column 2 of the weapon row the hero wears (`weapon_attack`): 0 outside the table.
double weapon_attack_of(double player, double player_weapon);
// Column 2 of the armor row the hero wears (`armor_strength`): 0 outside the table.
double armor_strength_of(double player_armor);

// The hero's equipment globals, under their names.
struct HeroGear {
    double player_weapon = 0;
    double weapon_attack = 1;
    EffectStrengths weapon_effects{};
    double player_armor = 0;
    double armor_strength = 1;
    EffectStrengths armor_effects{};
};

// A purchase: the row becomes the worn item with its attack (or defense) and, in place of
// whatever strengths the hero had, the row's strengths. The shiny armor, taken, is
// `wear_armor(gear, kShinyArmor)`. A row outside the table changes nothing: false.
bool wear_weapon(HeroGear& gear, double player, int index);
bool wear_armor(HeroGear& gear, int index);

// A pick-up: the row becomes the worn item with its attack (or defense), and each effect
// strength rises to the row's where that is higher. A row outside the table changes
// nothing: false.
bool pick_up_weapon(HeroGear& gear, double player, int index);
bool pick_up_armor(HeroGear& gear, int index);

}  // namespace pelg::progression
