// The Horde's last form as the player meets it: its decision tables, the phases one blow
// can raise in a row, the glide that ends short, the devils' rows by difficulty and their
// missing corpse, the walls that count only their own, the borrowed attacks' differences,
// the twelve shards into the crystal and on to the ending, and the developer key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "board/board_stage.hpp"
#include "bosses/horde/horde_boss_stage.hpp"
#include "bosses/horde/horde_last_boss.hpp"
#include "bosses/horde/horde_last_parts.hpp"
#include "bosses/horde/horde_pulsar_and_poison.hpp"
#include "game/game.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"
#include "worlds/horde/horde_walls.hpp"

namespace pelg::bosses::horde::test {
namespace {

using hero::test::HeroStage;

// The last form at its place and the hero below it.
struct LastStage : BossStage<HordeLastBoss> {
    // The cell "#" closes the board so the hero cannot walk off his tile; a test that needs him
    // clear of its own tiles passes another column and row.
    explicit LastStage(int hero_column = 3, int hero_row = 7, const std::string& cell = "#")
        : BossStage(384, last_y, hero_column, hero_row, cell) {}
};

// --- the decision tables ---

TEST(HordeLastDecisions, FollowTheTableOfEachPhaseAndKeepTheStateWhereItHasNone) {
    struct Case {
        int phase, state;
        // A repeated entry is a weight: {0, 4, 4} gives state 4 two thirds of the rolls and state
        // 0 one third.
        std::vector<int> next;  // the row's entries in equal shares of the roll; empty: unchanged
    };
    // Phase 0 has no row for states 5, 6 and 99, and phase 3 has none for the states tried here,
    // so those rows are empty and the state must come back unchanged.
    const Case cases[] = {
        {0, -1, {0, 1, 2}},   {1, -1, {0, 1, 5}},   {2, -1, {0, 1, 6}},   {0, 0, {0, 1, 2, 4}}, {1, 0, {0, 1, 3, 5}},
        {2, 0, {0, 1, 3, 6}}, {0, 1, {0, 2, 3, 4}}, {1, 1, {0, 2, 5}},    {2, 1, {0, 2, 3, 6}}, {0, 2, {0, 4, 4}},
        {1, 2, {0, 5, 5}},    {2, 2, {0, 6, 6}},    {0, 3, {0, 1, 2, 2}}, {1, 3, {0, 1, 2, 2}}, {2, 3, {0, 1, 2, 2}},
        {0, 4, {0, 0, 1}},    {1, 4, {0, 1, 5}},    {2, 4, {0, 1, 6}},    {0, 5, {}},           {1, 5, {0, 0, 1, 3}},
        {2, 5, {0, 1, 6}},    {0, 6, {}},           {1, 6, {0, 1, 5}},    {2, 6, {0, 0, 1, 3}}, {0, 99, {}},
        {1, 99, {0, 1, 5}},   {2, 99, {0, 1, 6}},   {1, 100, {0, 1, 5}},  {3, 0, {}},           {3, 4, {}},
        {3, 6, {}},           {3, 99, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + "/" + std::to_string(c.state));
        // The whole list is compared, order included, because the position of an entry decides
        // which rolls choose it.
        EXPECT_EQ(last_candidates(c.phase, c.state), c.next);
        // An empty row has no share to roll and no last entry, so it must leave the loop before
        // the division by its size and the call to back().
        if (c.next.empty()) {
            EXPECT_EQ(last_next_state(c.phase, c.state, 0.5), c.state);
            continue;
        }
        const auto n = static_cast<double>(c.next.size());
        // Each roll is the middle of its share, away from the borders where rounding could tip it
        // over: three entries are tried at 1/6, 1/2 and 5/6.
        for (std::size_t i = 0; i < c.next.size(); ++i)
            EXPECT_EQ(last_next_state(c.phase, c.state, (static_cast<double>(i) + 0.5) / n), c.next[i]);
        // A roll just under 1 must still stay inside the row: with four entries 0.999999 x 4 is
        // 3.999996, which belongs to index 3.
        EXPECT_EQ(last_next_state(c.phase, c.state, 0.999999), c.next.back());
    }
}

// From phase 3 on every decision starts the attack it had again.
TEST(HordeLastDecisions, InPhaseThreeTheSameAttackStartsAgain) {
    LastStage s(3, 7);
    s.step();
    s.boss->phase = 3;
    // The fireballs are counted after this call, so the one extra fireball expected below can only
    // come from the repeated decision.
    s.boss->enter(last_pulsar);
    const int fireballs = s.count(kind::horde_pulsar_fireball);
    // One frame left on the decision timer makes the next decision fall within the following step.
    s.boss->set_timer(10, 1);
    s.step();
    EXPECT_EQ(s.boss->state, last_pulsar);
    EXPECT_EQ(s.count(kind::horde_pulsar_fireball), fireballs + 1);
}

// --- the phases ---

TEST(HordeLastPhases, OneBlowToOneHundredRaisesThePhaseOnThreeStepsInARow) {
    LastStage s(3, 7);
    // With the decision timer off no attack starts, and the steps below show the phase changes
    // alone.
    s.boss->set_timer(10, -1);
    s.step();
    // The scroll speeds are shares of the hero's move speed, so it is fixed here: 4 gives 1.2, 1.6
    // and 2.0 for phases 1, 2 and 3.
    s.hero->move_speed = 4;
    s.boss->energy = 100;
    const double speeds[] = {4 * 0.3, 4 * 0.4, 4 * 0.5};
    // An energy of 100 already lies under the threshold of all three phases, yet each step may
    // raise the phase by one only, so that each phase sets its own scroll speed on the way.
    for (int p = 1; p <= 3; ++p) {
        s.step();
        EXPECT_EQ(s.boss->phase, p);
        EXPECT_DOUBLE_EQ(board_globals().world_speed_start, speeds[p - 1]);
        EXPECT_DOUBLE_EQ(board_globals().world_speed_end, speeds[p - 1]);
    }
    // A fourth step with the same energy must change nothing: phase 3 is the last one a blow can
    // reach.
    s.step();
    EXPECT_EQ(s.boss->phase, 3);
}

// --- the glide ---

TEST(HordeLastGlide, EndsTwoPercentShortOfItsColumnAfterFiftySteps) {
    LastStage s(3, 7);
    s.boss->set_timer(10, -1);
    s.step();
    // Turned off after the first step, so that whatever that step set on timer 1 cannot disturb
    // the glide laid out by hand below.
    s.boss->set_timer(1, -1);
    s.boss->x = 256;
    // The glide runs from old_x to goal_x by goal_lerp, so all three are set together with x;
    // changing x alone would not start it from here.
    s.boss->old_x = 256;
    s.boss->goal_x = 512;
    s.boss->goal_lerp = 0;
    int steps = 0;
    // The bound of 100 makes a glide that never finishes fail the count below instead of looping
    // for ever.
    while (s.boss->goal_lerp < 1 && steps < 100) {
        s.step();
        ++steps;
    }
    EXPECT_EQ(steps, 50);
    EXPECT_DOUBLE_EQ(s.boss->goal_lerp, 1);
    // 256 + 0.98 x 256 is 506.88, so the boss rests 5.12 pixels left of 512 although goal_lerp
    // reads 1. Code that needs the exact column cannot take it from x after a glide.
    EXPECT_NEAR(s.boss->x, 256 + 0.98 * 256, 1e-9) << "the last place is 49 fiftieths of the way";
    s.step(5);
    EXPECT_NEAR(s.boss->x, 256 + 0.98 * 256, 1e-9) << "and there it stays";
}

// --- the devils ---

// The devil's row by difficulty in new game plus: attack x 0.6 and 0.8 on easy and normal
// and the drops as written there, as every foe of new game plus.
TEST(HordeDevilRow, GivesTheNewGamePlusValuesOnEveryDifficulty) {
    struct Case {
        double difficulty, level, energy, attack, agility, experience, hearts;
    };
    // Energy follows the 120 of difficulty 3 by 0.6, 0.8 and 1.1, giving 72, 96 and 132. Attack is
    // a whole number: 0.6 x 6 = 3.6 stands as 4 and 0.8 x 6 = 4.8 as 5.
    const Case cases[] = {
        {1, 24, 72, 4, 28, 12, 8},
        {2, 24, 96, 5, 29, 11, 8},
        {3, 24, 120, 6, 30, 10, 8},
        {4, 24, 132, 8, 29, 8, 5},
    };
    LastStage s(3, 7);
    worldmap_globals().newgameplus = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        // The difficulty has to be set before the devil is made: its values are read right after
        // create, with no step between.
        settings_globals().difficulty = c.difficulty;
        auto* d = s.rt().create<EnemyHordeDevil>(HeroStage::cx(1), HeroStage::cy(2));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->level, c.level);
        EXPECT_EQ(d->energy, c.energy);
        EXPECT_EQ(d->attack, c.attack);
        EXPECT_EQ(d->agility, c.agility);
        EXPECT_EQ(d->experience, c.experience);
        EXPECT_EQ(d->item[0], kind::heart);
        EXPECT_EQ(d->item_no[0], c.hearts);
        d->destroy();
    }
    // These globals are shared by the whole program, so the test puts back the values it changed,
    // as the other tests here do.
    worldmap_globals().newgameplus = 0;
    settings_globals().difficulty = 3;
}

