// The tile swap: a drag from one tile onto another, judged at the press and in every
// held frame, carried out at the release with the riders, the bridge follow-ups and the
// walkers told; and the marks the cursor draws.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "board/board_stage.hpp"
#include "board/tile_occupy.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::board::test {
namespace {

using Setup = std::function<void(BoardStage&)>;

// One row of the swap table. The setup runs on a board already filled with straight tiles, before
// the two tiles are looked up, so it may replace either of them. Cells are given as column, then
// row.
struct SwapCase {
    const char* name;
    int scene;
    Setup setup;
    int from_c, from_r, to_c, to_r;
    bool swapped;
};

// The hero between his tile (1, 4) and his next one (2, 4), a quarter of the way.
TestHero* hero_heading_right(BoardStage& s, double lerp = 0.25) {
    // The offset follows the share of the step covered: 0.25 puts him at x 192 + 32 = 224, still
    // on tile (1, 4); 0.5 puts him on the border at 256; 0.75 at 288, with his centre on (2, 4).
    // Position and move_lerp come from the same number, so they cannot disagree.
    auto* h = s.put<TestHero>(1, 4, 128 * lerp, 0);
    h->old_x = BoardStage::cx(1);
    h->old_y = BoardStage::cy(4);
    h->goal_x = BoardStage::cx(2);
    h->goal_y = BoardStage::cy(4);
    h->move_lerp = lerp;
    h->new_direction = 0;
    // The marker names the tile he is heading for. The swap rules and the hop back are both tested
    // through it.
    h->marker = s.put<TestMarker>(2, 4);
    return h;
}

// The hero standing on (2, 4), waiting there or heading for (3, 4).
TestHero* hero_standing(BoardStage& s, bool marker_on_own_tile) {
    auto* h = s.put<TestHero>(2, 4);
    // Old place, goal and position coincide, so no step is under way and the marker alone tells
    // waiting from heading on.
    h->old_x = h->goal_x = h->x;
    h->old_y = h->goal_y = h->y;
    h->marker = s.put<TestMarker>(marker_on_own_tile ? 2 : 3, 4);
    return h;
}

// Builds a setup that puts one object on a cell, off its centre by dx and dy. A negative height
// means "leave it as created"; the default of -1 does that. Types not derived from StandIn are
// compiled without the height line, so for them the argument has no effect.
template <class T>
Setup with(int c, int r, double dx = 0, double dy = 0, double height = -1) {
    // Captured by copy, because the setup runs long after this call and its parameters are gone.
    return [=](BoardStage& s) {
        T* e = s.put<T>(c, r, dx, dy);
        if constexpr (std::is_base_of_v<StandIn, T>) {
            if (height >= 0) e->height = height;
        }
    };
}

// Runs two setups in the order given, so the objects of the first exist before those of the
// second. Calls can be nested for more than two.
Setup both(Setup a, Setup b) {
    return [=](BoardStage& s) {
        a(s);
        b(s);
    };
}

// Swaps the straight at (2, 4) for a special tile. The old one must go first, or two tiles would
// share the cell and the lookup could return either. The maker is not told the cell, so it has to
// lay its tile on (2, 4) itself.
Setup special_tile(std::function<Tile*(BoardStage&)> make) {
    return [=](BoardStage& s) {
        if (Tile* old = tile_at(BoardStage::cx(2), BoardStage::cy(4))) old->destroy();
        make(s);
    };
}

// Columns: name, scene, setup, from column and row, to column and row, and whether the tiles trade
// places. The names do work: they become test names, so they must stay distinct once punctuation
// turns into underscores, and for scene 3 the word "tower" selects the world. The offsets show
// that pick and target are judged differently: a rock 40 off the centre leaves a target valid,
// while one 30 off blocks a pick and one 48 off does not.
const SwapCase swap_cases[] = {
    {"a plain drag", stage_scene, [](BoardStage&) {}, 2, 4, 3, 5, true},
    {"onto a tile with something solid at its centre", stage_scene, with<TestRock>(3, 5), 2, 4, 3, 5, false},
    {"onto a tile with something solid off its centre", stage_scene, with<TestRock>(3, 5, 40), 2, 4, 3, 5, true},
    {"from a tile with something solid near its centre", stage_scene, with<TestRock>(2, 4, 30), 2, 4, 3, 5, false},
    {"from a tile whose occupant only touches its square", stage_scene, with<TestRock>(2, 4, 48), 2, 4, 3, 5, true},
    {"from a tile whose occupant denies it", stage_scene, with<TestDenier>(2, 4, 40), 2, 4, 3, 5, false},
    {"from a reserved tile", stage_scene, [](BoardStage& s) { s.put<TileOccupy>(2, 4); }, 2, 4, 3, 5, false},
    {"from under an enemy flying at 8", stage_scene, with<TestEnemy>(2, 4, 0, 0, 8), 2, 4, 3, 5, true},
    {"from under an enemy just below 8", stage_scene, with<TestEnemy>(2, 4, 0, 0, 7.9), 2, 4, 3, 5, false},
    {"onto a tile under a flying enemy", stage_scene, with<TestEnemy>(3, 5, 0, 0, 12), 2, 4, 3, 5, true},
    {"from under a flying boss", stage_scene, with<TestBoss>(2, 4, 0, 0, 30), 2, 4, 3, 5, true},
    {"onto a tile under a grounded boss", stage_scene, with<TestBoss>(3, 5, 0, 0, 0), 2, 4, 3, 5, false},
    // The press rules apply in turn: a flying enemy overrides a denial before it.
    {"from a denied tile under a flying enemy", stage_scene,
     both(with<TestDenier>(2, 4, 40), with<TestEnemy>(2, 4, 0, 0, 9)), 2, 4, 3, 5, true},
    {"the hero's own tile while he heads elsewhere", stage_scene, [](BoardStage& s) { hero_standing(s, false); }, 2, 4,
     3, 5, false},
    {"the hero's own tile while he waits on it", stage_scene, [](BoardStage& s) { hero_standing(s, true); }, 2, 4, 3, 5,
     false},
    {"the hero's next tile before he crosses onto it", stage_scene, [](BoardStage& s) { hero_heading_right(s, 0.25); },
     2, 4, 3, 5, true},
    {"the hero's next tile once his centre is on it", stage_scene, [](BoardStage& s) { hero_heading_right(s, 0.75); },
     2, 4, 3, 5, false},
    {"the two tiles the hero stands between", stage_scene, [](BoardStage& s) { hero_heading_right(s, 0.5); }, 1, 4, 2,
     4, false},
    {"the hero's next tile onto a solid one", stage_scene,
     both([](BoardStage& s) { hero_heading_right(s, 0.4); }, with<TestRock>(4, 4)), 2, 4, 4, 4, false},
    {"the hero's next tile onto a free one", stage_scene, [](BoardStage& s) { hero_heading_right(s, 0.4); }, 2, 4, 4, 4,
     true},
    {"onto the hero's tile", stage_scene, [](BoardStage& s) { hero_standing(s, false); }, 4, 5, 2, 4, false},
    {"a whirlpool outside the sea pins its tile", stage_scene, with<TestWhirlpool>(2, 4), 2, 4, 3, 5, false},
    {"a whirlpool in the sea lets its tile go", 24, both(with<TestWhirlpool>(2, 4), with<TestRock>(2, 4, 10)), 2, 4, 3,
     5, true},
    {"a whirlpool in the sea makes any drop onto it valid", 24, both(with<TestWhirlpool>(3, 5), with<TestRock>(3, 5)),
     2, 4, 3, 5, true},
    {"the endless sea keeps the sea's rules", 3, both(with<TestWhirlpool>(2, 4), with<TestRock>(2, 4)), 2, 4, 3, 5,
     true},
    {"the sea's rules last even over the hero's tile", 24,
     both([](BoardStage& s) { hero_standing(s, false); }, with<TestWhirlpool>(3, 5)), 3, 5, 2, 4, true},
    {"an ice sheet is never picked up", 27,
     special_tile([](BoardStage& s) { return s.lay_as<TestIceSheet>(2, 4, cross); }), 2, 4, 3, 5, false},
    {"nor dropped onto", 27, special_tile([](BoardStage& s) { return s.lay_as<TestIceSheet>(2, 4, cross); }), 3, 5, 2,
     4, false},
    {"outside the snowfield an ice sheet is a tile", 23,
     special_tile([](BoardStage& s) { return s.lay_as<TestIceSheet>(2, 4, cross); }), 2, 4, 3, 5, true},
    {"the ice lake of challenge 10 stays", 48,
     special_tile([](BoardStage& s) { return s.lay_as<TestLake>(2, 4, cross); }), 2, 4, 3, 5, false},
    {"the tower's stairs down stay", 31,
     special_tile([](BoardStage& s) { return s.lay_as<TestStairsDown>(2, 4, straight); }), 3, 5, 2, 4, false},
    {"the tower's stairs up stay", 31,
     special_tile([](BoardStage& s) { return s.lay_as<TestStairsUp>(2, 4, straight); }), 2, 4, 3, 5, false},
    {"the endless tower world has no stairs rule", 3,
     special_tile([](BoardStage& s) { return s.lay_as<TestStairsUp>(2, 4, straight); }), 2, 4, 3, 5, true},
    {"onto a cell under the status band", stage_scene, [](BoardStage& s) { s.lay(2, 1, cross); }, 2, 4, 2, 1, true},
    {"from a cell under the status band", stage_scene, [](BoardStage& s) { s.lay(2, 1, cross); }, 2, 1, 2, 4, false},
};

// GoogleTest finds this by argument lookup and prints the case's name on failure; without it the
// struct would be shown as raw bytes. It has to stay in the namespace of SwapCase.
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

// Holds no stage of its own, since the scene number comes from the parameter and the stage is
// built inside the test.
class SwapScenario : public ::testing::TestWithParam<SwapCase> {};

// Plays one whole drag, from press to release, and compares both tiles and both swap counters with
// what they were before it.
TEST_P(SwapScenario, SwapsOrNotAsTheRulesSay) {
    FrameGlobals& g = frame_globals();
    LifetimeGlobals& lifetime = lifetime_globals();
    const SwapCase& c = GetParam();
    BoardStage stage(c.scene);
    // The world matters in the scene 3 rows: a name containing "tower" gets room 31, any other
    // gets 24, the sea. Renaming such a row can therefore change the world it is tested in. Rows
    // for other scenes get 15.
    g.current_room = c.scene == 3 ? (std::string(c.name).find("tower") != std::string::npos ? 31 : 24) : 15;
    stage.lay_board(straight);
    // Comes after the board is laid and before the lookups below, so that a tile replaced by the
    // setup is the one being watched.
    c.setup(stage);
    Tile* from = tile_at(BoardStage::cx(c.from_c), BoardStage::cy(c.from_r));
    Tile* to = tile_at(BoardStage::cx(c.to_c), BoardStage::cy(c.to_r));
    // A row whose setup leaves one of its cells empty stops here, before the next lines read
    // through a null pointer.
    ASSERT_TRUE(from && to) << c.name;
    // The drag runs several frames in which a tile could be destroyed. A Ref then tests false,
    // whereas the raw pointers would dangle, so everything after the drag goes through these.
    const Ref<Tile> a(from), b(to);
    const double ax = from->x, ay = from->y, bx = to->x, by = to->y;
    // Compared as differences, so the case does not depend on the counters starting at 0.
    const double swapped_before = levelflow_globals().stat_tiles_swapped,
                 overall_before = lifetime.overall_tiles_swapped;
    stage.drag(c.from_c, c.from_r, c.to_c, c.to_r);
    ASSERT_TRUE(a && b);
    if (c.swapped) {
        EXPECT_EQ(a->x, bx) << c.name;
        EXPECT_EQ(a->y, by) << c.name;
        EXPECT_EQ(b->x, ax) << c.name;
        EXPECT_EQ(b->y, ay) << c.name;
        // One swap counts once, not once per tile, in the level's figure and in the lifetime
        // figure alike.
        EXPECT_EQ(levelflow_globals().stat_tiles_swapped, swapped_before + 1);
        EXPECT_EQ(lifetime.overall_tiles_swapped, overall_before + 1);
    } else {
        EXPECT_EQ(a->x, ax) << c.name;
        EXPECT_EQ(a->y, ay) << c.name;
        EXPECT_EQ(b->x, bx) << c.name;
        EXPECT_EQ(levelflow_globals().stat_tiles_swapped, swapped_before) << c.name;
        EXPECT_EQ(lifetime.overall_tiles_swapped, overall_before);
    }
    EXPECT_EQ(stage.cursor()->mode, Cursor::mode_none) << "every release ends the judgement";
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// "nor dropped onto" becomes nor_dropped_onto.
INSTANTIATE_TEST_SUITE_P(Cases, SwapScenario, ::testing::ValuesIn(swap_cases), [](const auto& info) {
    std::string n;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold.
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

class Swap : public ::testing::Test {
protected:
    BoardStage stage;
    void SetUp() override { stage.lay_board(straight); }
    // Finds the tile standing on the cell now. After a swap that is the tile that moved in, so
    // tests that follow one tile fetch its pointer before the drag.
    Tile* at(int c, int r) { return tile_at(BoardStage::cx(c), BoardStage::cy(r)); }
};

// Press and release fall on the same tile. It is recorded as pick and as target, yet nothing moves
// and nothing is counted.
TEST_F(Swap, ATapSwapsNothingAndThePickStaysRecorded) {
    Tile* t = at(2, 4);
    // 320, 448 is the centre of (2, 4): 2 * 128 + 64 across and 3 * 128 + 64 down.
    stage.script_from_now("0 tap 320 448\n");
    stage.step(3);
    EXPECT_EQ(t->x, 320);
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 0);
    EXPECT_EQ(stage.cursor()->tile_swap1.get(), t);
    EXPECT_EQ(stage.cursor()->tile_swap2.get(), t) << "the finger rested on the pick";
}

TEST_F(Swap, TheTilesTradePlacesKeepingTheLookOfTheirCells) {
    Tile* a = at(2, 4);
    Tile* b = at(3, 4);
    // The two tiles are made to differ in piece, rotation, sheet and underlay, so each check below
    // can tell a value that travelled from one that stayed with the cell.
    a->set_piece(curve, 90);
    a->sheet = 61;
    b->sheet = 62;
    a->underlay = 6;
    stage.drag(2, 4, 3, 4);
    EXPECT_EQ(a->x, BoardStage::cx(3));
    EXPECT_EQ(a->piece_kind, curve) << "the piece travels";
    EXPECT_EQ(a->rotation, 90);
    EXPECT_EQ(a->underlay, 6);
    EXPECT_EQ(a->sheet, 62) << "the sheet stays with the cell";
    EXPECT_EQ(b->sheet, 61);
    // Both were lifted to 16 and sank for the two frames since.
    EXPECT_EQ(a->height, 16 - 4 * 1);
    // From 12 the tile sinks 4 a frame: 8, 4, 0. The fourth frame shows that it stops at 0.
    stage.step(4);
    EXPECT_EQ(a->height, 0);
    // The picks stay recorded after the release.
    EXPECT_EQ(stage.cursor()->tile_swap1.get(), a);
    EXPECT_EQ(stage.cursor()->tile_swap2.get(), b);
}

// The counterpart of the test above: in scene 31 the sheets 74 and 75 travel with their tiles. It
// builds its own stage because the fixture's has a different scene, and two tiles are enough for
// the drag.
TEST(SwapTower, OnTheTowerFloorsTilesKeepTheirOwnSheets) {
    BoardStage stage(31);
    Tile* a = stage.lay(2, 4, straight);
    Tile* b = stage.lay(3, 4, straight);
    a->sheet = 74;
    b->sheet = 75;
    stage.drag(2, 4, 3, 4);
    EXPECT_EQ(a->x, BoardStage::cx(3));
    EXPECT_EQ(a->sheet, 74);
    EXPECT_EQ(b->sheet, 75);
}

// Two refusals with the same mode but a different mark: a reserved tile is stored in tile_deny, a
// tile denied by its occupant is not. Neither press should leave a pick behind.
TEST_F(Swap, ARefusedPressRecordsTheReservedTileOnly) {
    stage.put<TileOccupy>(2, 4);
    stage.press(2, 4);
    EXPECT_EQ(stage.cursor()->mode, Cursor::mode_refused);
    EXPECT_EQ(stage.cursor()->tile_deny.get(), at(2, 4));
    EXPECT_FALSE(stage.cursor()->tile_swap1);
    // Ends the first judgement so the second press starts afresh. The empty tile_deny after it
    // also shows that the earlier mark does not linger.
    stage.release(2, 4);
    stage.put<TestDenier>(3, 5);
    stage.press(3, 5);
    EXPECT_EQ(stage.cursor()->mode, Cursor::mode_refused);
    EXPECT_FALSE(stage.cursor()->tile_deny) << "a denial marks nothing";
}

// Walks a held finger over the pick, a free tile, a blocked tile and a spot without a tile,
// checking that the judgement follows it each time instead of keeping the best result so far.
TEST_F(Swap, TheHoldJudgesTheTileUnderTheFingerEveryFrame) {
    stage.put<TestRock>(4, 4);
    stage.press(2, 4);
    EXPECT_EQ(stage.cursor()->mode, Cursor::mode_invalid) << "resting on the pick itself";
    stage.move_to(3, 4);
    EXPECT_EQ(stage.cursor()->mode, Cursor::mode_valid);
    EXPECT_EQ(stage.cursor()->tile_swap2.get(), at(3, 4));
    stage.move_to(4, 4);
    EXPECT_EQ(stage.cursor()->mode, Cursor::mode_invalid);
    // Off the board: no target.
    stage.script_from_now("0 move 0 700 1300\n");
    stage.step();
    EXPECT_EQ(stage.cursor()->mode, Cursor::mode_invalid);
    EXPECT_FALSE(stage.cursor()->tile_swap2);
    // The release uses the judgement of the last held frame, not the release point.
    stage.move_to(4, 4);
    // Fetched before the release, because a swap would put another tile on (2, 4) and the lookup
    // would hide the mistake.
    const Tile* pick = at(2, 4);
    // The finger lifts over (3, 4), which was valid a moment ago, but the last held frame judged
    // (4, 4) with its rock. That invalid judgement counts, so the pick stays.
    stage.release(3, 4);
    EXPECT_EQ(pick->x, BoardStage::cx(2));
}

TEST_F(Swap, APickCarriedOffThePlayAreaIsDroppedSilently) {
    Tile* pick = at(2, 2);
    stage.press(2, 2);
    ASSERT_EQ(stage.cursor()->tile_swap1.get(), pick);
    // Moves the tile directly from its centre at 192, as scrolling would. The next held frame
    // notices it and forgets the pick, so the later release has nothing to swap although (3, 4) is
    // a free tile.
    pick->y = 100;  // the scroll carried it under the status band
    stage.move_to(3, 4);
    EXPECT_FALSE(stage.cursor()->tile_swap1);
    EXPECT_EQ(stage.cursor()->mode, Cursor::mode_none);
    stage.release(3, 4);
    EXPECT_EQ(pick->x, BoardStage::cx(2));
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 0);
}

TEST_F(Swap, APickOrTargetRemovedWhileHeldMakesTheReleaseDoNothing) {
    stage.press(2, 4);
    stage.move_to(3, 4);
    ASSERT_EQ(stage.cursor()->mode, Cursor::mode_valid);
    // The mode already says valid and no held frame follows to correct it, so the release has to
    // find for itself that the pick is gone. The lookup still works because a held tile stays in
    // its cell until the release.
    at(2, 4)->destroy();
    stage.release(3, 4);
    EXPECT_EQ(at(3, 4)->x, BoardStage::cx(3));
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 0);
}

TEST_F(Swap, InputLockedBetweenPressAndReleaseClearsThePick) {
    stage.press(2, 4);
    stage.move_to(3, 4);
    // The lock comes after a valid judgement. The release must then clear both picks without
    // swapping, or a stale pair would remain for later.
    input_globals().control = 0;
    stage.release(3, 4);
    EXPECT_FALSE(stage.cursor()->tile_swap1);
    EXPECT_FALSE(stage.cursor()->tile_swap2);
    EXPECT_EQ(at(2, 4)->x, BoardStage::cx(2));
    // Locked from the start, a press picks nothing.
    stage.drag(2, 4, 3, 4);
    // Covers both attempts: the release cut off by the lock and the whole drag made under it.
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 0);
    EXPECT_FALSE(stage.cursor()->tile_swap1);
}

