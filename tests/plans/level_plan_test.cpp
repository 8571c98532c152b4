// The level set-up in a running game: the goal cell, the speeds by difficulty and in new
// game plus, the chest spills, the boss scenes that keep the plan, the Horde's and the
// secret boss's scenes, the tower, the tiles' skin, the music, the endless scene, scenes
// without a recipe, and a level scene booted whole through its controller.
#include "plans/level_plan.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/board_globals.hpp"
#include "board/tile.hpp"
#include "endless/endless_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/game_state.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "plans/plan_globals.hpp"
#include "plans/start_board.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/scene.hpp"
#include "progression/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/quiet_scene.hpp"
#include "support/scoped_tables.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::plans::test {
namespace {

using board::Tile;

// A quiet level-sized scene of the tests' own.
constexpr int kQuietScene = 1957;
// Runs during static initialisation, before the first test boots a Game on this scene. The result
// is kept so that a test can report a failed declaration.
const bool quiet_scene_registered = pelg::test::declare_quiet_scene(kQuietScene, "level_plan_test", true);

// Where each stand-in was made.
struct Made {
    KindNumber kind;
    double x, y;
};
std::vector<Made> made;

// Stands in for a real game object and does nothing but note its number and place. The position is
// read in on_create, so the log holds where the entity was created, not where it may have moved
// later.
template <KindNumber N>
class StandIn : public Entity {
public:
    static constexpr KindNumber kind_number = N;
    void on_create() override { made.push_back({N, x, y}); }
};
// The number can be a template argument but a string literal can't, so each class made here adds
// its own kind_name on top of the base.
#define PELG_PLAN_STAND_IN(Name, number, name)         \
    class Name : public StandIn<number> {              \
    public:                                            \
        static constexpr const char* kind_name = name; \
    }
PELG_PLAN_STAND_IN(TestHero, 9051, "level_plan_test_hero");
PELG_PLAN_STAND_IN(TestHorde, 9052, "level_plan_test_horde");
PELG_PLAN_STAND_IN(TestBoat, 9053, "level_plan_test_boat");
PELG_PLAN_STAND_IN(TestBossFace, 9054, "level_plan_test_boss_face");
PELG_PLAN_STAND_IN(TestLastBoss, 9055, "level_plan_test_last_boss");
PELG_PLAN_STAND_IN(TestStageEnd, 9056, "level_plan_test_stage_end");
#undef PELG_PLAN_STAND_IN

// Registers the kinds before main runs. Each call stands to the left of "&& ok", so one failure
// doesn't short-circuit the registrations after it, while ok still ends up false.
const bool kinds_registered = [] {
    bool ok = register_kind<TestHero, Entity>();
    ok = register_kind<TestHorde, Entity>() && ok;
    ok = register_kind<TestBoat, Entity>() && ok;
    ok = register_kind<TestBossFace, Entity>() && ok;
    ok = register_kind<TestLastBoss, Entity>() && ok;
    ok = register_kind<TestStageEnd, Entity>() && ok;
    return ok;
}();

// Counts creations since made was last cleared, not the entities now alive: one that was made and
// then destroyed still counts.
int count_made(KindNumber kind) {
    int n = 0;
    for (const Made& m : made) n += m.kind == kind ? 1 : 0;
    return n;
}

// What the hooks of the endless mode and the tower saw.
struct HookCalls {
    std::vector<std::pair<double, double>> quests;
    std::vector<double> stages;
    int tower_floors = 0;
};
// Kept at namespace scope because the hook lambdas capture nothing and need somewhere to write.
// Clearing the scene doesn't reset it, so a test that sets up several times has to do so itself.
HookCalls calls;

// Builds the boot hooks for a game that opens directly in the given scene. The install step resets
// the game state and then registers the globals.
GameHooks quiet_hooks(int scene) {
    GameHooks h;
    h.install = [] {
        reset_game_state();
        register_globals();
    };
    h.first_scene = scene;
    return h;
}

// Default options apart from the seed, so two games booted with the same number start from the
// same random state.
Options seeded(unsigned long long seed) {
    Options o;
    o.seed = seed;
    return o;
}

// Boots a game into the quiet scene, where nothing sets up a level by itself, so each test can
// call set_up_level with the number of any scene and look at the globals, the plan and the
// entities it leaves.
class LevelSetUp : public ::testing::Test {
protected:
    LevelSetUp() : game_(Options{}, quiet_hooks(kQuietScene)) {
        // The body runs after game_ has booted, so whatever the boot made or reported is dropped
        // here. Seeding the generator last makes the rolls of a test independent of how many
        // numbers the boot drew.
        made.clear();
        calls = {};
        rng().seed_with(77);
    }
    Runtime& rt() { return game_.rt(); }
    // Makes room for another set-up inside one test. The step comes after the destroy calls, and
    // made is cleared last so that nothing logged during that step is counted. Globals, the plan,
    // the hook calls and the mixer's log stay as they were, and several tests depend on that
    // carry-over.
    void clear_scene() {
        rt().each_entity([](Entity& e) { e.destroy(); });
        game_.step();
        made.clear();
    }
    // Lists the tracks started since the log was last cleared, each with its loop mode, as in
    // "music_14 loop". Searching backwards from position 0 can only match at the start of the
    // name, so other sounds are left out.
    static std::vector<std::string> music_played() {
        std::vector<std::string> out;
        for (const audio::PlayRecord& r : mixer().log())
            if (r.name.rfind("music_", 0) == 0) out.push_back(r.name + (r.loop ? " loop" : " once"));
        return out;
    }