TEST(HordeDevil, ABeatenDevilLeavesNoCorpse) {
    LastStage s(3, 7);
    s.boss->set_timer(10, -1);
    auto* d = s.rt().create<EnemyHordeDevil>(HeroStage::cx(1), HeroStage::cy(2));
    ASSERT_NE(d, nullptr);
    // The devil is destroyed with its energy at 0, as a beaten foe and not one merely removed; the
    // step that follows gives a corpse the chance to appear.
    d->energy = 0;
    d->destroy();
    s.step();
    EXPECT_EQ(s.count(kind::horde_enemy_corpse), 0);
}

TEST(HordeLastDevils, TheSpawnsFlyFromTheLastFormAndBecomeDevils) {
    LastStage s(3, 8);
    s.step();
    // A decision during the flight could start another attack, so the timer is off before the
    // devils are called.
    s.boss->set_timer(10, -1);
    s.boss->enter(last_devils);
    ASSERT_GE(s.count(kind::horde_last_boss_enemy_spawn), 1);
    EXPECT_EQ(s.count(kind::horde_last_boss_spawn_effect), 1);
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.count(kind::horde_last_boss_enemy_spawn) == 0; }, 200));
    // The spawns must turn into the last form's devils; a demon here would mean that the first
    // form's summoning had been used.
    EXPECT_GE(s.count(kind::enemy_horde_devil), 1);
    EXPECT_EQ(s.count(kind::enemy_horde_demon), 0);
}

