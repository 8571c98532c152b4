/*
 * Loads the text table of the current language and answers lookups in it, filling placeholders
 * such as `<PLAYER>` or `<NUM>` on request. `get_language` picks the language, `load_language`
 * empties the shared `textfile` map, and `load_text_table` with `read_text_table` fills it line by
 * line, leaving out lines that fail the checks. `text_get` reads that map, and the
 * `convert_string` overloads expand names through it before they insert their values. With an
 * empty map a lookup gives `kUndefinedText`, so a language has to be loaded first.
 */
#include "frame/text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "state/language_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/font.hpp"
#include "platform/runtime/asset_paths.hpp"
#include "platform/runtime/real.hpp"
#include "platform/storage/packed_file.hpp"
#include "platform/storage/real_text.hpp"
#include "progression/hero_index.hpp"
#include "state/progression_globals.hpp"

namespace pelg {

namespace {

// The name and label placeholders, in the order convert_string replaces them.
constexpr std::array<std::string_view, 44> kNamePlaceholders = {
    // the story
    "NA_wilbert",
    "NA_wilma",
    "NA_king",
    "NA_queen",
    "NA_sword",
    "NA_kingdom",
    "NA_crystal",
    "NA_horde",
    // noble line
    "NA_classnoblem",
    "NA_classnoblef",
    "NA_classprince",
    "NA_classprincess",
    "NA_classking",
    "NA_classqueen",
    // rogue line
    "NA_classroguem",
    "NA_classroguef",
    "NA_classthiefm",
    "NA_classthieff",
    "NA_classninjam",
    "NA_classninjaf",
    // fighter line
    "NA_classfighterm",
    "NA_classfighterf",
    "NA_classknightm",
    "NA_classknightf",
    "NA_classpaladinm",
    "NA_classpaladinf",
    // acolyte line
    "NA_classacolytem",
    "NA_classacolytef",
    "NA_classmonkm",
    "NA_classmonkf",
    "NA_classsaintm",
    "NA_classsaintf",
    // trickster line
    "NA_classtricksterm",
    "NA_classtricksterf",
    "NA_classmagem",
    "NA_classmagef",
    "NA_classwizardm",
    "NA_classwizardf",
    // stat labels
    "CV_attack",
    "CV_defense",
    "CV_luck",
    "CV_speed",
    "CV_exp",
    "CV_level",
};

// Replaces every occurrence of `from` by `to`, left to right, never looking into what it
// has just inserted.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would not end.
    if (from.empty()) return;
    std::size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos = text.find(from, pos + to.size());
    }
}

// Steps 1 and 2: the hero's name, the story and class names and the stat labels.
std::string expand_names(std::string_view source) {
    std::string text(source);
    if (text.find('<') == std::string::npos) return text;
    // This comes first because its result is itself a placeholder, which the loop below turns into
    // the name.
    replace_all(text, "<PLAYER>", real_eq(progression_globals().gender, 0) ? "<NA_wilbert>" : "<NA_wilma>");
    std::string placeholder;
    for (std::string_view key : kNamePlaceholders) {
        // The brackets keep `<NA_king>` from matching inside `<NA_kingdom>`. Order counts too: a
        // text inserted for one key may hold the placeholder of a later key, which is still
        // expanded, but that of an earlier key stays as it is.
        placeholder.assign(1, '<').append(key).append(1, '>');
        if (text.find(placeholder) == std::string::npos) continue;
        replace_all(text, placeholder, text_get(key));
    }
    return text;
}

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Two upper-case letters, an underscore and a name of letters and digits.
bool well_formed_key(std::string_view key) {
    // The length test guards the three index reads and demands at least one character after the
    // underscore: `NA_king` passes, `NA_` does not.
    if (key.size() < 4 || !is_upper(key[0]) || !is_upper(key[1]) || key[2] != '_') return false;
    for (char c : key.substr(3)) {
        if (!is_upper(c) && !is_lower(c) && !is_digit(c)) return false;
    }
    return true;
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond U+10FFFF) without
// control characters.
bool well_formed_text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7f) return false;
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        // Lead bytes 0xc0 and 0xc1 could only start overlong forms, so the range begins at 0xc2.
        if (b >= 0xc2 && b <= 0xdf) {
            extra = 1;
            cp = b & 0x1f;
        } else if (b >= 0xe0 && b <= 0xef) {
            extra = 2;
            cp = b & 0x0f;
        } else if (b >= 0xf0 && b <= 0xf4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the text: a three-byte form with only two
        // bytes left is refused before anything past the end is read.
        if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (c & 0x3f);
        }
        // The length of the form decides the smallest code point it may hold. The last range, 0x80
        // to 0x9f, is a second block of control characters.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10ffff ||
            (cp >= 0xd800 && cp <= 0xdfff) || (cp >= 0x80 && cp < 0xa0))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The font the current language draws in: every table selects the main text font and
