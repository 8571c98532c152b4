// The exchange of blows against a stand-in opponent: the first strike, the cadence of
// swing, wind-up and pause, the swing sound, criticals, misses, blocks, fractional damage,
// the break-off and the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/combat.hpp"
#include "combat/fight_stage.hpp"
#include "state/frame_globals.hpp"
#include "state/progression_globals.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::combat::test {
namespace {

// Both ends count: roll(3) may give 0, 1, 2 or 3, and roll(0) has only 0 to give. The two ends are
// proved by being seen, so the 4000 draws are there to make missing one of four values practically
// impossible.
TEST(Roll, DrawsWholeNumbersFromZeroToNBothIncluded) {
    EXPECT_EQ(roll(0), 0);
    bool low = false, high = false;
    for (int i = 0; i < 4000; ++i) {
        const double r = roll(3);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 3);
        ASSERT_EQ(r, std::floor(r));
        low = low || r == 0;
        high = high || r == 3;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

// One row of the first-strike table. The name becomes the test's suffix through the lambda handed
// to the suite, so it must be unique and hold only letters, digits or underscores. hero_first is
// the expected combat_player_attack: 1 for the hero's turn, 0 for the opponent's.
struct StrikeCase {
    const char* name;
    double foe_agility;  // the hero's agility is 1, and b is 1
    double foe_attack;
    double hero_first;
};

class FirstStrike : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(FirstStrike, TheHeroStrikesFirstUnlessHisAgilityPlusOneIsBelowTheOpponents) {
    const StrikeCase& c = GetParam();
    FightStage s;
    foes::Opponent* o = s.foe();
    // Agility and attack must be set before hero() is called, because the fight is on and the
    // first turn is settled by the time it returns.
    o->agility = c.foe_agility;
    o->attack = c.foe_attack;
    hero::Hero* h = s.hero();
    ASSERT_EQ(h->player_combat, 1);
    EXPECT_EQ(h->player_enemy.get(), o);
    EXPECT_EQ(h->combat_player_attack, c.hero_first);
    EXPECT_EQ(o->image_speed, 0);
    EXPECT_EQ(h->image_index, hero::Hero::facing_block(90) + 3);
    // The swing's starting picture depends on its direction: 0 for direction 1, otherwise 3.9999,
    // just short of a whole 4.
    EXPECT_EQ(h->player_image, h->slash_direction == 1 ? 0 : 3.9999);
}

INSTANTIATE_TEST_SUITE_P(Agility, FirstStrike,
                         ::testing::Values(StrikeCase{"EqualAgilityHeroFirst", 2, 1, 1},
                                           StrikeCase{"QuickerFoeFirst", 2.5, 1, 0},
                                           StrikeCase{"SlowerFoeSecond", 1, 1, 1},
                                           // An opponent that never strikes never takes the first turn.
                                           StrikeCase{"HarmlessQuickFoeNeverFirst", 9, 0, 1}),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) { return info.param.name; });

// The frames at which the opponent's energy fell, over `frames` frames.
std::vector<long long> blow_frames(FightStage& s, foes::Opponent& o, int frames) {
    // A blow is noticed only by a change in energy, so a missed or blocked one leaves no entry.
    // The frame number is read after the step, one past the frame that dealt the blow.
    std::vector<long long> at;
    double last = o.energy;
    for (int i = 0; i < frames; ++i) {
        s.step();
        if (o.energy != last) at.push_back(s.stage().game().frame());
        last = o.energy;
    }
    return at;
}

TEST(Cadence, AHarmlessOpponentStruckFirstIsHitEvery49Frames) {
    FightStage s;
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    ASSERT_EQ(h->combat_player_attack, 1);
    // These 324 frames have room for seven blows, at 20, 69, 118 and so on up to 314, and six are
    // required. Each gap is a 30-frame pause and a 20-frame swing that share one frame: 30 + 20 -
    // 1 = 49.
    const std::vector<long long> at = blow_frames(s, *o, 49 * 6 + 30);
    ASSERT_GE(at.size(), 6u);
    EXPECT_EQ(at[0] - 1, 19) << "the first swing takes 20 frames, counted from the frame after the start";
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 49) << i;
    EXPECT_EQ(h->combat_player_attack, 1);
}

TEST(Cadence, TurnsAlternateSwingPauseWindUpPause) {
    FightStage s;
    foes::Opponent* o = s.foe();
    // An attack above 0 is what gives the opponent turns at all; against a harmless one the turn
    // stays with the hero.
    o->attack = 1;
    hero::Hero* h = s.hero();
    const double energy = progression_globals().energy;
    const std::vector<long long> foe_hits = blow_frames(s, *o, 20);
    ASSERT_EQ(foe_hits.size(), 1u);
    EXPECT_EQ(h->combat_player_attack, 0);
    EXPECT_EQ(h->timer(0), 30);
    // The pause, whose last frame is the wind-up's first, then 31 frames of wind-up.
    s.step(29);
    EXPECT_EQ(progression_globals().energy, energy);
    EXPECT_EQ(o->image_index, 0);
    s.step();
    EXPECT_EQ(o->image_index, 2);
    s.step(29);
    EXPECT_EQ(progression_globals().energy, energy);
    // This is the 60th step after the hero's blow: 30 frames of pause and 31 of wind-up with one
    // frame in common.
    s.step();
    EXPECT_EQ(progression_globals().energy, energy - 1);
    EXPECT_EQ(h->combat_player_attack, 1);
}

