// The two stat tables: a row's values at each difficulty (products rounded up as the plain
// double lands, slot 2 never scaled, status chance and length not rounded, agility free to
// go below 0), the zombie's rows by its look, and a number without a row.
#include <gtest/gtest.h>

#include <memory>

#include "foes/enemy_stats.hpp"
#include "state/settings_globals.hpp"
#include "platform/runtime/sprites.hpp"
#include "support/harness.hpp"

namespace pelg::foes::test {
namespace {

// One call of a stat table and what it must leave behind. The expected numbers are those after
// scaling, not the ones written in the row. The entries of item and count belong together by slot.
struct Case {
    const char* what;
    KindNumber number;
    // Chooses between the two tables, which may both have a row for the same number: the zombie's
    // 169 appears with either value.
    bool dark;
    double difficulty;
    const char* picture;  // the look the table reads (the zombie's), or null
    double attack, energy, agility, experience;
    double item[3], count[3];
    double status, chance, length;
};

// A bare opponent, as a parent's create handler hands it to the table.
class Bare : public Opponent {};

// One game serves all tests of a suite, as the tables and the picture lookups need it but don't
// change it from case to case. The settings do carry over, so a test whose numbers depend on the
// difficulty sets it first.
class StatTable : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { game_ = std::make_unique<pelg::test::Game>(); }
    static void TearDownTestSuite() { game_.reset(); }
    static std::unique_ptr<pelg::test::Game> game_;
};
// The static member needs this definition outside the class; the pointer stays null until the
// suite's set-up fills it.
std::unique_ptr<pelg::test::Game> StatTable::game_;

TEST_P(StatTable, ARowIsScaledByTheDifficultyAsWritten) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    // Has to stand before the table call, which scales the values as it writes them.
    settings_globals().difficulty = c.difficulty;
    Bare e;
    // Also before the call: the zombie's row is picked by the picture the opponent already wears,
    // so the plain and the sick look give different stats for the same number.
    if (c.picture) e.sprite_index = sprites().get(c.picture);
    // A false result means no row was found; going on would just compare the opponent's defaults
    // with the case.
    ASSERT_TRUE(c.dark ? set_dark_enemy_stats(e, c.number) : set_enemy_stats(e, c.number));
    EXPECT_EQ(e.attack, c.attack);
    EXPECT_EQ(e.energy, c.energy);
    // The same expected number as the energy, so the two have to be scaled alike and an enemy
    // starts at full strength.
    EXPECT_EQ(e.max_energy, c.energy);
    EXPECT_EQ(e.agility, c.agility);
    EXPECT_EQ(e.experience, c.experience);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(e.item[s], c.item[s]) << "slot " << s;
        EXPECT_EQ(e.item_no[s], c.count[s]) << "slot " << s;
    }
    EXPECT_EQ(e.status_attack, c.status);
    // Chance and length are products left unrounded, such as 0.3 * 0.85 = 0.255, so they are
    // compared within a tolerance, while the rounded values above must match exactly.
    EXPECT_NEAR(e.status_attack_chance, c.chance, 1e-9);
    EXPECT_NEAR(e.status_attack_length, c.length, 1e-9);
}

// A slot's kind is compared even where its count is 0, so the rows below also spell out the kinds
// of slots that give nothing.
constexpr double J = 64, M = 65, B = 66, H = 67;

