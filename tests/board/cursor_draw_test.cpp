// The marks the cursor draws in the overlay layer: the pick, the preview of the result,
// refusals, and nothing at all for a short tap or while input is locked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_stage.hpp"
#include "board/tile_occupy.hpp"
#include "state/input_globals.hpp"

namespace pelg::board::test {
namespace {

struct Mark {
    std::string name;
    int frame;
    double x, y, angle, alpha;
    gfx::Colour tint;
    friend bool operator==(const Mark&, const Mark&) = default;
};
std::ostream& operator<<(std::ostream& os, const Mark& m) {
    return os << m.name << "[" << m.frame << "] at " << m.x << ", " << m.y << " turned " << m.angle << " alpha "
              << m.alpha << " tint " << m.tint;
}

class CursorDrawing : public ::testing::Test {
protected:
    DrawRecorder rec;
    std::unique_ptr<BoardStage> stage;

    void SetUp() override {
        gfx::set_renderer(&rec);
        boot(stage_scene);
    }
    void TearDown() override {
        stage.reset();
        gfx::set_renderer(nullptr);
    }
    void boot(int scene) {
        stage.reset();
        stage = std::make_unique<BoardStage>(scene);
        gfx::set_renderer(&rec);
        stage->lay_board(straight);
    }
    // The overlay pictures of the last frame.
    std::vector<Mark> marks() const {
        std::vector<Mark> out;
        for (const auto& d : rec.draws)
            if (d.overlay)
                out.push_back({sprites().info(d.d.sprite).name, static_cast<int>(d.d.frame), d.d.x, d.d.y, d.d.angle,
                               d.d.alpha, d.d.tint});
        return out;
    }
    static Mark pick_mark(int c, int r, double alpha = 1) {
        return {"spr_cursor", 0, BoardStage::cx(c), BoardStage::cy(r), 0, alpha, gfx::c_white};
    }
    static Mark refusal(int c, int r) {
        return {"spr_cursor", 1, BoardStage::cx(c), BoardStage::cy(r), 0, 1, gfx::c_white};
    }
};

TEST_F(CursorDrawing, AShortTapShowsNothingAndARestingFingerShowsTheFaintMark) {
    stage->press(2, 4);
    EXPECT_TRUE(marks().empty()) << "the press frame";
    stage->move_to(2, 4);
    EXPECT_TRUE(marks().empty()) << "the second frame";
    stage->move_to(2, 4);
    EXPECT_EQ(marks(), (std::vector<Mark>{pick_mark(2, 4, 0.6)}));
    stage->release(2, 4);
    EXPECT_TRUE(marks().empty());
}

TEST_F(CursorDrawing, AValidHoldShowsThePickAndItsPieceInBlackOnTheTarget) {
    Tile* pick = tile_at(BoardStage::cx(2), BoardStage::cy(4));
    pick->set_piece(curve, 270);
    pick->sheet = 64;
    stage->press(2, 4);
    stage->move_to(3, 5);
    stage->move_to(3, 5);
    EXPECT_EQ(marks(), (std::vector<Mark>{pick_mark(2, 4),
                                          {"spr_tile_dark_forest", curve, BoardStage::cx(3), BoardStage::cy(5), 270,
                                           0.5, gfx::c_black}}));
}

TEST_F(CursorDrawing, AnInvalidTargetShowsTheRefusalMarkOnIt) {
    stage->put<TestRock>(3, 5);
    stage->press(2, 4);
    stage->move_to(3, 5);
    stage->move_to(3, 5);
    EXPECT_EQ(marks(), (std::vector<Mark>{pick_mark(2, 4), refusal(3, 5)}));
}

TEST_F(CursorDrawing, AReservedTileShowsTheRefusalMarkAfterThePress) {
    stage->game().rt().create<TileOccupy>(BoardStage::cx(2), BoardStage::cy(4));
    stage->press(2, 4);
    stage->step(2);
    EXPECT_EQ(marks(), (std::vector<Mark>{refusal(2, 4)}));
}

TEST_F(CursorDrawing, NothingShowsWhileInputIsLockedUnlessAGhostWalks) {
    stage->press(2, 4);
    stage->move_to(3, 5);
    stage->move_to(3, 5);
    ASSERT_FALSE(marks().empty());
    input_globals().control = 0;
    stage->move_to(3, 5);
    EXPECT_TRUE(marks().empty());
    stage->put<TestGhost>(5, 7);
    stage->move_to(3, 5);
    EXPECT_FALSE(marks().empty());
}

TEST_F(CursorDrawing, InTheSwampABridgeOverAStraightRiverPreviewsTheBridgeAcrossIt) {
    boot(23);
    if (Tile* t = tile_at(BoardStage::cx(2), BoardStage::cy(4))) t->destroy();
    stage->lay_as<TestBridge>(2, 4);
    auto* river = stage->put<TestRiver>(3, 5);
    river->rotation = 90;
    stage->press(2, 4);
    stage->move_to(3, 5);
    stage->move_to(3, 5);
    EXPECT_EQ(marks(), (std::vector<Mark>{
                           pick_mark(2, 4),
                           {"spr_swamp_bridge", 0, BoardStage::cx(3), BoardStage::cy(5), 180, 0.5, gfx::c_black}}));
    // Over a bend the drop is invalid: the refusal shows instead.
    river->bend = 1;
    stage->move_to(3, 5);
    EXPECT_EQ(marks(), (std::vector<Mark>{pick_mark(2, 4), refusal(3, 5)}));
}

// The picked piece under the finger: where the world layer draws its path picture in the
// frame just run, and whether that came after every other tile's pictures.
struct Carried {
    bool drawn = false;
    double x = 0, y = 0;
    bool in_front = false;
};

class CarriedPiece : public CursorDrawing {
protected:
    Tile* pick = nullptr;
    void SetUp() override {
        CursorDrawing::SetUp();
        pick = tile_at(BoardStage::cx(2), BoardStage::cy(4));
        ASSERT_NE(pick, nullptr);
        pick->set_piece(curve, 270);
        pick->sheet = 64;
    }
    Carried carried() const {
        Carried c;
        // The only curve on a board of straights (its sheet stays with the cell it leaves).
        std::size_t at = 0, last_other = 0;
        for (std::size_t i = 0; i < rec.draws.size(); ++i) {
            const auto& d = rec.draws[i].d;
            if (!rec.draws[i].overlay && d.frame == double{curve} && d.angle == 270 &&
                sprites().info(d.sprite).name.rfind("spr_tile", 0) == 0) {
                c = {true, d.x, d.y, false};
                at = i;
            }
        }
        // The other tiles' pictures: those drawn anywhere but where the piece is.
        for (std::size_t i = 0; i < rec.draws.size(); ++i) {
            const auto& d = rec.draws[i].d;
            if (!rec.draws[i].overlay && (d.x != c.x || d.y != c.y) &&
                sprites().info(d.sprite).name.rfind("spr_tile", 0) == 0)
                last_other = i;
        }
        c.in_front = c.drawn && at > last_other;
        return c;
    }
    void finger(const char* verb, double x, double y) {
        stage->script_from_now(std::string("0 ") + verb + " 0 " + std::to_string(x) + " " + std::to_string(y));
        stage->step();
    }
};

TEST_F(CarriedPiece, ThePickFollowsTheFingerWithinThePlayAreaAndGlidesIntoItsNewCell) {
    // Taken up 10 pixels right of and 6 below its centre: the piece keeps that grip.
    const double grip_x = BoardStage::cx(2) + 10, grip_y = BoardStage::cy(4) + 6;
    struct Step {
        const char* verb;
        double x, y;
        double drawn_x, drawn_y;
        bool away;  // drawn away from its cell, in front of the other tiles
    };
    const Step steps[] = {
        {"press", grip_x, grip_y, BoardStage::cx(2), BoardStage::cy(4), false},  // a short tap shows nothing
        {"move", grip_x + 30, grip_y, BoardStage::cx(2), BoardStage::cy(4), false},
        {"move", grip_x + 60, grip_y + 20, BoardStage::cx(2) + 60, BoardStage::cy(4) + 20, true},
        {"move", 300, 40, 290, 192, true},   // over the status band: held below it
        {"move", 767, 500, 704, 494, true},  // past the right edge: held whole on the board
        {"move", BoardStage::cx(4) + 30, grip_y, BoardStage::cx(4) + 20, BoardStage::cy(4), true},
        // Let go over the tile two cells on: the swap is made and the piece glides in,
        // landing from its swap lift as it goes.
        {"release", BoardStage::cx(4) + 30, grip_y, BoardStage::cx(4) + 15, BoardStage::cy(4) - 12, true},
        {nullptr, 0, 0, BoardStage::cx(4) + 10, BoardStage::cy(4) - 8, true},
        {nullptr, 0, 0, BoardStage::cx(4) + 5, BoardStage::cy(4) - 4, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.verb ? st.verb : "after") + " " + std::to_string(st.x) + ", " +
                     std::to_string(st.y));
        if (st.verb) finger(st.verb, st.x, st.y);
        else stage->step();
        const Carried c = carried();
        ASSERT_TRUE(c.drawn);
        EXPECT_DOUBLE_EQ(c.x, st.drawn_x);
        EXPECT_DOUBLE_EQ(c.y, st.drawn_y);
        EXPECT_EQ(c.in_front, st.away);
    }
    EXPECT_EQ(pick->x, BoardStage::cx(4)) << "the swap itself is the cursor's as ever";
    EXPECT_EQ(stage->game().global("stat_tiles_swapped").number(), 1);
    stage->step();
    const Carried settled = carried();
    EXPECT_EQ(settled.x, BoardStage::cx(4));
    EXPECT_EQ(settled.y, BoardStage::cy(4)) << "it has landed as a swapped tile does";
    EXPECT_FALSE(settled.in_front);
}

TEST_F(CarriedPiece, ARefusedDropGlidesBackIntoItsOwnCellAndItsCellShowsNoPieceWhileCarried) {
    stage->put<TestRock>(3, 5);
    finger("press", BoardStage::cx(2), BoardStage::cy(4));
    stage->step(2);
    finger("move", BoardStage::cx(3), BoardStage::cy(5));
    ASSERT_TRUE(carried().in_front);
    // Only the piece under the finger shows its path: none is drawn in its cell.
    for (const auto& d : rec.at(BoardStage::cx(2), BoardStage::cy(4), false))
        EXPECT_NE(d.sprite, tile_sheet_sprite(64)) << sprites().info(d.sprite).name;
    finger("release", BoardStage::cx(3), BoardStage::cy(5));
    EXPECT_EQ(pick->x, BoardStage::cx(2)) << "nothing swapped";
    const double dx = BoardStage::cx(3) - BoardStage::cx(2), dy = BoardStage::cy(5) - BoardStage::cy(4);
    for (int left = 3; left >= 0; --left) {
        SCOPED_TRACE(left);
        const Carried c = carried();
        EXPECT_DOUBLE_EQ(c.x, BoardStage::cx(2) + dx * left / 4);
        EXPECT_DOUBLE_EQ(c.y, BoardStage::cy(4) + dy * left / 4);
        EXPECT_EQ(c.in_front, left > 0);
        stage->step();
    }
}

}  // namespace
}  // namespace pelg::board::test