// Same lock as in the test before, but a ghost exists. It stands on (5, 7), away from both tiles,
// so its presence is what keeps swapping open, not its place.
TEST_F(Swap, AWalkingGhostKeepsTheSwapWorkingWhileInputIsLocked) {
    input_globals().control = 0;
    stage.put<TestGhost>(5, 7);
    Tile* a = at(2, 4);
    stage.drag(2, 4, 3, 4);
    EXPECT_EQ(a->x, BoardStage::cx(3));
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 1);
}

// Four riders cover the rule: one on the pick, one above it at height 8, one on the target and one
// 64 away. The two on the ground go with their tiles and keep their offsets; for the first that
// means x 448 + 20 and y 576 - 30.
TEST_F(Swap, RidersOnTheGroundTravelWithTheirTileAndKeepTheirOffsets) {
    auto* on_pick = stage.put<TestRider>(2, 4, 20, -30);
    auto* flying = stage.put<TestRider>(2, 4, -10, 10);
    flying->height = 8;
    auto* on_target = stage.put<TestRider>(3, 5, -40, 5);
    auto* edge = stage.put<TestRider>(2, 4, 64, 0);  // 64 away: beyond the reach, on the next cell
    stage.drag(2, 4, 3, 5);
    EXPECT_EQ(on_pick->x, BoardStage::cx(3) + 20);
    EXPECT_EQ(on_pick->y, BoardStage::cy(5) - 30);
    EXPECT_EQ(on_pick->height, 8);
    EXPECT_EQ(on_pick->z_speed, -0.5);
    EXPECT_EQ(on_target->x, BoardStage::cx(2) - 40);
    EXPECT_EQ(on_target->y, BoardStage::cy(4) + 5);
    EXPECT_EQ(flying->x, BoardStage::cx(2) - 10) << "a rider in the air stays where it is";
    EXPECT_EQ(edge->x, BoardStage::cx(2) + 64);
    // item_swap1 lists the riders of the pick and item_swap2 those of the target. One entry each
    // confirms that the flying rider and the one at the edge were left out, and offsets are stored
    // relative to the tile.
    ASSERT_EQ(stage.cursor()->item_swap1.size(), 1u);
    EXPECT_EQ(stage.cursor()->item_swap1[0].offset_x, 20);
    ASSERT_EQ(stage.cursor()->item_swap2.size(), 1u);
}

