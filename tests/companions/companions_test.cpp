// The companions: the dog's choice of what to fetch by the hero's health, its carry
// slots by Shadow's level, a fetch on the board from the far pickup back to the hero, and
// the demon's shot interval by Summon's level.
#include <gtest/gtest.h>

#include <cmath>

#include "companions/dog_helper.hpp"
#include "companions/summon.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/jewels.hpp"
#include "progression/hero_index.hpp"
#include "state/progression_globals.hpp"

namespace pelg::companions::test {
namespace {

// Checks the fetch choice as a plain function over made-up candidates, then the slot count and
// shot interval, which take no arguments and read the shared progression globals. The fixture then
// puts a hero and his dog on a stage and runs frames until a pickup is carried or unloaded. Tests
// write the globals before the call, event or frames that depend on them.
Id id_of(std::uint64_t n) { return Id::from_value(static_cast<double>(n)); }

TEST(DogFetchTarget, FollowsTheHerosHealthAndWhetherItCarries) {
    // The hero at (0, 0), the dog at (500, 0). A small jewel far off, a big jewel near the
    // hero, a heart half-way, and a stone of no preferred kind next to the dog.
    const std::vector<FetchCandidate> all = {
        {id_of(1), kind::jewel, 900, 0},
        {id_of(2), kind::big_jewel, 100, 0},
        {id_of(3), kind::heart, 300, 0},
        {id_of(4), kind::erinnerung_shard, 520, 0},
    };
    const std::vector<FetchCandidate> no_heart = {all[0], all[1], all[3]};
    // Pickup 5 and the shard both lie 20 from the dog, at 480 and 520, so choosing 5 while
    // carrying shows that kind counts before distance.
    const std::vector<FetchCandidate> small_only = {all[0], {id_of(5), kind::jewel, 480, 0}, all[3]};
    struct Case {
        const char* name;
        const std::vector<FetchCandidate>* pickups;
        double health;
        bool carrying;
        std::uint64_t expected;  // 0: none
    };
    const std::vector<FetchCandidate> none;
    for (const Case c : {
             Case{"HurtFetchesTheHeart", &all, 0.3, false, 3},
             Case{"HurtWithoutHeartTakesTheFarthestOfAny", &no_heart, 0.3, false, 1},
             Case{"HurtCarryingTakesTheNearestToTheDog", &no_heart, 0.3, true, 4},
             Case{"HealthyPrefersTheBigJewelToANearerSmallOne", &all, 0.8, true, 2},
             Case{"HealthyFarthestSmallJewelWhenNoBigOne", &small_only, 0.8, false, 1},
             Case{"HealthyCarryingNearestSmallJewel", &small_only, 0.8, true, 5},
             Case{"MiddleHealthAnyFarthest", &all, 0.5, false, 1},
             Case{"FortyPercentIsTheMiddle", &all, 0.4, true, 4},
             Case{"SixtyPercentIsTheMiddle", &all, 0.6, true, 4},
             Case{"NothingToFetch", &none, 0.3, false, 0},
         }) {
        SCOPED_TRACE(c.name);
        const Id got = choose_fetch_target(*c.pickups, c.health, c.carrying, 500, 0, 0, 0);
        EXPECT_EQ(got.value(), static_cast<double>(c.expected));
    }
}

TEST(DogSlots, FollowShadowsLevel) {
    // Indexed by level - 1; the count rises at levels 4, 7, 9 and 10.
    const double slots[10] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 5};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        progression_globals().ability_level_one = level;
        EXPECT_EQ(DogHelper::slots_at_level(), slots[level - 1]);
    }
}

TEST(SummonInterval, NineHundredFramesAtLevelOneThreeHundredAtTen) {
    ProgressionGlobals& g = progression_globals();
    g.player = progression::hero_index(progression::ClassLine::trickster, 0, 2);
    g.ability_slot_three = 25;
    g.ability_level_three = 1;
    EXPECT_EQ(Summon::shot_interval(), 900);
    g.ability_level_three = 10;
    EXPECT_EQ(Summon::shot_interval(), 300);
}

