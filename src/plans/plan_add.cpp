#include "plans/plan_add.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "state/plan_globals.hpp"
#include "platform/runtime/random.hpp"

namespace pelg::plans {

namespace {

Grid& plan() { return plan_globals().level_plan; }

// A random whole number from lo to hi, both included; hi below lo (a plan too small for
// the shape) gives lo.
int random_int(int lo, int hi) { return static_cast<int>(rng().whole(lo, std::max(lo, hi))); }

bool plan_free(int row, int lane) { return !plan_taken(row, lane); }

// Writes only when the cell is empty (inside the plan).
void write_if_empty(int row, int lane, double value) {
    if (plan_free(row, lane)) plan_write(row, lane, value);
}

// A number of a pool list drawn at random; nothing for an empty list or a text entry.
std::optional<double> draw_from(const List& pool) {
    if (pool.empty()) return std::nullopt;
    const Value v = pool.find_value(random_int(0, pool.size() - 1));
    if (!v.is_number()) return std::nullopt;
    return v.number();
}

void add_enemies(std::span<const int> rows) {
    int budget = redraw_budget;
    for (int r : rows) {
        // The enemy is chosen by the third of the row asked for, before its jitter.
        const double enemy = draw_enemy(r);
        const SearchResult s = find_free_cell(r, budget);
        if (s.free && enemy != plan_empty) plan_write(s.row, s.lane, enemy);
    }
}

void add_from_pool(const List& pool, std::span<const int> rows) {
    int budget = redraw_budget;
    for (int r : rows) {
        const SearchResult s = find_free_cell(r, budget);
        // A dropped item draws nothing from its pool.
        if (!s.free) continue;
        if (const auto kind = draw_from(pool)) plan_write(s.row, s.lane, *kind);
    }
}

// Every empty neighbour of every cell holding the kind becomes 575. The cells are found
// first, so the marks written never count as the kind's own (also for 575 itself).
void keep_neighbours_free(int kind) {
    std::vector<PlanCell> found;
    for (int row = 0; row < plan_width(); ++row)
        for (int lane = 0; lane < plan_height(); ++lane)
            if (plan_taken(row, lane) && plan_cell(row, lane) == kind) found.push_back({row, lane});
    for (const PlanCell& c : found)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dl = -1; dl <= 1; ++dl)
                if (dr != 0 || dl != 0) write_if_empty(c.row + dr, c.lane + dl, keep_free);
}

// A house of ruin walls: a border of walls round furniture and kept-free floor, a kept-free
// row before and after it over its lanes. It overwrites what it falls on.
void lay_house(int r) {
    const int across = rng().choose({2, 3, 3, 4, 4, 4, 5});
    int length = std::clamp(across + rng().choose({-1, 0, 1}), 2, 5);
    if (across == 2) length = 2;
    const int x = r + jitter();
    const int top = random_int(0, plan_height() - across);
    for (int a = 0; a < length; ++a) {
        for (int b = 0; b < across; ++b) {
            const bool border = a == 0 || a == length - 1 || b == 0 || b == across - 1;
            double cell = shape::house;
            if (!border) {
                if (rng().real() < 0.15) cell = shape::block_table;
                else if (rng().real() < 0.3) cell = shape::block_chair;
                else if (rng().real() < 0.02) cell = shape::chest;
                else cell = keep_free;
            }
            plan_write(x + a, top + b, cell);
        }
    }
    for (int b = 0; b < across; ++b) {
        plan_write(x - 1, top + b, keep_free);
        plan_write(x + length, top + b, keep_free);
    }
}

// A fence run across 2 to 4 lanes from a searched first cell; the run is written also when
// the search ended on a taken cell.
void lay_fence(int r, int& budget) {
    const int length = rng().choose({2, 2, 3, 3, 4});
    const SearchResult s = find_free_cell(r, budget, LaneChoice::between(0, plan_height() - length));
    for (int k = 0; k < length; ++k) plan_write(s.row, s.lane + k, shape::fence);
}

// 2 to 4 graves in random lanes of the row itself (two may share a lane).
void lay_graves(int r) {
    const int n = random_int(2, 4);
    for (int i = 0; i < n; ++i) plan_write(r, random_int(0, plan_height() - 1), shape::graves);
}

// 3 to 6 puddles round a centre, each on an empty cell only.
void lay_puddles(int r) {
    const int centre_row = r + jitter();
    const int centre_lane = random_int(0, plan_height() - 1);
    const int n = random_int(3, 6);
    for (int i = 0; i < n; ++i) {
        const int dr = rng().choose({-2, -1, 0, 1, 2});
        const int dl = rng().choose({-2, -1, 0, 1, 2});
        write_if_empty(centre_row + dr, std::clamp(centre_lane + dl, 0, six_lane_last), shape::puddle);
    }
}

// A wave two lanes wide: the wave and a kept-free cell beside it.
void lay_wave(int r) {
    const int row = r + jitter();
    const int lane = random_int(0, plan_height() - 2);
    plan_write(row, lane, shape::wave);
    plan_write(row, lane + 1, keep_free);
}

// A 3 x 3 patch of moving sand; its lanes are kept within the plan's six.
void lay_sand(int r) {
    const int x = r + jitter();
    const int centre = 1 + random_int(0, plan_height() - 3);
    for (int dr = -1; dr <= 1; ++dr)
        for (int dl = -1; dl <= 1; ++dl)
            plan_write(x + dr, std::clamp(centre + dl, 0, six_lane_last), shape::sand_patch);
}

// An ice lake off the two edge lanes with a kept-free ring round it.
void lay_ice_lake(int r) {
    const int across = rng().choose({2, 3, 3});
    const int length = std::clamp(across + rng().choose({-1, 0, 1}), 2, 4);
    const int x = r + jitter();
    const int top = 1 + random_int(0, plan_height() - 2 - across);
    for (int row = x - 1; row <= x + length; ++row) {
        for (int lane = top - 1; lane <= top + across; ++lane) {
            const bool lake = row >= x && row < x + length && lane >= top && lane < top + across;
            plan_write(row, lane, lake ? shape::ice_lake : keep_free);
        }
    }
}

// The lanes the second laser pillar may take: another lane at most 3 lanes from the first.
std::vector<int> partner_lanes(int lane) {
    std::vector<int> lanes;
    for (int l = std::max(0, lane - 3); l <= std::min(plan_height() - 1, lane + 3); ++l)
        if (l != lane) lanes.push_back(l);
    return lanes;
}

// A pair of laser pillars: the first by the search, the second in the same row or up to
// two rows on, in another lane at most 3 lanes away. Both or neither are written.
void lay_laser_pair(int r, int& budget) {
    const SearchResult first = find_free_cell(r, budget);
    budget = redraw_budget;
    // The partner lane is drawn among the lanes that qualify, each as likely as the others
    // (as drawing any lane until one qualifies would), so a plan of one lane cannot hang.
    const std::vector<int> lanes = partner_lanes(first.lane);
    if (lanes.empty()) return;
    const auto draw = [&] {
        const int row = r + first.jitter + rng().choose({0, 1, 2});
        return PlanCell{row, lanes[static_cast<std::size_t>(random_int(0, static_cast<int>(lanes.size()) - 1))]};
    };
    PlanCell second = draw();
    while (plan_taken(second.row, second.lane)) {
        second = draw();
        if (budget <= 0) {
            budget = redraw_budget;
            break;
        }
        --budget;
    }
    if (!first.free || plan_taken(second.row, second.lane)) return;
    plan_write(first.row, first.lane, shape::laser_one);
    plan_write(second.row, second.lane, shape::laser_two);
}

// A gate row: every lane kept free, the gate in lane 1.
void lay_gate(int r) {
    for (int lane = 0; lane < plan_height(); ++lane) plan_write(r, lane, keep_free);
    plan_write(r, 1, shape::gate);
}

void lay_lightning(int r) {
    for (int i = 0; i < 5; ++i) write_if_empty(r, random_int(0, six_lane_last), shape::lightning);
}

void lay_time_chest(int r) { write_if_empty(r, random_int(0, six_lane_last), shape::time_chest); }

}  // namespace

