/*
 * Turns a ride into the groups its kind registers with; the last return only catches values
 * outside the enum.
 */
#include "board/ride_groups.hpp"

#include "ids/board_kinds.hpp"

namespace pelg::board {

std::vector<KindNumber> ride_groups(Ride r) {
    switch (r) {
    case Ride::over_board:
        return {};
    case Ride::scroll:
        return {kind::move};
    case Ride::solid:
        return {kind::move, kind::rigid};
    case Ride::swapped_tile:
        return {kind::move, kind::swapable};
    }
    return {};
}

}  // namespace pelg::board
