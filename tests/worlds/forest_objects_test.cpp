// The forest's objects on a bare board with the real hero: the trap's one strike, the
// swarm's choice of the nearer target and its sting, and the thieves' theft.
#include <gtest/gtest.h>

#include "foes/enemy.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "loot/jewels.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "worlds/common/world_patterns.hpp"
#include "worlds/forest/forest_bees.hpp"
#include "worlds/forest/forest_objects.hpp"
#include "worlds/forest/forest_thieves.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// Plays a trap, a bee swarm and a squirrel thief on a bare board and checks what they do to the
// hero, a foe or a jewel. Every test first makes its own stage, which places the hero and then
// sets difficulty, health and two counters. These live in globals shared with the game code, so
// results are read there as well as from the objects themselves.
struct ForestStage {
    HeroStage stage;
    hero::Hero* h = nullptr;
    ForestStage() {
        stage.lay_all("S90");
        h = stage.hero_at(2, 8);
        stage.step();
        settings_globals().difficulty = 1;
        progression_globals().energy = hero::Hero::max_health();
        levelflow_globals().stat_trap_activated = 0;
        levelflow_globals().stat_bees_enemy = 0;
    }
};

TEST(Trap, StrikesAHeroOnTheGroundOnceWhateverTheInputLockThenFades) {
    ForestStage s;
    input_globals().control = 0;
    const double before = progression_globals().energy;
    Trap* trap = s.stage.rt().create<Trap>(s.h->x, s.h->y);
    // The id is taken while the trap still exists: once it has faded, the pointer must not be
    // read, so the last check asks the runtime for the id.
    const Id id = trap->id();
    s.stage.step(2);
    EXPECT_EQ(trap->activated, 1);
    EXPECT_EQ(trap->image_index, 1);
    EXPECT_EQ(levelflow_globals().stat_trap_activated, 1);
    EXPECT_EQ(progression_globals().energy, before - hazard_amount(hero::Hero::max_health(), 1, standard_shares));
    s.stage.step(30);
    EXPECT_EQ(levelflow_globals().stat_trap_activated, 1) << "it strikes once";
    EXPECT_EQ(s.stage.rt().find(id), nullptr) << "it fades away";
}

TEST(BeeSwarm, GoesForTheNearerOfTheHeroAndAnEnemyAndStingsTheEnemyForThirtyPercent) {
    ForestStage s;
    auto* foe = static_cast<foes::Enemy*>(s.stage.rt().create(109, HeroStage::cx(2), HeroStage::cy(2)));
    ASSERT_NE(foe, nullptr);
    s.stage.step();
    // Out of a full energy of 100 a sting of thirty percent takes 30 points, which leaves the 70
    // checked below.
    foe->energy = foe->max_energy = 100;
    const double hero_energy = progression_globals().energy;
    BeeSwarm* swarm = s.stage.rt().create<BeeSwarm>(HeroStage::cx(2), HeroStage::cy(3));
    ASSERT_TRUE(swarm->alive());
    // No frame has run since the swarm was made, so it already chose its target during creation.
    EXPECT_FALSE(swarm->target_is_hero);
    EXPECT_EQ(swarm->target, foe->id());
    EXPECT_EQ(s.stage.rt().count(kind::bee), BeeSwarm::bees);
    const Id id = swarm->id();
    ASSERT_TRUE(s.stage.game().step_until([&] { return !s.stage.rt().find(id); }, 200));
    EXPECT_EQ(foe->energy, 70);
    EXPECT_EQ(levelflow_globals().stat_bees_enemy, 1);
    EXPECT_EQ(progression_globals().energy, hero_energy);
}

TEST(BeeSwarm, GoesAtOnceWhileInputIsLockedAndWithNoTargetAtAll) {
    ForestStage s;
    BeeSwarm* swarm = s.stage.rt().create<BeeSwarm>(HeroStage::cx(2), HeroStage::cy(3));
    EXPECT_TRUE(swarm->target_is_hero);
    const Id id = swarm->id();
    input_globals().control = 0;
    s.stage.step();
    EXPECT_EQ(s.stage.rt().find(id), nullptr);
    // With the hero gone and no enemy made in this test, a new swarm finds nothing to go for and
    // is already dead when create returns it.
    s.h->destroy();
    s.stage.step();
    EXPECT_FALSE(s.stage.rt().create<BeeSwarm>(100, 100)->alive());
}

TEST(ItemThief, TakesAPickupItRunsOverTurnsBackAndRunsTwiceAsFast) {
    ForestStage s;
    auto* squirrel = s.stage.rt().create<ForestSquirrel>(HeroStage::cx(0), HeroStage::cy(3));
    EXPECT_EQ(squirrel->direction, 0);
    const double speed = squirrel->speed;
    // The jewel is put 24 pixels ahead of the thief, and its speed, height and vertical speed are
    // zeroed so that it lies still on the ground until it is run over.
    auto* jewel = s.stage.rt().create(kind::jewel, squirrel->x + 24, squirrel->y);
    jewel->speed = 0;
    jewel->set_field("height", Value(0.0));
    jewel->set_field("z_speed", Value(0.0));
    const Id jewel_id = jewel->id();
    ASSERT_TRUE(s.stage.game().step_until([&] { return squirrel->carries(); }, 30));
    EXPECT_EQ(s.stage.rt().find(jewel_id), nullptr);
    EXPECT_NEAR(squirrel->speed, 2 * speed, 0.0001);
    EXPECT_GT(squirrel->direction, 160);
    EXPECT_LT(squirrel->direction, 200);
    EXPECT_EQ(squirrel->image_xscale, -1);
}

}  // namespace
}  // namespace pelg::worlds::test
