/*
 * Draws the quests for a level and stores them in the level-flow globals: id, target and type by
 * slot in three arrays, text and reward by turns in quest_list. Story scenes choose from a world's
 * row, endless stages from a band row for quests 1 and 2 and from the biome's list for quest 3.
 * Both ways clear the list first and then add the slots in order, because readers find the text at
 * 2 * slot and the reward right after it. A change of language rebuilds the texts from the stored
 * ids and numbers without drawing again.
 */
#include "levelflow/quest_tables.hpp"

#include <algorithm>
#include <cmath>

#include "state/played_world.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "levelflow/quests.hpp"
#include "plans/arcade_plan.hpp"
#include "plans/level_plan.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::levelflow {

namespace {

// The types go into quest_type as they are: draw_quest_row looks for exactly 1 or -1, and
// quest_counts_as_solved goes by the sign.
constexpr double at_least = quest_at_least, below = quest_stay_below, once = quest_once, never = quest_never;

// world, jewels, enemies, chests, Horde target, time limit (s), rewards, new-game-plus
// rewards, world quests, their targets and types.
constexpr QuestRow rows[] = {
    {scene::level_meadow, 20, 5, 4, 5, 240, {10, 15, 20}, {50, 75, 50}, 2, {10, 1, 0}, {once, once, 0}},
    {scene::level_forest, 30, 6, 6, 4, 330, {15, 20, 30}, {80, 80, 90}, 3, {3, 0, 2}, {at_least, never, at_least}},
    {scene::level_cave, 50, 6, 5, 4, 360, {30, 35, 40}, {100, 100, 120}, 3, {0, 0, 0}, {never, never, never}},
    {scene::level_dark_forest,
     50,
     6,
     6,
     4,
     360,
     {30, 35, 40},
     {100, 100, 120},
     3,
     {3, 5, 2},
     {at_least, at_least, at_least}},
    {scene::level_ruins, 80, 7, 7, 3, 450, {40, 40, 50}, {120, 140, 150}, 3, {5, 1, 0}, {at_least, once, never}},
    {scene::level_graveyard, 120, 10, 10, 3, 480, {55, 60, 70}, {150, 150, 150}, 3, {5, 1, 0}, {below, once, never}},
    {scene::level_swamp, 120, 10, 10, 3, 480, {55, 60, 70}, {150, 150, 150}, 2, {0, 3, 0}, {never, at_least, 0}},
    {scene::level_sea, 180, 12, 12, 2, 540, {60, 70, 80}, {170, 180, 200}, 3, {0, 4, 3}, {never, below, at_least}},
    {scene::level_desert, 250, 13, 14, 2, 540, {75, 75, 80}, {200, 200, 250}, 3, {0, 0, 0}, {never, never, never}},
    {scene::level_snowfield, 250, 13, 14, 2, 540, {75, 75, 80}, {200, 200, 250}, 3, {3, 1, 0}, {below, once, never}},
    {scene::level_temple, 450, 16, 15, 2, 660, {80, 80, 80}, {250, 250, 250}, 3, {4, 1, 4}, {below, once, at_least}},
    {scene::level_tower, 800, 28, 17, 0, 1200, {100, 100, 100}, {250, 250, 250}, 3, {0, 0, 0}, {never, never, never}},
};

constexpr double frames_per_second = 30;

double quest1_target(const QuestRow& r, int variant) {
    switch (variant) {
    case quest_jewels:
        return r.jewels;
    case quest_enemies:
        return r.enemies;
    case quest_chests:
        return r.chests;
    default:
        return r.horde;
    }
}

// No range check is made here, so the slot has to be 0 to 2.
void set_quest(int slot, double id, double number, double type) {
    LevelFlowGlobals& g = levelflow_globals();
    const std::size_t i = static_cast<std::size_t>(slot);
    g.quest_id[i] = id;
    g.quest_no[i] = number;
    g.quest_type[i] = type;
}

// Draws the row's three quests; quest 1 from the variants `first` up to the last the
// world has (the tower has no Horde quest).
void fill(const QuestRow& r, int first, const std::array<double, 3>& rewards) {
    levelflow_globals().quest_list.clear();
    // A Horde target of 0 would fail at the first test, since 0 catches already reach it, so such
    // a world stops at the chests.
    const int last = r.horde > 0 ? quest_horde : quest_chests;

    const int v1 = static_cast<int>(rng().whole(first, last));
    const double n1 = quest1_target(r, v1);
    set_quest(0, v1, n1, v1 == quest_horde ? quest_stay_below : quest_at_least);
    list_add_quest(quest_text(0, v1, n1, r.world), rewards[0]);

    const int v2 = static_cast<int>(rng().whole(0, 2));
    // Time is judged in frames: 240 seconds are stored as 7200. The other two variants have no
    // target and store -1, which their rules do not read.
    const double n2 = v2 == quest_time ? r.time_limit * frames_per_second : -1;
    set_quest(1, v2, n2, v2 == quest_time ? quest_stay_below : quest_once);
    list_add_quest(quest_text(1, v2, n2, r.world), rewards[1]);

    // Worlds with two quests fill the third place of their arrays with 0, and this upper bound
    // keeps it from being drawn.
    const int v3 = static_cast<int>(rng().whole(0, r.world_quests - 1));
    const std::size_t i3 = static_cast<std::size_t>(v3);
    set_quest(2, v3, r.world_target[i3], r.world_type[i3]);
    list_add_quest(quest_text(2, v3, r.world_target[i3], r.world), rewards[2]);
}

// jewels, enemies, chests, Horde catches allowed, reward 1, time limit (s), reward 2
constexpr ArcadeQuestBand arcade_bands[arcade_quest_bands] = {
    {20, 5, 4, 4, 10, 300, 15},      {30, 6, 6, 3, 30, 360, 40},      {50, 6, 5, 3, 50, 420, 60},
    {50, 6, 6, 3, 80, 480, 90},      {80, 7, 7, 2, 100, 540, 100},    {120, 10, 10, 2, 120, 540, 140},
    {120, 10, 10, 2, 150, 540, 150}, {180, 12, 12, 1, 200, 540, 250}, {250, 13, 14, 1, 300, 540, 400},
    {250, 13, 14, 1, 450, 540, 500}, {450, 16, 15, 1, 500, 540, 500}, {800, 28, 17, 0, 500, 540, 500},
};

// The biome quests an endless stage may draw: their ids in the world's list.
struct ArcadeWorldQuests {
    int biome;
    // Only the first `count` places are drawn from; the rest are fillers, such as the two zeros
    // after the tower's 2.
    std::array<int, 3> ids;
    int count;
};
constexpr ArcadeWorldQuests arcade_world_quests[] = {
    {scene::level_meadow, {0, 1, 0}, 2}, {scene::level_forest, {0, 1, 2}, 3},
    {scene::level_cave, {0, 1, 2}, 3},   {scene::level_dark_forest, {0, 1, 2}, 3},
    {scene::level_ruins, {0, 1, 2}, 3},  {scene::level_graveyard, {0, 1, 2}, 3},
    {scene::level_swamp, {0, 1, 0}, 2},  {scene::level_sea, {0, 1, 2}, 3},
    {scene::level_desert, {0, 1, 2}, 3}, {scene::level_snowfield, {0, 1, 2}, 3},
    {scene::level_temple, {0, 1, 0}, 2}, {scene::level_tower, {2, 0, 0}, 1},
    {scene::level_horde, {0, 0, 0}, 1},
};

// The target and type of a biome quest, as the story's row holds them (the Horde's only
// quest is the endless run's own).
void world_target(int biome, int id, double& number, double& type) {
    // These defaults stand for a biome that has no story row.
    number = 0;
    type = at_least;
    if (biome == scene::level_horde) {
        number = 10;
        return;
    }
    if (const QuestRow* r = quest_row(biome)) {
        const std::size_t i = static_cast<std::size_t>(std::clamp(id, 0, 2));
        number = r->world_target[i];
        type = r->world_type[i];
    }
}

}  // namespace

