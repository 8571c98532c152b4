// The tower's floors as the player meets them in scene 31: every floor in every turn and
// mirror laid with its stairs, its light and its hero, and a way from the hero to the exit;
// a new floor sweeping the old one away; the exit's cage and mission; the floor change
// with its fade, its checkpoints and the results after the last floor.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "board/board_peers.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/levelflow_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/tower_floors.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"
#include "frame/scene_change.hpp"
#include "support/quiet_scene.hpp"
#include "worlds/tower/tower_floor_select.hpp"
#include "ids/frame_kinds.hpp"
#include <string>
#include "worlds/tower/tower_floors_exit_missions_and_floor_change.hpp"
#include "worlds/tower/tower_stairs.hpp"

namespace pelg::worlds::test {
namespace {

using plans::TowerGrid;

// The casts turn a negative index into a huge one and nothing here checks bounds, so cells that
// may lie outside the grid have to pass on_field first.
int at(const TowerGrid& g, int i, int j) { return g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; }

// The nearest cell wins: a position exactly at tower_left, tower_top gives 0,0, and so does one
// less than half a cell away from it. Positions off the field come back as negative or too large
// indices, not clamped, which is why callers test the result with on_field.
std::pair<int, int> cell_of(double x, double y) {
    return {static_cast<int>(std::lround((x - plans::tower_left) / plans::tower_cell)),
            static_cast<int>(std::lround((y - plans::tower_top) / plans::tower_cell))};
}
bool on_field(int i, int j) { return i >= 0 && j >= 0 && i < plans::tower_side && j < plans::tower_side; }

// Whether the floor can be left: a search over the field's cells from the hero's first goal
// to the cell before the exit's opening, through every cell but those an object stands fixed
// on (the coils, the mirrors and the tesla balls, which the swap cannot move away).
bool way_out(const TowerGrid& plan, std::pair<int, int> from, std::pair<int, int> to) {
    // A plan cell's number doubles as the kind of the object laid there, so it can be compared
    // with kind numbers directly.
    const auto fixed = [&](int i, int j) {
        const int n = at(plan, i, j);
        return n == kind::tower_tesla_coil || n == kind::tower_mirror || n == kind::tower_tesla_ball;
    };
    // The start counts as seen from the outset, so it is not queued again. It is also not tested
    // against the fixed objects, unlike the cells reached from it.
    std::set<std::pair<int, int>> seen{from};
    std::deque<std::pair<int, int>> open{from};
    while (!open.empty()) {
        const auto [i, j] = open.front();
        open.pop_front();
        // If start and target are the same cell the answer is true at once. Any other target has
        // passed the field and object tests before it was queued, so an exit blocked by a coil
        // yields false.
        if (std::pair{i, j} == to) return true;
        // Steps go to the four side neighbours, not diagonally. The openings of the tiles play no
        // part, since tiles can be swapped during play.
        for (auto [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const std::pair next{i + di, j + dj};
            // The order matters: on_field has to fail first, or fixed would read the grid out of
            // bounds. The seen test makes each cell enter the queue at most once, which is what
            // ends the search.
            if (!on_field(next.first, next.second) || fixed(next.first, next.second) || seen.count(next)) continue;
            seen.insert(next);
            open.push_back(next);
        }
    }
    return false;
}

class TowerFloorPlay : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on being in
    // the tower scene.
    void SetUp() override { ASSERT_TRUE(game.goto_from_menu(scene::level_tower)); }
    Entity* first(KindNumber k) { return game.rt().first(k); }
    pelg::test::Game game;
};

TEST_F(TowerFloorPlay, EveryFloorInEveryTurnAndMirrorIsLaidLitAndCanBeLeft) {
    // Counts how often each kind and rotation occurs in the bag. These counts are the upper limits
    // for the pieces found on a floor further down.
    const std::map<std::pair<int, double>, int> bag = [] {
        std::map<std::pair<int, double>, int> n;
        for (const plans::TowerPiece& p : plans::tower_bag()) ++n[{p.kind, p.rotation}];
        return n;
    }();
    for (int floor = 0; floor < plans::tower_floor_count; ++floor)
        for (int turn = 0; turn < 4; ++turn)
            for (int mirror = 0; mirror < 3; ++mirror) {
                SCOPED_TRACE(testing::Message() << "floor " << floor << " turn " << turn << " mirror " << mirror);
                // The builder takes just the turn and the mirror; the floor comes from progress,
                // which therefore has to be set before the call.
                board_globals().progress = floor;
                plans::build_tower_floor(turn, mirror);
                // Plan and light are turned the same way as the floor just built, so a cell found
                // from a position in the scene can be looked up in both grids.
                const TowerGrid plan = plans::turn_tower_grid(plans::tower_floor_plan(floor), turn, mirror);
                const TowerGrid light = plans::turn_tower_grid(plans::tower_floor_light(floor), turn, mirror);
                auto* down = dynamic_cast<board::Tile*>(first(kind::tower_stairs_down));
                auto* up = dynamic_cast<TowerStairsUp*>(first(kind::tower_stairs_up));
                ASSERT_TRUE(down && up);
                const auto [di, dj] = cell_of(down->x, down->y);
                const auto [ui, uj] = cell_of(up->x, up->y);
                EXPECT_EQ(at(plan, di, dj), plans::plan_stairs_down);
                // The plan decides what the exit must look like. On a caged floor the cage is 1,
                // one lock object stands there and the stairs have no openings; on an open floor
                // the cage is 0, there is no lock and at least one side is open.
                const bool caged = at(plan, ui, uj) == plans::plan_stairs_caged;
                EXPECT_TRUE(caged || at(plan, ui, uj) == plans::plan_stairs_open);
                EXPECT_EQ(up->cage, caged ? 1 : 0);
                EXPECT_EQ(game.rt().count(kind::tower_stairs_up_locked), caged ? 1 : 0);
                EXPECT_EQ(up->openings() == board::Openings{}, caged);

                // Every cell holds one tile, lit as its light grid says; the pieces come from the bag.
                std::map<std::pair<int, double>, int> dealt;
                for (int i = 0; i < plans::tower_side; ++i)
                    for (int j = 0; j < plans::tower_side; ++j) {
                        int here = 0;
                        game.rt().each(board::Tile::kind_number, [&](Entity& e) {
                            auto& t = static_cast<board::Tile&>(e);
                            // The lambda visits every tile of the scene for each cell, and this
                            // return skips those lying elsewhere. What remains in the count shows
                            // a hole as 0 and a tile left over from the previous floor as 2.
                            if (cell_of(t.x, t.y) != std::pair{i, j}) return;
                            ++here;
                            EXPECT_EQ(t.sheet, at(light, i, j) ? plans::tower_light_sheet : plans::tower_dark_sheet)
                                << i << "," << j;
                            // The stairs are tiles too, but they do not count as pieces dealt from
                            // the bag.
                            if (&t != down && &t != up) ++dealt[{t.piece_kind, t.rotation}];
                        });
                        EXPECT_EQ(here, 1) << i << "," << j;
                    }
                // The bag may hold more than a floor uses, hence at most and not equal. A piece
                // the bag does not contain makes at() throw, which also fails the test.
                for (const auto& [piece, n] : dealt) EXPECT_LE(n, bag.at(piece));

                // The hero waits on the stairs down, facing their opening, his goal on the field.
                const plans::StairsFace face = plans::stairs_face(down->x, down->y);
                EXPECT_TRUE(down->opens_toward(face.opening));
                auto* hero = dynamic_cast<board::Walker*>(first(board::board_peers().hero));
                ASSERT_TRUE(hero);
                EXPECT_EQ(hero->x, down->x);
                EXPECT_EQ(hero->y, down->y);
                EXPECT_EQ(hero->player_wait, 1);
                EXPECT_EQ(hero->new_direction, face.opening);
                const auto goal = cell_of(hero->goal_x, hero->goal_y);
                EXPECT_TRUE(on_field(goal.first, goal.second));
                // Column and row distances add up to one, so the goal is a direct side neighbour
                // of the stairs and not a diagonal one.
                EXPECT_EQ(std::abs(goal.first - di) + std::abs(goal.second - dj), 1);

                // The cell before the exit's opening lies on the field and can be reached.
                const plans::StairsFace exit = plans::stairs_face(up->x, up->y);
                // Turns the opening's angle into a step of one cell. Rows grow downward, so the
                // sine is subtracted: 90 degrees gives cosine 0 and sine 1, hence the cell above,
                // uj - 1. Rounding removes the tiny remainder that cos leaves at 90 degrees.
                const std::pair front{ui + static_cast<int>(std::lround(std::cos(exit.opening * M_PI / 180))),
                                      uj - static_cast<int>(std::lround(std::sin(exit.opening * M_PI / 180)))};
                EXPECT_TRUE(on_field(front.first, front.second));
                EXPECT_TRUE(way_out(plan, goal, front));
            }
}

TEST_F(TowerFloorPlay, ANewFloorSweepsAwayTheFloorBefore) {
    board_globals().progress = 2;  // three Horde hands and two chests
    plans::build_tower_floor(0, 0);
    game.step(2);
    const KindNumber enemy = board::board_peers().enemy;
    const int hands = game.rt().count(kind::enemy_horde_hand);
    EXPECT_EQ(hands, 3);
    EXPECT_EQ(game.rt().count(kind::chest), 2);
    board_globals().progress = 0;  // two hands, no chest, an open exit
    plans::build_tower_floor(1, 2);
    game.step(1);
    // Counted by the general enemy kind, so a hand surviving from the earlier floor would raise
    // the number above two.
    EXPECT_EQ(game.rt().count(enemy), 2);
    EXPECT_EQ(game.rt().count(kind::chest), 0);
    EXPECT_EQ(game.rt().count(kind::tower_stairs_up_locked), 0);
    auto* up = dynamic_cast<TowerStairsUp*>(first(kind::tower_stairs_up));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->cage, 0);
    EXPECT_FALSE(up->openings() == board::Openings{});
}

TEST_F(TowerFloorPlay, AFloorOutsideTheTowerDealsFreshPiecesAndLeavesTheStairsWhereTheyStand) {
    board_globals().progress = 0;
    plans::build_tower_floor(0, 0);
    Entity* down = first(kind::tower_stairs_down);
    // The position is copied because the same entity is read again after the second build;
    // comparing it with itself would prove nothing.
    const double x = down->x, y = down->y;
    board_globals().progress = 20;
    // Turn and mirror differ from the first build, so stairs laid out again would be likely to
    // show up at another place.
    plans::build_tower_floor(2, 1);
    EXPECT_EQ(down->x, x);
    EXPECT_EQ(down->y, y);
    EXPECT_EQ(game.rt().count(board::board_peers().enemy), 0);
    EXPECT_EQ(first(board::board_peers().hero)->x, x);
}

}  // namespace
}  // namespace pelg::worlds::test