// --- the walls ---

// The row search walks past the last form's cloud walls only: a first-form wall in the
// band leaves the first row free.
TEST(HordeLastWalls, TheRowSearchCountsOnlyTheLastFormsCloudWalls) {
    LastStage s(3, 7);
    s.step();
    s.boss->set_timer(10, -1);
    // A wall of the first form stands near the top of the board first, and the row found with it
    // there is the reference for the second search.
    s.rt().create<worlds::HordeWall>(HeroStage::cx(5), HeroStage::cy(3));
    ASSERT_TRUE(s.boss->set_up_wall_row());
    const double first_y = s.boss->wall_y;
    // The last form's wall is put exactly on the row just found, so a second search that ignored
    // it would return the same y and fail the comparison below.
    s.rt().create<worlds::HordeLastWall>(HeroStage::cx(5), first_y);
    ASSERT_TRUE(s.boss->set_up_wall_row());
    EXPECT_GT(s.boss->wall_y, first_y) << "a last cloud wall in the band moves the row down";
}

TEST(HordeLastWalls, AWallMadeOnTheHeroGivesTheLightningBackToTheLastForm) {
    LastStage s(2, 5);
    s.boss->show_lightning = 64;
    s.rt().create<worlds::HordeLastCrystalWall>(HeroStage::cx(2), HeroStage::cy(5));
    // No step is run before this count: the wall must remove itself, and take 32 off the
    // lightning, within its own creation.
    EXPECT_EQ(s.count(kind::horde_last_crystal_wall), 0);
    EXPECT_DOUBLE_EQ(s.boss->show_lightning, 32);
}

