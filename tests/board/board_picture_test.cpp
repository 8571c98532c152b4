// A small board drawn in the game's art through the offscreen GL path: the paths lie where
// the pieces open, turned by their rotations, and the swap's marks show over them. The
// picture is kept when PELG_BOARD_SHOT names a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "art/art_support.hpp"
#include "board/board_stage.hpp"
#include "platform/gfx/draw.hpp"

namespace pelg::board::test {
namespace {

using art_test::Picture;
using art_test::Pixel;

TEST(BoardPicture, PathsLieWhereThePiecesOpen) {
    std::unique_ptr<BoardStage> stage;
    try {
        stage = std::make_unique<BoardStage>(15, pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    // Eight rows of the meadow: every piece at several rotations, ground variants under
    // some, a lifted tile, and a drag held from one tile onto another.
    const int pieces[8][6][2] = {
        {{straight, 0}, {straight, 0}, {curve, 270}, {straight, 0}, {curve, 180}, {closed, 0}},
        {{closed, 0}, {closed, 0}, {straight, 90}, {closed, 0}, {straight, 90}, {closed, 0}},
        {{curve, 270}, {straight, 0}, {cross, 0}, {straight, 0}, {tee, 90}, {curve, 180}},
        {{straight, 90}, {closed, 0}, {straight, 90}, {closed, 0}, {closed, 0}, {straight, 90}},
        {{tee, 0}, {curve, 180}, {curve, 0}, {tee, 270}, {straight, 0}, {tee, 180}},
        {{straight, 90}, {curve, 0}, {curve, 90}, {straight, 90}, {closed, 0}, {straight, 90}},
        {{curve, 0}, {straight, 0}, {tee, 90}, {curve, 90}, {closed, 0}, {straight, 90}},
        {{closed, 0}, {closed, 0}, {straight, 90}, {closed, 0}, {closed, 0}, {curve, 0}},
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) {
            Tile* t = stage->lay(c, r + 1, pieces[r][c][0], pieces[r][c][1]);
            t->sheet = 61;
            t->underlay = 4 + (c * 3 + r * 5) % 4;
        }
    tile_at(BoardStage::cx(5), BoardStage::cy(6))->height = 12;
    stage->script_from_now("0 press 0 704 832\n2 move 0 448 960\n");
    stage->step(6);

    pelg::test::TempDir dir;
    const std::string file = dir.file("board.png");
    ASSERT_TRUE(gfx::screen_save(file));
    if (const char* keep = std::getenv("PELG_BOARD_SHOT"); keep && *keep)
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    Picture p;
    ASSERT_TRUE(art_test::read_png(file, p));
    ASSERT_GE(p.width, 768);
    ASSERT_GE(p.height, 1024);

    auto lum = [&](int x, int y) { return p.at(x, y).luminance(); };
    // The cross at (2, 3): its middle is path, its corner ground; the path is the lighter.
    const int cross_x = 320, cross_y = 320;
    EXPECT_GT(lum(cross_x, cross_y), lum(cross_x - 56, cross_y - 56) + 10);
    // A straight at 90 (2, 2) runs up and down: path at its top edge, ground at its left.
    EXPECT_GT(lum(320, 192 - 62), lum(256 + 2, 192) + 10);
    // A straight at 0 (1, 1) runs sideways: path at its left edge, ground at its top.
    EXPECT_GT(lum(128 + 2, 64), lum(192, 2) + 10);
    // A closed tile (0, 2) shows no path in its middle.
    EXPECT_LT(std::abs(lum(64, 192) - lum(64 - 56, 192 - 56)), 40);
}

}  // namespace
}  // namespace pelg::board::test
