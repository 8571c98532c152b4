// The endless stage generator in a running endless scene: what each biome makes of the
// scene (flow, sheet, pools, levels, lanes, music, speeds, chest spill), the plan's shape
// (empty first rows, the goal in the row never fed, the midboss's band), the one board
// that opens each stage, the sea boat, a plan too narrow for its requests, and the
// placeholder that becomes one of the stage's enemies by the hero's level.
#include "plans/arcade_plan.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "game/game.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/plans_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "plans/plan_add.hpp"
#include "state/board_globals.hpp"
#include "state/endless_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "support/harness.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::plans::test {
namespace {

using board::Controller;

class TestStageStart : public Entity {
public:
    // The number must differ from that of each other registered kind, or counts of this kind would
    // no longer mean opened boards.
    static constexpr KindNumber kind_number = 9157;
    static constexpr const char* kind_name = "arcade_plan_test_stage_start";
};
// Runs while static objects are initialised, before main starts a test, so the kind is already
// known when the first generated stage asks for it.
const bool stage_start_registered = register_kind<TestStageStart, Entity>();

// Starts a game straight in the endless scene, without a walk through the menus: the hooks are
// changed before they are moved into the game, and one step follows so that callers get a scene
// already under way.
std::unique_ptr<pelg::test::Game> endless_scene() {
    GameHooks hooks = game_hooks();
    hooks.first_scene = scene::level_arcade;
    auto game = std::make_unique<pelg::test::Game>(Options{}, std::move(hooks));
    game->step();
    return game;
}

// Reads one of the board controller's own fields by name. With no controller, no such field or a
// value that is not a number it gives -1, which none of the expected sheets, speeds or directions
// equals, so a missing field fails the check instead of crashing it.
double field(const char* name) {
    Controller* c = board::controller();
    if (!c) return -1;
    const auto v = c->get_field(name);
    return v && v->is_number() ? v->number() : -1;
}

// Copies in list order, so comparing with a vector checks order and repeats as well as content.
std::vector<double> list_of(const List& l) {
    std::vector<double> out;
    for (int i = 0; i < l.size(); ++i) out.push_back(l.find_value(i).number());
    return out;
}

// Takes one column from row 0 downwards. In the enemy pool a column holds the enemies for one
// remainder of the hero's level divided by 3.
std::vector<double> column_of(const Grid& g, int c) {
    std::vector<double> out;
    for (int r = 0; r < g.height(); ++r) out.push_back(g.get(c, r).number());
    return out;
}

// In the plan the width runs along the way, 100 rows, and the height runs across it, one per lane.
// That is why the first index goes up to plan_width and the second up to plan_height.
int count_in_plan(double kind) {
    int n = 0;
    for (int r = 0; r < plan_width(); ++r)
        for (int l = 0; l < plan_height(); ++l) n += plan_cell(r, l) == kind ? 1 : 0;
    return n;
}

// Gives each test a fresh endless game with hero level 4, difficulty 3, no saved run and a
// 1024-pixel view. The expected tables below rest on these values, so a test that needs others
// sets them itself before it generates.
class ArcadePlan : public ::testing::Test {
protected:
    // The globals are written after the game has been started, so whatever start-up left in them
    // is overwritten. The peers member is already in place by then, because members are built
    // before SetUp runs.
    void SetUp() override {
        game_ = endless_scene();
        progression_globals().level = 4;
        endless_globals().arcade_difficulty = 3;
        endless_globals().arcade_loaded = 0;
        settings_globals().screen_height = 1024;
    }
    std::unique_ptr<pelg::test::Game> game_;
    pelg::test::Scoped<arcade_plan_peers> peers_{ArcadePlanPeers{TestStageStart::kind_number}};
};

TEST_F(ArcadePlan, EachBiomeTurnsTheSceneAndFillsItsPoolsAndLevelsFromItsRow) {
    using namespace kind;
    // What one biome must produce. The three columns are the enemy pool in row order. The level
    // pairs rise by one from the hero's level, and the midboss stands last, six above him: at
    // level 4 the meadow has 4, 5, 6 and then 10.
    struct Case {
        int biome;
        double direction, sheet;
        int music;
        double crossroads;
        int lanes;
        std::vector<double> col0, col1, col2;
        std::vector<std::pair<double, double>> levels;  // kind, level at hero level 4
        std::vector<double> traps, blocks, misc;
    };
    const Case cases[] = {
        {scene::level_meadow,
         270,
         61,
         14,
         1,
         6,
         {enemy_slime, enemy_slime, enemy_rabbit},
         {enemy_slime, enemy_rabbit, enemy_slime},
         {enemy_rabbit, enemy_bee, enemy_bee},
         {{enemy_slime, 4}, {enemy_rabbit, 5}, {enemy_bee, 6}, {midboss_slime, 10}},
         {},
         {block_bush, block_bush, block_bush, block_stone, block_jewel_stone},
         {block_water}},
        {scene::level_forest,
         180,
         62,
         15,
         2,
         7,
         {enemy_fungus, enemy_fungus, enemy_snake},
         {enemy_snake, enemy_wolf, enemy_wolf},
         {enemy_wolf, enemy_bear, enemy_bear},
         {{enemy_fungus, 4}, {enemy_snake, 5}, {enemy_wolf, 6}, {enemy_bear, 7}, {midboss_wolf, 10}},
         {trap},
         {block_tree, block_tree, block_tree, block_tree, block_stone, block_jewel_stone},
         {forest_leaf_pile, forest_leaf_pile_object}},
        {scene::level_graveyard,
         270,
         67,
         19,
         2,
         6,
         {enemy_zombie, enemy_ghost, enemy_vampire_bat},
         {enemy_zombie, enemy_ghost, enemy_vampire},
         {enemy_vampire, enemy_vampire, enemy_ghost},
         {{enemy_vampire_bat, 4}, {enemy_zombie, 5}, {enemy_ghost, 6}, {enemy_vampire, 7}, {midboss_vampire, 10}},
         {},
         {graveyard_tree},
         {graveyard_lamppost}},
        {scene::level_desert,
         0,
         71,
         22,
         2,
         7,
         {enemy_scorpion, enemy_scorpion, enemy_armadillo},
         {enemy_armadillo, enemy_sandworm, enemy_mirage},
         {enemy_sandworm, enemy_sandworm, enemy_mirage},
         {{enemy_scorpion, 4}, {enemy_armadillo, 5}, {enemy_mirage, 6}, {enemy_sandworm, 7}, {midboss_scorpion, 10}},
         {desert_direction_change},
         {desert_oasis},
         {desert_bush, desert_sandstorm, desert_cactus}},
        {scene::level_horde,
         270,
         76,
         27,
         2,
         6,
         {enemy_horde_imp, enemy_horde_hand, enemy_horde_devil},
         {enemy_horde_hand, enemy_horde_hand, enemy_horde_devil},
         {enemy_horde_devil, enemy_horde_devil, enemy_horde_devil},
         {{enemy_horde_imp, 4}, {enemy_horde_hand, 5}, {enemy_horde_devil, 6}, {347, 10}},
         {},
         {},
         {}},
    };
    // All five biomes are generated one after another in the same game, so the exact list
    // comparisons also show that each stage replaces the pools of the stage before and does not
    // add to them.
    for (const Case& c : cases) {
        SCOPED_TRACE("biome " + std::to_string(c.biome));
        // Without this, music started for an earlier biome would still be in the log when the loop
        // is looked for below.
        mixer().clear_log();
        generate_arcade_plan(c.biome);
        const BoardGlobals& g = board_globals();
        EXPECT_EQ(g.world_direction, c.direction);
        EXPECT_EQ(g.tile_sprite, c.sheet);
        // The sheet is held twice, in the board globals and in the controller, and both must
        // change together.
        EXPECT_EQ(field("tile_sprite"), c.sheet);
        EXPECT_EQ(g.crossroads, c.crossroads);
        EXPECT_EQ(g.progress, 0);
        EXPECT_EQ(field("fade_tile"), 1);
        EXPECT_EQ(field("world_speed"), 1);
        EXPECT_EQ(field("new_world_direction"), c.direction);
        EXPECT_EQ(plan_width(), 100);
        EXPECT_EQ(plan_height(), c.lanes);
        const PlanGlobals& p = plan_globals();
        EXPECT_EQ(column_of(p.plan_enemy, 0), c.col0);
        EXPECT_EQ(column_of(p.plan_enemy, 1), c.col1);
        EXPECT_EQ(column_of(p.plan_enemy, 2), c.col2);
        const Grid& levels = endless_globals().arcade_enemy_level;
        // Asserted, not just expected: the loop below indexes the expected pairs by the grid's
        // width and would read past their end if the grid were wider. Row 0 of the grid holds the
        // kind, row 1 its level.
        ASSERT_EQ(levels.width(), static_cast<int>(c.levels.size()));
        ASSERT_EQ(levels.height(), 2);
        for (int i = 0; i < levels.width(); ++i) {
            EXPECT_EQ(levels.get(i, 0).number(), c.levels[static_cast<std::size_t>(i)].first);
            EXPECT_EQ(levels.get(i, 1).number(), c.levels[static_cast<std::size_t>(i)].second);
        }
        EXPECT_EQ(list_of(p.plan_trap), c.traps);
        // The Horde's cloud walls come with the Horde's own pieces; this build may lack them.
        if (c.biome != scene::level_horde) {
            EXPECT_EQ(list_of(p.plan_block), c.blocks);
        }
        EXPECT_EQ(list_of(p.plan_misc), c.misc);
        // One looping play under the biome's own track name is enough, such as music_14 for the
        // meadow; the same track played once without looping does not count.
        bool looped = false;
        for (const audio::PlayRecord& r : mixer().log())
            looped |= r.name == "music_" + std::to_string(c.music) && r.loop;
        EXPECT_TRUE(looped);
    }
}

// Placement is random, so the shape is checked on 13 biomes with 4 seeds each, 52 plans in all.
TEST_F(ArcadePlan, ThePlanKeepsItsFirstTwoRowsEmptyItsGoalInTheLastRowAndItsMidbossInItsBand) {
    for (int biome : {15, 16, 18, 19, 20, 22, 23, 24, 26, 27, 28, 31, 32}) {
        for (int seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("biome " + std::to_string(biome) + " seed " + std::to_string(seed));
            // Seeding right before the call makes each plan repeatable, so the biome and seed in
            // the trace are enough to produce a failing plan again.
            rng().seed_with(static_cast<unsigned long long>(seed));
            generate_arcade_plan(biome);
            for (int lane = 0; lane < plan_height(); ++lane) {
                EXPECT_EQ(plan_cell(0, lane), plan_empty);
                EXPECT_EQ(plan_cell(1, lane), plan_empty);
            }
            // The goal is looked for in lane 0 of the last row, index 99 of 100. The count after
            // it rules out a second one elsewhere.
            EXPECT_EQ(plan_cell(99, 0), goal_tile);
            EXPECT_EQ(count_in_plan(goal_tile), 1);
            // The midboss is the last column of the level grid, whatever number of ordinary
            // enemies comes before it.
            const double midboss =
                endless_globals().arcade_enemy_level.get(endless_globals().arcade_enemy_level.width() - 1, 0).number();
            // A plan may hold no midboss and still pass, but never two, and one that is there must
            // lie in rows 14 to 41, both included.
            int found = 0;
            for (int r = 0; r < plan_width(); ++r)
                for (int l = 0; l < plan_height(); ++l)
                    if (plan_cell(r, l) == midboss) {
                        ++found;
                        EXPECT_GE(r, 14);
                        EXPECT_LE(r, 41);
                    }
            EXPECT_LE(found, 1);
            // Placeholders land up to row 99 at most, and some always do.
            EXPECT_GT(count_in_plan(kind::arcade_enemy_placeholder), 10);
            EXPECT_GT(count_in_plan(kind::chest), 10);
        }
    }
}

// With these settings the speeds work out as 0.15 + 0.4 * 15 / 30 = 0.35 at the start and 0.15 +
// 0.4 * 18 / 30 = 0.39 at the end. The tolerance only absorbs floating-point rounding.
TEST_F(ArcadePlan, SetsTheSpeedsAndTheChestSpillByTheHerosLevelAndTheDifficulty) {
    progression_globals().level = 13;
    endless_globals().arcade_difficulty = 3;
    generate_arcade_plan(scene::level_cave);
    EXPECT_NEAR(board_globals().world_speed_start, 0.15 + 0.4 * 15 / 30, 1e-12);
    EXPECT_NEAR(board_globals().world_speed_end, 0.15 + 0.4 * 18 / 30, 1e-12);
    // The spill is compared as a sequence of eight: three big jewels, one middle jewel, two jewels
    // and two hearts.
    const std::vector<double> spill = list_of(plan_globals().plan_chest);
    const std::vector<double> want = {kind::big_jewel, kind::big_jewel, kind::big_jewel, kind::middle_jewel,
                                      kind::jewel,     kind::jewel,     kind::heart,     kind::heart};
    EXPECT_EQ(spill, want);
}

// The counters get values other than zero first, since a zero afterwards would otherwise prove
// nothing. The three quests take up six entries of the list, two for each.
TEST_F(ArcadePlan, ResetsTheStagesCountersAndDrawsItsThreeQuests) {
    levelflow_globals().stat_enemy_count = 7;
    levelflow_globals().stat_level_time = 900;
    generate_arcade_plan(scene::level_sea);
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 0);
    EXPECT_EQ(levelflow_globals().stat_level_time, 0);
    EXPECT_EQ(levelflow_globals().quest_list.size(), 6);
}

