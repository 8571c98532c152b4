#pragma once
// The hero's abilities. There are 25, numbered 1 to 25, five per class line: slot one
// holds the line's innate ability from the start, slot two one of two abilities chosen at
// the first class change (level 8), slot three one of two chosen at the second (level 16).
// The globals `ability_slot_one`, `ability_slot_two` and `ability_slot_three` hold the
// numbers (0 while a slot is empty), `ability_level_one`, `ability_level_two` and
// `ability_level_three` their levels, 1 to 10.
//
// Every ability has ten levels; each level gives two values that the ability's effect
// uses (its cooldown in seconds is value 2 for every slot-two ability), the price in
// jewels of training that level, and two labels under which the values are shown.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/value.hpp"
#include "progression/hero_index.hpp"

namespace pelg::progression {

inline constexpr int ability_count = 25;      // abilities 1 to 25; 0 is an empty slot
inline constexpr int ability_top_level = 10;  // levels 1 to 10

// The ability numbers, by their name keys without the "AB_" prefix.
enum Ability : int {
    kRoyalBoost = 1,
    kRoyalDiscount = 2,
    kExpel = 3,
    kLastWish = 4,
    kPersuasion = 5,
    kShadowDog = 6,
    kJump = 7,
    kLockpick = 8,
    kSpeedBoost = 9,
    kSmokeGrenade = 10,
    kShout = 11,
    kCharge = 12,
    kAdrenaline = 13,
    kBattleCry = 14,
    kCounterAttack = 15,
    kRegeneration = 16,
    kHolyShield = 17,
    kPurification = 18,
    kSalvation = 19,
    kPrayer = 20,
    kJewelRain = 21,
    kFireball = 22,
    kIceLance = 23,
    kLuckyDevil = 24,
    kSummon = 25,
};

// The hero's three slots.
inline constexpr int kSlotOne = 1;    // innate; acts by itself
inline constexpr int kSlotTwo = 2;    // active: started with the skill button, has a cooldown
inline constexpr int kSlotThree = 3;  // acts by itself

// One entry of the catalogue.
struct AbilityInfo {
    int number;                 // 1 to 25
    ClassLine line;             // the class line that can have it
    int slot;                   // 1, 2 or 3
    std::string_view name_key;  // "AB_expel"; the description key adds "desc"
    std::string_view description_key;
    // Slot two only: the player taps a target after pressing the skill button (an enemy,
    // a boss, a closed chest or a tile) instead of the ability acting at once.
    bool targeted = false;
};

// The catalogue entry of ability 1 to 25 (a whole number); null for anything else.
const AbilityInfo* ability_info(double ability);
// All 25 entries, ability 1 first.
const std::array<AbilityInfo, ability_count>& ability_catalogue();

// The abilities of a class line: the innate one, and the first and second options of
// slots two and three in the order the class change offers them.
struct ClassLineAbilities {
    int innate;
    std::array<int, 2> slot_two;
    std::array<int, 2> slot_three;
};
const ClassLineAbilities& class_line_abilities(ClassLine line);

// Whether ability 1 to 25 sits in slot two (an active ability with a cooldown).
bool is_active_ability(double ability);
// Whether ability 1 to 25 is armed by the skill button and then aimed at a target
// (Persuasion, Jump, Lockpick, Salvation, Fireball, Ice Lance).
bool is_targeted_ability(double ability);

// ---- names and descriptions

// What the name and description lookups read besides the slot.
struct AbilityTextBasis {
    double player = 0;  // the hero index
    double ability_slot_two = 0;
    double ability_slot_three = 0;
    double scene = 0;  // the current scene; the endless scene is 3
};

// The text key of the name or the description of the hero's ability in slot 1, 2 or 3:
// slot 1 gives the innate ability of the class line of `player`; slots 2 and 3 give the
// slot's first option when the number (`ability`, or else the slot's global) is that
// option, and the second option for any other number (0 and other lines' numbers too).
// A noble in the endless scene reads the endless texts of Royal Boost's description and
// Royal Discount's name and description, and of Last Wish's description. Any other slot
// or a hero index outside 0 to 29 gives the empty key.
std::string_view ability_name_key(double slot, std::optional<double> ability, const AbilityTextBasis& basis);
std::string_view ability_description_key(double slot, std::optional<double> ability, const AbilityTextBasis& basis);

// The texts of those keys in the current language (empty text for an empty key). The
// descriptions keep their placeholders ("<CV_attack>"): callers pass them through
// `convert_string`.
std::string get_ability_name(double slot, std::optional<double> ability, const AbilityTextBasis& basis,
                             const TextLookup& text_get);
std::string get_ability_description(double slot, std::optional<double> ability, const AbilityTextBasis& basis,
                                    const TextLookup& text_get);

// ---- values by level

// A label: the text of a stat key followed by a fixed mark ("%", "+", "-", "+%" or none).
// An ability whose value 2 is 0 at every level has an empty label 2 (no key).
struct AbilityLabel {
    std::string_view key;
    std::string_view mark;
};

struct AbilityEffect {
    double value1 = 0, value2 = 0, price = 0;
    std::string label1, label2;
};

// Value 1 and 2, price and labels (texts through `text_get`; without a lookup, the key
// followed by its mark) of ability 1-25 at level 1-10; nothing outside.
std::optional<AbilityEffect> get_ability_effect(double ability, double level, const TextLookup& text_get = {});

// The labels of ability 1 to 25 (empty keys for anything else).
AbilityLabel ability_label1(double ability);
AbilityLabel ability_label2(double ability);
// A label's text: the key's text followed by the mark; the empty text for an empty key.
std::string label_text(const AbilityLabel& label, const TextLookup& text_get);

// The price in jewels of raising an ability of slot 1, 2 or 3 to level 1 to 10 (level 1
// costs 0); 0 outside.
double ability_price(int slot, double level);

// The game's lookup by selector: 1 value 1, 2 value 2, 3 the price, 4 label 1 (text),
// 5 label 2 (text), any other selector value 1. An ability outside 1 to 25 gives 0 and
// empty labels; a level outside 1 to 10 gives 0 for the numbers but the ability's labels
// (the trainer asks for level 11 after level 10).
Value get_ability_effect(double ability, double level, double selector, const TextLookup& text_get);

// ---- the hero's abilities (read from the globals in G)

// Which slot (1, 2 or 3) of the hero holds the ability now (the globals ability_slot_one/
// two/three), 0 when none does or for a number outside 1 to 25.
int ability_slot_of(double ability);
bool has_ability(double ability);
// Value 1 / value 2 of ability N at the level of the slot that holds it (ability_level_one/
// two/three); 0 when no slot holds it or the slot's level is outside 1 to 10. The game's
// rules write these E1(N) and E2(N).
double ability_e1(double ability);
double ability_e2(double ability);

// The cooldown in frames of an active ability at a level: value 2 (seconds) x 30; 0 for a
// level outside 1 to 10 or an ability that is not in slot two.
double ability_cooldown_frames(double ability, double level);

}  // namespace pelg::progression
