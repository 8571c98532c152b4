#pragma once
// The hero index: one number, kept in the global `player`, that names the hero's class
// line, gender and rank, and picks his picture and the name of his rank:
//   player = 6 x class line + 3 x gender + rank
// class lines 0 noble, 1 rogue, 2 fighter, 3 acolyte, 4 trickster; gender 0 prince,
// 1 princess; rank 0 at the start, 1 after the first class change, 2 after the second.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pelg::progression {

// Looks up the text of a text key in the current language (the game's `text_get`). The
// text table is wired in by the frame; an empty lookup gives the key itself, so the
// tables can be used (and tested) before any language is loaded.
using TextLookup = std::function<std::string(std::string_view key)>;

// The text of a key through the lookup, or the key itself when there is no lookup.
std::string look_up_text(const TextLookup& text_get, std::string_view key);

enum class ClassLine : int { noble = 0, rogue = 1, fighter = 2, acolyte = 3, trickster = 4 };

inline constexpr int kClassLineCount = 5;
inline constexpr int kRankCount = 3;
inline constexpr int kHeroIndexCount = 30;  // hero indices 0 to 29

inline constexpr int kPrince = 0;
inline constexpr int kPrincess = 1;

// The levels at which the class changes raise the rank.
inline constexpr int kFirstClassChangeLevel = 8;
inline constexpr int kSecondClassChangeLevel = 16;

constexpr int hero_index(ClassLine line, int gender, int rank) {
    return 6 * static_cast<int>(line) + 3 * gender + rank;
}

// The parts of a valid hero index (0 to 29).
constexpr ClassLine class_line_of(int index) { return static_cast<ClassLine>(index / 6); }
constexpr int gender_of(int index) { return (index / 3) % 2; }
constexpr int class_rank_of(int index) { return index % 3; }

// The global `player` as a hero index: a whole number from 0 to 29 (within the game's
// real tolerance), or nothing for any other value (a damaged save).
std::optional<int> hero_index_of(double player);

// The text key of the rank's name ("NA_classnoblem" for index 0); empty outside 0 to 29.
std::string_view class_name_key(double player);
// The rank's name in the current language; empty outside 0 to 29.
std::string class_name(double player, const TextLookup& text_get);

// The name of the hero's picture ("spr_noble_male" for index 0); empty outside 0 to 29.
std::string_view hero_picture_name(double player);

// The slot-one ability that each class line brings: noble 1 Royal Boost, rogue 6 Shadow,
// fighter 15 Counter Attack, acolyte 18 Purification, trickster 21 Jewel Rain.
constexpr int innate_ability(ClassLine line) {
    switch (line) {
    case ClassLine::noble:
        return 1;
    case ClassLine::rogue:
        return 6;
    case ClassLine::fighter:
        return 15;
    case ClassLine::acolyte:
        return 18;
    case ClassLine::trickster:
        return 21;
    }
    return 0;
}

}  // namespace pelg::progression
