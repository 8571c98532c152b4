#include "board/marker.hpp"

#include "ids/board_kinds.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

namespace {
const bool registered = register_kind<Marker, Entity>({.groups = {kind::move}});
}  // namespace

Marker::Marker() {
    mask = Mask::centred_square(half_size);
    visible = false;
}

}  // namespace pelg::board
