#pragma once
// The quest model: the three side quests of the level in play, the rules by which each
// variant is judged against its per-level counter, the reset of the counters, the copy
// of quest progress into a screen, the live judging the level controller runs last in
// its end step, and the rule by which the level end settles what is still undecided.
//
// The quests themselves are globals (state/levelflow_globals.hpp): `quest_list` holds
// text and reward of quest 1, 2 and 3 in turn; `quest_id` the variant of each, `quest_no`
// its target and `quest_type` its type. The live states are the controller's
// `quest1_solved` to `quest3_solved` (0 undecided, 1 solved, -1 failed).
#include <array>
#include <string>
#include <string_view>

#include "state/levelflow_globals.hpp"

namespace pelg::board {
class Controller;
}

namespace pelg::levelflow {

// The quest types. Only the sign decides the level end: a positive quest must happen, a
// negative one must not.
inline constexpr double quest_at_least = 1;     // solved when its counter reaches the target
inline constexpr double quest_stay_below = -1;  // failed when its counter crosses the limit
inline constexpr double quest_once = 0.5;       // solved when the thing happens
inline constexpr double quest_never = -0.5;     // failed when the thing happens

// The variants of quest 1 and quest 2, the same in every world.
inline constexpr int quest_jewels = 0, quest_enemies = 1, quest_chests = 2, quest_horde = 3;
inline constexpr int quest_midboss = 0, quest_time = 1, quest_full_health = 2;

// How a quest's counter is held against its number, and what a hit decides.
enum class QuestTest {
    reaches_solves,  // counter >= number: solved
    reaches_fails,   // counter >= number: failed (the limit stored one above the allowed count)
    passes_fails,    // counter > number: failed (the allowed count itself, or 0 for never)
    happens_solves,  // counter not 0: solved, whatever the number (the midboss stores -1)
    at_level_end,    // not judged during play
};

using Counter = double LevelFlowGlobals::*;

// One variant of a quest: its text key, the counter it reads and its test.
struct QuestRule {
    const char* key;
    Counter counter;  // nullptr: no counter (the full-health quest)
    QuestTest test;
};

// The rule of a variant: quest 1 and 2 by `quest_id`, quest 3 by the world's scene
// number (in the endless scene, the biome in `current_room`) and `quest_id`. nullptr
// when the slot, the variant or the world has none.
const QuestRule* quest_rule(int slot, double id, int world);

// The world whose quest-3 table applies in the running scene: the scene itself, or in the
// endless scene the stage's biome.
int quest_world(int scene);

// Sets all forty-two per-level counters to 0.
void set_back_stats();

// Appends a quest's text and reward to `quest_list`.
void list_add_quest(std::string_view text, double reward);

// The minutes and seconds of a time limit in seconds: 240 -> "4:00", 330 -> "5:30".
std::string time_limit_text(double seconds);

// What a screen that shows the quests copies from the model and the level in play.
struct QuestStatus {
    bool has_hero = false;
    double tmp_jewels = 0;  // the hero's purse, when there is a hero
    bool has_controller = false;
    std::array<double, 3> solved{0, 0, 0};  // the controller's live states, when there is one
    std::array<double, 3> type{0, 0, 0};
    std::array<double, 3> no{0, 0, 0};
    // The smaller of the target and the counter; 0 for quest 3 in a world without quests.
    std::array<double, 3> prog{0, 0, 0};
};
// The status for the running scene, or with quest 3 read as in the given scene.
QuestStatus get_quest_status();
QuestStatus get_quest_status(int scene);

// Judges the undecided quests against their counters, quest 1 first: a decision sets the
// controller's state, makes a banner above the hero, shows the quest's text in the
// message line (green solved, red failed) and plays haptic effect 22 or 17.
// Quest 3 follows the world of the running scene, or the world given.
void judge_quests(board::Controller& c);
void judge_quests(board::Controller& c, int world);

// The level-end rule: a quest counts as solved when its type is negative and its state is
// still 0, or when its type is positive and its state is 1.
bool quest_counts_as_solved(double type, double state);

// The quests settled at the level's end.
struct QuestSettlement {
    std::array<double, 3> state{0, 0, 0};  // the live states, the full-health quest won at full health
    std::array<bool, 3> solved{false, false, false};
    std::array<double, 3> reward{0, 0, 0};  // the reward of each quest counted as solved, else 0
};
// Settles the quests from the live states, the hero's health and his maximum health. An
// empty `quest_list` settles nothing.
QuestSettlement settle_quests(const std::array<double, 3>& live, double energy, double max_health);

// Fills the level controller's judging hook (part of the level flow's `install`).
void install_quests();

}  // namespace pelg::levelflow
