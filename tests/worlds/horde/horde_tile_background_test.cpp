// The Horde's ground under the board: anchored one frame after it appears to the tile at
// (64, 320), or the nearest one, and cross-fading its frames as it goes.
#include <gtest/gtest.h>

#include "board/tile.hpp"
#include "hero/hero_stage.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/horde/horde_tile_background.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

TEST(HordeTileBackground, AnchorsToTheTileAtItsPointOrTheNearestOne) {
    struct Case {
        int first_row;  // the board's first row; 3 holds the point (64, 320)
        int column, row;
    };
    for (const Case c : {Case{2, 0, 3}, Case{5, 0, 5}}) {
        SCOPED_TRACE(c.first_row);
        HeroStage stage;
        stage.lay({"# # # # # #", "# # # # # #"}, c.first_row);
        auto* bg = stage.rt().create<HordeTileBackground>(0, 0);
        EXPECT_EQ(bg->tile_id, 0);
        stage.step(2);
        const board::Tile* t = stage.tile(c.column, c.row);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(bg->tile_id, t->id().value());
    }
}

}  // namespace
}  // namespace pelg::worlds::test
