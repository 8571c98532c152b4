// The status conditions: the poison's and the regeneration's timings on the hero, poison on
// enemies and obstacles, the slowness's drift, the status attack with its resistances,
// Purification and message lines, paralysis and blindness in a fight, the Regeneration
// ability, and a poisonous foe met in the meadow.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/board_geometry.hpp"
#include "combat/combat.hpp"
#include "combat/fight_stage.hpp"
#include "combat/status.hpp"
#include "foes/attackable_block.hpp"
#include "foes/enemy.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::combat::test {
namespace {

// The frames (counted from 1) among the next `frames` at which a value rose or fell.
template <class Read>
std::vector<int> change_frames(FightStage& s, int frames, Read read, bool rising) {
    std::vector<int> at;
    // Read before the first step, so that a change in that step counts as frame 1.
    double last = read();
    for (int i = 1; i <= frames; ++i) {
        s.step();
        const double now = read();
        if (rising ? now > last : now < last) at.push_back(i);
        last = now;
    }
    return at;
}

double hero_energy() { return progression_globals().energy; }

// --- the counters' multiples ---

struct PassCase {
    double before, after, period;
    bool passes;
};

// A multiple counts when the value starts above it and ends at or below it. 121 to 120 reaches
// 120; 120 to 119 started on it and does not count; 0.2 to -0.8 passes 0 without ever equalling
// it, so a plain remainder test would not do. A value that stands still or rises meets nothing,
// nor does a period of 0 or below.
TEST(PassesMultiple, ACountdownMeetsEveryMultipleItReachesOrPassesAndNoOther) {
    const PassCase cases[] = {
        {121, 120, 120, true},  {120, 119, 120, false},  {1, 0, 120, true},     {241, 240, 120, true},
        {90.2, 89.2, 90, true}, {91.2, 90.2, 90, false}, {0.2, -0.8, 90, true}, {5, 5, 90, false},
        {5, 6, 90, false},      {5, 4, 0, false},        {5, 4, -90, false},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after << " by " << c.period);
        EXPECT_EQ(passes_multiple(c.before, c.after, c.period), c.passes);
    }
}

// --- the hero's poison ---

struct PoisonCase {
    const char* name;
    double energy, poison, show;
    int frames;
    std::vector<int> ticks;
    double energy_after, poison_after;
};

class HeroPoison : public ::testing::TestWithParam<PoisonCase> {};

TEST_P(HeroPoison, BitesOneAHundredFramesAfterAFreshPoisoningThenEvery120AndNeverTheLastPoint) {
    const PoisonCase& c = GetParam();
    FightStage s;
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    progression_globals().energy = c.energy;
    h->status_poison = c.poison;
    h->status_poison_show = c.show;
    s.clear_logs();
    EXPECT_EQ(change_frames(s, c.frames, hero_energy, false), c.ticks);
    EXPECT_EQ(progression_globals().energy, c.energy_after);
    EXPECT_EQ(h->status_poison, c.poison_after);
    EXPECT_EQ(s.sounds("sfx_prince_damage"), static_cast<int>(c.ticks.size()));
}

// The tick counter (show) falls by one a frame and a bite comes at -100: from 0 that takes 100
// frames, from -60 only 40, and the next bite follows 120 later. Bites at 100, 220 and 340 take 20
// energy to 17. With 3 energy two bites leave 1, and the poison is dropped before its 1000 frames
// are up.
INSTANTIATE_TEST_SUITE_P(
    Timings, HeroPoison,
    ::testing::Values(PoisonCase{"FirstAt100ThenEvery120", 20, 400, 0, 400, {100, 220, 340}, 17, 0},
                      PoisonCase{"ItEndsWhenOnlyThePointIsLeft", 3, 1000, 0, 500, {100, 220}, 1, 0},
                      PoisonCase{"OneEnergyLosesThePoisonAtOnce", 1, 400, 0, 3, {}, 1, 0},
                      PoisonCase{"APoisonShorterThan100FramesNeverBites", 20, 99, 0, 150, {}, 20, 0},
                      // A later poisoning goes on from where the tick counter stopped.
                      PoisonCase{"ALaterPoisoningContinuesTheCounter", 20, 200, -60, 200, {40, 160}, 18, 0}),
    [](const ::testing::TestParamInfo<PoisonCase>& info) { return info.param.name; });

