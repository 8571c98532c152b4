/*
 * Judges the running level's quests against its counters. A quest's slot, id and world lead to a
 * rule, which names the counter to watch and the test to apply. During play judge_quests writes a
 * decision into the controller's live state and announces it; when the level ends, settle_quests
 * works out from those states which quests count and what they pay. Ids, targets, types and texts
 * come from the level-flow globals, so the quests must be drawn and the counters reset before
 * judging begins.
 */
#include "levelflow/quests.hpp"

#include <algorithm>
#include <cmath>

#include "board/controller.hpp"
#include "board/level_hooks.hpp"
#include "board/walker.hpp"
#include "state/frame_globals.hpp"
#include "frame/message_line.hpp"
#include "state/played_world.hpp"
#include "state/levelflow_globals.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/quest_evaluation_text.hpp"
#include "platform/gfx/colour.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::levelflow {

namespace {

using G = LevelFlowGlobals;
using T = QuestTest;

// The place in the table is the quest id, so the order must match the variant constants and the
// ids stored by the draw.
constexpr QuestRule quest1_rules[] = {
    {"QU_jewel", &G::stat_jewel_count, T::reaches_solves},
    {"QU_enemy", &G::stat_enemy_count, T::reaches_solves},
    {"QU_treasure", &G::stat_treasure_opened, T::reaches_solves},
    // The Horde quest stores one catch more than its text allows.
    {"QU_horde", &G::stat_caught_horde, T::reaches_fails},
};

// The last rule has no counter: judge_quests passes over it, and settle_quests decides it from the
// energy it is given.
constexpr QuestRule quest2_rules[] = {
    {"QU_midboss", &G::stat_midboss_defeated, T::happens_solves},
    {"QU_time", &G::stat_level_time, T::passes_fails},  // the limit in frames
    {"QU_energy", nullptr, T::at_level_end},
};

// The world quests, by world, variant 0 first.
struct WorldQuests {
    int world;
    // How many of the three rules are in use; quest_rule refuses ids from here up, which keeps the
    // empty places of shorter lists out of reach.
    int count;
    QuestRule rules[3];
};

// The order within a world matters twice: the story rows keep their targets and types by the same
// number, and the endless lists name quests by it. A rule's test also has to fit its stored
// target, as the two kinds of limit differ by one.
constexpr WorldQuests world_quests[] = {
    {scene::level_meadow,
     2,
     {{"QU_meadow1", &G::stat_bush_pushed, T::reaches_solves}, {"QU_meadow2", &G::stat_magic_pond, T::reaches_solves}}},
    {scene::level_forest,
     3,
     {{"QU_forest1", &G::stat_bees_enemy, T::reaches_solves},
      {"QU_forest2", &G::stat_trap_activated, T::passes_fails},
      {"QU_forest3", &G::stat_hidden_treasure, T::reaches_solves}}},
    {scene::level_cave,
     3,
     {{"QU_cave1", &G::stat_stalacmite_destroyed, T::passes_fails},
      {"QU_cave2", &G::stat_dwarves_killed, T::passes_fails},
      {"QU_cave3", &G::stat_crystals_destroyed, T::passes_fails}}},
    {scene::level_dark_forest,
     3,
     {{"QU_darkforest1", &G::stat_eyes_touched, T::reaches_solves},
      {"QU_darkforest2", &G::stat_vines_destroyed, T::reaches_solves},
      {"QU_darkforest3", &G::stat_shadows_defeated, T::reaches_solves}}},
    {scene::level_ruins,
     3,
     {{"QU_ruins1", &G::stat_fires_extinguished, T::reaches_solves},
      {"QU_ruins2", &G::stat_water_defeat, T::reaches_solves},
      {"QU_ruins3", &G::stat_furniture_destroyed, T::passes_fails}}},
    {scene::level_graveyard,
     3,
     {{"QU_graveyard1", &G::stat_zombies_freed, T::passes_fails},  // stores the allowed count
      {"QU_graveyard2", &G::stat_vampire_light, T::reaches_solves},
      {"QU_graveyard3", &G::stat_raven_attacked, T::passes_fails}}},
    {scene::level_swamp,
     2,
     {{"QU_swamp1", &G::stat_siren_charmed, T::passes_fails},
      {"QU_swamp2", &G::stat_mudmonster_defeated, T::reaches_solves}}},
    {scene::level_sea,
     3,
     {{"QU_sea1", &G::stat_wave_hit, T::passes_fails},
      {"QU_sea2", &G::stat_pearl_hit, T::reaches_fails},  // stores one above the allowed count
      {"QU_sea3", &G::stat_squid_defeated, T::reaches_solves}}},
    {scene::level_desert,
     3,
     {{"QU_desert1", &G::stat_sandstorm_hit, T::passes_fails},
      {"QU_desert2", &G::stat_dehydrated, T::passes_fails},
      {"QU_desert3", &G::stat_vulture_hit, T::passes_fails}}},
    {scene::level_snowfield,
     3,
     {{"QU_snowfield1", &G::stat_icerocket_hit, T::passes_fails},  // stores the allowed count
      {"QU_snowfield2", &G::stat_yeti_defeated, T::reaches_solves},
      {"QU_snowfield3", &G::stat_icewater_hit, T::passes_fails}}},
    {scene::level_temple,
     3,
     {{"QU_temple1", &G::stat_temple_trap_hit, T::reaches_fails},  // stores one above the allowed count
      {"QU_temple2", &G::stat_monkey_destroyed, T::reaches_solves},
      {"QU_temple3", &G::stat_temple_gate_opened, T::reaches_solves}}},
    {scene::level_tower,
     3,
     {{"QU_tower1", &G::stat_electro_ball_hit, T::passes_fails},
      {"QU_tower2", &G::stat_mirrored_self_touched, T::passes_fails},
      {"QU_tower3", &G::stat_crawling_bolt_hit, T::passes_fails}}},
    // The Horde's world quest exists only as an endless stage's.
    {scene::level_horde, 1, {{"QU_horde1", &G::stat_crystal_wall_destroyed, T::reaches_solves}}},
};

// The variant number of an id, or -1 for anything that is not a whole number in range.
int variant(double id, int count) {
    // The range is checked before the conversion, since turning NaN or a huge number into an int
    // is undefined. With a count of 3, ids 0, 1 and 2 pass, while 3 and 1.5 give -1.
    if (!std::isfinite(id) || id < 0 || id >= count || id != std::floor(id)) return -1;
    return static_cast<int>(id);
}

// Whether a rule's test holds, and what it decides: 1 solved, -1 failed, 0 nothing yet.
int decision(const QuestRule& rule, double counter, double number) {
    // With a number of 5, reaches_fails fails at the fifth event and passes_fails at the sixth. A
    // number of 0 makes passes_fails fail at the first.
    switch (rule.test) {
    case T::reaches_solves:
        return counter >= number ? 1 : 0;
    case T::reaches_fails:
        return counter >= number ? -1 : 0;
    case T::passes_fails:
        return counter > number ? -1 : 0;
    case T::happens_solves:
        return counter != 0 ? 1 : 0;
    case T::at_level_end:
        return 0;
    }
    return 0;
}

// The reference lets judge_quests write a decision straight into the controller.
double& live_state(board::Controller& c, int slot) {
    return slot == 0 ? c.quest1_solved : slot == 1 ? c.quest2_solved : c.quest3_solved;
}

void show_decision(int slot, int decided) {
    const LevelFlowGlobals& g = levelflow_globals();
    double x = 0, y = 0;
    if (const board::Walker* h = board::hero()) {
        x = h->x;
        y = h->y;
    }
    if (auto* banner = rt().create<QuestEvaluationText>(x, y)) {
        // The banner's delayed sound goes by its sprite, so this one change switches picture and
        // sound together.
        if (decided < 0) banner->sprite_index = QuestEvaluationText::failed_caption();
    }
    const Value text = g.quest_list.find_value(2 * slot);
    show_line(text.is_text() ? text.text() : value_text(text), decided > 0 ? gfx::c_lime : gfx::c_red);
    play_haptic(decided > 0 ? 22 : 17);
}

}  // namespace

