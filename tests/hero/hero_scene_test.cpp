// The first level as the player meets it: in the scrolling meadow the hero stands on his
// start straight, walks up the one cell he can reach, and once the player lines the stair
// up with two swaps he walks on up the straight path into the random rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/tile.hpp"
#include "frame/frame_kinds.hpp"
#include "frame/game_state.hpp"
#include "hero/hero.hpp"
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
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 2 && G.control == 1; }, 300));
    game.script(std::to_string(game.frame() + 1) + " goto 15\n");
    ASSERT_TRUE(game.step_until(
        [&] { return game.rt().scene() == 15 && G.control == 1 && game.rt().count(kind::fade) == 0; }, 400));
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

}  // namespace
}  // namespace pelg::hero::test
