// The meadows' blocks through real taps on a bare board: the bush's jewel window and its
// counter, the jewel stone's cracks and break, the magic pond's one gift, and the input
// lock that none of them ignores. Also the hazard share that the ground hazards take.
#include <gtest/gtest.h>

#include "frame/frame_globals.hpp"
#include "hero/hero_stage.hpp"
#include "ids/loot_kinds.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "loot/jewels.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_patterns.hpp"
#include "worlds/meadow/meadow_blocks.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// Zeroes both counters for each test, because they live in globals and the tests expect exact
// totals. The frame after laying the board comes before any block is put on it.
struct MeadowStage {
    HeroStage stage;
    MeadowStage() {
        stage.lay_all("S90");
        stage.step();
        levelflow_globals().stat_bush_pushed = 0;
        levelflow_globals().stat_magic_pond = 0;
    }
    template <class T>
    T* put(int column, int row) {
        T* t = stage.rt().create<T>(HeroStage::cx(column), HeroStage::cy(row));
        stage.step(3);  // past its tile rule
        return t;
    }
    // The position is read before the frames run, so the tap that breaks a block can still take
    // its pointer; after that tap only the id may be used.
    void tap(const Entity& e) {
        stage.tap(e.x, e.y);
        stage.step(2);
    }
    int jewels() { return stage.rt().count(kind::jewel); }
};

TEST(BlockBush, TenTapsInItsWindowGiveTenJewelsAndTheCounterAndAnEleventhAfterItNothing) {
    MeadowStage s;
    BlockBush* bush = s.put<BlockBush>(2, 3);
    ASSERT_NE(bush, nullptr);
    for (int i = 0; i < 10; ++i) s.tap(*bush);  // 20 frames, well inside the 60
    EXPECT_EQ(s.jewels(), 10);
    EXPECT_EQ(bush->push_no, 10);
    EXPECT_EQ(levelflow_globals().stat_bush_pushed, 0) << "the counter waits for the window's end";
    // With the 20 frames of the taps this makes 80, past the window's 60. Its end locks the bush
    // and brings the 10 pushes into the counter.
    s.stage.step(60);
    EXPECT_EQ(bush->locked, 1);
    EXPECT_EQ(levelflow_globals().stat_bush_pushed, 10);
    s.tap(*bush);
    EXPECT_EQ(s.jewels(), 10);
    EXPECT_EQ(bush->push_no, 10);
}

TEST(BlockBush, ALaterBushWithFewerJewelsKeepsTheBestCount) {
    MeadowStage s;
    BlockBush* first = s.put<BlockBush>(1, 3);
    BlockBush* second = s.put<BlockBush>(4, 3);
    // Four taps leave 4 in the counter once the window ends. The second bush's single tap must not
    // change that: adding would give 5, overwriting 1.
    for (int i = 0; i < 4; ++i) s.tap(*first);
    s.stage.step(60);
    s.tap(*second);
    s.stage.step(60);
    EXPECT_EQ(second->locked, 1);
    EXPECT_EQ(levelflow_globals().stat_bush_pushed, 4);
}

TEST(BlockBush, ItsTapsOnlyShakeItAfterTheWindowAndTheShakeGoesForwardThenBack) {
    MeadowStage s;
    BlockBush* bush = s.put<BlockBush>(2, 3);
    s.tap(*bush);
    EXPECT_GT(bush->image_speed, 0);
    // The waits must stay in this order: the speed turns negative for the way back and only then
    // reaches 0. Waiting for 0 alone would not prove the return.
    ASSERT_TRUE(s.stage.game().step_until([&] { return bush->image_speed < 0; }, 20));
    ASSERT_TRUE(s.stage.game().step_until([&] { return bush->image_speed == 0; }, 20));
    EXPECT_EQ(bush->image_index, 0);
}

TEST(BlockJewelStone, BreaksOnTheThirdTapWithOnePlusOnePlusFiveJewels) {
    MeadowStage s;
    BlockJewelStone* stone = s.put<BlockJewelStone>(2, 3);
    // The third tap removes the stone, so its fate is asked by id and not through the pointer.
    const Id id = stone->id();
    s.tap(*stone);
    s.tap(*stone);
    EXPECT_EQ(stone->image_index, 2);
    EXPECT_EQ(s.jewels(), 2);
    ASSERT_NE(s.stage.rt().find(id), nullptr) << "the second tap never breaks it";
    s.tap(*stone);
    EXPECT_EQ(s.stage.rt().find(id), nullptr);
    EXPECT_EQ(s.jewels(), 7);
}

TEST(BlockWater, OnlyItsFirstTapGivesTheJewelsAndTheCounter) {
    MeadowStage s;
    BlockWater* pond = s.put<BlockWater>(2, 3);
    s.tap(*pond);
    EXPECT_EQ(pond->magic, 0);
    EXPECT_EQ(levelflow_globals().stat_magic_pond, 1);
    EXPECT_EQ(s.stage.rt().count(kind::item_emitter), 1);
    s.tap(*pond);
    // The emitter hands the jewels out over time, so the count waits until it is gone. A second
    // gift would show as more than 10.
    s.stage.step(40);
    EXPECT_EQ(s.stage.rt().count(kind::item_emitter), 0);
    EXPECT_EQ(s.jewels(), 10);
}

TEST(MeadowBlocks, TapsWhileInputIsLockedChangeNothing) {
    MeadowStage s;
    BlockBush* bush = s.put<BlockBush>(1, 3);
    BlockJewelStone* stone = s.put<BlockJewelStone>(2, 5);
    BlockWater* pond = s.put<BlockWater>(4, 3);
    // Locked only once the blocks have settled. Three taps on each would be enough to break the
    // stone if they counted.
    frame_globals().control = 0;
    for (int i = 0; i < 3; ++i) {
        s.tap(*bush);
        s.tap(*stone);
        s.tap(*pond);
    }
    EXPECT_EQ(bush->push_no, 0);
    // A timer at -1 is not running: a locked tap must not open the window and use up its frames.
    EXPECT_EQ(bush->timer(BlockBush::window_timer), -1);
    EXPECT_EQ(bush->image_speed, 0);
    EXPECT_EQ(stone->image_index, 0);
    EXPECT_EQ(pond->magic, 1);
    EXPECT_EQ(s.jewels(), 0);
    EXPECT_EQ(levelflow_globals().stat_magic_pond, 0);
}

TEST(HazardHit, TakesTheDifficultysShareOfFullHealthAndAtLeastOne) {
    // Difficulties outside 1 to 4 take the nearest end: 9 gives the 7 of difficulty 4, and -2 the
    // 1 of difficulty 1. Amounts are whole, so 100 gives 30 at difficulty 4 while 24 gives 7.
    struct Case {
        double health, difficulty, amount;
    } cases[] = {{24, 1, 1}, {24, 2, 2}, {24, 3, 4}, {24, 4, 7}, {6, 1, 1}, {100, 4, 30}, {24, 9, 7}, {24, -2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " at " << c.difficulty);
        EXPECT_EQ(hazard_amount(c.health, c.difficulty, standard_shares), c.amount);
    }
}

}  // namespace
}  // namespace pelg::worlds::test