    // Members are built in the order they are declared. The scoped peers, boards and hooks
    // therefore come before game_ and are in place while it boots, and game_ is destroyed before
    // they are.
    ScopedStartBoardPeers board_peers_{StartBoardPeers{TestHero::kind_number, TestHorde::kind_number}};
    ScopedFixedBoards no_fixed_{FixedBoards{}};
    ScopedLevelPlanPeers plan_peers_{LevelPlanPeers{TestBoat::kind_number, TestBossFace::kind_number,
                                                    TestLastBoss::kind_number, TestStageEnd::kind_number}};
    ScopedLevelPlanHooks hooks_{LevelPlanHooks{
        [](double level, double biome) {
            calls.quests.push_back({level, biome});
        },
        [](double biome) {
            calls.stages.push_back(biome);
            // Gives the stage a plan of a known size, 100 rows by 6 lanes. The endless test then
            // expects the goal at cell (99, 0), which holds only if the goal is written after this
            // hook has run.
            plan_reset(100, 6);
        },
        [] { ++calls.tower_floors; },
    }};
    pelg::test::Game game_;
};

// Registration happens before any test exists and can't fail one there, so its results are checked
// here.
TEST_F(LevelSetUp, TestKindsAndSceneAreTheirOwn) {
    EXPECT_TRUE(quiet_scene_registered);
    EXPECT_TRUE(kinds_registered);
}

TEST_F(LevelSetUp, TheGoalSitsInTheLastRowsFirstLaneOverWhateverWasThereButNotInTheHordesScene) {
    struct Case {
        int scene;
        bool goal;
    };
    const Case cases[] = {{scene::level_meadow, true}, {scene::level_forest, true},     {scene::level_ruins, true},
                          {scene::level_temple, true}, {scene::secret_challenge, true}, {scene::level_horde, false},
                          {kQuietScene, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        clear_scene();
        plan_reset(40, 6);
        // Plants a value in the last row's first lane of a 40-row plan. A scene that keeps this
        // plan, such as the quiet one, has to overwrite it with the goal, and the Horde's scene
        // has to clear it.
        plan_write(39, 0, 58);
        set_up_level(c.scene);
        // Read after the set-up because a recipe may resize the plan: the meadow's has 30 rows, so
        // its goal belongs at row 29 and not at 39.
        const int w = plan_width();
        ASSERT_GT(w, 0);
        EXPECT_EQ(plan_cell(w - 1, 0) == goal_tile, c.goal);
        // Counts over the whole plan, so a second goal left in some other cell fails the test too.
        int goals = 0;
        for (int row = 0; row < w; ++row)
            for (int lane = 0; lane < plan_height(); ++lane) goals += plan_cell(row, lane) == goal_tile ? 1 : 0;
        EXPECT_EQ(goals, c.goal ? 1 : 0);
    }
}

TEST_F(LevelSetUp, SpeedsAreTheWorldsOrNewGamePlusOnesScaledByTheDifficulty) {
    struct Case {
        int scene;
        double difficulty;
        double plus;
        double start, end;
    };
    // The factors for difficulties 1 to 4 are 0.7, 0.85, 1 and 1.2. The meadow's 0.15 and 0.2
    // become 0.105 and 0.14 on difficulty 1. New game plus replaces an outdoor world's pair with
    // 0.35 and 0.5 before scaling, which gives 0.42 and 0.6 on difficulty 4. The tutorial and the
    // tower start from zero, which no factor changes.
    const Case cases[] = {
        {scene::level_meadow, 1, 0, 0.105, 0.14}, {scene::level_meadow, 2, 0, 0.1275, 0.17},
        {scene::level_meadow, 3, 0, 0.15, 0.2},   {scene::level_meadow, 4, 0, 0.18, 0.24},
        {scene::level_ruins, 1, 0, 0.21, 0.245},  {scene::level_ruins, 4, 0, 0.36, 0.42},
        {scene::level_ruins, 3, 1, 0.35, 0.5},    {scene::level_meadow, 1, 1, 0.245, 0.35},
        {scene::level_forest, 4, 1, 0.42, 0.6},   {scene::level_horde, 2, 0, 0.425, 0.425},
        {scene::level_horde, 3, 1, 0.5, 0.5},  // the Horde is no outdoor world
        {scene::level_tutorial, 4, 1, 0, 0},      {scene::level_tower, 1, 0, 0, 0},
        {scene::level_meadow, 7, 0, 0.15, 0.2},  // a difficulty outside 1 to 4 leaves them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + " difficulty " + std::to_string(c.difficulty) + " plus " +
                     std::to_string(c.plus));
        clear_scene();
        // Both values are read during the set-up, so they have to be in place before the call.
        frame_globals().difficulty = c.difficulty;
        worldmap_globals().newgameplus = c.plus;
        set_up_level(c.scene);
        EXPECT_NEAR(board_globals().world_speed_start, c.start, 1e-9);
        EXPECT_NEAR(board_globals().world_speed_end, c.end, 1e-9);
    }
}

TEST_F(LevelSetUp, ASeededLevelGivesOnePlanWhateverTheDifficulty) {
    for (int scene : {scene::level_meadow, scene::level_ruins}) {
        std::vector<Grid> plans;
        // Comparing the first two runs shows that the difficulty doesn't reach the plan. The third
        // repeats the first, and would differ if a run left state behind that the next one picked
        // up.
        for (double difficulty : {1.0, 4.0, 1.0}) {
            clear_scene();
            frame_globals().difficulty = difficulty;
            board_globals().crossroads = 5;  // the start board rolls under the cap the scene before left
            // Seeded after the scene is cleared, directly before the set-up, so that each run
            // starts from the same point in the random sequence.
            rng().seed_with(2024);
            set_up_level(scene);
            plans.push_back(plan_globals().level_plan);
            EXPECT_EQ(plan_cell(plan_width() - 1, 0), goal_tile);
        }
        EXPECT_EQ(plans[0], plans[1]) << scene;
        EXPECT_EQ(plans[0], plans[2]) << scene;
    }
}

TEST_F(LevelSetUp, ChestsSpillTheScenesListOrTheNewGamePlusOne) {
    // The new game plus list is checked once in full, three 66s, eight 65s and five 67s, and then
    // serves as the expected value in the table below.
    const std::vector<int> plus = plus_chest_spill();
    EXPECT_EQ(plus, (std::vector<int>{66, 66, 66, 65, 65, 65, 65, 65, 65, 65, 65, 67, 67, 67, 67, 67}));
    struct Case {
        int scene;
        std::vector<int> story;
        bool plus_list;
    };
    // The last column tells whether new game plus swaps the list. The tutorial, the secret boss
    // and the secret challenge keep their own list either way, and for the challenge that list is
    // empty.
    const Case cases[] = {
        {scene::level_meadow, {64, 64, 64, 67}, true},
        {scene::level_forest, {64, 64, 64, 64, 67}, true},
        {scene::level_forest_boss, {64, 64, 64, 64, 67}, true},
        {scene::level_cave, {64, 64, 64, 65, 67}, true},
        {scene::level_dark_forest, {64, 64, 64, 64, 64, 64, 67}, true},
        {scene::level_ruins, {64, 64, 64, 64, 64, 65, 67, 67}, true},
        {scene::level_ruins_boss, {64, 64, 64, 64, 64, 65, 67, 67}, true},
        {scene::level_graveyard, {64, 64, 64, 64, 64, 64, 64, 65, 67, 67}, true},
        {scene::level_swamp, {64, 64, 64, 64, 64, 64, 64, 65, 67, 67}, true},
        {scene::level_sea, {64, 64, 64, 64, 64, 65, 65, 67, 67}, true},
        {scene::level_sea_boss, {64, 64, 64, 64, 64, 65, 65, 67, 67}, true},
        {scene::level_desert, {64, 64, 64, 64, 64, 65, 65, 65, 67, 67}, true},
        {scene::level_snowfield, {64, 64, 64, 64, 64, 65, 65, 65, 67, 67}, true},
        {scene::level_temple, {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 65, 65, 65, 65, 67, 67, 67}, true},
        {scene::level_tower, {66, 65, 65, 65, 65, 65, 65, 67}, true},
        {scene::level_horde, {66, 66, 65, 65, 65, 65, 65, 65, 67, 67}, true},
        {scene::level_tutorial, {64, 64, 64, 64}, false},
        {scene::level_secret_boss, {67, 67, 67, 67, 67, 67}, false},
        {scene::secret_challenge, {}, false},
    };
    for (const Case& c : cases) {
        for (double ngp : {0.0, 1.0}) {
            SCOPED_TRACE("scene " + std::to_string(c.scene) + " plus " + std::to_string(ngp));
            clear_scene();
            worldmap_globals().newgameplus = ngp;
            // Two values that no expected list contains. They would show up if a set-up added to
            // the old list, or skipped a scene whose list is empty.
            plan_globals().plan_chest = List({Value(1), Value(2)});  // what the scene before left
            set_up_level(c.scene);
            std::vector<int> got;
            for (const Value& v : plan_globals().plan_chest) got.push_back(static_cast<int>(v.number()));
            EXPECT_EQ(got, ngp == 1 && c.plus_list ? plus : c.story);
        }
    }
}

// Sets up the forest and then its boss scene without resetting anything between them, as when a
// player moves from one to the other.
TEST_F(LevelSetUp, ABossSceneKeepsTheLevelsPlanAndStartsFromItsOwnSpeeds) {
    frame_globals().difficulty = 1;
    set_up_level(scene::level_forest);
    const Grid plan = plan_globals().level_plan;
    EXPECT_NEAR(board_globals().world_speed_start, 0.105, 1e-9);
    clear_scene();
    set_up_level(scene::level_forest_boss);
    EXPECT_EQ(plan_globals().level_plan, plan);
    // The forest left 0.105 behind. Scaling that again would give 0.0735, so this tells a fresh
    // start from boss_scene_speed apart from a second scaling of the old speed.
    EXPECT_NEAR(board_globals().world_speed_start, boss_scene_speed * 0.7, 1e-9);
    EXPECT_NEAR(board_globals().world_speed_end, boss_scene_speed * 0.7, 1e-9);
    EXPECT_EQ(board_globals().world_direction, 180);
    EXPECT_EQ(board_globals().tile_sprite, 62);
    EXPECT_EQ(board_globals().crossroads, 2);
    // The pools are emptied and not filled again.
    EXPECT_TRUE(plan_globals().plan_trap.empty());
    EXPECT_TRUE(plan_globals().plan_block.empty());
    EXPECT_TRUE(plan_globals().plan_misc.empty());
    // The enemy pool is a grid, so being emptied means that each cell holds plan_empty, not that
    // the grid has no size.
    for (int c = 0; c < plan_globals().plan_enemy.width(); ++c)
        for (int r = 0; r < plan_globals().plan_enemy.height(); ++r)
            EXPECT_EQ(plan_globals().plan_enemy.get(c, r), Value(plan_empty));
    // The sea's boss scene brings the boat.
    clear_scene();
    set_up_level(scene::level_sea_boss);
    ASSERT_EQ(count_made(TestBoat::kind_number), 1);
    EXPECT_EQ(made.back().x, 0);
    EXPECT_EQ(made.back().y, 0);
}

// "Restart Level" sets the boss scene up again on the speeds its last try left, already
// scaled by the difficulty: they must not shrink or grow with every retry.
TEST_F(LevelSetUp, ARetriedBossSceneStartsFromTheSameSpeedsEveryTime) {
    for (int scene : {scene::level_forest_boss, scene::level_ruins_boss, scene::level_sea_boss}) {
        // Difficulty 3 has the factor 1 and would hide repeated scaling, the others would not: on
        // difficulty 1 three retries would leave 0.343 of the first speed, on difficulty 4 about
        // 1.73 times it.
        for (double difficulty : {1.0, 2.0, 3.0, 4.0}) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " difficulty " + std::to_string(difficulty));
            frame_globals().difficulty = difficulty;
            clear_scene();
            set_up_level(scene);
            const double first_start = board_globals().world_speed_start;
            const double first_end = board_globals().world_speed_end;
            // A speed of zero would pass the retry checks under any factor, so it is ruled out
            // first.
            EXPECT_GT(first_start, 0);
            for (int retry = 0; retry < 3; ++retry) {
                clear_scene();
                set_up_level(scene);
                EXPECT_DOUBLE_EQ(board_globals().world_speed_start, first_start);
                EXPECT_DOUBLE_EQ(board_globals().world_speed_end, first_end);
            }
        }
    }
}

