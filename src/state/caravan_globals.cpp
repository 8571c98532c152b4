/*
 * Passes the addresses of the pocket's jewels and the bank's deposit to the table.
 */
#include "state/caravan_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, CaravanGlobals& g) {
    table.add("jewels", &g.jewels);
    table.add("deposit", &g.deposit);
}

}  // namespace pelg