TEST(Cadence, OnlyUpwardSwingsSoundAndTheyDoAtTheMiddleSwingFrame) {
    FightStage s;
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    int up = 0, down = 0;
    for (int swing = 0; swing < 16; ++swing) {
        const double direction = h->slash_direction;
        int sounded = 0;
        double energy = o->energy;
        // The swing is over when the energy changes. The limit of 60 steps keeps a swing that
        // never lands from looping forever, and the assertion after the loop then reports it.
        for (int i = 0; i < 60 && o->energy == energy; ++i) {
            // Clearing the logs before every step ties a sound to the picture shown in that same
            // frame; otherwise one sound would be counted again in each later frame.
            s.clear_logs();
            s.step();
            const int n = s.sounds("sfx_swing_weapon_01") + s.sounds("sfx_swing_weapon_02");
            if (n > 0) {
                EXPECT_EQ(h->player_image, 2);
            }
            sounded += n;
        }
        ASSERT_NE(o->energy, energy);
        EXPECT_EQ(sounded, direction == 1 ? 1 : 0) << "swing " << swing;
        (direction == 1 ? up : down) += 1;
        s.step(30);  // to the next swing
    }
    // Sixteen swings in a single direction would leave half of the rule untested, so both must
    // have occurred.
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
}

TEST(Cadence, AHeldPoseHaltsTheFightAndThePauseDoesNotRunDown) {
    FightStage s;
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    s.step(20);  // the first blow
    ASSERT_EQ(h->timer(0), 30);
    // Any sprite other than his fighting one stands for a held pose here; the pause must still
    // read 30 after 50 frames of it.
    h->sprite_index = sprites().get("spr_noble_male_shout", 64, 64, 2);
    s.step(50);
    EXPECT_EQ(h->timer(0), 30);
    const double energy = o->energy;
    h->show_class_picture();
    // With his own picture back, the whole pause is still to run, so the next blow needs the usual
    // 49 steps: nothing after 48, then the hit.
    s.step(48);
    EXPECT_EQ(o->energy, energy);
    s.step();
    EXPECT_NE(o->energy, energy);
}

TEST(HerosBlow, ACriticalDealsOneAndAHalfTimesHisAttackRoundedUpInBigDigits) {
    FightStage s;
    // Luck this high puts the critical beyond chance.
    progression_globals().player_luck = 1000;
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    s.clear_logs();
    s.step(20);
    // 1.5 times 7 is 10.5, rounded up to 11, which leaves 989 and matches the number shown.
    EXPECT_EQ(o->energy, 1000 - std::ceil(1.5 * 7));
    EXPECT_EQ(o->tint_red, 1.5);
    EXPECT_EQ(s.sounds("sfx_hit_hard"), 1);
    EXPECT_EQ(s.sounds("sfx_hit"), 0);
    EXPECT_EQ(s.haptics(), std::vector<int>{77});
    auto* d = static_cast<Damage*>(s.rt().first(Damage::kind_number));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->damage, 11);
    EXPECT_EQ(sprites().info(d->sprite_index).name, spr_damage_digits_big);
    (void)h;
}

TEST(HerosBlow, AFractionalBlowKeepsItsFractionInTheEnergyAndIsShownByItsWholePart) {
    FightStage s;
    progression_globals().weapon_attack = 5.7;
    foes::Opponent* o = s.foe();
    s.hero();
    s.clear_logs();
    s.step(20);
    // The weapon's 5.7 and 2 more make 7.7. The fraction stays in the energy, while the digits
    // show 7.
    EXPECT_DOUBLE_EQ(o->energy, 1000 - 7.7);
    EXPECT_EQ(s.sounds("sfx_hit"), 1);
    EXPECT_EQ(s.haptics(), std::vector<int>{99});
    auto* d = static_cast<Damage*>(s.rt().first(Damage::kind_number));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::floor(d->damage), 7);
    EXPECT_EQ(sprites().info(d->sprite_index).name, spr_damage_digits);
}

TEST(HerosBlow, AnEvadingOpponentTakesNothingAndTheTurnStillPasses) {
    FightStage s;
    foes::Opponent* o = s.foe();
    o->evade = 1;
    // Without an attack the opponent would never be given the turn, and the last check could not
    // tell a passed turn from a kept one.
    o->attack = 1;
    hero::Hero* h = s.hero();
    s.clear_logs();
    s.step(20);
    EXPECT_EQ(o->energy, 1000);
    EXPECT_EQ(s.sounds("sfx_evade_hit"), 1);
    EXPECT_EQ(s.sounds("sfx_hit"), 0);
    EXPECT_EQ(h->player_combat, 1);
    EXPECT_EQ(h->combat_player_attack, 0);
}

