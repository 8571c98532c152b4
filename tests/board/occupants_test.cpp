// What stands on a tile shapes it: closing and opening (`object_check_tile`), opening
// toward free neighbours (`object_check_neighbor`), the `block` parent and the
// reservation marker.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "board/block.hpp"
#include "board/board_stage.hpp"
#include "board/tile_occupants.hpp"
#include "board/tile_occupy.hpp"
#include "ids/board_kinds.hpp"

namespace pelg::board::test {
namespace {

// The plainest concrete block: it adds a mask and an empty drawing and leaves all other behaviour
// to Block, so the tests below see the parent's own rules.
class BlockChild : public Block {
public:
    static constexpr KindNumber kind_number = 9179;
    static constexpr const char* kind_name = "test_block_child";
    BlockChild() {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -16;
        mask.right = mask.bottom = 16;
    }
    void on_draw() override {}
};
// A block that keeps a depth of its own and closes its tile, as many children do.
class ClosingBlock : public BlockChild {
public:
    static constexpr KindNumber kind_number = 9180;
    static constexpr const char* kind_name = "test_closing_block";
    // The parent runs first, so 1500 is the last depth written at creation.
    void on_create() override {
        BlockChild::on_create();
        depth = 1500;
    }
    // Replaces the parent's handler without calling it, so nothing Block does on its timers
    // happens for this child; closing takes the place of opening.
    void on_timer(int n) override {
        if (n == 11) object_check_tile(*this, CheckTile::close);
    }
};
// Registered during static initialisation, before the tests run. The && keeps the order:
// BlockChild comes first because ClosingBlock names it as its parent.
const bool registered = register_kind<BlockChild, Block>() && register_kind<ClosingBlock, BlockChild>();

TEST(CheckTile, ClosesAnyTileAndOpensOnlyClosedOnes) {
    BoardStage stage;
    Tile* t = stage.lay(2, 4, cross);
    auto* rock = stage.put<TestRock>(2, 4, 20, -30);  // anywhere in the cell counts
    object_check_tile(*rock, CheckTile::close);
    EXPECT_EQ(t->piece_kind, closed);
    EXPECT_EQ(t->rotation, 0);
    EXPECT_EQ(t->openings(), Openings{});

    t->set_piece(tee, 270);
    // Kept to show that the refused opening leaves the sides alone as well as the piece.
    const Openings before = t->openings();
    object_check_tile(*rock, CheckTile::open);
    EXPECT_EQ(t->piece_kind, tee) << "an open tile stays as it is";
    EXPECT_EQ(t->openings(), before);

    // A closed tile opens into a straight, a curve or a tee at any of the four angles.
    std::map<std::pair<int, double>, int> seen;
    // Three pieces at four angles make 12 outcomes, so 3000 rounds give about 250 of each. One
    // standard deviation is about 15, which leaves the margin of 80 wide enough for chance.
    for (int i = 0; i < 3000; ++i) {
        // Closed again each round, because an open tile is left as it is and every later round
        // would only repeat the first result.
        t->set_piece(closed, 0);
        object_check_tile(*rock, 1.0);
        ASSERT_TRUE(t->piece_kind == straight || t->piece_kind == curve || t->piece_kind == tee) << t->piece_kind;
        Openings o;
        // The sides are worked out afresh from kind and rotation, so the tile's stored openings
        // cannot lag behind the piece it shows.
        ASSERT_TRUE(piece_openings(t->piece_kind, t->rotation, o));
        ASSERT_EQ(t->openings(), o);
        ++seen[{t->piece_kind, t->rotation}];
    }
    EXPECT_EQ(seen.size(), 12u);
    for (const auto& [piece, n] : seen) EXPECT_NEAR(n, 250, 80) << piece.first << " at " << piece.second;
}

TEST(CheckTile, WithoutATileOrWithAnUnknownModeNothingHappens) {
    BoardStage stage;
    Tile* t = stage.lay(2, 4, curve, 180);
    // No tile is laid at column 4, so both calls have nothing to work on and must simply return.
    auto* away = stage.put<TestRock>(4, 4);
    object_check_tile(*away, CheckTile::close);
    object_check_neighbor(*away);
    auto* on = stage.put<TestRock>(2, 4);
    object_check_tile(*on, 2.0);
    object_check_tile(*on, -1.0);
    // A value between the modes must not be rounded to one or taken as true.
    object_check_tile(*on, 0.5);
    EXPECT_EQ(t->piece_kind, curve);
    EXPECT_EQ(t->rotation, 180);
}

// Sides by letter: R right, U up, L left, D down; for a piece, the sides it opens.
std::string sides(const Tile& t) {
    std::string s;
    if (t.open_right) s += 'R';
    if (t.open_up) s += 'U';
    if (t.open_left) s += 'L';
    if (t.open_down) s += 'D';
    return s;
}

// One layout around the tile under test, with sides given as the letters of sides(); an empty
// string means none. A side is free only when it holds a tile and nothing solid stands there.
// Letters in blocked must also be in tiles, because the rock is put down while the tile is laid.
struct NeighbourCase {
    const char* name;
    const char* tiles;      // neighbours that hold a tile
    const char* blocked;    // of those, the ones with something solid at their centre
    const char* must_open;  // sides every result opens
    std::set<int> kinds;    // the pieces that may come
    bool only_straight_at_zero = false;
};

// With no free side the piece is a cross, two opposite free sides give a straight, and one free
// side or two adjacent ones start from a curve that may grow.
const NeighbourCase neighbour_cases[] = {
    {"no neighbour at all", "", "", "RULD", {cross}},
    {"every neighbour solid", "RULD", "RULD", "RULD", {cross}},
    {"one free side", "RULD", "ULD", "R", {curve, tee, cross}},
    {"one free side, the others off the board", "D", "", "D", {curve, tee, cross}},
    {"left and right free", "RL", "", "RL", {straight}, true},
    {"up and down free", "RULD", "RL", "UD", {straight}},
    {"right and up free", "RU", "", "RU", {curve, tee, cross}},
    {"left and down free", "RULD", "RU", "LD", {curve, tee, cross}},
};

TEST(CheckNeighbor, OpensTowardFreeNeighbours) {
    for (const NeighbourCase& c : neighbour_cases) {
        BoardStage stage;
        const int col = 2, row = 4;
        Tile* t = stage.lay(col, row, closed);
        auto lay_side = [&](char side) {
            // Rows grow downward, so D adds one and U takes one: from (2, 4), U lays its tile at
            // (2, 3).
            const int dc = side == 'R' ? 1 : side == 'L' ? -1 : 0;
            const int dr = side == 'D' ? 1 : side == 'U' ? -1 : 0;
            stage.lay(col + dc, row + dr, straight);
            if (std::string(c.blocked).find(side) != std::string::npos) stage.put<TestRock>(col + dc, row + dr);
        };
        for (const char* s = c.tiles; *s; ++s) lay_side(*s);
        auto* caller = stage.put<TestEnemy>(col, row);  // itself solid: the caller never counts
        std::map<int, int> kinds;
        for (int i = 0; i < 600; ++i) {
            t->set_piece(closed, 0);
            object_check_neighbor(*caller);
            ++kinds[t->piece_kind];
            const std::string open = sides(*t);
            // Only the required sides are looked for; a piece may open others too, as a tee must
            // when one side is free.
            for (const char* m = c.must_open; *m; ++m)
                ASSERT_NE(open.find(*m), std::string::npos) << c.name << ": got " << open;
            ASSERT_TRUE(c.kinds.count(t->piece_kind)) << c.name << ": kind " << t->piece_kind;
            if (c.only_straight_at_zero) {
                ASSERT_EQ(t->rotation, 0) << c.name;
            }
        }
        // The loop proves that no unexpected piece came; this proves that each allowed one did. It
        // stands before the lookups below because reading a missing key from the map would add it.
        EXPECT_EQ(kinds.size(), c.kinds.size()) << c.name;
        // Of 600 rounds about 360 stay curves and 120 become tees. The share of crosses is what
        // remains, so it needs no check of its own.
        if (c.kinds.size() == 3) {
            // A curve grows into a tee or a cross with chance 0.4, each half of that.
            EXPECT_NEAR(kinds[curve] / 600.0, 0.6, 0.07) << c.name;
            EXPECT_NEAR(kinds[tee] / 600.0, 0.2, 0.06) << c.name;
        }
    }
}

TEST(CheckNeighbor, ACurveTowardOneSideTakesEitherOfItsTwoRotations) {
    BoardStage stage;
    Tile* t = stage.lay(2, 4, closed);
    stage.lay(2, 3, straight);  // only up is free
    auto* caller = stage.put<TestEnemy>(2, 4);
    std::map<double, int> rotations;
    for (int i = 0; i < 800; ++i) {
        t->set_piece(closed, 0);
        object_check_neighbor(*caller);
        // Every round counts, whatever piece came, so a tee or cross grown from the curve must
        // also report one of the two rotations.
        ++rotations[t->rotation];
    }
    // Asserted before the counts are read, since indexing would quietly add a rotation that never
    // came.
    ASSERT_EQ(rotations.size(), 2u);
    EXPECT_NEAR(rotations[0], 400, 70);
    EXPECT_NEAR(rotations[90], 400, 70);
}

// The framework builds a new fixture for each test, so no blocks or tiles carry over from one to
// the next.
class BlockTest : public ::testing::Test {
protected:
    BoardStage stage;
};

TEST_F(BlockTest, OpensAClosedTileTwoFramesAfterItAppears) {
    Tile* t = stage.lay(2, 4, closed);
    stage.put<BlockChild>(2, 4);
    stage.step();
    EXPECT_EQ(t->piece_kind, closed);
    stage.step();
    EXPECT_NE(t->piece_kind, closed);
}

TEST_F(BlockTest, AChildMayCloseItsTileInsteadAndKeepItsOwnDepth) {
    Tile* t = stage.lay(2, 4, cross);
    auto* b = stage.put<ClosingBlock>(2, 4);
    auto* plain = stage.put<BlockChild>(3, 5);
    // Laid after its block, which is fine only because no frame has run yet; a block that finds no
    // tile in a step is removed, and plain is read after the steps.
    stage.lay(3, 5, straight);
    stage.step(2);
    EXPECT_EQ(t->piece_kind, closed);
    EXPECT_EQ(b->depth, 1500);
    EXPECT_EQ(plain->depth, -plain->y) << "lower on the screen, drawn in front";
}

TEST_F(BlockTest, LeavesWhenNoTileLiesUnderIt) {
    Tile* t = stage.lay(2, 4, straight);
    // Held through a Ref, which turns false once the block is gone, where a plain pointer would
    // dangle.
    Ref<Entity> b(stage.put<BlockChild>(2, 4));
    stage.step();
    // The first step shows that the block stays while its tile is there, so its leaving below is
    // due to the tile.
    EXPECT_TRUE(b);
    t->destroy();
    stage.step();
    EXPECT_FALSE(b);
}

TEST_F(BlockTest, ItsRemovalMakesAWaitingHeroChooseAgainNextFrame) {
    stage.lay(2, 4, straight);
    auto* h = stage.put<TestHero>(1, 4);
    auto* b = stage.put<BlockChild>(2, 4);
    h->player_wait = 0;
    b->destroy();
    // Read straight after destroy, with no step between: the removal itself sets the timer, and -1
    // means it is not running.
    EXPECT_EQ(h->timer(7), -1) << "a walking hero is left alone";
    auto* b2 = stage.put<BlockChild>(2, 4);
    h->player_wait = 1;
    b2->destroy();
    EXPECT_EQ(h->timer(7), 1);
}

TEST_F(BlockTest, IsSolidAndScrolls) {
    auto* b = stage.put<BlockChild>(2, 4);
    EXPECT_TRUE(b->is(kind::rigid));
    EXPECT_TRUE(b->is(kind::move));
    auto* d = stage.put<TestDenier>(2, 4);
    EXPECT_TRUE(d->is(kind::rigid)) << "whatever denies the pick-up is solid too";
}

// The cases sit one pixel either side of each limit: x of -15 stays and -16 goes, 783 stays and
// 784 goes, y of 1423 stays and 1424 goes. The limit itself already counts as outside.
TEST(Reservation, LeavesOnceWhollyOutsideTheSceneAndNotBefore) {
    struct Case {
        double x, y;
        bool stays;
    };
    const Case cases[] = {
        {320, 448, true},  {-15, 448, true},  {-16, 448, false},  {783, 448, true},
        {784, 448, false}, {320, 1423, true}, {320, 1424, false}, {320, -16, false},
    };
    for (const Case& c : cases) {
        BoardStage stage;
        // Created at raw coordinates rather than put into a cell, because the limits are tested to
        // the pixel.
        Ref<Entity> r(stage.game().rt().create<TileOccupy>(c.x, c.y));
        stage.step();
        EXPECT_EQ(static_cast<bool>(r), c.stays) << c.x << ", " << c.y;
        // The marker may be gone by now, and its properties can be read only while the Ref still
        // holds it.
        if (r) {
            EXPECT_TRUE(r->is(kind::rigid));
            EXPECT_FALSE(r->visible);
        }
    }
}

}  // namespace
}  // namespace pelg::board::test
