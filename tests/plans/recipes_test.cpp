// The world recipes' plans, seeded and checked over many seeds: plan sizes, which kinds may
// appear, the order of the steps (nothing lands on a taken cell but the shapes that
// overwrite, so keep-free rings stay free), the pools by third, the shard carrier and its
// bounded search, the fixed and challenge layouts, and seeded replays.
#include "plans/recipes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "board/scene_facts.hpp"
#include "frame/frame_globals.hpp"
#include "frame/game_state.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/level_plan.hpp"
#include "plans/plan_add.hpp"
#include "plans/plan_globals.hpp"
#include "platform/runtime/random.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::plans::test {
namespace {

// The scenes whose recipe fills a plan.
const int kPlanScenes[] = {scene::level_tutorial,    scene::level_meadow, scene::level_forest,    scene::level_cave,
                           scene::level_dark_forest, scene::level_ruins,  scene::level_graveyard, scene::level_swamp,
                           scene::level_sea,         scene::level_desert, scene::level_snowfield, scene::level_temple,
                           scene::secret_challenge};
// Together with the next list this covers the plan scenes that have a shard carrier. Here
// carrier_first is expected to be set, so the carrier step may change a taken cell. The tutorial
// and the secret challenge are in neither list.
const int kFirstCarrierScenes[] = {scene::level_meadow, scene::level_forest, scene::level_cave};
const int kSearchCarrierScenes[] = {scene::level_dark_forest, scene::level_ruins, scene::level_graveyard,
                                    scene::level_swamp,       scene::level_sea,   scene::level_desert,
                                    scene::level_snowfield,   scene::level_temple};

// Plans, pools, the screen height and the list of shards sit in globals that the tests change, so
// each test starts from a reset state. A test sets its globals first, calls fill, then reads the
// plan back through cells_where and count_of.
class RecipePlans : public ::testing::Test {
protected:
    void SetUp() override { reset_game_state(); }

    // A missing recipe is reported without ending the test, because gtest's fatal checks need a
    // function that returns void. The empty static recipe then gives the caller a valid reference
    // to go on with.
    static const Recipe& recipe(int scene) {
        const Recipe* r = recipe_for(scene);
        if (!r) ADD_FAILURE() << "no recipe for " << scene;
        static const Recipe none;
        return r ? *r : none;
    }
    // The generator is shared, so it is seeded right before the fill, which makes the result
    // depend only on the seed, the recipe and the globals. Screen height and erinnerung are not
    // touched here and must be set before the call.
    static void fill(int scene, unsigned long long seed) {
        rng().seed_with(seed);
        fill_recipe_plan(recipe(scene));
    }
    // Cells come back ordered by row, then lane. The plan_taken check keeps empty cells out even
    // when the set holds plan_empty, so a recipe with -1 for its midboss or carrier matches
    // nothing.
    static std::vector<PlanCell> cells_where(const std::set<double>& kinds) {
        std::vector<PlanCell> out;
        for (int row = 0; row < plan_width(); ++row)
            for (int lane = 0; lane < plan_height(); ++lane)
                if (kinds.count(plan_cell(row, lane)) && plan_taken(row, lane)) out.push_back({row, lane});
        return out;
    }
    static int count_of(const std::set<double>& kinds) { return static_cast<int>(cells_where(kinds).size()); }

