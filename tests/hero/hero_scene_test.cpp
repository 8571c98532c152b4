// The first level as the player meets it: in the scrolling meadow the hero stands on his
// start straight, walks up the one cell he can reach, and once the player lines the stair
// up with two swaps he walks on up the straight path into the random rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "art/art_support.hpp"
#include "board/controller.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/hero_index.hpp"
#include "support/temp_dir.hpp"

#include "board/tile.hpp"
#include "hero/hero.hpp"
#include "progression/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::hero::test {
namespace {

void drag(pelg::test::Game& game, const board::Tile& from, const board::Tile& to) {
    game.script(std::to_string(game.frame()) + " drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                std::to_string(to.x) + " " + std::to_string(to.y) + " 6\n");
    game.step(10);
}

TEST(MeadowHero, HeWalksTheScrollingMeadowOnceTheStairIsLinedUp) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(15));
    Hero* h = the_hero();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->new_direction, 90);  // against the flow
    EXPECT_EQ(h->x, 448);

    // The stair: straights at x 192, 320 and 448 a row apart; he reaches the next cell up.
    const Ref<board::Tile> low(board::tile_at(320, h->y - 256)), high(board::tile_at(192, h->y - 384));
    const Ref<board::Tile> slot1(board::tile_at(448, h->y - 256)), slot2(board::tile_at(448, h->y - 384));
    ASSERT_TRUE(low && high && slot1 && slot2);
    drag(game, *low.get(), *slot1.get());
    drag(game, *high.get(), *slot2.get());
    EXPECT_EQ(board::tile_at(448, slot2->y)->piece_kind, board::straight);

    // He walks up the lined-up column, carried down by the scroll as he goes.
    const double start_y = h->y;
    const Ref<board::Tile> top(board::tile_at(448, slot2->y));
    game.step(450);
    ASSERT_TRUE(top);
    EXPECT_LE(h->y, top->y + 1) << "hero at " << h->x << ", " << h->y << ", started " << start_y;
    EXPECT_EQ(h->player_kick, 0);
}

TEST(MeadowHero, HeIsDrawnInHisClassArt) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(15));
    Hero* h = the_hero();
    ASSERT_NE(h, nullptr);
    game->step(20);
    // His picture is his class picture from the atlas, not a stand-in.
    EXPECT_EQ(sprites().info(h->sprite_index).name, progression::hero_picture_name(progression_globals().player));
    EXPECT_FALSE(sprites().info(h->sprite_index).placeholder);

    // Hold the world still and compare the frame with him and without him.
    board::controller()->world_speed = 0;
    h->move_speed = 0;
    game->step();
    pelg::test::TempDir dir;
    auto shot = [&](const std::string& name, art_test::Picture& p) {
        const std::string file = dir.file(name);
        ASSERT_TRUE(gfx::screen_save(file));
        ASSERT_TRUE(art_test::read_png(file, p));
    };
    art_test::Picture with, without;
    shot("with.png", with);
    if (const char* keep = std::getenv("PELG_HERO_SHOT"); keep && *keep)
        std::filesystem::copy_file(dir.file("with.png"), keep, std::filesystem::copy_options::overwrite_existing);
    h->visible = false;
    game->step();
    shot("without.png", without);
    int differ = 0;
    std::set<unsigned> colours;
    for (int y = int(h->y) - 96; y < int(h->y) + 16; ++y)
        for (int x = int(h->x) - 48; x < int(h->x) + 48; ++x) {
            const auto a = with.at(x, y), b = without.at(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) {
                ++differ;
                colours.insert(unsigned(a.r) << 16 | unsigned(a.g) << 8 | a.b);
            }
        }
    EXPECT_GT(differ, 1000);        // a figure some 88 pixels tall, not a speck
    EXPECT_GE(colours.size(), 6u);  // outline, shades of his clothes, hair, skin
}

}  // namespace
}  // namespace pelg::hero::test