TEST_F(ArcadePlan, OpensEveryStageWithOneBoardButNoneWhileASavedRunResumes) {
    // The count is taken as a difference, because the scene may have opened a board of its own
    // before the test begins.
    const int before = game_->rt().count(TestStageStart::kind_number);
    generate_arcade_plan(scene::level_meadow);
    EXPECT_EQ(game_->rt().count(TestStageStart::kind_number), before + 1);
    // With the saved-run flag set, the second stage is generated as usual but the count stays
    // where the first stage left it.
    endless_globals().arcade_loaded = 1;
    generate_arcade_plan(scene::level_forest);
    EXPECT_EQ(game_->rt().count(TestStageStart::kind_number), before + 1);
}

TEST_F(ArcadePlan, MakesTheSeaBoatOnlyForTheSeaAndTakesItAwayWithTheNextStage) {
    const KindNumber boat = kind::sea_boat;
    generate_arcade_plan(scene::level_sea);
    game_->step();
    EXPECT_EQ(game_->rt().count(boat), 1);
    // A second sea stage in a row must end with one boat, not two. The swamp after it must leave
    // none.
    generate_arcade_plan(scene::level_sea);
    game_->step();
    EXPECT_EQ(game_->rt().count(boat), 1);
    generate_arcade_plan(scene::level_swamp);
    game_->step();
    EXPECT_EQ(game_->rt().count(boat), 0);
}