    // Every kind a recipe may put into its plan.
    static std::set<double> allowed_kinds(const Recipe& r) {
        // Both belong to any recipe's set because the caller checks each cell of the plan, the
        // untouched ones and the rings included.
        std::set<double> ok{plan_empty, keep_free};
        for (const auto& third : r.enemy_thirds) ok.insert(third.begin(), third.end());
        ok.insert(r.traps.begin(), r.traps.end());
        ok.insert(r.blocks.begin(), r.blocks.end());
        ok.insert(r.misc.begin(), r.misc.end());
        // A negative number means that the recipe has no midboss, and likewise for the carrier
        // below.
        if (r.midboss >= 0) ok.insert(r.midboss);
        if (r.carrier >= 0) ok.insert(r.carrier);
        for (const PlanStep& s : r.steps) {
            // Only these two step kinds write their own code. The code of a keep_free step names
            // the kind to be ringed, and the midboss and carrier numbers were inserted above.
            if (s.kind != StepKind::add && s.kind != StepKind::fixed) continue;
            // A pool code stands for a draw and never shows up in a cell itself; what it can draw
            // came in with the thirds and lists above.
            if (s.code < plan_code_enemy) ok.insert(s.code);
            // Some shapes write more than their own code: a laser pair has a second pillar with
            // its own number, and a house furnishes its inner cells with tables, chairs and
            // chests.
            if (s.code == shape::laser_one) ok.insert(shape::laser_two);
            if (s.code == shape::house) ok.insert({shape::block_table, shape::block_chair, shape::chest});
        }
        return ok;
    }
};

// The scene numbers 14 to 28 are one unbroken run, and 13 and 29 are tested below as the first
// numbers outside it. Scenes without a recipe must give a null pointer, not some default recipe.
TEST_F(RecipePlans, EveryLevelSceneHasARecipeAndOthersNone) {
    for (int scene = 14; scene <= 28; ++scene) EXPECT_NE(recipe_for(scene), nullptr) << scene;
    for (int scene : {scene::level_tower, scene::level_horde, scene::level_secret_boss, scene::secret_challenge})
        EXPECT_NE(recipe_for(scene), nullptr) << scene;
    for (int scene : {scene::level_arcade, 0, 2, 11, 13, 29, 30, 39, 49, 51, -1})
        EXPECT_EQ(recipe_for(scene), nullptr) << scene;
}

// In the forest and the ruins the lane count follows the screen height, and a lane that does not
// fit whole is not counted: 896 gives 6 lanes, 1024 and 1100 both give 7, 1280 gives 9. The desert
// keeps its 6 lanes at 1280.
TEST_F(RecipePlans, PlansTakeTheirSizeAndTheSidewaysWorldsOneLanePerViewRow) {
    struct Case {
        int scene;
        double screen_height;
        int width, lanes;
    };
    // A height that is not a number, like one that is too small or negative, must still end in a
    // plan of one lane, so that no lane count of zero or less reaches the grid.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {scene::level_meadow, 1024, 30, 6},     {scene::level_forest, 1024, 35, 7},
        {scene::level_forest, 1280, 35, 9},     {scene::level_ruins, 896, 50, 6},
        {scene::level_ruins, 1100, 50, 7},      {scene::level_desert, 1280, 60, 6},
        {scene::level_temple, 1024, 75, 6},     {scene::level_tower, 1024, 6, 6},
        {scene::secret_challenge, 1024, 30, 6}, {scene::level_tutorial, 1024, 21, 6},
        {scene::level_forest, 100, 35, 1},      {scene::level_forest, nan, 35, 1},
        {scene::level_forest, -5000, 35, 1},
    };
    for (const Case& c : cases) {
        // The height has to be in place before the fill, since the plan is sized during it.
        frame_globals().screen_height = c.screen_height;
        fill(c.scene, 1);
        EXPECT_EQ(plan_width(), c.width) << c.scene << " at " << c.screen_height;
        EXPECT_EQ(plan_height(), c.lanes) << c.scene << " at " << c.screen_height;
    }
}

TEST_F(RecipePlans, APlanHoldsOnlyKindsOfItsOwnRecipe) {
    for (int scene : kPlanScenes) {
        // The set depends on the recipe alone, so one per scene serves all 40 seeds.
        const std::set<double> ok = allowed_kinds(recipe(scene));
        for (unsigned seed = 0; seed < 40; ++seed) {
            fill(scene, seed);
            for (int row = 0; row < plan_width(); ++row)
                for (int lane = 0; lane < plan_height(); ++lane)
                    EXPECT_TRUE(ok.count(plan_cell(row, lane)))
                        << "scene " << scene << " seed " << seed << " cell " << row << "," << lane << " holds "
                        << plan_cell(row, lane);
        }
    }
}