// records it in `lang_font` (0).
void select_language_font(LanguageGlobals& state) {
    gfx::draw_set_font(gfx::font_text);
    state.lang_font = 0;
}

// One table operation: the main text font, an empty table, then the language's pairs;
// a language without a file of its own takes the English pairs.
void load_language(std::string_view code) {
    select_language_font(language_globals());
    language_globals().textfile.clear();
    // Success means that the file opened, even if every line in it was skipped, so English steps
    // in only for a file that cannot be opened. The global `language` keeps its code in that case.
    if (load_text_table(text_table_path(code), language_globals().textfile)) return;
    if (code != kLanguageEnglish) load_text_table(text_table_path(kLanguageEnglish), language_globals().textfile);
}

}  // namespace

std::string text_get(std::string_view key) {
    const Value* text = language_globals().textfile.find(Value(key));
    if (!text) return std::string(kUndefinedText);
    return text->is_text() ? text->text() : value_text(*text);
}

std::string value_text(const Value& value) {
    if (value.is_text()) return value.text();
    const double d = value.number();
    // Whole numbers print without a decimal part, 3.0 as "3". The limit of 1e18 keeps the value
    // within a 64-bit integer; larger, fractional and non-finite numbers go to `format_real`.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e18) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%lld", whole_of(d));
        return digits;
    }
    return format_real(d);
}

std::string convert_string(std::string_view text) { return expand_names(text); }

std::string convert_string(std::string_view text, const Value& value) {
    // Names go first, so a `<NUM>` inside an inserted name text is filled as well, while a name
    // placeholder inside the value stays unexpanded.
    std::string out = expand_names(text);
    const std::string v = value_text(value);
    replace_all(out, "<NUM>", v);
    replace_all(out, "<TIME>", v);
    return out;
}

std::string convert_string(std::string_view text, const Value& first, const Value& second) {
    std::string out = expand_names(text);
    replace_all(out, "<CLASS1>", value_text(first));
    replace_all(out, "<CLASS2>", value_text(second));
    return out;
}

void get_language() {
    const std::string& code = language_globals().language;
    if (code == kLanguageEnglish) {
        get_language_english();
    } else if (code == kLanguageGerman) {
        get_language_german();
    } else if (code == kLanguageSpanish) {
        get_language_spanish();
    } else if (code == kLanguageFrench) {
        get_language_french();
    } else {
        // An unknown code is replaced in the global too, so that `language` agrees with the table
        // being loaded.
        language_globals().language = std::string(kLanguageEnglish);
        get_language_english();
    }
}

void get_language_english() { load_language(kLanguageEnglish); }
void get_language_german() { load_language(kLanguageGerman); }
void get_language_spanish() { load_language(kLanguageSpanish); }
void get_language_french() { load_language(kLanguageFrench); }

static_assert(std::is_same_v<decltype(text_lookup()), progression::TextLookup>);

progression::TextLookup text_lookup() {
    // The lookup captures nothing and asks the current table at each call, so a copy kept by a
    // caller follows a change of language.
    return [](std::string_view key) { return text_get(key); };
}

std::string text_table_path(std::string_view code) { return asset_dir() + "text/" + std::string(code) + ".txt"; }

TextTableRead read_text_table(std::string_view contents, Map& table) {
    TextTableRead read;
    // A byte-order mark at the very start is not part of the first line.
    if (contents.substr(0, 3) == "\xEF\xBB\xBF") contents.remove_prefix(3);
    while (!contents.empty()) {
        const std::size_t end = contents.find('\n');
        std::string_view line = contents.substr(0, end);
        // A last line without a newline needs its own case: `npos + 1` wraps to 0, nothing would
        // be removed and the loop would not end.
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;

        // Only the first tab separates key and text. A second one lands in the text, where it
        // counts as a control character and gets the line skipped.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            ++read.skipped;
            continue;
        }
        const std::string_view key = line.substr(0, tab);
        const std::string_view text = line.substr(tab + 1);
        const Value key_value(key);
        // The first entry for a key wins, also over a later line in the same file. An empty text
        // is accepted.
        if (!well_formed_key(key) || !well_formed_text(text) || table.exists(key_value)) {
            ++read.skipped;
            continue;
        }
        table.set(key_value, Value(text));
        ++read.added;
    }
    return read;
}

bool load_text_table(const std::string& path, Map& table, TextTableRead* read) {
    // The installed game ships its tables gzip-compressed; the build's own are plain text.
    const PackedRead in = read_packed_file(path, kMaxTableBytes);
    // On this path neither `table` nor `read` is touched, so the caller can load another file into
    // the same table.
    if (!in.opened) return false;
    const std::string& contents = in.bytes;
    const TextTableRead result = read_text_table(contents, table);
    if (read) *read = result;
    return true;
}

}  // namespace pelg
