/*
 * Turns the number in `player` into the text key of the hero's rank or the name of his picture.
 * Both lookups first go through `hero_index_of`, so a damaged number ends as empty text instead of
 * a read outside a table. `class_name` goes one step further and passes the key to the language
 * lookup.
 */
#include "progression/hero_index.hpp"

#include <array>

#include "progression/table_key.hpp"

namespace pelg::progression {

namespace {

// The position is the hero index, so the order must follow its formula: a rogue princess of rank 2
// is 6 x 1 + 3 x 1 + 2 = 11, "NA_classninjaf".
constexpr std::array<std::string_view, kHeroIndexCount> kClassNameKeys = {
    "NA_classnoblem",     "NA_classprince",   "NA_classking",      // noble prince
    "NA_classnoblef",     "NA_classprincess", "NA_classqueen",     // noble princess
    "NA_classroguem",     "NA_classthiefm",   "NA_classninjam",    // rogue prince
    "NA_classroguef",     "NA_classthieff",   "NA_classninjaf",    // rogue princess
    "NA_classfighterm",   "NA_classknightm",  "NA_classpaladinm",  // fighter prince
    "NA_classfighterf",   "NA_classknightf",  "NA_classpaladinf",  // fighter princess
    "NA_classacolytem",   "NA_classmonkm",    "NA_classsaintm",    // acolyte prince
    "NA_classacolytef",   "NA_classmonkf",    "NA_classsaintf",    // acolyte princess
    "NA_classtricksterm", "NA_classmagem",    "NA_classwizardm",   // trickster prince
    "NA_classtricksterf", "NA_classmagef",    "NA_classwizardf",   // trickster princess
};

// Same order as `kClassNameKeys`, but four to a line. A dropped entry would still compile,
// shifting later pictures and leaving the last one empty.
constexpr std::array<std::string_view, kHeroIndexCount> kPictureNames = {
    "spr_noble_male",     "spr_prince",         "spr_king",         "spr_noble_female",
    "spr_princess",       "spr_queen",          "spr_rogue_male",   "spr_thief_male",
    "spr_ninja_male",     "spr_rogue_female",   "spr_thief_female", "spr_ninja_female",
    "spr_fighter_male",   "spr_knight_male",    "spr_paladin_male", "spr_fighter_female",
    "spr_knight_female",  "spr_paladin_female", "spr_acolyte_male", "spr_monk_male",
    "spr_saint_male",     "spr_acolyte_female", "spr_monk_female",  "spr_saint_female",
    "spr_trickster_male", "spr_mage_male",      "spr_wizard_male",  "spr_trickster_female",
    "spr_mage_female",    "spr_wizard_female",
};

}  // namespace

std::string look_up_text(const TextLookup& text_get, std::string_view key) {
    // Calling an empty `std::function` would throw.
    if (!text_get) return std::string(key);
    return text_get(key);
}

std::optional<int> hero_index_of(double player) { return table_key(player, kHeroIndexCount); }

std::string_view class_name_key(double player) {
    const auto index = hero_index_of(player);
    // The view points at a string literal, so it stays valid after the call.
    return index ? kClassNameKeys[static_cast<std::size_t>(*index)] : std::string_view();
}

std::string class_name(double player, const TextLookup& text_get) {
    const std::string_view key = class_name_key(player);
    // Stops here for a bad index, so `text_get` is not asked for an empty key.
    return key.empty() ? std::string() : look_up_text(text_get, key);
}

std::string_view hero_picture_name(double player) {
    const auto index = hero_index_of(player);
    return index ? kPictureNames[static_cast<std::size_t>(*index)] : std::string_view();
}

}  // namespace pelg::progression
