// The skill button: arming and disarming a target ability with its yellow hint, the
// abilities that act at once, the cooldown with its shade and flash, and the lifetime
// count of uses, which an idle button never raises.
#include <gtest/gtest.h>

#include <string>

#include "abilities/abilities.hpp"
#include "abilities/shockwave.hpp"
#include "abilities/skill_button.hpp"
#include "board/controller.hpp"
#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "state/progression_globals.hpp"

namespace pelg::abilities::test {
namespace {

using hero::test::HeroStage;

constexpr double button_x = 460 + 56, button_y = 8 + 56;

struct ButtonStage {
    HeroStage s;
    hero::Hero* h = nullptr;
    SkillButton* button = nullptr;

    explicit ButtonStage(double ability, double level = 1, int scene = -1) : s(1024, scene) {
        s.lay_all("S90");
        progression_globals().ability_slot_two = ability;
        progression_globals().ability_level_two = level;
        progression_globals().ability_cooldown = progression::ability_cooldown_frames(ability, level);
        lifetime_globals().overall_skill_used = 0;
        h = s.hero_at(2, 8);
        button = static_cast<SkillButton*>(s.rt().create(SkillButton::kind_number, 460, 8));
        s.step(2);
    }
    void tap_button() {
        s.tap(button_x, button_y);
        s.step(3);
    }
    std::string shown_line() {
        MessageLine* m = static_cast<MessageLine*>(s.rt().first(MessageLine::kind_number));
        return m ? m->text[0] : std::string();
    }
};

TEST(SkillButton, ATargetAbilityIsArmedWithItsYellowHintAndDisarmedByTheNextPress) {
    ButtonStage b(progression::kFireball);
    b.tap_button();
    EXPECT_EQ(b.button->pressed, 1);
    EXPECT_EQ(b.shown_line(), text_get("AB_fireballtip"));
    MessageLine* m = static_cast<MessageLine*>(b.s.rt().first(MessageLine::kind_number));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color[0], SkillButton::hint_colour);
    b.tap_button();
    EXPECT_EQ(b.button->pressed, 0);
    b.tap_button();
    EXPECT_EQ(b.button->pressed, 1);
    // Arming and disarming is no use: nothing is counted and no cooldown runs.
    EXPECT_FALSE(b.button->cooling_down());
    EXPECT_EQ(lifetime_globals().overall_skill_used, 0);
}

TEST(SkillButton, ShoutBlastsAtOnceStartsTheCooldownAndCountsOneUse) {
    ButtonStage b(progression::kShout);
    const double cooldown = progression_globals().ability_cooldown;
    ASSERT_EQ(cooldown, 50 * 30);
    b.tap_button();
    EXPECT_EQ(b.s.rt().count(Shockwave::kind_number), 1);
    EXPECT_TRUE(b.button->cooling_down());
    EXPECT_EQ(b.h->status_slowness, 0);
    EXPECT_EQ(lifetime_globals().overall_skill_used, 1);
    // A press during the cooldown changes nothing.
    b.s.step(30);
    ASSERT_EQ(b.s.rt().count(Shockwave::kind_number), 0);
    b.tap_button();
    EXPECT_EQ(b.s.rt().count(Shockwave::kind_number), 0);
    b.s.step(200);
    EXPECT_EQ(lifetime_globals().overall_skill_used, 1);
    // Its end: the flash and idle again.
    ASSERT_TRUE(b.s.game().step_until([&] { return !b.button->cooling_down(); }, static_cast<int>(cooldown)));
    b.s.step();
    EXPECT_GT(b.button->flash, 0.5);
    EXPECT_EQ(b.button->pressed, 0);
    b.s.step(12);
    EXPECT_EQ(b.button->flash, 0);  // it shows for ten drawn frames
    EXPECT_EQ(lifetime_globals().overall_skill_used, 1);
}

TEST(SkillButton, ShoutWhileTheHeroIsThrownBackDoesNothing) {
    ButtonStage b(progression::kShout);
    b.h->player_kick = 1;
    b.tap_button();
    EXPECT_EQ(b.s.rt().count(Shockwave::kind_number), 0);
    EXPECT_FALSE(b.button->cooling_down());
    EXPECT_EQ(lifetime_globals().overall_skill_used, 0);
}

TEST(SkillButton, HolyShieldLastsThirtyFramesLongerOutOfAFight) {
    double shield[2] = {};
    for (int fighting = 0; fighting < 2; ++fighting) {
        ButtonStage b(progression::kHolyShield);  // 2 seconds at level 1
        b.h->player_combat = fighting;
        b.tap_button();
        shield[fighting] = b.h->timer(5);
        EXPECT_EQ(b.h->status_slow > 0, fighting == 0) << "the pose stops him only out of a fight";
        EXPECT_TRUE(b.button->cooling_down());
    }
    EXPECT_EQ(shield[0] - shield[1], 30);
    EXPECT_GT(shield[1], 50);
    EXPECT_LE(shield[1], 60);
}

TEST(SkillButton, WithoutAnAbilityOrWithInputOffAPressDoesNothing) {
    for (double control : {1.0, 0.0}) {
        SCOPED_TRACE(control);
        ButtonStage b(control == 1 ? 0 : progression::kFireball);
        input_globals().control = control;
        b.tap_button();
        EXPECT_EQ(b.button->pressed, 0);
        EXPECT_FALSE(b.button->cooling_down());
    }
}

TEST(SkillButton, AnIdleButtonNeverCountsAUseWhateverTheCooldownReads) {
    // Before the first class change the cooldown is 0; a broken save could hold -1. An
    // idle timer reads -1, never 0, and neither counts.
    for (double cooldown : {0.0, -1.0, 1500.0}) {
        SCOPED_TRACE(cooldown);
        ButtonStage b(cooldown == 1500 ? progression::kShout : 0);
        progression_globals().ability_cooldown = cooldown;
        b.s.step(100);
        EXPECT_EQ(lifetime_globals().overall_skill_used, 0);
    }
}

TEST(SkillButton, ATargetThatActsStartsTheCooldownTakesTheHintAwayAndCountsOnce) {
    ButtonStage b(progression::kSalvation);
    auto* foe = static_cast<foes::Enemy*>(b.s.rt().create(kind::enemy, HeroStage::cx(4), HeroStage::cy(4)));
    foe->max_energy = foe->energy = 40;
    foe->sprite_index = sprites().find("spr_enemy_slime");
    foe->attack = 0;
    // Unarmed, a press on the foe does nothing.
    b.s.tap(foe->x, foe->y);
    b.s.step(3);
    EXPECT_EQ(foe->salvation, 0);
    b.tap_button();
    b.s.tap(foe->x, foe->y);
    b.s.step(3);
    EXPECT_EQ(foe->salvation, 1000);
    EXPECT_TRUE(b.button->cooling_down());
    EXPECT_EQ(b.button->pressed, 1);  // armed until the cooldown ends
    EXPECT_EQ(lifetime_globals().overall_skill_used, 1);
    // A second press on it in the cooldown starts nothing more.
    b.s.tap(foe->x, foe->y);
    b.s.step(3);
    EXPECT_EQ(lifetime_globals().overall_skill_used, 1);
}

TEST(SkillButton, PersuasionTurnsTheTappedFoeIntoAChestForAShareOfItsExperience) {
    ButtonStage b(progression::kPersuasion, 3);  // value 1: 7 percent
    progression_globals().level = 2;
    progression_globals().experience = 0;
    levelflow_globals().stat_enemy_count = 0;
    auto* foe = static_cast<foes::Enemy*>(b.s.rt().create(kind::enemy, HeroStage::cx(4), HeroStage::cy(4)));
    foe->max_energy = foe->energy = 40;
    foe->level = 4;  // two above the hero: three times the experience
    foe->experience = 100;
    foe->item[0] = kind::jewel;
    foe->item_no[0] = 3;
    foe->sprite_index = sprites().find("spr_enemy_slime");
    foe->attack = 0;
    const Ref<Entity> held(foe);
    const double fx = foe->x, fy = foe->y;
    b.tap_button();
    EXPECT_EQ(b.shown_line(), text_get("AB_persuasiontip"));
    b.s.tap(fx, fy);
    b.s.step(3);
    EXPECT_FALSE(held);
    EXPECT_EQ(progression_globals().experience, 21);  // floor(3 x 100 x 7 / 100)
    EXPECT_EQ(b.s.rt().count(kind::experience), 1);
    Entity* chest = b.s.rt().first(kind::chest);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->x, fx);
    EXPECT_EQ(chest->y, fy);
    EXPECT_EQ(chest->timer(0), -1);  // no first-frame tile fix
    // Not a defeat: no counter and no drops.
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 0);
    EXPECT_EQ(b.s.rt().count(kind::jewel), 0);
    EXPECT_TRUE(b.button->cooling_down());
    EXPECT_EQ(lifetime_globals().overall_skill_used, 1);
}

