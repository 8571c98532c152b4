#include "board/board_groups.hpp"

#include "ids/board_kinds.hpp"

namespace pelg::board {

namespace {
const bool registered = [] {
    bool ok = register_group(kind::move, "move");
    ok = register_group(kind::rigid, "rigid") && ok;
    ok = register_group(kind::swapable, "swapable") && ok;
    ok = register_group(kind::solid, "solid") && ok;
    // Whatever denies the pick-up is solid as well: the swap looks for it only on tiles
    // that hold something rigid.
    KindInfo deny;
    deny.number = kind::move_deny;
    deny.name = "move_deny";
    deny.is_group = true;
    deny.options.groups = {kind::rigid};
    ok = kinds().add(std::move(deny)) && ok;
    return ok;
}();
}  // namespace

}  // namespace pelg::board
