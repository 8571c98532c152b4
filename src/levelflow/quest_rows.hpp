#pragma once
// What the level start and the level end share: the seams toward the quest model (which
// resets the counters, draws the level's quests and reads their progress), the rule that
// settles a quest when the level ends, the copies of the quests a screen keeps, the
// quest row layout both screens draw, and the digit strip's number drawing.
#include <array>
#include <string>

#include "platform/gfx/colour.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::levelflow {

// Half the big jewel's drawn size: the screens place it by its top-left corner.
inline constexpr double big_jewel_half = 32;

// The quest model's part of the screens. Every hook is empty by default: without it the
// counters stay as they are, no quests are drawn and every progress reads 0.
struct QuestScreenHooks {
    void (*set_back_stats)() = nullptr;             // every per-level counter to 0
    void (*fill_quest_list)() = nullptr;            // the story tables
    void (*fill_quest_list_ngp)() = nullptr;        // the new-game-plus tables
    double (*quest_progress)(int quest) = nullptr;  // the counter quest 0..2 is judged by
};
QuestScreenHooks& quest_screen_hooks();

// One quest as a screen shows it: the copies `quest_copies` makes.
struct QuestCopy {
    double solved = 0;  // 0 undecided, 1 solved, -1 failed
    double type = 0;
    double no = 0;    // the target
    double prog = 0;  // the progress
};
// Copies the three quests' live states (the level controller's), types, targets and
// progress.
std::array<QuestCopy, 3> quest_copies();

// The quest's text (entry 0, 2 or 4 of `quest_list`) and its reward (1, 3 or 5).
std::string quest_text_of(int quest);
double quest_reward_of(int quest);

// The tints of a quest frame's inlay.
inline constexpr gfx::Colour inlay_open = 16777215;
inline constexpr gfx::Colour inlay_failed = 255;
inline constexpr gfx::Colour inlay_solved = 32768;
inline constexpr gfx::Colour bar_reach = 65280;
inline constexpr gfx::Colour bar_stay_below = 255;

// The shared digit strip: frames 0 to 9 the digits, 10 X, 11 P, 12 plus, 13 slash, 14 colon.
SpriteId digit_strip();
inline constexpr int digit_plus = 12, digit_slash = 13, digit_colon = 14;
inline constexpr double digit_gap = 20;
// A whole number padded with leading zeros to `places` digits (a longer one keeps all
// its digits); negative numbers read as 0.
std::string padded(double value, int places);
// The digits of a text drawn from x on, `digit_gap` apart.
void draw_digits(const std::string& digits, double x, double y, SpriteId strip);

// The quest row of quest `quest` (0..2) on the line Y, its inlay tinted `inlay`.
void draw_quest_row(int quest, const QuestCopy& q, double line, gfx::Colour inlay);

// The framed wooden panel of the result screens, 11 cells of 64 pixels wide and `rows`
// high, its first row of cells centred on `first_row`.
void draw_board_panel(double first_row, int rows);

// The black veil over the whole view at an alpha.
void draw_veil(double alpha);

// The screens draw over the hero's status display, their letters over them and the
// reward jewels over everything (the overlay layer goes by depth, as the world does).
inline constexpr double screen_depth = -100000;
inline constexpr double letter_depth = screen_depth - 1;
inline constexpr double jewel_depth = screen_depth - 2;

// The view's height (H in the screens' layouts).
double view_height();

}  // namespace pelg::levelflow
