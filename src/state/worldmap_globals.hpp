#pragma once
// Globals of story progress and the world map's routes.
#include <array>
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

// The deposit that opens the road to the secret challenge: the bank must hold exactly this for
// its isle and icon to show on the world map (the bank laughs when a move leaves it there).
inline constexpr double secret_access_amount = 7777;

struct WorldMapGlobals {
    double newgameplus = 0;           // 1 after the fake ending
    double tower_level_unlocked = 0;  // highest tower checkpoint reached
    std::string secret_code = "";     // twelve characters "0" or "1", made by a new game
    double secret_boss = 0;           // 0 hidden, 1 island risen, 2 beaten
    double secret_challenge = 0;      // 1 once the secret challenge is won
    double caravan_tutorial = 0;      // 1 once the caravan's first-visit help was shown
    double playtime = 0;              // frames played in this save
    List erinnerung{};                // scenes whose crystal shard was found
    List level_played{};              // levels finished
    List challenge_list{};            // challenges won
    List secret_jewel_list{};         // hidden-jewel spots of the world map already found
    Grid world_grid{4, 160};          // world-map route table
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, WorldMapGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
WorldMapGlobals& worldmap_globals();

}  // namespace pelg