TEST(HeroPoison, TheTickCounterKeepsItsValueBetweenTwoPoisonings) {
    FightStage s;
    hero::Hero* h = s.hero();
    h->status_poison = 30;
    s.step(60);
    EXPECT_EQ(h->status_poison, 0);
    // 30 frames of poison move the counter from 0 to -30, and the 30 frames without poison leave
    // it there. A reset would give each later poisoning a full 100 frames before its first bite.
    EXPECT_EQ(h->status_poison_show, -30);
    EXPECT_EQ(progression_globals().energy, 20);
}

// --- the hero's regeneration ---

struct RegenCase {
    const char* name;
    double regena;
    std::vector<int> heals;
};

class HeroRegeneration : public ::testing::TestWithParam<RegenCase> {};

TEST_P(HeroRegeneration, HealsFivePercentWheneverTheCounterReachesAMultipleOf120) {
    const RegenCase& c = GetParam();
    FightStage s;
    hero::Hero* h = s.hero();
    ProgressionGlobals& g = progression_globals();
    g.max_energy = 100;
    g.energy = 10;
    h->status_regena = c.regena;
    // The 30 frames past the end outlast the 20-frame tint of the last heal, so that
    // status_regena_show can be checked at 0.
    EXPECT_EQ(change_frames(s, static_cast<int>(c.regena) + 30, hero_energy, true), c.heals);
    EXPECT_EQ(g.energy, 10 + 5 * static_cast<double>(c.heals.size()));
    EXPECT_EQ(h->status_regena, 0);
    EXPECT_EQ(h->status_regena_show, 0);
}

// From 400 the counter comes to 360, 240, 120 and 0 after 40, 160, 280 and 400 frames; reaching 0
// heals too. From 130 it meets 120 after 10 frames. A start on 120 itself does not count, so its
// single heal comes at 0.
INSTANTIATE_TEST_SUITE_P(Lampposts, HeroRegeneration,
                         ::testing::Values(RegenCase{"FourHundredFramesHealFourTimes", 400, {40, 160, 280, 400}},
                                           RegenCase{"OneHundredThirtyFramesHealTwice", 130, {10, 130}},
                                           RegenCase{"ACountOnAMultipleWaitsAWholePeriod", 120, {120}}),
                         [](const ::testing::TestParamInfo<RegenCase>& info) { return info.param.name; });

TEST(HeroRegeneration, AtLeastOnePointAndTheTintShowsFor20Frames) {
    FightStage s;
    hero::Hero* h = s.hero();
    progression_globals().energy = 10;  // full health 20: 5 percent is 1
    // One step takes 121 to 120, a multiple, so the heal falls in the first frame. The tint is set
    // to 20 and counted down in that same frame, hence 19 below.
    h->status_regena = 121;
    s.step();
    EXPECT_EQ(progression_globals().energy, 11);
    EXPECT_EQ(h->status_regena_show, 19);
    s.step(19);
    EXPECT_EQ(h->status_regena_show, 0);
}

// Both counters are dropped whatever their lengths; the longer one keeps no remainder of 100. The
// 400 frames that follow would show heals or bites if either had survived.
TEST(HeroRegeneration, PoisonAndRegenerationMeetingCancelEachOtherTheSameFrame) {
    FightStage s;
    hero::Hero* h = s.hero();
    progression_globals().energy = 10;
    h->status_regena = 400;
    h->status_poison = 300;
    s.step();
    EXPECT_EQ(h->status_regena, 0);
    EXPECT_EQ(h->status_poison, 0);
    s.step(400);
    EXPECT_EQ(progression_globals().energy, 10);
}

// An immunity of 2 clears in two frames, the one in which it falls to 0 included. Only in the
// third does a new blindness stay and count down from 90 to 89.
TEST(HeroImmunity, ClearsEveryConditionWhileItLasts) {
    FightStage s;
    hero::Hero* h = s.hero();
    h->status_immunity = 2;
    h->status_poison = h->status_paralysis = h->status_confusion = h->status_blindness = 90;
    s.step();
    EXPECT_EQ(h->status_poison + h->status_paralysis + h->status_confusion + h->status_blindness, 0);
    EXPECT_EQ(h->status_immunity, 1);
    h->status_blindness = 90;
    s.step();
    EXPECT_EQ(h->status_blindness, 0);
    EXPECT_EQ(h->status_immunity, 0);
    h->status_blindness = 90;
    s.step();
    EXPECT_EQ(h->status_blindness, 89);
}