// The first two slots have the same rules in any world; the third is looked up by world. The
// result points into a constant table. It is nullptr when the id is no whole number in range, the
// slot is not 0 to 2, or the world has no list.
const QuestRule* quest_rule(int slot, double id, int world) {
    if (slot == 0) {
        const int v = variant(id, 4);
        return v < 0 ? nullptr : &quest1_rules[v];
    }
    if (slot == 1) {
        const int v = variant(id, 3);
        return v < 0 ? nullptr : &quest2_rules[v];
    }
    if (slot != 2) return nullptr;
    for (const WorldQuests& w : world_quests) {
        if (w.world != world) continue;
        const int v = variant(id, w.count);
        return v < 0 ? nullptr : &w.rules[v];
    }
    return nullptr;
}

// The endless scene stays the same whatever its biome, so the world comes from current_room. -1
// matches no world, which leaves the third quest without a rule.
int quest_world(int scene) {
    if (!is_endless(scene)) return scene;
    const double room = frame_globals().current_room;
    return std::isfinite(room) ? static_cast<int>(room) : -1;
}

// A counter newly used by a rule has to be added to this list too, or its count from one level
// carries into the next. The drawn quests and the live states are left alone.
void set_back_stats() {
    LevelFlowGlobals& g = levelflow_globals();
    for (Counter c : {
             &G::stat_level_time,
             &G::stat_enemy_count,
             &G::stat_jewel_count,
             &G::stat_tiles_swapped,
             &G::stat_treasure_opened,
             &G::stat_midboss_defeated,
             &G::stat_caught_horde,
             &G::stat_bush_pushed,
             &G::stat_magic_pond,
             &G::stat_bees_enemy,
             &G::stat_trap_activated,
             &G::stat_hidden_treasure,
             &G::stat_stalacmite_destroyed,
             &G::stat_dwarves_killed,
             &G::stat_crystals_destroyed,
             &G::stat_eyes_touched,
             &G::stat_vines_destroyed,
             &G::stat_shadows_defeated,
             &G::stat_fires_extinguished,
             &G::stat_water_defeat,
             &G::stat_furniture_destroyed,
             &G::stat_zombies_freed,
             &G::stat_vampire_light,
             &G::stat_raven_attacked,
             &G::stat_siren_charmed,
             &G::stat_mudmonster_defeated,
             &G::stat_wave_hit,
             &G::stat_pearl_hit,
             &G::stat_squid_defeated,
             &G::stat_sandstorm_hit,
             &G::stat_dehydrated,
             &G::stat_vulture_hit,
             &G::stat_icerocket_hit,
             &G::stat_yeti_defeated,
             &G::stat_icewater_hit,
             &G::stat_temple_trap_hit,
             &G::stat_monkey_destroyed,
             &G::stat_temple_gate_opened,
             &G::stat_electro_ball_hit,
             &G::stat_mirrored_self_touched,
             &G::stat_crawling_bolt_hit,
             &G::stat_crystal_wall_destroyed,
         }) {
        g.*c = 0;
    }
}