class DogOnTheBoard : public ::testing::Test {
protected:
    void SetUp() override {
        stage_.lay_all("X");
        ProgressionGlobals& g = progression_globals();
        // Class line and ability go in before the hero is placed, because the dog is looked up
        // right after him and no test creates it.
        g.player = progression::hero_index(progression::ClassLine::rogue, 0, 0);
        g.ability_slot_one = 6;
        g.ability_level_one = 1;
        hero_ = stage_.hero_at(2, 8);
        ASSERT_NE(hero_, nullptr);
        // Keeps the hero still, so offsets taken from his position stay true while frames run.
        hero_->move_speed = 0;
        dog_ = static_cast<DogHelper*>(stage_.rt().first(DogHelper::kind_number));
    }
    // Lays a pickup that stays put: no speed, and for loot items no height or vertical speed, so
    // it lies low enough to be taken at once.
    Entity* lay(KindNumber kind, double x, double y) {
        Entity* e = stage_.rt().create(kind, x, y);
        e->speed = 0;
        if (auto* item = dynamic_cast<loot::Item*>(e)) {
            item->height = 0;
            item->z_speed = 0;
        }
        return e;
    }
    hero::test::HeroStage stage_;
    hero::Hero* hero_ = nullptr;
    DogHelper* dog_ = nullptr;
};

TEST_F(DogOnTheBoard, TheHeroBringsItAndAHurtHeroGetsTheHeartBroughtToHim) {
    ASSERT_NE(dog_, nullptr);
    EXPECT_DOUBLE_EQ(dog_->x, hero_->x - 128);
    EXPECT_EQ(dog_->item_num, 1);
    progression_globals().energy = 0.3 * hero::Hero::max_health();
    // The big jewel is farther from the hero, about 528 against 405 for the heart, so fetching the
    // heart comes from his low health.
    Entity* heart = lay(kind::heart, hero_->x + 128, hero_->y - 384);
    lay(kind::big_jewel, hero_->x - 128, hero_->y - 512);
    // Copied now, since the pointer must not be used once the pickup has left the stage.
    const Id heart_id = heart->id();
    ASSERT_TRUE(stage_.game().step_until([&] { return dog_->carried() == 1; }, 900));
    EXPECT_EQ(dog_->item_object[0], kind::heart);
    EXPECT_EQ(stage_.rt().find(heart_id), nullptr);
    // Full with one slot, it heads back and unloads the heart by the hero, who takes it
    // and is healed.
    const double hurt = progression_globals().energy;
    ASSERT_TRUE(stage_.game().step_until([&] { return dog_->carried() == 0; }, 900));
    EXPECT_LT(std::hypot(dog_->x - hero_->x, dog_->y - hero_->y), DogHelper::unload_reach + 8);
    // Healing gets its own wait because unloading only lays the heart near him; he still has to
    // take it.
    EXPECT_TRUE(stage_.game().step_until([&] { return progression_globals().energy > hurt; }, 300));
}

TEST_F(DogOnTheBoard, APickupHighInTheAirIsTakenOnlyOnceItIsLow) {
    ASSERT_NE(dog_, nullptr);
    dog_->set_timer(0, 90);  // resting where it stands
    auto* jewel = static_cast<loot::Item*>(lay(kind::jewel, dog_->x, dog_->y));
    // Set after lay(), which zeroes the height.
    jewel->height = 20;
    const Id id = jewel->id();
    stage_.step(1);
    EXPECT_NE(stage_.rt().find(id), nullptr);
    EXPECT_EQ(dog_->carried(), 0);
    ASSERT_TRUE(stage_.game().step_until([&] { return dog_->carried() == 1; }, 60));
    EXPECT_EQ(stage_.rt().find(id), nullptr);
}

TEST_F(DogOnTheBoard, ANewEndlessLevelSetsTheSlotsAgainAndLosesTheLoad) {
    ASSERT_NE(dog_, nullptr);
    // A load written straight into the first slot, with no fetch needed.
    dog_->item_object[0] = kind::big_jewel;
    dog_->item_id[0] = 1;
    ASSERT_EQ(dog_->carried(), 1);
    progression_globals().ability_level_one = 10;
    dog_->event_user(8);
    EXPECT_EQ(dog_->item_num, 5);
    // One item would fit in five slots, yet the event still empties them.
    EXPECT_EQ(dog_->carried(), 0);
}

}  // namespace
}  // namespace pelg::companions::test