// Run step by step: a step may change a taken cell only when it lays a shape that
// overwrites. So every keep-free ring, once laid, is used by nothing after it (the graves
// of the graveyard, laid right after the fences' ring, may fall on it).
TEST_F(RecipePlans, NoStepButAnOverwritingShapeChangesATakenCell) {
    // These are the same eight shapes that the plan_add test
    // ShapesOverwriteWhatTheyFallOnAndTheOthersDoNot marks as overwriting. A shape that changes
    // sides has to be changed in both places.
    const std::set<int> overwriting{shape::house, shape::fence,      shape::graves,   shape::river,
                                    shape::wave,  shape::sand_patch, shape::ice_lake, shape::gate};
    for (int scene : kPlanScenes) {
        const Recipe& r = recipe(scene);
        for (unsigned seed = 0; seed < 60; ++seed) {
            // The fill is taken apart here to look at the plan between steps. Pools and size come
            // first, because the steps draw from the pools and write into the sized grid.
            rng().seed_with(seed);
            fill_recipe_pools(r);
            size_recipe_plan(r);
            for (std::size_t i = 0; i < r.steps.size(); ++i) {
                const PlanStep& step = r.steps[i];
                // This has to be a copy, taken before the step runs, since the step writes into
                // the live grid.
                const Grid before = plan_globals().level_plan;
                run_plan_step(r, step);
                // Fixed steps are exempt whatever they lay, add steps only for the shapes listed
                // above, and a carrier step only where the recipe sets carrier_first. A keep_free
                // step is never exempt, so the ring check further down is always reached for it.
                const bool may_overwrite = step.kind == StepKind::fixed ||
                                           (step.kind == StepKind::add && overwriting.count(step.code)) ||
                                           (step.kind == StepKind::carrier && r.carrier_first);
                if (may_overwrite) continue;
                // Only cells that were taken before the step are compared; filling an empty cell
                // is what a step is for.
                for (int row = 0; row < plan_width(); ++row)
                    for (int lane = 0; lane < plan_height(); ++lane)
                        if (before.get(row, lane) != Value(plan_empty)) {
                            // A fatal check, so one bad step ends the test instead of reporting
                            // every cell of every later seed.
                            ASSERT_EQ(plan_globals().level_plan.get(row, lane), before.get(row, lane))
                                << "scene " << scene << " seed " << seed << " step " << i << " cell " << row << ","
                                << lane;
                        }
                // Positions outside the plan read as taken, so a kind on the edge needs no special
                // case. If the kind is not in the plan, the loop has nothing to check.
                if (step.kind == StepKind::keep_free) {
                    // The ring is complete: every neighbour of the kind is taken now.
                    for (const PlanCell& c : cells_where({double(step.code)}))
                        for (int dr = -1; dr <= 1; ++dr)
                            for (int dl = -1; dl <= 1; ++dl) EXPECT_TRUE(plan_taken(c.row + dr, c.lane + dl));
                }
            }
        }
    }
}

TEST_F(RecipePlans, InTheDarkForestNothingOfLaterStepsStandsBesideAHoleOrADeadTree) {
    const Recipe& r = recipe(scene::level_dark_forest);
    // Only the kinds laid after the rings belong here. The other block kind, 141, and the misc
    // kind, 144, are left out, so this test makes no demand on where they stand.
    std::set<double> later{shape::chest, double(r.midboss), double(r.carrier)};
    for (const auto& third : r.enemy_thirds) later.insert(third.begin(), third.end());
    for (unsigned seed = 0; seed < 100; ++seed) {
        fill(scene::level_dark_forest, seed);
        for (const PlanCell& c : cells_where({146, 143}))
            for (int dr = -1; dr <= 1; ++dr)
                for (int dl = -1; dl <= 1; ++dl)
                    if (dr || dl) {
                        // A neighbour outside the plan reads as plan_empty, which is not in the
                        // set (midboss 140, carrier 145), so edge cells pass without a bounds
                        // check.
                        EXPECT_FALSE(later.count(plan_cell(c.row + dr, c.lane + dl)) &&
                                     plan_taken(c.row + dr, c.lane + dl))
                            << "seed " << seed << " beside " << c.row << "," << c.lane;
                    }
    }
}

