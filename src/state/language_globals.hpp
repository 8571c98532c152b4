#pragma once
// Globals of the language: its code, its font and its text table.
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct LanguageGlobals {
    std::string language = "en";  // "en", "de", "es" or "fr"
    double lang_num = 4;          // number of selectable languages
    double lang_font = 0;         // 0 while the current language's own text font is selected
    Map textfile{};               // text key to text in the current language
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, LanguageGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
LanguageGlobals& language_globals();

}  // namespace pelg
