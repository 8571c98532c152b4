#pragma once
// Text lookup and placeholder expansion.
//
// The global `textfile` holds the text table of the current language: text key to text.
// `text_get` reads one text; `convert_string` fills in the placeholders of a text (the
// hero's name, the story and class names, the stat labels, and one or two values);
// `get_language` loads the table that the global `language` names, English for any code
// it does not know.
//
// The tables are data files, one per language, in asset_dir() + "text/": "en.txt",
// "de.txt", "es.txt", "fr.txt". A table file is UTF-8, one pair a line:
//   KEY<TAB>text
// The key is two upper-case letters, an underscore and a name of letters and digits
// (MM_touch, AC_enemykill03); the text is everything after the first tab, up to the end
// of the line, spaces at either end included ("#" inside a text is the game's line
// break, never a comment). A line that starts with ';' is a comment; an empty line is
// nothing. Any other line that is not a well-formed pair (no tab, a malformed key, a key
// already read, broken UTF-8, a control character in the text) is skipped, so a damaged
// file loads what it can and never stops the game.
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/containers.hpp"
#include "platform/storage/value.hpp"

namespace pelg {

// The text a key that the table lacks yields.
inline constexpr std::string_view kUndefinedText = "undefined";

// The language codes that have a table of their own.
inline constexpr std::string_view kLanguageEnglish = "en";
inline constexpr std::string_view kLanguageGerman = "de";
inline constexpr std::string_view kLanguageSpanish = "es";
inline constexpr std::string_view kLanguageFrench = "fr";

// The text stored under key in the current table, or "undefined".
std::string text_get(std::string_view key);

// The text with its placeholders replaced, in this order:
//   1. "<PLAYER>" becomes "<NA_wilbert>" while `gender` is 0, else "<NA_wilma>";
//   2. the eight story names, the thirty class names and six stat labels in brackets
//      ("<NA_king>", "<NA_classknightf>", "<CV_attack>") become the text of their key;
//   3. with exactly one value: "<NUM>", then "<TIME>", become the value;
//   4. with exactly two values: "<CLASS1>" becomes the first, "<CLASS2>" the second.
// Each step replaces every occurrence from left to right and never searches what it has
// just inserted for the same placeholder. Anything else in angle brackets stays.
// A value is written as text: a whole number in plain decimal digits, a text unchanged.
std::string convert_string(std::string_view text);
std::string convert_string(std::string_view text, const Value& value);
std::string convert_string(std::string_view text, const Value& first, const Value& second);

// Loads the table that `language` names. Any code but "en", "de", "es" and "fr" (upper
// case, longer or empty ones too) sets `language` to "en" and loads English.
void get_language();

// The table operations: each makes the main text font current, sets `lang_font` to 0,
// clears the table and adds its language's pairs. German, Spanish and French read the
// English file while their own is missing. Only get_language calls them.
void get_language_english();
void get_language_german();
void get_language_spanish();
void get_language_french();

// A value as convert_string writes it: 20 -> "20", -0 -> "0", 2.5 -> "2.5", a text as is.
std::string value_text(const Value& value);

// The text lookup that the game's tables take (class names, ability names ...): the
// same type as `progression::TextLookup`.
std::function<std::string(std::string_view key)> text_lookup();

// ---- the table files

// Where the table of a language code lives: asset_dir() + "text/" + code + ".txt".
std::string text_table_path(std::string_view code);

// What reading a table file found.
struct TextTableRead {
    int added = 0;    // pairs added
    int skipped = 0;  // lines that were not comments, not empty and not a good pair
};

// Adds the pairs of a table file's contents to the table (keys already there are kept,
// so a second line of one key is skipped).
TextTableRead read_text_table(std::string_view contents, Map& table);

// Reads a table file into the table; false (and nothing added) when it cannot be opened.
// A file is read up to its first kMaxTableBytes bytes.
inline constexpr std::size_t kMaxTableBytes = 4u << 20;
bool load_text_table(const std::string& path, Map& table, TextTableRead* read = nullptr);

}  // namespace pelg
