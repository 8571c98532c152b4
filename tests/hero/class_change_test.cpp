// The class change: the offers and the slot by the hero's rank (also for a rank-0 hero
// who jumps past level 16 in one gain), what Learn stores, and the ceremony's phases as
// a player meets them: the level-up at level 8 suspends the level, the figure glides,
// the sparks spiral in, the rank rises, Accept and a Learn button choose, and the level
// wakes again.
#include <gtest/gtest.h>

#include "hero/hero.hpp"
#include "hero/level_up.hpp"
#include "frame/achievements.hpp"
#include "state/input_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "hero/hero_stage.hpp"
#include "hero/class_change.hpp"
#include "progression/hero_index.hpp"
#include "state/progression_globals.hpp"

namespace pelg::hero::test {
namespace {

struct OfferCase {
    const char* name;
    int player;
    int slot;  // 0: no ceremony offer
    int first, second;
    int achievement;
};

class ClassChangeOffers : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ClassChangeOffers, FollowTheRankNotTheLevel) {
    const OfferCase& c = GetParam();
    const auto offer = class_change_offer(c.player);
    if (c.slot == 0) {
        EXPECT_FALSE(offer.has_value());
        return;
    }
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->slot, c.slot);
    EXPECT_EQ(offer->abilities[0], c.first);
    EXPECT_EQ(offer->abilities[1], c.second);
    EXPECT_EQ(offer->achievement, c.achievement);
}

