// The cave's objects on a bare board: the big crystal's light crystals and its counter,
// the stalagmite's counter, the miner's drops and defeat counter, and the crystal
// eater's catch.
#include <gtest/gtest.h>

#include "hero/hero_stage.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/cave/cave_objects.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

struct CaveStage {
    HeroStage stage;
    CaveStage() {
        stage.lay_all("S90");
        stage.step();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_crystals_destroyed = g.stat_stalacmite_destroyed = g.stat_dwarves_killed = 0;
    }
    void tap(const Entity& e) {
        stage.tap(e.x, e.y);
        stage.step(2);
    }
    int crystals() { return stage.rt().count(kind::cave_crystal); }
};

TEST(CaveBigCrystal, ThreeTapsLeaveFiveLightCrystalsAndCountItOnce) {
    CaveStage s;
    auto* big = s.stage.rt().create<CaveBigCrystal>(HeroStage::cx(2), HeroStage::cy(4));
    s.stage.step(60);  // its light has grown full
    const double whole = big->light_scale();
    s.tap(*big);
    EXPECT_LT(big->light_scale(), whole) << "a cracked crystal lights less";
    s.tap(*big);
    s.tap(*big);
    EXPECT_EQ(s.crystals(), 5);
    EXPECT_EQ(levelflow_globals().stat_crystals_destroyed, 1);
}

TEST(CaveStone, ItsBreakCountsAStalagmite) {
    CaveStage s;
    auto* stone = s.stage.rt().create<CaveStone>(HeroStage::cx(2), HeroStage::cy(4));
    s.stage.step(3);
    for (int i = 0; i < 3; ++i) s.tap(*stone);
    EXPECT_EQ(levelflow_globals().stat_stalacmite_destroyed, 1);
}

TEST(EnemyDwarf, DropsACrystalWhileNotFightingAndCountsOnlyADefeat) {
    CaveStage s;
    auto* miner = static_cast<EnemyDwarf*>(s.stage.rt().create(kind::enemy_dwarf, HeroStage::cx(2), HeroStage::cy(4)));
    ASSERT_NE(miner, nullptr);
    s.stage.step(231);
    EXPECT_EQ(s.crystals(), 1);
    miner->destroy();  // scrolled away
    EXPECT_EQ(levelflow_globals().stat_dwarves_killed, 0);
    auto* second = static_cast<EnemyDwarf*>(s.stage.rt().create(kind::enemy_dwarf, HeroStage::cx(3), HeroStage::cy(4)));
    second->energy = 0;
    second->destroy();
    EXPECT_EQ(levelflow_globals().stat_dwarves_killed, 1);
}

TEST(CaveCrystal, ALandedCrystalNearAnEaterIsPulledInAndEatenUpToTheEatersMaximum) {
    CaveStage s;
    auto* eater = static_cast<EnemyCrystalEater*>(
        s.stage.rt().create(kind::enemy_crystal_eater, HeroStage::cx(2), HeroStage::cy(4)));
    ASSERT_NE(eater, nullptr);
    s.stage.step();
    eater->energy = eater->max_energy;
    auto* crystal = s.stage.rt().create<CaveCrystal>(HeroStage::cx(2) + 200, HeroStage::cy(4));
    crystal->speed = 0;  // it lands where it was made
    EXPECT_EQ(crystal->magnetic, 0);
    const Id id = crystal->id();
    ASSERT_TRUE(s.stage.game().step_until([&] { return !s.stage.rt().find(id); }, 600));
    EXPECT_EQ(eater->energy, eater->max_energy);
    EXPECT_EQ(s.stage.rt().count(kind::cave_crystal_part), 3);
}

}  // namespace
}  // namespace pelg::worlds::test
