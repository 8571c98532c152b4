/*
 * Checks how a hero's line, level, gender and gear turn into stats, and how line, rank, scene and
 * boost turn into walking speed. stat_row gives the base row for a line and level;
 * get_player_stats writes that row plus a gender bonus into a HeroStats, along with the worth of
 * the worn gear and, at level 1, the innate ability. get_attack and get_max_health then add base
 * and gear. get_player_speed works from its own set of inputs and needs no HeroStats.
 */
#include <gtest/gtest.h>

#include <limits>

#include "progression/equipment.hpp"
#include "progression/hero_stats.hpp"

namespace pelg::progression::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(StatTables, RowsAtTheEndsTheRankBoundariesAndTheBigSteps) {
    struct Case {
        ClassLine line;
        double level;
        // In the order max energy, attack, agility, luck; {8, 3, 3, 2} is a noble at level 1
        // before any gender bonus.
        BaseStats row;
    };
    using enum ClassLine;
    const Case cases[] = {
        {noble, 1, {8, 3, 3, 2}},          {noble, 8, {11, 7, 6, 4}},         {noble, 10, {14, 9, 9, 6}},
        {noble, 16, {18, 14, 16, 9}},      {noble, 20, {20, 16, 24, 12}},     {noble, 29, {22, 24, 31, 16}},
        {noble, 30, {22, 25, 32, 17}},     {rogue, 1, {6, 2, 7, 3}},          {rogue, 8, {9, 5, 10, 6}},
        {rogue, 16, {13, 9, 22, 14}},      {rogue, 20, {16, 13, 32, 18}},     {rogue, 30, {18, 22, 32, 28}},
        {fighter, 1, {9, 4, 2, 1}},        {fighter, 8, {14, 8, 5, 3}},       {fighter, 16, {20, 14, 10, 7}},
        {fighter, 20, {24, 20, 16, 10}},   {fighter, 30, {24, 30, 24, 14}},   {acolyte, 1, {7, 2, 3, 5}},
        {acolyte, 8, {11, 4, 6, 8}},       {acolyte, 16, {16, 7, 16, 15}},    {acolyte, 30, {20, 15, 32, 27}},
        {trickster, 1, {4, 3, 8, 5}},      {trickster, 8, {8, 5, 10, 7}},     {trickster, 16, {12, 8, 20, 19}},
        {trickster, 29, {16, 16, 31, 32}}, {trickster, 30, {16, 17, 31, 32}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stat_row(c.line, c.level), c.row) << static_cast<int>(c.line) << " level " << c.level;
    }
}

TEST(StatTables, EveryOtherLevelReadsTheLastRow) {
    for (int line = 0; line < kClassLineCount; ++line) {
        const auto l = static_cast<ClassLine>(line);
        const BaseStats last = stat_row(l, 30);
        // Anything but a whole level from 1 to 30 falls back to row 30, so level 0, -3 or 2.5 gets
        // the highest row, not the first.
        for (double level : {35.0, 99.0, 1e9, 0.0, -3.0, 2.5, kNaN}) {
            EXPECT_EQ(stat_row(l, level), last) << line << " level " << level;
        }
        EXPECT_EQ(stat_row(l, 5.000001), stat_row(l, 5));  // within the real tolerance
    }
}

TEST(StatTables, StatsNeverFallAndAgilityAndLuckStayAtMost32) {
    for (int line = 0; line < kClassLineCount; ++line) {
        const auto l = static_cast<ClassLine>(line);
        // Starts at 2 because level 0 would read row 30 and make the first comparison fail.
        for (int level = 2; level <= 30; ++level) {
            const BaseStats before = stat_row(l, level - 1);
            const BaseStats now = stat_row(l, level);
            EXPECT_GE(now.max_energy, before.max_energy) << line << " level " << level;
            EXPECT_GE(now.player_attack, before.player_attack) << line << " level " << level;
            EXPECT_GE(now.player_agility, before.player_agility) << line << " level " << level;
            EXPECT_GE(now.player_luck, before.player_luck) << line << " level " << level;
            EXPECT_LE(now.player_agility, 32);
            EXPECT_LE(now.player_luck, 32);
            // Holds for the bare rows; the princess bonus of 1 is added later and can go past it.
            EXPECT_LE(now.max_energy, kMaxEnergyCap);
        }
    }
}

// Starts from a fresh HeroStats, so the result shows what a single get_player_stats call writes.
// Gender is passed beside the index and not taken from it, so callers have to keep the two in step
// unless they want a mismatch. The default gear, row 0 of both tables, is worth 1 each.
HeroStats stats_for(double player, double level, double gender, double weapon = 0, double armor = 0) {
    HeroStats s;
    get_player_stats(
        s, {.player = player, .level = level, .gender = gender, .player_weapon = weapon, .player_armor = armor});
    return s;
}