// The walkers after a swap that changes the tile under the hero's marker.
struct WalkerCase {
    const char* name;
    int new_piece;  // the piece dropped onto the hero's next tile (2, 4); he heads right
    double rotation;
    // May be empty. It runs once the hero is in mid-step and before the piece is shaped and
    // dropped, so it can change his state or even his direction.
    std::function<void(BoardStage&, TestHero&)> setup;
    bool bumped;
};

// Heading right, he enters (2, 4) by its left side, so that opening decides. A straight at 90
// opens up and down and shuts him out; a curve at 180 opens left and down and lets him in. The
// kick, jump and ice block rows use a closed piece to show that those states spare him even then.
const WalkerCase walker_cases[] = {
    {"an entry that closes", straight, 90, nullptr, true},
    {"a closed piece", closed, 0, nullptr, true},
    {"an entry that stays open", cross, 0, nullptr, false},
    {"a curve open to his side", curve, 180, nullptr, false},
    {"while knocked back", closed, 0, [](BoardStage&, TestHero& h) { h.player_kick = 1; }, false},
    {"while jumping", closed, 0, [](BoardStage&, TestHero& h) { h.player_jump = 1; }, false},
    {"inside an ice block", closed, 0, [](BoardStage& s, TestHero& h) { s.game().rt().create<TestIceBlock>(h.x, h.y); },
     false},
    {"heading up into a tile shut below", straight, 0,
     [](BoardStage& s, TestHero& h) {
         // Turns him to climb from (2, 5) to (2, 4), 32 of 128 along, so the lower side decides
         // now. A straight at 0 opens right and left and stops him. The marker already stands on
         // (2, 4).
         h.new_direction = 90;
         h.x = BoardStage::cx(2);
         h.y = BoardStage::cy(5) - 32;
         h.old_x = BoardStage::cx(2);
         h.old_y = BoardStage::cy(5);
         (void)s;
     },
     true},
};

