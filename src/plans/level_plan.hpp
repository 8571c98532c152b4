#pragma once
// The level set-up, run once by the level controller when a level scene starts: it picks
// the scroll direction and the world's tile sheet, lays the start board, skins the tiles,
// starts the world's music, fills the pools the level draws its enemies, traps, blocks,
// other objects and chest contents from, sizes and fills the level plan, sets the two
// scroll speeds and the cross cap, scales the speeds by the difficulty (0.7, 0.85, 1, 1.2
// on difficulties 1 to 4) and marks the goal (431 in the last row, lane 0; not in the
// Horde's scene). The recipes are in recipes.hpp, the placement rules in plan_add.hpp.
//
// In new game plus the outdoor worlds scroll from 0.35 to 0.5 and every scene with a list
// of its own spills 3 big jewels, 8 middle jewels and 5 hearts. A world's shard carrier
// is in its plan only while its scene is not in `erinnerung`. The boss scenes keep the
// plan and the speeds the level before left (scaled once more). A scene without a recipe
// only has its pools emptied, its speeds scaled and its goal marked. The endless scene
// lays its ring of random tiles and hands its stage to the endless mode.
#include <optional>

#include "platform/runtime/kind.hpp"
#include "plans/plan_add.hpp"
#include "plans/recipes.hpp"

namespace pelg::plans {

// Gives the level controller its plan and the feed of its rows; run by the game at boot.
void install();

void generate_level_plan();
// The same for the recipe of `scene` in the running scene (the start board still reads the
// running scene's number for its fixed boards).
void set_up_level(int scene);

// The parts of the game that build what the set-up hands over to. An empty hook does
// nothing. Tests swap them with `test::Scoped` (tests/support/scoped_tables.hpp).
struct LevelPlanHooks {
    void (*fill_arcade_quest_list)(double level, double biome) = nullptr;  // the endless stage's quests
    void (*generate_arcade_plan)(double biome) = nullptr;  // the endless stage: flow, sheet, music, pools, plan
    void (*get_tower_level)() = nullptr;                   // the tower floor `progress`
};
LevelPlanHooks& level_plan_hooks();

// The kinds the set-up creates besides the board, by number; no_kind takes the kind
// registered under the name in the comment, if any (none: nothing is created).
struct LevelPlanPeers {
    KindNumber sea_boat = no_kind;          // `sea_boat`, at (0, 0) in the sea and its boss's scene
    KindNumber horde_boss_face = no_kind;   // `horde_boss_face`, the Horde's boss
    KindNumber horde_last_boss = no_kind;   // `horde_last_boss`, the Horde's boss in new game plus
    KindNumber arcade_stage_end = no_kind;  // `arcade_stage_end`, when a saved endless run resumes
};
LevelPlanPeers& level_plan_peers();

// --- the pieces of the set-up ---
// Empties the chest spill and the trap, block and misc pools; every enemy pool cell -1.
void empty_pools();
// The factor of the scroll speeds on a difficulty: 0.7, 0.85, 1 (hard, and any other
// value) and 1.2.
double difficulty_speed_factor(double difficulty);
// Whether the scene's crystal shard was found (its number is in `erinnerung`).
bool shard_found(int scene);
// The lanes of a recipe's plan: its own, or one per view row below the status band,
// floor(`screen_height` / 128) - 1, kept within 1 to 64 (a screen height that is no
// number gives 1).
int recipe_lanes(const Recipe& r);
// The plan part of a recipe, its steps 7 to 12: the chest spill, the pools, the plan's
// size and every plan step in order, the speeds and the cross cap.
void fill_recipe_plan(const Recipe& r);
// Fills the chest spill and the pools, and sizes the plan.
void fill_recipe_pools(const Recipe& r);
void size_recipe_plan(const Recipe& r);
// Runs one plan step of a recipe.
void run_plan_step(const Recipe& r, const PlanStep& step);

// The shard carrier's band: rows floor(0.3 x width) to width - 3, every lane.
struct CarrierBand {
    int first_row = 0;
    int last_row = 0;
};
CarrierBand carrier_band();
// How many times the carrier's search draws again before it picks among the band's free
// cells at once.
inline constexpr int carrier_redraws = 200;
// Places the carrier in its band: written at the first draw when `first` (the plan is
// empty then), otherwise drawn again while the cell is taken. After `carrier_redraws`
// redraws a free cell of the band is taken at random; a band without one gets no
// carrier. Where it went, if anywhere.
std::optional<PlanCell> place_shard_carrier(int kind, bool first);

}  // namespace pelg::plans
