// Death in the running game: the developer key K in the meadow brings the game over on
// the 31st frame with its two buttons on screen, and a revival in the tutorial level,
// whose board only follows the hero, lets the board follow him again.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "abilities/skill_button.hpp"
#include "art/art_support.hpp"
#include "board/controller.hpp"
#include "death/player_ghost.hpp"
#include "state/input_globals.hpp"
#include "frame/text_button.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/level_pause.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/drawn_texts.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::death::test {
namespace {

bool drawn(const std::string& text) {
    for (const gfx::DrawnText& t : gfx::drawn_texts().texts())
        if (t.text == text) return true;
    return false;
}

int button_count() { return rt().count(TextButton::kind_number); }

TEST(DeathInPlay, KeyKEmptiesTheHealthAndTheGameOverShowsItsButtonsOnTheThirtyFirstFrame) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_meadow));
    ASSERT_NE(hero::the_hero(), nullptr);
    const int before = button_count();
    gfx::drawn_texts().set_recording(true);
    game.script(std::to_string(game.frame()) + " key K\n");
    game.step();  // the key, and the first frame down
    EXPECT_LE(progression_globals().energy, 0);
    EXPECT_TRUE(hero::the_hero()->lies_down());
    game.step(29);
    EXPECT_EQ(button_count(), before);
    EXPECT_FALSE(drawn("Restart Level"));
    game.step();
    EXPECT_EQ(button_count(), before + 2);
    EXPECT_TRUE(drawn("Restart Level"));
    EXPECT_TRUE(drawn("World Map"));
    gfx::drawn_texts().set_recording(false);
}

TEST(DeathInPlay, AfterARevivalInTheTutorialTheBoardFollowsTheHeroAgain) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_tutorial));
    board::Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    game.step(5);
    ASSERT_GT(c->world_speed, 0) << "the board follows the hero before he falls";
    progression_globals().ability_slot_three = 4;
    h->tmp_jewels = 50;
    progression_globals().energy = 0;
    game.step();
    auto* g = static_cast<PlayerGhost*>(rt().first(PlayerGhost::kind_number));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(c->world_speed, 0);
    g->x = g->old_x = g->goal_x = h->x;
    g->y = g->old_y = g->goal_y = h->y;
    game.step(2);
    ASSERT_EQ(rt().count(PlayerGhost::kind_number), 0);
    EXPECT_GT(c->world_speed, 0) << "the board follows him again";
    EXPECT_EQ(input_globals().control, 1);
}

TEST(DeathInPlay, TheEndlessGameOverTakesThePauseAndSkillButtonsOffTheScreen) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_arcade));
    ASSERT_NE(hero::the_hero(), nullptr);
    ASSERT_EQ(rt().count(abilities::SkillButton::kind_number), 1);
    ASSERT_EQ(rt().count(menus::PauseButton::kind_number), 1);
    game.script(std::to_string(game.frame()) + " key K\n");
    game.step(31);
    ASSERT_GT(button_count(), 0) << "the game over is on screen";
    EXPECT_EQ(rt().count(abilities::SkillButton::kind_number), 0);
    EXPECT_EQ(rt().count(menus::PauseButton::kind_number), 0);
}

// The endless run's result card draws the card's hearts beside the portrait (from x 228),
// not over it where the status band's hearts stand (from x 40).
TEST(DeathInPlay, TheEndlessResultCardDrawsItsHeartsBesideThePortrait) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(scene::level_arcade));
    ASSERT_NE(hero::the_hero(), nullptr);
    game->script(std::to_string(game->frame()) + " key K\n");
    game->step(60);
    pelg::test::TempDir dir;
    const std::string file = dir.file("card.png");
    ASSERT_TRUE(gfx::screen_save(file));
    art_test::Picture p;
    ASSERT_TRUE(art_test::read_png(file, p));
    const double row = 0.3 * game->rt().view().h - 32;
    // A heart is red: count red pixels in the first heart's place and in the band's.
    const auto reds = [&](int x0) {
        int n = 0;
        for (int y = static_cast<int>(row) - 14; y < row + 14; ++y)
            for (int x = x0 - 14; x < x0 + 14; ++x) {
                const auto& c = p.at(x, y);
                n += c.r > 150 && c.g < 90 && c.b < 90;
            }
        return n;
    };
    EXPECT_GT(reds(228), 20) << "the card's first heart";
    EXPECT_EQ(reds(40), 0) << "no heart over the portrait's frame";
}

}  // namespace
}  // namespace pelg::death::test