int plan_width() { return plan().width(); }
int plan_height() { return plan().height(); }

bool plan_inside(int row, int lane) { return row >= 0 && row < plan_width() && lane >= 0 && lane < plan_height(); }

double plan_cell(int row, int lane) {
    if (!plan_inside(row, lane)) return plan_empty;
    const Value v = plan().get(row, lane);
    return v.is_number() ? v.number() : keep_free;
}

bool plan_taken(int row, int lane) {
    if (!plan_inside(row, lane)) return true;
    const Value v = plan().get(row, lane);
    return !v.is_number() || v.number() != plan_empty;
}

void plan_write(int row, int lane, double value) {
    if (plan_inside(row, lane)) plan().set(row, lane, value);
}

void plan_reset(int width, int height) {
    plan().resize(width, height);
    plan().clear(plan_empty);
}

int jitter() { return rng().choose({-1, 0, 0, 1}); }

int enemy_pool_column(int row) {
    const int columns = std::min(3, plan_globals().plan_enemy.width());
    const int last = std::max(0, columns - 1);
    const int width = plan_width();
    if (row < 0) return 0;
    if (row >= width) return last;
    const int third = static_cast<int>(std::floor(row / (width / 3.0)));
    return std::clamp(third, 0, last);
}

double draw_enemy(int row) {
    const Grid& pool = plan_globals().plan_enemy;
    const int column = enemy_pool_column(row);
    const int pick = random_int(0, pool.height() - 1);
    if (column >= pool.width() || pick >= pool.height()) return plan_empty;
    const Value v = pool.get(column, pick);
    return v.is_number() ? v.number() : plan_empty;
}

