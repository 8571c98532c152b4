#include "board/marker.hpp"

#include "platform/runtime/runtime.hpp"

namespace pelg::board {

namespace {
const bool registered = register_kind<Marker, Entity>({.groups = {kind::move}});
}  // namespace

Marker::Marker() {
    mask.shape = Mask::Shape::rectangle;
    mask.left = -half_size;
    mask.top = -half_size;
    mask.right = half_size;
    mask.bottom = half_size;
    visible = false;
}

}  // namespace pelg::board