TEST_F(RecipePlans, TheMidbossChestsAndEnemiesAreAllPlacedNearTheirRows) {
    struct Case {
        int scene;
        int chests;    // chest rows of the recipe
        int enemies;   // enemy rows
        bool crowded;  // shapes and rings may leave a row's window full: an item is dropped then
    };
    const Case cases[] = {{scene::level_meadow, 7, 8, false},
                          {scene::level_forest, 7, 8, false},
                          {scene::level_cave, 9, 10, false},
                          {scene::level_ruins, 11, 10, true},
                          {scene::level_temple, 16, 17, true}};
    for (const Case& c : cases) {
        const Recipe& r = recipe(c.scene);
        std::set<double> enemies;
        // The thirds are merged into one set because the count below runs over the whole plan,
        // whichever third an enemy came from.
        for (const auto& third : r.enemy_thirds) enemies.insert(third.begin(), third.end());
        int chests = 0, placed_enemies = 0;
        constexpr int seeds = 50;
        for (unsigned seed = 0; seed < seeds; ++seed) {
            fill(c.scene, seed);
            SCOPED_TRACE("scene " + std::to_string(c.scene) + " seed " + std::to_string(seed));
            const auto boss = cells_where({double(r.midboss)});
            // Fatal, because the next line reads the first entry. The row may be off by one, the
            // reach of the jitter.
            ASSERT_EQ(boss.size(), 1u);
            EXPECT_LE(std::abs(boss[0].row - r.midboss_row), 1);
            const int here = count_of({shape::chest});
            chests += here;
            placed_enemies += count_of(enemies);
            // Exact counts hold only where every search finds a free cell. In the crowded worlds a
            // full window drops its item, so there just the total over all seeds is held to a
            // lower bound.
            if (!c.crowded) {
                EXPECT_EQ(here, c.chests);
                EXPECT_EQ(count_of(enemies), c.enemies);
            }
            // Never more enemies than asked for (the ruins' houses may furnish chests).
            EXPECT_LE(count_of(enemies), c.enemies);
        }
        // Even where rows are crowded, nearly every item finds its place.
        EXPECT_GE(chests, seeds * c.chests * 9 / 10) << c.scene;
        // Multiplying before dividing keeps the integer bound exact: for the temple 50 * 17 * 9 /
        // 10 is 765 of the 850 enemies asked for, so up to 85 may be dropped over the 50 seeds.
        EXPECT_GE(placed_enemies, seeds * c.enemies * 9 / 10) << c.scene;
    }
}

