/*
 * Binds story progress and the map's routes to their names. Plain values go in by address,
 * secret_code as a std::string among doubles; the lists and the route grid are represented by
 * their sizes alone.
 */
#include "state/worldmap_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, WorldMapGlobals& g) {
    table.add("newgameplus", &g.newgameplus);
    table.add("tower_level_unlocked", &g.tower_level_unlocked);
    table.add("secret_code", &g.secret_code);
    table.add("secret_boss", &g.secret_boss);
    table.add("secret_challenge", &g.secret_challenge);
    table.add("caravan_tutorial", &g.caravan_tutorial);
    table.add("playtime", &g.playtime);
    // The reference capture makes the callback see the live list, so g must outlive it.
    table.add_container("erinnerung", [&g] { return static_cast<std::size_t>(g.erinnerung.size()); });
    table.add_container("level_played", [&g] { return static_cast<std::size_t>(g.level_played.size()); });
    table.add_container("challenge_list", [&g] { return static_cast<std::size_t>(g.challenge_list.size()); });
    table.add_container("secret_jewel_list", [&g] { return static_cast<std::size_t>(g.secret_jewel_list.size()); });
    // The initial 4 x 160 table counts as 640 cells.
    table.add_container("world_grid",
                        [&g] { return static_cast<std::size_t>(g.world_grid.width() * g.world_grid.height()); });
}

}  // namespace pelg
