// The endless run's tables read alone: a stage's speeds and chest spill by hero level and
// difficulty, the rows its plan requests aim at, and the endless enemy stat rows.
#include "endless/arcade_tables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"

namespace pelg::endless::test {
namespace {

// The chest test below compares this count with one expected number per kind, so the order of the
// spill plays no part here and is checked separately.
int count_of(const std::vector<KindNumber>& list, KindNumber k) {
    int n = 0;
    for (KindNumber v : list) n += v == k ? 1 : 0;
    return n;
}

TEST(ArcadeSpeedsAndChest, FollowTheHerosLevelAndTheDifficultyUpToTheirCaps) {
    struct Case {
        double level, difficulty;
        double start, end;
        int worth, jewels, middle, big, hearts;
    };
    // The speeds follow level + difficulty - 1, held at 30: level 13 at difficulty 3 gives 15, so
    // the start is 0.15 + 0.4 * 15 / 30 = 0.35, and the end stands three steps further at 18.
    // Level 28 at difficulty 3 already reaches 30, so both ends rest at 0.55. Level 1 at
    // difficulty 5 and level 5 at difficulty 1 share the sum 5 and expect equal results.
    const Case cases[] = {
        {1, 1, 0.15 + 0.4 / 30, 0.15 + 0.4 * 4 / 30, 4, 4, 0, 0, 1},
        {1, 5, 0.15 + 0.4 * 5 / 30, 0.15 + 0.4 * 8 / 30, 12, 12, 0, 0, 3},
        {13, 3, 0.15 + 0.4 * 15 / 30, 0.15 + 0.4 * 18 / 30, 67, 2, 1, 3, 2},
        {28, 3, 0.55, 0.55, 243, 3, 0, 12, 5},
        {40, 5, 0.55, 0.55, 280, 0, 0, 14, 5},
        {5, 1, 0.15 + 0.4 * 5 / 30, 0.15 + 0.4 * 8 / 30, 12, 12, 0, 0, 3},
        {7, 1, 0.15 + 0.4 * 7 / 30, 0.15 + 0.4 * 10 / 30, 19, 4, 3, 0, 1},  // 16 to 65: middle jewels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " difficulty " + std::to_string(c.difficulty));
        const ArcadeSpeeds s = arcade_speeds(c.level, c.difficulty);
        EXPECT_NEAR(s.start, c.start, 1e-12);
        EXPECT_NEAR(s.end, c.end, 1e-12);
        // The spill is made from the worth just computed, so a wrong worth also upsets the counts
        // under it. A worth of 67 splits into 3 big jewels (60), 1 middle jewel (5) and 2 jewels,
        // while 12 stays below 16 and comes out as 12 single jewels.
        const int n = arcade_chest_worth(c.level, c.difficulty);
        EXPECT_EQ(n, c.worth);
        const std::vector<KindNumber> spill = arcade_chest_spill(n);
        EXPECT_EQ(count_of(spill, kind::jewel), c.jewels);
        EXPECT_EQ(count_of(spill, kind::middle_jewel), c.middle);
        EXPECT_EQ(count_of(spill, kind::big_jewel), c.big);
        EXPECT_EQ(count_of(spill, kind::heart), c.hearts);
        // Jewels first, the hearts last; the jewels are worth exactly n.
        int worth = 0;
        bool heart_seen = false;
        for (KindNumber k : spill) {
            // Once a heart has been seen the flag stays set, so a jewel of whatever size after it
            // fails the test.
            if (k == kind::heart) heart_seen = true;
            else EXPECT_FALSE(heart_seen) << "a jewel after a heart";
            // Hearts add 0, so they can't make up for a missing jewel in the sum.
            worth += k == kind::jewel ? 1 : k == kind::middle_jewel ? 5 : k == kind::big_jewel ? 20 : 0;
        }
        EXPECT_EQ(worth, n);
    }
}

TEST(ArcadeSpeedsAndChest, ValuesThatAreNoNumbersCountAsOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With both values read as 1 this is the first case of the table above, worth 4.
    EXPECT_EQ(arcade_chest_worth(nan, nan), 4);
    EXPECT_NEAR(arcade_speeds(nan, 1).start, 0.15 + 0.4 / 30, 1e-12);
    // Only an upper bound is asked for: an enormous difficulty must still give a worth that a list
    // of drops can hold.
    EXPECT_LE(arcade_chest_worth(1, 1e12), 1000);
}

// The expected rows fit 96 * t / D rounded to the nearest whole: 24 of 25 gives 92.16 and so 92,
// 34 of 33 gives 98.9 and so 99. An index beyond D is not held back, which lets a series run past
// row 96.
TEST(ArcadeRequestRows, SpreadOverTheStageAndPastItWhereTheSeriesIsWider) {
    EXPECT_EQ(request_row(0, 25), 0);
    EXPECT_EQ(request_row(24, 25), 92);
    // The placeholders: 40 over D = 33 run to row 113; row 99 at t = 34, 102 from t = 35.
    EXPECT_EQ(request_row(34, placeholder_spread), 99);
    EXPECT_EQ(request_row(35, placeholder_spread), 102);
    EXPECT_EQ(request_row(placeholder_count - 1, placeholder_spread), 113);
    // The meadows' ponds: 20 over D = 15 reach row 122.
    EXPECT_EQ(request_row(19, 15), 122);
    // With D raised to 1 this is 96 * 3 = 288, and a spread of 0 never becomes a divisor.
    EXPECT_EQ(request_row(3, 0), 288);  // a spread below 1 counts as 1
}

TEST(ArcadeStatRows, GiveTheTablesValuesAndTheDefaultOutsideOneToTwentyNine) {
    struct Case {
        double row;
        double attack, energy, agility, experience;
        KindNumber drop1;
        double drop1_no;
        bool drop2;
        double hearts;
    };
    // Rows 29 and 30 mark the edge between the last table row and the default. Zero, negative,
    // fractional and infinite rows take the default too: 4.5 must not be cut down to row 4.
    const Case cases[] = {
        {1, 1, 8, 3, 40, kind::jewel, 3, true, 2},
        {4, 1, 15, 6, 33, kind::jewel, 6, true, 2},
        {7, 2, 15, 9, 29, kind::jewel, 9, true, 3},  // less energy than row 6
        {8, 1, 33, 10, 28, kind::jewel, 10, true, 2},
        {9, 2, 15, 11, 27, kind::middle_jewel, 3, true, 4},
        {10, 2, 20, 12, 25, kind::middle_jewel, 4, true, 3},
        {11, 1, 40, 13, 20, kind::middle_jewel, 5, true, 3},
        {19, 3, 50, 21, 10, kind::middle_jewel, 13, true, 5},
        {20, 3, 64, 22, 9, kind::big_jewel, 4, false, 0},  // slot 1 kept from here on
        {28, 7, 200, 30, 5, kind::big_jewel, 12, false, 0},
        {29, 8, 250, 31, 5, kind::big_jewel, 12, false, 0},
        {30, 10, 300, 32, 5, kind::big_jewel, 12, false, 0},
        {41, 10, 300, 32, 5, kind::big_jewel, 12, false, 0},
        {0, 10, 300, 32, 5, kind::big_jewel, 12, false, 0},
        {-3, 10, 300, 32, 5, kind::big_jewel, 12, false, 0},
        {4.5, 10, 300, 32, 5, kind::big_jewel, 12, false, 0},
        {std::numeric_limits<double>::infinity(), 10, 300, 32, 5, kind::big_jewel, 12, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const ArcadeStatRow r = arcade_stat_row(c.row);
        EXPECT_EQ(r.attack, c.attack);
        EXPECT_EQ(r.energy, c.energy);
        EXPECT_EQ(r.agility, c.agility);
        EXPECT_EQ(r.experience, c.experience);
        EXPECT_EQ(r.drop1, c.drop1);
        EXPECT_EQ(r.drop1_no, c.drop1_no);
        EXPECT_EQ(r.writes_drop2, c.drop2);
        // Where the row leaves the second slot alone, the 0 hearts in the case are filler and are
        // not compared.
        if (c.drop2) {
            EXPECT_EQ(r.drop2, kind::heart);
            EXPECT_EQ(r.drop2_no, c.hearts);
        }
    }
}

TEST(ArcadeBiomes, EveryBiomeHasItsRowAndNoOtherNumberHasOne) {
    const int biomes[] = {15, 16, 18, 19, 20, 22, 23, 24, 26, 27, 28, 31, 32};
    for (int b : biomes) {
        SCOPED_TRACE("biome " + std::to_string(b));
        const ArcadeBiome* row = arcade_biome(b);
        // Stops the test here on a null row, since the lines below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->biome, b);
        EXPECT_EQ(row->crossroads, b == scene::level_meadow ? 1 : 2);
        // The midboss takes the level six above the hero's.
        bool midboss_level = false;
        // One entry has to match both the midboss kind and the offset 6; the two found in separate
        // entries don't count.
        for (const ArcadeEnemyLevel& l : row->levels) midboss_level |= l.kind == row->midboss && l.offset == 6;
        EXPECT_TRUE(midboss_level);
    }
    // Together with the loop above this closes the table: each listed number has a row of its own,
    // so an equal size leaves no room for an unlisted one.
    EXPECT_EQ(arcade_biomes().size(), std::size(biomes));
    // The whole numbers are gaps in or below the list. 15.5 must not be truncated to 15, and NaN
    // must match no row.
    for (double none : {3.0, 17.0, 21.0, 25.0, 30.0, 15.5, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(arcade_biome(none), nullptr) << none;
}

}  // namespace
}  // namespace pelg::endless::test