// Each world's pools, midboss and shard carrier, as the level fills them: the enemies of
// each third, the trap, block and misc lists (an entry's count is its weight, its place
// in the list is not), and one midboss near its row and one carrier in the plan.
TEST_F(RecipePlans, EachWorldFillsItsOwnPoolsMidbossAndCarrier) {
    PlanGlobals& g = plan_globals();
    struct Case {
        int scene;
        std::vector<int> thirds[3];
        std::vector<int> traps, blocks, misc;
        int midboss, midboss_row, carrier;
    };
    const Case cases[] = {
        {scene::level_meadow, {{91, 91}, {91, 92}, {92, 93}}, {}, {85, 85, 85, 87, 88}, {90}, 94, 15, 86},
        {scene::level_forest,
         {{109, 109, 110}, {110, 111, 111}, {109, 111, 112}},
         {96},
         {97, 97, 97, 97, 87, 88},
         {98, 99},
         113,
         29,
         100},
        {scene::level_cave, {{121, 122, 121}, {122, 123, 122}, {123, 124, 124}}, {}, {126}, {129}, 125, 35, 127},
        {scene::level_dark_forest,
         {{133, 134, 136}, {133, 134, 136}, {134, 136, 136}},
         {146},
         {143, 143, 143, 141},
         {144},
         140,
         24,
         145},
        {scene::level_ruins, {{149, 153, 149}, {153, 149, 152}, {153, 152, 152}}, {155}, {}, {157}, 154, 40, 150},
        {scene::level_graveyard, {{169, 175, 174}, {169, 175, 170}, {170, 170, 175}}, {}, {183}, {182}, 177, 44, 179},
        {scene::level_swamp, {{191, 191, 190}, {191, 190, 188}, {191, 188, 188}}, {}, {198}, {195}, 193, 38, 199},
        {scene::level_sea, {{202, 204, 204}, {204, 202, 203}, {203, 205, 205}}, {}, {211}, {209}, 207, 38, 206},
        {scene::level_desert,
         {{223, 223, 224}, {224, 225, 222}, {225, 225, 222}},
         {234},
         {232},
         {230, 228, 235},
         227,
         43,
         231},
        {scene::level_snowfield, {{239, 239, 240}, {240, 242, 241}, {241, 241, 242}}, {}, {251}, {250}, 243, 40, 252},
        {scene::level_temple,
         {{254, 254, 256}, {254, 256, 257}, {257, 255, 255}},
         {259, 261},
         {265},
         {275},
         258,
         54,
         266},
    };
    // The vector is taken by value, so sorting leaves the expected lists as they are. Duplicates
    // survive, which is what keeps weights in the comparison: {109, 109, 110} does not equal {109,
    // 110}.
    const auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto numbers = [&](const List& list) {
        std::vector<int> out;
        for (const Value& v : list) out.push_back(static_cast<int>(v.number()));
        return sorted(out);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        // With no shard on the list the carrier is still wanted, and the last check of this loop
        // counts on exactly one.
        worldmap_globals().erinnerung = List();
        fill(c.scene, 5);
        // Fatal, because the loop below reads columns 0 to 2.
        ASSERT_EQ(g.plan_enemy.width(), 3);
        for (int third = 0; third < 3; ++third) {
            std::vector<int> got;
            // The first index is the column, which is the third of the plan; the second runs
            // through the entries of that third.
            for (int row = 0; row < g.plan_enemy.height(); ++row)
                got.push_back(static_cast<int>(g.plan_enemy.get(third, row).number()));
            EXPECT_EQ(sorted(got), sorted(c.thirds[third])) << "third " << third;
        }
        EXPECT_EQ(numbers(g.plan_trap), sorted(c.traps));
        EXPECT_EQ(numbers(g.plan_block), sorted(c.blocks));
        EXPECT_EQ(numbers(g.plan_misc), sorted(c.misc));
        const auto boss = cells_where({double(c.midboss)});
        ASSERT_EQ(boss.size(), 1u);
        EXPECT_LE(std::abs(boss[0].row - c.midboss_row), 1);
        // The carrier's number is in none of its world's pools, so a match can only come from the
        // carrier step.
        EXPECT_EQ(count_of({double(c.carrier)}), 1);
    }
}

TEST_F(RecipePlans, EachEnemyComesFromTheThirdOfTheRowItWasAskedFor) {
    // The meadows ask for enemies at rows 4 and 7 (first third: slimes only) and at 21, 23
    // and 26 (last third: rabbits and bees); the jitter keeps each within one row.
    for (unsigned seed = 0; seed < 100; ++seed) {
        fill(scene::level_meadow, seed);
        // Rows 4 and 7 with a jitter of one reach rows 3 to 5 and 6 to 8. Rows 9 to 19 are not
        // checked, as the middle third may hold both 91 and 92.
        for (int row = 3; row <= 8; ++row)
            for (int lane = 0; lane < 6; ++lane)
                EXPECT_FALSE(plan_cell(row, lane) == 92 || plan_cell(row, lane) == 93) << row;
        // Rows 21, 23 and 26 reach 20 to 22, 22 to 24 and 25 to 27, so 20 to 27 covers them all.
        // The last third holds only 92 and 93, so a 91 here would have come from the wrong column.
        for (int row = 20; row <= 27; ++row)
            for (int lane = 0; lane < 6; ++lane) EXPECT_NE(plan_cell(row, lane), 91) << row;
    }
}