void PrintTo(const WalkerCase& c, std::ostream* os) { *os << c.name; }

class WalkerAfterSwap : public ::testing::TestWithParam<WalkerCase> {};

TEST_P(WalkerAfterSwap, HopsBackWhenHisNextTileNoLongerLetsHimIn) {
    const WalkerCase& c = GetParam();
    BoardStage stage;
    stage.lay_board(straight);
    // At 0.25 his centre is still on (1, 4), so his next tile may be swapped. Further on, with his
    // centre on it, the drag would be refused.
    TestHero* h = hero_heading_right(stage, 0.25);
    // All three timers run, so the checks can tell those the hop stops, which read -1, from the
    // one it leaves running.
    h->set_timer(0, 9);
    h->set_timer(1, 9);
    h->set_timer(2, 9);
    h->player_wait = 1;
    // He was fighting a foe that stands still between blows.
    auto* foe = stage.put<TestEnemy>(5, 1);
    // Speed 0 and frame 3 are set by hand so that a restart of the foe's animation would show in
    // either value.
    foe->image_speed = 0;
    foe->image_index = 3;
    h->player_combat = 1;
    h->player_enemy = foe;
    if (c.setup) c.setup(stage, *h);
    // The new piece is shaped on a far cell and then dragged in, so the hero meets it through a
    // real swap and not through an edit of the tile ahead of him.
    tile_at(BoardStage::cx(4), BoardStage::cy(6))->set_piece(c.new_piece, c.rotation);
    // Read after the setup, because the climbing case starts its step from another tile.
    const double old_x = h->old_x, old_y = h->old_y;
    stage.drag(4, 6, 2, 4);
    // Without this a refused drag would let the rows that expect no hop pass for the wrong reason.
    ASSERT_EQ(levelflow_globals().stat_tiles_swapped, 1) << c.name;
    EXPECT_EQ(h->player_bump == 1, c.bumped) << c.name;
    if (c.bumped) {
        // The hop lands where the interrupted step began, not at the centre of whatever tile he is
        // over.
        EXPECT_EQ(h->player_land_x, old_x);
        EXPECT_EQ(h->player_land_y, old_y);
        EXPECT_EQ(h->z_speed, 2);
        EXPECT_EQ(h->player_wait, 0);
        EXPECT_EQ(h->player_combat, 0);
        EXPECT_EQ(h->player_enemy.get(), nullptr);
        EXPECT_EQ(h->fights_cancelled, 0) << "the hop ends the fight by its fields, not by the fight's ending";
        EXPECT_EQ(foe->image_speed, 0) << "the foe's animation is not touched";
        EXPECT_EQ(foe->image_index, 3);
        EXPECT_EQ(h->timer(0), -1);
        EXPECT_EQ(h->timer(1), -1);
        EXPECT_GT(h->timer(2), 0) << "only timers 0 and 1 stop";
    }
}

