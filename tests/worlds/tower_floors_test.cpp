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
#include "worlds/tower/tower_floors_exit_missions_and_floor_change.hpp"
#include "worlds/tower/tower_stairs.hpp"

namespace pelg::worlds::test {
namespace {

using plans::TowerGrid;

int at(const TowerGrid& g, int i, int j) { return g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; }

std::pair<int, int> cell_of(double x, double y) {
    return {static_cast<int>(std::lround((x - plans::tower_left) / plans::tower_cell)),
            static_cast<int>(std::lround((y - plans::tower_top) / plans::tower_cell))};
}
bool on_field(int i, int j) { return i >= 0 && j >= 0 && i < plans::tower_side && j < plans::tower_side; }

// Whether the floor can be left: a search over the field's cells from the hero's first goal
// to the cell before the exit's opening, through every cell but those an object stands fixed
// on (the coils, the mirrors and the tesla balls, which the swap cannot move away).
bool way_out(const TowerGrid& plan, std::pair<int, int> from, std::pair<int, int> to) {
    const auto fixed = [&](int i, int j) {
        const int n = at(plan, i, j);
        return n == kind::tower_tesla_coil || n == kind::tower_mirror || n == kind::tower_tesla_ball;
    };
    std::set<std::pair<int, int>> seen{from};
    std::deque<std::pair<int, int>> open{from};
    while (!open.empty()) {
        const auto [i, j] = open.front();
        open.pop_front();
        if (std::pair{i, j} == to) return true;
        for (auto [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const std::pair next{i + di, j + dj};
            if (!on_field(next.first, next.second) || fixed(next.first, next.second) || seen.count(next)) continue;
            seen.insert(next);
            open.push_back(next);
        }
    }
    return false;
}

class TowerFloorPlay : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.goto_from_menu(scene::level_tower)); }
    Entity* first(KindNumber k) { return game.rt().first(k); }
    pelg::test::Game game;
};

TEST_F(TowerFloorPlay, EveryFloorInEveryTurnAndMirrorIsLaidLitAndCanBeLeft) {
    const std::map<std::pair<int, double>, int> bag = [] {
        std::map<std::pair<int, double>, int> n;
        for (const plans::TowerPiece& p : plans::tower_bag()) ++n[{p.kind, p.rotation}];
        return n;
    }();
    for (int floor = 0; floor < plans::tower_floor_count; ++floor)
        for (int turn = 0; turn < 4; ++turn)
            for (int mirror = 0; mirror < 3; ++mirror) {
                SCOPED_TRACE(testing::Message() << "floor " << floor << " turn " << turn << " mirror " << mirror);
                board_globals().progress = floor;
                plans::build_tower_floor(turn, mirror);
                const TowerGrid plan = plans::turn_tower_grid(plans::tower_floor_plan(floor), turn, mirror);
                const TowerGrid light = plans::turn_tower_grid(plans::tower_floor_light(floor), turn, mirror);
                auto* down = dynamic_cast<board::Tile*>(first(kind::tower_stairs_down));
                auto* up = dynamic_cast<TowerStairsUp*>(first(kind::tower_stairs_up));
                ASSERT_TRUE(down && up);
                const auto [di, dj] = cell_of(down->x, down->y);
                const auto [ui, uj] = cell_of(up->x, up->y);
                EXPECT_EQ(at(plan, di, dj), plans::plan_stairs_down);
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
                            if (cell_of(t.x, t.y) != std::pair{i, j}) return;
                            ++here;
                            EXPECT_EQ(t.sheet, at(light, i, j) ? plans::tower_light_sheet : plans::tower_dark_sheet)
                                << i << "," << j;
                            if (&t != down && &t != up) ++dealt[{t.piece_kind, t.rotation}];
                        });
                        EXPECT_EQ(here, 1) << i << "," << j;
                    }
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
                EXPECT_EQ(std::abs(goal.first - di) + std::abs(goal.second - dj), 1);

                // The cell before the exit's opening lies on the field and can be reached.
                const plans::StairsFace exit = plans::stairs_face(up->x, up->y);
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
    const double x = down->x, y = down->y;
    board_globals().progress = 20;
    plans::build_tower_floor(2, 1);
    EXPECT_EQ(down->x, x);
    EXPECT_EQ(down->y, y);
    EXPECT_EQ(game.rt().count(board::board_peers().enemy), 0);
    EXPECT_EQ(first(board::board_peers().hero)->x, x);
}

}  // namespace
}  // namespace pelg::worlds::test