TEST_F(LevelSetUp, TheHordesSceneEmptiesItsPlanInPlaceAndBringsTheBossOfTheGame) {
    for (double ngp : {0.0, 1.0}) {
        SCOPED_TRACE("plus " + std::to_string(ngp));
        clear_scene();
        worldmap_globals().newgameplus = ngp;
        levelflow_globals().quest_list = List({Value("QU_x"), Value(5)});
        // No recipe uses 44 rows, so finding that width afterwards shows that the plan was cleared
        // in place and not laid out anew.
        plan_reset(44, 6);
        plan_write(10, 3, 58);
        set_up_level(scene::level_horde);
        EXPECT_EQ(plan_width(), 44);
        EXPECT_EQ(plan_height(), 6);
        for (int row = 0; row < 44; ++row)
            for (int lane = 0; lane < 6; ++lane) EXPECT_FALSE(plan_taken(row, lane));
        EXPECT_TRUE(levelflow_globals().quest_list.empty());
        // New game plus decides which of the two bosses appears. Both are counted, so bringing the
        // right one along with the other would fail as well.
        const KindNumber boss = ngp == 1 ? TestLastBoss::kind_number : TestBossFace::kind_number;
        const KindNumber other = ngp == 1 ? TestBossFace::kind_number : TestLastBoss::kind_number;
        EXPECT_EQ(count_made(boss), 1);
        EXPECT_EQ(count_made(other), 0);
        for (const Made& m : made)
            if (m.kind == boss) {
                EXPECT_TRUE(m.x == 384 && m.y == 320);
            }
        EXPECT_EQ(count_made(TestHero::kind_number), 1);  // the start board's hero
        ASSERT_FALSE(music_played().empty());
        // The mixer's log isn't cleared between the two passes, so only the latest entry belongs
        // to this one.
        EXPECT_EQ(music_played().back(), "music_26 once");
    }
}

