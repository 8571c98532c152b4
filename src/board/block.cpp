#include "board/block.hpp"

#include "board/ride_groups.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "board/walker.hpp"
#include "ids/board_kinds.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

const KindNumber Block::kind_number = kind::block;

namespace {
// A block rides the board as a solid occupant and is one of the obstacles that stop what
// flies over the board.
std::vector<KindNumber> block_groups() {
    std::vector<KindNumber> groups = ride_groups(Ride::solid);
    groups.push_back(kind::solid);
    return groups;
}
const bool registered = register_kind<Block, Entity>({.groups = block_groups()});
}  // namespace

void Block::on_create() { set_timer(11, 2); }

void Block::on_timer(int n) {
    if (n == 11) object_check_tile(*this, CheckTile::open);
}

void Block::on_step() {
    if (!tile_at(x, y)) {
        destroy();
        return;
    }
    if (depth < own_depth) depth = -y;
}

void Block::on_destroy() {
    // The way it blocked may be open now.
    if (Walker* h = hero(); h && h->player_wait == 1) h->set_timer(7, 1);
}

}  // namespace pelg::board