TEST_F(ArcadePlan, ASidewaysStageOnAShortViewHasOneLaneAndDropsWhatFindsNoCell) {
    // Seven lanes on a 1024-pixel view, one on a view two cells high: every request still
    // ends within its redraws and nothing lands outside the plan.
    settings_globals().screen_height = 1024;
    // Only the sideways direction depends on the view's height here. With cells of 128 pixels the
    // numbers fit one lane fewer than the cells in view: 1024 / 128 - 1 = 7, and 256 / 128 - 1 =
    // 1.
    EXPECT_EQ(arcade_lanes(180), 7);
    EXPECT_EQ(arcade_lanes(270), 6);
    EXPECT_EQ(arcade_lanes(90), 6);
    settings_globals().screen_height = 256;
    // With a single lane the goal and the empty first row compete with all requests for the same
    // 100 cells, so this is where a request that overwrites or never stops redrawing would show.
    for (int biome : {scene::level_forest, scene::level_ruins, scene::level_desert, scene::level_tower}) {
        SCOPED_TRACE("biome " + std::to_string(biome));
        generate_arcade_plan(biome);
        EXPECT_EQ(plan_height(), 1);
        EXPECT_EQ(plan_width(), 100);
        EXPECT_EQ(plan_cell(99, 0), goal_tile);
        EXPECT_EQ(plan_cell(0, 0), plan_empty);
    }
}

