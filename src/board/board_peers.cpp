/*
 * Ties the board's rules to the kind numbers of other parts of the game by filling one shared
 * table, read through `board_peers()`.
 */
#include "board/board_peers.hpp"

#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/challenges_kinds.hpp"
#include "ids/death_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::board {

BoardPeers& board_peers() {
    // Built on the first call, so no caller meets it unfilled. The initialisers must keep the
    // field order of BoardPeers; a field left out stays no_kind without an error.
    static BoardPeers table{.enemy = kind::enemy,
                            .boss = kind::boss,
                            .hero = kind::player,
                            .ghost = kind::player_ghost,
                            .challenge_hero = kind::challenge_player,
                            .river = kind::tile_river,
                            .bridge = kind::tile_bridge,
                            .whirlpool = kind::sea_vortex,
                            .ice_block = kind::snowfield_block,
                            .ice_sheet = kind::snowfield_sea,
                            .campfire = kind::snowfield_fire,
                            .stairs_down = kind::tower_stairs_down,
                            .stairs_up = kind::tower_stairs_up,
                            .ice_lake = kind::challenge_lake,
                            .level_controller = kind::controller,
                            .tower_crack = kind::tower_crack};
    // A reference, not a copy: a number written through it holds for later callers.
    return table;
}

}  // namespace pelg::board
