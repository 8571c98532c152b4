// Level scenes as a player meets them: the meadow reached from the main menu scrolls and
// takes a swap and looks like a board; the desert turns at the grid; the endless scene
// wraps its progress; the Horde's scene recycles without counting; the tutorial level is
// paced by its lessons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "art/art_support.hpp"
#include "state/board_globals.hpp"
#include "board/board_stage.hpp"
#include "board/controller.hpp"
#include "board/horde.hpp"
#include "board/tile.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "game/game.hpp"
#include "ids/board_kinds.hpp"
#include "levelflow/tutorial_pacing.hpp"
#include "plans/plan_feed.hpp"
#include "state/plan_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "support/scoped_tables.hpp"
#include "support/temp_dir.hpp"

namespace pelg::board::test {
namespace {

using art_test::Picture;

bool on_grid(double v) {
    const double k = (v - 64) / 128;
    return std::fabs(k - std::round(k)) < 1e-9;
}

// A game booted straight into a level scene.
std::unique_ptr<pelg::test::Game> level_scene(int scene) {
    GameHooks hooks = game_hooks();
    hooks.first_scene = scene;
    auto game = std::make_unique<pelg::test::Game>(Options{}, std::move(hooks));
    return game;
}

TEST(MeadowLevel, ReachedFromTheMenuItScrollsTakesASwapAndLooksLikeABoard) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(15)) << "scene " << game->rt().scene() << " control " << input_globals().control;

    Controller* c = controller();
    ASSERT_NE(c, nullptr);
    EXPECT_GE(game->rt().count(Tile::kind_number), 66);
    EXPECT_EQ(game->rt().count(EvilHorde::kind_number), 1);
    EXPECT_NEAR(c->world_speed, 0.15 * 0.85, 1e-9);  // the meadow's start speed on normal

    // Two tiles of the play area that differ, one above the other.
    Tile* a = tile_at(448, 448);
    Tile* b = tile_at(448, 320);
    ASSERT_TRUE(a && b);
    const double a_y = a->y;
    const Ref<Tile> ra(a), rb(b);
    game->step(30);
    EXPECT_NEAR(ra->y - a_y, 30 * 0.1275, 1e-6);  // the board flows down

    const double ax = ra->x, ay = ra->y, bx = rb->x, by = rb->y;
    game->script(std::to_string(game->frame()) + " drag " + std::to_string(ax) + " " + std::to_string(ay) + " " +
                 std::to_string(bx) + " " + std::to_string(by) + " 6\n");
    game->step(10);
    ASSERT_TRUE(ra.get() && rb.get());
    // They traded cells and both rode the scroll meanwhile.
    EXPECT_NEAR(ra->x, bx, 1e-6);
    EXPECT_NEAR(rb->x, ax, 1e-6);
    EXPECT_NEAR(ra->y - rb->y, by - ay, 1e-6);
    EXPECT_GT(ra->y, by);

    pelg::test::TempDir dir;
    const std::string file = dir.file("meadow.png");
    ASSERT_TRUE(gfx::screen_save(file));
    if (const char* keep = std::getenv("PELG_MEADOW_SHOT"); keep && *keep)
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    Picture p;
    ASSERT_TRUE(art_test::read_png(file, p));
    ASSERT_GE(p.height, 1024);
    // The meadow in its art (a small palette, as all of the game's): many colours over the
    // play area, not a diagram.
    std::set<unsigned> colours;
    for (int y = 128; y < 900; y += 7)
        for (int x = 0; x < 768; x += 7) {
            const auto px = p.at(x, y);
            colours.insert(unsigned(px.r) << 16 | unsigned(px.g) << 8 | px.b);
        }
    EXPECT_GE(colours.size(), 8u);
    // The Horde darkens the flow edge at the bottom.
    auto row_light = [&](int y) {
        double sum = 0;
        for (int x = 0; x < 768; x += 4) sum += p.at(x, y).luminance();
        return sum / 192;
    };
    EXPECT_LT(row_light(1016), row_light(600) - 15);
}