// A real stage is generated first so that there is a known sheet and width to compare with after
// the three unknown numbers.
TEST_F(ArcadePlan, ANumberThatNamesNoBiomeChangesNothing) {
    generate_arcade_plan(scene::level_meadow);
    const double sheet = board_globals().tile_sprite;
    const int width = plan_width();
    for (double none : {17.0, 3.0, -1.0}) generate_arcade_plan(none);
    EXPECT_EQ(board_globals().tile_sprite, sheet);
    EXPECT_EQ(plan_width(), width);
}

// The placeholder in the entering row: the column by the hero's level mod 3, then only a
// direct child of the enemy parent.
TEST_F(ArcadePlan, APlaceholderBecomesAnEnemyOfTheColumnOfTheHerosLevel) {
    struct Case {
        double level;
        int column;
    };
    // The remainders are 6 mod 3 = 0, 7 mod 3 = 1, 8 mod 3 = 2, 1 mod 3 = 1 and 3 mod 3 = 0, so
    // each column is reached and two of them by more than one level.
    const Case cases[] = {{6, 0}, {7, 1}, {8, 2}, {1, 1}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Grid& pool = plan_globals().plan_enemy;
        pool.resize(3, 3);
        pool.clear(-1);
        // Each column is filled with a single kind, so the enemy that appears reveals the column
        // whichever of its three rows was drawn.
        const KindNumber kinds[3] = {kind::enemy_slime, kind::enemy_rabbit, kind::enemy_bee};
        for (int col = 0; col < 3; ++col)
            for (int r = 0; r < 3; ++r) pool.set(col, r, kinds[col]);
        progression_globals().level = c.level;
        // Enemies made by earlier cases may still stand in the scene, so each case compares with
        // the counts just before its own placeholder.
        const int before[3] = {game_->rt().count(kinds[0]), game_->rt().count(kinds[1]), game_->rt().count(kinds[2])};
        Entity* e = game_->rt().create(kind::arcade_enemy_placeholder, 320, 448);
        // No step lies between creation and check: the change happens within create. The returned
        // pointer may be null or an entity no longer active, so it is tested before use.
        EXPECT_TRUE(e == nullptr || !e->active() || game_->rt().count(kind::arcade_enemy_placeholder) == 0);
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(game_->rt().count(kinds[col]), before[col] + (col == c.column ? 1 : 0)) << "column " << col;
    }
}

TEST_F(ArcadePlan, APlaceholderThatDrawsNoEnemyMakesNothingAndIsGone) {
    // Entries that must yield no enemy: -1, two real kinds that are not enemies, a number far too
    // large, 8999, and a fraction.
    const double drawn[] = {-1, kind::chest, kind::block_bush, 1e12, 8999, 2.5};
    for (double d : drawn) {
        SCOPED_TRACE("drawn " + std::to_string(d));
        Grid& pool = plan_globals().plan_enemy;
        pool.resize(3, 3);
        // All nine cells hold the same value, so the outcome does not depend on the column or row
        // drawn.
        pool.clear(d);
        // Chest and bush are real kinds that could be created, so their counts show that the draw
        // was refused and not merely that the placeholder went away.
        const int chests = game_->rt().count(kind::chest), bushes = game_->rt().count(kind::block_bush);
        game_->rt().create(kind::arcade_enemy_placeholder, 320, 448);
        EXPECT_EQ(game_->rt().count(kind::arcade_enemy_placeholder), 0);
        EXPECT_EQ(game_->rt().count(kind::chest), chests);
        EXPECT_EQ(game_->rt().count(kind::block_bush), bushes);
    }
}

}  // namespace
}  // namespace pelg::plans::test
