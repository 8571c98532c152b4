// The snowfield's creatures and objects on a bare board: the frozen flame's missile rhythm
// and its cap, the missile's homing and the ice it leaves on the hero, the cloud's breath,
// the yeti's roar, the icy puff, the ice block's taps, the ice sheet's edges from the plan
// ahead and its cracking, the trees' gifts, the footprints' fade, the snow build-up of the
// layers and the tiles, the campfires' melting, and the level itself running with every
// kind its plan names.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/plan_feed.hpp"
#include "plans/recipes.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"
#include "worlds/snowfield/snow_build_up.hpp"
#include "worlds/snowfield/snowfield_creatures_and_their_shots.hpp"
#include "worlds/snowfield/snowfield_ice_campfires_and_trees.hpp"
#include "worlds/snowfield/snowfield_life.hpp"
#include "support/planned_level.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// The object tests share one pattern: build a fresh SnowStage, place one or two things with make
// or still_hero, force a timer or field so the event is due, step the game, then read entity
// counts, fields and the global counters. Input control, difficulty, energy and the hit counters
// live in globals, so the constructor resets the ones the tests compare, and a test that needs
// other values writes them after it. The snow build-up is checked first as a plain function on
// three layer values and then in a real level. The last test runs the whole level from the menu
// instead of a bare board.
struct SnowStage {
    HeroStage stage;
    explicit SnowStage(const std::string& cell = "S90") {
        stage.lay_all(cell);
        stage.step();
        // Written after the first step, so whatever laying the board and that step left in these
        // globals is overwritten. Every test on this stage begins with zero counters, difficulty 2
        // and 20 of 20 energy.
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_icerocket_hit = g.stat_yeti_defeated = g.stat_icewater_hit = 0;
        settings_globals().difficulty = 2;
        progression_globals().energy = 20;
        progression_globals().max_energy = 20;
    }
    Runtime& rt() { return stage.rt(); }
    template <class T>
    T* make(int column, int row) {
        // The cast is unchecked: it holds only while T::kind_number is registered for exactly that
        // type. A null from create stays null through the cast, which is why several tests assert
        // the pointer before using it.
        return static_cast<T*>(rt().create(T::kind_number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    int count(KindNumber k) { return rt().count(k); }
    // The hero standing still on a cell (his walk stopped), for the things that reach him.
    hero::Hero* still_hero(int column, int row) {
        // This costs one frame, so anything placed before the call is a frame older afterwards.
        // The position is written again after that step because the hero may have moved in it.
        // Walk and speed are cleared last so the next step starts with him at the cell's centre.
        hero::Hero* h = stage.hero_at(column, row);
        stage.step();
        h->x = HeroStage::cx(column);
        h->y = HeroStage::cy(row);
        h->player_walk = 0;
        h->speed = 0;
        return h;
    }
};

// ---------------------------------------------------------------- the frozen flame

TEST(EnemyFrozenFlame, LaunchesAMissileEveryTwoHundredFortyFramesButNeverASixthAndKeepsItsRhythm) {
    struct Case {
        int missiles_before;
        bool launches;
    };
    for (const Case c : {Case{0, true}, Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.missiles_before);
        SnowStage s;
        auto* flame = s.make<EnemyFrozenFlame>(2, 5);
        ASSERT_NE(flame, nullptr);
        EXPECT_EQ(flame->timer(EnemyFrozenFlame::rhythm_timer), EnemyFrozenFlame::rhythm);
        // Missiles far off to the side, where they stay in the scene for the frame.
        for (int i = 0; i < c.missiles_before; ++i) s.rt().create(kind::snowfield_projectile, 64 + 100.0 * i, 200);
        // A timer at 1 runs out in the next step, so the test needs one frame instead of a full
        // rhythm.
        flame->set_timer(EnemyFrozenFlame::rhythm_timer, 1);
        s.stage.step();
        EXPECT_EQ(s.count(kind::snowfield_projectile), c.missiles_before + (c.launches ? 1 : 0));
        // One frame of slack: the timer may be counted down once in the same frame in which it was
        // armed again.
        EXPECT_GE(flame->timer(EnemyFrozenFlame::rhythm_timer), EnemyFrozenFlame::rhythm - 1) << "its rhythm goes on";
        if (c.launches) {
            // nth counts from zero. The missiles placed by hand take indices 0 to missiles_before
            // - 1, so the launched one is at missiles_before.
            Entity* newest = s.rt().nth(kind::snowfield_projectile, c.missiles_before);
            ASSERT_NE(newest, nullptr);
            EXPECT_NEAR(newest->x, flame->x, 4);
            EXPECT_NEAR(newest->y, flame->y + 16 + 4, 4) << "launched just below it, falling at 4 a frame";
        }
    }
}

TEST(EnemyFrozenFlame, ALockedInputSkipsOneLaunchWithoutEndingTheRhythm) {
    SnowStage s;
    auto* flame = s.make<EnemyFrozenFlame>(2, 5);
    // Only the launch depends on input, not the timer. The beat falls with control at 0, makes
    // nothing and still arms the next one, so turning control back on needs no restart.
    input_globals().control = 0;
    flame->set_timer(EnemyFrozenFlame::rhythm_timer, 1);
    s.stage.step();
    EXPECT_EQ(s.count(kind::snowfield_projectile), 0) << "nothing flies while input is off";
    EXPECT_GE(flame->timer(EnemyFrozenFlame::rhythm_timer), EnemyFrozenFlame::rhythm - 1);
    input_globals().control = 1;
    flame->set_timer(EnemyFrozenFlame::rhythm_timer, 1);
    s.stage.step();
    EXPECT_EQ(s.count(kind::snowfield_projectile), 1) << "and the next beat launches again";
}

// The picture is the warning: with the timer at 30 the flame shows frame 2, with it at 10 frame 3.
// The index is floored because the animation speed leaves a fraction on it.
TEST(EnemyFrozenFlame, TelegraphsInItsLastFortyFramesAndAFightEndsItsRhythmForGood) {
    SnowStage s;
    auto* flame = s.make<EnemyFrozenFlame>(2, 5);
    flame->set_timer(EnemyFrozenFlame::rhythm_timer, 30);
    s.stage.step();
    EXPECT_EQ(std::floor(flame->image_index), 2);
    flame->set_timer(EnemyFrozenFlame::rhythm_timer, 10);
    s.stage.step();
    EXPECT_EQ(std::floor(flame->image_index), 3);
    // Speed 0 is how these tests stand in for a fight. It stops the timer, shown by a negative
    // value, and giving the speed back does not start it again.
    flame->image_speed = 0;  // a fight holds it
    s.stage.step();
    EXPECT_LT(flame->timer(EnemyFrozenFlame::rhythm_timer), 0);
    flame->image_speed = 0.1;  // the hero fled
    // Longer than one full rhythm of 240 frames, so a timer that was still running would have
    // launched within it.
    s.stage.step(300);
    EXPECT_EQ(s.count(kind::snowfield_projectile), 0);
}

// ---------------------------------------------------------------- the ice missile

TEST(SnowfieldProjectile, FallsStraightForTwentyFramesHomesForAHundredTwentyThenFliesOn) {
    SnowStage s;
    hero::Hero* h = s.still_hero(5, 8);
    auto* m = s.make<SnowfieldProjectile>(0, 2);
    s.stage.step(19);
    EXPECT_EQ(m->direction, 270);
    EXPECT_EQ(m->image_angle, 270);
    const double before = m->direction;
    s.stage.step(10);
    EXPECT_GT(m->direction, before) << "the hero lies down and to the right: it turns counterclockwise";
    EXPECT_LE(m->direction - before, 10.0 + 1e-9) << "one degree a frame";
    EXPECT_EQ(m->steady, 0);
    s.stage.step(120);
    EXPECT_EQ(m->steady, 1);
    const double settled = m->direction;
    // Column 0 is on the other side of the missile's course, so if it were still homing its
    // direction would have to change within the three frames.
    h->x = HeroStage::cx(0);  // he moves; it no longer follows
    s.stage.step(3);
    EXPECT_EQ(m->direction, settled);
}

// The ice and the counter follow different rules. A hero already in a block gets no second one, so
// the block count stays at 1, yet the hit is counted and the missile is used up. In the air or
// with input off nothing happens and the missile lives on.
TEST(SnowfieldProjectile, EncasesTheGroundedHeroOnceCountsEveryHitAndPassesThroughHimInTheAir) {
    struct Case {
        const char* what;
        bool input, jumping, already_in_ice;
        int blocks_after, hits_after;
        bool missile_gone;
    };
    const Case cases[] = {{"grounded", true, false, false, 1, 1, true},
                          {"already in ice", true, false, true, 1, 1, true},
                          {"jumping", true, true, false, 0, 0, false},
                          {"input off", false, false, false, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnowStage s;
        hero::Hero* h = s.still_hero(2, 6);
        if (c.already_in_ice) s.rt().create(kind::snowfield_block, h->x, h->y);
        if (c.jumping) h->player_jump = 1;
        input_globals().control = c.input ? 1 : 0;
        Entity* m = s.rt().create(kind::snowfield_projectile, h->x, h->y - 20);
        // The id is kept because the missile may be gone after the step. Looking it up by id gives
        // null then, where reading through the old pointer would not be valid.
        const Id id = m->id();
        s.stage.step();
        EXPECT_EQ(s.count(kind::snowfield_block), c.blocks_after);
        EXPECT_EQ(levelflow_globals().stat_icerocket_hit, c.hits_after);
        EXPECT_EQ(s.rt().find(id) == nullptr, c.missile_gone);
        h->player_jump = 0;
    }
}

// ---------------------------------------------------------------- the snow cloud

TEST(EnemyCloud, BreathesAfterItsRestAPuffEveryFewFramesByDifficultyOnlyWhileInputIsOn) {
    struct Case {
        double difficulty;
        bool input;
        int puffs_in_breath;
    };
    // 210 frames of breath at one puff every 20, 12, 8 or 6 frames.
    for (const Case c : {Case{1, true, 10}, Case{2, true, 17}, Case{4, true, 35}, Case{2, false, 0}}) {
        SCOPED_TRACE(c.difficulty);
        SCOPED_TRACE(c.input);
        SnowStage s;
        settings_globals().difficulty = c.difficulty;
        auto* cloud = s.make<EnemyCloud>(2, 3);
        EXPECT_EQ(cloud->timer(EnemyCloud::rest_timer), EnemyCloud::first_rest);
        input_globals().control = c.input ? 1 : 0;
        cloud->set_timer(EnemyCloud::rest_timer, 1);
        int made = 0;
        // Puffs are counted by the first sight of their id. They have a short life of their own,
        // so early ones can be gone before the breath ends and a count at the end would be too
        // low.
        std::set<std::uint64_t> seen;
        // One frame for the forced rest timer to run out, then the breath, and a frame to spare so
        // the next rest has begun when the timers are read.
        for (int f = 0; f < EnemyCloud::breath + 2; ++f) {
            s.stage.step();
            s.rt().each(kind::snowfield_breath, [&](Entity& b) {
                if (seen.insert(b.id().v).second) {
                    ++made;
                    EXPECT_GE(b.direction, 225);
                    // 225 to 315 is a fan of 45 degrees to either side of straight down.
                    EXPECT_LE(b.direction, 315);
                    EXPECT_GE(b.speed, 6);
                    // The top is a little above 8 because a puff gains half a percent of speed a
                    // frame and may have moved once before it is seen: 8 * 1.005 = 8.04.
                    EXPECT_LE(b.speed, 8.1);
                }
            });
        }
        EXPECT_NEAR(made, c.puffs_in_breath, 1);
        EXPECT_GE(cloud->timer(EnemyCloud::rest_timer), EnemyCloud::rest - 3) << "then it rests 280 frames";
        EXPECT_LT(cloud->timer(EnemyCloud::breath_timer), 0);
    }
}

// ---------------------------------------------------------------- the yeti

TEST(EnemyYeti, RoarsOnlyInItsBlowBelowFortyPercentThrowingAndConfusingTheHero) {
    struct Case {
        const char* what;
        double energy_share, frame, image_speed;
        bool roars;
    };
    const Case cases[] = {{"badly hurt, in its blow", 0.3, 4, 0, true},
                          {"hale, in its blow", 0.5, 4, 0, false},
                          {"badly hurt, before its blow", 0.3, 3, 0, false},
                          {"badly hurt, not fighting", 0.3, 4, 0.1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnowStage s;
        hero::Hero* h = s.still_hero(2, 6);
        auto* yeti = s.make<EnemyYeti>(2, 5);
        s.stage.step();
        bool roared = false;
        for (int f = 0; f < 60 && !roared; ++f) {
            // Energy, frame and speed are written again before every step because the creature's
            // own step may change them. The loop ends at the first throw, so the checks below see
            // the state right after the roar.
            yeti->energy = c.energy_share * yeti->max_energy;
            yeti->image_index = c.frame;
            yeti->image_speed = c.image_speed;
            s.stage.step();
            roared = h->flying();
        }
        EXPECT_EQ(roared, c.roars);
        if (c.roars) {
            EXPECT_GT(h->status_confusion, 0) << "confused for 10 seconds unless his armour wards it off";
            EXPECT_EQ(yeti->status_attack, foes::status_none) << "its later blows carry nothing";
        }
    }
}

// The counter moves inside destroy itself, with no step in between, and depends on the energy at
// that moment. A yeti removed at full energy, as when it leaves the board, must not count.
TEST(EnemyYeti, CountsOnlyWhenDefeated) {
    SnowStage s;
    auto* gone = s.make<EnemyYeti>(1, 5);
    gone->destroy();
    EXPECT_EQ(levelflow_globals().stat_yeti_defeated, 0);
    auto* beaten = s.make<EnemyYeti>(3, 5);
    beaten->energy = 0;
    beaten->destroy();
    EXPECT_EQ(levelflow_globals().stat_yeti_defeated, 1);
}

// ---------------------------------------------------------------- the icy puff

TEST(SnowfieldBreath, GrowsForFifteenFramesSpeedsUpAndEndsAfterItsLifetimeInIce) {
    SnowStage s;
    settings_globals().difficulty = 3;
    SnowfieldBreath* b = breathe(HeroStage::cx(1), HeroStage::cy(2), 3, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->timer(SnowfieldBreath::life_timer), 45);
    s.stage.step(15);
    EXPECT_NEAR(b->image_xscale, 1, 1e-9);
    EXPECT_NEAR(b->speed, 3 * std::pow(1.005, 15), 1e-6);
    const Id id = b->id();
    s.stage.step(31);
    EXPECT_EQ(s.rt().find(id), nullptr);
    EXPECT_EQ(s.count(kind::snowfield_block_part), 2);
}

// Each part has its own scope or loop pass, so one stage is torn down before the next is built on
// the same globals.
TEST(SnowfieldBreath, HurtsTheGroundedHeroByItsShareAndTapsAnIceBlockOnlyWhileInputIsOn) {
    {
        SnowStage s;
        settings_globals().difficulty = 4;
        progression_globals().max_energy = 20;
        hero::Hero* h = s.still_hero(2, 6);
        const double before = progression_globals().energy;
        // The speed of 0.1 keeps the puff over its target for the one step. At difficulty 4 it
        // takes a fifth of max_energy, 20 / 5 = 4, and is gone in the same frame.
        breathe(h->x, h->y - 20, 0.1, 0);
        s.stage.step();
        EXPECT_EQ(before - progression_globals().energy, 4) << "a fifth of 20 at the hardest";
        EXPECT_EQ(s.count(kind::snowfield_breath), 0);
    }
    for (bool input : {true, false}) {
        SCOPED_TRACE(input);
        SnowStage s;
        auto* block = s.make<SnowfieldBlock>(3, 4);
        s.stage.step();
        input_globals().control = input ? 1 : 0;
        breathe(block->x, block->y - 10, 0.1, 0);
        s.stage.step();
        EXPECT_EQ(s.count(kind::snowfield_breath), 0) << "the puff is used up either way";
        // The block's picture index is its number of taps, so 1 means the puff counted as a tap
        // and 0 that it was lost.
        EXPECT_EQ(block->image_index, input ? 1 : 0);
    }
}

// ---------------------------------------------------------------- the ice block

TEST(SnowfieldBlock, ThreeTapsBreakItAndTheHeroInsideWalksOnTheFrameAfter) {
    SnowStage s;
    hero::Hero* h = s.still_hero(2, 6);
    auto* block = static_cast<SnowfieldBlock*>(s.rt().create(kind::snowfield_block, h->x, h->y));
    s.stage.step();
    const Id id = block->id();
    block->tap();
    block->tap();
    EXPECT_EQ(block->image_index, 2);
    EXPECT_EQ(s.count(kind::snowfield_block_part), 4);
    // This tap would be the third. With input off it must neither arm the break timer nor use up
    // the tap, so the next one still breaks the block.
    input_globals().control = 0;
    block->tap();
    EXPECT_LT(block->timer(SnowfieldBlock::break_timer), 0) << "a tap with input off does nothing";
    input_globals().control = 1;
    block->tap();
    EXPECT_EQ(s.count(kind::snowfield_block_part), 9);
    ASSERT_NE(s.rt().find(id), nullptr) << "it goes the frame after the third tap";
    s.stage.step();
    EXPECT_EQ(s.rt().find(id), nullptr);
    EXPECT_EQ(h->player_walk, 1);
}

// ---------------------------------------------------------------- the ice sheet

TEST(SnowfieldSea, ItsTopEdgeComesFromThePlanRowAboutToEnterAndItsOtherEdgesFromItsNeighbours) {
    // A lake two lanes wide (lanes 1 and 2) in the row just made; the next row of the plan
    // goes on with lane 1 only.
    SnowStage s;
    Grid plan(10, 6);
    // Every cell starts at -1, which matches no sheet, so only the three cells set below are lake.
    // The first index is the row of the plan, the second the lane.
    plan.clear(Value(-1.0));
    plan.set(4, 1, Value(static_cast<double>(kind::snowfield_sea)));
    plan.set(4, 2, Value(static_cast<double>(kind::snowfield_sea)));
    plan.set(5, 1, Value(static_cast<double>(kind::snowfield_sea)));
    plan_globals().level_plan = plan;
    // Row 4 is the row just made, so row 5 is the one the sheets must look up for their top edge.
    // It has no entities yet, and without the plan both sheets would look open above.
    board_globals().progress = 4;
    auto* left = s.make<SnowfieldSea>(1, 4);
    auto* right = s.make<SnowfieldSea>(2, 4);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(board::tile_at(left->x, left->y), left) << "it takes the ordinary tile's place";
    s.stage.step(2);
    using Pos = std::array<double, 8>;
    // Left cell: the lake goes on above it, so its left side only (no corner, no top).
    EXPECT_EQ(left->pos, (Pos{0, 0, 0, 0, 0, 1, 0, 0})) << "bottom-left corner";
    // Right cell: open above, right and below: both right-hand corners.
    EXPECT_EQ(right->pos, (Pos{0, 1, 0, 0, 0, 0, 0, 1}));
}

// The sheet's energy is its state: 3 whole, 2 at the first touch, 1 about thirty frames later, 0
// and open water after thirty more. The touch only starts this; the timer carries it on after the
// hero has left. Standing on a cracked sheet does no harm until the energy is 0.
TEST(SnowfieldSea, CracksSixtyFramesAfterTheFirstTouchThenThrowsTheHeroOutToTheRight) {
    SnowStage s;
    settings_globals().difficulty = 3;
    auto* sheet = s.make<SnowfieldSea>(2, 6);
    s.stage.step(2);
    hero::Hero* h = s.still_hero(2, 6);
    h->player_walk = 0;
    s.stage.step();
    EXPECT_EQ(sheet->energy, 2) << "the first touch cracks it";
    // He leaves it; it breaks all the same.
    h->x = HeroStage::cx(4);
    s.stage.step(29);
    EXPECT_EQ(sheet->energy, 1);
    s.stage.step(30);
    EXPECT_EQ(sheet->energy, 0);
    EXPECT_EQ(levelflow_globals().stat_icewater_hit, 0);
    // Back onto the open water: thrown off and counted once.
    h->x = sheet->x;
    h->y = sheet->y;
    const double before = progression_globals().energy;
    s.stage.step();
    EXPECT_TRUE(h->flying());
    EXPECT_EQ(levelflow_globals().stat_icewater_hit, 1);
    // While he is in the air over the same cell the fall must not count again, so five more frames
    // leave the counter at 1.
    s.stage.step(5);
    EXPECT_EQ(levelflow_globals().stat_icewater_hit, 1);
    // Time enough for the throw to finish, since the landing place and the health are read only
    // after it.
    s.stage.step(80);
    EXPECT_GT(h->x, sheet->x) << "always toward the right side of the screen";
    // A fifth of his full health at the hard level, its fraction kept; his own step then
    // floors his health.
    EXPECT_EQ(progression_globals().energy, std::floor(before - 0.2 * hero::Hero::max_health()));
}

// Each pass breaks one condition only: input off with the hero on the ground, or input on with him
// 20 up. Forty frames would be enough for the first touch and one further crack, so energy 3 and a
// timer never armed show that no touch was taken.
TEST(SnowfieldSea, NeitherALockedInputNorAHeroInTheAirCracksIt) {
    for (bool airborne : {false, true}) {
        SCOPED_TRACE(airborne);
        SnowStage s;
        hero::Hero* h = s.still_hero(2, 6);
        if (airborne) h->player_height = 20;
        else input_globals().control = 0;
        auto* sheet = s.make<SnowfieldSea>(2, 6);
        for (int f = 0; f < 40; ++f) {
            // His height is written before every step because he would otherwise sink to the
            // ground within the forty frames and touch the sheet.
            if (airborne) h->player_height = 20;  // held up there
            s.stage.step();
        }
        EXPECT_EQ(sheet->energy, 3);
        EXPECT_LT(sheet->timer(SnowfieldSea::crack_timer), 0);
        h->player_height = 0;
        input_globals().control = 1;
    }
}

TEST(SnowfieldSea, ABrokenSheetWithNowhereToLandCountsNoFallAtAll) {
    // Only the lake's cell is a tile: the throw finds no landing and leaves him there, and
    // the fall must not count every frame he stands on the water.
    SnowStage s(".");
    auto* sheet = s.make<SnowfieldSea>(2, 6);
    s.stage.step(2);
    // Setting the energy skips the sixty frames of cracking, so he stands on open water from his
    // first frame there.
    sheet->energy = 0;
    hero::Hero* h = s.still_hero(2, 6);
    s.stage.step(10);
    EXPECT_FALSE(h->flying());
    EXPECT_EQ(levelflow_globals().stat_icewater_hit, 0);
}

// ---------------------------------------------------------------- campfires and trees

TEST(SnowfieldTree, TheFirstTapGivesThreeHeartsAndEightPuffsTheShardTreeTheShardAndNine) {
    struct Case {
        KindNumber kind;
        int hearts, shards, puffs;
    };
    for (const Case c : {Case{kind::snowfield_tree, 3, 0, 8}, Case{kind::snowfield_tree_e, 0, 1, 9}}) {
        SCOPED_TRACE(c.kind);
        SnowStage s;
        auto* tree = static_cast<SnowfieldTree*>(s.rt().create(c.kind, HeroStage::cx(2), HeroStage::cy(4)));
        s.stage.step(3);
        EXPECT_TRUE(board::tile_at(tree->x, tree->y)->is_closed()) << "it closes its tile";
        input_globals().control = 0;
        tree->on_pressed(TouchEvent{});
        EXPECT_FALSE(tree->shaken());
        input_globals().control = 1;
        tree->on_pressed(TouchEvent{});
        tree->on_pressed(TouchEvent{});
        EXPECT_TRUE(tree->shaken());
        EXPECT_EQ(s.count(kind::heart), c.hearts);
        EXPECT_EQ(s.count(kind::erinnerung_shard), c.shards);
        EXPECT_EQ(s.count(kind::snowfield_breath), c.puffs) << "a second tap gives nothing";
        int right = 0;
        s.rt().each(kind::snowfield_breath, [&](Entity& b) {
            EXPECT_EQ(b.speed, 3);
            // fmod folds 360 onto 0, so a puff sent a full turn round counts as flying right too.
            // Nine puffs give two to the right, eight give one.
            if (std::fmod(b.direction, 360) == 0) ++right;
        });
        EXPECT_EQ(right, c.puffs == 9 ? 2 : 1);
    }
}

TEST(SnowfieldFire, ClosesItsTileTheFrameAfterItComes) {
    SnowStage s;
    s.rt().create(kind::snowfield_fire, HeroStage::cx(3), HeroStage::cy(5));
    s.stage.step(2);
    EXPECT_TRUE(s.stage.tile(3, 5)->is_closed());
}

// The alpha falls by about 0.05 a frame after frame 80. Ten frames later it is near 0.5 or 0.55,
// depending on which frame the fade begins, and the tolerance takes both. After 101 frames the
// print must be gone.
TEST(SnowfieldFootstep, StaysFullyVisibleForEightyFramesAndFadesOutOverTwenty) {
    SnowStage s;
    Entity* print = s.rt().create(kind::snowfield_footstep, HeroStage::cx(1), HeroStage::cy(3));
    const Id id = print->id();
    s.stage.step(80);
    EXPECT_EQ(print->image_alpha, 1);
    s.stage.step(10);
    EXPECT_NEAR(print->image_alpha, 0.55, 0.06);
    s.stage.step(11);
    EXPECT_EQ(s.rt().find(id), nullptr);
}

// ---------------------------------------------------------------- the snow build-up

TEST(SnowBuildUp, TheLayersFadeInOneAfterAnotherByTheLevelFractionAndTheDifficulty) {
    struct Case {
        const char* what;
        double p, difficulty;
        bool endless;
        std::array<double, 3> start, after;  // after 100 frames
        double tile_gain;
    };
    const Case cases[] = {
        {"story, start", 0.1, 2, false, {0.3, 0.3, 0.3}, {0.3, 0.3, 0.3}, 0},
        {"story, first band, easy", 0.3, 1, false, {0, 0, 0}, {0.25, 0, 0}, 0.0025},
        {"story, first band, normal", 0.3, 2, false, {0, 0, 0}, {0.375, 0, 0}, 0.00375},
        {"story, second band, hard", 0.5, 3, false, {0.5, 0, 0}, {0, 0.6, 0}, 0.01},
        {"story, third band, harder", 0.7, 4, false, {0, 0.9, 0}, {0, 0, 1.2}, 0.03},
        {"story, above its cap", 0.3, 1, false, {0.9, 0, 0}, {0.25, 0, 0}, 0.0025},
        {"story, the end", 0.95, 2, false, {0, 0, 0.6}, {0, 0, 0.6}, 0},
        {"story, no such difficulty", 0.3, 7, false, {0, 0, 0}, {0, 0, 0}, 0},
        {"endless, start clears", 0.05, 2, true, {0.4, 0.5, 0.6}, {0, 0, 0}, 0},
        {"endless, first band", 0.15, 4, true, {0, 0, 0}, {0.5, 0, 0}, 0.005},
        {"endless, second band", 0.3, 1, true, {0.5, 0, 0}, {0, 0.6, 0}, 0.01},
        {"endless, third band", 0.5, 3, true, {0, 0.6, 0}, {0, 0, 0.8}, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<double, 3> layers = c.start;
        double gain = 0;
        // The gain is overwritten by each call, so what is compared is the amount for one frame,
        // not a sum. A hundred frames are enough for a layer to reach its cap and for the one
        // before it to fade to 0.
        for (int f = 0; f < 100; ++f) gain = snow_build_up(layers, c.p, c.difficulty, c.endless);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(layers[i], c.after[i], 1e-9) << "layer " << i;
        EXPECT_NEAR(gain, c.tile_gain, 1e-12);
    }
}

// The second band at difficulty 3 has its cap at 0.6, so a layer at 0.3 is still rising and one
// call shows the bare rate. The first layer would be fading here, and at 0 it must stay at 0.
TEST(SnowBuildUp, RisesTwoHundredthsAFrame) {
    std::array<double, 3> layers{0, 0.3, 0};
    snow_build_up(layers, 0.5, 3, false);
    EXPECT_NEAR(layers[1], 0.32, 1e-12);
    EXPECT_EQ(layers[0], 0);
}

TEST(SnowfieldLevel, ItsTilesGatherSnowAsTheLevelGoesOnAndMeltNearACampfire) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_snowfield));
    // With the scrolling stopped no rows come or go, so the sum over all tiles changes only by the
    // snow that falls on them.
    board_globals().world_speed_start = board_globals().world_speed_end = 0;
    game.step();
    // Late in the level every frame whitens one tile.
    board_globals().progress = 0.7 * plan_globals().level_plan.width();
    settings_globals().difficulty = 2;
    double before = 0;
    game.rt().each<board::Tile>([&](board::Tile& t) { before += t.snow; });
    game.step(50);
    double after = 0;
    game.rt().each<board::Tile>([&](board::Tile& t) { after += t.snow; });
    // Each frame adds 0.02 * 0.75 = 0.015 to a single tile, so fifty frames add 0.75 to the sum.
    // The heavy layer needs thirty frames at 0.02 to reach its cap of 0.6, so it has settled by
    // then.
    EXPECT_NEAR(after - before, 50 * 0.02 * 0.75, 0.05);
    EXPECT_NEAR(rt().scene_state().backgrounds[2].alpha, 0.8 * 0.75, 1e-9) << "the heavy snow has come, to its cap";
    // A campfire melts the snow of the open tiles near it, the nearer the faster.
    board_globals().progress = 0;
    board::Tile* near_tile = board::tile_at(320, 576);
    board::Tile* far_tile = board::tile_at(320, 960);
    ASSERT_NE(near_tile, nullptr);
    ASSERT_NE(far_tile, nullptr);
    // Both are made open straight pieces because closed tiles are not melted. Progress was set
    // back to 0 first, where no new snow falls, so the campfire is the only thing that changes
    // them.
    near_tile->set_piece(board::straight, 0);
    far_tile->set_piece(board::straight, 0);
    game.rt().create(kind::snowfield_fire, 192, 576);
    near_tile->snow = far_tile->snow = 1;
    game.step();
    // The near tile is 128 pixels from the fire and loses 0.1 * (1 - 1/3), about 0.067, in one
    // frame. The far tile is 128 across and 384 down from it, about 405 pixels away, and keeps all
    // its snow.
    EXPECT_NEAR(near_tile->snow, 1 - 0.1 * (1 - 128.0 / 384), 0.01);
    EXPECT_NEAR(far_tile->snow, 1, 1e-9) << "beyond 384 pixels nothing melts";
}

// ---------------------------------------------------------------- the level

TEST(SnowfieldLevel, RunsTwoThousandFramesWithEveryKindItsPlanAndChestsName) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::level_snowfield));
        worldmap_globals().newgameplus = plus;
        board_globals().world_speed_start = board_globals().world_speed_end = 3;
        // Far more health than usual, so the hero's defeat cannot end the level before the 2000
        // frames are over.
        progression_globals().energy = 9999;
        plans::reset_skipped();
        // These four are made by other objects while the level runs, so the plan need not name
        // them. They are put in by hand to have their existence checked as well.
        std::set<int> named{kind::snowfield_block, kind::snowfield_breath, kind::snowfield_projectile,
                            kind::snowfield_footstep};
        pelg::test::add_plan_kinds(named);
        // Four names are in the set already, so passing this needs at least six more from the
        // plan. The chest kinds are added only afterwards, so they cannot hide a plan that came
        // out nearly empty.
        ASSERT_GT(named.size(), 9u);
        for (int k : plans::plus_chest_spill()) named.insert(k);
        game.step(2000);
        EXPECT_EQ(game.rt().scene(), scene::level_snowfield);
        pelg::test::expect_kinds_exist_and_none_skipped(named);
        EXPECT_GT(board_globals().progress, 20) << "the level scrolled well on";
    }
}

}  // namespace
}  // namespace pelg::worlds::test