TEST_F(RecipePlans, TheShardCarrierIsPlacedInItsBandOnlyWhileTheShardIsMissing) {
    const auto check = [&](int scene, bool first) {
        const Recipe& r = recipe(scene);
        EXPECT_EQ(r.carrier_first, first) << scene;
        for (unsigned seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " seed " + std::to_string(seed));
            // The list holds another world's scene instead of being empty, which shows that the
            // carrier depends on this scene's own entry and not on whether the list has any.
            worldmap_globals().erinnerung =
                List({Value(scene == scene::level_meadow ? scene::level_forest : scene::level_meadow)});
            fill(scene, seed);
            const auto carriers = cells_where({double(r.carrier)});
            ASSERT_EQ(carriers.size(), 1u);
            const int w = plan_width();
            // The band starts at three tenths of the width, rounded down, and ends three below the
            // width: rows 9 to 27 for the meadow's width of 30, rows 22 to 72 for the temple's 75.
            EXPECT_GE(carriers[0].row, static_cast<int>(std::floor(0.3 * w)));
            EXPECT_LE(carriers[0].row, w - 3);

            // The same seed is filled again with this scene now on the list, so the list is the
            // only thing that differs between the two plans.
            worldmap_globals().erinnerung.add(scene);
            fill(scene, seed);
            EXPECT_EQ(count_of({double(r.carrier)}), 0);
        }
    };
    for (int scene : kFirstCarrierScenes) check(scene, true);
    for (int scene : kSearchCarrierScenes) check(scene, false);
}

TEST_F(RecipePlans, TheCarriersSearchIsBoundedAndFallsBackToAFreeCellOfItsBand) {
    plan_reset(40, 6);
    // The band is worked out from the current plan's width, so the plan is reset first: 0.3 * 40
    // is 12 and 40 - 3 is 37.
    const CarrierBand band = carrier_band();
    EXPECT_EQ(band.first_row, 12);
    EXPECT_EQ(band.last_row, 37);
    // A band with one free cell: the draws would rarely find it; the fallback does.
    for (unsigned seed = 0; seed < 20; ++seed) {
        rng().seed_with(seed);
        plan_reset(40, 6);
        // The band has 26 rows of 6 lanes, 156 cells, and all but one are taken. The rows outside
        // it stay free, so a search that strayed from the band would land there and fail the
        // comparison below.
        for (int row = band.first_row; row <= band.last_row; ++row)
            for (int lane = 0; lane < 6; ++lane) plan_write(row, lane, 999);
        plan_write(30, 4, plan_empty);
        const auto placed = place_shard_carrier(150, false);
        ASSERT_TRUE(placed.has_value());
        EXPECT_EQ(*placed, (PlanCell{30, 4}));
        EXPECT_EQ(plan_cell(30, 4), 150);
    }
    // A full band gets no carrier, and the search ends.
    plan_write(30, 4, 999);
    // The plan left by the last seed is used again, with its one open cell now taken as well.
    EXPECT_FALSE(place_shard_carrier(150, false).has_value());
    // A plan with no cells gets none either.
    plan_reset(0, 0);
    // Both modes are tried, since a search that waits for a cell to turn up would never end on a
    // plan without cells.
    EXPECT_FALSE(place_shard_carrier(150, true).has_value());
    EXPECT_FALSE(place_shard_carrier(150, false).has_value());
    // A plan shorter than its band reaches: the band shrinks to its first row.
    plan_reset(2, 6);
    // With a width of 2 the band starts at row 0 (0.6 rounded down) while its end would be 2 - 3 =
    // -1, so it is held at row 0.
    const auto tiny = place_shard_carrier(150, false);
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(tiny->row, 0);
}

