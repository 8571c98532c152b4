/*
 * Builds a level when its scene starts, either from the scene's recipe or, for the endless scene,
 * through hooks into the endless mode. Control enters at set_up_level, which empties the pools,
 * runs one of the two, then scales the scroll speeds and writes the goal. A recipe first changes
 * the board and its tiles, then fills the pools, sizes the plan and runs its steps, which draw
 * from those pools. The results are left in shared globals rather than returned, so the order of
 * the calls matters throughout.
 */
#include "plans/level_plan.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "state/board_globals.hpp"
#include "board/level_hooks.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "state/played_world.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "plans/plan_feed.hpp"
#include "state/plan_globals.hpp"
#include "plans/start_board.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::plans {

namespace {

using board::Tile;

constexpr KindNumber tile_kind = kind::tile;
constexpr int plain_underlay = 4;  // the sheet's plain ground frame

bool in_plus() { return !real_eq(worldmap_globals().newgameplus, 0); }

void fill_list(List& list, const std::vector<int>& kinds) {
    list.clear();
    for (int k : kinds) list.add(k);
}

void create_peer(KindNumber number, std::string_view name, double x, double y) {
    const KindNumber kind = kind_number(number, name);
    if (kind != no_kind) create_planned(kind, x, y);
}

// Every tile takes the world's sheet and a new underlay frame, a random frame raised to
// the plain ground when lower (always the plain ground where the recipe says so).
void skin_tiles(const Recipe& r) {
    rt().each<Tile>([&](Tile& t) {
        if (r.rederives_paths) board::tile_get_paths(t);
        t.sheet = board_globals().tile_sprite;
        // Draws 0 to 4 all end up as 4, while a draw of 7 stays 7, so plain ground comes up five
        // times as often as any single higher frame.
        t.underlay =
            r.underlay_plain
                ? plain_underlay
                : std::max<double>(plain_underlay, static_cast<double>(rng().whole(0, board::tile_sheet_frames - 1)));
    });
}

void create_extras(const Recipe& r) {
    const LevelPlanPeers& peers = level_plan_peers();
    switch (r.extra) {
    case Extra::none:
        break;
    case Extra::sea_boat:
        create_peer(peers.sea_boat, "sea_boat", 0, 0);
        break;
    case Extra::horde_boss:
        if (in_plus()) create_peer(peers.horde_last_boss, "horde_last_boss", 384, 320);
        else create_peer(peers.horde_boss_face, "horde_boss_face", 384, 320);
        break;
    case Extra::tower_hero:
        create_planned(start_board_peers().hero, 448, 576);
        break;
    }
}

void run_recipe(const Recipe& r) {
    // The world's flow, sheet and music are the scene's facts.
    static const board::SceneFacts no_facts{};
    // Looked up by the recipe's own scene, which can differ from the running one. A scene without
    // facts falls back to the static default record, so the reference below is valid either way.
    const board::SceneFacts* found = board::scene_facts(r.scene);
    const board::SceneFacts& f = found ? *found : no_facts;
    // 1. The flow and the sheet, before the board rolls its tiles.
    if (f.direction != board::no_direction) board_globals().world_direction = f.direction;
    // Must be set before skin_tiles, which copies this sheet into every tile.
    if (f.tile_sheet != board::no_sheet) board_globals().tile_sprite = f.tile_sheet;
    // 2. The start board, with the hero and the Horde.
    if (r.lays_board) world_ini(tile_kind);
    // 3. Levels without quests.
    if (r.clears_quests) levelflow_globals().quest_list.clear();
    if (r.sets_room >= 0) frame_globals().current_room = r.sets_room;
    // 4. The tiles' skin.
    skin_tiles(r);
    // 5. The scene's own extras.
    create_extras(r);
    // 6. The world's music stops every other sound.
    if (f.music != board::no_music) audio_play_music_new(static_cast<int>(f.music), !f.music_once, true);
    // 7 to 12. Chest spill, pools, plan, speeds, cross cap.
    fill_recipe_plan(r);
}

// The endless scene: its ring of random tiles, the hero and the Horde, the hard values,
// then its first stage from the endless mode.
void set_up_endless() {
    SettingsGlobals& g = settings_globals();
    FrameGlobals& frame = frame_globals();
    prepare_arcade_mode();
    create_planned(start_board_peers().hero, 448, 448);
    create_horde(board_globals().world_direction);
    g.difficulty = 3;
    const bool resumed = real_eq(endless_globals().arcade_loaded, 1);
    // A resumed run keeps the start level it already had; a new run records the current room.
    if (!resumed) endless_globals().arcade_start_level = frame.current_room;
    const LevelPlanHooks& hooks = level_plan_hooks();
    if (hooks.fill_arcade_quest_list) hooks.fill_arcade_quest_list(progression_globals().level, frame.current_room);
    if (hooks.generate_arcade_plan) hooks.generate_arcade_plan(frame.current_room);
    if (resumed) create_peer(level_plan_peers().arcade_stage_end, "arcade_stage_end", 0, 0);
}

}  // namespace