TEST(HeroConditions, ParalysisConfusionAndBlindnessCountDownAndConfusionKeepsHimWalking) {
    FightStage s;
    hero::Hero* h = s.hero();
    h->status_paralysis = 3;
    h->status_confusion = 2;
    // Less than one frame is left, so a plain subtraction would give -0.5; the counter has to stop
    // at 0.
    h->status_blindness = 0.5;
    h->player_walk = 0;
    s.step();
    EXPECT_EQ(h->status_paralysis, 2);
    EXPECT_EQ(h->status_confusion, 1);
    EXPECT_EQ(h->status_blindness, 0);
    EXPECT_EQ(h->player_walk, 1);
    s.step(4);
    EXPECT_EQ(h->status_paralysis, 0);
    EXPECT_EQ(h->status_confusion, 0);
}

// --- slowness ---

struct SlowCase {
    // slowness is the factor itself and slow the number of frames for which it is held.
    const char* name;
    double slowness, slow;
    int frames;
    double after;
};

// The drift is 0.05 a frame: from 0.5 ten steps give 1. A hold of 30 leaves 30 frames untouched,
// the one in which it runs out included, so the first 0.05 comes in frame 31.
TEST(HeroSlowness, AHeldSlownessStaysAndAFreeOneDriftsTowardOne) {
    const SlowCase cases[] = {
        {"FromHalfUpInTenFrames", 0.5, 0, 10, 1.0},
        // Down by 0.05 and up again in one frame: from 2 it settles a step above 1.
        {"FromTwoItSettlesAStepAbove", 2, 0, 40, 1.05},
        {"NearOneItStaysWhereItIs", 1.01, 0, 1, 1.01},
        {"HeldItDoesNotMove", 0, 30, 30, 0},
        {"TheFrameAfterTheHoldItMoves", 0, 30, 31, 0.05},
    };
    for (const SlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FightStage s;
        hero::Hero* h = s.hero();
        h->status_slowness = c.slowness;
        h->status_slow = c.slow;
        s.step(c.frames);
        EXPECT_NEAR(h->status_slowness, c.after, 1e-9);
    }
}

TEST(HeroSlowness, WhenTheHoldRunsOutAPoseEndsAndOnHisOwnTurnHeSwingsAtOnce) {
    for (const bool fighting : {false, true}) {
        SCOPED_TRACE(fighting);
        FightStage s;
        if (fighting) s.foe();
        hero::Hero* h = s.hero();
        ASSERT_EQ(h->player_combat, fighting ? 1 : 0);
        h->combat_player_attack = 1;
        h->sprite_index = sprites().get("spr_holy_shield", 64, 64, 1);  // some pose
        h->status_slowness = 0;
        h->status_slow = 2;
        // Set far above the two steps that follow: left to run, the timer would still stand near
        // 48, so a value below 1 shows that the end of the hold cut the pause short.
        h->set_timer(0, 50);
        s.step(2);
        EXPECT_TRUE(h->shows_class_picture());
        if (fighting) {
            EXPECT_EQ(h->status_slowness, 1);
            EXPECT_LT(h->timer(0), 1);
            EXPECT_EQ(h->player_image, h->slash_direction == 1 ? 0 : 3.9999);
            EXPECT_EQ(h->image_index, hero::Hero::facing_block(h->new_direction) + 3);
        } else {
            // Outside a fight the factor is still 0 here, because the drift begins a frame after
            // the hold ends.
            EXPECT_EQ(h->status_slowness, 0);
            EXPECT_EQ(h->image_index, hero::Hero::facing_block(h->new_direction));
        }
    }
}

// --- the status attack ---

struct AttackCase {
    const char* name;
    int status;
    const char* key;
    const char* after_name;  // the English line after the hero's name
};

class StatusAttack : public ::testing::TestWithParam<AttackCase> {};

