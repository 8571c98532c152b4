// The board's geometry: half-open cells, the rings of rows and columns, the play area,
// and lookups that miss.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/board_geometry.hpp"
#include "board/board_stage.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "frame/frame_globals.hpp"

namespace pelg::board::test {
namespace {

// The index is the floor of v / 128 and the centre is index * 128 + 64. A point on a border counts
// for the cell that starts there: 127.999 gives index 0, 128 gives index 1.
TEST(BoardGeometry, CellsAreHalfOpenSoABorderPointBelongsToOneCell) {
    struct Case {
        double v, index, centre;
    };
    // The negative rows tell flooring from truncation: -0.001 must give index -1 and centre -64,
    // while a cast to int would put it in cell 0 beside the points of the view.
    const Case cases[] = {{0, 0, 64},      {127.999, 0, 64}, {128, 1, 192}, {-0.001, -1, -64},
                          {-128, -1, -64}, {767.5, 5, 704},  {768, 6, 832}, {1407.9, 10, 1344}};
    for (const Case& c : cases) {
        EXPECT_EQ(cell_index(c.v), c.index) << c.v;
        EXPECT_EQ(cell_centre(c.v), c.centre) << c.v;
    }
    // Columns count from 0 and rows from 1, so a column's centre is 64 + 128 * c and a row's is
    // 128 * r - 64. Coordinate 0 is therefore in column 0 but in row 1.
    EXPECT_EQ(column_centre(0), 64);
    EXPECT_EQ(column_centre(6), 832) << "the seventh column lies beyond the view";
    EXPECT_EQ(row_centre(1), 64) << "the row under the status band";
    EXPECT_EQ(row_centre(11), 1344);
    EXPECT_EQ(row_of(0), 1);
    EXPECT_EQ(row_of(127.9), 1);
    EXPECT_EQ(row_of(128), 2);
    EXPECT_EQ(column_of(255.9), 1);
}

// Spans are whole cells: 11 * 128 = 1408 for rows and 7 * 128 = 896 for columns. Headings outside
// 0 to 359 count too, so -180 and 360 give the sideways span without being normalised first.
TEST(BoardGeometry, AVerticalBoardIsARingOfElevenRowsASidewaysOneOfSevenColumns) {
    EXPECT_EQ(ring_span(270), 1408);
    EXPECT_EQ(ring_span(90), 1408);
    EXPECT_EQ(ring_span(0), 896);
    EXPECT_EQ(ring_span(180), 896);
    EXPECT_EQ(ring_span(-180), 896);
    EXPECT_EQ(ring_span(360), 896);
    struct Case {
        double v, span, wrapped;
    };
    // Results lie in [0, span): 1409 becomes 1, -1 becomes 1407 and -64 in a ring of 896 becomes
    // 832. A span of zero or less is no ring, and the value comes back unchanged.
    const Case cases[] = {{0, 1408, 0},     {1407.5, 1408, 1407.5}, {1408, 1408, 0}, {1409, 1408, 1}, {-1, 1408, 1407},
                          {-1408, 1408, 0}, {896 + 10, 896, 10},    {-64, 896, 832}, {5, 0, 5},       {5, -3, 5}};
    for (const Case& c : cases) EXPECT_EQ(wrap_into_ring(c.v, c.span), c.wrapped) << c.v << " in " << c.span;
    // A value just below a whole ring never wraps to the span itself.
    const double tiny = -std::numeric_limits<double>::denorm_min();
    // Adding 1408 to the smallest negative double rounds to exactly 1408, so a plain remainder
    // plus span would return the excluded end and place a line one full ring away.
    EXPECT_LT(wrap_into_ring(tiny, 1408), 1408);
    // NaN equals nothing, itself included, so the result is tested with isnan instead of a
    // comparison.
    EXPECT_TRUE(std::isnan(wrap_into_ring(std::nan(""), 1408)));
}

// The side is the heading, brought into one turn, divided by 90: -90 is 270 and gives 3. A slanted
// heading such as 45 is not rounded to a neighbour but gives -1, as NaN does.
TEST(BoardGeometry, HeadingsNameSidesOnlyAtTheFourAngles) {
    EXPECT_EQ(side_of(0), 0);
    EXPECT_EQ(side_of(90), 1);
    EXPECT_EQ(side_of(180), 2);
    EXPECT_EQ(side_of(270), 3);
    EXPECT_EQ(side_of(360), 0);
    EXPECT_EQ(side_of(-90), 3);
    EXPECT_EQ(side_of(45), -1);
    EXPECT_EQ(side_of(std::nan("")), -1);
}

TEST(BoardGeometry, ThePlayAreaLiesUnderTheStatusBandAndInsideTheView) {
    BoardStage stage;
    // An odd height shows that the lower limit is read from the view: 1179.9 is inside and 1180 is
    // not. The other limits checked here are x in [0, 768) and y from 128.
    stage.game().rt().view().h = 1180;
    EXPECT_TRUE(is_on_screen(0, 128));
    EXPECT_TRUE(is_on_screen(767.9, 1179.9));
    EXPECT_FALSE(is_on_screen(-0.1, 500));
    EXPECT_FALSE(is_on_screen(768, 500));
    EXPECT_FALSE(is_on_screen(10, 127.9));
    EXPECT_FALSE(is_on_screen(10, 1180));
    EXPECT_FALSE(is_on_screen(std::nan(""), 500));
}

TEST(BoardLookups, ATileIsFoundOnItsWholeCellAndNowhereElse) {
    BoardStage stage;
    Tile* t = stage.lay(1, 3, straight);  // the cell [128, 256) x [256, 384)
    EXPECT_EQ(tile_at(128, 256), t);
    EXPECT_EQ(tile_at(255.9, 383.9), t);
    EXPECT_EQ(tile_at(256, 300), nullptr);
    EXPECT_EQ(tile_at(200, 384), nullptr);
    EXPECT_EQ(tile_at(127.9, 300), nullptr);
    // Neither NaN nor 1e300 has a usable cell index, so both must end as a miss and not match a
    // tile by accident of conversion.
    EXPECT_EQ(tile_at(std::nan(""), std::nan("")), nullptr);
    EXPECT_EQ(tile_at(1e300, -1e300), nullptr);
    // Special tiles are found as tiles.
    Tile* ice = stage.lay_as<TestIceSheet>(3, 3);
    // The ice sheet is registered with Tile as its parent, so the lookup has to accept child kinds
    // as well as plain tiles.
    EXPECT_EQ(tile_at(BoardStage::cx(3), BoardStage::cy(3)), ice);
    // Occupants without a tile under them change nothing and do not fail.
    auto* lone = stage.put<TestRock>(5, 9);
    // No tile was laid at column 5, row 9. These calls only have to return, and the count of 0
    // afterwards shows that none of them left a closed tile behind.
    object_check_tile(*lone, CheckTile::open);
    object_check_neighbor(*lone);
    bump_back(no_kind);
    EXPECT_EQ(closed_tile_count(), 0);
}

// The scene number is a double and has to match a table entry exactly: 23.0 finds the swamp, while
// 23.5 is not rounded to it. NaN and 1e300 miss as well.
TEST(SceneFactsTable, NamesTheKnownScenesAndNothingElse) {
    EXPECT_EQ(scene_facts(2), nullptr) << "menus";
    EXPECT_EQ(scene_facts(3), nullptr) << "the endless scene has no world of its own";
    EXPECT_EQ(scene_facts(30), nullptr);
    EXPECT_EQ(scene_facts(-4), nullptr);
    EXPECT_EQ(scene_facts(23.5), nullptr);
    EXPECT_EQ(scene_facts(std::nan("")), nullptr);
    EXPECT_EQ(scene_facts(1e300), nullptr);
    ASSERT_NE(scene_facts(23.0), nullptr);
    EXPECT_EQ(scene_facts(23.0)->world, World::swamp);
    // Every scene the table names has a world, and every sheet it names a picture.
    for (int s = 0; s < 60; ++s) {
        // Numbers without an entry are skipped, so gaps in the table are allowed. An entry may
        // also have no ground sheet, but one that names a sheet must name one with a picture.
        const SceneFacts* f = scene_facts(s);
        if (!f) continue;
        EXPECT_NE(f->world, World::none) << s;
        if (f->ground_sheet != no_sheet) {
            EXPECT_FALSE(tile_sheet_name(f->ground_sheet).empty()) << s;
        }
    }
    EXPECT_EQ(tile_sheet_name(61), "spr_tile_meadow");
    EXPECT_EQ(tile_sheet_name(76), "spr_tile_horde");
    // The name lookup is strict and gives an empty name for 60 or 61.5, whereas the sprite lookup
    // below falls back to sheet 61 for a number it does not know.
    EXPECT_TRUE(tile_sheet_name(60).empty());
    EXPECT_TRUE(tile_sheet_name(61.5).empty());
    EXPECT_EQ(tile_sheet_sprite(999), tile_sheet_sprite(61)) << "an unknown sheet shows the meadow";
    EXPECT_EQ(tile_pair(World::none).below, no_sprite);
}

// Outside scene 3 the scene itself decides and current_room is ignored: stage_scene with room 24
// stays plain. In scene 3 current_room decides, so room 24 gives the sea. Rooms 31 and 48 are
// plain there, although as scenes they have the tower's and the ice lake's swap rules.
TEST(SceneFactsTable, TheSwapRulesFollowTheWorldBeingPlayed) {
    struct Case {
        int scene;
        double current_room;
        SwapWorld want;
        TileLook look;
    };
    const Case cases[] = {
        {23, 15, SwapWorld::swamp, TileLook::plain},         {24, 15, SwapWorld::sea, TileLook::sea},
        {27, 15, SwapWorld::snowfield, TileLook::snowfield}, {48, 15, SwapWorld::ice_lake, TileLook::plain},
        {31, 15, SwapWorld::tower, TileLook::plain},         {45, 15, SwapWorld::plain, TileLook::plain},
        {25, 15, SwapWorld::plain, TileLook::plain},         {32, 15, SwapWorld::plain, TileLook::horde},
        {3, 23, SwapWorld::swamp, TileLook::plain},          {3, 24, SwapWorld::sea, TileLook::sea},
        {3, 27, SwapWorld::snowfield, TileLook::snowfield},  {3, 31, SwapWorld::plain, TileLook::plain},
        {3, 48, SwapWorld::plain, TileLook::plain},          {3, 32, SwapWorld::plain, TileLook::horde},
        {3, -7.5, SwapWorld::plain, TileLook::plain},        {stage_scene, 24, SwapWorld::plain, TileLook::plain},
    };
    for (const Case& c : cases) {
        BoardStage stage(c.scene);
        // Set after the stage is built, so that nothing done while booting can replace the value
        // under test.
        frame_globals().current_room = c.current_room;
        EXPECT_EQ(swap_world_now(), c.want) << c.scene << " / " << c.current_room;
        EXPECT_EQ(tile_look_now(), c.look) << c.scene << " / " << c.current_room;
    }
}

}  // namespace
}  // namespace pelg::board::test