// At sea (the sea, its boss's arena, the endless run's sea stage) the persuaded foe leaves a
// sea chest, made as one where the foe stood, so that it takes no first-frame tile fix
// either.
struct SeaCase {
    const char* name;
    int scene;
    double current_room;
};

class PersuasionAtSea : public ::testing::TestWithParam<SeaCase> {};

TEST_P(PersuasionAtSea, LeavesASeaChestOnTheFoesTileUntouched) {
    ButtonStage b(progression::kPersuasion, 3, GetParam().scene);
    frame_globals().current_room = GetParam().current_room;
    auto* foe = static_cast<foes::Enemy*>(b.s.rt().create(kind::enemy, HeroStage::cx(4), HeroStage::cy(4)));
    foe->max_energy = foe->energy = 40;
    foe->sprite_index = sprites().find("spr_enemy_slime");
    foe->attack = 0;
    b.s.step(2);  // the foe's own tile fix is done
    board::Tile* t = b.s.tile(4, 4);
    ASSERT_NE(t, nullptr);
    t->set_piece(board::straight, 90);
    b.tap_button();
    b.s.tap(foe->x, foe->y);
    b.s.step(3);
    ASSERT_EQ(b.s.rt().count(kind::sea_chest), 1);
    EXPECT_EQ(b.s.rt().count(kind::chest), 1) << "the sea chest alone";
    Entity* chest = b.s.rt().first(kind::sea_chest);
    EXPECT_EQ(chest->x, HeroStage::cx(4));
    EXPECT_EQ(chest->timer(0), -1);  // no first-frame tile fix
    b.s.step(3);
    EXPECT_EQ(t->piece_kind, board::straight);
    EXPECT_EQ(t->rotation, 90) << "the tile it stands on keeps its piece";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PersuasionAtSea,
                         ::testing::Values(SeaCase{"Sea", scene::level_sea, 0},
                                           SeaCase{"SeaBoss", scene::level_sea_boss, 0},
                                           SeaCase{"EndlessSea", scene::level_arcade, scene::level_sea}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkillButton, APressInTheStatusBandDoesNotCast) {
    ButtonStage b(progression::kSalvation);
    auto* foe = static_cast<foes::Enemy*>(b.s.rt().create(kind::enemy, 200, 100));
    foe->max_energy = foe->energy = 40;
    foe->sprite_index = sprites().find("spr_enemy_slime");
    b.tap_button();
    b.s.tap(200, 100);
    b.s.step(3);
    EXPECT_EQ(foe->salvation, 0);
    EXPECT_FALSE(b.button->cooling_down());
}

TEST(SkillButton, EveryAbilityHasItsOwnIconFrame) {
    std::array<bool, 25> seen{};
    for (int n = 1; n <= 25; ++n) {
        const int f = ability_image(n);
        ASSERT_GE(f, 0);
        ASSERT_LT(f, 25);
        EXPECT_FALSE(seen[static_cast<std::size_t>(f)]) << n;
        seen[static_cast<std::size_t>(f)] = true;
    }
    EXPECT_EQ(ability_image(3), 0);
    EXPECT_EQ(ability_image(23), 9);
    EXPECT_EQ(ability_image(1), 10);
    EXPECT_EQ(ability_image(0), -1);
    EXPECT_EQ(ability_image(26), -1);
}

}  // namespace
}  // namespace pelg::abilities::test
