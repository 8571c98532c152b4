/*
 * Answers questions about the abilities from one compile-time table and keeps no changing state of
 * its own. Ability numbers and levels arrive as doubles and pass through row_of and level_index,
 * which turn them into a row or an array index, or into nothing, so an unknown number or level
 * ends in a null, empty or zero result. The text lookups take hero, slots and scene from the basis
 * passed in, while ability_slot_of and the functions built on it read the progression globals at
 * each call and so follow a change of slot or level at once.
 */
#include "progression/abilities.hpp"

#include "frame/played_world.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/real.hpp"
#include "progression/progression_globals.hpp"
#include "progression/table_key.hpp"

namespace pelg::progression {

namespace {

using Levels = std::array<double, ability_top_level>;

// One ability: its catalogue entry, its endless-scene texts (empty where the story texts
// serve), its values by level and its labels.
struct AbilityRow {
    // The slot in here also picks the price row, so moving an ability to another slot changes what
    // its training costs.
    AbilityInfo info;
    std::string_view endless_name_key;
    std::string_view endless_description_key;
    // Index 0 holds level 1 and index 9 level 10; level_index makes the shift.
    Levels value1;
    Levels value2;
    AbilityLabel label1;
    AbilityLabel label2;
};

// For abilities without a second value; their rows pair it with kNoLabel, so no label is shown for
// the zeros.
constexpr Levels kZero{};

// Short forms of the class lines, which keep the table's rows narrow.
constexpr ClassLine N = ClassLine::noble;
constexpr ClassLine R = ClassLine::rogue;
constexpr ClassLine F = ClassLine::fighter;
constexpr ClassLine A = ClassLine::acolyte;
constexpr ClassLine T = ClassLine::trickster;

constexpr std::string_view kAttack = "CV_attack";
constexpr std::string_view kLuck = "CV_luck";
constexpr std::string_view kPrice = "CV_price";
constexpr std::string_view kTime = "CV_time";
constexpr std::string_view kCooldown = "CV_cooldown";
constexpr std::string_view kSpeed = "CV_speed";
constexpr std::string_view kJewels = "CV_jewels";
constexpr std::string_view kExp = "CV_exp";
constexpr std::string_view kItems = "CV_items";
constexpr std::string_view kAgility = "CV_agility";
constexpr std::string_view kChance = "CV_chance";
constexpr std::string_view kEnergy = "CV_energy";
constexpr std::string_view kRadius = "CV_radius";

// Its empty key makes label_text return an empty text without a lookup.
constexpr AbilityLabel kNoLabel{};
constexpr AbilityLabel kCooldownLabel{kCooldown, ""};

// A row gives number, class line, slot, name key and description key, with a final true where the
// ability is targeted; then the two endless keys, the ten levels of value 1 and of value 2, and
// the two labels. Row 7 at level 3, for example, has value 1 of 2.4 and a cooldown of 58 seconds.
// A slot-two row must keep its cooldown in value 2, because ability_cooldown_frames reads it from
// there.
constexpr std::array<AbilityRow, ability_count> kAbilities = {{
    {{1, N, 1, "AB_royalboost", "AB_royalboostdesc"},
     "",
     "AB_royalboostdescarcade",
     {110, 112, 115, 118, 122, 126, 132, 138, 144, 150},
     {100, 102, 104, 107, 110, 115, 120, 126, 133, 140},
     {kAttack, "%"},
     {kLuck, "%"}},
    // In the endless mode the discount goes to the chests' chances of special items.
    {{2, N, 3, "AB_royaldiscount", "AB_royaldiscountdesc"},
     "AB_royaldiscountarcade",
     "AB_royaldiscountdescarcade",
     {5, 6, 7, 8, 10, 12, 14, 17, 21, 25},
     kZero,
     {kPrice, "%"},
     kNoLabel},
    {{3, N, 2, "AB_expel", "AB_expeldesc"},
     "",
     "",
     {2, 2.2, 2.4, 2.6, 2.8, 3, 3.5, 4, 5, 6},
     {40, 39, 38, 36, 34, 32, 30, 25, 20, 15},
     {kTime, "+"},
     kCooldownLabel},
    // Value 1 is the ghost's walking speed (pixels a frame), value 2 the jewels a second.
    {{4, N, 3, "AB_lastwish", "AB_lastwishdesc"},
     "",
     "AB_lastwishdescarcade",
     {1.5, 1.6, 1.8, 2, 2.2, 2.4, 2.6, 2.8, 3, 3.5},
     {50, 48, 46, 44, 42, 40, 35, 30, 25, 20},
     {kSpeed, ""},
     {kJewels, "-"}},
    {{5, N, 2, "AB_persuasion", "AB_persuasiondesc", true},
     "",
     "",
     {5, 6, 7, 8, 10, 12, 14, 17, 21, 25},
     {50, 48, 46, 44, 42, 40, 35, 30, 25, 20},
     {kExp, "%"},
     kCooldownLabel},
    // Value 1 is the dog's walking speed (pixels a frame), value 2 the items it carries.
    {{6, R, 1, "AB_shadowdog", "AB_shadowdogdesc"},
     "",
     "",
     {2.5, 2.6, 2.7, 2.8, 3, 3.2, 3.4, 3.6, 3.8, 4},
     {1, 1, 1, 2, 2, 2, 3, 3, 4, 5},
     {kSpeed, ""},
     {kItems, ""}},
    {{7, R, 2, "AB_jump", "AB_jumpdesc", true},
     "",
     "",
     {2, 2.2, 2.4, 2.6, 2.8, 3, 3.5, 4, 5, 6},
     {60, 59, 58, 56, 54, 50, 46, 41, 36, 30},
     {kSpeed, ""},
     kCooldownLabel},
    {{8, R, 2, "AB_lockpick", "AB_lockpickdesc", true},
     "",
     "",
     {5, 6, 7, 8, 10, 12, 14, 17, 21, 25},
     {55, 53, 51, 48, 45, 42, 38, 34, 30, 25},
     {kItems, "+"},
     kCooldownLabel},
    {{9, R, 3, "AB_speedboost", "AB_speedboostdesc"},
     "",
     "",
     {101, 103, 105, 108, 111, 114, 118, 122, 126, 130},
     {1, 1, 2, 2, 3, 4, 5, 6, 7, 8},
     {kSpeed, "%"},
     {kAgility, "+"}},
    {{10, R, 3, "AB_smokegrenade", "AB_smokegrenadedesc"},
     "",
     "",
     {2, 3, 4, 5, 6, 7, 8, 10, 12, 15},
     kZero,
     {kChance, "%"},
     kNoLabel},
    // Level 8's cooldown is longer than those of levels 7 and 9; that is the game's value.
    {{11, F, 2, "AB_shout", "AB_shoutdesc"},
     "",
     "",
     {100, 125, 150, 200, 250, 300, 350, 400, 450, 500},
     {50, 49, 48, 46, 44, 42, 40, 47, 34, 30},
     {kRadius, "+"},
     kCooldownLabel},
    {{12, F, 2, "AB_charge", "AB_chargedesc"},
     "",
     "",
     {104, 106, 108, 112, 116, 120, 124, 128, 134, 140},
     {60, 59, 58, 56, 54, 52, 48, 44, 40, 35},
     {kAttack, "%"},
     kCooldownLabel},
    {{13, F, 3, "AB_adrenaline", "AB_adrenalinedesc"},
     "",
     "",
     {110, 112, 114, 118, 122, 126, 132, 140, 150, 160},
     {103, 104, 105, 106, 107, 108, 109, 110, 111, 112},
     {kAttack, "%"},
     {kLuck, "%"}},
    // Value 1 is the energy threshold in percent of the maximum health.
    {{14, F, 3, "AB_battlecry", "AB_battlecrydesc"},
     "",
     "",
     {10, 12, 15, 18, 22, 26, 30, 35, 40, 50},
     {4, 4, 5, 6, 7, 8, 9, 10, 11, 12},
     {kEnergy, "%"},
     {kAttack, "+"}},
    // Value 2 is an evasion bonus, shown under the luck label.
    {{15, F, 1, "AB_counterattack", "AB_counterattackdesc"},
     "",
     "",
     {105, 108, 112, 116, 120, 125, 130, 135, 140, 150},
     {1, 1, 2, 2, 3, 3, 4, 4, 5, 6},
     {kAttack, "%"},
     {kLuck, "+"}},
    // Value 2 is the time in seconds between two regenerations.
    {{16, A, 3, "AB_regeneration", "AB_regenerationdesc"},
     "",
     "",
     {1, 2, 3, 4, 4, 5, 5, 6, 7, 8},
     {60, 58, 56, 53, 50, 46, 42, 38, 34, 30},
     {kEnergy, "+"},
     {kTime, ""}},
    {{17, A, 2, "AB_holyshield", "AB_holyshielddesc"},
     "",
     "",
     {2, 3, 4, 5, 7, 9, 12, 15, 18, 22},
     {60, 58, 56, 54, 52, 50, 47, 44, 40, 35},
     {kTime, "+"},
     kCooldownLabel},
    {{18, A, 1, "AB_purification", "AB_purificationdesc"},
     "",
     "",
     {10, 15, 20, 25, 30, 40, 50, 60, 70, 80},
     kZero,
     {kChance, "%"},
     kNoLabel},
    {{19, A, 2, "AB_salvation", "AB_salvationdesc", true},
     "",
     "",
     {10, 11, 12, 14, 16, 18, 20, 23, 26, 30},
     {80, 78, 75, 72, 68, 64, 60, 55, 48, 40},
     {kEnergy, "+%"},
     kCooldownLabel},
    {{20, A, 3, "AB_prayer", "AB_prayerdesc"},
     "",
     "",
     {10, 12, 14, 16, 19, 22, 25, 30, 35, 40},
     {5, 6, 7, 8, 10, 12, 14, 16, 18, 20},
     {kEnergy, "%"},
     {kLuck, "+"}},
    {{21, T, 1, "AB_jewelrain", "AB_jewelraindesc"},
     "",
     "",
     {15, 18, 22, 26, 30, 35, 40, 50, 62, 75},
     {1, 1, 2, 2, 3, 4, 5, 6, 8, 10},
     {kChance, "%"},
     {kJewels, "+"}},
    {{22, T, 2, "AB_fireball", "AB_fireballdesc", true},
     "",
     "",
     {5, 6, 8, 11, 14, 18, 22, 26, 32, 40},
     {60, 58, 56, 54, 52, 50, 47, 43, 37, 30},
     {kAttack, ""},
     kCooldownLabel},
    {{23, T, 2, "AB_icelance", "AB_icelancedesc", true},
     "",
     "",
     {4, 5, 6, 8, 10, 12, 15, 18, 22, 28},
     {50, 48, 46, 44, 41, 38, 35, 32, 29, 25},
     {kAttack, ""},
     kCooldownLabel},
    {{24, T, 3, "AB_luckydevil", "AB_luckydevildesc"},
     "",
     "",
     {5, 6, 7, 8, 9, 10, 11, 12, 14, 16},
     {110, 112, 114, 116, 119, 122, 126, 130, 135, 140},
     {kChance, "%"},
     {kAttack, "+%"}},
    // Value 1 is the demon's damage per attack, value 2 the seconds between attacks.
    {{25, T, 3, "AB_summon", "AB_summondesc"},
     "",
     "",
     {5, 7, 10, 13, 16, 20, 25, 30, 35, 45},
     {30, 29, 27, 25, 23, 21, 19, 16, 13, 10},
     {kAttack, ""},
     {kSpeed, ""}},
}};

// Checks that each number is its index plus one. row_of and ability_info rely on this to reach a
// row by subtraction instead of a search.
constexpr bool numbered_in_order() {
    for (std::size_t i = 0; i < kAbilities.size(); ++i)
        if (kAbilities[i].info.number != static_cast<int>(i) + 1) return false;
    return true;
}
// The build stops on a row out of place and also on a table that is too short: std::array fills
// the missing rows with zeros, and the number 0 fails the check.
static_assert(numbered_in_order(), "the table's rows are abilities 1 to 25 in order");

// Copies the info part of each row at compile time, so that ability_catalogue can hand out a plain
// array of entries without their values and labels.
constexpr std::array<AbilityInfo, ability_count> make_catalogue() {
    std::array<AbilityInfo, ability_count> out{};
    for (std::size_t i = 0; i < kAbilities.size(); ++i) out[i] = kAbilities[i].info;
    return out;
}
constexpr std::array<AbilityInfo, ability_count> kCatalogue = make_catalogue();

// By class line: innate, then slot two's and slot three's options in the class change's
// order.
constexpr std::array<ClassLineAbilities, kClassLineCount> kLineAbilities = {{
    {1, {3, 5}, {2, 4}},
    {6, {7, 8}, {9, 10}},
    {15, {11, 12}, {14, 13}},
    {18, {17, 19}, {16, 20}},
    {21, {22, 23}, {24, 25}},
}};

// Training prices by slot, levels 1 to 10.
constexpr std::array<Levels, 3> kPrices = {{
    {0, 50, 150, 220, 300, 400, 550, 700, 900, 1200},
    {0, 200, 300, 450, 600, 800, 1100, 1400, 1800, 2300},
    {0, 300, 400, 550, 750, 1000, 1300, 1600, 2000, 2500},
}};

// The table gives cooldowns in seconds; ability_cooldown_frames multiplies by this.
constexpr double kFramesPerSecond = 30;

// The table entry of ability 1 to 25, or null.
const AbilityRow* row_of(double ability) {
    // The limit is one above the count because the numbers start at 1. Key 0, an empty slot, is
    // turned away on the next line; without that the index would become -1. Ability 25 lands on
    // index 24.
    const auto key = table_key(ability, ability_count + 1);
    if (!key || *key == 0) return nullptr;
    return &kAbilities[static_cast<std::size_t>(*key - 1)];
}

// Level 1 to 10 as an index 0 to 9, or nothing.
std::optional<std::size_t> level_index(double level) {
    // Level 0 gives nothing, like a level above the top, so an unset level cannot index the
    // arrays.
    const auto key = table_key(level, ability_top_level + 1);
    if (!key || *key == 0) return std::nullopt;
    return static_cast<std::size_t>(*key - 1);
}

// The ability whose text a slot lookup shows, or null for an unknown slot or hero.
const AbilityRow* ability_for_slot(double slot, std::optional<double> ability, const AbilityTextBasis& basis) {
    // The hero decides the class line, and the line decides which abilities the slots can show;
    // the ability number only chooses between the two options.
    const auto index = hero_index_of(basis.player);
    const auto slot_key = table_key(slot, 4);
    if (!index || !slot_key || *slot_key == 0) return nullptr;
    // The line's enum value is the index, so the rows of kLineAbilities must stay in the order of
    // ClassLine.
    const ClassLineAbilities& line = kLineAbilities[static_cast<std::size_t>(class_line_of(*index))];
    // Slot one has a single candidate, so the ability argument is not looked at.
    if (*slot_key == kSlotOne) return row_of(line.innate);
    const bool two = *slot_key == kSlotTwo;
    const auto& options = two ? line.slot_two : line.slot_three;
    // A number passed in wins over the basis, which lets a caller ask for an ability the hero has
    // not chosen yet.
    const double number = ability.value_or(two ? basis.ability_slot_two : basis.ability_slot_three);
    // Only the first option is compared. For a noble's slot two, with options 3 and 5, the number
    // 3 gives row 3, while 5, 0 or 22 gives row 5, so a known hero and slot lead to a row whatever
    // the number is.
    return row_of(real_eq(number, options[0]) ? options[0] : options[1]);
}

// The level of the hero's slot 1, 2 or 3.
double slot_level(int slot) {
    // Reads the globals at the time of the call; nothing is cached here.
    switch (slot) {
    case kSlotOne:
        return progression_globals().ability_level_one;
    case kSlotTwo:
        return progression_globals().ability_level_two;
    case kSlotThree:
        return progression_globals().ability_level_three;
    }
    // Slot 0, the answer of ability_slot_of for an ability not held, ends here. Level 0 then has
    // no index, so ability_e1 and ability_e2 come out as 0.
    return 0;
}

}  // namespace

// Points into kCatalogue and not into the row, so the address is that of the same entry in
// ability_catalogue. The entry is static, and callers may keep the pointer.
const AbilityInfo* ability_info(double ability) {
    const AbilityRow* row = row_of(ability);
    return row ? &kCatalogue[static_cast<std::size_t>(row->info.number - 1)] : nullptr;
}

const std::array<AbilityInfo, ability_count>& ability_catalogue() { return kCatalogue; }

// The line is used as an index without a range check, so the caller must pass one of the enum's
// class lines.
const ClassLineAbilities& class_line_abilities(ClassLine line) {
    return kLineAbilities[static_cast<std::size_t>(line)];
}

// Decided by the table's slot and not by what the hero holds, so it also answers for abilities of
// other class lines.
bool is_active_ability(double ability) {
    const AbilityRow* row = row_of(ability);
    return row && row->info.slot == kSlotTwo;
}

bool is_targeted_ability(double ability) {
    const AbilityRow* row = row_of(ability);
    return row && row->info.targeted;
}

std::string_view ability_name_key(double slot, std::optional<double> ability, const AbilityTextBasis& basis) {
    const AbilityRow* row = ability_for_slot(slot, ability, basis);
    if (!row) return {};
    // The endless key is used only where the row has one. Ability 1 has an endless description but
    // no endless name, so its name still comes from the story key in that scene.
    if (is_endless(basis.scene) && !row->endless_name_key.empty()) return row->endless_name_key;
    return row->info.name_key;
}

std::string_view ability_description_key(double slot, std::optional<double> ability, const AbilityTextBasis& basis) {
    const AbilityRow* row = ability_for_slot(slot, ability, basis);
    if (!row) return {};
    if (is_endless(basis.scene) && !row->endless_description_key.empty()) return row->endless_description_key;
    return row->info.description_key;
}

std::string get_ability_name(double slot, std::optional<double> ability, const AbilityTextBasis& basis,
                             const TextLookup& text_get) {
    const std::string_view key = ability_name_key(slot, ability, basis);
    // An unknown slot or hero stops here, before an empty key could reach the lookup.
    return key.empty() ? std::string() : look_up_text(text_get, key);
}

std::string get_ability_description(double slot, std::optional<double> ability, const AbilityTextBasis& basis,
                                    const TextLookup& text_get) {
    const std::string_view key = ability_description_key(slot, ability, basis);
    return key.empty() ? std::string() : look_up_text(text_get, key);
}

AbilityLabel ability_label1(double ability) {
    const AbilityRow* row = row_of(ability);
    return row ? row->label1 : AbilityLabel{};
}

AbilityLabel ability_label2(double ability) {
    const AbilityRow* row = row_of(ability);
    return row ? row->label2 : AbilityLabel{};
}

std::string label_text(const AbilityLabel& label, const TextLookup& text_get) {
    // Without this test a label with no key would be looked up as an empty key.
    if (label.key.empty()) return {};
    return look_up_text(text_get, label.key) + std::string(label.mark);
}

// Slot and level are table coordinates shifted by one: slot 2 at level 3 reads row 1, index 2,
// which is 300. Level 11 has no index and costs 0, so a price of 0 does not tell level 1 from a
// level past the top.
double ability_price(int slot, double level) {
    const auto index = level_index(level);
    if (!index || slot < kSlotOne || slot > kSlotThree) return 0;
    return kPrices[static_cast<std::size_t>(slot - 1)][*index];
}

// Gathers everything about one level in a single result. Ability 3 at level 5 reads index 4: value
// 1 is 2.8, value 2 is 34, and the price comes from the slot-two row, 600. Both labels are built
// on each call, even for a caller that wants only a number.
std::optional<AbilityEffect> get_ability_effect(double ability, double level, const TextLookup& text_get) {
    const AbilityRow* row = row_of(ability);
    const auto index = level_index(level);
    if (!row || !index) return std::nullopt;
    AbilityEffect effect;
    effect.value1 = row->value1[*index];
    effect.value2 = row->value2[*index];
    effect.price = ability_price(row->info.slot, level);
    effect.label1 = label_text(row->label1, text_get);
    effect.label2 = label_text(row->label2, text_get);
    return effect;
}

Value get_ability_effect(double ability, double level, double selector, const TextLookup& text_get) {
    const AbilityRow* row = row_of(ability);
    // Labels do not depend on the level, so they are answered before the level is checked. Moved
    // below that check, they would be lost at level 11.
    if (real_eq(selector, 4) || real_eq(selector, 5)) {
        // The label selectors return a text even for an unknown ability, and the other selectors
        // return a number, so the type of the result depends on the selector alone.
        if (!row) return Value(std::string());
        return Value(label_text(real_eq(selector, 4) ? row->label1 : row->label2, text_get));
    }
    const auto index = level_index(level);
    if (!row || !index) return Value(0.0);
    if (real_eq(selector, 2)) return Value(row->value2[*index]);
    if (real_eq(selector, 3)) return Value(ability_price(row->info.slot, level));
    // Selector 1 and any selector not matched above end here.
    return Value(row->value1[*index]);
}

int ability_slot_of(double ability) {
    // Must come before the comparisons: an empty slot holds 0, so asking for ability 0 would
    // otherwise match it and count as held.
    if (!row_of(ability)) return 0;
    if (real_eq(progression_globals().ability_slot_one, ability)) return kSlotOne;
    if (real_eq(progression_globals().ability_slot_two, ability)) return kSlotTwo;
    if (real_eq(progression_globals().ability_slot_three, ability)) return kSlotThree;
    return 0;
}

bool has_ability(double ability) { return ability_slot_of(ability) != 0; }

// Finds the slot first and then that slot's level, so the same ability follows whichever slot
// holds it. Ability 6 in slot one at level 4 gives 2.8.
double ability_e1(double ability) {
    const int slot = ability_slot_of(ability);
    const auto index = level_index(slot_level(slot));
    // row_of cannot be null once slot is not 0, because ability_slot_of returns 0 for a number
    // without a row. The slot test must therefore stay ahead of the dereference.
    return slot != 0 && index ? row_of(ability)->value1[*index] : 0;
}

double ability_e2(double ability) {
    const int slot = ability_slot_of(ability);
    const auto index = level_index(slot_level(slot));
    // The same guard as in ability_e1 applies; ability 6 at level 4 gives 2 here.
    return slot != 0 && index ? row_of(ability)->value2[*index] : 0;
}

double ability_cooldown_frames(double ability, double level) {
    // For other slots value 2 is no cooldown (for ability 9 it is an agility bonus), so they must
    // be sorted out before the multiplication.
    if (!is_active_ability(ability)) return 0;
    const auto effect = get_ability_effect(ability, level);
    // Ability 3 at level 1 has 40 seconds, which makes 1200 frames; at level 10 its 15 seconds
    // make 450.
    return effect ? effect->value2 * kFramesPerSecond : 0;
}

}  // namespace pelg::progression
