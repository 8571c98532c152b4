// The level controller: the catch-up bonus, the level speed and the halt switch, the
// scroll of the board, line recycling with `progress` and the plan feed per direction,
// special tiles on a leaving line and the turn requests.
#include "board/controller.hpp"
#include "ids/board_kinds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board_geometry.hpp"
#include "board/board_globals.hpp"
#include "board/board_stage.hpp"
#include "board/ground.hpp"
#include "board/tile.hpp"
#include "endless/endless_stages.hpp"
#include "frame/frame_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/plan_feed.hpp"
#include "plans/plan_globals.hpp"
#include "plans/start_board.hpp"
#include "platform/gfx/draw.hpp"
#include "support/scoped_tables.hpp"
#include "worldmap/worldmap_globals.hpp"
#include "worlds/cave/cave_life.hpp"
#include "worlds/desert/desert_life.hpp"
#include "worlds/ruins/ruins_life.hpp"
#include "worlds/snowfield/snowfield_life.hpp"
#include "worlds/swamp/swamp_life.hpp"

namespace pelg::board::test {
namespace {

// ---------------------------------------------------------------- the catch-up bonus

struct BonusCase {
    const char* what;
    double before, direction, x, y, view_height;
    int scene;
    double base_sum;
    double want;
};
std::ostream& operator<<(std::ostream& o, const BonusCase& c) { return o << c.what; }

class CatchUp : public testing::TestWithParam<BonusCase> {};

TEST_P(CatchUp, BonusAfterOneFrame) {
    const BonusCase& c = GetParam();
    EXPECT_NEAR(catch_up_bonus(c.before, c.direction, c.x, c.y, c.view_height, c.scene, c.base_sum), c.want, 1e-9);
}

constexpr double tall = 768.0 * 16 / 9;  // a 9:16 phone
INSTANTIATE_TEST_SUITE_P(Table, CatchUp,
                         testing::Values(
                             // At the middle line nothing grows: the bonus falls by 0.05.
                             BonusCase{"down, at the middle", 0, 270, 384, 576, 1024, 15, 0.35, 0},
                             BonusCase{"down, at the middle with 1", 1, 270, 384, 576, 1024, 15, 0.35, 0.95},
                             // A big bonus behind the middle drops to 1 at once.
                             BonusCase{"down, behind with 3", 3, 270, 384, 700, 1024, 15, 0.35, 1},
                             BonusCase{"down, upper edge of the play area", 0, 270, 384, 128, 1024, 15, 0.35, 3.12},
                             BonusCase{"down, upper edge on a tall view", 0, 270, 384, 128, tall, 15, 0.35, 3.32},
                             BonusCase{"down, half way to the top", 0, 270, 384, 288, 1024, 15, 0.35, 2},
                             BonusCase{"right, leading edge", 0, 0, 0, 500, 1024, 15, 0.35, 4},
                             BonusCase{"right, quarter", 0, 0, 96, 500, 1024, 15, 0.35, 3},
                             BonusCase{"right, middle", 0.5, 0, 384, 500, 1024, 15, 0.35, 0.45},
                             BonusCase{"left, leading edge", 0, 180, 768, 500, 1024, 15, 0.35, 4},
                             BonusCase{"left, behind", 2, 180, 100, 500, 1024, 15, 0.35, 1},
                             BonusCase{"up, bottom beyond the view", 0, 90, 384, 1152, 1024, 15, 0.35, 4},
                             BonusCase{"up, lower edge of the play area", 0, 90, 384, 1024, 1024, 15, 0.35, 3.12},
                             BonusCase{"up, at the middle", 0, 90, 384, 576, 1024, 15, 0.35, 0},
                             // Driven by the hero alone: the tutorial level grows to 4.5 with its own reach.
                             BonusCase{"tutorial, high up", 0, 270, 384, 332.8, 1024, 14, 0, 2.25},
                             BonusCase{"tutorial, below the middle", 2, 270, 384, 600, 1024, 14, 0, 1},
                             BonusCase{"secret challenge, below the middle but ahead", 0, 270, 384, 720, 1024, 50, 0,
                                       0.45},
                             BonusCase{"secret challenge, behind", 0.5, 270, 384, 900, 1024, 50, 0, 0.45},
                             BonusCase{"other scene without base speed keeps it", 2, 270, 384, 128, 1024, 15, 0, 2}));

TEST(CatchUpFall, ABonusOfThreeBehindTheMiddleIsOneThenGoneTwentyFramesLater) {
    double b = catch_up_bonus(3, 270, 384, 700, 1024, 15, 0.35);
    EXPECT_DOUBLE_EQ(b, 1);
    for (int i = 0; i < 19; ++i) b = catch_up_bonus(b, 270, 384, 700, 1024, 15, 0.35);
    EXPECT_NEAR(b, 0.05, 1e-9);
    b = catch_up_bonus(b, 270, 384, 700, 1024, 15, 0.35);
    EXPECT_NEAR(b, 0, 1e-9);
}

// ---------------------------------------------------------------- a level on the stage

// The stage with a level controller: the start board of a direction, the stand-in hero,
// a plan of the given length whose row r holds a marker in lane r % lanes.
class Level {
public:
    explicit Level(double direction, int plan_rows = 40, bool lay_board = true, int scene = stage_scene) {
        stage = std::make_unique<BoardStage>(scene);
        starts = std::make_unique<plans::ScopedStartBoardPeers>(plans::StartBoardPeers{TestHero::kind_number, no_kind});
        // The controller alone: no quest preview holds the world at the start.
        LevelHooks hooks = level_hooks();
        hooks.make_level_start = nullptr;
        no_preview = std::make_unique<ScopedLevelHooks>(hooks);
        frame_globals().difficulty = 3;
        board_globals().world_direction = direction;
        if (lay_board) plans::world_ini(Tile::kind_number);
        c = stage->game().rt().create<Controller>(0, 0);
        // The set-up of a scene without a recipe leaves these as it finds them.
        board_globals().world_direction = direction;
        lanes = flows_sideways(direction) ? 7 : 6;
        plan_globals().level_plan.resize(plan_rows, lanes);
        for (int r = 0; r < plan_rows; ++r)
            for (int l = 0; l < lanes; ++l) plan_globals().level_plan.set(r, l, Value(-1.0));
        for (int r = 1; r < plan_rows; ++r)
            plan_globals().level_plan.set(r, r % lanes, Value(double(TestMarker::kind_number)));
        board_globals().world_speed_start = board_globals().world_speed_end = 8;
        c->static_speed = 1;
        c->world_speed = 1;
    }
    ~Level() {
        no_preview.reset();
        starts.reset();
        stage.reset();
    }
    Runtime& rt() { return stage->game().rt(); }
    void step(int n = 1) { stage->step(n); }