TEST(DesertLevel, ATurnWaitsForTheEdgeLineSnapsToTheGridAndMovesTheHorde) {
    BoardGlobals& g = board_globals();
    auto game = level_scene(26);
    game->step();
    ASSERT_TRUE(game->pass_level_start());
    Controller* c = controller();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(g.world_direction, 0);
    g.world_speed_start = g.world_speed_end = 3;
    c->static_speed = 1;
    c->world_speed = 1;
    game->step(5);
    EXPECT_EQ(g.world_direction, 0);  // no turn asked for: none taken
    change_world_direction(90);
    double progress_before = g.progress;
    ASSERT_TRUE(game->step_until(
        [&] {
            if (g.world_direction == 90) return true;
            progress_before = g.progress;
            return false;
        },
        100));
    // The frame of the turn ends with the whole board on the grid.
    game->rt().each<Tile>([](Tile& t) { EXPECT_TRUE(on_grid(t.x) && on_grid(t.y)) << t.x << "," << t.y; });
    Entity* horde = game->rt().first(EvilHorde::kind_number);
    ASSERT_NE(horde, nullptr);
    EXPECT_GT(horde->timer(2), 0);  // on its way to the new flow edge
    EXPECT_EQ(game->rt().count(kind::ground), 0);
    // The column that left at the old edge in the frame of the turn was not recycled: the
    // snap pulled it back to the seventh column, beyond the view.
    EXPECT_EQ(g.progress, progress_before);
    int beyond = 0;
    game->rt().each<Tile>([&](Tile& t) { beyond += std::fabs(t.x - 832) < 1e-9 ? 1 : 0; });
    EXPECT_EQ(beyond, 11);
    // Turned back, the flow takes that column round in its first frame that moves.
    change_world_direction(0);
    ASSERT_TRUE(game->step_until([&] { return g.world_direction == 0; }, 100));
    const double at_return = g.progress;
    game->step();
    EXPECT_EQ(g.progress, at_return + 1);
    EXPECT_NEAR(c->new_xy, -64 + 3, 1e-9);
}

// The endless scene without its first stage's quest board, which holds the world until
// two taps: these tests drive the scroll themselves.
void without_stage_start(pelg::test::Game& game) {
    const KindNumber board = kind_number("arcade_stage_start");
    if (board == no_kind || game.rt().count(board) == 0) return;
    // As after its second tap: it gives the scroll and input back as it goes.
    game.rt().each(board, [](Entity& e) { e.set_field("phase", Value(2.0)); });
    game.step();
}

TEST(EndlessLevel, ProgressRunsToNinetyEightThenStartsTheStagesPlanAgain) {
    auto game = level_scene(3);
    game->step();
    without_stage_start(*game);
    Controller* c = controller();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(settings_globals().difficulty, 3);
    plan_globals().level_plan.resize(100, 6);
    for (int r = 0; r < 100; ++r)
        for (int l = 0; l < 6; ++l) plan_globals().level_plan.set(r, l, Value(-1.0));
    board_globals().world_speed_start = board_globals().world_speed_end = 8;
    c->static_speed = 1;
    c->world_speed = 1;
    // Rows 98 and 0 bring a marker, the goal row 99 another kind.
    plan_globals().level_plan.set(98, 1, Value(double(TestMarker::kind_number)));
    plan_globals().level_plan.set(0, 2, Value(double(TestMarker::kind_number)));
    plan_globals().level_plan.set(99, 0, Value(double(TestEnemy::kind_number)));
    board_globals().progress = 97;
    ASSERT_TRUE(game->step_until([&] { return board_globals().progress != 97; }, 60));
    EXPECT_EQ(board_globals().progress, 98);
    EXPECT_EQ(game->rt().count(TestMarker::kind_number), 1);
    const double before = c->new_xy;
    ASSERT_TRUE(game->step_until([&] { return c->new_xy != before || board_globals().progress != 98; }, 60));
    EXPECT_EQ(board_globals().progress, 0);
    // The stage's plan starts again from row 0; the goal row is never fed.
    EXPECT_EQ(game->rt().count(TestMarker::kind_number), 2);
    EXPECT_NE(game->rt().at_point(64 + 128 * 2, c->new_xy, TestMarker::kind_number), nullptr);
    ASSERT_TRUE(game->step_until([&] { return board_globals().progress >= 2; }, 60));
    EXPECT_EQ(game->rt().count(TestEnemy::kind_number), 0);
}

