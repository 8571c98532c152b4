// The level end as drawn: its statistics panel is one piece of planking inside its frame,
// with no seam where its turned pieces meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "art/art_support.hpp"
#include "board/board_stage.hpp"
#include "game/game.hpp"
#include "levelflow/level_end.hpp"
#include "platform/gfx/draw.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::levelflow::test {
namespace {

TEST(LevelEndPanel, ItsInsideRepeatsCellByCellUpToTheFrameWithNoSeamBetweenThePieces) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        GameHooks hooks = game_hooks();
        hooks.first_scene = board::test::stage_scene;
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn(), std::move(hooks));
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    game->rt().deactivate_all();
    input_globals().control = 1;
    board_globals().world_direction = 270;
    levelflow_globals().quest_list.clear();
    LevelEnd* end = game->rt().create<LevelEnd>(0, 0);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(game->step_until([&] { return end->show >= 3.5; }, 400));
    game->step();

    pelg::test::TempDir dir;
    const std::string file = dir.file("end.png");
    ASSERT_TRUE(gfx::screen_save(file));
    art_test::Picture shot;
    ASSERT_TRUE(art_test::read_png(file, shot));
    ASSERT_EQ(shot.width, 768);

    // The panel: 11 by 4 cells of 64 from (32, its first line - 32); its frame is 3 art pixels
    // (12 view pixels) wide. Within the frame the planking must repeat every cell, across
    // and down; the statistics' letters (any colour but the planks' two) are left out.
    const int first = static_cast<int>(level_end_layout(1024).panel);
    const int left = 32 + 12, right = 32 + 704 - 12, top = first - 32 + 12, bottom = first - 32 + 256 - 12;
    std::map<std::uint32_t, int> colours;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) ++colours[shot.at(x, y).rgb()];
    std::vector<std::pair<int, std::uint32_t>> by_count;
    for (const auto& [c, n] : colours) by_count.push_back({n, c});
    std::sort(by_count.rbegin(), by_count.rend());
    ASSERT_GE(by_count.size(), 2u);
    const std::uint32_t plank = by_count[0].second, grain = by_count[1].second;
    auto lettering = [&](const art_test::Pixel& p) { return p.rgb() != plank && p.rgb() != grain; };
    int across = 0, down = 0, compared = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const art_test::Pixel& p = shot.at(x, y);
            if (lettering(p)) continue;
            if (x + 64 < right && !lettering(shot.at(x + 64, y))) {
                ++compared;
                across += p.rgb() != shot.at(x + 64, y).rgb() ? 1 : 0;
            }
            if (y + 64 < bottom && !lettering(shot.at(x, y + 64))) down += p.rgb() != shot.at(x, y + 64).rgb() ? 1 : 0;
        }
    EXPECT_GT(compared, 100000);
    EXPECT_EQ(across, 0) << "pixels that differ from the cell beside them";
    EXPECT_EQ(down, 0) << "pixels that differ from the cell below them";
}

}  // namespace
}  // namespace pelg::levelflow::test
