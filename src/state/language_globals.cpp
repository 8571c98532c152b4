/*
 * Registers the language code as a string and two numbers by address, but the text table only
 * through its current entry count.
 */
#include "state/language_globals.hpp"

#include <string>

#include "platform/runtime/globals.hpp"

namespace pelg {

void register_globals(GlobalTable& table, LanguageGlobals& g) {
    table.add("language", &g.language);
    table.add("lang_num", &g.lang_num);
    table.add("lang_font", &g.lang_font);
    table.add_container("textfile", [&g] { return static_cast<std::size_t>(g.textfile.size()); });
}

}  // namespace pelg
