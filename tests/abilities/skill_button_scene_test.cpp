// The skill button as the player meets it in the meadow: a trickster with Fireball taps
// the button, taps a foe below the status band, and the fireball flies, burns the foe,
// starts the cooldown and counts the first use, which earns its achievement. The drawn
// frames show the button, its icon, its shade and the flying fireball from the atlas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "abilities/fireball.hpp"
#include "abilities/skill_button.hpp"
#include "art/art_support.hpp"
#include "foes/enemy.hpp"
#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::abilities::test {
namespace {

void tap(pelg::test::Game& game, double x, double y) {
    game.tap_now(x, y);
    game.step(3);
}

TEST(SkillButtonInALevel, AFireballFromTheButtonBurnsTheTappedFoeAndEarnsTheFirstSkillAchievement) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ProgressionGlobals& g = progression_globals();
    g.player = 25;  // a mage
    g.ability_slot_one = 21;
    g.ability_slot_two = 22;
    g.ability_level_two = 4;  // two fireballs of 5.5
    frame_globals().overall_skill_used = 0;
    ASSERT_TRUE(game->goto_from_menu(15));
    EXPECT_EQ(g.ability_cooldown, 54 * 30);  // taken by the hero at the level's start
    SkillButton* button = skill_button();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(sprites().info(button->sprite_index).placeholder);

    auto* foe = static_cast<foes::Enemy*>(game->rt().create(kind::enemy, 200, 520));
    foe->max_energy = foe->energy = foe->lost_energy = 100;
    foe->sprite_index = sprites().find("spr_enemy_slime");
    foe->attack = 0;
    const Ref<Entity> held(foe);

    tap(*game, 460 + 56, 8 + 56);
    EXPECT_EQ(button->pressed, 1);
    tap(*game, foe->x - game->rt().view().x, foe->y - game->rt().view().y);
    EXPECT_EQ(game->rt().count(Fireball::kind_number), 2);
    EXPECT_TRUE(button->cooling_down());
    EXPECT_EQ(frame_globals().overall_skill_used, 1);

    // The frame while they fly: the button with its icon and shade, the fireballs.
    game->step(6);
    pelg::test::TempDir dir;
    const std::string file = dir.file("fireball.png");
    ASSERT_TRUE(gfx::screen_save(file));
    if (const char* keep = std::getenv("PELG_SKILL_SHOT"); keep && *keep)
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    art_test::Picture shot;
    ASSERT_TRUE(art_test::read_png(file, shot));
    // The shade over the button's upper part is darker than the ring's gold below it.
    const auto shade = shot.at(460 + 56, 8 + 20), clear = shot.at(460 + 56, 8 + 106);
    EXPECT_LT(int(shade.r) + shade.g + shade.b, int(clear.r) + clear.g + clear.b);

    ASSERT_TRUE(game->step_until([&] { return game->rt().count(Fireball::kind_number) == 0; }, 300));
    game->step(15);
    ASSERT_TRUE(held);
    EXPECT_NEAR(foe->energy, 100 - 11, 1e-9);
    EXPECT_EQ(frame_globals().overall_skill_used, 1);
    EXPECT_TRUE(achievement_earned(25));
    EXPECT_FALSE(achievement_earned(26));
}

}  // namespace
}  // namespace pelg::abilities::test
