// The goal line: where it places itself for each scroll direction, the flags that close
// the end tiles of its line a frame later, and the touch that ends the level.
#include <gtest/gtest.h>

#include "state/board_globals.hpp"
#include "board/tile.hpp"
#include "levelflow/flow_stage.hpp"
#include "levelflow/goal_line.hpp"
#include "levelflow/level_end.hpp"

namespace pelg::levelflow::test {
namespace {

TEST(GoalLinePlacement, ItLiesAcrossTheBoardWhereNewLinesEnterWithAFlagOnEachEndTile) {
    struct Case {
        double direction;
        GoalLine::Placement p;
    };
    const double w = 768, h = 1100;
    const Case cases[] = {
        {0, {0, -64, -128, -64, 192, -64, h - 128}},
        {90, {90, -128, h + 64, 64, h + 64, w - 64, h + 64}},
        {180, {0, w + 64, -128, w + 64, 192, w + 64, h - 128}},
        {270, {90, -128, 64, 64, 64, w - 64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        const GoalLine::Placement p = GoalLine::placement_for(c.direction, w, h);
        EXPECT_EQ(p.angle, c.p.angle);
        EXPECT_EQ(p.x, c.p.x);
        EXPECT_EQ(p.y, c.p.y);
        EXPECT_EQ(p.flag1_x, c.p.flag1_x);
        EXPECT_EQ(p.flag1_y, c.p.flag1_y);
        EXPECT_EQ(p.flag2_x, c.p.flag2_x);
        EXPECT_EQ(p.flag2_y, c.p.flag2_y);
    }
}

TEST(GoalLineEntry, TheFlagsCloseTheTilesOfBothEndsOneFrameAfterTheLineEnters) {
    FlowStage s;                                         // the world flows down: lines enter at the top
    GoalLine* line = s.rt().create<GoalLine>(300, 900);  // wherever the feed makes it
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, -128);
    EXPECT_EQ(line->y, 64);
    EXPECT_EQ(line->image_angle, 90);
    EXPECT_EQ(s.rt().count(GoalFlag::kind_number), 2);
    const board::Tile* left = board::tile_at(64, 64);
    const board::Tile* right = board::tile_at(704, 64);
    const board::Tile* middle = board::tile_at(320, 64);
    ASSERT_TRUE(left && right && middle);
    EXPECT_NE(left->piece_kind, board::closed);
    s.step(2);
    EXPECT_EQ(left->piece_kind, board::closed);
    EXPECT_EQ(right->piece_kind, board::closed);
    EXPECT_NE(middle->piece_kind, board::closed);
}

TEST(GoalLineTouch, TheHeroTouchingItAnywhereAlongItsLengthEndsTheLevelOnce) {
    for (const int column : {0, 2, 5}) {
        SCOPED_TRACE(testing::Message() << "hero in column " << column);
        FlowStage s;
        s.hero()->x = hero::test::HeroStage::cx(column);
        GoalLine* line = s.rt().create<GoalLine>(0, 0);
        s.step();
        EXPECT_EQ(s.rt().count(LevelEnd::kind_number), 0);  // still at the top edge
        line->y = s.hero()->y - 24;
        s.step();
        EXPECT_EQ(s.rt().count(LevelEnd::kind_number), 1);
        EXPECT_EQ(s.rt().count(GoalLine::kind_number), 0);
        EXPECT_EQ(s.rt().count(GoalFlag::kind_number), 2);  // the flags stay
        s.step(5);
        EXPECT_EQ(s.rt().count(LevelEnd::kind_number), 1);
    }
}

}  // namespace
}  // namespace pelg::levelflow::test