INSTANTIATE_TEST_SUITE_P(
    Rows, StatTable,
    testing::Values(
        Case{"bee easy", 93, false, 1, nullptr, 1, 6, 2, 41, {H, J, J}, {3, 5, 0}, status_poison, 0.21, 63},
        Case{"bee normal", 93, false, 2, nullptr, 2, 8, 3, 38, {H, J, J}, {3, 5, 0}, status_poison, 0.255, 76.5},
        Case{"bee hard", 93, false, 3, nullptr, 2, 9, 4, 34, {H, J, J}, {2, 4, 0}, status_poison, 0.3, 90},
        Case{"bee harder", 93, false, 4, nullptr, 3, 10, 3, 28, {H, J, J}, {2, 3, 0}, status_poison, 0.36, 108},
        Case{"an unknown difficulty is hard",
             93,
             false,
             7,
             nullptr,
             2,
             9,
             4,
             34,
             {H, J, J},
             {2, 4, 0},
             status_poison,
             0.3,
             90},
        Case{"slime harder", 91, false, 4, nullptr, 2, 9, 2, 24, {J, H, J}, {2, 2, 0}, status_none, 0, 0},
        Case{"vampire midboss normal: 50 x 1.1 rounds up to 56",
             177,
             false,
             2,
             nullptr,
             2,
             40,
             15,
             56,
             {M, H, J},
             {7, 7, 0},
             status_paralysis,
             0.255,
             153},
        Case{"vampire midboss harder",
             177,
             false,
             4,
             nullptr,
             3,
             56,
             15,
             40,
             {M, H, J},
             {4, 4, 0},
             status_paralysis,
             0.36,
             216},
        Case{"the vine keeps energy 1 and attack 0; agility below 0",
             137,
             false,
             1,
             nullptr,
             0,
             1,
             -2,
             0,
             {J, H, J},
             {0, 0, 0},
             status_none,
             0,
             0},
        Case{"the bear's third slot is never scaled (easy)",
             112,
             false,
             1,
             nullptr,
             1,
             9,
             0,
             36,
             {H, J, M},
             {5, 4, 1},
             status_none,
             0,
             0},
        Case{"the bear's third slot is never scaled (harder)",
             112,
             false,
             4,
             nullptr,
             3,
             16,
             1,
             24,
             {H, J, M},
             {3, 2, 1},
             status_none,
             0,
             0},
        Case{"the vampire's absorb lasts 60 frames",
             170,
             false,
             3,
             nullptr,
             2,
             38,
             14,
             20,
             {M, H, J},
             {3, 4, 0},
             status_absorb,
             1,
             60},
        Case{"zombie, plain look",
             169,
             false,
             3,
             "spr_enemy_zombie",
             1,
             20,
             5,
             12,
             {J, M, J},
             {7, 1, 0},
             status_paralysis,
             0.25,
             150},
        Case{"zombie, sick look",
             169,
             false,
             3,
             "spr_enemy_zombie_sick",
             1,
             25,
             8,
             16,
             {H, J, J},
             {4, 8, 0},
             status_poison,
             0.15,
             300},
        Case{"dark wolf harder: 100 x 1.1 rounds up to 111",
             111,
             true,
             4,
             nullptr,
             5,
             111,
             24,
             8,
             {H, M, J},
             {3, 5, 0},
             status_absorb,
             1.2,
             36},
        Case{"dark wolf easy keeps its drops",
             111,
             true,
             1,
             nullptr,
             3,
             60,
             23,
             12,
             {H, M, J},
             {5, 7, 0},
             status_absorb,
             0.7,
             21},
        Case{"dark shark hard", 203, true, 3, nullptr, 5, 180, 29, 8, {B, M, H}, {16, 5, 6}, status_absorb, 1, 30},
        Case{"dark shark harder: 180 x 1.1 rounds up to 199",
             203,
             true,
             4,
             nullptr,
             7,
             199,
             28,
             7,
             {B, M, H},
             {10, 3, 6},
             status_absorb,
             1.2,
             36},
        Case{"dark zombie, plain look, normal",
             169,
             true,
             2,
             "spr_enemy_zombie",
             3,
             72,
             27,
             7,
             {H, M, J},
             {7, 16, 0},
             status_paralysis,
             0.595,
             127.5},
        Case{"dark zombie, sick look, easy",
             169,
             true,
             1,
             "spr_enemy_zombie_sick",
             2,
             78,
             26,
             9,
             {H, B, J},
             {8, 8, 0},
             status_poison,
             0.42,
             210},
        Case{"dark winged knight midboss hard",
             287,
             true,
             3,
             nullptr,
             9,
             500,
             32,
             30,
             {B, J, J},
             {30, 0, 0},
             status_absorb,
             1,
             30}));

