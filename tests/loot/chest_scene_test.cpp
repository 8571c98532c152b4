// A chest as the player meets it in the meadow: made by the script's `create` on the
// hero's way, it opens when he walks into it, spills the level's list and goes; drawn,
// it is the chest's own art on the board, not a stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "art/art_support.hpp"
#include "hero/hero.hpp"
#include "ids/loot_kinds.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "loot/chest.hpp"
#include "loot/jewels.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/sprites.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::loot::test {
namespace {

std::string at(long long frame, const std::string& action) { return std::to_string(frame) + " " + action + "\n"; }

// A chest made where the hero stands in the meadow; a chest that came out dark is
// tapped free, as the player would, and the freed one opens the same way.
TEST(ChestInTheMeadow, AChestMadeBeforeTheHeroOpensOnContactAndSpills) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(15));
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    const double before = levelflow_globals().stat_treasure_opened;
    const int jewels_before = game.rt().count(kind::jewel) + game.rt().count(kind::heart);
    game.script(at(game.frame(), "create chest " + std::to_string(h->x) + " " + std::to_string(h->y - 32)));
    game.step();
    if (Entity* locked = game.rt().first(kind::chest_dark_locked)) {
        for (int i = 0; i < 3; ++i) {
            game.script(at(game.frame(), "tap " + std::to_string(locked->x) + " " + std::to_string(locked->y)));
            game.step(3);
        }
        ASSERT_EQ(game.rt().count(kind::chest_dark_locked), 0);
    }
    const bool opened = game.step_until([&] { return levelflow_globals().stat_treasure_opened > before; }, 5);
    EXPECT_TRUE(opened);
    const bool gone =
        game.step_until([&] { return game.rt().count(kind::chest) + game.rt().count(kind::chest_dark) == 0; }, 60);
    EXPECT_TRUE(gone);
    EXPECT_EQ(levelflow_globals().stat_treasure_opened, before + 1);
    EXPECT_GE(game.rt().count(kind::jewel) + game.rt().count(kind::heart), jewels_before + 4)
        << "the meadow's list is four pickups at the least";
}

TEST(ChestInTheMeadow, IsDrawnInItsOwnArt) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(15));
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    // Away from the hero, so that it stays shut.
    const double cx = h->x < 384 ? h->x + 256 : h->x - 256, cy = h->y;
    game->script(at(game->frame(), "create chest_dark " + std::to_string(cx) + " " + std::to_string(cy)));
    game->step(2);
    const Entity* chest = game->rt().first(kind::chest_dark);
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(sprites().info(chest->sprite_index).placeholder);
    EXPECT_EQ(sprites().info(chest->sprite_index).name, "spr_chest_dark");

    pelg::test::TempDir dir;
    const std::string file = dir.file("chest.png");
    ASSERT_TRUE(gfx::screen_save(file));
    if (const char* keep = std::getenv("PELG_CHEST_SHOT"); keep && *keep)
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    art_test::Picture shot;
    ASSERT_TRUE(art_test::read_png(file, shot));
    // The dark chest's purple wood and its gold bands stand where it is.
    int purple = 0, gold = 0;
    const double vx = chest->x - game->rt().view().x, vy = chest->y - game->rt().view().y;
    for (int y = int(vy) - 40; y < int(vy) + 40; ++y)
        for (int x = int(vx) - 40; x < int(vx) + 40; ++x) {
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            const auto p = shot.at(x, y);
            purple += (p.r == 0x57 && p.g == 0x28 && p.b == 0x6e) ? 1 : 0;
            gold += (p.r == 0xf2 && p.g == 0xc2 && p.b == 0x30) ? 1 : 0;
        }
    EXPECT_GT(purple, 400);
    EXPECT_GT(gold, 60);
}

}  // namespace
}  // namespace pelg::loot::test
