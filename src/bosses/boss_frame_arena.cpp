#include "bosses/boss_frame_arena.hpp"

#include <cmath>

#include "board/controller.hpp"
#include "board/horde.hpp"
#include "board/tile.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "levelflow/quests.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::bosses {

namespace {

constexpr double hero_x = 448;
constexpr double stub_picture = 6;

const std::vector<ArenaRow>& arena_rows() {
    static const std::vector<ArenaRow> rows = {
        {scene::level_forest_boss, 0.7, false, {{"forest_boss", 384, 384}}},
        {scene::level_ruins_boss, 0.7, true, {{"ruins_boss", 384, 256}}},
        {scene::level_sea_boss, 0.8, false, {{"sea_boss_underwater", 384, -128}, {"sea_boss", -500, -500}}},
    };
    return rows;
}

Entity* create_named(const std::string& name, double x, double y) {
    const KindInfo* k = kinds().find(name);
    return k ? rt().create(k->number, x, y) : nullptr;
}

// The ruins' two ponds on the third whole row from the bottom of the view, and the wall
// stubs left and right of the open middle, on the row under 60 % of the view's height.
// A stub keeps picture 6 and never repaints the tile under it.
void make_ruins_props() {
    const View& v = rt().view();
    const double width = rt().scene_state().width;
    const double pond_y = std::floor(v.h / 128) * 128 - 64 - 256;
    create_named("ruins_pond", 64, pond_y);
    create_named("ruins_pond", width - 64, pond_y);
    const board::Tile* row_tile = board::tile_at(64, 0.6 * v.h);
    const double stub_y = row_tile ? row_tile->y : 64 + 128 * std::floor(0.6 * v.h / 128);
    for (double sx : {64.0, 192.0, width - 64, width - 192}) {
        if (Entity* stub = create_named("ruins_walls", sx, stub_y)) {
            stub->image_index = stub_picture;
            stub->set_timer(0, -1);
        }
    }
}

}  // namespace

const ArenaRow* arena_row(int scene) {
    for (const ArenaRow& r : arena_rows())
        if (r.scene == scene) return &r;
    return nullptr;
}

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
    if (hero::Hero* h = hero::the_hero()) {
        const ArenaSpot spot = arena_hero_spot(rt().view().h, row->hero_row_factor);
        h->x = spot.x;
        h->y = spot.y;
        if (board::Tile* t = board::tile_at(spot.x, spot.y)) {
            t->piece_kind = board::cross;
            t->rotation = 0;
            board::tile_get_paths(*t);
        }
        h->get_new_goal(false, true);
    }
    if (row->ruins_props) make_ruins_props();
    for (const ArenaThing& b : row->bosses) create_named(b.kind, b.x, b.y);
}

}  // namespace pelg::bosses