// Same naming rule as the swap cases: the names must stay distinct after punctuation becomes
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WalkerAfterSwap, ::testing::ValuesIn(walker_cases), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST_F(Swap, AHeroAlreadyBumpingIsNotBumpedAgain) {
    TestHero* h = hero_heading_right(stage);
    h->player_bump = 1;
    // 5 is no tile's centre. A second hop would overwrite it with 192, where his step began.
    h->player_land_x = 5;
    at(4, 6)->set_piece(closed, 0);
    stage.drag(4, 6, 2, 4);
    EXPECT_EQ(h->player_land_x, 5);
    EXPECT_EQ(h->fights_cancelled, 0);
}

// The swap takes place at (4, 6) and (3, 6), touching neither of his tiles: a swap anywhere makes
// a halted hero's directions be worked out again. 0 is onward and 180 is back.
TEST_F(Swap, AHaltedHeroMidStepMayGoOnOrBack) {
    TestHero* h = hero_heading_right(stage);
    h->player_walk = 0;
    at(1, 4)->set_piece(straight, 0);  // the tile he came from opens toward him
    stage.drag(4, 6, 3, 6);
    EXPECT_EQ(h->player_movement, (std::vector<double>{0, 180}));
    at(1, 4)->set_piece(curve, 90);  // up and left: shut toward him
    // The same two cells again. The list is rebuilt, not added to: a curve at 90 has no right
    // opening, so the way back drops out and 0 remains.
    stage.drag(4, 6, 3, 6);
    EXPECT_EQ(h->player_movement, (std::vector<double>{0}));
    EXPECT_EQ(h->player_walk, 0) << "he stays halted";
}

