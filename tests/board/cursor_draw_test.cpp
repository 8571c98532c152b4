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

}  // namespace
}  // namespace pelg::board::test
