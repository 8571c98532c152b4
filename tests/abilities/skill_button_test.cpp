// The skill button: arming and disarming a target ability with its yellow hint, the
// abilities that act at once, the cooldown with its shade and flash, and the lifetime
// count of uses, which an idle button never raises.
#include <gtest/gtest.h>

#include <string>

#include "abilities/abilities.hpp"
#include "abilities/shockwave.hpp"
#include "abilities/skill_button.hpp"
#include "board/controller.hpp"
#include "foes/enemy.hpp"
#include "frame/frame_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::abilities::test {
namespace {

using hero::test::HeroStage;

constexpr double button_x = 460 + 56, button_y = 8 + 56;

struct ButtonStage {
    HeroStage s;
    hero::Hero* h = nullptr;
    SkillButton* button = nullptr;

    ButtonStage(double ability, double level = 1) {
        s.lay_all("S90");
        progression_globals().ability_slot_two = ability;
        progression_globals().ability_level_two = level;
        progression_globals().ability_cooldown = progression::ability_cooldown_frames(ability, level);
        frame_globals().overall_skill_used = 0;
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
    EXPECT_EQ(frame_globals().overall_skill_used, 0);
}

TEST(SkillButton, ShoutBlastsAtOnceStartsTheCooldownAndCountsOneUse) {
    ButtonStage b(progression::kShout);
    const double cooldown = progression_globals().ability_cooldown;
    ASSERT_EQ(cooldown, 50 * 30);
    b.tap_button();
    EXPECT_EQ(b.s.rt().count(Shockwave::kind_number), 1);
    EXPECT_TRUE(b.button->cooling_down());
    EXPECT_EQ(b.h->status_slowness, 0);
    EXPECT_EQ(frame_globals().overall_skill_used, 1);
    // A press during the cooldown changes nothing.
    b.s.step(30);
    ASSERT_EQ(b.s.rt().count(Shockwave::kind_number), 0);
    b.tap_button();
    EXPECT_EQ(b.s.rt().count(Shockwave::kind_number), 0);
    b.s.step(200);
    EXPECT_EQ(frame_globals().overall_skill_used, 1);
    // Its end: the flash and idle again.
    ASSERT_TRUE(b.s.game().step_until([&] { return !b.button->cooling_down(); }, static_cast<int>(cooldown)));
    b.s.step();
    EXPECT_GT(b.button->flash, 0.5);
    EXPECT_EQ(b.button->pressed, 0);
    b.s.step(12);
    EXPECT_EQ(b.button->flash, 0);  // it shows for ten drawn frames
    EXPECT_EQ(frame_globals().overall_skill_used, 1);
}

TEST(SkillButton, ShoutWhileTheHeroIsThrownBackDoesNothing) {
    ButtonStage b(progression::kShout);
    b.h->player_kick = 1;
    b.tap_button();
    EXPECT_EQ(b.s.rt().count(Shockwave::kind_number), 0);
    EXPECT_FALSE(b.button->cooling_down());
    EXPECT_EQ(frame_globals().overall_skill_used, 0);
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
        frame_globals().control = control;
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
        EXPECT_EQ(frame_globals().overall_skill_used, 0);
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
    EXPECT_EQ(frame_globals().overall_skill_used, 1);
    // A second press on it in the cooldown starts nothing more.
    b.s.tap(foe->x, foe->y);
    b.s.step(3);
    EXPECT_EQ(frame_globals().overall_skill_used, 1);
}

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
