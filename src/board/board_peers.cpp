#include "board/board_peers.hpp"

namespace pelg::board {

BoardPeers& board_peers() {
    static BoardPeers table;
    return table;
}

}  // namespace pelg::board