// Borrows the shared game for tests that take no case. GetParam() must not be called in them, as
// there is no parameter behind it. The suite builds and drops a game of its own through the
// inherited set-up.
class StatTableRows : public StatTable {};

TEST_F(StatTableRows, ANumberWithoutARowWritesNothing) {
    // Easy is chosen because scaling would show there: an agility of 1 would drop to -1.
    settings_globals().difficulty = 1;
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "story");
        // A fresh opponent for each table, so that the first call can't hide a change made by the
        // second.
        Bare e;
        // Given a known value beforehand, so the check after the call can tell that the energy was
        // not written.
        e.energy = 0;
        EXPECT_FALSE(dark ? set_dark_enemy_stats(e, 440) : set_enemy_stats(e, 440));
        EXPECT_EQ(e.level, 1);
        EXPECT_EQ(e.energy, 0);
        EXPECT_EQ(e.max_energy, 1);
        EXPECT_EQ(e.agility, 1) << "nothing is scaled";
        EXPECT_EQ(e.item_no[0], 0);
    }
    // The two tables don't cover the same numbers: 346 has a dark row but no story row. A caller
    // can't take a row in one as proof of a row in the other.
    EXPECT_FALSE(has_dark_row(342)) << "the Horde's first-form demon has no dark row";
    EXPECT_TRUE(has_dark_row(346));
    EXPECT_FALSE(has_story_row(346));
}

TEST_F(StatTableRows, TheMidbossRowsRecolourAndInNewGamePlusAllTurnPurple) {
    settings_globals().difficulty = 3;
    Bare story;
    // The same number 94 goes through both tables on separate opponents. The story row brings its
    // own pair of ramp colours, the dark one the shared dark pair together with another picture.
    set_enemy_stats(story, 94);
    EXPECT_EQ(story.ramp.colorOut0, 4583679u);
    EXPECT_EQ(story.ramp.colorOut1, 1502u);
    Bare dark;
    set_dark_enemy_stats(dark, 94);
    EXPECT_EQ(dark.ramp.colorOut0, dark_ramp_low);
    EXPECT_EQ(dark.ramp.colorOut1, dark_ramp_high);
    EXPECT_EQ(sprites().info(dark.sprite_index).name, "spr_dark_enemy_slime");
}

TEST_F(StatTableRows, EveryDarkRowsPictureIsDrawnArtNotAPlaceholder) {
    int rows = 0;
    // Tries each number below 1000 instead of a fixed list, so a dark row added in that range is
    // covered without touching the test.
    for (KindNumber n = 0; n < 1000; ++n) {
        if (!has_dark_row(n)) continue;
        // Made anew for each row: with a reused opponent, the picture of the row before would stay
        // on in a row that sets none.
        Bare dark;
        set_dark_enemy_stats(dark, n);
        if (dark.sprite_index == no_sprite) continue;  // a row that keeps the story picture
        // Counted after the skip, so the check at the end speaks of rows that bring a picture. It
        // keeps the test from passing when the loop finds hardly anything to look at.
        ++rows;
        EXPECT_FALSE(sprites().info(dark.sprite_index).placeholder)
            << n << " " << sprites().info(dark.sprite_index).name;
    }
    EXPECT_GT(rows, 30);
}

// The second call has to start again from the row's own count of 3, not from the 4 the first call
// left in the slot. Scaling what is already there would give 4 * 1.2 = 4.8, rounded up to 5, and
// the drops would grow with each call.
TEST_F(StatTableRows, AppliedTwiceTheSlotsAreScaledOnce) {
    settings_globals().difficulty = 1;
    Bare e;
    set_enemy_stats(e, 91);
    set_enemy_stats(e, 91);
    EXPECT_EQ(e.item_no[0], 4);  // ceil(3 x 1.2), not ceil(4 x 1.2)
}

}  // namespace
}  // namespace pelg::foes::test