// Levels 1 to 3 give band 1, level 4 gives ceil(1.33) = 2 and level 37 gives 13. The cap keeps the
// conversion to int within range for huge levels.
int arcade_quest_band(double level) {
    if (!std::isfinite(level) || level < 1) return 1;
    return static_cast<int>(std::min(std::ceil(level / 3), 1e9));
}

const ArcadeQuestBand& arcade_quest_band_row(int band) {
    return arcade_bands[std::clamp(band, 1, arcade_quest_bands) - 1];
}

void fill_arcade_quest_list(double level, double biome) {
    levelflow_globals().quest_list.clear();
    const int band = arcade_quest_band(level);
    const ArcadeQuestBand& row = arcade_quest_band_row(band);
    // -1 matches no biome, so the loop for quest 3 adds nothing and the list ends after four
    // entries. The rules of quests 1 and 2 do not depend on the world.
    const int world = std::isfinite(biome) ? static_cast<int>(biome) : -1;

    // Quest 1: the Horde quest only where the band allows catches.
    const int v1 = static_cast<int>(rng().whole(quest_jewels, row.horde > 0 ? quest_horde : quest_chests));
    // The band holds the Horde catches allowed, but the rule fails on reaching the target: 4
    // allowed are stored as 5, and quest_text takes the one off again.
    double n1 = row.jewels;
    if (v1 == quest_enemies) n1 = row.enemies;
    else if (v1 == quest_chests) n1 = row.chests;
    else if (v1 == quest_horde) n1 = row.horde + 1;
    set_quest(0, v1, n1, v1 == quest_horde ? quest_stay_below : quest_at_least);
    list_add_quest(quest_text(0, v1, n1, world), row.reward1);

    // Quest 2: the midboss or the time limit, never the full health.
    const int v2 = static_cast<int>(rng().whole(quest_midboss, quest_time));
    const double n2 = v2 == quest_time ? row.time_limit * frames_per_second : -1;
    set_quest(1, v2, n2, v2 == quest_time ? quest_stay_below : quest_once);
    list_add_quest(quest_text(1, v2, n2, world), row.reward2);

    // Quest 3: one of the biome's own.
    for (const ArcadeWorldQuests& w : arcade_world_quests) {
        if (w.biome != world) continue;
        // The random number is a place in `ids`, not the quest id itself: the tower's single place
        // 0 leads to id 2.
        const int v3 = w.ids[static_cast<std::size_t>(rng().whole(0, w.count - 1))];
        double n3 = 0, t3 = 0;
        world_target(world, v3, n3, t3);
        set_quest(2, v3, n3, t3);
        // The reward uses the band itself and not the capped row: band 5 gives 60, and band 15,
        // which plays with band 12's row, gives 180.
        list_add_quest(quest_text(2, v3, n3, world), arcade_world_reward_per_band * band);
        break;
    }
}