TEST(HordeLastWalls, APulsarImpactLeavesALastCrystalWallWhole) {
    // The hero stands far from tile (2, 4), because a wall made on him would go at once and leave
    // nothing for the impact to spare.
    LastStage s(5, 8);
    s.boss->set_timer(10, -1);
    s.step();
    auto* w = s.rt().create<worlds::HordeLastCrystalWall>(HeroStage::cx(2), HeroStage::cy(4));
    ASSERT_NE(w, nullptr);
    s.step(2);
    s.rt().create<HordePulsarImpact>(HeroStage::cx(2), HeroStage::cy(4));
    s.step(60);
    EXPECT_EQ(s.count(kind::horde_last_crystal_wall), 1);
}

// --- the borrowed attacks ---

TEST(HordeGoo, SpitsWithItsOwnSpeedRiseAndStatusByDifficulty) {
    struct Case {
        double difficulty, chance, slow, poison, paralysis, confusion, blindness;
    };
    // The four status lengths are those of difficulty 3 times 0.5, 0.75, 1 and 1.5: poison goes
    // 135, 202.5, 270, 405. The slowing does not follow them, since it grows by 50 frames a step
    // and ends at 250, not 300.
    const Case cases[] = {
        {1, 0.4, 100, 135, 225, 270, 225},
        {2, 0.5, 150, 202.5, 337.5, 405, 337.5},
        {3, 0.8, 200, 270, 450, 540, 450},
        {4, 1, 250, 405, 675, 810, 675},
    };
    LastStage s(3, 7);
    s.boss->set_timer(10, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        settings_globals().difficulty = c.difficulty;
        EXPECT_DOUBLE_EQ(goo_terms(c.difficulty).slow_frames, c.slow);
        // The order here must match the values of status_attack, which is used as the index: 0
        // poison, 1 paralysis, 2 confusion, 3 blindness.
        const double lengths[4] = {c.poison, c.paralysis, c.confusion, c.blindness};
        // Speed and status differ from one goo to the next, so forty are made at each difficulty
        // and each is checked against its own values; a speed of 10, for example, must rise at 13.
        for (int i = 0; i < 40; ++i) {
            auto* g = s.rt().create<HordeGoo>(384, 512);
            ASSERT_NE(g, nullptr);
            EXPECT_GE(g->speed, 3);
            EXPECT_LE(g->speed, 10);
            EXPECT_DOUBLE_EQ(g->z_speed, g->speed * 1.3);
            EXPECT_DOUBLE_EQ(g->status_attack_chance, c.chance);
            EXPECT_DOUBLE_EQ(g->status_attack_length, lengths[static_cast<int>(g->status_attack)]);
            g->destroy();
        }
    }
    settings_globals().difficulty = 3;
}

