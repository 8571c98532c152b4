#include "board/ground.hpp"

#include "board/board_geometry.hpp"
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

void Ground::on_draw() { gfx::draw_sprite_ext(tile_sheet_sprite(sheet), 4, x, y, 1, 1, 0, gfx::c_white, 1); }

}  // namespace pelg::board