// Fills the quest list, the room and a plan cell beforehand, so that the set-up has something to
// clear or replace. The plan keeps its 30 rows, loses the planted cell and gets its goal at row
// 29.
TEST_F(LevelSetUp, TheSecretBossesSceneHasNoBoardNoQuestsAndItsOwnRoom) {
    levelflow_globals().quest_list = List({Value("QU_x")});
    frame_globals().current_room = 15;
    plan_reset(30, 6);
    plan_write(4, 4, 58);
    // Tiles are compared with the count before the call, since the claim is that the set-up adds
    // none.
    const int tiles_before = rt().count(Tile::kind_number);
    set_up_level(scene::level_secret_boss);
    EXPECT_TRUE(levelflow_globals().quest_list.empty());
    EXPECT_EQ(frame_globals().current_room, scene::level_secret_boss);
    EXPECT_EQ(rt().count(Tile::kind_number), tiles_before);
    EXPECT_EQ(count_made(TestHero::kind_number), 0);
    EXPECT_EQ(plan_width(), 30);
    EXPECT_FALSE(plan_taken(4, 4));
    EXPECT_EQ(plan_cell(29, 0), goal_tile);
}

TEST_F(LevelSetUp, TheTowerGetsItsFieldItsHeroAndItsFloorAndItsTilesWorkOutTheirPaths) {
    // The tower lays no start board, so a tile is placed by hand before the set-up. With its
    // openings zeroed, correct ones afterwards can only have been worked out from its piece and
    // rotation.
    Tile* placed = rt().create<Tile>(448, 576);
    ASSERT_NE(placed, nullptr);
    placed->piece_kind = board::curve;
    placed->rotation = 90;
    placed->open_right = placed->open_up = placed->open_left = placed->open_down = 0;
    const int tiles_before = rt().count(Tile::kind_number);
    set_up_level(scene::level_tower);
    EXPECT_EQ(plan_width(), 6);
    EXPECT_EQ(plan_height(), 6);
    EXPECT_EQ(calls.tower_floors, 1);
    EXPECT_EQ(rt().count(Tile::kind_number), tiles_before);  // no start board
    ASSERT_EQ(count_made(TestHero::kind_number), 1);
    EXPECT_EQ(made.back().x, 448);
    EXPECT_EQ(made.back().y, 576);
    // A curve turned by 90 opens on two of its four sides. The next check shows that a tile
    // already in the scene takes the tower's sheet as well.
    EXPECT_EQ(placed->openings(), (board::Openings{false, true, true, false}));
    EXPECT_EQ(placed->sheet, 74);
    EXPECT_EQ(board_globals().world_direction, 180);
    EXPECT_EQ(board_globals().world_speed_start, 0);
    EXPECT_EQ(board_globals().world_speed_end, 0);
}

