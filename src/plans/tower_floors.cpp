/*
 * Rebuilds the tower's field in place for the floor named by `progress`. `get_tower_level` draws a
 * turn and a mirror, and `build_tower_floor` does the work in a fixed order: sweep the old
 * objects, deal pieces to the tiles, turn the plan and light grid, move the stairs, create
 * objects, then light cells, candles and hero. The tiles and both stairs outlive each floor, so
 * they are reset and moved instead of created. The later steps read the stairs' new positions, so
 * they have to follow the move.
 */
#include "plans/tower_floors.hpp"

#include <cmath>
#include <string_view>
#include <utility>

#include "board/board_peers.hpp"
#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/level_plan.hpp"
#include "plans/plan_add.hpp"
#include "plans/plan_feed.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"

namespace pelg::plans {

namespace {

using board::Tile;

// Written before the grids are turned, and read back for both, so the plan and the light cannot
// drift apart.
TowerFloorChoice last_choice;

// The kinds a new floor sweeps away, by name: the parents of enemies, items and blocks,
// and the floor objects that belong to none of them.
constexpr std::string_view swept[] = {
    "enemy",
    "item",
    "block",
    "tower_button",
    "tower_mirror",
    "tower_mirror_player",
    "tower_tesla_coil",
    "tower_tesla_ball",
    "tower_tesla_spark",
    "tower_spikes",
    "chest",
    "chest_dark",
    "chest_dark_locked",
    "tower_eye_move",
    "tower_winged_knight",
    "tower_lightning",
    "tile_occupy",
    "tower_crack",
    "tower_stairs_up_locked",
};

// Centres run from 64 to 704 across, and from 320 to 960 down for `cell_y`.
double cell_x(int i) { return tower_left + tower_cell * i; }
double cell_y(int j) { return tower_top + tower_cell * j; }

}  // namespace

TowerGrid turn_tower_grid(const TowerGrid& g, int turn, int mirror) {
    const auto from = [](const TowerGrid& src, auto map) {
        TowerGrid out = src;
        for (int i = 0; i < tower_side; ++i)
            for (int j = 0; j < tower_side; ++j) {
                // The maps run backwards, from a cell of the result to the source cell it takes.
                // With turn 1, result (4, 4) reads source (5 - 4, 4), so stairs drawn at (1, 4)
                // land at (4, 4); mirror 1 would then bring them back to (1, 4).
                const auto [a, b] = map(i, j);
                out[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                    src[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            }
        return out;
    };
    constexpr int n = tower_side - 1;
    TowerGrid t = g;
    switch (turn) {
    case 1:
        t = from(g, [](int i, int j) { return std::pair{n - j, i}; });
        break;
    case 2:
        t = from(g, [](int i, int j) { return std::pair{n - i, n - j}; });
        break;
    case 3:
        t = from(g, [](int i, int j) { return std::pair{j, n - i}; });
        break;
    default:
        break;
    }
    // The mirror works on the turned grid, not on the original, so swapping the two steps would
    // change the result for quarter turns.
    switch (mirror) {
    case 1:
        return from(t, [](int i, int j) { return std::pair{n - i, j}; });
    case 2:
        return from(t, [](int i, int j) { return std::pair{i, n - j}; });
    default:
        return t;
    }
}

// The counts add up to 4 + 4 + 16 + 8 + 1 + 3 = 36, one for each cell. The deal indexes the bag by
// cell up to 35, so a change here must keep at least that many.
std::vector<TowerPiece> tower_bag() {
    std::vector<TowerPiece> bag;
    for (int k = 0; k < 4; ++k) bag.push_back({board::straight, 0});
    for (int k = 0; k < 4; ++k) bag.push_back({board::straight, 90});
    for (double r : {0.0, 90.0, 180.0, 270.0})
        for (int k = 0; k < 4; ++k) bag.push_back({board::curve, r});
    for (double r : {0.0, 90.0, 180.0, 270.0})
        for (int k = 0; k < 2; ++k) bag.push_back({board::tee, r});
    bag.push_back({board::cross, 0});
    for (int k = 0; k < 3; ++k) bag.push_back({board::closed, 0});
    return bag;
}

// Each opening points at a neighbouring cell inside the field, even from a corner: the top left
// one opens downwards. The up frame is the down frame moved on by 2, modulo 4. No cell centre
// falls on a middle line, as the nearest are 320 and 448 across and 576 and 704 down.
StairsFace stairs_face(double x, double y) {
    const bool top = y < tower_middle_y, left = x < tower_middle_x;
    if (left && top) return {1, 3, 270};
    if (left) return {2, 0, 0};
    if (top) return {0, 2, 180};
    return {3, 1, 90};
}

const TowerFloorChoice& last_tower_floor_choice() { return last_choice; }

void install_tower_floors() {
    fill_slot(level_plan_hooks().get_tower_level, &get_tower_level, "level_plan get_tower_level");
}

// The 12 equally likely pairs give only 8 different layouts: turn 2 with mirror 1 equals mirror 2
// alone. Each mirrored layout therefore comes up twice as often as each one that is only turned.
void get_tower_level() {
    const int turn = static_cast<int>(rng().whole(0, 3));
    const int mirror = static_cast<int>(rng().whole(0, 2));
    build_tower_floor(turn, mirror);
}

void build_tower_floor(int turn, int mirror) {
    const board::BoardPeers& peers = board::board_peers();
    const int index = static_cast<int>(std::floor(board_globals().progress));

    // 1. The floor before goes, but for the field, the stairs, the hero and the candles.
    for (std::string_view name : swept) {
        // Names without a registered kind are skipped, so the sweep also works while some of these
        // kinds do not exist.
        const KindNumber k = kind_number(name);
        if (k != no_kind) rt().each(k, [](Entity& e) { e.destroy(); });
    }
    // Either can be null; the steps below then leave out what depends on that staircase, and the
    // rest of the floor is still built.
    Entity* down = rt().first(peers.stairs_down);
    Entity* up = rt().first(peers.stairs_up);
    if (up)
        for (const char* f : {"activated", "cage", "cage_sink", "cage_down"}) up->set_field(f, Value(0.0));

    // 2. The bag, shuffled over the field and dealt row by row; the stairs keep theirs.
    std::vector<TowerPiece> bag = tower_bag();
    // Swaps each place from 35 down to 1 with a random one at or below it, which makes every order
    // equally likely given even draws.
    for (std::size_t k = bag.size() - 1; k > 0; --k)
        std::swap(bag[k], bag[static_cast<std::size_t>(rng().whole(0, static_cast<long long>(k)))]);
    for (int j = 0; j < tower_side; ++j)
        for (int i = 0; i < tower_side; ++i) {
            Tile* t = board::tile_at(cell_x(i), cell_y(j));
            // The stairs are tiles too and still stand on their old cells here. The bag entry for
            // a skipped cell goes unused and is not passed on to the next tile.
            if (!t || t->kind() == peers.stairs_down || t->kind() == peers.stairs_up) continue;
            const TowerPiece& p = bag[static_cast<std::size_t>(j * tower_side + i)];
            t->set_piece(p.kind, p.rotation);
        }
    // 3. Every tile dark again.
    rt().each<Tile>([](Tile& t) {
        // Only light sheets are changed back, so tiles wearing some other sheet keep it.
        if (real_eq(t.sheet, tower_light_sheet)) t.sheet = tower_dark_sheet;
    });

    // 4 to 6. The floor's plan and light grid, turned and mirrored alike.
    last_choice.turn = turn;
    last_choice.mirror = mirror;
    const TowerGrid plan = turn_tower_grid(tower_floor_plan(index), last_choice.turn, last_choice.mirror);
    // Applied to tiles only after the stairs have moved, because the swap carries a tile and its
    // sheet to another cell.
    const TowerGrid light = turn_tower_grid(tower_floor_light(index), last_choice.turn, last_choice.mirror);
    plan_reset(tower_side, tower_side);
    for (int i = 0; i < tower_side; ++i)
        for (int j = 0; j < tower_side; ++j)
            plan_write(i, j, plan[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);

    // 7. The stairs move to their cells and the objects are made.
    const auto move_stairs = [](Entity* stairs, double x, double y) {
        if (!stairs) return;
        // The tile on the target cell takes the stairs' old place, so no hole or doubled cell is
        // left. Stairs going from (64, 320) to (192, 832) send the tile there to (64, 320). Stairs
        // already on the target need no swap.
        if (Tile* t = board::tile_at(x, y); t && t != stairs) {
            t->x = stairs->x;
            t->y = stairs->y;
        }
        stairs->x = x;
        stairs->y = y;
        stairs->event_user(0);
    };
    for (int j = 0; j < tower_side; ++j)
        for (int i = 0; i < tower_side; ++i) {
            const int n = plan[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            const double x = cell_x(i), y = cell_y(j);
            // The three stairs numbers are tested before the general case, which would otherwise
            // pass them on as kinds to create.
            if (n == plan_stairs_down) {
                move_stairs(down, x, y);
            } else if (n == plan_stairs_open) {
                move_stairs(up, x, y);
            } else if (n == plan_stairs_caged) {
                move_stairs(up, x, y);
                if (up) {
                    up->set_field("cage", Value(1.0));
                    // The event has already run inside `move_stairs`, while `cage` was still 0; it
                    // runs again now that the field is 1.
                    up->event_user(0);
                }
                create_planned(kind::tower_stairs_up_locked, x, y);
            } else if (n >= 0) {
                create_planned(n, x, y);
            }
        }

    // 8. The light cells, whatever stands on them now.
    for (int i = 0; i < tower_side; ++i)
        for (int j = 0; j < tower_side; ++j)
            if (light[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == 1)
                if (Tile* t = board::tile_at(cell_x(i), cell_y(j))) t->sheet = tower_light_sheet;

    // 9. The wall candles, at random; a side candle by the stairs stays dark.
    if (const KindNumber top = kind_number("tower_candles_top"); top != no_kind)
        rt().each(top, [](Entity& e) { e.visible = rng().whole(0, 1) == 1; });
    if (const KindNumber side = kind_number("tower_candles_side"); side != no_kind)
        rt().each(side, [&](Entity& e) {
            const bool by_stairs = (peers.stairs_down != no_kind && rt().in_circle(e.x, e.y, 8, peers.stairs_down)) ||
                                   (peers.stairs_up != no_kind && rt().in_circle(e.x, e.y, 8, peers.stairs_up));
            // The draw comes before the stairs test, so each side candle uses one random number
            // whether or not it stands by the stairs.
            e.visible = rng().whole(0, 1) == 1 && !by_stairs;
        });

    // 10. The hero waits on the stairs down, facing their opening.
    if (down) {
        const StairsFace face = stairs_face(down->x, down->y);
        rt().each(peers.hero, [&](Entity& e) {
            auto* w = dynamic_cast<board::Walker*>(&e);
            if (!w) return;
            w->x = down->x;
            w->y = down->y;
            // Called before the assignments below, so that the directions, wait and goal set here
            // are the ones that stand.
            w->get_new_goal(false, true);
            w->new_direction = face.opening;
            w->old_direction = face.opening;
            w->player_wait = 1;
            w->old_x = w->x;
            w->old_y = w->y;
            // The goal is one cell along the opening. From stairs at (192, 832), bottom left, the
            // opening is 0 and the goal (320, 832); an opening of 90 would lower y by 128.
            w->goal_x = w->x + lengthdir_x(tower_cell, face.opening);
            w->goal_y = w->y + lengthdir_y(tower_cell, face.opening);
            w->move_lerp = 0;
            if (const KindNumber dog = kind_number("dog_helper"); dog != no_kind)
                rt().each(dog, [&](Entity& d) {
                    // The dog starts on the hero's own cell, so it is not left behind where the
                    // last floor ended.
                    d.x = w->x;
                    d.y = w->y;
                });
        });
    }

    // 11. The hidden cracks start to show from the border in 20 frames.
    if (board::Controller* c = board::controller()) c->set_timer(2, 20);
}

}  // namespace pelg::plans