// Between tiles a halted hero gets a list of directions and stays halted; on a centre he gets a
// fresh path search and walks again. The second drag finds him walking, so the count stays at 1.
TEST_F(Swap, AHaltedHeroOnATileCentreChoosesAgain) {
    TestHero* h = hero_standing(stage, true);
    h->player_walk = 0;
    h->player_wait = 0;
    stage.drag(4, 6, 3, 6);
    EXPECT_EQ(h->paths_found, 1);
    EXPECT_EQ(h->player_walk, 1);
    EXPECT_EQ(h->player_wait, 1);
    // A walking hero is left to his own step choice.
    stage.drag(4, 6, 3, 6);
    EXPECT_EQ(h->paths_found, 1);
}

// The hero is spared a hop while knocked back; these two kinds are not, which is why player_kick
// is set here. Being halted as well, they also get their list of directions, but no new path
// search.
TEST_F(Swap, TheGhostAndTheChallengeHeroHopBackWhateverTheirFlight) {
    for (KindNumber kind : {TestGhost::kind_number, TestChallengeHero::kind_number}) {
        // Created by kind number so that one loop serves both. The cast requires each kind to
        // derive from TestWalker.
        auto* w = static_cast<TestWalker*>(stage.game().rt().create(kind, BoardStage::cx(1) + 32, BoardStage::cy(4)));
        w->old_x = BoardStage::cx(1);
        w->old_y = BoardStage::cy(4);
        w->move_lerp = 0.25;
        w->new_direction = 0;
        w->player_kick = 1;
        w->player_walk = 0;
        w->marker = stage.put<TestMarker>(2, 4);
        // Shaped anew in each round, because the drag of the round before left the closed piece on
        // (2, 4) and a straight on (4, 6).
        at(4, 6)->set_piece(closed, 0);
        at(2, 4)->set_piece(straight, 0);
        at(1, 4)->set_piece(straight, 0);
        stage.drag(4, 6, 2, 4);
        EXPECT_EQ(w->player_bump, 1) << kind;
        EXPECT_EQ(w->player_land_x, BoardStage::cx(1));
        EXPECT_EQ(w->player_movement, (std::vector<double>{0, 180})) << "halted mid-step: on or back";
        EXPECT_EQ(w->paths_found, 0) << "no fresh step choice for them";
        // The first walker must be gone before the second round, or it would still be there to
        // react to the next swap.
        w->destroy();
        stage.step();
    }
}