// Any status without a case of its own is read as blindness, so this may be called only with the
// four statuses that have a counter; for status_absorb it would return an unrelated number.
double counter_of(const hero::Hero& h, int status) {
    switch (status) {
    case foes::status_poison:
        return h.status_poison;
    case foes::status_paralysis:
        return h.status_paralysis;
    case foes::status_confusion:
        return h.status_confusion;
    default:
        return h.status_blindness;
    }
}

TEST_P(StatusAttack, SetsTheCounterInPlaceOfTheOldAndSaysSoOnTheMessageLine) {
    const AttackCase& c = GetParam();
    FightStage s;
    get_language();  // the English table
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    // All four start at 500, above the 240 to come. Adding would end at 740 and keeping the longer
    // at 500, so 240 proves that the old value is replaced.
    h->status_poison = h->status_paralysis = h->status_confusion = h->status_blindness = 500;
    o->status_attack = c.status;
    o->status_attack_chance = 1;
    o->status_attack_length = 240;
    s.clear_logs();
    check_status_attack(*o, *h, 3);
    EXPECT_EQ(counter_of(*h, c.status), 240);
    EXPECT_EQ(s.sounds("sfx_bad_status"), 1);
    EXPECT_EQ(s.haptics(), std::vector<int>{20});
    auto* line = static_cast<MessageLine*>(s.rt().first(MessageLine::kind_number));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text[0], convert_string(text_get(c.key)));
    EXPECT_EQ(line->text[0], convert_string("<PLAYER>") + c.after_name);
    // Both comparisons above pass the expected text through convert_string too, so they would hold
    // even if the placeholder were left in; this line makes sure that it is gone.
    EXPECT_EQ(line->text[0].find("<PLAYER>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusAttack,
    ::testing::Values(AttackCase{"Poison", foes::status_poison, "SE_poisoned", " is poisened!"},
                      AttackCase{"Paralysis", foes::status_paralysis, "SE_paralysed", " is paralysed!"},
                      AttackCase{"Confusion", foes::status_confusion, "SE_confused", " is confused!"},
                      AttackCase{"Blindness", foes::status_blindness, "SE_blinded", " is blinded!"}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

TEST(StatusAttack, TheLinesAreTheGamesOwnWordsWithTheHerosName) {
    FightStage s;
    get_language();
    EXPECT_EQ(text_get("SE_poisoned"), "<PLAYER> is poisened!");
    EXPECT_EQ(text_get("SE_paralysed"), "<PLAYER> is paralysed!");
    EXPECT_EQ(text_get("SE_confused"), "<PLAYER> is confused!");
    EXPECT_EQ(text_get("SE_blinded"), "<PLAYER> is blinded!");
    EXPECT_EQ(convert_string(text_get("SE_poisoned")), convert_string("<PLAYER>") + " is poisened!");
}

struct WardCase {
    const char* name;
    double status, chance, resistance;
    int expected_hits;  // of 200 attacks
};

// Each case is certain by its numbers, so the 200 attacks must give exactly 0 or 200 hits. A
// status number that is none of the known ones inflicts nothing, and 1.5 is not rounded to a
// neighbour.
TEST(StatusAttack, ResistanceChanceAndBadStatusNumbersDecideWhetherAnythingHappens) {
    const WardCase cases[] = {
        {"AResistanceOfOneWardsItOffAlways", foes::status_poison, 1, 1, 0},
        {"AChanceOfZeroNeverInflictsIt", foes::status_blindness, 0, 0, 0},
        {"AChanceAboveOneAlwaysDoes", foes::status_confusion, 1.5, 0, 200},
        {"NoStatus", foes::status_none, 1, 0, 0},
        {"ANumberPastTheStatuses", 9, 1, 0, 0},
        {"ANegativeNumber", -1, 1, 0, 0},
        {"AFraction", 1.5, 1, 0, 0},
    };
    for (const WardCase& c : cases) {
        SCOPED_TRACE(c.name);
        FightStage s;
        foes::Opponent* o = s.foe();
        hero::Hero* h = s.hero();
        o->status_attack = c.status;
        o->status_attack_chance = c.chance;
        o->status_attack_length = 100;
        // The same resistance goes into all five places, so that the case holds whichever of them
        // belongs to the status.
        progression_globals().armor_effects = {c.resistance, c.resistance, c.resistance, c.resistance, c.resistance};
        s.clear_logs();
        for (int i = 0; i < 200; ++i) check_status_attack(*o, *h, 3);
        EXPECT_EQ(s.sounds("sfx_bad_status"), c.expected_hits);
    }
}

// The sound and the haptic effect belong to the attack having got through, not to a counter: an
// absorb gives both, yet leaves the four counters at 0.
TEST(StatusAttack, AnAbsorbSetsNoCounterAndShowsNoLine) {
    FightStage s;
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    o->status_attack = foes::status_absorb;
    o->status_attack_chance = 1;
    o->status_attack_length = 100;
    s.clear_logs();
    check_status_attack(*o, *h, 3);
    EXPECT_EQ(s.sounds("sfx_bad_status"), 1);
    EXPECT_EQ(s.haptics(), std::vector<int>{20});
    EXPECT_EQ(h->status_poison + h->status_paralysis + h->status_confusion + h->status_blindness, 0);
    EXPECT_EQ(s.rt().first(MessageLine::kind_number), nullptr);
}

TEST(StatusAttack, PurificationWardsOffItsShareOfAttacksAbsorbIncludedButNeverOnAChanceOfZero) {
    for (const double status : {static_cast<double>(foes::status_poison), static_cast<double>(foes::status_absorb)}) {
        SCOPED_TRACE(status);
        FightStage s;
        ProgressionGlobals& g = progression_globals();
        g.ability_slot_one = purification_ability;
        g.ability_level_one = 10;  // E1(18) = 80: roll(100) < 80 wards off 80 in 101
        foes::Opponent* o = s.foe();
        hero::Hero* h = s.hero();
        o->status_attack = status;
        o->status_attack_chance = 1;
        o->status_attack_length = 100;
        s.clear_logs();
        const int tries = 4000;
        for (int i = 0; i < tries; ++i) check_status_attack(*o, *h, 3);
        // roll(100) gives 101 values, 0 to 100; 80 of them are below 80 and 21 let the attack
        // through, about 0.208 or some 832 of 4000. The tolerance of 0.03 is more than four
        // standard deviations, so chance alone hardly fails the test.
        const double through = s.sounds("sfx_bad_status") / static_cast<double>(tries);
        EXPECT_NEAR(through, 21.0 / 101, 0.03);
    }
    FightStage s;
    progression_globals().ability_slot_one = purification_ability;
    progression_globals().ability_level_one = 10;
    foes::Opponent* o = s.foe();
    hero::Hero* h = s.hero();
    o->status_attack = foes::status_poison;
    // At a chance of 0 there is nothing to ward off, so even with Purification neither the status
    // sound nor any haptic effect may come.
    o->status_attack_chance = 0;
    s.clear_logs();
    for (int i = 0; i < 200; ++i) check_status_attack(*o, *h, 3);
    EXPECT_EQ(s.sounds("sfx_bad_status"), 0);
    EXPECT_TRUE(s.haptics().empty());
}

TEST(StatusAttack, AnOpponentsHitTriesItsStatusAttack) {
    FightStage s;
    foes::Opponent* o = s.foe();
    o->attack = 1;
    o->agility = 5;  // it strikes first
    o->status_attack = foes::status_poison;
    o->status_attack_chance = 1;
    o->status_attack_length = 300;
    hero::Hero* h = s.hero();
    ASSERT_EQ(h->combat_player_attack, 0);
    // 31 frames give the opponent time for its first blow. Its attack of 1 against an armor of 0
    // takes 20 to 19; the poison adds nothing yet, since its first bite needs 100 frames.
    s.step(31);
    EXPECT_EQ(progression_globals().energy, 19);
    EXPECT_GT(h->status_poison, 250);
}

// --- paralysis and blindness in a fight ---

// Decided: a turn lost to paralysis takes 0.1 from the counter. The status rules say so
// in so many words, and the fight's own steps defer to them for what a status does.
TEST(FightParalysis, APalsiedFighterLosesATurnOnRollBelow40AndItsCounterLosesATenth) {
    for (const bool heros_turn : {true, false}) {
        SCOPED_TRACE(heros_turn);
        FightStage s;
        foes::Opponent* o = s.foe();
        o->attack = 1;
        hero::Hero* h = s.hero();
        ASSERT_EQ(h->player_combat, 1);
        int lost = 0;
        const int turns = 20000;
        for (int i = 0; i < turns; ++i) {
            h->combat_player_attack = heros_turn ? 1 : 0;
            // Each round is made to look like the start of a fresh turn. With paralysis_check left
            // at 1 the roll would not be made again, and the timers go back to -1 because a lost
            // turn leaves 30 in timer 0 and in the loser's timer 6.
            h->paralysis_check = 0;
            h->set_timer(0, -1);
            h->set_timer(6, -1);
            o->set_timer(6, -1);
            h->player_image = 0;
            h->slash_direction = 1;
            o->image_index = 0;
            (heros_turn ? h->status_paralysis : o->status_paralysis) = 1000;
            fight_turns(*h);
            const bool passed = h->combat_player_attack != (heros_turn ? 1 : 0);
            if (!passed) {
                EXPECT_EQ(h->paralysis_check, 1);
                continue;
            }
            ++lost;
            EXPECT_EQ(h->timer(0), 30);
            EXPECT_EQ((heros_turn ? static_cast<Entity*>(h) : o)->timer(6), 30);
            // fight_turns is called without a step, so the counter's own fall of 1 a frame does
            // not mix in: 1000 becomes 999.9 from the lost turn alone.
            EXPECT_DOUBLE_EQ(heros_turn ? h->status_paralysis : o->status_paralysis, 1000 - 0.1);
            // Stops at the first failure instead of repeating it for thousands of turns.
            if (::testing::Test::HasFailure()) break;
        }
        // Of the roll's 101 values 40 lie below 40, so about 0.396 of the turns are lost.
        EXPECT_NEAR(lost / static_cast<double>(turns), 40.0 / 101, 0.015);
    }
}

TEST(FightParalysis, TheRollIsMadeOncePerTurn) {
    FightStage s;
    s.foe();
    hero::Hero* h = s.hero();
    h->combat_player_attack = 1;
    h->status_paralysis = 1000;
    // Once the swing runs, the rest of the turn is his whatever the paralysis.
    for (int attempt = 0; attempt < 50; ++attempt) {
        h->paralysis_check = 0;
        h->set_timer(0, -1);
        h->player_image = 0;
        h->slash_direction = 1;
        fight_turns(*h);
        // Tries until a turn is kept; a lost one has gone over to the opponent and is given back
        // for the next attempt. That all 50 are lost is practically impossible.
        if (h->combat_player_attack == 1) break;
        h->combat_player_attack = 1;
    }
    ASSERT_EQ(h->paralysis_check, 1);
    // paralysis_check stays at 1 now. Were the roll made on every call, ten calls in a row would
    // keep the turn with a chance of only (61/101)^10, well under one in a hundred.
    for (int i = 0; i < 10; ++i) {
        fight_turns(*h);
        ASSERT_EQ(h->combat_player_attack, 1);
    }
}

TEST(FightBlindness, ABlindFightersBlowMissesWhenRollAbove50) {
    for (const bool heros_blow : {true, false}) {
        for (const bool blind : {true, false}) {
            SCOPED_TRACE(testing::Message() << (heros_blow ? "hero" : "opponent") << (blind ? " blind" : " seeing"));
            FightStage s;
            foes::Opponent* o = s.foe();
            o->attack = 1;
            hero::Hero* h = s.hero();
            ASSERT_EQ(h->player_combat, 1);
            const int blows = heros_blow ? 6000 : 3000;
            int misses = 0;
            for (int i = 0; i < blows; ++i) {
                ProgressionGlobals& g = progression_globals();
                // Both energies are filled up before every blow: nobody falls in thousands of
                // blows, and an energy left at its full value means that this blow missed.
                g.energy = 20;
                o->energy = 1000;
                h->status_blindness = heros_blow && blind ? 100 : 0;
                o->status_blindness = !heros_blow && blind ? 100 : 0;
                h->combat_player_attack = heros_blow ? 1 : 0;
                blow(*h);
                const bool missed = heros_blow ? o->energy == 1000 : g.energy == 20;
                misses += missed ? 1 : 0;
                if (h->player_combat != 1) break;
            }
            ASSERT_EQ(h->player_combat, 1);
            if (blind) {
                // Misses are the rolls 51 to 100, 50 of 101 values or about 0.495.
                EXPECT_NEAR(misses / static_cast<double>(blows), 50.0 / 101, 0.03);
            } else {
                // The stage's luck of -1000 rules out dodges, so a seeing fighter hits with every
                // blow and the misses counted above come from blindness.
                EXPECT_EQ(misses, 0);
            }
        }
    }
}

// --- the Regeneration ability ---

TEST(RegenerationAbility, HealsE1EveryE2TimesThirtyFramesBelowFullHealth) {
    FightStage s;
    ProgressionGlobals& g = progression_globals();
    g.ability_slot_three = regeneration_ability;
    g.ability_level_three = 1;  // E1 1, E2 60
    hero::Hero* h = s.hero();
    EXPECT_EQ(regeneration_interval(), 1800);
    s.step();
    EXPECT_NEAR(h->timer(regeneration_timer), 1800, 1);
    g.energy = 15;
    s.clear_logs();
    // Called directly in place of waiting 1800 frames (E2 of 60 times 30). It heals by E1, 15 to
    // 16, and starts the timer again, which keeps the healing going.
    regeneration_heal(*h);
    EXPECT_EQ(g.energy, 16);
    EXPECT_EQ(h->status_regena_show, 40);
    EXPECT_EQ(s.sounds("sfx_regeneration"), 1);
    EXPECT_EQ(s.haptics(), std::vector<int>{4});
    EXPECT_EQ(h->timer(regeneration_timer), 1800);
    // At full health the timer starts again without a heal.
    g.energy = 20;
    h->status_regena_show = 0;
    s.clear_logs();
    regeneration_heal(*h);
    EXPECT_EQ(g.energy, 20);
    EXPECT_EQ(h->status_regena_show, 0);
    EXPECT_EQ(s.sounds("sfx_regeneration"), 0);
    EXPECT_EQ(h->timer(regeneration_timer), 1800);
}

TEST(RegenerationAbility, WithoutItTheEndOfTimerTenHealsNothingAndStartsNothing) {
    FightStage s;
    ProgressionGlobals& g = progression_globals();
    g.ability_slot_three = 0;
    hero::Hero* h = s.hero();
    g.energy = 15;
    h->set_timer(regeneration_timer, 2);  // Persuasion's lock, say
    s.step(5);
    EXPECT_EQ(g.energy, 15);
    // Five steps outlast the timer of 2; a value below 1 shows that it ran out and was not started
    // again.
    EXPECT_LT(h->timer(regeneration_timer), 1);
}

// --- enemies and obstacles ---

struct FoePoisonCase {
    const char* name;
    double max_energy, energy;
    std::vector<int> bites;
    double energy_after;
};

TEST(EnemyPoison, BitesFivePercentOfItsFullHealthAndNeverKills) {
    // The bite is 5 percent of the full health but at least 1: 5 of 100, and 1 where 10 would give
    // 0.5. An enemy at or below that amount is let off, so 3 goes to 2 and 1 and no further, and 5
    // of 100 loses its poison before a single bite.
    const FoePoisonCase cases[] = {
        {"ThreeBitesOfFive", 100, 100, {100, 220, 340}, 85},
        {"AtLeastOneAndNeverTheLast", 10, 3, {100, 220}, 1},
        {"AtTheThresholdThePoisonEndsAtOnce", 100, 5, {}, 5},
    };
    for (const FoePoisonCase& c : cases) {
        SCOPED_TRACE(c.name);
        FightStage s;
        s.hero();
        auto* e = s.rt().create<foes::Enemy>(hero::test::HeroStage::cx(0), hero::test::HeroStage::cy(8));
        ASSERT_NE(e, nullptr);
        const Ref<foes::Enemy> alive(e);
        e->max_energy = c.max_energy;
        e->energy = c.energy;
        e->status_poison = 400;
        e->status_poison_show = 0;
        s.clear_logs();
        // The reader gives -1 once the enemy is gone, so a deadly bite would show as one more fall
        // and the pointer is not used after its end.
        EXPECT_EQ(change_frames(
                      s, 400, [&] { return alive ? e->energy : -1; }, false),
                  c.bites);
        ASSERT_TRUE(alive);
        EXPECT_EQ(e->energy, c.energy_after);
        EXPECT_EQ(s.sounds("sfx_hit"), static_cast<int>(c.bites.size()));
        if (c.energy_after <= std::max(1.0, 0.05 * c.max_energy)) {
            EXPECT_EQ(e->status_poison, 0);
        }
    }
}

TEST(EnemyConditions, ParalysisAndBlindnessCountDownAndConfusionStays) {
    FightStage s;
    s.hero();
    auto* e = s.rt().create<foes::Enemy>(hero::test::HeroStage::cx(0), hero::test::HeroStage::cy(8));
    e->energy = e->max_energy = 50;
    // All three start alike at 10, so a confusion that still reads 10 after 5 frames shows that it
    // is not counted down on an enemy. The 10 further frames are twice what is left and check that
    // the others stop at 0.
    e->status_paralysis = e->status_blindness = e->status_confusion = 10;
    s.step(5);
    EXPECT_EQ(e->status_paralysis, 5);
    EXPECT_EQ(e->status_blindness, 5);
    EXPECT_EQ(e->status_confusion, 10);
    s.step(10);
    EXPECT_EQ(e->status_paralysis, 0);
    EXPECT_EQ(e->status_blindness, 0);
}

TEST(ObstaclePoison, AWeaponsFractionalPoisonStillBitesAtEveryMultipleOf90ItPasses) {
    FightStage s;
    s.hero();
    auto* b = s.rt().create<foes::AttackableBlock>(hero::test::HeroStage::cx(0), hero::test::HeroStage::cy(8));
    ASSERT_NE(b, nullptr);
    const Ref<foes::AttackableBlock> alive(b);
    b->energy = b->max_energy = 100;
    b->status_poison = 360 * 0.37;  // 133.2 frames: past 90 after 44 frames, past 0 after 134
    b->status_paralysis = b->status_blindness = 3;
    EXPECT_EQ(change_frames(
                  s, 200, [&] { return alive ? b->energy : -1; }, false),
              (std::vector<int>{44, 134}));
    ASSERT_TRUE(alive);
    // Unlike an enemy, a block loses 5 percent of what it has now, not of its full health: 100 to
    // 95, then 4.75 less to 90.25.
    EXPECT_DOUBLE_EQ(b->energy, 95 - 0.05 * 95);
    // 134 frames from 133.2 lead to -0.8, so the counter may end a fraction below 0.
    EXPECT_LE(b->status_poison, 0);
    EXPECT_EQ(b->status_paralysis, 0);
    EXPECT_EQ(b->status_blindness, 0);
}

// --- the meadow: a poisonous foe met as the player meets it ---

std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(MeadowPoison, APoisonousBeeInFrontOfTheHeroPoisonsHimAndTheMessageLineSaysSo) {
    // Declared before the game so that it is destroyed after it: the trace file lies in this
    // directory.
    pelg::test::TempDir dir;
    Options o;
    o.seed = 3;
    o.trace = dir.file("t.jsonl");
    o.trace_texts = true;
    auto game = std::make_unique<pelg::test::Game>(o);
    // The README's fight: the bee on the tile behind the hero, which he turns back to; its
    // status attack made sure, and enough health that he cannot beat it first.
    game->script(
        "60 goto 15\n60 set player_attack 3\n61 wait-scene 15\n110 tap 384 700\n125 tap 384 700\n"
        "180 create enemy_bee 448 708 status_attack_chance=1 energy=1000 max_energy=1000\n");
    hero::Hero* h = nullptr;
    ASSERT_TRUE(game->step_until(
        [&] {
            h = hero::the_hero();
            return h && h->status_poison > 0;
        },
        1200));
    const std::string line = convert_string(text_get("SE_poisoned"));
    EXPECT_EQ(line, convert_string("<PLAYER>") + " is poisened!");
    EXPECT_EQ(h->player_combat, 1);
    const long long frame = game->frame();
    game->step(30);
    // Ends the game before its trace is read, so that the file is complete. h points into the game
    // and must not be used from here on, which is why his fight state is checked earlier.
    game.reset();
    bool shown = false;
    // The quotes are part of the search, so the message must stand in the trace as one whole text
    // and not inside a longer one.
    for (const std::string& l : read_lines(o.trace))
        shown = shown || l.find("\"t\":\"" + line + "\"") != std::string::npos;
    EXPECT_TRUE(shown) << line << " frame " << frame;
}

}  // namespace
}  // namespace pelg::combat::test