TEST_F(RecipePlans, TheTutorialLessonsSitInTheirRowsAndTheSecretChallengeHasItsMarks) {
    for (unsigned seed = 0; seed < 50; ++seed) {
        fill(scene::level_tutorial, seed);
        const std::pair<int, double> lessons[] = {{1, 58}, {5, 61}, {9, 440}, {13, 87}, {17, 85}, {18, 90}};
        int taken = 0;
        for (int row = 0; row < plan_width(); ++row)
            for (int lane = 0; lane < plan_height(); ++lane) taken += plan_taken(row, lane) ? 1 : 0;
        // Six taken cells in all, with one lesson found in each of the six rows below, also prove
        // that nothing else is in the plan and that no lesson strays from its row.
        EXPECT_EQ(taken, 6);
        for (const auto& [row, kind] : lessons) {
            int here = 0;
            for (int lane = 0; lane < 6; ++lane) here += plan_cell(row, lane) == kind ? 1 : 0;
            EXPECT_EQ(here, 1) << "row " << row;
        }

        fill(scene::secret_challenge, seed);
        EXPECT_TRUE(plan_globals().plan_chest.empty());
        EXPECT_EQ(count_of({shape::time_chest}), 4);
        // The chest rows and the lightning rows have no row in common, so neither kind can take
        // the other's cells.
        for (const PlanCell& c : cells_where({shape::time_chest}))
            EXPECT_TRUE(std::set<int>({3, 10, 18, 26}).count(c.row));
        const auto marks = cells_where({shape::lightning});
        // Seven rows with at least one mark each give the lower bound. The exact number varies
        // with the seed, because a row can hold several marks.
        EXPECT_GE(marks.size(), 7u);
        for (const PlanCell& c : marks) EXPECT_TRUE(std::set<int>({5, 8, 14, 16, 20, 22, 25}).count(c.row));
    }
}

TEST_F(RecipePlans, TheSwampsRiversEachCrossEveryLane) {
    for (unsigned seed = 0; seed < 100; ++seed) {
        fill(scene::level_swamp, seed);
        for (int start : {15, 25, 35, 45}) {
            for (int lane = 0; lane < 6; ++lane) {
                bool found = false;
                // A river may start one row off and then drift up to three rows from its start,
                // hence four rows each way. The windows, 11 to 19, 21 to 29, 31 to 39 and 41 to
                // 49, do not overlap, so one river cannot stand in for another.
                for (int row = start - 4; row <= start + 4; ++row)
                    found = found || plan_cell(row, lane) == shape::river;
                EXPECT_TRUE(found) << "seed " << seed << " river " << start << " lane " << lane;
            }
        }
    }
}

TEST_F(RecipePlans, TheSameSeedGivesTheSamePlanAndPools) {
    PlanGlobals& g = plan_globals();
    for (int scene :
         {scene::level_meadow, scene::level_forest, scene::level_ruins, scene::level_swamp, scene::level_temple}) {
        fill(scene, 99);
        // Plan and pools are copied, because the second fill writes into the same globals.
        const Grid plan = g.level_plan;
        const Grid enemies = g.plan_enemy;
        const List blocks = g.plan_block;
        fill(scene, 99);
        EXPECT_EQ(g.level_plan, plan) << scene;
        EXPECT_EQ(g.plan_enemy, enemies) << scene;
        EXPECT_EQ(g.plan_block, blocks) << scene;
        // One differing plan among the five other seeds is enough. Without this check a fill that
        // ignored its seed would pass the comparisons above.
        bool differs = false;
        for (unsigned seed = 100; seed < 105; ++seed) {
            fill(scene, seed);
            differs = differs || !(g.level_plan == plan);
        }
        EXPECT_TRUE(differs) << scene;
    }
}

// This test only reads the recipe and scene tables, so it runs without the fixture and its reset.
TEST(Recipes, EveryRecipesSceneHasItsFlowAndSheetInTheSceneTable) {
    for (const Recipe& r : all_recipes()) {
        const board::SceneFacts* f = board::scene_facts(r.scene);
        // Fatal, because the facts are read through this pointer in the next two checks.
        ASSERT_NE(f, nullptr) << r.scene;
        EXPECT_NE(f->direction, board::no_direction) << r.scene;
        EXPECT_FALSE(board::tile_sheet_name(f->tile_sheet).empty()) << r.scene;
    }
}

}  // namespace
}  // namespace pelg::plans::test
