/*
 * Connects the level flow to its callers: the judging and the arcade quests install themselves
 * first, then plain functions go into the hook slots of the quest screens, the hero and the level
 * controller.
 */
#include "levelflow/screens.hpp"

#include "board/level_hooks.hpp"
#include "hero/hero_hooks.hpp"
#include "levelflow/arcade_stage.hpp"
#include "levelflow/level_start.hpp"
#include "levelflow/quest_rows.hpp"
#include "levelflow/quest_tables.hpp"
#include "levelflow/quests.hpp"
#include "levelflow/status_display.hpp"
#include "platform/runtime/hook_slot.hpp"

namespace pelg::levelflow {

namespace {
// The counter a quest is judged by, as far as its target (what the screens show).
double quest_progress(int quest) { return get_quest_status().prog[static_cast<std::size_t>(quest)]; }
}  // namespace

void install() {
    install_quests();
    install_arcade_quests();
    QuestScreenHooks& quests = quest_screen_hooks();
    fill_slot(quests.set_back_stats, &set_back_stats, "quest set_back_stats");
    // The casts here and on the next slot select the overload without parameters.
    fill_slot(quests.fill_quest_list, static_cast<void (*)()>(&fill_quest_list), "quest fill_quest_list");
    fill_slot(quests.fill_quest_list_ngp, static_cast<void (*)()>(&fill_quest_list_ngp), "quest fill_quest_list_ngp");
    // The index passed through this slot must be 0 to 2, since it goes unchecked into a
    // three-element array.
    fill_slot(quests.quest_progress, &quest_progress, "quest quest_progress");
    fill_slot(hero::hero_hooks().status_display, &status_display, "hero status_display");
    fill_slot(board::level_hooks().make_level_start, &make_level_start, "level make_level_start");
    install_arcade_stage();
}

}  // namespace pelg::levelflow