void install_arcade_quests() {
    fill_slot(plans::level_plan_hooks().fill_arcade_quest_list, &fill_arcade_quest_list,
              "level_plan fill_arcade_quest_list");
    fill_slot(plans::arcade_plan_hooks().set_back_stats, &set_back_stats, "arcade_plan set_back_stats");
}

// The result points into the constant table, so callers do not own it.
const QuestRow* quest_row(int scene) {
    for (const QuestRow& r : rows)
        if (r.world == scene) return &r;
    return nullptr;
}

void fill_quest_list() { fill_quest_list(rt().scene(), false); }

void fill_quest_list_ngp() { fill_quest_list(rt().scene(), true); }

void fill_quest_list(int scene, bool new_game_plus) {
    const QuestRow* r = quest_row(scene);
    // Returning here keeps the earlier list, because fill would clear it first.
    if (!r) return;
    // Starting at the enemies leaves out the jewel quest, which comes first among the variants.
    if (new_game_plus) fill(*r, quest_enemies, r->reward_ngp);
    else fill(*r, quest_jewels, r->reward);
}

// An unknown id or world gives an empty text, which update_quest_language takes as a reason to
// leave the entry alone. For the time quest, 7200 frames become 240 seconds and then 4:00.
std::string quest_text(int slot, double id, double number, int world) {
    const QuestRule* rule = quest_rule(slot, id, world);
    if (!rule) return {};
    const std::string text = text_get(rule->key);
    if (slot == 0) {
        // The Horde quest names the catches allowed, one less than it stores.
        return convert_string(text, Value(id == quest_horde ? number - 1 : number));
    }
    if (slot == 1 && id == quest_time) return convert_string(text, Value(time_limit_text(number / frames_per_second)));
    return convert_string(text);
}

void update_quest_language() { update_quest_language(rt().scene()); }

void update_quest_language(int scene) {
    if (!is_endless(scene) && !quest_row(scene)) return;
    LevelFlowGlobals& g = levelflow_globals();
    const int world = quest_world(scene);
    // The numbers are the drawn ones, so the words always match what is judged, also in
    // an endless stage whose hero has levelled up since its quests were drawn.
    for (int slot = 0; slot < 3; ++slot) {
        // The list may hold fewer than three quests: none before a draw, or four entries when an
        // endless stage found no biome quest. The check keeps the loop from writing past its end.
        if (2 * slot >= g.quest_list.size()) break;
        const std::size_t i = static_cast<std::size_t>(slot);
        const std::string text = quest_text(slot, g.quest_id[i], g.quest_no[i], world);
        if (!text.empty()) g.quest_list.set(2 * slot, Value(text));
    }
}

}  // namespace pelg::levelflow