TEST(EndlessLevel, GroundLeftBySidewaysStagesComesRoundAsTilesInAnUprightStage) {
    BoardGlobals& g = board_globals();
    auto game = level_scene(3);
    // The scene opens with its first stage's switch, whose re-skinned tiles never turn to
    // ground; tiles laid afresh on a board flowing sideways do. The stage's quest board,
    // which would hold the world, is taken away: this test drives the scroll itself.
    game->step();
    game->rt().each(kind_number("arcade_stage_start"), [](Entity& e) { e.destroy(); });
    Controller* c = controller();
    ASSERT_NE(c, nullptr);
    c->world_speed = 0;
    game->rt().each<Tile>([](Tile& t) { t.check_visibility = 0; });
    g.world_direction = c->new_world_direction = 0;
    game->step(2);  // flowing sideways, the cells below the view have turned to ground
    const int cells = game->rt().count(Tile::kind_number) + game->rt().count(kind::ground);
    ASSERT_GT(game->rt().count(kind::ground), 0);
    // The next stage flows down: the bottom lines are all ground.
    g.world_direction = c->new_world_direction = 270;
    plan_globals().level_plan.resize(100, 6);
    g.world_speed_start = g.world_speed_end = 8;
    c->static_speed = 1;
    c->world_speed = 1;
    g.progress = 1;
    game->step(16 * 8 + 2);
    EXPECT_GE(g.progress, 8);  // recycling never stalled on a line of ground
    EXPECT_EQ(game->rt().count(kind::ground), 0);
    EXPECT_EQ(game->rt().count(Tile::kind_number), cells);
}

TEST(HordeLevel, LinesComeRoundWithoutProgressOrFeed) {
    auto game = level_scene(32);
    game->step();
    Controller* c = controller();
    ASSERT_NE(c, nullptr);
    for (int r = 0; r < plan_globals().level_plan.width(); ++r)
        plan_globals().level_plan.set(r, 1, Value(double(TestMarker::kind_number)));
    board_globals().world_speed_start = board_globals().world_speed_end = 8;
    c->static_speed = 1;
    c->world_speed = 1;
    const int tiles = game->rt().count(Tile::kind_number);
    game->step(60);
    EXPECT_NE(c->new_xy, -1);  // lines were recycled
    EXPECT_EQ(board_globals().progress, 0);
    EXPECT_EQ(game->rt().count(TestMarker::kind_number), 0);
    EXPECT_EQ(game->rt().count(Tile::kind_number), tiles);
}

// ---------------------------------------------------------------- the tutorial's pacing

TEST(TutorialLevel, TheGoalLineArrivesWithLineTwenty) {
    BoardGlobals& g = board_globals();
    auto game = level_scene(14);
    game->step();
    Controller* c = controller();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(plan_globals().level_plan.width(), 21);
    ASSERT_EQ(plan_globals().level_plan.get(20, 0).number(), 431);
    g.world_speed_start = g.world_speed_end = 8;
    c->static_speed = 1;
    c->world_speed = 1;
    g.progress = 19;
    plans::reset_skipped();
    const int goals = game->rt().count(431);
    ASSERT_TRUE(game->step_until([&] { return g.progress >= 20; }, 60));
    EXPECT_EQ(game->rt().count(431) - goals + plans::skipped_count(431), 1) << "row 20 brought the goal";
}

class LessonStandIn : public StandIn {
public:
    double locked = 0, magic = 1;
};
#define PELG_LESSON(Name, number)                         \
    class Name : public LessonStandIn {                   \
    public:                                               \
        static constexpr KindNumber kind_number = number; \
        static constexpr const char* kind_name = #Name;   \
    }
PELG_LESSON(LessonChest, 9142);
PELG_LESSON(LessonDarkLocked, 9143);
PELG_LESSON(LessonDark, 9144);
PELG_LESSON(LessonEnemy, 9145);
PELG_LESSON(LessonStone, 9146);
PELG_LESSON(LessonBush, 9147);
PELG_LESSON(LessonPond, 9148);
#undef PELG_LESSON

const bool lessons_registered = [] {
    const auto fields =
        std::vector<FieldAccess>{field("locked", &LessonStandIn::locked), field("magic", &LessonStandIn::magic)};
    bool ok = true;
    ok = register_kind<LessonChest, Entity>({.fields = fields}) && ok;
    ok = register_kind<LessonDarkLocked, Entity>({.fields = fields}) && ok;
    ok = register_kind<LessonDark, Entity>({.fields = fields}) && ok;
    ok = register_kind<LessonEnemy, Entity>({.fields = fields}) && ok;
    ok = register_kind<LessonStone, Entity>({.fields = fields}) && ok;
    ok = register_kind<LessonBush, Entity>({.fields = fields}) && ok;
    ok = register_kind<LessonPond, Entity>({.fields = fields}) && ok;
    return ok;
}();

