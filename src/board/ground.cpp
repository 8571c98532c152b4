#include "board/ground.hpp"

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

const KindNumber Ground::kind_number = kind::ground;

namespace {
const bool registered = register_kind<Ground, Entity>({
    .groups = {kind::move},
    .fields = {field("sheet", &Ground::sheet)},
});
}  // namespace

Ground::Ground() {
    mask = Mask::centred_square(half_cell);
    image_index = 4;
    image_speed = 0;
}

void Ground::on_create() {
    // Ground lies among the tiles, so it takes their depth rule once.
    depth = 20000 - y;
    set_timer(0, 1);
}

void Ground::on_timer(int n) {
    if (n != 0) return;
    // The story levels give their ground their own sheet; elsewhere the creator's stays.
    const SceneFacts* f = scene_facts(rt().scene());
    if (f && f->ground_sheet != no_sheet) sheet = f->ground_sheet;
}

bool status_band_hides_world() {
    const View& v = rt().view();
    // A turned view (a shake) moves the world under the band: then everything is drawn.
    if (v.angle != 0 || v.port_x != 0 || v.port_y != 0 || v.w != v.port_w || v.h != v.port_h) return false;
    const Entity* hero = rt().first(board_peers().hero);
    return hero && hero->active() && hero->visible;
}

bool cell_under_status_band(double x, double y) {
    const View& v = rt().view();
    if (y + half_cell - v.y > status_band || x + half_cell <= v.x || x - half_cell >= v.x + v.w) return false;
    return status_band_hides_world();
}

void Ground::on_draw() {
    if (cell_under_status_band(x, y)) return;
    gfx::draw_sprite_ext(tile_sheet_sprite(sheet), 4, x, y, 1, 1, 0, gfx::c_white, 1);
}

}  // namespace pelg::board