TEST(BumpBack, HopsEveryWalkerOfTheKindThatIsNotBumping) {
    BoardStage stage;
    auto* a = stage.put<TestGhost>(1, 4, 30);
    auto* b = stage.put<TestGhost>(3, 4, 30);
    auto* hero = stage.put<TestHero>(2, 6);
    // 1, 2 and 99 are no tile centres, so the landing checks show exactly which value was copied
    // and that the ghost already bumping kept its own.
    a->old_x = 1;
    b->old_x = 2;
    b->player_bump = 1;
    b->player_land_x = 99;
    bump_back(TestGhost::kind_number);
    EXPECT_EQ(a->player_bump, 1);
    EXPECT_EQ(a->player_land_x, 1);
    EXPECT_EQ(a->player_old_x, BoardStage::cx(1) + 30) << "the hop starts where he stands";
    EXPECT_EQ(b->player_land_x, 99);
    EXPECT_EQ(hero->player_bump, 0);
    // Called without a kind it reaches the hero, whom the call for ghosts left alone.
    bump_back();
    EXPECT_EQ(hero->player_bump, 1);
    bump_back(no_kind);            // names no walker
    bump_back(Tile::kind_number);  // tiles are no walkers
}

// Reads the stored flags in the fixed order R, U, L, D, so expected strings must be written that
// way: "RL", never "LR".
std::string letters_of(const Tile& t) {
    std::string s;
    if (t.open_right) s += 'R';
    if (t.open_up) s += 'U';
    if (t.open_left) s += 'L';
    if (t.open_down) s += 'D';
    return s;
}

// Bridges in the swamp: a bridge is laid across a straight river piece, moved along
// rivers and taken off them; a river piece lies over the plain tile of its cell.
class Bridges : public ::testing::Test {
protected:
    // Scene 23 is the one where these bridge rules are tested; the last test shows scene 45
    // without them.
    BoardStage stage{23};
    void SetUp() override { stage.lay_board(straight); }
    TestBridge* bridge(int c, int r, double rotation, bool on_river) {
        // A bridge is itself a tile, so it takes the place of the straight in its cell.
        if (Tile* t = tile_at(BoardStage::cx(c), BoardStage::cy(r))) t->destroy();
        auto* b = stage.lay_as<TestBridge>(c, r, straight, 0);
        b->rotation = rotation;
        b->on_river = on_river ? 1 : 0;
        // Has to follow the two lines above, since the openings are worked out from the fields set
        // there.
        b->bridge_paths();
        return b;
    }
    // Unlike a bridge, a river piece is put over the tile of its cell, which stays. Rotation 0
    // runs sideways and 90 up and down.
    TestRiver* river(int c, int r, double rotation, bool bend = false) {
        auto* p = stage.put<TestRiver>(c, r);
        p->rotation = rotation;
        p->bend = bend ? 1 : 0;
        return p;
    }
    int rivers() { return stage.game().rt().count(TestRiver::kind_number); }
};