TEST(PlayerStats, NewHeroesGetTheirRowTheGenderBonusAndTheInnateAbility) {
    // The row is {8, 3, 3, 2}. A prince adds 1 to agility and luck, giving 8, 3, 4, 3; a princess
    // adds 1 to energy and attack, giving 9, 4, 3, 2.
    const HeroStats prince = stats_for(0, 1, kPrince);
    EXPECT_EQ(prince.max_energy, 8);
    EXPECT_EQ(prince.player_attack, 3);
    EXPECT_EQ(prince.player_agility, 4);
    EXPECT_EQ(prince.player_luck, 3);
    EXPECT_EQ(prince.ability_slot_one, 1);
    EXPECT_EQ(prince.weapon_attack, 1);
    EXPECT_EQ(prince.armor_strength, 1);

    const HeroStats princess = stats_for(3, 1, kPrincess);
    EXPECT_EQ(princess.max_energy, 9);
    EXPECT_EQ(princess.player_attack, 4);
    EXPECT_EQ(princess.player_agility, 3);
    EXPECT_EQ(princess.player_luck, 2);

    // Each line's level-1 row writes its own innate ability.
    for (int line = 0; line < kClassLineCount; ++line) {
        const auto l = static_cast<ClassLine>(line);
        EXPECT_EQ(stats_for(hero_index(l, kPrincess, 0), 1, kPrincess).ability_slot_one, innate_ability(l));
    }
}

TEST(PlayerStats, LaterLevelsLeaveTheSlotOneAbilityAlone) {
    // One HeroStats goes through all calls, with 7 standing for an ability already in the slot.
    // Level 2 and level 30 leave the 7 alone, then the rogue call at level 1 overwrites it with 6.
    HeroStats s;
    s.ability_slot_one = 7;
    get_player_stats(s, {.player = 12, .level = 2, .gender = kPrince});
    EXPECT_EQ(s.ability_slot_one, 7);
    get_player_stats_rogue(s, 30);
    EXPECT_EQ(s.ability_slot_one, 7);
    get_player_stats_rogue(s, 1);
    EXPECT_EQ(s.ability_slot_one, 6);
}

TEST(PlayerStats, LastRowForHighLevelsAndTheFighterPrincessPassesTheCap) {
    // Level 40 reads row 30, {16, 17, 31, 32}, and the princess bonus makes it 17, 18, 31, 32.
    const HeroStats trickster = stats_for(hero_index(ClassLine::trickster, kPrincess, 2), 40, kPrincess);
    EXPECT_EQ(trickster.max_energy, 17);
    EXPECT_EQ(trickster.player_attack, 18);
    EXPECT_EQ(trickster.player_agility, 31);
    EXPECT_EQ(trickster.player_luck, 32);

    for (double level : {20.0, 25.0, 99.0}) {
        // From row 20 on a fighter has 24 energy, so the bonus gives 25, and armor row 6 adds 3
        // for a maximum health of 28.
        const HeroStats fighter = stats_for(15, level, kPrincess, 0, 6);
        EXPECT_EQ(fighter.max_energy, 25) << level;  // the level-up and a level's hero cut it, not this
        EXPECT_EQ(get_max_health(fighter), 25 + 3) << level;
    }
    EXPECT_EQ(stats_for(15, 19, kPrincess).max_energy, 23);
}

TEST(PlayerStats, RankDoesNotChangeBaseStats) {
    for (int line = 0; line < kClassLineCount; ++line) {
        for (int gender : {kPrince, kPrincess}) {
            for (double level : {1.0, 8.0, 16.0, 30.0}) {
                const auto l = static_cast<ClassLine>(line);
                // Rank 0 is the reference; ranks 1 and 2 of the same line and gender have other
                // hero numbers but must get equal base stats.
                const HeroStats rank0 = stats_for(hero_index(l, gender, 0), level, gender);
                for (int rank : {1, 2}) {
                    const HeroStats s = stats_for(hero_index(l, gender, rank), level, gender);
                    EXPECT_EQ(s.max_energy, rank0.max_energy);
                    EXPECT_EQ(s.player_attack, rank0.player_attack);
                    EXPECT_EQ(s.player_agility, rank0.player_agility);
                    EXPECT_EQ(s.player_luck, rank0.player_luck);
                }
            }
        }
    }
}

TEST(PlayerStats, GearValuesComeFromTheWornRowsOfTheHerosLine) {
    // Weapon 7 is a Long Sword (8) for a fighter, a Viper Knife (3) for a rogue.
    const HeroStats fighter = stats_for(13, 12, kPrince, 7, 14);
    EXPECT_EQ(fighter.weapon_attack, 8);
    EXPECT_EQ(fighter.armor_strength, 6);
    EXPECT_EQ(get_attack(fighter), 8 + 12);  // fighter level 12 attack 12, no prince bonus
    EXPECT_EQ(get_max_health(fighter), 17 + 6);
    EXPECT_EQ(stats_for(10, 12, kPrincess, 7, 0).weapon_attack, 3);
    EXPECT_EQ(stats_for(10, 12, kPrincess, kLegendarySword, kShinyArmor).weapon_attack, 15);
    EXPECT_EQ(stats_for(10, 12, kPrincess, kLegendarySword, kShinyArmor).armor_strength, 8);
}