INSTANTIATE_TEST_SUITE_P(
    ByHeroIndex, ClassChangeOffers,
    ::testing::Values(OfferCase{"PrinceNobleRankZero", 0, 2, 3, 5, 19},
                      OfferCase{"PrincessNobleRankOne", 4, 3, 2, 4, 20}, OfferCase{"RogueRankZero", 6, 2, 7, 8, 19},
                      OfferCase{"FighterRankOneBattleCryFirst", 13, 3, 14, 13, 20},
                      OfferCase{"AcolyteRankZero", 21, 2, 17, 19, 19}, OfferCase{"TricksterRankOne", 25, 3, 24, 25, 20},
                      OfferCase{"RankTwoHasNone", 2, 0, 0, 0, 0}, OfferCase{"OutsideTheIndexHasNone", 30, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST(ClassChangeLearn, SlotTwoSetsTheCooldownAtLevelOneAndSlotThreeLeavesIt) {
    struct Case {
        int player;
        bool first;
        double slot_two, slot_three, cooldown;
    };
    for (const Case c :
         {Case{0, true, 3, 0, 1200}, Case{6, false, 8, 0, -1}, Case{13, true, 0, 14, 77}, Case{25, false, 0, 25, 77}}) {
        SCOPED_TRACE(c.player);
        ProgressionGlobals& g = progression_globals();
        g.ability_slot_two = 0;
        g.ability_slot_three = 0;
        g.ability_level_two = 7;  // the cooldown is that of level 1 whatever the slot's level
        g.ability_cooldown = 77;
        const auto offer = class_change_offer(c.player);
        ASSERT_TRUE(offer.has_value());
        learn_ability(*offer, c.first);
        EXPECT_EQ(g.ability_slot_two, c.slot_two);
        EXPECT_EQ(g.ability_slot_three, c.slot_three);
        if (c.cooldown >= 0) EXPECT_DOUBLE_EQ(g.ability_cooldown, c.cooldown);
        else EXPECT_GT(g.ability_cooldown, 0);
    }
}

// A hero of an index at a level about to gain `experience`.
void be(double player, double level, double experience) {
    ProgressionGlobals& g = progression_globals();
    g.player = player;
    g.gender = progression::gender_of(static_cast<int>(player));
    g.level = level;
    g.experience = experience;
    g.ability_slot_two = 0;
    g.ability_slot_three = 0;
}

ClassChangeCharacter* ceremony(Runtime& rt) {
    return static_cast<ClassChangeCharacter*>(rt.first(ClassChangeCharacter::kind_number));
}

void tap_entity(hero::test::HeroStage& stage, const Entity& e) {
    const Bounds b = e.bounds();
    stage.tap((b.left + b.right) / 2 - stage.rt().view().x, (b.top + b.bottom) / 2 - stage.rt().view().y);
}

struct CeremonyCase {
    const char* name;
    double player, level, experience;
    int learn_first_then;  // the Learn buttons pressed: 1 the second then the first; 2 the second
    double new_player;
    double slot_two, slot_three;
    int achievement;
};

class ClassChangeCeremony : public ::testing::TestWithParam<CeremonyCase> {};

TEST_P(ClassChangeCeremony, RunsItsPhasesAndWakesTheLevel) {
    const CeremonyCase& c = GetParam();
    hero::test::HeroStage stage;
    get_language_english();
    stage.lay_all("X");
    hero::Hero* h = stage.hero_at(2, 5);
    ASSERT_NE(h, nullptr);
    Entity* other = stage.rt().first(board::Tile::kind_number);
    ASSERT_NE(other, nullptr);
    be(c.player, c.level, c.experience);
    hero::check_level_up();
    ClassChangeCharacter* cc = ceremony(stage.rt());
    ASSERT_NE(cc, nullptr);
    EXPECT_FALSE(other->active());
    EXPECT_TRUE(h->active());
    EXPECT_FALSE(h->visible);
    const double view_h = stage.rt().view().h;

    // The glide in: 20 frames, then 18 sparks.
    stage.step(19);
    EXPECT_EQ(cc->phase, 0);
    stage.step(1);
    EXPECT_EQ(cc->phase, 1);
    EXPECT_EQ(stage.rt().count(ClassChangeEffect::kind_number), 18);
    EXPECT_DOUBLE_EQ(cc->figure_x, 384);
    EXPECT_DOUBLE_EQ(cc->figure_y, view_h / 2);
    EXPECT_EQ(input_globals().control, 0);

    // The sparks arrive together; the first makes the one ring.
    ASSERT_TRUE(stage.game().step_until([&] { return cc->phase >= 3; }, 200));
    EXPECT_EQ(stage.rt().count(ClassChangeShine::kind_number), 1);
    EXPECT_EQ(progression_globals().player, c.new_player);
    EXPECT_EQ(cc->class2, progression::class_name(c.new_player, text_lookup()));

    // The glow fades over 150 frames, the figure rises, the boxes come.
    ASSERT_TRUE(stage.game().step_until([&] { return cc->phase == 6; }, 400));
    EXPECT_DOUBLE_EQ(cc->figure_y, 0.36 * view_h);
    EXPECT_EQ(stage.rt().count(MessageBox::kind_number), 2);
    bool names_rank = false;
    stage.rt().each<MessageBox>([&](MessageBox& b) { names_rank |= b.text.find(cc->class2) != std::string::npos; });
    EXPECT_TRUE(names_rank);

    // Accept: the choice shows 15 frames later, without an Accept button.
    stage.step(2);
    Entity* accept = stage.rt().first(TextButton::kind_number);
    ASSERT_NE(accept, nullptr);
    tap_entity(stage, *accept);
    stage.step(2);
    ASSERT_TRUE(stage.game().step_until([&] { return cc->phase == 8; }, 30));
    EXPECT_EQ(stage.rt().count(TextButton::kind_number), 0);
    EXPECT_EQ(stage.rt().count(ClassChangeButton::kind_number), 2);
    auto learn = [&](int which) {
        Entity* found = nullptr;
        stage.rt().each<ClassChangeButton>([&](ClassChangeButton& b) {
            if (b.which == which) found = &b;
        });
        ASSERT_NE(found, nullptr);
        tap_entity(stage, *found);
        stage.step(2);
    };
    learn(1);
    if (c.learn_first_then == 1) learn(0);
    accept = stage.rt().first(TextButton::kind_number);
    ASSERT_NE(accept, nullptr);
    stage.step(1);
    tap_entity(stage, *accept);
    stage.step(2);
    EXPECT_EQ(progression_globals().ability_slot_two, c.slot_two);
    EXPECT_EQ(progression_globals().ability_slot_three, c.slot_three);

    // The glide back, and the level wakes.
    ASSERT_TRUE(stage.game().step_until([&] { return ceremony(stage.rt()) == nullptr; }, 80));
    EXPECT_TRUE(other->active());
    EXPECT_TRUE(h->visible);
    EXPECT_EQ(input_globals().control, 1);
    stage.step(2);
    EXPECT_TRUE(achievement_earned(c.achievement));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ClassChangeCeremony,
    ::testing::Values(CeremonyCase{"NobleAtEightLearnsTheFirstAfterChangingHisMind", 0, 7, 100, 1, 1, 3, 0, 19},
                      CeremonyCase{"FighterAtSixteenLearnsAdrenaline", 13, 15, 100, 2, 14, 0, 13, 20},
                      // A rank-0 hero who jumps from 7 to 17 rises to rank 1 and fills slot two.
                      CeremonyCase{"RankZeroPastSixteenFillsSlotTwo", 6, 7, 1000, 2, 7, 8, 0, 19}),
    [](const ::testing::TestParamInfo<CeremonyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pelg::hero::test
