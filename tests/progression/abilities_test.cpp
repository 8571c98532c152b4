// The ability catalogue, the values by level with their prices and labels, the name and
// description lookups, and the hero's abilities as the globals hold them.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>

#include "frame/game_state.hpp"
#include "frame/text.hpp"
#include "progression/abilities.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::progression::test {
namespace {

// NaN compares unequal to every number, itself included, so a lookup that only tests for "too
// small" or "too large" would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Levels = std::array<double, ability_top_level>;

// The English table the build ships, read once.
const Map& english() {
    // The lambda runs on the first call only; later calls get a reference to the same const map,
    // so the tests share it without being able to change it.
    static const Map table = [] {
        Map t;
        load_text_table(std::string(PELG_BINARY_DIR) + "/assets/text/en.txt", t);
        return t;
    }();
    return table;
}

// Asks the table directly, because english_lookup() answers a missing key with a text of its own
// and would hide the gap.
bool in_english(std::string_view key) { return english().find(Value(std::string(key))) != nullptr; }

// Captures nothing and searches the shared table at each call. A missing key gives "undefined",
// which differs from the empty text that the tests expect for an unknown ability or slot.
TextLookup english_lookup() {
    return [](std::string_view key) {
        const Value* v = english().find(Value(std::string(key)));
        return v ? v->text() : std::string("undefined");
    };
}

// Collects one value of an ability for all levels, level 1 at index 0. A level without an effect
// stays 0, so a row of zeros can stand for "no such value".
Levels row_values(int ability, bool second) {
    Levels out{};
    for (int level = 1; level <= ability_top_level; ++level) {
        const auto effect = get_ability_effect(ability, level);
        if (effect) out[static_cast<std::size_t>(level - 1)] = second ? effect->value2 : effect->value1;
    }
    return out;
}

// ---- values by level

TEST(AbilityValues, ValueOneNeverFallsAsTheLevelRisesAndCooldownsShortenSaveShoutsLevelEight) {
    for (int ability = 1; ability <= ability_count; ++ability) {
        SCOPED_TRACE(testing::Message() << "ability " << ability);
        const Levels v1 = row_values(ability, false), v2 = row_values(ability, true);
        // The second value is a cooldown only for abilities whose second label has this key; for
        // the others it may rise, as Royal Boost's does from 100 to 140.
        const bool cooldown = ability_label2(ability).key == "CV_cooldown";
        for (std::size_t i = 1; i < v1.size(); ++i) {
            EXPECT_GE(v1[i], v1[i - 1]) << "level " << i + 1;
            // Index i holds level i + 1. The exception covers one step only, Shout from level 7 to
            // 8, where the cooldown goes from 40 up to 47; the step to level 9, down to 34, is
            // still checked.
            if (cooldown && !(ability == kShout && i + 1 == 8)) {
                EXPECT_LT(v2[i], v2[i - 1]) << "level " << i + 1;
            }
        }
    }
}

TEST(AbilityValues, FirstAndTopLevels) {
    struct Case {
        int ability;
        double first1, first2, top1, top2;
    };
    // Each row gives both values at level 1, then both at level 10. Shout, for example, starts at
    // 100 with a cooldown of 50 and ends at 500 with 30.
    const Case cases[] = {
        {kRoyalBoost, 110, 100, 150, 140}, {kRoyalDiscount, 5, 0, 25, 0}, {kLastWish, 1.5, 50, 3.5, 20},
        {kShout, 100, 50, 500, 30},        {kRegeneration, 1, 60, 8, 30}, {kIceLance, 4, 50, 28, 25},
        {kSummon, 5, 30, 45, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ability " << c.ability);
        const Levels v1 = row_values(c.ability, false), v2 = row_values(c.ability, true);
        EXPECT_EQ(v1.front(), c.first1);
        EXPECT_EQ(v2.front(), c.first2);
        EXPECT_EQ(v1.back(), c.top1);
        EXPECT_EQ(v2.back(), c.top2);
    }
}

TEST(AbilityValues, SingleCells) {
    struct Case {
        int ability;
        int level;
        double value1;
        double value2;
    };
    // These eighteen abilities are the ones missing from the first-and-top table above, so the two
    // tests together pin at least one level of all 25. A new ability needs a row in one of them.
    const Case cases[] = {
        {kExpel, 7, 3.5, 30},       {kPersuasion, 10, 25, 20}, {kShadowDog, 4, 2.8, 2},     {kJump, 6, 3, 50},
        {kLockpick, 9, 21, 30},     {kSpeedBoost, 10, 130, 8}, {kSmokeGrenade, 8, 10, 0},   {kCharge, 9, 134, 40},
        {kAdrenaline, 1, 110, 103}, {kBattleCry, 10, 50, 12},  {kCounterAttack, 6, 125, 3}, {kHolyShield, 5, 7, 52},
        {kPurification, 6, 40, 0},  {kSalvation, 9, 26, 48},   {kPrayer, 5, 19, 10},        {kJewelRain, 9, 62, 8},
        {kFireball, 8, 26, 43},     {kLuckyDevil, 5, 9, 119},
    };
    for (const Case& c : cases) {
        const auto effect = get_ability_effect(c.ability, c.level);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(effect) << "ability " << c.ability;
        // The comparison is exact, with no tolerance: 2.8 for kShadowDog must be the very double
        // that the literal gives, not a sum that comes close to it.
        EXPECT_EQ(effect->value1, c.value1) << "ability " << c.ability << " level " << c.level;
        EXPECT_EQ(effect->value2, c.value2) << "ability " << c.ability << " level " << c.level;
    }
}

TEST(AbilityValues, ShoutsLevelEightCooldownIsLongerThanItsNeighbours) {
    EXPECT_EQ(get_ability_effect(kShout, 7)->value2, 40);
    EXPECT_EQ(get_ability_effect(kShout, 8)->value2, 47);
    EXPECT_EQ(get_ability_effect(kShout, 9)->value2, 34);
    // The form with a selector returns a Value, and selector 2 picks the second value. An empty
    // TextLookup is enough here, as a number needs no text.
    EXPECT_EQ(get_ability_effect(kShout, 8, 2, TextLookup()), Value(47.0));
}

// Compares each level with the one before it. One changed value is enough, so an ability may keep
// its first value while its cooldown falls, but a level that is bought must bring something.
TEST(AbilityValues, EveryLevelAfterTheFirstChangesAValue) {
    for (int ability = 1; ability <= ability_count; ++ability) {
        for (int level = 2; level <= ability_top_level; ++level) {
            const auto before = get_ability_effect(ability, level - 1);
            const auto now = get_ability_effect(ability, level);
            ASSERT_TRUE(before && now);
            EXPECT_TRUE(before->value1 != now->value1 || before->value2 != now->value2)
                << "ability " << ability << " level " << level;
        }
    }
}

TEST(AbilityValues, OnlyThreeAbilitiesLackASecondValueAndTheyHaveNoSecondLabel) {
    // The loop ties four facts together for each ability: membership in this set, a second value
    // of 0 at all levels, an empty second key and an empty second label. An ability that gains a
    // second value must leave the set and get a label in the same change.
    const std::set<int> without = {kRoyalDiscount, kSmokeGrenade, kPurification};
    for (int ability = 1; ability <= ability_count; ++ability) {
        const Levels v2 = row_values(ability, true);
        // Levels{} is an array of zeros, so this holds only if the second value is 0 at every
        // level.
        const bool all_zero = v2 == Levels{};
        EXPECT_EQ(all_zero, without.count(ability) == 1) << "ability " << ability;
        EXPECT_EQ(ability_label2(ability).key.empty(), all_zero) << "ability " << ability;
        EXPECT_EQ(get_ability_effect(ability, 1)->label2.empty(), all_zero) << "ability " << ability;
        EXPECT_FALSE(ability_label1(ability).key.empty()) << "ability " << ability;
    }
}

// The frame count is the second value times 30: Expel at level 1 has 40, which gives 1200 frames.
TEST(AbilityValues, CooldownsInFramesOfTheActiveAbilities) {
    EXPECT_EQ(ability_cooldown_frames(kExpel, 1), 1200);
    EXPECT_EQ(ability_cooldown_frames(kShout, 8), 47 * 30);
    EXPECT_EQ(ability_cooldown_frames(kIceLance, 10), 25 * 30);
    // Passive abilities have no cooldown, and a level outside the table gives none.
    EXPECT_EQ(ability_cooldown_frames(kRoyalBoost, 1), 0);
    // Summon does have a second value, from 30 at level 1 to 10 at level 10, but its label is SPD
    // and not a cooldown, so it must not be turned into frames.
    EXPECT_EQ(ability_cooldown_frames(kSummon, 5), 0);
    EXPECT_EQ(ability_cooldown_frames(kExpel, 11), 0);
    EXPECT_EQ(ability_cooldown_frames(0, 1), 0);
}

// ---- prices

TEST(AbilityPrices, DependOnTheSlotOnly) {
    // The first level comes with the ability; each later one costs more, and at every level
    // a later slot costs more than an earlier one.
    const struct {
        // Each row holds a slot, its price at level 2 and its price at level 10. Level 1 is
        // checked apart, as it costs 0 in every slot.
        int slot;
        double second, top;
    } ends[] = {{1, 50, 1200}, {2, 200, 2300}, {3, 300, 2500}};
    // Indexed by slot - 1 and level - 1. The first loop fills it from one ability per slot, and
    // the last loop holds every ability in the catalogue to it.
    Levels by_slot[3] = {};
    for (const auto& e : ends) {
        const AbilityInfo* first = nullptr;
        for (const AbilityInfo& info : ability_catalogue())
            if (info.slot == e.slot && !first) first = &info;
        // Ends the test if no ability has this slot, because the pointer is used right below.
        ASSERT_NE(first, nullptr);
        for (int level = 1; level <= ability_top_level; ++level)
            by_slot[e.slot - 1][static_cast<std::size_t>(level - 1)] = get_ability_effect(first->number, level)->price;
        const Levels& p = by_slot[e.slot - 1];
        EXPECT_EQ(p[0], 0) << "slot " << e.slot;
        EXPECT_EQ(p[1], e.second) << "slot " << e.slot;
        EXPECT_EQ(p.back(), e.top) << "slot " << e.slot;
        for (std::size_t i = 1; i < p.size(); ++i) EXPECT_GT(p[i], p[i - 1]) << "slot " << e.slot << " level " << i + 1;
    }
    // Starts at index 1, level 2: at level 1 all three slots cost 0, so a strict comparison would
    // fail there.
    for (std::size_t i = 1; i < by_slot[0].size(); ++i) {
        EXPECT_LT(by_slot[0][i], by_slot[1][i]) << "level " << i + 1;
        EXPECT_LT(by_slot[1][i], by_slot[2][i]) << "level " << i + 1;
    }
    for (const AbilityInfo& info : ability_catalogue()) {
        for (int level = 1; level <= ability_top_level; ++level) {
            // The expected price comes from the ability's slot alone, so two abilities that share
            // a slot but differ in price fail here.
            const double want = by_slot[info.slot - 1][static_cast<std::size_t>(level - 1)];
            EXPECT_EQ(get_ability_effect(info.number, level)->price, want)
                << "ability " << info.number << " level " << level;
            // Selector 3 must give the same price as the price field of the whole effect.
            EXPECT_EQ(get_ability_effect(info.number, level, 3, TextLookup()), Value(want));
        }
    }
    EXPECT_EQ(get_ability_effect(kSummon, 10)->price, 2500);
    EXPECT_EQ(get_ability_effect(kJewelRain, 10)->price, 1200);
    // The arguments are slot and level. Slots 0 and 4 lie on either side of the valid 1 to 3, and
    // level 0 and NaN are no level; each gives 0 and not a neighbour's price.
    EXPECT_EQ(ability_price(0, 5), 0);
    EXPECT_EQ(ability_price(4, 5), 0);
    EXPECT_EQ(ability_price(2, 0), 0);
    EXPECT_EQ(ability_price(2, kNaN), 0);
}

// ---- labels

TEST(AbilityLabels, TextOfTheKeyFollowedByTheMark) {
    struct Case {
        int ability;
        const char* label1;
        const char* label2;
    };
    // The expected text is the English word for the key with the mark added. For kSalvation the
    // key CV_energy reads LIFE and the mark is +%, giving LIFE+%. An ability without a second
    // value has "" as its second label.
    const Case cases[] = {
        {kRoyalBoost, "ATK%", "LCK%"},    {kRoyalDiscount, "PRICE%", ""},     {kExpel, "TIME+", "COOLDOWN"},
        {kLastWish, "SPD", "JWL-"},       {kPersuasion, "EXP%", "COOLDOWN"},  {kShadowDog, "SPD", "ITEM"},
        {kLockpick, "ITEM+", "COOLDOWN"}, {kSpeedBoost, "SPD%", "AGI+"},      {kSmokeGrenade, "CHNC%", ""},
        {kShout, "RADIUS+", "COOLDOWN"},  {kBattleCry, "LIFE%", "ATK+"},      {kCounterAttack, "ATK%", "LCK+"},
        {kRegeneration, "LIFE+", "TIME"}, {kSalvation, "LIFE+%", "COOLDOWN"}, {kPrayer, "LIFE%", "LCK+"},
        {kJewelRain, "CHNC%", "JWL+"},    {kFireball, "ATK", "COOLDOWN"},     {kLuckyDevil, "CHNC%", "ATK+%"},
        {kSummon, "ATK", "SPD"},
    };
    const TextLookup text = english_lookup();
    for (const Case& c : cases) {
        // Level 3 stands for any level, as labels do not change with it.
        const auto effect = get_ability_effect(c.ability, 3, text);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->label1, c.label1) << "ability " << c.ability;
        EXPECT_EQ(effect->label2, c.label2) << "ability " << c.ability;
        // Selectors 4 and 5 must return the same labels as the fields of the whole effect, wrapped
        // in a Value.
        EXPECT_EQ(get_ability_effect(c.ability, 3, 4, text), Value(c.label1)) << "ability " << c.ability;
        EXPECT_EQ(get_ability_effect(c.ability, 3, 5, text), Value(c.label2)) << "ability " << c.ability;
    }
}

TEST(AbilityLabels, EveryLabelKeyIsInTheEnglishTable) {
    for (int ability = 1; ability <= ability_count; ++ability) {
        EXPECT_TRUE(in_english(ability_label1(ability).key)) << "ability " << ability;
        const AbilityLabel second = ability_label2(ability);
        // An empty key marks an ability without a second label, so there is nothing to look up in
        // the table.
        if (!second.key.empty()) {
            EXPECT_TRUE(in_english(second.key)) << "ability " << ability;
        }
    }
}

TEST(AbilityLabels, FollowTheCurrentLanguageAtEachCall) {
    std::string suffix = "1";
    // Captures suffix by reference, so changing it acts like a change of language between two
    // calls. The key CV_energy becomes CV_energy1, then the mark +% follows; a label kept from the
    // first call would still show the 1 afterwards.
    const TextLookup text = [&suffix](std::string_view key) { return std::string(key) + suffix; };
    EXPECT_EQ(get_ability_effect(kSalvation, 1, 4, text), Value("CV_energy1+%"));
    suffix = "2";
    EXPECT_EQ(get_ability_effect(kSalvation, 1, 4, text), Value("CV_energy2+%"));
    // Without a lookup the key stands for its text.
    EXPECT_EQ(get_ability_effect(kSalvation, 1)->label1, "CV_energy+%");
}

// ---- the lookup by selector, and what lies outside the table

TEST(AbilitySelector, PicksAnEntryAndFallsBackToValueOne) {
    const TextLookup text = english_lookup();
    // Selectors 1 to 5 stand for value one, value two, price, label one and label two, in that
    // order.
    EXPECT_EQ(get_ability_effect(kLockpick, 4, 1, text), Value(8.0));
    EXPECT_EQ(get_ability_effect(kLockpick, 4, 2, text), Value(48.0));
    EXPECT_EQ(get_ability_effect(kLockpick, 4, 3, text), Value(450.0));
    EXPECT_EQ(get_ability_effect(kLockpick, 4, 4, text), Value("ITEM+"));
    EXPECT_EQ(get_ability_effect(kLockpick, 4, 5, text), Value("COOLDOWN"));
    // None of these is a known selector, so each gives value one, 8. With 2.5 the result shows
    // that a fraction is not cut down to selector 2, which would give 48.
    for (double other : {0.0, 6.0, -1.0, 2.5, kNaN}) {
        EXPECT_EQ(get_ability_effect(kLockpick, 4, other, text), Value(8.0)) << "selector " << other;
    }
    // A missing second value reads as the number 0 and a missing second label as an empty text, so
    // callers get the usual type in both cases.
    EXPECT_EQ(get_ability_effect(kRoyalDiscount, 7, 2, text), Value(0.0));
    EXPECT_EQ(get_ability_effect(kRoyalDiscount, 7, 5, text), Value(""));
}

TEST(AbilitySelector, ALevelOutsideTheTableGivesZeroButKeepsTheLabels) {
    const TextLookup text = english_lookup();
    // The table covers levels 1 to 10, so 0 and 11 are the nearest misses. Level 1.5 must not be
    // rounded to a neighbour; for Royal Boost level 1 that would give 110 in place of 0.
    for (double level : {11.0, 0.0, -1.0, 1.5, kNaN, kInf}) {
        for (double selector : {1.0, 2.0, 3.0}) {
            EXPECT_EQ(get_ability_effect(kRoyalBoost, level, selector, text), Value(0.0))
                << "level " << level << " selector " << selector;
        }
        EXPECT_EQ(get_ability_effect(kRoyalBoost, level, 4, text), Value("ATK%")) << "level " << level;
        EXPECT_EQ(get_ability_effect(kRoyalBoost, level, 5, text), Value("LCK%")) << "level " << level;
        // This form takes no selector and returns no effect at all for such a level, while the
        // form with a selector still answers with 0 or a label.
        EXPECT_FALSE(get_ability_effect(kRoyalBoost, level, text)) << "level " << level;
    }
}

TEST(AbilitySelector, AnAbilityOutsideTheTableGivesZeroAndEmptyLabels) {
    const TextLookup text = english_lookup();
    // Abilities run from 1 to 25, so 0 and 26 are the nearest misses, and 3.5 must not become 3.
    // NaN and the infinities matter because converting them to int is undefined behaviour in C++,
    // so they have to be ruled out before any conversion.
    for (double ability : {0.0, 26.0, -1.0, 3.5, 1e9, kNaN, kInf, -kInf}) {
        EXPECT_EQ(get_ability_effect(ability, 1, 1, text), Value(0.0)) << "ability " << ability;
        EXPECT_EQ(get_ability_effect(ability, 1, 3, text), Value(0.0)) << "ability " << ability;
        EXPECT_EQ(get_ability_effect(ability, 1, 4, text), Value("")) << "ability " << ability;
        EXPECT_EQ(get_ability_effect(ability, 1, 5, text), Value("")) << "ability " << ability;
        EXPECT_FALSE(get_ability_effect(ability, 1, text)) << "ability " << ability;
        EXPECT_EQ(ability_info(ability), nullptr) << "ability " << ability;
        EXPECT_FALSE(is_active_ability(ability));
        EXPECT_FALSE(is_targeted_ability(ability));
    }
    // A number a hair off a whole one still counts as that one.
    EXPECT_EQ(get_ability_effect(11 + 1e-9, 8 - 1e-9)->value2, 47);
}

// ---- the catalogue

TEST(AbilityCatalogue, NumbersInOrderFivePerLineOnePerSlotOneTwoPerLaterSlot) {
    // Counts the abilities per class line and slot, the slot shifted down by one. The expected 1 +
    // 2 + 2 makes five per line, which over five lines gives the 25 numbers.
    int per_line_slot[kClassLineCount][3] = {};
    int number = 1;
    for (const AbilityInfo& info : ability_catalogue()) {
        EXPECT_EQ(info.number, number);
        // Compares addresses, not contents: ability_info() must point into the same array that
        // ability_catalogue() returns, with ability n at position n - 1.
        EXPECT_EQ(ability_info(number), &info);
        ++number;
        // The slot is used as an array index below, so a bad one must end the test before it
        // writes outside the counters.
        ASSERT_GE(info.slot, 1);
        ASSERT_LE(info.slot, 3);
        ++per_line_slot[static_cast<int>(info.line)][info.slot - 1];
    }
    for (int line = 0; line < kClassLineCount; ++line) {
        EXPECT_EQ(per_line_slot[line][0], 1) << "line " << line;
        EXPECT_EQ(per_line_slot[line][1], 2) << "line " << line;
        EXPECT_EQ(per_line_slot[line][2], 2) << "line " << line;
    }
}

TEST(AbilityCatalogue, ClassLineOffersMatchTheCatalogue) {
    struct Case {
        ClassLine line;
        int innate;
        std::array<int, 2> slot_two;
        std::array<int, 2> slot_three;
    };
    // The order inside each pair counts, since the name lookup gives the first option only when it
    // is chosen and the second otherwise. That is why the fighter's third slot reads 14, 13 and
    // must not be sorted.
    const Case cases[] = {
        {ClassLine::noble, 1, {3, 5}, {2, 4}},          {ClassLine::rogue, 6, {7, 8}, {9, 10}},
        {ClassLine::fighter, 15, {11, 12}, {14, 13}},   {ClassLine::acolyte, 18, {17, 19}, {16, 20}},
        {ClassLine::trickster, 21, {22, 23}, {24, 25}},
    };
    for (const Case& c : cases) {
        const ClassLineAbilities& got = class_line_abilities(c.line);
        EXPECT_EQ(got.innate, c.innate);
        EXPECT_EQ(got.slot_two, c.slot_two);
        EXPECT_EQ(got.slot_three, c.slot_three);
        // The hero's stat tables give the same innate ability.
        EXPECT_EQ(innate_ability(c.line), c.innate);
        // The catalogue and the offers describe the same abilities from two sides, and this checks
        // that an offered number has the matching line and slot. ASSERT_NE leaves only the lambda
        // on failure, which is enough to keep the null pointer from being used.
        const auto expect_entry = [&](int ability, int slot) {
            ASSERT_NE(ability_info(ability), nullptr);
            EXPECT_EQ(ability_info(ability)->line, c.line) << "ability " << ability;
            EXPECT_EQ(ability_info(ability)->slot, slot) << "ability " << ability;
        };
        expect_entry(c.innate, kSlotOne);
        for (int a : c.slot_two) expect_entry(a, kSlotTwo);
        for (int a : c.slot_three) expect_entry(a, kSlotThree);
    }
}

TEST(AbilityCatalogue, ActiveAndTargetedAbilities) {
    // Each set is compared in both directions: a listed ability must be reported and an unlisted
    // one must not. Going by the names in the next test, all six targeted abilities are active
    // ones too.
    const std::set<int> active = {3, 5, 7, 8, 11, 12, 17, 19, 22, 23};
    const std::set<int> targeted = {kPersuasion, kJump, kLockpick, kSalvation, kFireball, kIceLance};
    for (int ability = 1; ability <= ability_count; ++ability) {
        EXPECT_EQ(is_active_ability(ability), active.count(ability) == 1) << "ability " << ability;
        EXPECT_EQ(is_targeted_ability(ability), targeted.count(ability) == 1) << "ability " << ability;
    }
}

TEST(AbilityCatalogue, NamesAndDescriptionsInEnglish) {
    // Position n - 1 holds the name of ability n, so a new name must go in at the place of its
    // number.
    const char* names[ability_count] = {
        "Royal Boost",    "Royal Discount", "Expel",       "Last Wish",    "Persuasion", "Shadow",     "Jump",
        "Lockpick",       "Speed Boost",    "Smoke Bomb",  "Shout",        "Charge",     "Adrenaline", "Battle Cry",
        "Counter Attack", "Regeneration",   "Holy Shield", "Purification", "Salvation",  "Prayer",     "Jewel Rain",
        "Fireball",       "Ice Lance",      "Lucky Devil", "Summon",
    };
    const TextLookup text = english_lookup();
    for (const AbilityInfo& info : ability_catalogue()) {
        EXPECT_EQ(text(info.name_key), names[info.number - 1]) << info.name_key;
        // The description key is the name key with "desc" added, so renaming one key means
        // renaming the other and its entry in the text table.
        EXPECT_EQ(info.description_key, std::string(info.name_key) + "desc");
        EXPECT_TRUE(in_english(info.description_key)) << info.description_key;
    }
    EXPECT_EQ(text(ability_info(kExpel)->description_key), "Stop the Horde for a brief moment.");
    EXPECT_EQ(text(ability_info(kFireball)->description_key), "Cast a mighty fireball on your enemies");
}

// ---- names and descriptions of the hero's slots

AbilityTextBasis hero(ClassLine line, int gender, int rank, double slot_two = 0, double slot_three = 0,
                      double scene = 15) {
    // The basis holds doubles, so the hero index is converted. Slots two and three default to 0,
    // nothing chosen, and the scene to 15, the one used for the story below; 3 is the endless
    // scene.
    return {static_cast<double>(hero_index(line, gender, rank)), slot_two, slot_three, scene};
}

TEST(AbilityTexts, SlotOneIsTheInnateAbilityOfEveryRankAndGender) {
    const TextLookup text = english_lookup();
    for (int gender : {kPrince, kPrincess}) {
        for (int rank = 0; rank < kRankCount; ++rank) {
            // Numbers 11 and 13 fill the later slots to show that they have no effect on slot one,
            // even for a hero of the lowest rank.
            const AbilityTextBasis b = hero(ClassLine::fighter, gender, rank, 11, 13);
            EXPECT_EQ(get_ability_name(1, std::nullopt, b, text), "Counter Attack");
            // The number passed with slot one does not matter.
            EXPECT_EQ(get_ability_name(1, 3.0, b, text), "Counter Attack");
            EXPECT_EQ(get_ability_description(1, std::nullopt, b, text),
                      "After each evasion in battle you deal an additional blow.");
        }
    }
}

TEST(AbilityTexts, LaterSlotsGiveTheFirstOptionOnlyWhenChosen) {
    const TextLookup text = english_lookup();
    // Slot two is 0 here, which is not the noble's first option 3, so the answer is the second
    // option, 5, Persuasion. Only a 3 in the slot gives Expel.
    EXPECT_EQ(get_ability_name(2, std::nullopt, hero(ClassLine::noble, 0, 0), text), "Persuasion");
    EXPECT_EQ(get_ability_name(2, std::nullopt, hero(ClassLine::noble, 0, 1, 3), text), "Expel");
    EXPECT_EQ(get_ability_name(2, std::nullopt, hero(ClassLine::noble, 0, 1, 5), text), "Persuasion");
    // A number of another line gives the second option.
    EXPECT_EQ(get_ability_name(2, std::nullopt, hero(ClassLine::noble, 0, 1, 11), text), "Persuasion");
    // NaN equals no ability number, so it also leads to the second option.
    EXPECT_EQ(get_ability_name(2, kNaN, hero(ClassLine::noble, 0, 1), text), "Persuasion");
    // The class change names its offers.
    const AbilityTextBasis fighter = hero(ClassLine::fighter, 1, 1, 11);
    // The number passed in takes the place of the one in the basis, where slot three is still 0.
    // From the basis alone both calls would give Adrenaline; passing 14, the fighter's first
    // option, gives Battle Cry.
    EXPECT_EQ(get_ability_name(3, 13.0, fighter, text), "Adrenaline");
    EXPECT_EQ(get_ability_name(3, 14.0, fighter, text), "Battle Cry");
    EXPECT_EQ(get_ability_description(3, 14.0, fighter, text), "Boosts your attack when your energy is low.");
    EXPECT_EQ(get_ability_name(3, std::nullopt, hero(ClassLine::trickster, 0, 2, 22, 24), text), "Lucky Devil");
    EXPECT_EQ(get_ability_name(3, std::nullopt, hero(ClassLine::trickster, 0, 2, 22, 25), text), "Summon");
}

TEST(AbilityTexts, TheNobleSpeaksOfPointsInTheEndlessScene) {
    const TextLookup text = english_lookup();
    const AbilityTextBasis story = hero(ClassLine::noble, 1, 2, 3, 2, 15);
    // Differs from the story basis in the scene only, so each change of text below comes from the
    // scene.
    const AbilityTextBasis endless = hero(ClassLine::noble, 1, 2, 3, 2, 3);
    EXPECT_EQ(get_ability_name(3, std::nullopt, story, text), "Royal Discount");
    EXPECT_EQ(get_ability_description(3, std::nullopt, story, text),
              "You will get a discount on everything in the caravan.");
    // Ability 2 changes both its name and its description in the endless scene, while abilities 1
    // and 4 keep their names and change only the description.
    EXPECT_EQ(get_ability_name(3, std::nullopt, endless, text), "Royal Treasury");
    EXPECT_EQ(get_ability_description(3, std::nullopt, endless, text),
              "You have a higher chance of getting special items.");

    EXPECT_EQ(get_ability_name(1, std::nullopt, story, text), "Royal Boost");
    EXPECT_EQ(get_ability_name(1, std::nullopt, endless, text), "Royal Boost");
    // The placeholders stay for the caller to fill in.
    EXPECT_EQ(get_ability_description(1, std::nullopt, story, text),
              "Get <CV_attack> and <CV_luck> bonuses relative to the jewels you carry.");
    EXPECT_EQ(get_ability_description(1, std::nullopt, endless, text),
              "Get <CV_attack> and <CV_luck> bonuses relative to the points you have.");

    // The 4 passed in wins over the 2 held in the basis, so these lines describe Last Wish for a
    // hero who has Royal Discount.
    EXPECT_EQ(get_ability_description(3, 4.0, story, text),
              "Unite your ghost and your body before you run out of jewels.");
    EXPECT_EQ(get_ability_description(3, 4.0, endless, text),
              "Unite your ghost and your body before you run out of points.");
    EXPECT_EQ(get_ability_name(3, 4.0, endless, text), "Last Wish");
    // Slot two's texts are the same in both.
    EXPECT_EQ(get_ability_name(2, std::nullopt, endless, text), "Expel");
    EXPECT_EQ(get_ability_description(2, std::nullopt, endless, text), "Stop the Horde for a brief moment.");
}

TEST(AbilityTexts, UnknownSlotOrHeroGivesTheEmptyText) {
    const TextLookup text = english_lookup();
    const AbilityTextBasis noble = hero(ClassLine::noble, 0, 0);
    // Valid slots are 1 to 3. A fraction such as 1.5 is no slot and must not fall back to slot
    // one.
    for (double slot : {0.0, 4.0, -1.0, 1.5, kNaN}) {
        // The result must be empty and not "undefined", which is what the lookup gives for a key
        // it does not know.
        EXPECT_EQ(get_ability_name(slot, std::nullopt, noble, text), "") << "slot " << slot;
        EXPECT_EQ(get_ability_description(slot, std::nullopt, noble, text), "") << "slot " << slot;
    }
    for (double player : {-1.0, 30.0, 2.5, kNaN}) {
        // Slots two and three hold valid noble abilities, 3 and 2, so the empty result can only
        // come from the player number.
        const AbilityTextBasis b{player, 3, 2, 15};
        for (double slot : {1.0, 2.0, 3.0}) {
            EXPECT_EQ(get_ability_name(slot, std::nullopt, b, text), "") << "player " << player;
            // Checks the key and not the text, so the result does not depend on any lookup.
            EXPECT_EQ(ability_description_key(slot, std::nullopt, b), "") << "player " << player;
        }
    }
}

// ---- the hero's abilities in the globals

class HeroAbilities : public ::testing::Test {
protected:
    // The globals are shared by all tests in the program. Resetting before and after each test
    // gives it a new hero and leaves none of its changes to the next.
    void SetUp() override { reset_game_state(); }
    void TearDown() override { reset_game_state(); }

