/*
 * Checks the weapon and armor tables and the functions that put one of their rows on a hero.
 * Single cells come through the weapon and armor helpers, which wrap weapon_info and armor_info
 * and give a Value holding text or a number; whole rows come from weapon_row and armor_row, which
 * give null outside the tables. The last tests change a HeroGear with the wear and pick_up
 * functions and compare its row number, strength and effects.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "progression/equipment.hpp"

namespace pelg::progression::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const EffectStrengths kNoEffects{};

// Takes the hero first, while weapon_info wants row, column, hero, so the arguments are reordered
// here. They stay double so that tests can pass NaN, fractions and huge numbers. With the empty
// TextLookup the name cell gives the key itself: weapon(6, 0, 0) is "WP_woodenknife".
Value weapon(double player, double row, double column, const EffectStrengths& worn = kNoEffects) {
    return weapon_info(row, column, player, worn, TextLookup());
}
Value armor(double row, double column) { return armor_info(row, column, TextLookup()); }

// A whole row as (name, description, attack or defense, five effects, price).
struct Row {
    const char* name;
    double strength;
    EffectStrengths effects;
    double price;
};

// Compares every cell of a row. The callback has the row, and for weapons the hero, already bound
// and takes only the column. The where text goes into the failure message, because the same lines
// run for many rows.
void expect_row(const std::function<Value(int column)>& cell, const Row& want, const std::string& where) {
    EXPECT_EQ(cell(kColumnName), Value(want.name)) << where;
    EXPECT_EQ(cell(kColumnDescription), Value("")) << where;
    EXPECT_EQ(cell(kColumnStrength), Value(want.strength)) << where;
    for (int k = 0; k < kStatusEffectCount; ++k) {
        EXPECT_EQ(cell(kColumnFirstEffect + k), Value(want.effects[static_cast<std::size_t>(k)]))
            << where << " effect " << k;
    }
    EXPECT_EQ(cell(kColumnPrice), Value(want.price)) << where;
}

TEST(WeaponTable, RowsOfEveryLine) {
    struct Case {
        int player;
        int row;
        Row want;
    };
    // Six hero numbers share a line: 0 to 5, 6 to 11, 12 to 17, 18 to 23 and 24 to 29. The line
    // picks the table, so row 9 is a crown scepter for hero 3 but a royal knife for hero 11.
    const Case cases[] = {
        {0, 0, {"WP_woodenstick", 1, {}, 0}},
        {5, 3, {"WP_noblescepter", 3, {0, 0.15, 0, 0, 0}, 150}},
        {1, 6, {"WP_rubyscepter", 4, {0, 0, 0, 0, 0.3}, 330}},
        {2, 8, {"WP_venomscepter", 5, {0.35, 0, 0, 0, 0}, 550}},
        {3, 9, {"WP_crownscepter", 7, {}, 720}},
        {6, 0, {"WP_woodenknife", 1, {}, 0}},
        {9, 2, {"WP_ironknife", 2, {0, 0, 0.15, 0, 0}, 150}},
        {11, 9, {"WP_royalknife", 6, {0, 0, 0, 0, 0.35}, 950}},
        {12, 0, {"WP_woodensword", 1, {}, 0}},
        {14, 5, {"WP_florett", 6, {}, 300}},
        {16, 8, {"WP_bloodsword", 7, {0, 0, 0, 0, 0.3}, 520}},
        {17, 9, {"WP_sacredsword", 9, {}, 650}},
        {18, 0, {"WP_paddle", 1, {}, 0}},
        {20, 1, {"WP_club", 1, {0, 0.15, 0, 0, 0}, 45}},
        {22, 6, {"WP_lightmace", 3, {0, 0, 0, 0.35, 0}, 340}},
        {23, 9, {"WP_goldmace", 4, {0, 0, 0, 0, 0.3}, 530}},
        {24, 0, {"WP_woodenstaff", 1, {}, 0}},
        {26, 5, {"WP_opalstaff", 2, {0, 0.3, 0, 0, 0}, 370}},
        {28, 8, {"WP_chaosorb", 5, {0, 0.2, 0, 0, 0}, 660}},
        {29, 9, {"WP_wingstaff", 5, {0, 0, 0.3, 0, 0}, 740}},
    };
    for (const Case& c : cases) {
        expect_row([&](int column) { return weapon(c.player, c.row, column); }, c.want,
                   "hero " + std::to_string(c.player) + " row " + std::to_string(c.row));
    }
}

TEST(WeaponTable, EveryRogueGetsTheViperKnifeForRowSeven) {
    for (int player = 6; player <= 11; ++player) {
        expect_row([&](int column) { return weapon(player, 7, column); }, {"WP_snakeknife", 3, {0.3, 0, 0, 0, 0}, 600},
                   "hero " + std::to_string(player));
    }
}

TEST(WeaponTable, LegendarySwordCarriesTheWornStrengths) {
    const EffectStrengths worn{0.1, 0.2, 0.3, 0.4, 0.5};
    for (int player = 0; player < kHeroIndexCount; ++player) {
        EXPECT_EQ(weapon(player, kLegendarySword, kColumnName), Value("NA_sword"));
        EXPECT_EQ(weapon(player, kLegendarySword, kColumnStrength), Value(15));
        EXPECT_EQ(weapon(player, kLegendarySword, kColumnPrice), Value(4000));
        for (int k = 0; k < kStatusEffectCount; ++k) {
            EXPECT_EQ(weapon(player, kLegendarySword, kColumnFirstEffect + k, worn),
                      Value(worn[static_cast<std::size_t>(k)]));
        }
    }
    // The same cell is read twice with a different poison strength in between, so a value kept
    // from the first call would fail. Column 3 is the first effect, poison.
    EffectStrengths changing{};
    changing[kPoison] = 0.25;
    EXPECT_EQ(weapon(4, kLegendarySword, 3, changing), Value(0.25));
    changing[kPoison] = 0.6;
    EXPECT_EQ(weapon(4, kLegendarySword, 3, changing), Value(0.6));
    // Other rows ignore the worn strengths.
    EXPECT_EQ(weapon(4, 3, 4, changing), Value(0.15));
    // Row 3 has no poison of its own, so this cell must be 0 although the worn poison is 0.6 here.
    EXPECT_EQ(weapon(4, 3, 3, changing), Value(0));
}

TEST(ArmorTable, RowsForEveryHero) {
    struct Case {
        int row;
        Row want;
    };
    // Armor takes no hero, so one table serves all lines. Rows 19 and 20 share a name and a
    // strength of 8 but not effects or price: row 20 has all five effects at 1 and costs 0.
    const Case cases[] = {
        {0, {"AR_cottoncloth", 1, {}, 0}},
        {1, {"AR_tunic", 1, {0.05, 0, 0, 0, 0}, 30}},
        {4, {"AR_leatherarmor", 2, {0, 0.15, 0, 0, 0}, 180}},
        {9, {"AR_silverarmor", 4, {0, 0, 0.25, 0, 0}, 640}},
        {12, {"AR_blessedtunic", 4, {0.5, 0, 0, 0, 0}, 900}},
        {14, {"AR_knightarmor", 6, {0, 0, 0, 0.4, 0}, 1200}},
        {16, {"AR_titania", 6, {0, 0, 0.7, 0, 0}, 1500}},
        {18, {"AR_oricalcumvest", 7, {0, 0, 0, 0, 0.4}, 2000}},
        {19, {"AR_crystalarmor", 8, {0, 0, 0.35, 0, 0}, 5000}},
        {20, {"AR_crystalarmor", 8, {1, 1, 1, 1, 1}, 0}},
    };
    for (const Case& c : cases) {
        expect_row([&](int column) { return armor(c.row, column); }, c.want, "armor " + std::to_string(c.row));
    }
}

TEST(EquipmentTables, StartingRowsShopGoodsAndOneEffectAtMost) {
    // Holds the rules for one ordinary row: strengths within 0 to 1, at most one of them above 0,
    // and attack or defense of at least 1. A start row must also be worth exactly 1, have no
    // effect and cost nothing.
    auto check = [](const EquipmentRow& r, bool start, const std::string& where) {
        int effects = 0;
        for (double s : r.effects) {
            EXPECT_GE(s, 0) << where;
            EXPECT_LE(s, 1) << where;
            effects += s > 0;
        }
        EXPECT_LE(effects, 1) << where;
        EXPECT_GE(r.strength, 1) << where;
        if (start) {
            EXPECT_EQ(r.strength, 1) << where;
            EXPECT_EQ(effects, 0) << where;
            EXPECT_EQ(r.price, 0) << where;
        }
    };
    for (int line = 0; line < kClassLineCount; ++line) {
        // Stops before the legendary sword, whose effects come from the hero and which is checked
        // by itself below.
        for (int row = 0; row < kLegendarySword; ++row) {
            const EquipmentRow* r = weapon_row(static_cast<ClassLine>(line), row);
            ASSERT_NE(r, nullptr);
            check(*r, row == 0, "line " + std::to_string(line) + " weapon " + std::to_string(row));
            EXPECT_FALSE(r->keeps_worn_effects);
            // The merchant's goods come in rising price.
            if (row > 0) {
                EXPECT_GT(r->price, weapon_row(static_cast<ClassLine>(line), row - 1)->price);
            }
        }
        EXPECT_TRUE(weapon_row(static_cast<ClassLine>(line), kLegendarySword)->keeps_worn_effects);
        EXPECT_EQ(weapon_row(static_cast<ClassLine>(line), kWeaponRows), nullptr);
    }
    // The shiny armor is left out: its five effects break the limit of one, and its price of 0
    // breaks the rising order.
    for (int row = 0; row < kShinyArmor; ++row) {
        check(*armor_row(row), row == 0, "armor " + std::to_string(row));
        if (row > 0) {
            EXPECT_GT(armor_row(row)->price, armor_row(row - 1)->price);
        }
    }
    EXPECT_EQ(armor_row(kArmorRows), nullptr);
    EXPECT_EQ(armor_row(-1), nullptr);
}

TEST(EquipmentTables, CellsOutsideTheTablesAreTheNumberZero) {
    struct Case {
        double player, row, column;
    };
    // Each case breaks just one of hero, row and column. Valid columns run from 0 to 8, so 9 is
    // the first past the end. 1e300 does not fit an int, and converting such a double is undefined
    // in C++, so the range has to be checked before a cast. NaN makes every ordered comparison
    // false, so a test for "below 0 or past the end" alone would let it through.
    const Case weapon_cases[] = {
        {0, 11, 2},   {0, 5, 9},    {0, -1, 0},   {0, 11, 0},  {30, 1, 0},  {-1, 1, 2},
        {kNaN, 1, 2}, {0, kNaN, 2}, {0, 1, kNaN}, {0, 2.5, 2}, {0, 2, 0.5}, {0, 1e300, 2},
    };
    for (const Case& c : weapon_cases) {
        const Value v = weapon(c.player, c.row, c.column);
        // The kind is checked besides the value, because a name cell such as {0, 11, 0} would hold
        // text if its row existed.
        EXPECT_TRUE(v.is_number()) << c.player << " " << c.row << " " << c.column;
        EXPECT_EQ(v, Value(0)) << c.player << " " << c.row << " " << c.column;
    }
    for (const Case& c : {Case{0, 21, 0}, Case{0, -1, 2}, Case{0, 3, 9}, Case{0, 3, -1}, Case{0, kNaN, 0}}) {
        const Value v = armor(c.row, c.column);
        EXPECT_TRUE(v.is_number()) << c.row << " " << c.column;
        EXPECT_EQ(v, Value(0)) << c.row << " " << c.column;
    }
    EXPECT_EQ(weapon_attack_of(0, 11), 0);
    EXPECT_EQ(weapon_attack_of(31, 1), 0);
    EXPECT_EQ(armor_strength_of(21), 0);
    EXPECT_EQ(armor_strength_of(19), 8);
}

TEST(EquipmentTables, DescriptionIsEmptyTextEverywhere) {
    for (int player : {0, 6, 12, 18, 24}) {
        for (int row = 0; row < kWeaponRows; ++row) EXPECT_EQ(weapon(player, row, 1), Value(""));
    }
    for (int row = 0; row < kArmorRows; ++row) EXPECT_EQ(armor(row, 1), Value(""));
}

TEST(EquipmentTables, NamesFollowTheLanguageAtEachCall) {
    std::map<std::string, std::string, std::less<>> table = {{"WP_snakeknife", "Viper Knife"},
                                                             {"AR_crystalarmor", "Crystal Armor"}};
    // Holds the table by reference, so later edits to it reach the next call. A missing key comes
    // back as its own text. std::less<> lets find take the string_view without building a string.
    const TextLookup lookup = [&](std::string_view key) {
        auto it = table.find(key);
        return it == table.end() ? std::string(key) : it->second;
    };
    EXPECT_EQ(weapon_info(7, 0, 8, kNoEffects, lookup), Value("Viper Knife"));
    EXPECT_EQ(armor_info(19, 0, lookup), Value("Crystal Armor"));
    EXPECT_EQ(armor_info(20, 0, lookup), Value("Crystal Armor"));
    table["WP_snakeknife"] = "Vipernmesser";
    table["AR_crystalarmor"] = "Kristallrüstung";
    EXPECT_EQ(weapon_info(7, 0, 8, kNoEffects, lookup), Value("Vipernmesser"));
    EXPECT_EQ(armor_info(20, 0, lookup), Value("Kristallrüstung"));
}

// The wear functions overwrite all five strengths with the row's own; the pick_up functions keep
// the larger of old and new for each effect. Both set the row number and the attack or defense.
// One gear object is carried through the whole test, so each step starts from what the one before
// left.
TEST(HeroGear, PurchaseReplacesStrengthsPickUpOnlyRaisesThem) {
    HeroGear gear;
    gear.weapon_effects = {0.5, 0, 0, 0, 0.1};
    // Buying drops the old 0.5 poison to the knife's 0.3 and clears the old 0.1 in the last place.
    ASSERT_TRUE(wear_weapon(gear, 6, 7));  // a rogue buys the Viper Knife
    EXPECT_EQ(gear.player_weapon, 7);
    EXPECT_EQ(gear.weapon_attack, 3);
    EXPECT_EQ(gear.weapon_effects, (EffectStrengths{0.3, 0, 0, 0, 0}));

    gear.weapon_effects = {0.5, 0, 0, 0, 0.1};
    // Effect by effect: 0.5 against 0 stays 0.5, and 0.1 against 0.35 becomes 0.35.
    ASSERT_TRUE(pick_up_weapon(gear, 6, 9));  // the Royal Knife: absorb 0.35
    EXPECT_EQ(gear.player_weapon, 9);
    EXPECT_EQ(gear.weapon_attack, 6);
    EXPECT_EQ(gear.weapon_effects, (EffectStrengths{0.5, 0, 0, 0, 0.35}));

    // The legendary sword keeps whatever strengths the hero had, either way.
    gear.weapon_effects = {0.2, 0.3, 0, 0, 0};
    ASSERT_TRUE(wear_weapon(gear, 20, kLegendarySword));
    EXPECT_EQ(gear.weapon_attack, 15);
    EXPECT_EQ(gear.weapon_effects, (EffectStrengths{0.2, 0.3, 0, 0, 0}));
    ASSERT_TRUE(pick_up_weapon(gear, 20, kLegendarySword));
    EXPECT_EQ(gear.weapon_effects, (EffectStrengths{0.2, 0.3, 0, 0, 0}));

    gear.armor_effects = {0, 0, 0.9, 0, 0};
    ASSERT_TRUE(wear_armor(gear, 7));
    EXPECT_EQ(gear.armor_strength, 3);
    EXPECT_EQ(gear.armor_effects, (EffectStrengths{0.2, 0, 0, 0, 0}));
    // The last strength is NaN. Since a comparison with NaN is false, a plain "old < new" would
    // keep it; the row's 0.25 has to win.
    gear.armor_effects = {0, 0, 0.9, 0, kNaN};
    ASSERT_TRUE(pick_up_armor(gear, 10));  // Blood Armor: absorb 0.25
    EXPECT_EQ(gear.player_armor, 10);
    EXPECT_EQ(gear.armor_strength, 5);
    EXPECT_EQ(gear.armor_effects, (EffectStrengths{0, 0, 0.9, 0, 0.25}));

    // The shiny armor, taken.
    ASSERT_TRUE(wear_armor(gear, kShinyArmor));
    EXPECT_EQ(gear.player_armor, 20);
    EXPECT_EQ(gear.armor_strength, 8);
    EXPECT_EQ(gear.armor_effects, (EffectStrengths{1, 1, 1, 1, 1}));
}

TEST(HeroGear, RowsOutsideTheTablesChangeNothing) {
    HeroGear gear;
    gear.weapon_effects = {0.1, 0.2, 0.3, 0.4, 0.5};
    gear.armor_effects = {0.5, 0.4, 0.3, 0.2, 0.1};
    // The copy is compared field by field afterwards, so a call that returns false after writing
    // one field still fails. Hero 30 with the valid row 1 shows that a bad hero alone is enough to
    // refuse.
    const HeroGear before = gear;
    EXPECT_FALSE(wear_weapon(gear, 0, kWeaponRows));
    EXPECT_FALSE(wear_weapon(gear, 30, 1));
    EXPECT_FALSE(pick_up_weapon(gear, 0, -1));
    EXPECT_FALSE(wear_armor(gear, kArmorRows));
    EXPECT_FALSE(pick_up_armor(gear, -1));
    EXPECT_EQ(gear.player_weapon, before.player_weapon);
    EXPECT_EQ(gear.weapon_attack, before.weapon_attack);
    EXPECT_EQ(gear.weapon_effects, before.weapon_effects);
    EXPECT_EQ(gear.player_armor, before.player_armor);
    EXPECT_EQ(gear.armor_strength, before.armor_strength);
    EXPECT_EQ(gear.armor_effects, before.armor_effects);
}

}  // namespace
}  // namespace pelg::progression::test
