/*
 * Puts the input lock in the table by address, under "control".
 */
#include "state/input_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, InputGlobals& g) { table.add("control", &g.control); }

}  // namespace pelg
