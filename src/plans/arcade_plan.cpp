#include "plans/arcade_plan.hpp"

#include <algorithm>
#include <cmath>

#include "board/controller.hpp"
#include "endless/arcade_tables.hpp"
#include "endless/endless_stages.hpp"
#include "frame/sound.hpp"
#include "plans/level_plan.hpp"
#include "plans/plan_add.hpp"
#include "plans/plan_feed.hpp"
#include "plans/recipes.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/endless_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"

namespace pelg::plans {

static_assert(endless::arcade_code_trap == plan_code_trap && endless::arcade_code_block == plan_code_block &&
                  endless::arcade_code_misc == plan_code_misc,
              "the endless tables name the plan's pool codes");

namespace {

using endless::ArcadeBiome;
using endless::ArcadeRequest;

bool is_pool_code(int code) { return code == plan_code_trap || code == plan_code_block || code == plan_code_misc; }

// Whether this build has the kind (a kind it lacks would only be skipped at the feed).
bool known(KindNumber k) {
    const KindInfo* info = k >= 0 && k < max_kinds ? kinds().find(k) : nullptr;
    return info && info->make;
}

void fill_known(List& list, const std::vector<KindNumber>& kinds) {
    list.clear();
    for (KindNumber k : kinds)
        if (known(k)) list.add(k);
}

KindNumber peer(KindNumber set, std::string_view name) {
    const KindNumber k = kind_number(set, name);
    return known(k) ? k : no_kind;
}

void remove_all(KindNumber k) {
    if (k == no_kind) return;
    rt().each(k, [](Entity& e) { e.destroy(); });
}

void run_request(const ArcadeBiome& b, const ArcadeRequest& r) {
    switch (r.kind) {
    case ArcadeRequest::Kind::keep_free:
        plan_add(keep_free, r.code);
        return;
    case ArcadeRequest::Kind::midboss:
        if (known(b.midboss))
            plan_add(b.midboss, static_cast<int>(rng().whole(endless::midboss_first_row, endless::midboss_last_row)));
        return;
    case ArcadeRequest::Kind::series:
        if (!is_pool_code(r.code) && !known(r.code)) return;
        // One placement per request, each with its own redraws.
        for (int i = 0; i < r.count; ++i) plan_add(r.code, endless::request_row(r.first + i, r.spread));
        return;
    }
}

void fill_enemy_pools(const ArcadeBiome& b, double level) {
    Grid& enemies = plan_globals().plan_enemy;
    enemies.resize(3, 3);
    enemies.clear(plan_empty);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            enemies.set(c, r, b.choices[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
    Grid& levels = endless_globals().arcade_enemy_level;
    const int n = static_cast<int>(b.levels.size());
    levels.resize(n, 2);
    levels.clear(1);
    const double hero = std::isfinite(level) ? level : 1;
    for (int i = 0; i < n; ++i) {
        levels.set(i, 0, b.levels[static_cast<std::size_t>(i)].kind);
        levels.set(i, 1, hero + b.levels[static_cast<std::size_t>(i)].offset);
    }
}

}  // namespace

ArcadePlanHooks& arcade_plan_hooks() {
    static ArcadePlanHooks hooks;
    return hooks;
}

ArcadePlanPeers& arcade_plan_peers() {
    static ArcadePlanPeers peers;
    return peers;
}

int arcade_lanes(double direction) {
    if (real_eq(direction, 90) || real_eq(direction, 270)) return 6;
    Recipe sideways;
    sideways.lanes = view_lanes;
    return recipe_lanes(sideways);
}

void generate_arcade_plan(double biome) {
    const ArcadeBiome* found = endless::arcade_biome(biome);
    if (!found) return;
    const ArcadeBiome& b = *found;
    BoardGlobals& g = board_globals();
    PlanGlobals& p = plan_globals();
    const EndlessGlobals& e = endless_globals();
    const double level = progression_globals().level;
    const KindNumber sea_boat = peer(level_plan_peers().sea_boat, "sea_boat");

    // 1. The pools, the progress and the sea boat of the stage before.
    empty_pools();
    g.progress = 0;
    remove_all(sea_boat);
    // 2 and 3. The stage's counters from 0, and its quests.
    if (arcade_plan_hooks().set_back_stats) arcade_plan_hooks().set_back_stats();
    if (level_plan_hooks().fill_arcade_quest_list) level_plan_hooks().fill_arcade_quest_list(level, biome);
    // 4. The board that opens the stage; a resumed run opens it from the stage end.
    if (real_eq(e.arcade_loaded, 0)) {
        const KindNumber start = peer(arcade_plan_peers().arcade_stage_start, "arcade_stage_start");
        if (start != no_kind) rt().create(start, 0, 0);
    }
    // 5. The speeds and 6. the chest spill, by the hero's level and the difficulty.
    const endless::ArcadeSpeeds speeds = endless::arcade_speeds(level, e.arcade_difficulty);
    g.world_speed_start = speeds.start;
    g.world_speed_end = speeds.end;
    p.plan_chest.clear();
    for (KindNumber k : endless::arcade_chest_spill(endless::arcade_chest_worth(level, e.arcade_difficulty)))
        p.plan_chest.add(k);
    // 7. The board changes biome behind its cover.
    board::Controller* c = board::controller();
    endless::EndlessStages* stages = c ? c->life<endless::EndlessStages>() : nullptr;
    if (stages) stages->fade_tile = 1;
    // 8. The biome: its flow, sheet, boat, music, pools, plan and cross cap.
    g.world_direction = b.direction;
    g.tile_sprite = b.sheet;
    if (stages) stages->tile_sprite = b.sheet;
    if (b.sea_boat && sea_boat != no_kind) rt().create(sea_boat, 0, 0);
    audio_play_music_new(b.music, true);
    fill_enemy_pools(b, level);
    fill_known(p.plan_trap, b.traps);
    fill_known(p.plan_block, b.blocks);
    fill_known(p.plan_misc, b.misc);
    plan_reset(arcade_plan_rows, arcade_lanes(b.direction));
    for (const ArcadeRequest& r : b.requests) run_request(b, r);
    g.crossroads = b.crossroads;
    if (b.opening_lightning && stages) stages->first_lightning = 0;
    // 9. The first two rows of a stage are empty.
    for (int lane = 0; lane < plan_height(); ++lane) {
        plan_write(0, lane, plan_empty);
        plan_write(1, lane, plan_empty);
    }
    // 10. The scroll is on, in the new direction at once.
    if (c) {
        c->world_speed = 1;
        c->new_world_direction = b.direction;
    }
    // 11. The goal in the row that is never fed.
    plan_write(arcade_plan_rows - 1, 0, goal_tile);
}

void install_arcade_plan() {
    fill_slot(level_plan_hooks().generate_arcade_plan, &generate_arcade_plan, "level_plan generate_arcade_plan");
}

}  // namespace pelg::plans
