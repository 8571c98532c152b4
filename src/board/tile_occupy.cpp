/*
 * Puts the marker in the `rigid` group, where searches for rigid entities find it, and destroys it
 * off scene.
 */
#include "board/tile_occupy.hpp"

#include "ids/board_kinds.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

const KindNumber TileOccupy::kind_number = kind::tile_occupy;

namespace {
const bool registered = register_kind<TileOccupy, Entity>({.groups = {kind::move, kind::rigid}});
}  // namespace

TileOccupy::TileOccupy() {
    mask = Mask::centred_square(half_size);
    visible = false;
}

void TileOccupy::on_end_step() {
    const Bounds b = bounds();
    const SceneDef& s = rt().scene_state();
    // Touching an edge counts as outside: a marker whose right bound is exactly 0 goes.
    if (b.right <= 0 || b.left >= s.width || b.bottom <= 0 || b.top >= s.height) destroy();
}

}  // namespace pelg::board