// The bridge takes the river's rotation plus 90: 90 + 90 = 180, which opens right and left. The
// Ref shows that the river piece it covers was destroyed.
TEST_F(Bridges, ALandBridgeDroppedOnAStraightRiverLiesAcrossIt) {
    TestBridge* b = bridge(2, 4, 0, false);
    Ref<Entity> r(river(4, 4, 90));  // the river runs up and down
    stage.drag(2, 4, 4, 4);
    EXPECT_EQ(b->x, BoardStage::cx(4));
    EXPECT_FALSE(r) << "the river piece under the bridge is gone";
    EXPECT_EQ(b->on_river, 1);
    EXPECT_EQ(b->rotation, 180);
    EXPECT_EQ(letters_of(*b), "RL") << "across the river";
}

// One bridge at (2, 4) tries three rivers in turn. The first two drags are refused, so it is still
// there for the third, and the final count of 1 belongs to that one alone.
TEST_F(Bridges, NeverOnABendNorBesideAnotherBridgeAlongTheRiver) {
    bridge(2, 4, 0, false);
    river(4, 4, 90, true);
    stage.drag(2, 4, 4, 4);
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 0) << "a bend";
    river(4, 6, 90);
    bridge(4, 7, 0, true);  // below it, along a river running up and down
    stage.drag(2, 4, 4, 6);
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 0) << "beside another bridge";
    river(1, 6, 90);
    bridge(2, 6, 0, false);  // beside it across the river's course: no matter
    stage.drag(2, 4, 1, 6);
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 1);
}

// Both lie on land and there is no river, so the refusal rests on both tiles being bridges.
TEST_F(Bridges, TwoBridgesNeverSwap) {
    bridge(2, 4, 0, false);
    bridge(3, 4, 90, false);
    stage.drag(2, 4, 3, 4);
    EXPECT_EQ(levelflow_globals().stat_tiles_swapped, 0);
}

TEST_F(Bridges, TakenOffTheRiverABridgeLeavesTheRiverBehind) {
    // The bridge counts as being on a river through its flag alone; no river piece exists yet. The
    // one counted after the drag was therefore created by the swap, at the bridge's old cell.
    TestBridge* b = bridge(2, 4, 90, true);
    Tile* land = tile_at(BoardStage::cx(3), BoardStage::cy(6));
    stage.drag(2, 4, 3, 6);
    EXPECT_EQ(b->x, BoardStage::cx(3));
    EXPECT_EQ(b->on_river, 0);
    ASSERT_EQ(rivers(), 1);
    Entity* r = stage.game().rt().first(TestRiver::kind_number);
    EXPECT_EQ(r->x, BoardStage::cx(2));
    EXPECT_EQ(r->y, BoardStage::cy(4));
    EXPECT_EQ(land->x, BoardStage::cx(2));
    EXPECT_EQ(land->height, 0) << "the tile under the new river does not rise";
    // Dragging the land tile onto the bridge on the river works the same way.
    TestBridge* b2 = bridge(5, 7, 0, true);
    stage.drag(0, 2, 5, 7);
    EXPECT_EQ(b2->on_river, 0);
    EXPECT_EQ(b2->x, BoardStage::cx(0));
    EXPECT_EQ(rivers(), 2);
}

// Nothing is created or destroyed here. The bridge takes 0 + 90 from the new river, while the
// river piece moves to (2, 4) and takes 180 - 90 from the bridge's old rotation. The tile beneath
// goes with it and stays flat.
TEST_F(Bridges, MovedFromRiverToRiverTheRiverComesBackWhereItWas) {
    TestBridge* b = bridge(2, 4, 180, true);  // across a river running up and down
    TestRiver* r = river(4, 4, 0);            // a river running sideways
    Tile* under = tile_at(BoardStage::cx(4), BoardStage::cy(4));
    stage.drag(2, 4, 4, 4);
    EXPECT_EQ(b->x, BoardStage::cx(4));
    EXPECT_EQ(b->on_river, 1);
    EXPECT_EQ(b->rotation, 90) << "across its new river";
    EXPECT_EQ(letters_of(*b), "UD");
    EXPECT_EQ(r->x, BoardStage::cx(2)) << "the river piece moved to the bridge's old cell";
    EXPECT_EQ(r->rotation, 90) << "turned to run under where the bridge was";
    EXPECT_EQ(under->x, BoardStage::cx(2));
    EXPECT_EQ(under->height, 0);
    EXPECT_EQ(rivers(), 1);
}

// The bridge lands on the river's cell as any tile would: the flag stays 0 and the river piece is
// neither removed nor moved away.
TEST(BridgesElsewhere, OutsideTheSwampABridgeIsAPlainTile) {
    BoardStage stage(45);  // the swamp's challenge has no bridge rules
    stage.lay_board(straight);
    if (Tile* t = tile_at(BoardStage::cx(2), BoardStage::cy(4))) t->destroy();
    auto* b = stage.lay_as<TestBridge>(2, 4);
    stage.put<TestRiver>(4, 4);
    stage.drag(2, 4, 4, 4);
    EXPECT_EQ(b->x, BoardStage::cx(4));
    EXPECT_EQ(b->on_river, 0);
    EXPECT_EQ(stage.game().rt().count(TestRiver::kind_number), 1);
}

}  // namespace
}  // namespace pelg::board::test
