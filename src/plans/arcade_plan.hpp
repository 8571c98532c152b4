#pragma once
// The endless stage generator: `generate_arcade_plan(biome)` turns the endless scene into
// one biome for the next stage (flow, tile sheet, music, pools, speeds, chest spill) and
// writes the stage's plan of 100 rows, which the level controller feeds over and over
// (rows 0 to 98; row 99 holds the goal and is never fed, rows 0 and 1 stay empty). It
// resets the stage's counters, draws its quests and, unless a saved run is being
// resumed, makes the stage-start board. The tables are the endless mode's
// (endless/arcade_tables.hpp).
//
// Every plan request is one placement by the plan's rules (plans/plan_add.hpp): its
// free-cell search draws again at most 200 times, then the request is dropped; a row
// beyond the plan lands nowhere. A kind this build lacks is left out of the pools and
// requests, so its stage runs without it.
#include "platform/runtime/kind.hpp"

namespace pelg::plans {

void generate_arcade_plan(double biome);

// The rows of the plan and the lanes of a biome's flow: 6 across a vertical flow, one
// per view row below the status band across a sideways one.
inline constexpr int arcade_plan_rows = 100;
int arcade_lanes(double direction);

// The parts of the game the generator hands over to; empty ones do nothing. Tests swap
// them with `test::Scoped`.
struct ArcadePlanHooks {
    void (*set_back_stats)() = nullptr;  // every per-level counter to 0
};
ArcadePlanHooks& arcade_plan_hooks();

// The kinds it creates, by number; no_kind takes the kind of the name in the comment.
struct ArcadePlanPeers {
    KindNumber arcade_stage_start = no_kind;  // `arcade_stage_start`, the board that opens a stage
};
ArcadePlanPeers& arcade_plan_peers();

// Gives the level set-up its endless stage; run by the game at boot.
void install_arcade_plan();

}  // namespace pelg::plans