    // A fighter after both class changes: Counter Attack, Shout, Adrenaline.
    static void fighter_with(double level_one, double level_two, double level_three) {
        // Slots and levels are separate fields tied together by their position: level_two belongs
        // to Shout because Shout is in slot two.
        progression_globals().ability_slot_one = kCounterAttack;
        progression_globals().ability_slot_two = kShout;
        progression_globals().ability_slot_three = kAdrenaline;
        progression_globals().ability_level_one = level_one;
        progression_globals().ability_level_two = level_two;
        progression_globals().ability_level_three = level_three;
    }
};

TEST_F(HeroAbilities, SlotsAndValuesAtEachSlotsLevel) {
    fighter_with(2, 8, 10);
    struct Case {
        int ability;
        int slot;
        double e1;
        double e2;
    };
    // Each ability is read at the level of its own slot: Counter Attack at 2, Shout at 8, which
    // gives its cooldown of 47, and Adrenaline at 10. Battle Cry is the fighter's other offer for
    // slot three and was not chosen, so like Royal Boost it has slot 0 and no values.
    const Case cases[] = {
        {kCounterAttack, 1, 108, 1}, {kShout, 2, 400, 47},   {kAdrenaline, 3, 160, 112},
        {kBattleCry, 0, 0, 0},       {kRoyalBoost, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ability_slot_of(c.ability), c.slot) << "ability " << c.ability;
        // Slot 0 means "not held", so has_ability() must agree with ability_slot_of() in every
        // case.
        EXPECT_EQ(has_ability(c.ability), c.slot != 0) << "ability " << c.ability;
        EXPECT_EQ(ability_e1(c.ability), c.e1) << "ability " << c.ability;
        EXPECT_EQ(ability_e2(c.ability), c.e2) << "ability " << c.ability;
    }
}

TEST_F(HeroAbilities, EmptySlotsHoldNothing) {
    // A new hero: every slot empty (0).
    for (double ability : {0.0, 1.0, 15.0, 25.0, kNaN}) {
        // Asking for ability 0 is the delicate case: it equals the 0 stored in an empty slot, yet
        // it must not count as found.
        EXPECT_EQ(ability_slot_of(ability), 0) << "ability " << ability;
        EXPECT_FALSE(has_ability(ability));
        EXPECT_EQ(ability_e1(ability), 0);
        EXPECT_EQ(ability_e2(ability), 0);
    }
    // Sets the slot but no level, so the value below shows the level that a reset leaves behind.
    progression_globals().ability_slot_one = kJewelRain;
    EXPECT_EQ(ability_slot_of(kJewelRain), 1);
    EXPECT_EQ(ability_e1(kJewelRain), 15);  // level 1 from the start
    EXPECT_EQ(ability_slot_of(0), 0);       // the empty slots two and three are no ability
}

TEST_F(HeroAbilities, ADamagedSlotLevelGivesNoValue) {
    for (double level : {0.0, 11.0, 3.5, kNaN}) {
        fighter_with(1, level, 1);
        // The hero still has the ability, since the slot is found by its number alone; only the
        // values depend on the level and drop to 0.
        EXPECT_EQ(ability_slot_of(kShout), 2);
        EXPECT_EQ(ability_e1(kShout), 0) << "level " << level;
        EXPECT_EQ(ability_e2(kShout), 0) << "level " << level;
        // Slot one keeps its level 1, so Counter Attack still gives 105: a bad level in one slot
        // must not affect another.
        EXPECT_EQ(ability_e1(kCounterAttack), 105);
    }
}

TEST_F(HeroAbilities, ANumberOutsideTheCatalogueInASlotIsNoAbility) {
    // The slots really hold the numbers asked for below, so a plain comparison would find them in
    // slots two and three. The answer 0 requires a check against the catalogue as well.
    progression_globals().ability_slot_two = 26;
    progression_globals().ability_slot_three = -3;
    EXPECT_EQ(ability_slot_of(26), 0);
    EXPECT_EQ(ability_slot_of(-3), 0);
    EXPECT_EQ(ability_e1(26), 0);
}

}  // namespace
}  // namespace pelg::progression::test
