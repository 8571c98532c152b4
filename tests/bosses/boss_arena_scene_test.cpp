// The boss arenas as a player meets them after a fall: the Last Wish ghost brings the hero
// back, the boss takes up its cycle, and the arena stands as still as before, its tiles and
// ponds where they were, unless its boss had the scroll running.
#include <gtest/gtest.h>

#include <string>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "bosses/boss_frame.hpp"
#include "death/player_ghost.hpp"
#include "state/frame_globals.hpp"
#include "hero/hero.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::bosses::test {
namespace {

TEST(BossArenaInPlay, AfterTheHerosRevivalTheArenaStillStandsStill) {
    for (int arena : {scene::level_forest_boss, scene::level_ruins_boss, scene::level_sea_boss}) {
        SCOPED_TRACE(arena);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(arena));
        auto* boss = static_cast<FramedBoss*>(game.rt().first(kind::boss));
        ASSERT_NE(boss, nullptr);
        game.step(150);  // the boss has come in and stands on the ground
        board::Controller* c = board::controller();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->world_speed, 0);
        hero::Hero* h = hero::the_hero();
        ASSERT_NE(h, nullptr);
        progression_globals().ability_slot_three = 4;  // Last Wish, with jewels to spend
        h->tmp_jewels = 500;
        progression_globals().energy = 0;
        game.step();
        auto* g = static_cast<death::PlayerGhost*>(game.rt().first(death::PlayerGhost::kind_number));
        ASSERT_NE(g, nullptr) << "the ghost rises";
        g->x = g->old_x = g->goal_x = h->x;
        g->y = g->old_y = g->goal_y = h->y;
        ASSERT_TRUE(game.step_until([&] { return game.rt().count(death::PlayerGhost::kind_number) == 0; }, 30));
        ASSERT_GT(progression_globals().energy, 0) << "revived";
        progression_globals().max_energy = progression_globals().energy = 100000;  // he stays up

        const Ref<board::Tile> tile(board::tile_at(192, 192));
        ASSERT_TRUE(tile);
        const double tx = tile->x, ty = tile->y;
        const int ponds = game.rt().count(kind::ruins_pond);
        for (int i = 0; i < 800; ++i) {
            game.step();
            ASSERT_EQ(c->last_scroll(), 0) << "frame " << i << " after the revival";
        }
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->x, tx);
        EXPECT_EQ(tile->y, ty);
        EXPECT_EQ(game.rt().count(kind::ruins_pond), ponds);
    }
}

}  // namespace
}  // namespace pelg::bosses::test
