#pragma once
// What the level controller asks of parts of the game built around it: the level plan
// and its feed, the level start screen, the pause and skill buttons and the live quest
// judging.
// Each part installs its own; an empty hook does nothing (without a start screen the
// level runs at once). Tests swap them with `test::Scoped` (tests/support/scoped_tables.hpp).
namespace pelg::board {

class Controller;

struct LevelHooks {
    void (*make_level_plan)() = nullptr;             // the scene's plan, made as the level starts
    void (*feed_plan_row)(double new_xy) = nullptr;  // the next plan row onto the new line
    void (*make_level_start)() = nullptr;            // the quests shown before the level runs
    void (*make_pause_button)(double x, double y) = nullptr;
    void (*make_skill_button)(double x, double y) = nullptr;
    void (*judge_quests)(Controller& c) = nullptr;  // last work of the end step
};
LevelHooks& level_hooks();

}  // namespace pelg::board
