#pragma once
// The placement rules of the level plan: `plan_add(code, rows...)` places one item, or one
// group of cells, near each row it is given. Most items land within one row of the row
// asked for (the jitter), in a random free lane, so two plays of a world never look the
// same while the density along the level stays where the recipe puts it.
//
// The plan is the global grid `level_plan`: its columns are the level's rows (row r enters
// the board when `progress` becomes r), its rows the lanes across the scroll. A cell holds
// -1 (empty), 575 (kept free) or an entity kind number; a cell is taken when it holds
// anything but -1. A cell outside the plan counts as taken and is never written.
//
// Codes:
//   a kind number        one item of that kind per row (free-cell search)
//   20099 / 20199 /      one item per row drawn from `plan_enemy` (by the row's third of
//   20299 / 20599        the level), `plan_trap`, `plan_block` or `plan_misc`
//   575, K               keeps the eight neighbours of every K free (empty ones only)
//   the shape kinds      houses, fence runs, graves, rivers, puddles, waves, sand patches,
//                        ice lakes, laser pairs, gate rows, statues, lightning marks and
//                        time chests follow rules of their own (see plan_add.cpp)
//
// The free-cell search draws a jitter (-1, 0, 0 or +1) and a lane; while the cell is
// taken it draws both again, spending one redraw of the call's budget of 200 (shared by
// all items of the call). When the budget runs out it is refilled and the search ends
// on its last draw: the item goes there if that cell is free, else it is dropped.
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "ids/bosses_kinds.hpp"
#include "ids/levelflow_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/plans_kinds.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::plans {

inline constexpr double plan_empty = -1;
inline constexpr int keep_free = kind::level_placeholder;  // nothing that lasts enters there
inline constexpr int goal_tile = kind::goal_tile;

inline constexpr int plan_code_enemy = 20099;
inline constexpr int plan_code_trap = 20199;
inline constexpr int plan_code_block = 20299;
inline constexpr int plan_code_misc = 20599;

// Kinds with a placement shape of their own, and what a house is furnished with.
namespace shape {
inline constexpr int house = kind::ruins_walls;
inline constexpr int block_chair = kind::block_chair;
inline constexpr int block_table = kind::block_table;
inline constexpr int chest = kind::chest;
inline constexpr int graves = kind::block_tombstone;
inline constexpr int fence = kind::graveyard_fence;
inline constexpr int river = kind::tile_river;
inline constexpr int puddle = kind::swamp_puddle;
inline constexpr int wave = kind::sea_wave;
inline constexpr int sand_patch = kind::desert_moving_sand;
inline constexpr int ice_lake = kind::snowfield_sea;
inline constexpr int laser_one = kind::pillar_wall_one;
inline constexpr int laser_two = kind::pillar_wall_two;
inline constexpr int statue = kind::temple_statue;
inline constexpr int gate = kind::temple_gate_one;
inline constexpr int time_chest = kind::time_chest;
inline constexpr int lightning = kind::challenge_lightning_burn;
}  // namespace shape

// The redraws one call may spend on its items.
inline constexpr int redraw_budget = 200;
// The lane the puddles, sand patches, lightning marks and time chests keep to at most:
// the last lane of a six-lane plan, the only plans those worlds have.
inline constexpr int six_lane_last = 5;

struct PlanCell {
    int row = 0;
    int lane = 0;
    friend bool operator==(const PlanCell&, const PlanCell&) = default;
};

// --- the plan, read and written with bounds checks ---
int plan_width();
int plan_height();
bool plan_inside(int row, int lane);
// The cell's number; -1 outside the plan. A cell that holds no number reads as 575
// (taken, but nothing enters from it).
double plan_cell(int row, int lane);
// Whether the cell holds anything but -1; every cell outside the plan is taken.
bool plan_taken(int row, int lane);
// Writes a cell; outside the plan nothing happens.
void plan_write(int row, int lane, double value);
// Resizes the plan (a size it cannot take keeps the old one) and empties every cell.
void plan_reset(int width, int height);

// --- the draws ---
// -1, 0, 0 or +1 at random.
int jitter();
// The column of `plan_enemy` for a row asked for: the row's third of the level,
// floor(row / (width / 3)). A row below 0 takes the first column; a row at or beyond the
// plan's width, or any row of an empty plan, takes the last (the pool holds 3 columns;
// fewer when it is smaller).
int enemy_pool_column(int row);
// An enemy of the pool's column for a row asked for, drawn at random among the column's
// rows; -1 when the pool is empty or the cell holds no number.
double draw_enemy(int row);

// How the search draws its lanes.
struct LaneChoice {
    int lo = 0;
    int hi = 0;
    bool edges = false;  // lane 0 or lane 5 instead of a range
    // Any lane of the plan.
    static LaneChoice any();
    // A lane from lo to hi (hi below lo gives lo).
    static LaneChoice between(int lo, int hi);
    // Lane 0 or lane 5 at random.
    static LaneChoice edge_lanes();
    int draw() const;
};

struct SearchResult {
    int row = 0;  // the row of the last draw (the row asked for plus its jitter)
    int lane = 0;
    int jitter = 0;
    bool free = false;  // whether the last draw's cell is free
    int redraws = 0;    // how many times the search drew again
};
// The free-cell search for one item asked for at `row`, spending `budget` (which it may
// refill when it runs out).
SearchResult find_free_cell(int row, int& budget, const LaneChoice& lanes = LaneChoice::any());

// Lays one river from row `row` plus its jitter, lane 0, through every lane to the last,
// overwriting what it crosses. Returns its cells in the order laid (cells outside the
// plan included, though they are not written).
std::vector<PlanCell> lay_river(int row);

// Places the code's items near each row, in the order given (for 575, the rows are the
// kinds whose neighbours to keep free).
void plan_add(int code, std::span<const int> rows);
void plan_add(int code, std::initializer_list<int> rows);
template <class... Rows>
void plan_add(int code, int row, Rows... more) {
    const int rows[] = {row, static_cast<int>(more)...};
    plan_add(code, std::span<const int>(rows));
}

}  // namespace pelg::plans
