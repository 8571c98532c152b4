/*
 * Registers the marker in the `move` group and gives each one, on construction, an unseen square
 * outline round its centre.
 */
#include "board/marker.hpp"

#include "ids/board_kinds.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

const KindNumber Marker::kind_number = kind::marker;

namespace {
const bool registered = register_kind<Marker, Entity>({.groups = {kind::move}});
}  // namespace

Marker::Marker() {
    mask = Mask::centred_square(half_size);
    visible = false;
}

}  // namespace pelg::board