LaneChoice LaneChoice::any() { return between(0, plan_height() - 1); }
LaneChoice LaneChoice::between(int lo, int hi) { return LaneChoice{lo, std::max(lo, hi), false}; }
LaneChoice LaneChoice::edge_lanes() { return LaneChoice{0, six_lane_last, true}; }

int LaneChoice::draw() const {
    if (edges) return rng().choose({0, six_lane_last});
    return random_int(lo, hi);
}

SearchResult find_free_cell(int row, int& budget, const LaneChoice& lanes) {
    SearchResult s;
    const auto draw = [&] {
        s.jitter = jitter();
        s.lane = lanes.draw();
        s.row = row + s.jitter;
    };
    draw();
    while (plan_taken(s.row, s.lane)) {
        draw();
        ++s.redraws;
        if (budget <= 0) {
            budget = redraw_budget;
            break;
        }
        --budget;
    }
    s.free = plan_free(s.row, s.lane);
    return s;
}

std::vector<PlanCell> lay_river(int row) {
    // The river's own path decides its turns, not what the cells held before it: it may
    // turn at its first choice after lane 0 (or lane 5), later only after two straight
    // cells in one row, it keeps its way along a lane once it steps, and never strays more
    // than three rows from where it started. Out of lane 0 and lane 5 (the last lane of
    // the six-lane plans rivers run in) it always goes straight on.
    enum class Move { advance, step_on, step_back };
    std::vector<PlanCell> path;
    const int height = plan_height();
    const int start = row + jitter();
    int x = start;
    int lane = 0;
    Move arrived = Move::advance;
    int straight = 0;  // cells of this row entered by an advance, the current one included
    bool chose = false;
    // Each lane holds at most seven cells of the river (it strays three rows either way).
    const int guard = 8 * std::max(height, 0) + 8;
    while (lane < height && static_cast<int>(path.size()) < guard) {
        plan_write(x, lane, shape::river);
        path.push_back({x, lane});
        Move next = Move::advance;
        if (lane == 0 || lane == six_lane_last) {
            next = Move::advance;
            chose = false;  // the next lane may choose freely again
        } else if (arrived == Move::advance) {
            if (!chose || straight >= 2) {
                chose = true;
                next = rng().choose({Move::advance, Move::step_on, Move::step_back});
            }
        } else if (arrived == Move::step_on) {
            next = rng().choose({Move::advance, Move::step_on});
        } else {
            next = rng().choose({Move::advance, Move::step_back});
        }
        if (next != Move::advance && std::abs(x - start) >= 3) next = Move::advance;
        switch (next) {
        case Move::advance:
            ++lane;
            // Entering the next lane straight from this one: a straight cell of this row
            // when this one was entered straight too.
            straight = arrived == Move::advance ? straight + 1 : 1;
            break;
        case Move::step_on:
            ++x;
            straight = 0;
            break;
        case Move::step_back:
            --x;
            straight = 0;
            break;
        }
        arrived = next;
    }
    return path;
}

void plan_add(int code, std::initializer_list<int> rows) {
    plan_add(code, std::span<const int>(rows.begin(), rows.size()));
}

void plan_add(int code, std::span<const int> rows) {
    switch (code) {
    case plan_code_enemy:
        return add_enemies(rows);
    case plan_code_trap:
        return add_from_pool(plan_globals().plan_trap, rows);
    case plan_code_block:
        return add_from_pool(plan_globals().plan_block, rows);
    case plan_code_misc:
        return add_from_pool(plan_globals().plan_misc, rows);
    case keep_free:
        for (int kind : rows) keep_neighbours_free(kind);
        return;
    default:
        break;
    }
    int budget = redraw_budget;
    for (int r : rows) {
        switch (code) {
        case shape::house:
            lay_house(r);
            break;
        case shape::fence:
            lay_fence(r, budget);
            break;
        case shape::graves:
            lay_graves(r);
            break;
        case shape::river:
            lay_river(r);
            break;
        case shape::puddle:
            lay_puddles(r);
            break;
        case shape::wave:
            lay_wave(r);
            break;
        case shape::sand_patch:
            lay_sand(r);
            break;
        case shape::ice_lake:
            lay_ice_lake(r);
            break;
        case shape::laser_one:
            lay_laser_pair(r, budget);
            break;
        case shape::gate:
            lay_gate(r);
            break;
        case shape::statue: {
            const SearchResult s = find_free_cell(r, budget, LaneChoice::edge_lanes());
            if (s.free) plan_write(s.row, s.lane, shape::statue);
            break;
        }
        case shape::lightning:
            lay_lightning(r);
            break;
        case shape::time_chest:
            lay_time_chest(r);
            break;
        default: {
            // The general rule: one item in a free cell found by the search.
            const SearchResult s = find_free_cell(r, budget);
            if (s.free) plan_write(s.row, s.lane, code);
            break;
        }
        }
    }
}

}  // namespace pelg::plans