    std::unique_ptr<BoardStage> stage;
    std::unique_ptr<plans::ScopedStartBoardPeers> starts;
    std::unique_ptr<ScopedLevelHooks> no_preview;
    Ref<Controller> c;
    int lanes = 6;
};

TEST(LevelController, StartsRunningWithInputOnWhenNoStartScreenIsBuilt) {
    Level level(270);
    ASSERT_TRUE(level.c.get());
    EXPECT_EQ(board_globals().progress, 0);
    EXPECT_EQ(frame_globals().control, 1);
    EXPECT_EQ(controller(), level.c.get());
}

// The quarter-size surfaces the worlds' lives keep beside the controller.
using SurfaceOf = gfx::SurfaceId (*)(const Controller&);
template <class Life, gfx::SurfaceId Life::*member>
gfx::SurfaceId surface_of(const Controller& c) {
    const Life* l = c.life<Life>();
    return l ? l->*member : gfx::no_surface;
}
constexpr SurfaceOf darkness = surface_of<worlds::CaveLife, &worlds::CaveLife::darkness>;
constexpr SurfaceOf fog = surface_of<worlds::SwampLife, &worlds::SwampLife::fog>;
constexpr SurfaceOf heat = surface_of<worlds::DesertLife, &worlds::DesertLife::heat_surface>;
constexpr SurfaceOf mirror = surface_of<worlds::SnowfieldLife, &worlds::SnowfieldLife::mirror>;

// The ruins' fire, in the ruins or as the endless run's stage.
const worlds::RuinsLife* ruins_fire(const Controller& c) {
    if (const auto* stages = c.life<endless::EndlessStages>()) return stages->stage_life<worlds::RuinsLife>();
    return c.life<worlds::RuinsLife>();
}
int biomes_to_come(const Controller& c) {
    const auto* stages = c.life<endless::EndlessStages>();
    return stages ? stages->level_order.size() : 0;
}

// What a level scene's controller sets up when it is made: the tower keeps its floor index
// in `progress`, new game plus notes the scene, and the worlds that draw darkness, fog,
// haze or reflections get their quarter-size surface, freed again at the scene's end.
struct CreateCase {
    const char* what;
    int scene;
    bool keeps_progress;
    SurfaceOf surface;  // or nullptr
    bool fire_ramp;
};
std::ostream& operator<<(std::ostream& o, const CreateCase& c) { return o << c.what; }

class ControllerCreate : public testing::TestWithParam<CreateCase> {};

TEST_P(ControllerCreate, SetsUpTheScene) {
    FrameGlobals& g = frame_globals();
    const CreateCase& k = GetParam();
    BoardStage stage(k.scene);
    plans::ScopedStartBoardPeers starts(plans::StartBoardPeers{TestHero::kind_number, no_kind});
    board_globals().progress = 7;
    worldmap_globals().newgameplus = 1;
    g.current_room = 99;
    Controller* c = stage.game().rt().create<Controller>(0, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(board_globals().progress, k.keeps_progress ? 7 : 0);
    EXPECT_EQ(g.current_room, k.scene);
    for (SurfaceOf m : {darkness, fog, heat, mirror}) {
        if (m == k.surface) {
            ASSERT_TRUE(gfx::surface_exists(m(*c)));
            EXPECT_EQ(gfx::surface_get_width(m(*c)), 256);
            EXPECT_EQ(gfx::surface_get_height(m(*c)), 512);
        } else {
            EXPECT_EQ(m(*c), gfx::no_surface);
        }
    }
    EXPECT_EQ(ruins_fire(*c) != nullptr, k.fire_ramp);
    if (k.fire_ramp) {
        EXPECT_EQ(ruins_fire(*c)->fire_alpha, 0.2);
        EXPECT_EQ(ruins_fire(*c)->fire_ramp.colorOut0, gfx::Colour(255));    // red
        EXPECT_EQ(ruins_fire(*c)->fire_ramp.colorOut1, gfx::Colour(46335));  // orange
    }
    EXPECT_EQ(biomes_to_come(*c), k.scene == 3 ? 13 : 0) << "the endless run's order of biomes";
    const gfx::SurfaceId made = k.surface ? k.surface(*c) : gfx::no_surface;
    c->on_scene_end();
    EXPECT_EQ(biomes_to_come(*c), 0);
    if (k.surface) {
        EXPECT_FALSE(gfx::surface_exists(made));
        EXPECT_EQ(k.surface(*c), gfx::no_surface);
    }
    c->destroy();
    // Outside new game plus the scene is not noted.
    worldmap_globals().newgameplus = 0;
    g.current_room = 99;
    c = stage.game().rt().create<Controller>(0, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(g.current_room, 99);
    const gfx::SurfaceId second = k.surface ? k.surface(*c) : gfx::no_surface;
    c->destroy();
    stage.step();
    if (k.surface) {
        EXPECT_FALSE(gfx::surface_exists(second)) << "a removed controller leaves no surface";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerCreate,
    testing::Values(CreateCase{"meadow", 15, false, nullptr, false},
                    CreateCase{"tower floors keep the floor index", 31, true, nullptr, false},
                    CreateCase{"cave", 18, false, darkness, false}, CreateCase{"ruins", 20, false, nullptr, true},
                    CreateCase{"ruins boss", 21, false, nullptr, true}, CreateCase{"swamp", 23, false, fog, false},
                    CreateCase{"desert", 26, false, heat, false}, CreateCase{"snowfield", 27, false, mirror, false},
                    CreateCase{"endless: surfaces wait for their stage", 3, false, nullptr, true}));

TEST(EndlessOrder, EveryOtherBiomeShuffledThenTheOneBeingPlayed) {
    const std::set<std::string> all = {"WM_levelmeadow", "WM_levelforest",    "WM_levelcave",   "WM_levelhaunted",
                                       "WM_levelruins",  "WM_levelgraveyard", "WM_levelswamp",  "WM_levelsea",
                                       "WM_leveldesert", "WM_levelsnowfield", "WM_leveltemple", "WM_leveltower",
                                       "WM_levelhorde"};
    BoardStage stage;
    std::set<std::string> firsts;
    for (int run = 0; run < 40; ++run) {
        const List order = endless::make_level_order(24);
        ASSERT_EQ(order.size(), 13);
        EXPECT_EQ(order.find_value(12).text(), "WM_levelsea");
        std::set<std::string> seen;
        for (int i = 0; i < 13; ++i) seen.insert(order.find_value(i).text());
        EXPECT_EQ(seen, all);
        firsts.insert(order.find_value(0).text());
    }
    EXPECT_GT(firsts.size(), 3u) << "shuffled";
    EXPECT_EQ(firsts.count("WM_levelsea"), 0u);
    // A room that is no biome leaves nothing out.
    const List none_left_out = endless::make_level_order(14);
    EXPECT_EQ(none_left_out.size(), 13);
}

TEST(LevelController, LevelSpeedFollowsProgressAndReplacesRestartValues) {
    struct Case {
        double start, end, progress, want;
    };
    const Case cases[] = {{0.15, 0.2, 0, 0.15}, {0.15, 0.2, 15, 0.175}, {0.15, 0.2, 30, 0.2}, {0.15, 0.2, 9999, 0.2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << k.progress);
        Level level(270, 30, false);
        board_globals().world_speed_start = k.start;
        board_globals().world_speed_end = k.end;
        board_globals().progress = k.progress;
        level.c->world_speed = 1;  // a restart value
        level.step();
        EXPECT_NEAR(level.c->world_speed, k.want, 1e-12);
        EXPECT_NEAR(level.c->last_scroll(), k.want, 1e-12);
    }
}

TEST(LevelController, HaltedWorldStaysAndTheStopAbilityRestartsAtTheLevelSpeed) {
    Level level(270, 30, false);
    board_globals().world_speed_start = 0.15;
    board_globals().world_speed_end = 0.2;
    auto* marker = level.rt().create<TestMarker>(192, 448);
    level.c->world_speed = 0;
    level.step(3);
    EXPECT_EQ(marker->y, 448);
    EXPECT_EQ(level.c->world_speed, 0);
    // The stop-the-world ability ends: 0.5 is never a speed, the same frame's end step replaces it.
    level.c->set_timer(1, 1);
    level.step();
    EXPECT_NEAR(level.c->world_speed, 0.15, 1e-12);
    EXPECT_NEAR(marker->y, 448.15, 1e-9);
}

TEST(LevelController, ScrollCarriesTheBoardAndTheHerosWalkPoints) {
    struct Case {
        double direction, dx, dy;
    };
    for (const Case& k : {Case{0, 1, 0}, Case{90, 0, -1}, Case{180, -1, 0}, Case{270, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "direction " << k.direction);
        Level level(k.direction, 40, false);
        board_globals().world_speed_start = board_globals().world_speed_end = 2;
        auto* marker = level.rt().create<TestMarker>(320, 448);
        auto* hero = level.rt().create<TestHero>(320, 448);
        hero->old_x = 320, hero->old_y = 448, hero->goal_x = 448, hero->goal_y = 448;
        level.step();
        EXPECT_DOUBLE_EQ(marker->x, 320 + 2 * k.dx);
        EXPECT_DOUBLE_EQ(marker->y, 448 + 2 * k.dy);
        EXPECT_DOUBLE_EQ(hero->old_x, 320 + 2 * k.dx);
        EXPECT_DOUBLE_EQ(hero->goal_y, 448 + 2 * k.dy);
    }
}

TEST(LevelController, DrivenByTheHeroTheBonusAloneMovesAndTheSwitchReadsOne) {
    Level level(270, 21, false);
    board_globals().world_speed_start = board_globals().world_speed_end = 0;
    level.c->static_speed = 0;
    level.c->speed_bonus = 2;  // kept as it is outside the tutorial level and the secret challenge
    auto* marker = level.rt().create<TestMarker>(192, 448);
    level.step(2);
    EXPECT_DOUBLE_EQ(marker->y, 452);
    EXPECT_EQ(level.c->world_speed, 1);
}

TEST(LevelController, InTheTutorialTheBonusAloneMovesTheBoardWhileTheSwitchReadsOne) {
    Level level(270, 21, false, scene::level_tutorial);
    board_globals().world_speed_start = board_globals().world_speed_end = 0;
    level.c->static_speed = 0;
    level.rt().each(TestHero::kind_number, [](Entity& e) { e.destroy(); });  // the start board's
    auto* hero = level.rt().create<TestHero>(384, 332.8);                    // far ahead: 4.5 x 0.5
    hero->old_x = hero->goal_x = 384;
    hero->old_y = hero->goal_y = 332.8;
    auto* marker = level.rt().create<TestMarker>(192, 448);
    for (int frame = 1; frame <= 3; ++frame) {
        hero->y = 332.8;  // he keeps his place ahead
        level.step();
        EXPECT_DOUBLE_EQ(level.c->speed_bonus, 2.25);
        EXPECT_EQ(level.c->world_speed, 1) << "reads as running between frames";
        EXPECT_NEAR(marker->y, 448 + 2.25 * frame, 1e-9) << "no base speed in the movement";
    }
}

TEST(LevelController, WhileTheHeroLiesDeadTheBonusKeepsItsValue) {
    Level level(270, 30, false);
    level.c->static_speed = 0;
    level.c->speed_bonus = 2.5;
    auto* hero = level.rt().create<TestHero>(384, 700);  // behind the middle: it would fall to 1
    const SpriteId alive = hero->sprite_index;
    hero->sprite_index = sprites().get("spr_tombstone");
    level.step(3);
    EXPECT_DOUBLE_EQ(level.c->speed_bonus, 2.5);
    hero->sprite_index = alive;  // revived
    level.step();
    EXPECT_DOUBLE_EQ(level.c->speed_bonus, 1);
}

TEST(LevelController, StaticSpeedHoldsTheBonusAtZero) {
    Level level(270, 30, false);
    level.c->speed_bonus = 3;
    level.c->static_speed = 1;
    level.step();
    EXPECT_EQ(level.c->speed_bonus, 0);
}

// ---------------------------------------------------------------- recycling and the feed

struct RecycleCase {
    double direction;
    // progress after 1, 16, 17 and 40 frames at 8 pixels a frame
    int after[4];
    double view_height = 0;  // 0: the stage's own
};
std::ostream& operator<<(std::ostream& o, const RecycleCase& c) {
    return o << "direction " << c.direction << " view " << c.view_height;
}

class Recycling : public testing::TestWithParam<RecycleCase> {};

// Where the entity of a lane enters for a recycled line at `xy`.
std::pair<double, double> lane_spot(double direction, int lane, double xy) {
    if (flows_sideways(direction)) return {xy, 192 + 128.0 * lane};
    return {64 + 128.0 * lane, xy};
}

TEST_P(Recycling, LinesComeBackAtTheLeadingEdgeCountedAndFed) {
    BoardGlobals& g = board_globals();
    const RecycleCase& k = GetParam();
    Level level(k.direction);
    if (k.view_height > 0) level.rt().view().h = k.view_height;
    const int tiles = level.rt().count(Tile::kind_number) + level.rt().count(Ground::kind_number);
    const int checkpoints[4] = {1, 16, 17, 40};
    int frame = 0, checked = 0;
    double last_progress = 0;
    while (checked < 4) {
        level.step();
        ++frame;
        if (g.progress != last_progress) {
            ASSERT_EQ(g.progress, last_progress + 1) << "at most one line a frame";
            last_progress = g.progress;
            // The line went to the leading edge, within one frame's scroll of the grid.
            const double xy = level.c->new_xy;
            double lo = 0, hi = 0;  // where the leading line may lie
            if (k.direction == 270) lo = 64, hi = 72;
            if (k.direction == 90) lo = 1280.5, hi = 1408;
            if (k.direction == 0) lo = -64, hi = -56;
            if (k.direction == 180) lo = 824, hi = 832;
            EXPECT_TRUE(xy >= lo - 1e-9 && xy <= hi + 1e-9) << xy;
            // The plan row of the new progress entered on it, in its lane.
            const int lane = static_cast<int>(g.progress) % level.lanes;
            const auto [mx, my] = lane_spot(k.direction, lane, xy);
            const Entity* m = level.rt().at_point(mx, my, TestMarker::kind_number);
            ASSERT_NE(m, nullptr) << "row " << g.progress;
            EXPECT_DOUBLE_EQ(m->x, mx);
            EXPECT_DOUBLE_EQ(m->y, my);
        }
        if (frame == checkpoints[checked]) {
            EXPECT_EQ(g.progress, k.after[checked]) << "after " << frame << " frames";
            ++checked;
        }
    }
    // The ring keeps its cells: nothing made, nothing lost, no two in one cell.
    EXPECT_EQ(level.rt().count(Tile::kind_number) + level.rt().count(Ground::kind_number), tiles);
    std::set<std::pair<long, long>> cells;
    level.rt().each<Tile>([&](Tile& t) {
        EXPECT_TRUE(cells.insert({std::lround(t.x), std::lround(t.y)}).second) << t.x << "," << t.y;
        EXPECT_GE(t.underlay, 4);
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, Recycling,
                         testing::Values(RecycleCase{270, {0, 0, 1, 2}},
                                         // The seventh column leaves in the first frame that moves.
                                         RecycleCase{0, {1, 1, 2, 3}}, RecycleCase{180, {0, 0, 1, 2}},
                                         // The top row leaves in the first end step.
                                         RecycleCase{90, {1, 2, 2, 4}},
                                         // A line flowing down leaves past 1408 and comes back
                                         // under the status band, whatever the view's height.
                                         RecycleCase{270, {0, 0, 1, 2}, 768.0 * 16 / 9},
                                         RecycleCase{270, {0, 0, 1, 2}, 900}));

TEST(LineRecycling, ASpecialTileOnTheLeavingLineBecomesAPlainTile) {
    Level level(270);
    Tile* bottom = tile_at(64, 1344);
    ASSERT_NE(bottom, nullptr);
    bottom->destroy();
    level.stage->lay_as<TestIceSheet>(0, 11);
    ASSERT_EQ(level.rt().count(TestIceSheet::kind_number), 1);
    ASSERT_TRUE(level.stage->game().step_until([] { return board_globals().progress >= 1; }, 40));
    EXPECT_EQ(level.rt().count(TestIceSheet::kind_number), 0);
    Tile* fresh = tile_at(64, level.c->new_xy);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->kind(), Tile::kind_number);
    EXPECT_DOUBLE_EQ(fresh->y, level.c->new_xy);
    // The row's own entity entered as well.
    EXPECT_NE(level.rt().at_point(64 + 128, level.c->new_xy, TestMarker::kind_number), nullptr);
}

TEST(LineRecycling, ARecycledTileForgetsItsKeepFreeMarkAndRollsAgain) {
    Level level(270);
    Tile* bottom = tile_at(192, 1344);
    ASSERT_NE(bottom, nullptr);
    bottom->blocked = 1;
    Ref<Tile> ref(bottom);
    ASSERT_TRUE(level.stage->game().step_until([] { return board_globals().progress >= 1; }, 40));
    ASSERT_TRUE(ref.get());
    EXPECT_EQ(ref->blocked, 0);
    EXPECT_NEAR(ref->y, level.c->new_xy, 1e-9);
}

TEST(PlanFeed, RowsPastThePlanAndEmptyOrKeepFreeCellsLeaveNothing) {
    BoardGlobals& g = board_globals();
    Level level(270, 3, false);
    plan_globals().level_plan.set(1, 0, Value(575.0));    // kept free
    plan_globals().level_plan.set(2, 2, Value(12345.0));  // no such kind in this build
    plans::reset_skipped();
    g.progress = 1;
    plans::check_plan(64);
    level.step();
    EXPECT_EQ(level.rt().count(575), 0);
    EXPECT_EQ(level.rt().count(TestMarker::kind_number), 1);  // row 1's marker in lane 1
    g.progress = 2;
    plans::check_plan(64);
    EXPECT_EQ(plans::skipped_count(12345), 1);
    const int markers = level.rt().count(TestMarker::kind_number);
    g.progress = 3;  // past the last row
    plans::check_plan(64);
    g.progress = -1;
    plans::check_plan(64);
    EXPECT_EQ(level.rt().count(TestMarker::kind_number), markers);
    // A plan never clears its cells.
    EXPECT_EQ(plan_globals().level_plan.get(2, 2).number(), 12345);
}

// Where one fed row's entities enter: a marker in every lane of row 1 (or the row given).
struct LaneCase {
    const char* what;
    double direction;
    int lanes;
    double new_xy;
    std::vector<std::pair<double, double>> want;  // the markers made, lane by lane
    bool bare_row = false;                        // the row holds only -1 and keep-free cells
};
std::ostream& operator<<(std::ostream& o, const LaneCase& c) { return o << c.what; }

std::vector<std::pair<double, double>> across(double direction, int lanes, double xy) {
    std::vector<std::pair<double, double>> out;
    for (int l = 0; l < lanes; ++l) out.push_back(lane_spot(direction, l, xy));
    return out;
}

class PlanFeedLanes : public testing::TestWithParam<LaneCase> {};

TEST_P(PlanFeedLanes, ARowEntersAcrossTheFlow) {
    const LaneCase& k = GetParam();
    Level level(270, 3, false);
    board_globals().world_direction = k.direction;
    plan_globals().level_plan.resize(3, k.lanes);
    for (int r = 0; r < 3; ++r)
        for (int l = 0; l < k.lanes; ++l) {
            const double cell = k.bare_row ? (l % 2 == 0 ? -1.0 : 575.0) : double(TestMarker::kind_number);
            plan_globals().level_plan.set(r, l, Value(r == 1 ? cell : -1.0));
        }
    board_globals().progress = 1;
    plans::check_plan(k.new_xy);
    level.c->world_speed = 0;  // halted: what entered stays where it entered
    level.step();
    std::vector<std::pair<double, double>> got;
    level.rt().each(TestMarker::kind_number, [&](Entity& e) { got.emplace_back(e.x, e.y); });
    EXPECT_EQ(got, k.want);
    EXPECT_EQ(level.rt().count(575), 0) << "a keep-free cell leaves nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, PlanFeedLanes,
                         testing::Values(
                             // The forest's seven lanes on a view 1024 high: the last enters at y 960.
                             LaneCase{"forest, flowing right", 0, 7, -64, across(0, 7, -64)},
                             LaneCase{"forest, flowing left", 180, 7, 832, across(180, 7, 832)},
                             // The desert's six lanes sideways: nothing below y 832.
                             LaneCase{"desert, sideways", 0, 6, -64, across(0, 6, -64)},
                             // ... and after a turn the same rows across the six columns.
                             LaneCase{"desert turned up", 90, 6, 1344, across(90, 6, 1344)},
                             LaneCase{"desert turned down", 270, 6, 64, across(270, 6, 64)},
                             LaneCase{"a direction that is none of the four", 45, 6, 64, {}},
                             LaneCase{"a row of empty and keep-free cells", 270, 6, 64, {}, true}));

// Enters a world object that reads the plan ahead: like the second laser pillar's
// partner, it takes the cell of its own lane's next row, makes it one row ahead at once
// and clears the cell.
class TestLookAhead : public StandIn {
public:
    static constexpr KindNumber kind_number = 9194;
    static constexpr const char* kind_name = "test_look_ahead";
    void on_create() override {
        const int next = static_cast<int>(board_globals().progress) + 1;
        if (next >= plan_globals().level_plan.width()) return;
        for (int l = 0; l < plan_globals().level_plan.height(); ++l) {
            const Value v = plan_globals().level_plan.get(next, l);
            if (v.is_number() && v.number() == TestMarker::kind_number) {
                rt().create(TestMarker::kind_number, 64 + 128.0 * l, y - 128);
                plan_globals().level_plan.set(next, l, Value(-1.0));
                return;
            }
        }
    }
};
const bool look_ahead_registered = register_kind<TestLookAhead, Entity>();

TEST(PlanFeed, TheLastRowIsFedLastAndACellTakenAheadIsNotMadeAgain) {
    ASSERT_TRUE(look_ahead_registered);
    Level level(270, 6);
    // Rows 1 to 5 hold a marker in lane r (row 5's, lane 5, is taken ahead by row 4's
    // look-ahead in lane 0); the goal stand-in sits in the last row, lane 0.
    plan_globals().level_plan.set(4, 0, Value(double(TestLookAhead::kind_number)));
    plan_globals().level_plan.set(5, 0, Value(double(TestEnemy::kind_number)));
    ASSERT_TRUE(level.stage->game().step_until([] { return board_globals().progress >= 4; }, 200));
    EXPECT_EQ(level.rt().count(TestMarker::kind_number), 5) << "row 5's marker was made with row 4";
    EXPECT_NE(level.rt().at_point(64 + 128 * 5, level.c->new_xy - 128, TestMarker::kind_number), nullptr);
    EXPECT_EQ(plan_globals().level_plan.get(5, 5).number(), -1);
    ASSERT_TRUE(level.stage->game().step_until([] { return board_globals().progress >= 5; }, 40));
    EXPECT_EQ(level.rt().count(TestMarker::kind_number), 5) << "not made again when its row enters";
    const Entity* goal = level.rt().first(TestEnemy::kind_number);
    ASSERT_NE(goal, nullptr) << "the last row enters when progress reaches it";
    EXPECT_DOUBLE_EQ(goal->y, level.c->new_xy);
    // Past the last row nothing is fed.
    ASSERT_TRUE(level.stage->game().step_until([] { return board_globals().progress >= 8; }, 80));
    EXPECT_EQ(level.rt().count(TestMarker::kind_number), 5);
    EXPECT_EQ(level.rt().count(TestEnemy::kind_number), 1);
    EXPECT_EQ(level.rt().count(TestLookAhead::kind_number), 1);
}

TEST(PlanFeed, NumbersThatNameNoKindAreSkippedNotFaked) {
    Level level(270, 3, false);
    plans::reset_skipped();
    for (double bad : {-1.0, 2.5, 1e9, std::nan(""), double(kind::move)})
        EXPECT_EQ(plans::create_planned(bad, 0, 0), nullptr);
    EXPECT_NE(plans::create_planned(TestMarker::kind_number, 10, 20), nullptr);
}

// ---------------------------------------------------------------- the tower's cracks

TEST(CrackSpread, OpensFromTheEdgeInwardRingByRingAndStopsWhenNothingNewOpens) {
    Level level(270, 6, false);
    auto crack = [&](double x, double y) { return level.rt().create<TestCrack>(x, y); };
    // A line in from the left edge, and one crack cut off from every edge.
    TestCrack* a = crack(64, 576);
    TestCrack* b = crack(192, 576);
    TestCrack* c = crack(320, 576);
    TestCrack* lone = crack(448, 704);
    a->crack_right = Ref<Entity>(b);
    b->crack_left = Ref<Entity>(a);
    b->crack_right = Ref<Entity>(c);
    c->crack_left = Ref<Entity>(b);
    Controller& k = *level.c.get();

    k.set_timer(2, 1);
    level.step();
    EXPECT_TRUE(a->shown());
    EXPECT_FALSE(b->shown());   // a ring opens at once, not through the one opened with it
    EXPECT_EQ(k.timer(0), 10);  // a short shake
    EXPECT_EQ(k.timer(2), 15);
    EXPECT_EQ(k.cracks_spreading, 1);
    EXPECT_EQ(lone->pictures_chosen, 1);  // every crack chooses its picture each time
    level.step();
    EXPECT_NE(level.rt().view().angle, 0) << "the shake tilts the view meanwhile";

    level.step(9);
    EXPECT_EQ(level.rt().view().angle, 0) << "the shake's end sets the view straight";
    level.step(5);
    EXPECT_TRUE(b->shown());
    EXPECT_FALSE(c->shown());
    level.step(15);
    EXPECT_TRUE(c->shown());
    // The cut-off crack never opens: the next firing shows nothing and the spread ends,
    // instead of shaking the floor for ever.
    level.step(15);
    EXPECT_FALSE(lone->shown());
    EXPECT_EQ(k.cracks_spreading, 0);
    EXPECT_EQ(k.timer(2), -1);
    EXPECT_EQ(lone->pictures_chosen, 4);
}

TEST(CrackSpread, EveryCrackOnTheFloorsEdgeOpensAtTheFirstFiring) {
    Level level(270, 6, false);
    struct Spot {
        double x, y;
        bool edge;
    };
    const Spot spots[] = {{64, 448, true}, {704, 576, true}, {320, 320, true},  {448, 960, true},
                          {64, 320, true}, {704, 960, true}, {192, 448, false}, {576, 832, false}};
    std::vector<TestCrack*> cracks;
    for (const Spot& p : spots) cracks.push_back(level.rt().create<TestCrack>(p.x, p.y));
    level.c->set_timer(2, 1);
    level.step();
    for (std::size_t i = 0; i < cracks.size(); ++i)
        EXPECT_EQ(cracks[i]->shown(), spots[i].edge) << spots[i].x << "," << spots[i].y;
}

TEST(CrackSpread, AFloorWithoutCracksDoesNothing) {
    Level level(270, 6, false);
    level.c->set_timer(2, 1);
    level.step();
    EXPECT_EQ(level.c->timer(0), -1);
    EXPECT_EQ(level.c->cracks_spreading, 0);
    EXPECT_EQ(level.c->timer(2), -1);
    // Nor does it hold the floor's input for a spread of a floor gone before.
    level.c->cracks_spreading = 1;
    level.c->set_timer(2, 1);
    level.step();
    EXPECT_EQ(level.c->cracks_spreading, 0);
}

// ---------------------------------------------------------------- turn requests

TEST(TurnRequest, QuarterTurnsEitherWayAndWrappedDirections) {
    Level level(270, 30, false);
    std::set<double> seen;
    for (int i = 0; i < 60; ++i) {
        board_globals().world_direction = 270;
        change_world_direction();
        seen.insert(level.c->new_world_direction);
    }
    EXPECT_EQ(seen, (std::set<double>{0, 180}));
    seen.clear();
    for (int i = 0; i < 60; ++i) {
        board_globals().world_direction = 0;
        change_world_direction();
        seen.insert(level.c->new_world_direction);
    }
    EXPECT_EQ(seen, (std::set<double>{90, 270}));
    change_world_direction(360);
    EXPECT_EQ(level.c->new_world_direction, 0);
    change_world_direction(-90);
    EXPECT_EQ(level.c->new_world_direction, 270);
    change_world_direction(90);
    EXPECT_EQ(level.c->new_world_direction, 90);
}

TEST(TurnRequest, OutsideTheDesertAndTheEndlessSceneNoTurnIsTaken) {
    Level level(270);
    change_world_direction(0);
    level.step(40);
    EXPECT_EQ(board_globals().world_direction, 270);
}

}  // namespace
}  // namespace pelg::board::test

namespace pelg::board::test {
namespace {

// Every ambience the scene table names has its part in the game, and the scenes without
// one make none.
TEST(SceneLife, EveryAmbienceInTheSceneTableHasItsPart) {
    int with_life = 0;
    for (int n = -1; n <= 60; ++n) {
        const Ambience a = scene_ambience(n);
        if (a == Ambience::none) {
            EXPECT_EQ(make_scene_life(a), nullptr) << n;
            continue;
        }
        EXPECT_NE(make_scene_life(a), nullptr) << n;
        ++with_life;
    }
    EXPECT_EQ(with_life, 19);
    EXPECT_FALSE(register_scene_life(Ambience::cave, [] { return std::unique_ptr<SceneLife>(); }));
}

}  // namespace
}  // namespace pelg::board::test
