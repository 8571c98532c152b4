/*
 * Checks the numbering of the thirty heroes and what is read from it: line, gender, rank, class
 * name key and picture name, besides the innate ability of each line. The first test builds each
 * number from its parts and takes it apart again; others start from a number, including damaged
 * ones such as NaN or 30, which have no hero. Class names go from index to key and then through a
 * TextLookup to the shown text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "progression/hero_index.hpp"

namespace pelg::progression::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(HeroIndex, FormulaRoundTripsOverEveryLineGenderAndRank) {
    std::set<int> seen;
    for (int line = 0; line < kClassLineCount; ++line) {
        for (int gender : {kPrince, kPrincess}) {
            for (int rank = 0; rank < kRankCount; ++rank) {
                const int index = hero_index(static_cast<ClassLine>(line), gender, rank);
                EXPECT_EQ(static_cast<int>(class_line_of(index)), line) << index;
                EXPECT_EQ(gender_of(index), gender) << index;
                EXPECT_EQ(class_rank_of(index), rank) << index;
                EXPECT_EQ(hero_index_of(index), index);
                seen.insert(index);
            }
        }
    }
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kHeroIndexCount));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), kHeroIndexCount - 1);
}

TEST(HeroIndex, OnlyWholeNumbersFromZeroToTwentyNineAreHeroes) {
    EXPECT_EQ(hero_index_of(0), 0);
    EXPECT_EQ(hero_index_of(29), 29);
    EXPECT_EQ(hero_index_of(-0.0), 0);
    EXPECT_EQ(hero_index_of(7.000001), 7);  // within the game's real tolerance
    // Unlike 7.000001, 2.5 is too far from a whole number to count, and 1e300 and infinity do not
    // fit an int at all.
    for (double bad : {-1.0, 30.0, 2.5, 1e300, kNaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(hero_index_of(bad).has_value()) << bad;
    }
}

TEST(HeroIndex, RankNamesPicturesByIndex) {
    struct Case {
        int index;
        const char* name_key;
        const char* picture;
    };
    const Case cases[] = {
        {0, "NA_classnoblem", "spr_noble_male"},
        {1, "NA_classprince", "spr_prince"},
        {2, "NA_classking", "spr_king"},
        {3, "NA_classnoblef", "spr_noble_female"},
        {5, "NA_classqueen", "spr_queen"},
        {7, "NA_classthiefm", "spr_thief_male"},
        {8, "NA_classninjam", "spr_ninja_male"},
        {10, "NA_classthieff", "spr_thief_female"},
        {12, "NA_classfighterm", "spr_fighter_male"},
        {17, "NA_classpaladinf", "spr_paladin_female"},
        {19, "NA_classmonkm", "spr_monk_male"},
        {21, "NA_classacolytef", "spr_acolyte_female"},
        {23, "NA_classsaintf", "spr_saint_female"},
        {24, "NA_classtricksterm", "spr_trickster_male"},
        {26, "NA_classwizardm", "spr_wizard_male"},
        {28, "NA_classmagef", "spr_mage_female"},
        {29, "NA_classwizardf", "spr_wizard_female"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(class_name_key(c.index), c.name_key) << c.index;
        EXPECT_EQ(hero_picture_name(c.index), c.picture) << c.index;
    }
    // Outside the noble line's higher ranks (prince, king, princess, queen) every key and
    // picture name tells the gender, which catches a swapped half of a line.
    std::set<std::string_view> pictures;
    for (int i = 0; i < kHeroIndexCount; ++i) {
        const std::string_view key = class_name_key(i);
        const std::string_view picture = hero_picture_name(i);
        // Calling back() on an empty view is undefined, so an empty key must end the test before
        // its last letter is read.
        ASSERT_FALSE(key.empty()) << i;
        // Inserted before the skip below, so that the four noble pictures without a gender ending
        // count toward the thirty distinct names too.
        pictures.insert(picture);
        if (class_line_of(i) == ClassLine::noble && class_rank_of(i) > 0) continue;
        const bool prince = gender_of(i) == kPrince;
        EXPECT_EQ(key.back(), prince ? 'm' : 'f') << key;
        // The underscore matters: "spr_noble_female" also ends in "male", but not in "_male".
        EXPECT_TRUE(picture.ends_with(prince ? "_male" : "_female")) << picture;
    }
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kHeroIndexCount));
}

TEST(HeroIndex, RankNameGoesThroughTheTextLookup) {
    const std::map<std::string, std::string, std::less<>> english = {
        {"NA_classnoblem", "Noble"}, {"NA_classprincess", "Princess"}, {"NA_classmagem", "Mage"}};
    const TextLookup lookup = [&](std::string_view key) {
        auto it = english.find(key);
        return it == english.end() ? std::string(key) : it->second;
    };
    EXPECT_EQ(class_name(0, lookup), "Noble");
    EXPECT_EQ(class_name(4, lookup), "Princess");
    EXPECT_EQ(class_name(25, lookup), "Mage");
    // Before a language is loaded the key stands for its text.
    EXPECT_EQ(class_name(25, TextLookup()), "NA_classmagem");
    // A damaged hero index has no name and asks the lookup for nothing.
    int asked = 0;
    // Counts its calls through a reference, so the count is right even if the function object is
    // copied. It must stay 0: a bad index gives empty text before the lookup is reached.
    const TextLookup counting = [&](std::string_view key) {
        ++asked;
        return std::string(key);
    };
    for (double bad : {-1.0, 30.0, 4.5, kNaN}) {
        EXPECT_EQ(class_name(bad, counting), "") << bad;
        EXPECT_EQ(class_name_key(bad), "") << bad;
        EXPECT_EQ(hero_picture_name(bad), "") << bad;
    }
    EXPECT_EQ(asked, 0);
}

// These are the numbers that land in ability_slot_one when a hero of the line gets level 1 stats.
TEST(HeroIndex, EachLineBringsItsInnateAbility) {
    EXPECT_EQ(innate_ability(ClassLine::noble), 1);
    EXPECT_EQ(innate_ability(ClassLine::rogue), 6);
    EXPECT_EQ(innate_ability(ClassLine::fighter), 15);
    EXPECT_EQ(innate_ability(ClassLine::acolyte), 18);
    EXPECT_EQ(innate_ability(ClassLine::trickster), 21);
}

}  // namespace
}  // namespace pelg::progression::test
