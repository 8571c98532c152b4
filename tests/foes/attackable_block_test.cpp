// The obstacle parent as its child kinds meet it: its defaults before a stat row, the
// defeat with experience by the level difference and its drops (and nothing for a
// removal without a defeat), poison wearing it down, and Persuasion's tap.
#include <gtest/gtest.h>

#include <string>

#include "foes/attackable_block.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::foes::test {
namespace {

using hero::test::HeroStage;

// An obstacle with a stat row of its own (set after the parent's create, as a row would).
class StandInObstacle : public AttackableBlock {
public:
    static constexpr KindNumber kind_number = 9011;
    static constexpr const char* kind_name = "test_stand_in_obstacle";
    // Read inside on_create, which runs during the create call, so a test has to set it before
    // put(). It is shared by all obstacles of the kind and must be put back to true for the tests
    // that follow.
    static inline bool give_row = true;
    StandInObstacle() {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -32;
        mask.right = mask.bottom = 32;
    }
    void on_create() override {
        AttackableBlock::on_create();
        // Leaves the values as the parent's create made them, which is what the test of the
        // defaults reads.
        if (!give_row) return;
        level = 5;
        energy = max_energy = 20;
        experience = 10;
    }
};
// A drop.
class StandInDrop : public Entity {
public:
    static constexpr KindNumber kind_number = 9012;
    static constexpr const char* kind_name = "test_stand_in_drop";
    void on_draw() override {}
};
// Runs while the program's globals are set up, before the first test. The parent is named with
// each kind, and the second registration is tried only if the first succeeds.
const bool registered = register_kind<StandInObstacle, AttackableBlock>() && register_kind<StandInDrop, Entity>();

struct ObstacleStage {
    HeroStage stage;
    hero::Hero* h = nullptr;
    // The globals outlive a stage, so the numbers the tests compare are set back here. Hero level
    // 3 against the obstacle's row level 5 gives the difference of two that the defeat test counts
    // on.
    ObstacleStage() {
        EXPECT_TRUE(registered);
        stage.lay_all("S90");
        h = stage.hero_at(2, 8);
        stage.step();
        progression_globals().level = 3;
        progression_globals().experience = 0;
        levelflow_globals().stat_enemy_count = 0;
    }
    // The runtime keeps the object; the pointer is good only until the obstacle is removed, which
    // is why tests that expect a removal hold a Ref.
    StandInObstacle* put(int column, int row) {
        return stage.rt().create<StandInObstacle>(HeroStage::cx(column), HeroStage::cy(row));
    }
};

TEST(AttackableBlock, WithoutARowItKeepsTheEnemyDefaults) {
    ObstacleStage s;
    StandInObstacle::give_row = false;
    // The flag is off just for this one creation. No step follows it: the energy is 0 here, and a
    // step would treat that as a defeat.
    StandInObstacle* o = s.put(2, 4);
    StandInObstacle::give_row = true;
    EXPECT_EQ(o->level, 1);
    EXPECT_EQ(o->attack, 1);
    EXPECT_EQ(o->energy, 0);
    EXPECT_EQ(o->max_energy, 1);
    EXPECT_EQ(o->agility, 1);
    EXPECT_EQ(o->experience, 0);
    EXPECT_EQ(o->item, (std::array<double, 3>{64, 64, 64}));
    EXPECT_EQ(o->item_no, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(o->lost_energy, 1);
    EXPECT_EQ(o->attack_possible, 1);
    EXPECT_EQ(o->status_attack, status_none);
    EXPECT_EQ(o->attack_effect, hit_blunt);
    EXPECT_EQ(o->image_speed, 0.1);
    EXPECT_EQ(o->timer(11), 1);
}

struct GainCase {
    double obstacle_level, hero_level, experience, gain;
};

TEST(AttackableBlock, ExperienceGrowsWithEachLevelAboveTheHeroAndShrinksBelow) {
    // At or above the hero's level the experience is multiplied by the difference plus one: 10 *
    // (5 - 3 + 1) = 30. Below it, it is divided by the difference plus one and rounded down: level
    // 1 against 4 gives 10 / 4 = 2.5, so 2, and 7 / 2 = 3.5 gives 3.
    const GainCase cases[] = {{5, 3, 10, 30}, {3, 3, 10, 10}, {3, 4, 10, 5}, {1, 4, 10, 2}, {2, 3, 7, 3}};
    for (const GainCase& c : cases) {
        // A plain object outside a running stage is enough, since the gain is worked out from its
        // level, its experience and the argument.
        AttackableBlock o;
        o.level = c.obstacle_level;
        o.experience = c.experience;
        EXPECT_EQ(o.experience_gain(c.hero_level), c.gain) << c.obstacle_level << " vs " << c.hero_level;
    }
}

TEST(AttackableBlock, ItsDefeatGivesExperienceAndDropsAndEndsTheFight) {
    ObstacleStage s;
    StandInObstacle* o = s.put(2, 7);
    // The middle slot has a count of 0 and must give nothing, so the drops expected at the end are
    // 2 + 0 + 1 = 3.
    o->item = {StandInDrop::kind_number, 64, StandInDrop::kind_number};
    o->item_no = {2, 0, 1};
    s.stage.step();
    // Both are set to values other than 0 so that the zeros read after the defeat show they were
    // cleared.
    s.h->player_combat = 1;
    s.h->ability_counter_attack = 3;
    Ref<StandInObstacle> ref(o);
    // The defeat is noticed in the next step, not at the assignment. After that step the pointer
    // may no longer be used, only the Ref.
    o->energy = 0;
    s.stage.step();
    EXPECT_FALSE(ref) << "removed";
    EXPECT_EQ(progression_globals().experience, 30) << "two levels above the hero: three times its 10";
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 1);
    EXPECT_EQ(s.h->player_combat, 0);
    EXPECT_EQ(s.h->ability_counter_attack, 0);
    EXPECT_EQ(s.stage.rt().count(StandInDrop::kind_number), 3);
}

TEST(AttackableBlock, ARemovalWithoutADefeatGivesNothing) {
    ObstacleStage s;
    StandInObstacle* o = s.put(2, 7);
    // Every slot is stocked, so a drop given by mistake would show in the count of 0 at the end.
    o->item_no = {1, 1, 1};
    o->item = {StandInDrop::kind_number, StandInDrop::kind_number, StandInDrop::kind_number};
    s.stage.step();
    o->destroy();
    // And one whose tile goes.
    StandInObstacle* lost = s.put(4, 4);
    lost->item_no = {1, 0, 0};
    lost->item = {StandInDrop::kind_number, 64, 64};
    Ref<StandInObstacle> ref(lost);
    // Unlike the destroy above, here the obstacle itself is left alone and has to go in the
    // following steps because its tile is missing.
    s.stage.tile(4, 4)->destroy();
    s.stage.step(2);
    EXPECT_FALSE(ref) << "no tile under it";
    EXPECT_EQ(progression_globals().experience, 0);
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 0);
    EXPECT_EQ(s.stage.rt().count(StandInDrop::kind_number), 0);
}

