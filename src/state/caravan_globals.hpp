#pragma once
// Globals of money: the pocket and the bank.
#include <array>
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct CaravanGlobals {
    double jewels = 300;  // jewels in the pocket (at most 999)
    double deposit = 0;   // jewels in the caravan bank
    // The tokens of the store's units credited to the deposit and not yet known to be
    // consumed; kept in the save's "Global" with the jewels, so that no unit is credited twice.
    List credited_purchases;
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, CaravanGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
CaravanGlobals& caravan_globals();

}  // namespace pelg