// The table is built on first use and returned by reference, so whatever a caller assigns stays in
// force for later set-ups.
LevelPlanHooks& level_plan_hooks() {
    static LevelPlanHooks hooks;
    return hooks;
}

LevelPlanPeers& level_plan_peers() {
    static LevelPlanPeers peers;
    return peers;
}

void empty_pools() {
    PlanGlobals& g = plan_globals();
    g.plan_chest.clear();
    g.plan_trap.clear();
    g.plan_block.clear();
    g.plan_misc.clear();
    // The enemy grid keeps its size, unlike the lists. With every cell at plan_empty, draw_enemy
    // finds no enemy to place.
    g.plan_enemy.clear(plan_empty);
}

double difficulty_speed_factor(double difficulty) {
    if (real_eq(difficulty, 1)) return 0.7;
    if (real_eq(difficulty, 2)) return 0.85;
    if (real_eq(difficulty, 4)) return 1.2;
    return 1;
}

bool shard_found(int scene) {
    for (const Value& v : worldmap_globals().erinnerung)
        if (v.is_number() && real_eq(v.number(), scene)) return true;
    return false;
}

int recipe_lanes(const Recipe& r) {
    if (r.lanes != view_lanes) return r.lanes;
    // A screen height of 900 gives floor(7.03) - 1 = 6 lanes.
    const double lanes = std::floor(settings_globals().screen_height / 128) - 1;
    // Clamp would pass NaN through, and converting that to int is undefined. Infinity also ends
    // here as 1 lane.
    if (!std::isfinite(lanes)) return 1;
    return static_cast<int>(std::clamp(lanes, 1.0, 64.0));
}

void fill_recipe_pools(const Recipe& r) {
    PlanGlobals& g = plan_globals();
    // Filled before the has_pools test, so a recipe without pools still sets its chest spill.
    fill_list(g.plan_chest, r.plus_chest && in_plus() ? plus_chest_spill() : r.chest);
    if (!r.has_pools) return;
    std::size_t rows = 0;
    // The grid is as tall as the longest third, and shorter thirds are padded with plan_empty.
    // With 4, 2 and 3 entries it becomes 3 x 4, and half of the draws from the middle column place
    // no enemy.
    for (const auto& third : r.enemy_thirds) rows = std::max(rows, third.size());
    g.plan_enemy.resize(3, static_cast<int>(rows));
    g.plan_enemy.clear(plan_empty);
    for (int c = 0; c < 3; ++c) {
        const auto& third = r.enemy_thirds[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < third.size(); ++i) g.plan_enemy.set(c, static_cast<int>(i), third[i]);
    }
    fill_list(g.plan_trap, r.traps);
    fill_list(g.plan_block, r.blocks);
    fill_list(g.plan_misc, r.misc);
}

void size_recipe_plan(const Recipe& r) {
    switch (r.sizing) {
    // The cells of the plan before stay, and this recipe's steps write among them.
    case PlanSizing::kept:
        break;
    case PlanSizing::emptied:
        plan_globals().level_plan.clear(plan_empty);
        break;
    case PlanSizing::sized:
        plan_reset(r.width, recipe_lanes(r));
        break;
    }
}

CarrierBand carrier_band() {
    const int width = plan_width();
    const int first = static_cast<int>(std::floor(0.3 * width));
    // A width of 45 gives rows 13 to 42. In a very short plan the band shrinks to one row: width 4
    // gives row 1 only.
    return {first, std::max(first, width - 3)};
}