TEST(PlayerStats, DamagedSaveValuesReadNothingOutsideTheTables) {
    // Gear outside the tables is worth 0, as the lookups give.
    const HeroStats bad_gear = stats_for(0, 5, kPrince, 11, -1);
    EXPECT_EQ(bad_gear.weapon_attack, 0);
    EXPECT_EQ(bad_gear.armor_strength, 0);
    EXPECT_EQ(bad_gear.max_energy, 10);

    // A hero index with no line keeps the base stats it had and adds no bonus.
    for (double bad : {-1.0, 30.0, 6.5, kNaN}) {
        HeroStats s;
        // Four values that match neither 0 nor a level 1 row, so untouched stats can be told from
        // cleared or rewritten ones. Armor still counts 1 below because its table needs no hero,
        // while the weapon is 0 because without a line there is no weapon table to read.
        set_player_stats(s, 11, 12, 13, 14);
        get_player_stats(s, {.player = bad, .level = 1, .gender = kPrince});
        EXPECT_EQ(s.max_energy, 11) << bad;
        EXPECT_EQ(s.player_attack, 12) << bad;
        EXPECT_EQ(s.player_agility, 13) << bad;
        EXPECT_EQ(s.player_luck, 14) << bad;
        EXPECT_EQ(s.ability_slot_one, 0) << bad;
        EXPECT_EQ(s.weapon_attack, 0) << bad;
        EXPECT_EQ(s.armor_strength, 1) << bad;
    }

    // A gender that is neither adds no bonus.
    const HeroStats neither = stats_for(0, 1, 2);
    EXPECT_EQ(neither.max_energy, 8);
    EXPECT_EQ(neither.player_agility, 3);
}

TEST(PlayerSpeed, ByLineRankScenesAndSpeedBoost) {
    struct Case {
        double player;
        double slot_three;
        double boost_percent;
        double scene;
        double speed;
    };
    // Speed is a base for line and rank, times a boost factor, times a scene factor. Scene 17
    // gives 1.5 and scene 3 gives 1.25, so 2.25 becomes 3.375 or 2.8125. For a ninja, 9 in slot
    // three with 130 percent gives 2.35 * 1.3 = 3.055, and in scene 17 both factors apply: 3.055 *
    // 1.5 = 4.5825.
    const Case cases[] = {
        // The speed table, both genders.
        {0, 0, 100, 15, 1.9},
        {4, 0, 100, 15, 2},
        {2, 0, 100, 15, 2.1},
        {6, 0, 100, 15, 2.2},
        {10, 0, 100, 15, 2.25},
        {11, 0, 100, 15, 2.35},
        {15, 0, 100, 15, 1.6},
        {13, 0, 100, 15, 1.7},
        {17, 0, 100, 15, 1.8},
        {18, 0, 100, 15, 1.7},
        {22, 0, 100, 15, 1.85},
        {20, 0, 100, 15, 2},
        {27, 0, 100, 15, 2.05},
        {25, 0, 100, 15, 2.15},
        {29, 0, 100, 15, 2.25},
        // A prince thief in a boss arena and in the endless mode.
        {7, 0, 100, 17, 3.375},
        {7, 0, 100, 3, 2.8125},
        // Half as fast again in the tutorial, the arenas, the tower floors, the secret boss.
        {0, 0, 100, 13, 2.85},
        {0, 0, 100, 21, 2.85},
        {0, 0, 100, 25, 2.85},
        {0, 0, 100, 31, 2.85},
        {0, 0, 100, 33, 2.85},
        // Not in the tutorial level, the tower's floor select or the Horde.
        {0, 0, 100, 14, 1.9},
        {0, 0, 100, 30, 1.9},
        {0, 0, 100, 32, 1.9},
        // Speed Boost at level 10 makes a ninja of either gender 30% faster.
        {8, 9, 130, 15, 3.055},
        {11, 9, 130, 15, 3.055},
        {8, 9, 130, 17, 4.5825},
        {8, 9, 101, 3, 2.35 * 1.01 * 1.25},
        // Smoke Bomb in slot three, or a thief with Speed Boost, gets no factor.
        {8, 10, 130, 15, 2.35},
        {7, 9, 130, 15, 2.25},
        // A damaged hero index walks as index 0 does; a boost that is no number is ignored.
        {30, 0, 100, 15, 1.9},
        {kNaN, 0, 100, 17, 2.85},
        {8, 9, kNaN, 15, 2.35},
    };
    for (const Case& c : cases) {
        const double speed = get_player_speed({.player = c.player,
                                               .ability_slot_three = c.slot_three,
                                               .speed_boost_percent = c.boost_percent,
                                               .scene = c.scene});
        // The products are not exact in binary and can differ in the last bits with the order of
        // multiplying, so they are compared within 1e-9.
        EXPECT_NEAR(speed, c.speed, 1e-9) << "hero " << c.player << " scene " << c.scene;
    }
}

}  // namespace
}  // namespace pelg::progression::test