namespace pelg::worlds::test {
namespace {

constexpr int kFadeScene = 1931;
// The constant exists for its initializer, which declares the scene during static initialization,
// before any fixture asks for the scene's hooks.
const bool fade_scene_registered = pelg::test::declare_quiet_scene(kFadeScene, "tower_fade_test", true);

class TowerFadeTest : public testing::Test {
protected:
    TowerFadeTest() : game(Options{}, pelg::test::quiet_scene_hooks(kFadeScene)) {}
    // Creates the fade on first use and returns the same one afterwards, so a test can set the
    // globals before it exists. The runtime made the entity; the fixture merely keeps a pointer
    // and does not delete it.
    TowerFade& fade() {
        if (!fade_) fade_ = game.rt().create<TowerFade>(0, 0);
        return *fade_;
    }
    pelg::test::Game game;
    TowerFade* fade_ = nullptr;
};

TEST_F(TowerFadeTest, TheCoverIsBlackTwentyFramesAfterTheExitAndInputComesBackNineteenFramesLater) {
    board_globals().progress = 1;
    input_globals().control = 1;
    fade().fade_out = 1;
    game.step();
    EXPECT_EQ(input_globals().control, 1);  // the first frame of darkening keeps input
    game.step();
    EXPECT_EQ(input_globals().control, 0);
    // Starts at two for the two frames stepped above. The bound of 40 ends the loop should
    // progress stay at 1, and the comparison with 20 then fails.
    int frames = 2;
    while (board_globals().progress == 1 && frames < 40) {
        game.step();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(board_globals().progress, 2);
    EXPECT_EQ(fade().fade_out, 0);
    EXPECT_EQ(fade().fade_alpha, 1);
    EXPECT_NEAR(fade().floor_alpha, 7.9, 1e-9);
    // Clearing: input comes back in its nineteenth frame and stays.
    for (int k = 1; k < 19; ++k) {
        game.step();
        EXPECT_EQ(input_globals().control, 0) << k;
    }
    game.step();
    EXPECT_EQ(input_globals().control, 1);
    game.step(30);
    EXPECT_EQ(input_globals().control, 1);
    EXPECT_EQ(fade().fade_alpha, 0);
}

TEST_F(TowerFadeTest, ReachingFloorFiveOrTenUnlocksItsCheckpointOnceAndSaves) {
    // Progress counts from zero, so floor 5 is progress 4 and floor 10 is progress 9, and the
    // unlocked value uses the same scale. In the first case progress goes from 3 to 4, the
    // checkpoint rises from 0 to 4 and one save symbol appears. With 9 already unlocked, reaching
    // 4 must not lower it or save again.
    struct Case {
        double from, unlocked;
        double unlocked_after;
        int symbols;
    };
    const Case cases[] = {
        {3, 0, 4, 1},                // floor 5 reached on a new tower
        {8, 4, 9, 1},                // floor 10 reached from the checkpoint of floor 5
        {3, 9, 9, 0},                // floor 5 passed with floor 10 already open
        {8, 9, 9, 0}, {4, 0, 0, 0},  // floor 6 is no checkpoint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.unlocked);
        // Symbols from the previous case would spoil the count, so they are removed and one frame
        // is run before the next fade starts.
        game.rt().each(kind::save_symbol, [](Entity& e) { e.destroy(); });
        game.step();
        board_globals().progress = c.from;
        worldmap_globals().tower_level_unlocked = c.unlocked;
        fade().fade_out = 1;
        // Twenty frames bring the cover exactly to black, the frame in which progress changes.
        game.step(20);
        EXPECT_EQ(board_globals().progress, c.from + 1);
        EXPECT_EQ(worldmap_globals().tower_level_unlocked, c.unlocked_after);
        EXPECT_EQ(game.rt().count(kind::save_symbol), c.symbols);
        // Runs past the nineteenth frame of clearing, where input returns, before the next case
        // starts the same fade again.
        game.step(25);
    }
}

TEST_F(TowerFadeTest, AfterTheLastFloorTheResultsComeOnceAndTheCoverStaysBlack) {
    board_globals().progress = 13;
    fade().fade_out = 1;
    // The cover is black after 20 frames, so about a hundred more pass in which a repeated
    // creation of the results would push the count above one.
    game.step(120);
    EXPECT_EQ(board_globals().progress, 13);
    EXPECT_EQ(fade().fade_alpha, 1);
    EXPECT_EQ(game.rt().count(kind::level_end), 1);
}

// --- the floor select ---

class TowerSelect : public testing::Test {
protected:
    // The checkpoint is set before the scene is entered, so the markers meet it from their first
    // frame.
    void enter(double unlocked) {
        game.set_global("tower_level_unlocked", unlocked);
        ASSERT_TRUE(game.goto_from_menu(scene::tower_select));
        game.step(3);
    }
    // Levels count from zero like progress: 0, 4 and 9 stand for floors 1, 5 and 10. The result is
    // null when no marker has the level.
    TowerLevelMarker* marker(double level) {
        TowerLevelMarker* found = nullptr;
        game.rt().each(kind::tower_level_marker, [&](Entity& e) {
            auto& m = static_cast<TowerLevelMarker&>(e);
            if (m.level == level) found = &m;
        });
        return found;
    }
    // A tap on the marker's label, in view coordinates.
    void tap(double level) {
        TowerLevelMarker* m = marker(level);
        // A fatal assertion leaves just this helper, which protects the reads below from a null
        // marker; the calling test itself continues.
        ASSERT_TRUE(m);
        // Marker positions are room coordinates, so the scrolled view's corner is subtracted. With
        // the view at y 300, a marker at y 900 is tapped at 600.
        game.tap_now(m->x + 180 - game.rt().view().x, m->y - game.rt().view().y);
        game.step(2);
    }
    // Runs until a change has taken the game to another scene and settled there (or the
    // limit has passed); the scene then.
    int settle(int limit = 200) {
        game.step_until(
            [&] {
                // The loading scene and a running fade are stages on the way, so neither counts as
                // arrival.
                const int s = game.rt().scene();
                return s != scene::tower_select && s != scene::loading && !fade_exists();
            },
            limit);
        return game.rt().scene();
    }
    pelg::test::Game game;
};

TEST_F(TowerSelect, TheEntriesOpenByTheCheckpointReached) {
    struct Case {
        double unlocked;
        double five, ten;  // the opacity of the entries of floors 5 and 10
    };
    for (const Case& c : {Case{0, 0.4, 0.4}, Case{4, 1, 0.4}, Case{9, 1, 1}}) {
        SCOPED_TRACE(c.unlocked);
        // Each case enters the select scene in a game of its own, so no highlight or scroll
        // position carries over from the case before.
        pelg::test::Game fresh;
        fresh.set_global("tower_level_unlocked", c.unlocked);
        ASSERT_TRUE(fresh.goto_from_menu(scene::tower_select));
        fresh.step(3);
        std::map<double, double> alpha;
        fresh.rt().each(kind::tower_level_marker, [&](Entity& e) {
            EXPECT_TRUE(e.visible);
            alpha[static_cast<TowerLevelMarker&>(e).level] = e.image_alpha;
        });
        // The size is checked before the lookups, because operator[] on the map adds a missing
        // level with opacity 0.
        EXPECT_EQ(alpha.size(), 3u);
        EXPECT_EQ(alpha[0], 1);
        EXPECT_EQ(alpha[4], c.five);
        EXPECT_EQ(alpha[9], c.ten);
    }
}

TEST_F(TowerSelect, ALockedEntryIgnoresTapsAndAnOpenOneEntersOnItsSecondTap) {
    enter(0);
    tap(4);
    // Picture 0 marks the highlighted entry and 1 the others, so the locked entry has not taken
    // the highlight.
    EXPECT_EQ(marker(4)->image_index, 1);
    EXPECT_EQ(settle(40), scene::tower_select);
    tap(0);
    EXPECT_EQ(marker(0)->image_index, 0);
    EXPECT_EQ(settle(40), scene::tower_select);
    tap(0);
    EXPECT_EQ(board_globals().progress, 0);
    EXPECT_EQ(settle(), scene::level_tower);
}

TEST_F(TowerSelect, TheHighlightMovesAndTheSecondTapEntersThatFloor) {
    enter(4);
    tap(4);
    EXPECT_EQ(marker(4)->image_index, 0);
    // Moving the highlight away also undoes the first tap on level 4, which is why two more taps
    // on it follow: one to highlight it again, one to enter.
    tap(0);
    EXPECT_EQ(marker(0)->image_index, 0);
    EXPECT_EQ(marker(4)->image_index, 1);
    tap(4);
    tap(4);
    EXPECT_EQ(board_globals().progress, 4);
    EXPECT_EQ(settle(), scene::level_tower);
}

TEST_F(TowerSelect, TheBackKeyLeadsToTheWorldMap) {
    enter(0);
    // Script entries start with a frame number; the current one makes the key act now and not at a
    // fixed time after the start.
    game.script(std::to_string(game.frame()) + " key AC Back");
    EXPECT_EQ(settle(), scene::world_map);
}

TEST_F(TowerSelect, TheWorldMapButtonLeadsToTheWorldMap) {
    enter(0);
    // The button's foot is a fraction of the view's height, so the product is already a view
    // coordinate and needs no scroll correction, unlike the markers.
    game.tap_now(384, TowerSelectBack::foot * game.rt().view().h);
    EXPECT_EQ(settle(), scene::world_map);
}

TEST_F(TowerSelect, ADragScrollsTheTowersFaceWithinItsHeight) {
    enter(9);
    const double before = game.rt().view().y;
    // Dragging downward from 300 to 900 pulls the tower's face along, so the view moves up and its
    // y falls.
    game.script(std::to_string(game.frame()) + " drag 384 300 384 900 10");
    game.step(14);
    EXPECT_LT(game.rt().view().y, before);
    EXPECT_GE(game.rt().view().y, 0);
    game.script(std::to_string(game.frame()) + " drag 384 100 384 1000 10");
    game.step(14);
    // The second drag pulls further the same way and must meet the upper limit, where the view's
    // centre is at 0.75 of its height. For a height of 1280 that means y stays at 320 or more; the
    // small term allows for rounding.
    EXPECT_GE(game.rt().view().y, 0.75 * game.rt().view().h - 0.5 * game.rt().view().h - 1e-9);
}

}  // namespace
}  // namespace pelg::worlds::test