std::optional<PlanCell> place_shard_carrier(int kind, bool first) {
    if (plan_width() <= 0 || plan_height() <= 0) return std::nullopt;
    const CarrierBand band = carrier_band();
    const auto draw_row = [&] { return static_cast<int>(rng().whole(band.first_row, band.last_row)); };
    const auto draw_lane = [] { return static_cast<int>(rng().whole(0, plan_height() - 1)); };
    // Braces fix the evaluation order, so the row is drawn before the lane, as in the redraws
    // below.
    PlanCell c{draw_row(), draw_lane()};
    if (!first) {
        int redraws = 0;
        while (plan_taken(c.row, c.lane)) {
            if (redraws == carrier_redraws) {
                // A crowded band: one of its free cells at random, if it has any.
                std::vector<PlanCell> free;
                // Collecting all free cells first bounds the search and makes each of them equally
                // likely.
                for (int row = band.first_row; row <= band.last_row; ++row)
                    for (int lane = 0; lane < plan_height(); ++lane)
                        if (!plan_taken(row, lane)) free.push_back({row, lane});
                if (free.empty()) return std::nullopt;
                c = free[static_cast<std::size_t>(rng().whole(0, static_cast<long long>(free.size()) - 1))];
                break;
            }
            c.row = draw_row();
            c.lane = draw_lane();
            ++redraws;
        }
    }
    if (!plan_inside(c.row, c.lane)) return std::nullopt;
    plan_write(c.row, c.lane, kind);
    return c;
}

void run_plan_step(const Recipe& r, const PlanStep& step) {
    switch (step.kind) {
    case StepKind::add:
        plan_add(step.code, std::span<const int>(step.rows));
        break;
    case StepKind::keep_free:
        // With keep_free, plan_add reads its row arguments as kinds, so the step's code goes in
        // the row's place. It marks round cells already in the plan, so this step must follow the
        // one that places that kind.
        plan_add(keep_free, step.code);
        break;
    case StepKind::carrier:
        // The result is dropped: a band with no free cell leaves the level without a carrier.
        if (r.carrier >= 0 && !shard_found(r.scene)) place_shard_carrier(r.carrier, r.carrier_first);
        break;
    case StepKind::midboss:
        if (r.midboss >= 0) plan_add(r.midboss, r.midboss_row);
        break;
    case StepKind::fixed:
        // The row is used exactly, with no jitter or search, and whatever the drawn cell held is
        // overwritten. In a plan of fewer than six lanes, a draw beyond its last lane writes
        // nothing.
        for (int row : step.rows) plan_write(row, static_cast<int>(rng().whole(0, six_lane_last)), step.code);
        break;
    case StepKind::tower_floor:
        if (level_plan_hooks().get_tower_level) level_plan_hooks().get_tower_level();
        break;
    }
}

// Pools and size come before the steps, because the steps draw from the pools and plan_write
// ignores cells outside the plan.
void fill_recipe_plan(const Recipe& r) {
    fill_recipe_pools(r);
    size_recipe_plan(r);
    for (const PlanStep& step : r.steps) run_plan_step(r, step);
    if (r.sets_speeds) {
        // The new game plus speeds apply to outdoor recipes only; others keep their own speeds
        // there.
        const bool plus_speeds = r.outdoor && in_plus();
        board_globals().world_speed_start = plus_speeds ? plus_speed_start : r.speed_start;
        board_globals().world_speed_end = plus_speeds ? plus_speed_end : r.speed_end;
    }
    board_globals().crossroads = r.crossroads;
}

void set_up_level(int scene) {
    empty_pools();
    if (is_endless(scene)) set_up_endless();
    else if (const Recipe* r = recipe_for(scene)) run_recipe(*r);
    const double factor = difficulty_speed_factor(settings_globals().difficulty);
    // Scales in place, so a recipe that sets no speeds compounds the factor: on difficulty 4, 0.5
    // becomes 0.6, then 0.72 in the next such scene.
    board_globals().world_speed_start *= factor;
    board_globals().world_speed_end *= factor;
    // Written last, so the goal replaces anything a step put in that cell. With an empty plan the
    // row is -1 and plan_write does nothing.
    if (scene != scene::level_horde) plan_write(plan_width() - 1, 0, goal_tile);
}

void generate_level_plan() { set_up_level(rt().scene()); }

void install() {
    fill_slot(board::level_hooks().make_level_plan, &generate_level_plan, "level make_level_plan");
    fill_slot(board::level_hooks().feed_plan_row, &check_plan, "level feed_plan_row");
}

}  // namespace pelg::plans