TEST(HordeGoo, SlowsTheHeroOnlyWithInputOnAndLiesAboveNothingOnTheGround) {
    LastStage s(3, 7);
    s.boss->set_timer(10, -1);
    settings_globals().difficulty = 4;
    s.step();
    auto* g = s.rt().create<HordeGoo>(s.hero->x, s.hero->y);
    // The goo is pinned on the ground under the hero, without speed, rise or timer 0, so only the
    // collisions called below can change it.
    g->speed = 0;
    g->height = 0;
    g->z_speed = 0;
    g->set_timer(0, -1);
    input_globals().control = 0;
    // The collision is called directly, so both input states are tried on the same goo with no
    // frame passing between them. The first call must leave it unspent, or the second would prove
    // nothing.
    g->on_collision(*s.hero);
    EXPECT_EQ(g->shrink, 0) << "input off: nothing";
    input_globals().control = 1;
    g->on_collision(*s.hero);
    EXPECT_EQ(g->shrink, 1);
    EXPECT_DOUBLE_EQ(s.hero->status_slow, 250);
    EXPECT_DOUBLE_EQ(s.hero->status_slowness, 0.3);
    s.step();
    EXPECT_DOUBLE_EQ(g->depth, -g->y) << "on the ground among the board's things";
    settings_globals().difficulty = 3;
}

TEST(HordeFlamethrow, AimsByTheColumnAndStraightDownBetweenColumns) {
    struct Case {
        double x;
        std::vector<int> dirs;  // by equal shares of the roll
    };
    // The columns lie 128 pixels apart, from 128 to 640, and the outermost two aim only inward. A
    // boss 4 pixels off a column (252) still counts as on it, while 16 pixels off (112, 144)
    // counts as between columns and gives 0.
    const Case cases[] = {
        {128, {1}}, {256, {0, 1}}, {384, {-1, 0, 1}}, {512, {0, -1}}, {640, {-1}},
        {112, {0}}, {144, {0}},    {320, {0}},        {450, {0}},     {252, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const auto n = static_cast<double>(c.dirs.size());
        // At x = 384 the rolls are 1/6, 1/2 and 5/6 and must give -1, 0 and 1 in that order.
        for (std::size_t i = 0; i < c.dirs.size(); ++i)
            EXPECT_EQ(flame_direction(c.x, (static_cast<double>(i) + 0.5) / n), c.dirs[i]);
    }
}

TEST(HordeFlame, BurnsOnlyWithInputOnForItsOwnShareAboveTheBoss) {
    LastStage s(3, 7);
    s.boss->set_timer(10, -1);
    settings_globals().difficulty = 2;
    s.step();
    auto* f = s.rt().create<HordeFlame>(s.hero->x, s.hero->y);
    // With its origin on the hero and no length the flame stays on him, so input is the only thing
    // that decides whether he burns.
    f->origin_x = s.hero->x;
    f->origin_y = s.hero->y;
    f->lngth = 0;
    EXPECT_DOUBLE_EQ(f->depth_lift(), 8000);
    input_globals().control = 0;
    const double before = progression_globals().energy;
    s.step();
    EXPECT_DOUBLE_EQ(progression_globals().energy, before) << "input off: no burn";
    // Timer 1 runs after a burn; that it is still below 1 shows the blocked frame did not use up
    // the flame's turn.
    EXPECT_LT(f->timer(1), 1);
    input_globals().control = 1;
    s.step();
    EXPECT_DOUBLE_EQ(progression_globals().energy, before - 75) << "7.5 % of 1000 on normal";
    EXPECT_GE(f->timer(1), 1);
    settings_globals().difficulty = 3;
}

// --- the ink ---

TEST(HordeLastInk, ThreeBlobsLandOnItsLayerAndTheWaitIsTimerTen) {
    LastStage s(3, 7);
    s.step();
    s.boss->set_timer(10, -1);
    // A value far above the 300 frames this test can wait keeps timer 1 from running out in the
    // middle of the attack.
    s.boss->set_timer(1, 9999);
    s.boss->enter(last_ink);
    EXPECT_EQ(s.boss->timer(8), 20);
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.count(kind::horde_oil) == 3; }, 200));
    // The wait for the next decision must not begin while blobs are still in flight: on the first
    // frame timer 10 runs, no oil is left to land.
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->timer(10) >= 1; }, 100));
    EXPECT_EQ(s.count(kind::horde_oil), 0);
    EXPECT_GE(s.boss->timer(10), 239);
}

// --- the defeat and the crystal ---

