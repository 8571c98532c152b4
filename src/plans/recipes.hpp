#pragma once
// Every level scene's recipe as data: the chest spill, the pools its plan draws from, the
// size of its plan and the steps that fill it in their order, its two scroll speeds and
// its cross cap (its flow, tile sheet and music are the scene's facts, board/scene_facts.hpp).
// The level set-up runs them (level_plan.hpp); the endless scene has none, its stages come
// from the endless mode.
#include <array>
#include <vector>

#include "ids/loot_kinds.hpp"
#include "plans/start_board.hpp"

namespace pelg::plans {

// Pickups of the chest spill.
inline constexpr int jewel = kind::jewel;
inline constexpr int middle_jewel = kind::middle_jewel;
inline constexpr int big_jewel = kind::big_jewel;
inline constexpr int heart = kind::heart;

// One step of a plan, run in the recipe's order.
enum class StepKind {
    add,          // plan_add(code, rows)
    keep_free,    // plan_add(575, code): the neighbours of the kind `code` kept free
    carrier,      // the world's shard carrier, while its shard is missing
    midboss,      // the world's midboss by plan_add at its row
    fixed,        // the kind `code` straight into each row, a random lane 0 to 5, untested
    tower_floor,  // the tower's floor, built by `get_tower_level`
};
struct PlanStep {
    StepKind kind = StepKind::add;
    int code = 0;
    std::vector<int> rows;
};

// How a recipe treats the plan grid.
enum class PlanSizing {
    kept,     // the grid stays as the scene before left it (the boss scenes)
    emptied,  // every cell -1, the size kept
    sized,    // resized to width x lanes and emptied
};
// The lanes of the worlds that scroll sideways through their whole level: one per view row
// below the status band.
inline constexpr int view_lanes = -1;

// What the set-up creates besides the board.
enum class Extra { none, sea_boat, horde_boss, tower_hero };

struct Recipe {
    int scene = -1;
    bool lays_board = true;        // the start board by `world_ini`
    bool clears_quests = false;    // the level has no quests
    double sets_room = -1;         // a value for `current_room`, or -1
    bool underlay_plain = false;   // every tile's underlay frame is the plain ground (4)
    bool rederives_paths = false;  // each tile works out its openings again first
    Extra extra = Extra::none;
    std::vector<int> chest;   // the story chest spill, in order
    bool plus_chest = false;  // new game plus spills its own list instead
    bool has_pools = false;
    std::array<std::vector<int>, 3> enemy_thirds{};  // `plan_enemy`, one column per third
    std::vector<int> traps, blocks, misc;
    PlanSizing sizing = PlanSizing::kept;
    int width = 0;
    int lanes = 6;  // or view_lanes
    std::vector<PlanStep> steps;
    int midboss = -1, midboss_row = 0;
    int carrier = -1;            // the shard carrier's kind
    bool carrier_first = false;  // written before anything else, into the empty plan
    bool sets_speeds = false;
    double speed_start = 0, speed_end = 0;
    bool outdoor = false;  // one of the eleven outdoor worlds (new game plus speeds)
    double crossroads = 2;
};

// The recipe of a scene, or nothing for a scene without one (the endless scene included).
const Recipe* recipe_for(int scene);
// Every recipe, in scene order.
const std::vector<Recipe>& all_recipes();

// The chest spill of new game plus, in every scene that has one.
const std::vector<int>& plus_chest_spill();
// The scroll speed every boss scene starts from (the forest boss's arena scroll).
inline constexpr double boss_scene_speed = 0.2;
// The scroll speeds of the outdoor worlds in new game plus.
inline constexpr double plus_speed_start = 0.35;
inline constexpr double plus_speed_end = 0.5;

}  // namespace pelg::plans