TEST_F(LevelSetUp, TilesTakeTheWorldsSheetAndARaisedUnderlayThePlainGroundInTheCave) {
    set_up_level(scene::level_cave);
    int tiles = 0;
    rt().each<Tile>([&](Tile& t) {
        ++tiles;
        EXPECT_EQ(t.sheet, 63);
        EXPECT_EQ(t.underlay, 4);
    });
    // The checks inside the loop would pass if there were no tiles at all, so a board of
    // reasonable size is required.
    EXPECT_GT(tiles, 60);
    clear_scene();
    set_up_level(scene::level_forest);
    // Outside the cave the underlay varies from tile to tile. Comparing sets demands that 4, 5, 6
    // and 7 each occur and nothing else does; the fixture's fixed seed keeps that from depending
    // on luck.
    std::set<double> underlays;
    rt().each<Tile>([&](Tile& t) {
        EXPECT_EQ(t.sheet, 62);
        underlays.insert(t.underlay);
    });
    EXPECT_EQ(underlays, (std::set<double>{4, 5, 6, 7}));
}

// Checks the order of steps by their effects. The hero's place follows from the direction, so the
// direction must be set before the board is laid, while the forest's cap of 2 must come after it
// or the start board could roll crosses.
TEST_F(LevelSetUp, TheDirectionAndSheetComeBeforeTheBoardAndTheCrossCapAfterIt) {
    board_globals().crossroads = 0;
    int crosses = 0;
    // One board might hold no cross by chance, so five are rolled and their crosses added up.
    for (int run = 0; run < 5; ++run) {
        clear_scene();
        // Needed in each run because the set-up before it left the cap at 2.
        board_globals().crossroads = 0;
        set_up_level(scene::level_forest);
        rt().each<Tile>([&](Tile& t) { crosses += t.piece_kind == board::cross ? 1 : 0; });
        EXPECT_EQ(board_globals().crossroads, 2);
        // The forest flows left: its board puts the hero at (320, 576).
        ASSERT_EQ(count_made(TestHero::kind_number), 1);
        EXPECT_EQ(made.front().x, 320);
        EXPECT_EQ(made.front().y, 576);
        EXPECT_EQ(count_made(TestHorde::kind_number), 1);
    }
    EXPECT_EQ(crosses, 0);  // the start board rolled under the cap it found
}

