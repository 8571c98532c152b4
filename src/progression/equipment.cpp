/*
 * Holds the weapon and armor tables and applies their rows to the hero's gear. A hero number leads
 * to a class line and so to one of the weapon tables, while armor has one table for all heroes; an
 * unknown hero, row or column gives null, 0 or false. Wearing an item replaces the effect
 * strengths of its kind, whereas picking one up raises them only where the item offers more. In
 * both cases the item's index and its attack or armor strength are overwritten together.
 */
#include "progression/equipment.hpp"

#include <string>

#include "progression/table_key.hpp"

namespace pelg::progression {

namespace {

// One effect at a strength, the others 0.
constexpr EffectStrengths effect(StatusEffect k, double strength) {
    // The braces zero all strengths first. The effect's enum value is its place in the array, and
    // cell reads the effect columns by the same order.
    EffectStrengths e{};
    e[static_cast<std::size_t>(k)] = strength;
    return e;
}
constexpr EffectStrengths kNone{};
constexpr EffectStrengths kAllFive{1, 1, 1, 1, 1};

// The last row of each weapon table, so index 10 means the same weapon for all class lines. Its
// own effects are kNone, but the final true makes weapon_row_effects pass on the worn ones
// instead.
constexpr EquipmentRow kLegendary{"NA_sword", kLegendarySwordAttack, kNone, 4000, true};

using WeaponTable = std::array<EquipmentRow, kWeaponRows>;

// A row is name key, strength, effects and price, and its position is the weapon index kept in the
// gear. Reordering rows would turn a weapon already held into another.
constexpr WeaponTable kNobleWeapons{{
    {"WP_woodenstick", 1, kNone, 0},
    {"WP_scepter", 2, kNone, 50},
    {"WP_ironscepter", 3, kNone, 90},
    {"WP_noblescepter", 3, effect(kParalysis, 0.15), 150},
    {"WP_battlescepter", 4, effect(kConfusion, 0.2), 220},
    {"WP_pike", 5, kNone, 270},
    {"WP_rubyscepter", 4, effect(kAbsorb, 0.3), 330},
    {"WP_halberd", 6, kNone, 450},
    {"WP_venomscepter", 5, effect(kPoison, 0.35), 550},
    {"WP_crownscepter", 7, kNone, 720},
    kLegendary,
}};

constexpr WeaponTable kRogueWeapons{{
    {"WP_woodenknife", 1, kNone, 0},
    {"WP_breadknife", 2, kNone, 70},
    {"WP_ironknife", 2, effect(kConfusion, 0.15), 150},
    {"WP_brassknife", 3, kNone, 220},
    {"WP_broadknife", 4, kNone, 300},
    {"WP_littleclub", 4, effect(kParalysis, 0.2), 380},
    {"WP_dagger", 5, kNone, 480},
    {"WP_snakeknife", 3, effect(kPoison, 0.3), 600},
    {"WP_crystalknife", 6, kNone, 720},
    {"WP_royalknife", 6, effect(kAbsorb, 0.35), 950},
    kLegendary,
}};

constexpr WeaponTable kFighterWeapons{{
    {"WP_woodensword", 1, kNone, 0},
    {"WP_steelsword", 2, kNone, 40},
    {"WP_ironsword", 3, kNone, 100},
    {"WP_brasssword", 4, kNone, 180},
    {"WP_broadsword", 5, kNone, 240},
    {"WP_florett", 6, kNone, 300},
    {"WP_emeraldblade", 7, kNone, 380},
    {"WP_longsword", 8, kNone, 450},
    {"WP_bloodsword", 7, effect(kAbsorb, 0.3), 520},
    {"WP_sacredsword", 9, kNone, 650},
    kLegendary,
}};

constexpr WeaponTable kAcolyteWeapons{{
    {"WP_paddle", 1, kNone, 0},
    {"WP_club", 1, effect(kParalysis, 0.15), 45},
    {"WP_ironclub", 2, kNone, 80},
    {"WP_brassclub", 2, effect(kParalysis, 0.25), 140},
    {"WP_hammer", 2, effect(kConfusion, 0.3), 220},
    {"WP_silverhammer", 3, kNone, 290},
    {"WP_lightmace", 3, effect(kBlindness, 0.35), 340},
    {"WP_morningstar", 3, effect(kConfusion, 0.4), 400},
    {"WP_blessedmace", 4, kNone, 470},
    {"WP_goldmace", 4, effect(kAbsorb, 0.3), 530},
    kLegendary,
}};

constexpr WeaponTable kTricksterWeapons{{
    {"WP_woodenstaff", 1, kNone, 0},
    {"WP_steelstaff", 1, effect(kConfusion, 0.2), 60},
    {"WP_ironstaff", 2, kNone, 130},
    {"WP_brassstaff", 2, effect(kParalysis, 0.25), 200},
    {"WP_longstaff", 3, kNone, 290},
    {"WP_opalstaff", 2, effect(kParalysis, 0.3), 370},
    {"WP_naginata", 4, kNone, 450},
    {"WP_demonstaff", 4, effect(kAbsorb, 0.25), 530},
    {"WP_chaosorb", 5, effect(kParalysis, 0.2), 660},
    {"WP_wingstaff", 5, effect(kConfusion, 0.3), 740},
    kLegendary,
}};

// Indexed by the enum value of ClassLine, so the order here must match it.
constexpr std::array<const WeaponTable*, kClassLineCount> kWeaponTables{
    &kNobleWeapons, &kRogueWeapons, &kFighterWeapons, &kAcolyteWeapons, &kTricksterWeapons};

constexpr std::array<EquipmentRow, kArmorRows> kArmor{{
    {"AR_cottoncloth", 1, kNone, 0},
    {"AR_tunic", 1, effect(kPoison, 0.05), 30},
    {"AR_leathergarment", 1, effect(kParalysis, 0.1), 60},
    {"AR_trainingdress", 2, kNone, 110},
    {"AR_leatherarmor", 2, effect(kParalysis, 0.15), 180},
    {"AR_chainmail", 2, effect(kPoison, 0.1), 200},
    {"AR_steelmail", 3, kNone, 300},
    {"AR_scalearmor", 3, effect(kPoison, 0.2), 420},
    {"AR_cloak", 4, effect(kAbsorb, 0.15), 550},
    {"AR_silverarmor", 4, effect(kConfusion, 0.25), 640},
    {"AR_bloodarmor", 5, effect(kAbsorb, 0.25), 800},
    {"AR_chaoscloth", 5, effect(kConfusion, 0.2), 840},
    {"AR_blessedtunic", 4, effect(kPoison, 0.5), 900},
    {"AR_heavyhide", 6, kNone, 1000},
    {"AR_knightarmor", 6, effect(kBlindness, 0.4), 1200},
    {"AR_bonearmor", 5, effect(kParalysis, 0.35), 1350},
    {"AR_titania", 6, effect(kConfusion, 0.7), 1500},
    {"AR_cuirass", 7, effect(kPoison, 0.35), 1800},
    {"AR_oricalcumvest", 7, effect(kAbsorb, 0.4), 2000},
    {"AR_crystalarmor", 8, effect(kConfusion, 0.35), 5000},
    {"AR_crystalarmor", 8, kAllFive, 0},  // the shiny armor shares the crystal armor's name
}};

const EquipmentRow* weapon_row_for(double player, double index) {
    // Both lookups must succeed before the cast to int and the table access; a bad hero or index
    // gives null, which callers read as no weapon.
    const auto hero = hero_index_of(player);
    const auto row = table_key(index, kWeaponRows);
    if (!hero || !row) return nullptr;
    return weapon_row(class_line_of(*hero), *row);
}

Value cell(const EquipmentRow& row, int column, const EffectStrengths& effects, const TextLookup& text_get) {
    switch (column) {
    case kColumnName:
        return Value(look_up_text(text_get, row.name_key));
    // The description column yields an empty text, not a number.
    case kColumnDescription:
        return Value(std::string());
    case kColumnStrength:
        return Value(row.strength);
    case kColumnPrice:
        return Value(row.price);
    default:
        // The remaining columns are effects, counted from kColumnFirstEffect. The callers bound
        // the column through table_key, since nothing is checked here.
        return Value(effects[static_cast<std::size_t>(column - kColumnFirstEffect)]);
    }
}

}  // namespace

const EquipmentRow* weapon_row(ClassLine line, int index) {
    const int l = static_cast<int>(line);
    // The enum is checked as an int because a cast can give it a value outside its enumerators.
    if (l < 0 || l >= kClassLineCount || index < 0 || index >= kWeaponRows) return nullptr;
    return &(*kWeaponTables[static_cast<std::size_t>(l)])[static_cast<std::size_t>(index)];
}

const EquipmentRow* armor_row(int index) {
    if (index < 0 || index >= kArmorRows) return nullptr;
    return &kArmor[static_cast<std::size_t>(index)];
}

// Returns a copy. For the legendary row that is the strengths passed in: with absorb 0.3 worn, it
// reports absorb 0.3.
EffectStrengths weapon_row_effects(const EquipmentRow& row, const EffectStrengths& weapon_effects) {
    return row.keeps_worn_effects ? weapon_effects : row.effects;
}

Value weapon_info(double index, double column, double player, const EffectStrengths& weapon_effects,
                  const TextLookup& text_get) {
    const EquipmentRow* row = weapon_row_for(player, index);
    const auto col = table_key(column, kEquipmentColumns);
    // A failed lookup gives the number 0 for any column, even the name column, which otherwise
    // holds a text.
    if (!row || !col) return Value(0);
    return cell(*row, *col, weapon_row_effects(*row, weapon_effects), text_get);
}

Value armor_info(double index, double column, const TextLookup& text_get) {
    const auto row = table_key(index, kArmorRows);
    const auto col = table_key(column, kEquipmentColumns);
    if (!row || !col) return Value(0);
    // armor_row cannot return null here, as table_key has already bounded the index by the same
    // row count.
    const EquipmentRow& r = *armor_row(*row);
    return cell(r, *col, r.effects, text_get);
}

double weapon_attack_of(double player, double player_weapon) {
    const EquipmentRow* row = weapon_row_for(player, player_weapon);
    return row ? row->strength : 0;
}

double armor_strength_of(double player_armor) {
    const auto row = table_key(player_armor, kArmorRows);
    return row ? armor_row(*row)->strength : 0;
}

// The row is found before anything is written, so a false result leaves the gear as it was.
bool wear_weapon(HeroGear& gear, double player, int index) {
    const EquipmentRow* row = weapon_row_for(player, index);
    if (!row) return false;
    gear.player_weapon = index;
    gear.weapon_attack = row->strength;
    // The worn effects are read before they are overwritten. An ordinary row replaces them, so
    // changing from absorb 0.3 to a plain weapon clears the absorb; the legendary row puts the
    // same strengths back.
    gear.weapon_effects = weapon_row_effects(*row, gear.weapon_effects);
    return true;
}

bool wear_armor(HeroGear& gear, int index) {
    const EquipmentRow* row = armor_row(index);
    if (!row) return false;
    gear.player_armor = index;
    gear.armor_strength = row->strength;
    // No armor row is treated as keeping worn effects here, so the old strengths go entirely.
    gear.armor_effects = row->effects;
    return true;
}

namespace {

// Works on each effect by itself. Held poison 0.35 with an offer of confusion 0.2 ends with both,
// as the offered poison of 0 does not lower the held one.
void raise_to(EffectStrengths& held, const EffectStrengths& offered) {
    // A strength that is not a number (a damaged save) counts as lower than any offered.
    for (std::size_t k = 0; k < held.size(); ++k) {
        // The negated >= is deliberate: comparisons with NaN are false, so held < offered would
        // leave a NaN in place.
        if (!(held[k] >= offered[k])) held[k] = offered[k];
    }
}

}  // namespace

bool pick_up_weapon(HeroGear& gear, double player, int index) {
    const EquipmentRow* row = weapon_row_for(player, index);
    if (!row) return false;
    gear.player_weapon = index;
    gear.weapon_attack = row->strength;
    // The legendary row offers the held strengths themselves, so ordinary numbers stay unchanged.
    raise_to(gear.weapon_effects, weapon_row_effects(*row, gear.weapon_effects));
    return true;
}

bool pick_up_armor(HeroGear& gear, int index) {
    const EquipmentRow* row = armor_row(index);
    if (!row) return false;
    gear.player_armor = index;
    // Strength follows the new row even when it is lower. Going from row 11 to row 12 drops it
    // from 5 to 4, while confusion 0.2 stays and poison rises to 0.5.
    gear.armor_strength = row->strength;
    raise_to(gear.armor_effects, row->effects);
    return true;
}

}  // namespace pelg::progression