// Appends two entries, so after a clear the calls must come in slot order: the third call, for
// slot 2, fills entries 4 and 5.
void list_add_quest(std::string_view text, double reward) {
    List& list = levelflow_globals().quest_list;
    list.add(Value(std::string(text)));
    list.add(Value(reward));
}

// Rounds to whole seconds and lets the minutes run past an hour: 330 gives 5:30, 65 gives 1:05 and
// 3600 gives 60:00. A negative or non-finite limit reads 0:00.
std::string time_limit_text(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const long long whole = whole_of(std::round(seconds));
    const long long s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

QuestStatus get_quest_status() { return get_quest_status(has_runtime() ? rt().scene() : -1); }

QuestStatus get_quest_status(int scene) {
    const LevelFlowGlobals& g = levelflow_globals();
    QuestStatus s;
    if (has_runtime()) {
        if (const hero::Hero* h = hero::the_hero()) {
            s.has_hero = true;
            s.tmp_jewels = h->tmp_jewels;
        }
        if (const board::Controller* c = board::controller()) {
            s.has_controller = true;
            s.solved = {c->quest1_solved, c->quest2_solved, c->quest3_solved};
        }
    }
    const int world = quest_world(scene);
    for (int slot = 0; slot < 3; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot);
        s.type[i] = g.quest_type[i];
        s.no[i] = g.quest_no[i];
        const QuestRule* rule = quest_rule(slot, g.quest_id[i], world);
        const double counter = rule && rule->counter ? g.*(rule->counter) : 0;
        // The progress stops at the target, so 25 jewels of 20 read as 20. A third quest without a
        // rule reads 0 whatever quest_no holds.
        s.prog[i] = (slot == 2 && !rule) ? 0 : std::min(g.quest_no[i], counter);
    }
    return s;
}

void judge_quests(board::Controller& c) { judge_quests(c, quest_world(rt().scene())); }

void judge_quests(board::Controller& c, int world) {
    const LevelFlowGlobals& g = levelflow_globals();
    if (g.quest_list.empty()) return;
    for (int slot = 0; slot < 3; ++slot) {
        double& state = live_state(c, slot);
        // A decided quest is not judged again, so its banner and line appear once and a later
        // count cannot turn it round.
        if (state != 0) continue;
        const std::size_t i = static_cast<std::size_t>(slot);
        const QuestRule* rule = quest_rule(slot, g.quest_id[i], world);
        if (!rule || !rule->counter) continue;
        const int decided = decision(*rule, g.*(rule->counter), g.quest_no[i]);
        if (decided == 0) continue;
        state = decided;
        show_decision(slot, decided);
    }
}

// A negative type is a limit to keep, met as long as nothing has failed it; a positive one needs
// the solved state. Type 0 never counts.
bool quest_counts_as_solved(double type, double state) { return (type < 0 && state == 0) || (type > 0 && state == 1); }

QuestSettlement settle_quests(const std::array<double, 3>& live, double energy, double max_health) {
    const LevelFlowGlobals& g = levelflow_globals();
    QuestSettlement s;
    s.state = live;
    // With no quests drawn the live states go back as given and no reward is looked up.
    if (g.quest_list.empty()) return s;
    // The full-health quest has to be decided before the loop below reads its state.
    if (variant(g.quest_id[1], 3) == quest_full_health && real_ge(energy, max_health)) s.state[1] = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        s.solved[i] = quest_counts_as_solved(g.quest_type[i], s.state[i]);
        const Value reward = g.quest_list.find_value(static_cast<int>(2 * i + 1));
        if (s.solved[i] && reward.is_number()) s.reward[i] = reward.number();
    }
    return s;
}

// Puts judge_quests into the board's hook slot; until this has run, that slot does not lead to it.
void install_quests() { fill_slot(board::level_hooks().judge_quests, &judge_quests, "level judge_quests"); }

}  // namespace pelg::levelflow