TEST(AttackableBlock, PoisonTakesFivePercentEveryNinetyFramesDownToOne) {
    ObstacleStage s;
    StandInObstacle* o = s.put(2, 4);
    s.stage.step();
    o->energy = o->max_energy = 100;
    // The first step counts this down to 180, and the damage falls on multiples of 90. So 181
    // brings a tick at once, then at 90 and at 0. Each takes 5 percent of the energy left, not of
    // the maximum: 100, 95, 90.25, 85.7375.
    o->status_poison = 181;
    s.stage.step();  // 180
    EXPECT_NEAR(o->energy, 95, 1e-9);
    s.stage.step(90);  // 90
    EXPECT_NEAR(o->energy, 90.25, 1e-9);
    s.stage.step(90);  // 0
    EXPECT_NEAR(o->energy, 85.7375, 1e-9);
    EXPECT_EQ(o->status_poison, 0);
    // Low on energy it loses 1 a tick at least, and the poison ends at 1.
    o->energy = 2.5;
    o->status_poison = 91;
    s.stage.step();
    EXPECT_NEAR(o->energy, 1.5, 1e-9);
    s.stage.step(90);
    EXPECT_NEAR(o->energy, 0.5, 1e-9);
    EXPECT_EQ(o->status_poison, 0);
}

struct PersuasionCase {
    const char* name;
    double ability, level;
    bool fighting;
    bool changed;
};

class Persuasion : public ::testing::TestWithParam<PersuasionCase> {};

TEST_P(Persuasion, AtLevelOneATapOutsideAFightTurnsItIntoAChestOnceInFiveSeconds) {
    const PersuasionCase& c = GetParam();
    ObstacleStage s;
    progression_globals().ability_slot_two = c.ability;
    progression_globals().ability_level_two = c.level;
    StandInObstacle* first = s.put(2, 4);
    StandInObstacle* second = s.put(4, 4);
    // Taken before the taps, since a successful tap removes the obstacle and these then read as
    // empty.
    Ref<StandInObstacle> a(first), b(second);
    s.stage.step();
    s.h->player_combat = c.fighting ? 1 : 0;
    s.stage.tap(first->x, first->y);
    EXPECT_EQ(!a, c.changed);
    EXPECT_EQ(progression_globals().experience, 0) << "no experience for it";
    // The wait between two changes is tested only in the case where the first change took place.
    if (!c.changed) return;
    // A lower bound, so that the test doesn't depend on how many frames of the wait have already
    // run off when it is read.
    EXPECT_GE(s.h->timer(10), 148);
    s.stage.tap(second->x, second->y);
    EXPECT_TRUE(b) << "the next change waits for the hero's timer 10";
    // 150 frames are the five seconds at 30 frames a second; the same tap that was refused above
    // must work after them.
    s.stage.step(150);
    s.stage.tap(second->x, second->y);
    EXPECT_FALSE(b);
}

// The first case meets all the conditions, and each of the others breaks a single one: the level,
// the fight or the ability. The names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Taps, Persuasion,
                         ::testing::Values(PersuasionCase{"LevelOne", persuasion_ability, 1, false, true},
                                           PersuasionCase{"LevelTwo", persuasion_ability, 2, false, false},
                                           PersuasionCase{"InAFight", persuasion_ability, 1, true, false},
                                           PersuasionCase{"AnotherAbilityAtLevelOne", 7, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelg::foes::test