TEST(HordeLastDefeat, TwelveShardsGatherIntoTheCrystalAndTheEndingFollows) {
    LastStage s(3, 7);
    s.step();
    s.boss->energy = 0;
    // The defeat is noticed by the boss's own step, not by the change of energy, so one step is
    // needed before the state and the input lock can be checked.
    s.step();
    EXPECT_EQ(s.boss->state, last_defeated);
    EXPECT_EQ(input_globals().control, 0);
    int most_shards = 0;
    ASSERT_TRUE(s.stage.game().step_until(
        [&] {
            most_shards = std::max(most_shards, s.count(kind::horde_crystal_shard));
            // There is no crystal for the first part of the defeat, so the pointer is null then
            // and is tested before its phase.
            const auto* c = static_cast<const HordeCrystal*>(s.rt().first(kind::horde_crystal));
            return c && c->phase >= 1;
        },
        1200));
    const auto* c = static_cast<const HordeCrystal*>(s.rt().first(kind::horde_crystal));
    EXPECT_EQ(c->crystal, 12);
    EXPECT_EQ(s.count(kind::horde_crystal_shard), 0);
    EXPECT_EQ(s.boss->shards_launched, 12);
    EXPECT_FALSE(s.boss->visible) << "the crystal hides the boss";
    // The ending needs both: the boss's timer 5 run out and the crystal in phase 2 or later.
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->timer(5) < 1 && c->phase >= 2; }, 600));
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.rt().scene() == scene::ending; }, 600));
}

// The shards leave by count, not on the clock's exact frames: a clock that skips a
// launch frame (here 400) still sends that shard, and no more than twelve leave.
TEST(HordeLastDefeat, AShardWhoseClockFrameWasSkippedStillLeaves) {
    LastStage s(3, 7);
    s.step();
    s.boss->energy = 0;
    s.step();
    // The clock counts down, so 402 is still ahead of the first launch at 400 and the step must
    // send nothing.
    s.boss->set_timer(6, 402);
    s.step();
    EXPECT_EQ(s.count(kind::horde_crystal_shard), 0);
    // Going from 402 to 396 jumps over 400. One shard is overdue and the next is not due yet, so
    // exactly one leaves.
    s.boss->set_timer(6, 396);
    s.step();
    EXPECT_EQ(s.boss->shards_launched, 1);
    // By 200 every launch is overdue, and the remaining eleven leave within a single step.
    s.boss->set_timer(6, 200);
    s.step();
    EXPECT_EQ(s.boss->shards_launched, 12);
    EXPECT_EQ(s.count(kind::horde_crystal_shard), 12);
}

// --- the developer key ---

// Records the textured quads drawn and whether a shader was on for each.
class QuadRecorder final : public gfx::Renderer {
public:
    std::vector<gfx::QuadDraw> quads;
    void begin_frame(gfx::Colour) override {}
    void begin_world(const gfx::ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw&) override {}
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void end_frame() override {}
    // The quad is copied, so it can be examined after the draw call has ended; the other calls are
    // swallowed because the test looks only at quads.
    void draw_quad(const gfx::QuadDraw& d) override { quads.push_back(d); }
};