// An empty list means that the set-up started no track of its own. The log is cleared before each
// scene, so a track from the row before can't be taken for this one's.
TEST_F(LevelSetUp, EachWorldStartsItsMusicAndScenesWithoutMusicLeaveThePlayingTrack) {
    struct Case {
        int scene;
        std::vector<std::string> music;
    };
    const Case cases[] = {{scene::level_meadow, {"music_14 loop"}},
                          {scene::level_temple, {"music_24 loop"}},
                          {scene::level_ruins_boss, {"music_07 loop"}},
                          {scene::level_tower, {"music_25 loop"}},
                          {scene::level_tutorial, {}},
                          {scene::secret_challenge, {}}};
    for (const Case& c : cases) {
        clear_scene();
        mixer().clear_log();
        set_up_level(c.scene);
        EXPECT_EQ(music_played(), c.music) << c.scene;
    }
}

// Every scene with a recipe: its flow, sheet, music, plan size, speeds (on the hard
// difficulty, outside new game plus) and cross cap. The boss scenes keep the plan and the
// speeds they find; the Horde's and the secret boss's scenes keep the plan's size.
TEST_F(LevelSetUp, EveryScenesSettingsAreItsOwn) {
    BoardGlobals& g = board_globals();
    // Marks for the table, negative so that they can't be mistaken for real sizes, speeds or track
    // numbers. view and silent share the value -1 but are used in different columns.
    constexpr int kept = -2;  // the plan's size or a speed as the scene before left it
    constexpr int view = -1;  // one lane per view row below the status band
    constexpr int silent = -1;
    struct Case {
        int scene;
        double direction, sheet;
        int music;
        bool once;
        int width, lanes;
        double start, end, cross;
    };
    // Difficulty 3 scales by 1 and new game plus is off, so the speeds listed are the recipes'
    // plain values. The boss rows expect boss_scene_speed and not the 0.3 and 0.6 planted before
    // each set-up.
    const Case cases[] = {
        {scene::level_tutorial, 270, 61, silent, false, 21, 6, 0, 0, 1},
        {scene::level_meadow, 270, 61, 14, false, 30, 6, 0.15, 0.2, 1},
        {scene::level_forest, 180, 62, 15, false, 35, view, 0.15, 0.2, 2},
        {scene::level_forest_boss, 180, 62, 7, false, kept, kept, boss_scene_speed, boss_scene_speed, 2},
        {scene::level_cave, 270, 63, 16, false, 40, 6, 0.2, 0.25, 2},
        {scene::level_dark_forest, 270, 64, 17, false, 40, 6, 0.2, 0.25, 2},
        {scene::level_ruins, 0, 65, 18, false, 50, view, 0.3, 0.35, 2},
        {scene::level_ruins_boss, 0, 65, 7, false, kept, kept, boss_scene_speed, boss_scene_speed, 2},
        {scene::level_graveyard, 270, 67, 19, false, 55, 6, 0.35, 0.4, 2},
        {scene::level_swamp, 270, 68, 20, false, 55, 6, 0.35, 0.4, 2},
        {scene::level_sea, 270, 69, 21, false, 60, 6, 0.4, 0.45, 2},
        {scene::level_sea_boss, 270, 69, 7, false, kept, kept, boss_scene_speed, boss_scene_speed, 2},
        {scene::level_desert, 0, 71, 22, false, 60, 6, 0.45, 0.5, 2},
        {scene::level_snowfield, 270, 72, 23, false, 60, 6, 0.45, 0.5, 2},
        {scene::level_temple, 270, 73, 24, false, 75, 6, 0.45, 0.5, 2},
        {scene::level_tower, 180, 74, 25, false, 6, 6, 0, 0, 2},
        {scene::level_horde, 270, 76, 26, true, kept, kept, 0.5, 0.5, 2},
        {scene::level_secret_boss, 270, 61, 7, false, kept, kept, 0, 0, 2},
        {scene::secret_challenge, 270, 67, silent, false, 30, 6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        clear_scene();
        mixer().clear_log();
        frame_globals().difficulty = 3;
        worldmap_globals().newgameplus = 0;
        // The direction, sheet, cap and plan size planted here match no row of the table, so a
        // setting that a recipe failed to write would be noticed. The 12 by 4 plan is also what
        // the rows marked kept are compared with.
        g.world_direction = 90;
        g.tile_sprite = 75;
        g.crossroads = 5;
        g.world_speed_start = 0.3;
        g.world_speed_end = 0.6;
        plan_reset(12, 4);
        set_up_level(c.scene);
        EXPECT_EQ(g.world_direction, c.direction);
        EXPECT_EQ(g.tile_sprite, c.sheet);
        EXPECT_EQ(g.crossroads, c.cross);
        // Whole rows of 128 that fit the screen, less one. A height of 900, for example, gives
        // floor(7.03) - 1 = 6 lanes.
        const int view_lanes = static_cast<int>(std::floor(frame_globals().screen_height / 128)) - 1;
        EXPECT_EQ(plan_width(), c.width == kept ? 12 : c.width);
        EXPECT_EQ(plan_height(), c.lanes == kept ? 4 : c.lanes == view ? view_lanes : c.lanes);
        EXPECT_NEAR(g.world_speed_start, c.start == kept ? 0.3 : c.start, 1e-12);
        EXPECT_NEAR(g.world_speed_end, c.end == kept ? 0.6 : c.end, 1e-12);
        std::vector<std::string> music;
        if (c.music != silent) {
            // Track names have two digits, so 7 becomes "music_07" and 14 becomes "music_14".
            const std::string track = (c.music < 10 ? "music_0" : "music_") + std::to_string(c.music);
            music.push_back(track + (c.once ? " once" : " loop"));
        }
        EXPECT_EQ(music_played(), music);
    }
}

// Runs the endless set-up twice, once as a fresh start and once as loaded. Only the fresh start
// takes the current room as its start level; only the loaded one makes a stage end.
TEST_F(LevelSetUp, TheEndlessSceneLaysItsRingAndHandsItsStageToTheEndlessMode) {
    BoardGlobals& g = board_globals();
    struct Case {
        double loaded;
        bool start_level_set;
        int stage_ends;
    };
    const Case cases[] = {{0, true, 0}, {1, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("loaded " + std::to_string(c.loaded));
        clear_scene();
        // clear_scene leaves the hook calls alone, so without this the second case would find two
        // quest calls where one is expected.
        calls = {};
        // Set to 1 so that the change to 3 can be seen. It also matters for the speeds: 3 scales
        // by 1 and leaves 0.4 and 0.6, where 1 would give 0.28 and 0.42.
        frame_globals().difficulty = 1;
        endless_globals().arcade_loaded = c.loaded;
        frame_globals().current_room = scene::level_swamp;
        endless_globals().arcade_start_level = 15;
        progression_globals().level = 12;
        g.world_speed_start = 0.4;
        g.world_speed_end = 0.6;
        g.world_direction = 0;
        set_up_level(scene::level_arcade);
        EXPECT_EQ(frame_globals().difficulty, 3);
        EXPECT_EQ(rt().count(Tile::kind_number), 77);
        ASSERT_EQ(count_made(TestHero::kind_number), 1);
        EXPECT_TRUE(made.front().x == 448 && made.front().y == 448);
        EXPECT_EQ(count_made(TestHorde::kind_number), 1);
        EXPECT_EQ(endless_globals().arcade_start_level, c.start_level_set ? scene::level_swamp : 15);
        ASSERT_EQ(calls.quests.size(), 1u);
        // The quest hook receives the progression level, 12, and the room the set-up found, not
        // the number of the endless scene.
        EXPECT_EQ(calls.quests[0], (std::pair<double, double>{12, scene::level_swamp}));
        EXPECT_EQ(calls.stages, (std::vector<double>{scene::level_swamp}));
        EXPECT_EQ(count_made(TestStageEnd::kind_number), c.stage_ends);
        // The stage's plan gets its goal; the hard values leave the speeds.
        EXPECT_EQ(plan_cell(99, 0), goal_tile);
        EXPECT_NEAR(g.world_speed_start, 0.4, 1e-12);
        EXPECT_NEAR(g.world_speed_end, 0.6, 1e-12);
    }
}

// The quiet scene has no settings of its own, which leaves the steps common to other scenes: the
// pools are emptied, the goal is written and the speeds are scaled.
TEST_F(LevelSetUp, ASceneWithoutARecipeKeepsWhatItFindsButThePools) {
    board_globals().world_direction = 90;
    board_globals().tile_sprite = 65;
    board_globals().crossroads = 3;
    frame_globals().difficulty = 4;
    board_globals().world_speed_start = 0.5;
    board_globals().world_speed_end = 1;
    plan_globals().plan_trap = List({Value(96)});
    plan_globals().plan_chest = List({Value(64)});
    plan_reset(12, 6);
    set_up_level(kQuietScene);
    EXPECT_EQ(board_globals().world_direction, 90);
    EXPECT_EQ(board_globals().tile_sprite, 65);
    EXPECT_EQ(board_globals().crossroads, 3);
    EXPECT_TRUE(plan_globals().plan_trap.empty());
    EXPECT_TRUE(plan_globals().plan_chest.empty());
    // The speeds it found are scaled where they stand: 0.5 * 1.2 = 0.6 and 1 * 1.2 = 1.2. Without
    // a recipe to set them afresh, another set-up would scale them once more.
    EXPECT_NEAR(board_globals().world_speed_start, 0.6, 1e-12);
    EXPECT_NEAR(board_globals().world_speed_end, 1.2, 1e-12);
    EXPECT_EQ(plan_cell(11, 0), goal_tile);
    EXPECT_EQ(rt().count(Tile::kind_number), 0);
}

// A level scene booted whole: its controller runs the set-up as the game does.
TEST(LevelSetUpInItsScene, TheForestIsSetUpByItsControllerAndASeedReplaysIt) {
    BoardGlobals& g = board_globals();
    // Each call boots and tears down a game of its own, so only the seed can link one run to
    // another. The lambda returns a value, which rules out ASSERT macros inside it. The plan is
    // taken before the local game is destroyed.
    const auto boot = [&g](unsigned long long seed) {
        pelg::test::Game game(seeded(seed), quiet_hooks(scene::level_forest));
        EXPECT_EQ(game.rt().scene(), scene::level_forest);
        EXPECT_EQ(g.world_direction, 180);
        EXPECT_EQ(g.tile_sprite, 62);
        EXPECT_EQ(g.crossroads, 2);
        // No difficulty is set here, so the factor 0.85 comes from the value the reset leaves:
        // 0.15 * 0.85 = 0.1275.
        EXPECT_NEAR(g.world_speed_start, 0.15 * 0.85, 1e-9);  // the normal difficulty
        EXPECT_EQ(plan_width(), 35);
        EXPECT_EQ(plan_height(), static_cast<int>(frame_globals().screen_height / 128) - 1);
        EXPECT_EQ(plan_cell(34, 0), goal_tile);
        return plan_globals().level_plan;
    };
    const Grid first = boot(31);
    const Grid again = boot(31);
    // A second seed shows that the plan does depend on it; the match between the first two would
    // also hold if the plan were fixed.
    const Grid other = boot(32);
    EXPECT_EQ(first, again);
    EXPECT_FALSE(first == other);
}

}  // namespace
}  // namespace pelg::plans::test
