/*
 * Turns the board of the running scene into a still arena and places the hero and the boss there.
 * `prepare_boss_fight` first does what suits any scene, then looks up the scene's row for the
 * hero's place and the things to make. The tiles have to be reset before the hero is placed,
 * because his crossing is laid on one of them.
 */
#include "bosses/boss_frame_arena.hpp"

#include <cmath>

#include "board/controller.hpp"
#include "board/horde.hpp"
#include "board/tile.hpp"
#include "hero/hero_walker.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "levelflow/quests.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/ambient.hpp"

namespace pelg::bosses {

namespace {

// The centre of column 3, counted from 0: 64 + 3 x 128.
constexpr double hero_x = 448;

// A static inside the function is built on first use and then stays, so the pointers that
// `arena_row` hands out remain valid.
const std::vector<ArenaRow>& arena_rows() {
    static const std::vector<ArenaRow> rows = {
        {scene::level_forest_boss, 0.7, {{"forest_boss", 384, 384}}},
        {scene::level_ruins_boss, 0.7, {}},  // its boss and props: its own set-up
        {scene::level_sea_boss, 0.8, {}},    // its boss: its own set-up
    };
    return rows;
}

}  // namespace

const ArenaRow* arena_row(int scene) {
    for (const ArenaRow& r : arena_rows())
        if (r.scene == scene) return &r;
    return nullptr;
}

// A view 1408 high has 11 rows; 11 x 0.7 = 7.7, so row 7 and y = 64 + 896 = 960.
ArenaSpot arena_hero_spot(double view_height, double factor) {
    return {hero_x, 64 + 128 * std::floor(view_height / 128 * factor)};
}

void prepare_boss_fight() {
    levelflow_globals().quest_list.clear();
    levelflow::set_back_stats();
    rt().each(kind::tile, [](Entity& e) {
        auto& t = static_cast<board::Tile&>(e);
        t.x = t.xstart;
        t.y = t.ystart;
        board::choose_tile(t);
        board::tile_get_paths(t);
    });
    if (board::Controller* c = board::controller()) c->world_speed = 0;
    rt().each(kind::evil_horde, [](Entity& e) { e.destroy(); });
    rt().create<board::HordeBossRoom>(0, 0);

    const ArenaRow* row = arena_row(rt().scene());
    if (!row) return;
    if (board::Walker* h = hero::hero_walker()) {
        const ArenaSpot spot = arena_hero_spot(rt().view().h, row->hero_row_factor);
        h->x = spot.x;
        h->y = spot.y;
        // Laid after the loop above, which would replace it with a random piece. The paths are
        // worked out again because the piece has changed.
        if (board::Tile* t = board::tile_at(spot.x, spot.y)) {
            t->piece_kind = board::cross;
            t->rotation = 0;
            board::tile_get_paths(*t);
        }
        // Asked for last, once he stands in his place and the crossing has its paths.
        h->get_new_goal(false, true);
    }
    for (const ArenaThing& b : row->bosses) create_named(b.kind, b.x, b.y);
}

}  // namespace pelg::bosses