// The absorption: the dying face (frame 3 of the last form's picture) on the quadrilateral
// from the 256-pixel square around the boss to the 128-pixel square around the crystal,
// the top corners by the slower lerp, the bottom ones by the faster, each corner trembling
// by at most 8 pixels, the whole picture from corner to corner, with shaders on and off.
TEST(HordeCrystal, DrawsTheHordeOntoItsQuadrilateralIntoTheCrystal) {
    for (double shaded : {1.0, 0.0}) {
        SCOPED_TRACE(shaded);
        LastStage s(3, 7);
        s.step();
        settings_globals().shader_enabled = shaded;
        // The boss's place is read before the crystal exists, as the square the picture is pulled
        // from.
        const double bx = s.boss->x, by = s.boss->y;
        auto* c = s.rt().create<HordeCrystal>(384, 600);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(s.boss->visible);
        // The crystal is put straight into the absorbing phase with its animation stopped; the
        // check after the ten steps makes sure it has not moved on by itself.
        c->phase = 2;
        c->image_speed = 0;
        c->image_index = 2;
        s.step(10);
        ASSERT_EQ(c->phase, 2);
        // Ten steps give 0.15 and 0.3, so the slower lerp gains 0.015 a step and the faster 0.03.
        EXPECT_NEAR(c->horde_lerp1, 0.15, 1e-9);
        EXPECT_NEAR(c->horde_lerp2, 0.3, 1e-9);
        QuadRecorder rec;
        gfx::Renderer& before = gfx::renderer();
        gfx::set_renderer(&rec);
        c->on_draw();
        // The old renderer goes back before any check can leave the test, since the recorder is a
        // local and must not stay installed after it is gone.
        gfx::set_renderer(&before);
        ASSERT_EQ(rec.quads.size(), 1u);
        const gfx::QuadDraw& q = rec.quads[0];
        EXPECT_EQ(q.sprite, horde_last_face());
        EXPECT_EQ(q.frame, 3);
        // The corners run top left, top right, bottom right, bottom left, with y growing downward;
        // u and v follow the same order.
        const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1}, u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // For a boss at x = 384 the left side goes from 256 toward 320: the top corner is at
            // 256 + 64 x 0.15 = 265.6 and the bottom one at 256 + 64 x 0.3 = 275.2, before the
            // trembling.
            const double t = i < 2 ? 0.15 : 0.3;
            const double ox = bx + 128 * sx[i], oy = by + 128 * sy[i];
            const double nx = 384 + 64 * sx[i], ny = 600 + 64 * sy[i];
            EXPECT_NEAR(q.corners[i].x, ox + (nx - ox) * t, 8);
            EXPECT_NEAR(q.corners[i].y, oy + (ny - oy) * t, 8);
            EXPECT_EQ(q.corners[i].u, u[i]);
            EXPECT_EQ(q.corners[i].v, v[i]);
            EXPECT_EQ(q.corners[i].alpha, 1);
        }
    }
    settings_globals().shader_enabled = 1;
}

TEST(HordeLastKeys, F2DefeatsTheLastFormOnTheDesktopBuildOnly) {
    press_f2_on_each_build<HordeLastBoss>(384, last_y, [](const HordeLastBoss& boss, bool desktop) {
        EXPECT_EQ(boss.energy, desktop ? 0 : last_energy);
        // The state is checked besides the energy: the key must lead into the real defeat, not
        // just empty the bar.
        EXPECT_EQ(boss.state == last_defeated, desktop);
    });
}

// --- scene 32 in new game plus ---

TEST(HordeLastScene, NewGamePlusMeetsTheLastFormOverTheBoard) {
    pelg::test::Game game;
    // Set before the scene is entered, because the form of the boss is chosen as the scene is
    // built.
    worldmap_globals().newgameplus = 1;
    ASSERT_TRUE(game.goto_from_menu(scene::level_horde));
    HordeLastBoss* boss = the_last_boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(game.rt().count(kind::horde_boss_face), 0);
    // Its own picture, not the first form's: four frames, larger than the first's.
    const SpriteInfo& own = sprites().info(boss->sprite_index);
    EXPECT_FALSE(own.placeholder);
    EXPECT_EQ(boss->sprite_index, horde_last_face());
    EXPECT_NE(boss->sprite_index, sprites().find("spr_horde_boss_face"));
    EXPECT_EQ(own.frames, 4);
    EXPECT_GT(own.width, sprites().info(sprites().find("spr_horde_boss_face")).width);
    ASSERT_TRUE(game.step_until([&] { return boss->state != last_opening; }, 120)) << "the first decision";
    // The first attack is drawn by a roll, so each of the three is accepted.
    EXPECT_TRUE(boss->state == last_wall_row || boss->state == last_devils || boss->state == last_pulsar);
    worldmap_globals().newgameplus = 0;
}

}  // namespace
}  // namespace pelg::bosses::horde::test
