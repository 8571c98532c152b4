#pragma once
// The plan feed: the entities of one plan row enter on the line just recycled.
#include "platform/runtime/entity.hpp"

namespace pelg::plans {

// Creates an entity of the kind a plan cell or a set-up names, at a point. A number that
// names no kind of this build (or one no handler exists for yet) creates nothing and is
// counted under its number in the debug log (`skipped_kinds`). Returns what was made.
Entity* create_planned(double kind, double x, double y);

// How many entities of each kind number were skipped since the last reset (tests).
int skipped_count(double kind);
void reset_skipped();

// Creates the entities of plan row `progress` on the line at `new_xy` of the running
// scene's controller. Nothing past the plan's last row, nothing for a direction that is
// none of the four.
void check_plan(double new_xy);

}  // namespace pelg::plans
