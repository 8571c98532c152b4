// The endless stage's quests: quest 1 and 2 by the hero's level band (targets, limits and
// rewards; no Horde quest in the last band, which the bands above it keep), quest 3 by the
// biome with a reward of 12 per band, the texts with their numbers, and the judging of
// what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/quest_tables.hpp"
#include "levelflow/quests.hpp"
#include "platform/runtime/random.hpp"
#include "state/language_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "support/harness.hpp"

namespace pelg::levelflow::test {
namespace {

// Draws endless-stage quest lists many times and checks which quests come up, with which targets,
// types, texts and rewards. Each call of fill_arcade_quest_list replaces what the shared levelflow
// globals hold, so a test reads them back before it draws again. The quest list alternates text
// and reward: quest 1 sits at 0 and 1, quest 2 at 2 and 3, quest 3 at 4 and 5, while quest_id,
// quest_type and quest_no have one entry per quest. The fixture fixes the language and the random
// seed, because exact English texts are compared and variants are collected over repeated draws.
std::string text_at(int i) { return levelflow_globals().quest_list.find_value(i).text(); }
double number_at(int i) { return levelflow_globals().quest_list.find_value(i).number(); }

class ArcadeQuests : public ::testing::Test {
protected:
    // The member game_ is built before this body runs, so the language and the seed set here are
    // applied to a game that already exists and its construction can't use up draws from the seed.
    ArcadeQuests() {
        language_globals().language = "en";
        get_language();
        rng().seed_with(5);
    }
    // Draws until every variant of a slot has come up or the draws run out; the variants seen.
    std::set<int> variants(double level, double biome, int slot, int draws = 400) {
        std::set<int> seen;
        // The draws always run to the full count, so the returned set shows variants that should
        // not appear as well as those that should.
        for (int i = 0; i < draws; ++i) {
            fill_arcade_quest_list(level, biome);
            seen.insert(static_cast<int>(levelflow_globals().quest_id[static_cast<std::size_t>(slot)]));
        }
        return seen;
    }
    pelg::test::Game game_;
};

// What quest 1 and 2 hold for a level: each variant's target and text, the rewards.
struct BandCase {
    double level;
    int band;
    double jewels, enemies, chests, horde;  // horde: catches allowed, 0 none
    double reward1;
    // Written as minutes and seconds, because it serves twice: as the text the quest shows and,
    // through its leading number, as the source of the target.
    const char* time;
    double reward2;
};
// A band is three levels wide, so levels 3 and 4 lie on either side of an edge: 3 is the last
// level of band 1 and 4 the first of band 2. Likewise 12 ends band 4 and 13 opens band 5.
const BandCase band_cases[] = {
    {1, 1, 20, 5, 4, 4, 10, "5:00", 15},
    {3, 1, 20, 5, 4, 4, 10, "5:00", 15},
    {4, 2, 30, 6, 6, 3, 30, "6:00", 40},
    {12, 4, 50, 6, 6, 3, 80, "8:00", 90},
    {13, 5, 80, 7, 7, 2, 100, "9:00", 100},
    {22, 8, 180, 12, 12, 1, 200, "9:00", 250},
    {36, 12, 800, 28, 17, 0, 500, "9:00", 500},
    // Beyond the table the last band's row goes on; only the band number grows.
    {37, 13, 800, 28, 17, 0, 500, "9:00", 500},
    {100, 34, 800, 28, 17, 0, 500, "9:00", 500},
};

TEST_F(ArcadeQuests, QuestsOneAndTwoFollowTheLevelBand) {
    for (const BandCase& c : band_cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(arcade_quest_band(c.level), c.band);
        std::map<int, double> target;
        std::map<int, std::string> text;
        std::set<int> second;
        // One draw shows only one variant of each quest, so the targets and texts are gathered by
        // variant over many draws and compared after the loop.
        for (int i = 0; i < 400; ++i) {
            fill_arcade_quest_list(c.level, scene::level_cave);
            const LevelFlowGlobals& g = levelflow_globals();
            ASSERT_EQ(g.quest_list.size(), 6);
            const int v1 = static_cast<int>(g.quest_id[0]);
            target[v1] = g.quest_no[0];
            text[v1] = text_at(0);
            // The Horde quest is lost by reaching its number, the other variants of quest 1 are
            // won by reaching theirs, so the type has to change with the variant.
            EXPECT_EQ(g.quest_type[0], v1 == quest_horde ? quest_stay_below : quest_at_least);
            EXPECT_EQ(number_at(1), c.reward1);
            const int v2 = static_cast<int>(g.quest_id[1]);
            second.insert(v2);
            if (v2 == quest_time) {
                EXPECT_EQ(text_at(2), "Finish the Level in under " + std::string(c.time) + "min");
                // std::stod stops at the colon, so "5:00" gives 5 and the expected target is 5 *
                // 60 * 30 = 9000.
                const double minutes = std::stod(c.time);
                EXPECT_EQ(g.quest_no[1], minutes * 60 * 30);
                EXPECT_EQ(g.quest_type[1], quest_stay_below);
            } else {
                EXPECT_EQ(v2, quest_midboss);
                EXPECT_EQ(g.quest_no[1], -1);
                EXPECT_EQ(g.quest_type[1], quest_once);
            }
            EXPECT_EQ(number_at(3), c.reward2);
            // This reward follows the band number and not the table row, so it still grows past
            // the table: band 13 pays 156 although the other two rewards have stopped rising.
            EXPECT_EQ(number_at(5), 12.0 * c.band);
        }
        EXPECT_EQ(second, (std::set<int>{quest_midboss, quest_time}));
        // A variant that was never drawn reads as 0 from the map, which fails here because each
        // expected target is above 0.
        EXPECT_EQ(target[quest_jewels], c.jewels);
        EXPECT_EQ(target[quest_enemies], c.enemies);
        EXPECT_EQ(target[quest_chests], c.chests);
        EXPECT_EQ(text[quest_jewels], "Collect " + std::to_string(static_cast<int>(c.jewels)) + " Jewels");
        if (c.horde > 0) {
            // The count is checked before the map is indexed, since indexing would insert the
            // missing variant.
            ASSERT_EQ(target.count(quest_horde), 1u);
            // Staying below a number means the target is one more than the catches allowed: with 4
            // allowed the target is 5, while the text still says 4.
            EXPECT_EQ(target[quest_horde], c.horde + 1);
            EXPECT_EQ(text[quest_horde],
                      "Don't get caught more than " + std::to_string(static_cast<int>(c.horde)) + " times");
        } else {
            EXPECT_EQ(target.count(quest_horde), 0u) << "no Horde quest in the last band and beyond";
        }
    }
}

TEST_F(ArcadeQuests, QuestThreeIsOneOfTheBiomesOwn) {
    struct Case {
        int biome;
        std::set<int> ids;
    };
    const Case cases[] = {
        {scene::level_meadow, {0, 1}}, {scene::level_forest, {0, 1, 2}},
        {scene::level_swamp, {0, 1}},  {scene::level_temple, {0, 1}},  // never its gate quest
        {scene::level_tower, {2}},                                     // only the crawling bolts
        {scene::level_horde, {0}},                                     // the crystal walls, which no story level has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("biome " + std::to_string(c.biome));
        // Slot 2 is quest 3, counted from zero. Comparing whole sets fails both on a missing quest
        // and on one that does not belong to the biome.
        EXPECT_EQ(variants(4, c.biome, 2), c.ids);
    }
    // The tower has a single quest, so one draw is enough to know which one is in the globals.
    fill_arcade_quest_list(4, scene::level_tower);
    EXPECT_EQ(text_at(4), "Don't get hit by any crawling lightning bolts");
    EXPECT_EQ(levelflow_globals().quest_no[2], 0);
    EXPECT_EQ(levelflow_globals().quest_type[2], quest_never);
    // Level 4 is in band 2, so the reward is 2 * 12 = 24; level 36 below is in band 12 and gives
    // 144.
    EXPECT_EQ(number_at(5), 24);
    fill_arcade_quest_list(36, scene::level_horde);
    EXPECT_EQ(text_at(4), "Destroy 10 crystal walls");
    EXPECT_EQ(levelflow_globals().quest_no[2], 10);
    EXPECT_EQ(levelflow_globals().quest_type[2], quest_at_least);
    EXPECT_EQ(number_at(5), 144);
}

TEST_F(ArcadeQuests, BiomeQuestsKeepTheStorysTargetsAndTypes) {
    struct Case {
        int biome, id;
        double no, type;
    };
    const Case cases[] = {
        {scene::level_meadow, 0, 10, quest_once},      {scene::level_graveyard, 0, 5, quest_stay_below},
        {scene::level_sea, 1, 4, quest_stay_below},    {scene::level_sea, 2, 3, quest_at_least},
        {scene::level_temple, 0, 4, quest_stay_below}, {scene::level_snowfield, 0, 3, quest_stay_below},
        {scene::level_desert, 2, 0, quest_never},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("biome " + std::to_string(c.biome) + " id " + std::to_string(c.id));
        bool drawn = false;
        // The loop ends on the draw that brought the wanted quest, so the globals still hold that
        // quest when its target and type are compared.
        for (int i = 0; i < 200 && !drawn; ++i) {
            fill_arcade_quest_list(4, c.biome);
            drawn = levelflow_globals().quest_id[2] == c.id;
        }
        ASSERT_TRUE(drawn);
        EXPECT_EQ(levelflow_globals().quest_no[2], c.no);
        EXPECT_EQ(levelflow_globals().quest_type[2], c.type);
    }
}

TEST_F(ArcadeQuests, ALevelThatIsNoNumberIsBandOne) {
    EXPECT_EQ(arcade_quest_band(0), 1);
    EXPECT_EQ(arcade_quest_band(-5), 1);
    // NaN compares false with every number, so a plain lower-bound check would let it through; it
    // has to end up in band 1 as well.
    EXPECT_EQ(arcade_quest_band(std::nan("")), 1);
    EXPECT_EQ(arcade_quest_band_row(0).jewels, 20);
    EXPECT_EQ(arcade_quest_band_row(1000000).jewels, 800);
}

}  // namespace
}  // namespace pelg::levelflow::test