TEST(HerosBlow, ABlockedBlowOnABossShowsTheBlockLineAndEndsTheFight) {
    FightStage s;
    foes::Opponent* o = s.foe(true);
    o->attack_possible = 0;
    hero::Hero* h = s.hero();
    ASSERT_EQ(h->player_combat, 1);
    s.clear_logs();
    s.step(20);
    EXPECT_EQ(o->energy, 1000);
    EXPECT_EQ(o->block, 1);
    // Unlike an evaded blow, which only passes the turn, a block ends the fight, releases the
    // opponent and sets its animation going again.
    EXPECT_EQ(h->player_combat, 0);
    EXPECT_FALSE(h->player_enemy);
    EXPECT_EQ(o->image_speed, 0.1);
    EXPECT_EQ(s.haptics(), std::vector<int>{1});
    auto* line = static_cast<MessageLine*>(s.rt().first(MessageLine::kind_number));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text[0], text_get("BO_block"));
}

TEST(OpponentsBlow, ADodgeNeedsTheRollWithinHisLuckAndAHitCostsTheAttack) {
    // The two extremes force the roll either way: 1000 always dodges and leaves the energy at 20,
    // -1000 never does and costs the attack of 3, leaving 17.
    for (double luck : {1000.0, -1000.0}) {
        SCOPED_TRACE(luck);
        FightStage s;
        progression_globals().player_luck = luck;
        foes::Opponent* o = s.foe();
        o->attack = 3;
        o->agility = 5;
        hero::Hero* h = s.hero();
        ASSERT_EQ(h->combat_player_attack, 0);
        s.clear_logs();
        // An opponent with agility 5 begins, so no pause comes first and its blow lands after the
        // 31 frames of wind-up alone.
        s.step(31);
        EXPECT_EQ(progression_globals().energy, luck > 0 ? 20 : 17);
        EXPECT_EQ(s.sounds("sfx_evade_hit"), luck > 0 ? 1 : 0);
        EXPECT_EQ(s.sounds("sfx_prince_damage"), luck > 0 ? 0 : 1);
        EXPECT_EQ(h->combat_player_attack, 1);
    }
}

TEST(BreakOff, CancelAttackEndsTheFightOnceAndStartsAStepFromWhereHeStands) {
    FightStage s;
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    ASSERT_EQ(h->player_combat, 1);
    h->cancel_fight();
    EXPECT_EQ(h->player_combat, 0);
    EXPECT_FALSE(h->player_enemy);
    EXPECT_EQ(o->image_speed, 0.1);
    EXPECT_EQ(h->move_lerp, 0);
    EXPECT_EQ(h->old_x, h->x);
    EXPECT_EQ(h->old_y, h->y);
    // The flag was taken by the step choice of the break-off itself: the fight was not
    // taken up again there.
    EXPECT_EQ(frame_globals().combat_cancelled, 0);
    // Not fighting, a second break-off does nothing.
    h->cancel_fight();
    EXPECT_EQ(frame_globals().combat_cancelled, 0);
}

TEST(BreakOff, ThePauseEndingWithoutAnOpponentBreaksTheFightOff) {
    FightStage s;
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    s.step(20);
    ASSERT_EQ(h->timer(0), 30);
    // The opponent vanishes during the pause, so the fight goes on without one until the timer
    // runs out 30 frames later and finds nobody to strike.
    o->destroy();
    s.step(30);
    EXPECT_EQ(h->player_combat, 0);
}

TEST(FightFlight, ASwipeTowardAnOpenWayWithoutAFoeEndsTheFight) {
    struct Case {
        double direction;
        double still_fighting;
    };
    // The opponent stands at 90, the way the hero faces, so a swipe there is refused; 270 is open
    // and lets him go.
    for (const Case c : {Case{270, 0}, Case{90, 1}}) {
        SCOPED_TRACE(c.direction);
        FightStage s;
        foes::Opponent* o = s.foe();
        hero::Hero* h = s.hero();
        ASSERT_EQ(h->player_combat, 1);
        h->combat_flee = 1;
        h->combat_flee_dir = c.direction;
        s.step();
        EXPECT_EQ(h->player_combat, c.still_fighting);
        // The request is used up in either case, so a refused swipe does not linger and end the
        // fight later.
        EXPECT_EQ(h->combat_flee, 0);
        if (c.still_fighting == 0) {
            EXPECT_EQ(o->image_speed, 0.1);
            EXPECT_EQ(h->new_direction, 270);
        }
    }
}

}  // namespace
}  // namespace pelg::combat::test