levelflow::LessonKinds stand_in_lessons() {
    return {LessonChest::kind_number, LessonDarkLocked::kind_number, LessonDark::kind_number, LessonEnemy::kind_number,
            LessonStone::kind_number, LessonBush::kind_number,       LessonPond::kind_number};
}

struct PaceCase {
    const char* what;
    double progress;
    KindNumber present;  // a lesson object on the board, or no_kind
    double bush_locked = 0, pond_magic = 1;
    bool line_change = true;
    // the outcome: base speeds and static_speed, from (0, 0) before
    double want_speed, want_static;
};
std::ostream& operator<<(std::ostream& o, const PaceCase& c) { return o << c.what; }

class TutorialPacing : public testing::TestWithParam<PaceCase> {};

TEST_P(TutorialPacing, TheBoardComesWaitsAndLetsTheHeroDrive) {
    BoardGlobals& g = board_globals();
    ASSERT_TRUE(lessons_registered);
    const PaceCase& k = GetParam();
    BoardStage stage;
    levelflow::ScopedLessonKinds lessons(stand_in_lessons());
    Controller* c = stage.game().rt().create<Controller>(0, 0);
    ASSERT_NE(c, nullptr);
    g.world_speed_start = g.world_speed_end = 0;
    c->static_speed = 0.5;  // neither value, to see whether a rule set it
    g.progress = k.progress;
    if (k.present != no_kind) {
        Entity* e = stage.game().rt().create(k.present, 320, 448);
        e->set_field("locked", Value(k.bush_locked));
        if (k.present == LessonBush::kind_number) {
            Entity* pond = stage.game().rt().create(LessonPond::kind_number, 448, 448);
            pond->set_field("magic", Value(k.pond_magic));
        }
    }
    if (k.line_change) levelflow::pace_tutorial_at_line_change(*c);
    else levelflow::pace_tutorial_every_frame(*c);
    EXPECT_EQ(g.world_speed_start, k.want_speed);
    EXPECT_EQ(g.world_speed_end, k.want_speed);
    EXPECT_EQ(c->static_speed, k.want_static);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TutorialPacing,
    testing::Values(
        PaceCase{"a chest coming: the board comes to the hero", 2, LessonChest::kind_number, 0, 1, true, 1, 1},
        PaceCase{"an enemy coming", 9, LessonEnemy::kind_number, 0, 1, true, 1, 1},
        PaceCase{"a locked bush is no lesson", 18, LessonBush::kind_number, 1, 1, true, 0, 0.5},
        PaceCase{"nothing coming: nothing changes", 3, no_kind, 0, 1, true, 0, 0.5},
        PaceCase{"the chest's line: the board waits", 4, LessonChest::kind_number, 0, 1, true, 0, 1},
        // A lesson solved before its stop line: the board never stops there.
        PaceCase{"the chest's line, the chest already taken", 4, no_kind, 0, 1, true, 0, 0.5},
        PaceCase{"the stone's line, the stone already broken", 16, no_kind, 0, 1, true, 0, 0.5},
        PaceCase{"the last line, bush locked and pond emptied", 20, LessonBush::kind_number, 1, 0, true, 0, 0.5},
        PaceCase{"the enemy's line: the board waits", 12, LessonEnemy::kind_number, 0, 1, true, 0, 1},
        PaceCase{"the locked dark chest's line", 8, LessonDarkLocked::kind_number, 0, 1, true, 0, 1},
        PaceCase{"the dark chest's line, opened", 8, LessonDark::kind_number, 0, 1, true, 0, 1},
        PaceCase{"the stone's line", 16, LessonStone::kind_number, 0, 1, true, 0, 1},
        PaceCase{"the bush and the magic pond's line", 20, LessonBush::kind_number, 0, 1, true, 0, 1},
        PaceCase{"the chest taken: the hero drives", 4, no_kind, 0, 1, false, 0, 0},
        PaceCase{"the enemy beaten", 12, no_kind, 0, 1, false, 0, 0},
        PaceCase{"the enemy still there", 12, LessonEnemy::kind_number, 0, 1, false, 0, 0.5},
        PaceCase{"bush locked and pond emptied", 20, LessonBush::kind_number, 1, 0, false, 0, 0},
        PaceCase{"bush locked, pond still magic", 20, LessonBush::kind_number, 1, 1, false, 0, 0.5}));

}  // namespace
}  // namespace pelg::board::test
