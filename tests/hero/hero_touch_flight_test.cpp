// Taps that steer the hero (exits at a junction, stop and restart, 45-degree taps), the
// throw's candidate search and its bound, the bump's and throw's arcs, a jump that starts
// during a bump, the Horde's catch by difficulty, the purse and the health cap.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/skill_button.hpp"
#include "board/walker.hpp"
#include "caravan/caravan_globals.hpp"
#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "progression/progression_globals.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::hero::test {
namespace {

// --- taps ---

struct TapCase {
    const char* name;
    double dx, dy;   // the tap from his feet
    double heading;  // his heading afterwards
    double waiting;
};

class TapAtACross : public ::testing::TestWithParam<TapCase> {};

// Crosses fill columns 1 to 3 of rows 2 to 5, so at (2, 3) all four ways are open and the tap
// point alone decides the result. Headings are degrees with 0 to the right and 90 up, while y
// grows downward, so a negative dy is a tap above his feet.
TEST_P(TapAtACross, PicksTheExitOrDoesNothing) {
    const TapCase& c = GetParam();
    HeroStage stage;
    stage.lay({".", ". X X X", ". X X X", ". X X X", ". X X X"});
    Hero* h = stage.hero_at(2, 3);
    ASSERT_EQ(h->player_wait, 1);
    stage.tap(h->x + c.dx, h->y + c.dy);
    EXPECT_EQ(h->new_direction, c.heading);
    EXPECT_EQ(h->player_wait, c.waiting);
    EXPECT_EQ(h->player_pressed, 0);
}

// Offsets of about one tile, 120 and 128, steer him; 20 is too near and 256 too far. At (60, -60)
// both axes are equal and the vertical one wins. Up is also the heading he had before, so in that
// row only the waiting flag dropping to 0 shows that the tap was taken.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapAtACross,
    ::testing::Values(TapCase{"RightNeighbour", 128, 0, 0, 0}, TapCase{"LeftNeighbour", -120, 10, 180, 0},
                      TapCase{"TooCloseToHisFeet", 20, 0, 90, 1}, TapCase{"TwoStepsAway", 256, 0, 90, 1},
                      TapCase{"DiagonalCountsAsUp", 60, -60, 90, 0}, TapCase{"BelowHim", 0, 128, 270, 0}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST(TapOnHim, StopsAWalkingHeroAndASecondTapSetsHimWalking) {
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    stage.step(20);
    ASSERT_EQ(h->player_walk, 1);
    stage.tap(h->x, h->y - 24);
    EXPECT_EQ(h->player_walk, 0);
    // Halfway along his step: his heading and the way back (the start tile opens to him).
    EXPECT_EQ(h->player_movement, (std::vector<double>{90, 270}));
    const double y = h->y;
    // Ten frames with an unchanged y show that the stop holds until the next tap and is not a
    // short pause.
    stage.step(10);
    EXPECT_EQ(h->y, y);
    stage.tap(h->x, h->y - 24);
    EXPECT_EQ(h->player_walk, 1);
    stage.step(5);
    EXPECT_LT(h->y, y);
}

// The press falls on his left neighbour and the release on his right one. Either point alone would
// be a valid tap, so the refusal comes from the two tiles differing; he goes on waiting with his
// old heading.
TEST(TapOnHim, ADragFromAnotherTileNeverSteersHim) {
    HeroStage stage;
    stage.lay({".", ". X X X", ". X X X", ". X X X"});
    Hero* h = stage.hero_at(2, 3);
    stage.press(HeroStage::cx(1), HeroStage::cy(3));
    stage.release(HeroStage::cx(3), HeroStage::cy(3));
    EXPECT_EQ(h->player_wait, 1);
    EXPECT_EQ(h->new_direction, 90);
}

// --- the throw ---

TEST(KickBack, TheFirstCandidateLies128PixelsBeyondTheTarget) {
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    ASSERT_TRUE(board::kick_back(*h, 256, 90, 0, 5));
    EXPECT_EQ(h->player_land_x, HeroStage::cx(2));
    // From row 8 at y 960 the target lies at 704 and the landing at 576, the centre of row 5.
    EXPECT_EQ(h->player_land_y, HeroStage::cy(8) - 256 - 128);
    EXPECT_EQ(h->player_kick, 1);
    EXPECT_EQ(h->player_wait, 0);
    // Thrown already: a second throw is refused.
    EXPECT_FALSE(board::kick_back(*h, 256, 270, 0, 5));
}

TEST(KickBack, AClosedFirstCandidateSendsTheSearchBeforeTheTarget) {
    HeroStage stage;
    stage.lay_all("S90");
    stage.tile(2, 3)->set_piece(board::closed, 0);
    Hero* h = stage.hero_at(2, 8);
    ASSERT_TRUE(board::kick_back(*h, 256, 90, 0, 5));
    // The target point is (320, 704); the second candidate lies 140.8 pixels back from it.
    const double d = std::hypot(h->player_land_x - 320, h->player_land_y - 704);
    EXPECT_LE(d, 140.8 + 64 * std::sqrt(2.0));
    EXPECT_NE(h->player_land_y, HeroStage::cy(3));
}

TEST(KickBack, WithNoUsableTileTheSearchGivesUpAndLeavesHimWhereHeIs) {
    HeroStage stage;
    stage.lay_all("#");
    stage.tile(2, 8)->set_piece(board::straight, 90);
    Hero* h = stage.hero_at(2, 8);
    const double x = h->x, y = h->y;
    EXPECT_FALSE(board::kick_back(*h, 256, 90, 3, 5));
    EXPECT_EQ(h->player_kick, 0);
    EXPECT_EQ(h->x, x);
    EXPECT_EQ(h->y, y);
    // The throw was asked for with damage 3, so a zero here shows that a refused throw leaves no
    // damage pending.
    EXPECT_EQ(h->kick_damage, 0);
}

// Frames of a flight and its highest point.
struct Arc {
    int frames = 0;
    double peak = 0;
};
// Steps until the given condition turns false and samples the height after each step. The frame
// that ends the flight is counted too, so a flight started between frames yields its full length.
// The condition is passed in because throw, bump and jump each have their own flag.
template <class Flying>
Arc fly(HeroStage& stage, Hero& h, Flying flying) {
    Arc a;
    // The limit of 200 frames makes a flight that never ends fail its frame count instead of
    // hanging the test.
    while (flying() && a.frames < 200) {
        stage.step();
        ++a.frames;
        a.peak = std::max(a.peak, h.player_height);
    }
    return a;
}

TEST(Flights, AThrowLasts50FramesAndRises65AndABump20FramesAndRises11) {
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    ASSERT_TRUE(board::kick_back(*h, 256, 90, 0, 5));
    const Arc thrown = fly(stage, *h, [&] { return h->player_kick == 1; });
    EXPECT_EQ(thrown.frames, 50);
    EXPECT_NEAR(thrown.peak, 65, 1e-6);
    EXPECT_EQ(h->player_wait, 1);
    EXPECT_EQ(h->player_height, 0);

    stage.step(30);
    h->player_wait = 0;
    board::bump_back(*h);
    const Arc bumped = fly(stage, *h, [&] { return h->player_bump == 1; });
    EXPECT_EQ(bumped.frames, 20);
    EXPECT_NEAR(bumped.peak, 11, 1e-6);
}

// A foe that only stands there.
class StillFoe : public Entity {
public:
    static constexpr KindNumber kind_number = 9000;
    static constexpr const char* kind_name = "test_still_foe";
    void on_draw() override {}
};
// The kind is registered while this variable is initialised, before the tests run; the fight test
// asserts it before creating the foe.
const bool still_foe_registered = register_kind<StillFoe, Entity>();

// What the fight's ending would do: count itself and set the opponent animating again.
struct FightEndings {
    // The hook is a plain function pointer with no object behind it, so the count has to be static
    // and must be cleared before use.
    static inline int calls = 0;
    static void cancel_attack(Hero& h) {
        ++calls;
        if (Entity* foe = h.player_enemy.get()) foe->image_speed = 0.1;
    }
};

TEST(Flights, ABumpLeavesTheFightWithoutRunningTheFightsEnding) {
    HeroStage stage;
    // The stand-in ending goes in after the boot, which fills the fight's own.
    HeroHooks hooks = hero_hooks();
    hooks.cancel_attack = &FightEndings::cancel_attack;
    ScopedHeroHooks scoped(hooks);
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    stage.step(5);
    FightEndings::calls = 0;
    // Fighting a foe that stands still between blows.
    ASSERT_TRUE(still_foe_registered);
    Entity* foe = stage.rt().create<StillFoe>(HeroStage::cx(5), HeroStage::cy(2));
    foe->image_speed = 0;
    foe->image_index = 4;
    h->player_combat = 1;
    h->player_enemy = foe;
    board::bump_back(*h);
    EXPECT_EQ(h->player_bump, 1);
    EXPECT_EQ(h->player_combat, 0);
    EXPECT_EQ(h->player_enemy.get(), nullptr);
    EXPECT_EQ(FightEndings::calls, 0);
    EXPECT_EQ(foe->image_speed, 0) << "the opponent's animation is left alone";
    EXPECT_EQ(foe->image_index, 4);
    // 25 frames outlast the 20 of a bump, so the next one starts with him out of the first.
    stage.step(25);
    // Not fighting at all: a bump ends no fight either.
    board::bump_back(*h);
    EXPECT_EQ(h->player_bump, 1);
    EXPECT_EQ(FightEndings::calls, 0);
}

// Both rounds start the same throw with damage 2 while input is still untouched and differ only in
// the control flag during the flight: energy falls from 6 to 4 with input on and stays at 6 with
// it off.
TEST(Flights, AThrowThatLandsWhileInputIsOffDoesNoDamage) {
    for (double control : {1.0, 0.0}) {
        HeroStage stage;
        stage.lay_all("S90");
        Hero* h = stage.hero_at(2, 8);
        stage.step();
        progression_globals().energy = 6;
        ASSERT_TRUE(board::kick_back(*h, 256, 90, 2, 5));
        frame_globals().control = control;
        stage.step(50);
        EXPECT_EQ(progression_globals().energy, control == 1 ? 4 : 6) << control;
    }
}

TEST(Flights, AJumpStartedDuringABumpEndsTheBumpAndLandsOnACell) {
    HeroStage stage;
    stage.lay_all("S90");
    progression_globals().ability_slot_two = 7;
    progression_globals().ability_level_two = 1;
    Hero* h = stage.hero_at(2, 8);
    stage.rt().create<abilities::SkillButton>(460, 8)->pressed = 1;  // armed
    stage.step(10);
    board::bump_back(*h);
    ASSERT_EQ(h->player_bump, 1);
    stage.press(HeroStage::cx(4), HeroStage::cy(4));
    ASSERT_EQ(h->player_jump, 1);
    // Only one flight may be in progress. The press alone starts the jump and clears the bump at
    // once, and the check after the landing shows that the bump does not come back.
    EXPECT_EQ(h->player_bump, 0);
    EXPECT_EQ(h->z_speed, 5);  // 7 - value 1 (2) of the Jump at level 1
    stage.release(HeroStage::cx(4), HeroStage::cy(4));
    const Arc jumped = fly(stage, *h, [&] { return h->player_jump == 1; });
    // One frame of the jump has passed before fly starts counting, so 49 counted frames make up
    // the full 50.
    EXPECT_EQ(jumped.frames + 1, 50);
    stage.step(5);
    EXPECT_EQ(h->player_bump, 0);
    EXPECT_EQ(h->x, HeroStage::cx(4));
    EXPECT_EQ(h->y, HeroStage::cy(4));
    EXPECT_GE(h->x, 0);
    EXPECT_GE(h->y, 0);
}

// --- the Horde's catch ---

struct CatchCase {
    const char* name;
    double difficulty, max_energy;
    double loss;
};
class HordeCatch : public ::testing::TestWithParam<CatchCase> {};

TEST_P(HordeCatch, ThrowsHimHalfAScreenBackAndHurtsByDifficulty) {
    ProgressionGlobals& g = progression_globals();
    const CatchCase& c = GetParam();
    HeroStage stage;
    stage.lay_all("S90");
    frame_globals().difficulty = c.difficulty;
    // Making the hero fills his energy from the maximum and the armour, so both have to be set
    // before hero_at.
    g.max_energy = c.max_energy;
    g.armor_strength = 0;
    Hero* h = stage.hero_at(2, 8);
    stage.step();
    const double before = g.energy;
    levelflow_globals().stat_caught_horde = 0;
    ASSERT_TRUE(horde_catch(*h));
    // 960 - 512 - 128 is 320, the centre of row 3.
    EXPECT_EQ(h->player_land_y, HeroStage::cy(8) - 512 - 128);
    EXPECT_FALSE(horde_catch(*h));  // while thrown: neither counted nor thrown again
    EXPECT_EQ(levelflow_globals().stat_caught_horde, 1);
    // The throw lasts 50 frames and the loss comes with the landing, so the energy is read one
    // frame later.
    stage.step(51);
    EXPECT_EQ(before - g.energy, c.loss);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, HordeCatch,
                         ::testing::Values(CatchCase{"Normal17", 2, 17, 2}, CatchCase{"Easy17", 1, 17, 1},
                                           CatchCase{"Hard20", 3, 20, 4}, CatchCase{"Harder20", 4, 20, 6}),
                         [](const ::testing::TestParamInfo<CatchCase>& info) { return info.param.name; });

TEST(HordeCatchTutorial, CostsNothingButCountsAndThrows) {
    // The second argument is the scene. In scene 14 the catch still counts and throws him, but the
    // landing takes no energy.
    HeroStage stage(1024, 14);
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    stage.step();
    const double before = progression_globals().energy;
    levelflow_globals().stat_caught_horde = 0;
    ASSERT_TRUE(horde_catch(*h));
    EXPECT_EQ(levelflow_globals().stat_caught_horde, 1);
    stage.step(51);
    EXPECT_EQ(progression_globals().energy, before);
}

// --- purse and health ---

TEST(EndlessRecord, KeepsTheRankNameAsTheRunsTextNotItsKey) {
    HeroStage stage(1024, scene::level_arcade);
    stage.lay_all("S90");
    progression_globals().player = 6;  // the rogue prince's first rank
    // The text has to be in place before hero_at, because class_text is already resolved when that
    // call returns.
    frame_globals().textfile.set(Value("NA_classroguem"), Value("Rogue"));
    Hero* h = stage.hero_at(2, 8);
    EXPECT_EQ(h->class_text, "Rogue");
    EXPECT_EQ(h->start_class, 6);
}

TEST(Purse, CappedAt999AndTheAchievementOnlyForAnEmptyStart) {
    for (double start : {0.0, 1.0}) {
        HeroStage stage;
        stage.lay_all("S90");
        caravan_globals().jewels = start;
        Hero* h = stage.hero_at(2, 8);
        EXPECT_EQ(h->started_with_zero, start == 0 ? 1 : 0);
        // 1015 is over the cap. The next frame cuts it to 999 for both starts, but only the run
        // begun with an empty purse sets got_max_jewels.
        h->tmp_jewels = 995 + 20;
        stage.step();
        EXPECT_EQ(h->tmp_jewels, 999);
        EXPECT_EQ(h->got_max_jewels, start == 0 ? 1 : 0);
    }
}

// Energy is filled from the stored maximum before that maximum is capped: 25 + 2 gives 27, and
// then 25 drops to 24. The next frame holds the energy to the capped sum, 24 + 2 = 26.
TEST(Health, AStoredMaximumOverTheCapFillsTheFirstFrameOnly) {
    ProgressionGlobals& g = progression_globals();
    HeroStage stage;
    stage.lay_all("S90");
    g.max_energy = 25;
    g.armor_strength = 2;
    stage.hero_at(2, 8);
    EXPECT_EQ(g.energy, 27);
    EXPECT_EQ(g.max_energy, 24);
    stage.step();
    EXPECT_EQ(g.energy, 26);
}

TEST(Health, TheLowHealthPulseRunsAtSevenOfTwentyFourNotAtEight) {
    ProgressionGlobals& g = progression_globals();
    HeroStage stage;
    stage.lay_all("S90");
    g.max_energy = 24;
    g.armor_strength = 0;
    Hero* h = stage.hero_at(2, 8);
    g.energy = 8;
    stage.step();
    EXPECT_EQ(h->health_shift, 0);
    g.energy = 7;
    stage.step();
    EXPECT_GT(h->health_shift, 0);
    // At 6 it rises by 0.15 a frame and wraps every 14 frames.
    g.energy = 6;
    h->health_shift = 0;
    int wraps = 0;
    // Thirteen rises of 0.15 reach 1.95 and the fourteenth would make 2.1, where the shift goes
    // back to exactly 0. Comparing with 0 therefore finds each wrap, and 28 frames hold two.
    for (int i = 0; i < 28; ++i) {
        stage.step();
        if (h->health_shift == 0) ++wraps;
    }
    EXPECT_EQ(wraps, 2);
}

}  // namespace
}  // namespace pelg::hero::test
