// The four text tables as the build ships them: the same keys in the same order, the rows
// that screens rely on, the placeholders, the line breaks, the numbers, the letters and
// whether the bundled font draws every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/text.hpp"
#include "game/game_state.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/font.hpp"
#include "platform/gfx/text.hpp"
#include "state/language_globals.hpp"
#include "state/progression_globals.hpp"
#include "translations/text_keys.hpp"
#include "support/asset_dir_override.hpp"

namespace pelg::translations::test {
namespace {

// The trailing slash matters, because file names are appended to this string without adding one.
const std::string kBuiltAssets = std::string(PELG_BINARY_DIR) + "/assets/";

// The order counts: the texts of a Quoted row further down are looked up by the position of the
// language in this list.
const std::vector<std::string> kLanguages = {"en", "de", "es", "fr"};
// English is left out because it is the reference the other three are compared with; with it in
// the list those tests would compare English with itself.
const std::vector<std::string> kTranslations = {"de", "es", "fr"};

// The language code is the file's base name, so "de" gives assets/text/de.txt under the build
// folder.
std::string table_file(const std::string& code) { return kBuiltAssets + "text/" + code + ".txt"; }

// One table file read line by line: its keys in file order and its texts.
struct TableFile {
    // Holds a key for each row, repeated keys included, while the map below keeps one text per
    // key. A duplicate row therefore shows up when this list is compared with kTextKeys, not in
    // the map.
    std::vector<std::string> keys;
    std::map<std::string, std::string> text;
};

// Reads a table on first request and keeps it for the rest of the run. The returned reference
// stays valid while other tables are added, since a std::map does not move its elements. This
// reader is independent of the game's load_text_table, so the raw rows can be checked against what
// the game loads. A file that cannot be opened gives a table with no keys, which fails the key
// list test.
const TableFile& table(const std::string& code) {
    static std::map<std::string, TableFile> read;
    auto it = read.find(code);
    if (it != read.end()) return it->second;
    TableFile t;
    // Binary mode turns off newline translation, so a carriage return before the line feed would
    // stay at the end of the text.
    std::ifstream in(table_file(code), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines that begin with a semicolon hold no row and are left out of the
        // key list.
        if (line.empty() || line.front() == ';') continue;
        const auto tab = line.find('\t');
        // Without a tab, find gives npos and the whole line becomes the key. The key is still
        // listed, but it gets no text and text_of reports it as missing.
        const std::string key = line.substr(0, tab);
        t.keys.push_back(key);
        // Only the first tab separates key and text, so a later one belongs to the text. emplace
        // leaves an existing entry alone, so the first of two rows with the same key gives the
        // text.
        if (tab != std::string::npos) t.text.emplace(key, line.substr(tab + 1));
    }
    return read.emplace(code, std::move(t)).first->second;
}

// A missing row gives a marker instead of throwing, so the failing check can print which key was
// absent. The marker holds a space inside its brackets, which keeps placeholders() from taking it
// for a placeholder.
std::string text_of(const std::string& code, const std::string& key) {
    const auto& t = table(code).text;
    const auto it = t.find(key);
    return it == t.end() ? std::string("<missing ") + key + ">" : it->second;
}

// Copies the keys into std::string, so that the list has the same type as TableFile::keys and can
// be compared with it directly.
std::vector<std::string> all_keys() { return {kTextKeys.begin(), kTextKeys.end()}; }

// Cuts at each separator and keeps empty pieces, so the number of pieces is the number of
// separators plus one: "a##b" gives "a", "" and "b", and an empty text gives one empty piece. The
// line break tests rely on this to see blank lines.
std::vector<std::string> split(const std::string& text, char sep = '#') {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(sep, start);
        // For the last piece end is npos, and the oversized count is cut down by substr to
        // whatever is left of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// An empty part is found in any string, so a check for a name says something only if that name is
// not empty.
bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The placeholders of a text in the order they stand.
std::vector<std::string> placeholders(const std::string& text) {
    // Built once, since compiling a std::regex is slow and this runs for every row of every table.
    // A name may hold only letters, digits and underscores: "<NA_king> <NUM>" gives NA_king and
    // NUM, while brackets around a space are passed over.
    static const std::regex bracket("<([A-Za-z0-9_]+)>");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), bracket); it != std::sregex_iterator(); ++it) {
        // Group 1 is the name without its brackets.
        names.push_back((*it)[1]);
    }
    return names;
}

// Takes its argument by value, so the caller's list keeps its order.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The placeholders that only a caller fills in, in the order they stand.
std::vector<std::string> value_placeholders(const std::string& text) {
    // Names of people and things may change places in a translated sentence, so those are compared
    // sorted. The four value names picked out here are compared in the order they stand.
    std::vector<std::string> out;
    for (const std::string& name : placeholders(text)) {
        if (name == "NUM" || name == "TIME" || name == "CLASS1" || name == "CLASS2") out.push_back(name);
    }
    return out;
}

// The numbers written in digits ("1.000" is one thousand), in the order they stand.
std::vector<long> numbers(const std::string& text) {
    // A dot counts as part of the number only when exactly three digits are matched after it.
    // "1.000" is one match, "12.5" gives 12 and 5, and "1,000" gives 1 and 0 because a comma ends
    // the number.
    static const std::regex number("[0-9]+(\\.[0-9]{3})*");
    std::vector<long> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        std::string digits = it->str();
        // The dots have to go before the conversion, as std::stol stops at the first character
        // that is not a digit and would read "1.000" as 1.
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        out.push_back(std::stol(digits));
    }
    return out;
}

// The letters of a UTF-8 text.
std::u32string letters(const std::string& text) {
    // Decodes by the lead byte, which tells how many bytes follow and how many of its own bits
    // belong to the letter. It takes well-formed UTF-8 for granted. The bytes C3 B1, for example,
    // give one extra byte, and 0x03 shifted left by six joined with 0x31 is U+00F1.
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : b < 0xe0 ? 1 : b < 0xf0 ? 2 : 3;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
        // The bound on the index keeps a sequence cut short at the end of the text from being read
        // past it.
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3f);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Turns one letter back into UTF-8 for the failure messages. It writes at most three bytes, so the
// letter must lie below U+10000. U+2026 becomes E2 80 A6.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    return s;
}

// Points the game's asset folder at the build's for one test.
class BuiltAssets : public pelg::test::AssetDirOverride {
public:
    BuiltAssets() : AssetDirOverride(kBuiltAssets) {}
};

// The tests on this fixture write language, font and gender into globals shared by the whole
// program, so the game state is reset both before and after each of them.
class LoadedTable : public ::testing::Test {
protected:
    void SetUp() override { reset_game_state(); }
    void TearDown() override { reset_game_state(); }
    // The code has to be set first, because get_language takes no argument and finds the language
    // to load in the globals.
    void load(const std::string& code) {
        language_globals().language = code;
        get_language();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so both resets and the
    // test body run with the build's asset folder in place.
    BuiltAssets assets_;
};

// ---- the keys

TEST(TranslationTables, EveryTableHoldsTheKeyListInItsOrderAndReadsWithoutABadLine) {
    // Each table is read twice: by the plain reader above, which shows order and duplicates, and
    // by the game's own loader, which reports how many lines it skipped and how many rows it
    // added.
    for (const std::string& code : kLanguages) {
        EXPECT_EQ(table(code).keys, all_keys()) << code;
        Map loaded;
        TextTableRead read;
        ASSERT_TRUE(load_text_table(table_file(code), loaded, &read)) << code;
        EXPECT_EQ(read.skipped, 0) << code;
        // 554 is the sum of the group sizes in the next test. A new row changes this number, its
        // group's size and the table size expected after loading.
        EXPECT_EQ(read.added, 554) << code;
    }
}

TEST(TranslationTables, TheKeyListHasItsTwentyThreeGroupsEachTogether) {
    const std::vector<std::pair<std::string, int>> groups = {
        {"MM", 13}, {"OP", 8},  {"NA", 38}, {"CV", 15}, {"CS", 18}, {"IN", 7},  {"EN", 24}, {"TU", 21},
        {"MI", 33}, {"WM", 33}, {"CH", 21}, {"CA", 48}, {"AB", 60}, {"WP", 50}, {"AR", 20}, {"SE", 5},
        {"BO", 1},  {"QU", 42}, {"CC", 5},  {"LV", 23}, {"GO", 8},  {"AC", 37}, {"AM", 24}};
    std::vector<std::pair<std::string, int>> found;
    for (std::string_view key : kTextKeys) {
        const std::string prefix(key.substr(0, 2));
        // A new entry starts whenever the prefix differs from that of the key before. A group
        // split in two would thus appear twice in the result, and the comparison would fail even
        // though the totals were right.
        if (found.empty() || found.back().first != prefix) found.emplace_back(prefix, 0);
        ++found.back().second;
    }
    EXPECT_EQ(found, groups);
    // A set drops repeats, so equal sizes mean that no key is listed twice.
    EXPECT_EQ(std::set<std::string_view>(kTextKeys.begin(), kTextKeys.end()).size(), kTextKeys.size());
}

TEST_F(LoadedTable, EachLanguageLoadsAllItsRowsAndLeavesNoRowOfTheOneBefore) {
    // Spanish comes round a second time, after English, so loading is also tried for a language
    // that was already loaded once.
    for (const std::string code : {"de", "es", "fr", "en", "es"}) {
        load(code);
        EXPECT_EQ(language_globals().language, code);
        // The size together with the text of every key pins the loaded table down completely: a
        // leftover row would raise the count or show the wrong text.
        EXPECT_EQ(language_globals().textfile.size(), 554) << code;
        for (std::string_view key : kTextKeys) {
            EXPECT_EQ(text_get(key), text_of(code, std::string(key))) << code << " " << key;
        }
    }
}

TEST_F(LoadedTable, NoTextReadsUndefinedOrKeepsANameAfterExpansionInAnyLanguage) {
    // The value placeholders are not in this pattern, because the test passes a single value and a
    // row such as the class change takes two.
    static const std::regex name_left("<(PLAYER|NA_[A-Za-z0-9]+|CV_[A-Za-z0-9]+)>");
    for (const std::string& code : kLanguages) {
        load(code);
        // A text may name the player, and that name depends on the gender, so each row is expanded
        // once for either setting.
        for (int gender : {0, 1}) {
            progression_globals().gender = gender;
            for (std::string_view key : kTextKeys) {
                const std::string out = convert_string(text_get(key), Value(7));
                EXPECT_FALSE(contains(out, "undefined")) << code << " " << key << ": " << out;
                EXPECT_FALSE(std::regex_search(out, name_left)) << code << " " << key << ": " << out;
            }
        }
    }
}

TEST_F(LoadedTable, LoadingMakesTheMainTextFontCurrentAfterAnyOther) {
    for (const std::string& code : kLanguages) {
        // A different font and font number are set before each load, so the checks below can pass
        // only if loading itself changes them.
        gfx::draw_set_font(gfx::font_label);
        language_globals().lang_font = 5;
        load(code);
        EXPECT_EQ(gfx::draw_get_font(), gfx::font_text) << code;
        EXPECT_EQ(language_globals().lang_font, 0) << code;
    }
}

// ---- rows quoted word for word

TEST(TranslationTables, QuotedRowsStandAsTheyAreQuoted) {
    struct Quoted {
        const char* key;
        std::vector<std::string> texts;  // English, German, Spanish, French
    };
    // The word Français is cut into two literals because a hex escape runs on over every hex digit
    // that follows, and the "a" after \xA7 is one. In Español the next letter is "o", which ends
    // the escape by itself. The German MI_hint00 is compared with its own text, so its entry only
    // fills the column.
    const std::vector<Quoted> quoted = {
        {"OP_english", {"English", "English", "English", "English"}},
        {"OP_german", {"Deutsch", "Deutsch", "Deutsch", "Deutsch"}},
        {"OP_espanol", {"Espa\xC3\xB1ol", "Espa\xC3\xB1ol", "Espa\xC3\xB1ol", "Espa\xC3\xB1ol"}},
        {"OP_francais",
         {"Fran\xC3\xA7"
          "ais",
          "Fran\xC3\xA7"
          "ais",
          "Fran\xC3\xA7"
          "ais",
          "Fran\xC3\xA7"
          "ais"}},
        {"AC_locked", {"---Locked---", "---Nicht erreicht---", "---No conseguido---", "---Pas atteint---"}},
        {"AM_submitscore", {"Submit Score", "Punktzahl#Eintragen", "Guardar#puntos", "Envoie ton#R\xC3\xA9sultat"}},
        {"AM_pausearcade", {"Save & Quit", "Speichern#& Beenden", "Guardar#& Cerrar", "Sauvegarder#& Quitter"}},
        {"MI_hint00", {"You can skip the tutorial in the pause menu.", text_of("de", "MI_hint00"), "", ""}},
    };
    for (const Quoted& q : quoted) {
        for (std::size_t l = 0; l < kLanguages.size(); ++l) {
            EXPECT_EQ(text_of(kLanguages[l], q.key), q.texts[l]) << kLanguages[l] << " " << q.key;
        }
    }
    // This is the real check on the German hint: it must hold some text, while the Spanish and
    // French ones are expected to be empty.
    EXPECT_FALSE(text_of("de", "MI_hint00").empty());
    for (const std::string& code : kLanguages) {
        for (int n = 1; n <= 5; ++n) {
            // The five arcade difficulty captions are the bare digits: AM_difficulty03 reads "3"
            // in each language.
            EXPECT_EQ(text_of(code, "AM_difficulty0" + std::to_string(n)), std::to_string(n)) << code;
        }
    }
}

TEST(TranslationTables, ExactlyTheNamedRowsEqualTheEnglishOnes) {
    const std::vector<std::string> everywhere = {
        "OP_english",          "OP_german",          "OP_espanol",        "OP_francais",
        "NA_wilbert",          "NA_wilma",           "NA_queen",          "NA_sword",
        "NA_kingdom",          "NA_crystal",         "NA_classninjam",    "NA_classninjaf",
        "CS_difficulty02",     "WM_levelforestboss", "WM_levelruinsboss", "WM_levelseaboss",
        "WM_levelhiddentower", "WP_naginata",        "GO_gamecircle",     "AM_difficulty01",
        "AM_difficulty02",     "AM_difficulty03",    "AM_difficulty04",   "AM_difficulty05"};
    const std::map<std::string, std::vector<std::string>> own = {
        {"de", {"NA_classpaladinm", "NA_classpaladinf", "CV_level",      "CV_jewels",        "CV_items",  "CV_agility",
                "CV_chance",        "CV_cooldown",      "CV_radius",     "WM_leveltutorial", "CA_bank",   "CA_mastered",
                "CA_name",          "CA_attribute",     "AB_shadowdog",  "AB_regeneration",  "WP_hammer", "WP_chaosorb",
                "AR_titania",       "GO_achievements",  "GO_gamecenter", "AM_highscore"}},
        {"es",
         {"NA_classnoblem", "NA_classnoblef", "CV_exp", "CV_agility", "CV_cooldown", "WM_leveltutorial",
          "AM_highscore"}},
        {"fr", {"MM_options",       "NA_king",          "NA_classnoblem",   "NA_classnoblef",  "NA_classprince",
                "NA_classpaladinm", "NA_classacolytem", "NA_classacolytef", "NA_classsaintm",  "NA_classmagem",
                "NA_classmagef",    "CV_defense",       "CV_exp",           "CV_items",        "CV_agility",
                "CV_chance",        "CV_cooldown",      "CV_radius",        "CA_attack",       "CA_defense",
                "CA_attribute",     "AB_persuasion",    "AB_charge",        "AB_purification", "AR_titania",
                "GO_options",       "GO_gamecenter"}},
    };
    // The sizes follow from the lists: 24 shared rows plus 22 for German, 7 for Spanish and 27 for
    // French. Both lists go into one set, so a key entered twice, or in both of them, makes the
    // size fall short.
    const std::map<std::string, std::size_t> counts = {{"de", 46}, {"es", 31}, {"fr", 51}};
    for (const std::string& code : kTranslations) {
        std::set<std::string> want(everywhere.begin(), everywhere.end());
        want.insert(own.at(code).begin(), own.at(code).end());
        EXPECT_EQ(want.size(), counts.at(code)) << code;
        std::set<std::string> equal;
        for (std::string_view key : kTextKeys) {
            const std::string k(key);
            if (text_of(code, k) == text_of("en", k)) equal.insert(k);
        }
        // Comparing whole sets works in both directions. A row left in English without being named
        // fails, and so does a named row that has since been translated.
        EXPECT_EQ(equal, want) << code;
    }
}

// ---- placeholders

TEST(TranslationTables, EveryRowHoldsThePlaceholdersOfItsEnglishRowSaveTheNamedOnes) {
    using Names = std::vector<std::string>;
    // Rows whose translation names the story's people and things otherwise.
    const std::map<std::pair<std::string, std::string>, Names> differ = {
        {{"fr", "IN_intro01"}, {"NA_horde"}},
        {{"de", "IN_intro03"}, {"NA_crystal", "NA_king", "NA_kingdom"}},
        {{"es", "IN_intro03"}, {"NA_crystal", "NA_kingdom"}},
        {{"fr", "IN_intro05"}, {"NA_crystal", "NA_crystal", "NA_king"}},
    };
    for (const std::string& code : kTranslations) {
        for (std::string_view key : kTextKeys) {
            const std::string k(key);
            const std::string text = text_of(code, k);
            const std::string english = text_of("en", k);
            const auto it = differ.find({code, k});
            // The exceptions are compared with a sorted list, so their names must be written in
            // sorted order. Repeats count: the French IN_intro05 needs NA_crystal twice.
            const Names want = it == differ.end() ? sorted(placeholders(english)) : it->second;
            EXPECT_EQ(sorted(placeholders(text)), want) << code << " " << k << ": " << text;
            // The values a caller passes stand in the same order as in English.
            EXPECT_EQ(value_placeholders(text), value_placeholders(english)) << code << " " << k;
        }
    }
    // The closing page names the brother first in German and Spanish, the sister first in
    // English and French.
    for (const auto& [code, first] : std::vector<std::pair<std::string, std::string>>{
             {"en", "NA_wilma"}, {"de", "NA_wilbert"}, {"es", "NA_wilbert"}, {"fr", "NA_wilma"}}) {
        // The check above compares sorted names and is blind to their order, so the row whose
        // order differs between languages is looked at here.
        EXPECT_EQ(placeholders(text_of(code, "EN_ending03")).front(), first) << code;
    }
    // No name or label row brings in a placeholder of its own.
    for (const std::string& code : kLanguages) {
        for (std::string_view key : kTextKeys) {
            if (key.substr(0, 3) != "NA_" && key.substr(0, 3) != "CV_") continue;
            EXPECT_TRUE(placeholders(text_of(code, std::string(key))).empty()) << code << " " << key;
        }
    }
}

TEST_F(LoadedTable, ThePrincessIsNamedInEveryPlayerRowAndTheIntroNamesWhatItShould) {
    for (const std::string& code : kLanguages) {
        load(code);
        // With gender 1 the player is the princess, so the rows below must show the text of
        // NA_wilma and not that of NA_wilbert.
        progression_globals().gender = 1;
        const std::string wilma = text_get("NA_wilma");
        for (const char* key : {"SE_poisoned", "SE_paralysed", "SE_confused", "SE_blinded", "SE_slowed",
                                "LV_lamppost01", "LV_heat01", "LV_heat02", "LV_heat03", "LV_heat04"}) {
            const std::string out = convert_string(text_get(key));
            EXPECT_TRUE(contains(out, wilma)) << code << " " << key << ": " << out;
            EXPECT_FALSE(contains(out, text_get("NA_wilbert"))) << code << " " << key;
        }
    }
    load("es");
    const std::string third = convert_string(text_get("IN_intro03"));
    EXPECT_TRUE(contains(third, text_get("NA_kingdom")));
    EXPECT_TRUE(contains(third, text_get("NA_crystal")));
    // The search is for a substring, so the Spanish word for the king must not occur inside
    // another word of the sentence either.
    EXPECT_FALSE(contains(third, text_get("NA_king")));
    EXPECT_FALSE(contains(third, text_get("NA_sword")));
    load("fr");
    EXPECT_TRUE(contains(convert_string(text_get("IN_intro01")), "La Horde"));
    EXPECT_EQ(text_get("NA_horde"), "La Horde");
}

TEST_F(LoadedTable, ValuesAreFilledInWhereTheEnglishRowTakesThem) {
    for (const std::string& code : kLanguages) {
        load(code);
        const std::string change = convert_string(text_get("CC_classchange"), Value("AAA"), Value("BBB"));
        // The first value passed must turn up ahead of the second in each language, so a
        // translation cannot swap the old and the new class.
        EXPECT_LT(change.find("AAA"), change.find("BBB")) << code << ": " << change;
        // Seven lines mean six line break marks in the row.
        EXPECT_EQ(split(change).size(), 7u) << code;
        EXPECT_TRUE(contains(convert_string(text_get("QU_time"), Value("9:00")), "9:00")) << code;
        for (int n = 1; n <= 12; ++n) {
            // The number is padded to two digits, giving CH_challenge03desc and
            // CH_challenge12desc.
            const std::string key = std::string("CH_challenge") + (n < 10 ? "0" : "") + std::to_string(n) + "desc";
            const std::string out = convert_string(text_get(key), Value(33));
            // 33 serves as a marker. Challenges 3 and 5 take no value, so it must not appear in
            // them, and the ten others must show it.
            EXPECT_EQ(contains(out, "33"), n != 3 && n != 5) << code << " " << key;
            EXPECT_FALSE(contains(out, "<TIME>")) << code << " " << key;
        }
    }
}

// ---- captions and labels that screens compare

TEST(TranslationTables, CaptionsThatScreensTellApartDifferInEveryTable) {
    const std::vector<std::vector<std::string>> groups = {
        {"MM_story", "MM_arcade", "MM_options"},
        {"WM_levelmeadow", "WM_levelforest", "WM_levelcave", "WM_levelhaunted", "WM_levelruins", "WM_levelgraveyard",
         "WM_levelswamp", "WM_levelsea", "WM_leveldesert", "WM_levelsnowfield", "WM_leveltemple", "WM_leveltower",
         "WM_levelhorde", "AM_pausearcade", "AM_submitscore"},
    };
    for (const std::string& code : kLanguages) {
        for (const auto& group : groups) {
            std::set<std::string> texts;
            // Equal captions collapse into one entry, so the set is as large as the group only if
            // all its texts differ.
            for (const std::string& key : group) texts.insert(text_of(code, key));
            EXPECT_EQ(texts.size(), group.size()) << code << " " << group.front();
        }
        // The main menu and the pause menu have separate keys for this caption, and both must read
        // the same.
        EXPECT_EQ(text_of(code, "MM_options"), text_of(code, "GO_options")) << code;
    }
}

TEST(TranslationTables, NoAchievementReadsAsTheLockedLabel) {
    for (const std::string& code : kLanguages) {
        const std::string locked = text_of(code, "AC_locked");
        for (std::string_view key : kTextKeys) {
            if (key.substr(0, 3) != "AC_" || key == "AC_locked") continue;
            EXPECT_NE(text_of(code, std::string(key)), locked) << code << " " << key;
        }
    }
}

TEST(TranslationTables, ClassNamesTakeTwoFormsWhereEachLanguageHasThem) {
    // The thirteen pairs beside the noble line's princes and kings.
    const std::vector<std::string> pairs = {"noble",   "rogue", "thief", "ninja",     "fighter", "knight", "paladin",
                                            "acolyte", "monk",  "saint", "trickster", "mage",    "wizard"};
    // These are the numbers of pairs, out of the thirteen, whose male and female texts differ. The
    // test fixes how many there are, not which ones.
    const std::map<std::string, int> two_forms = {{"en", 0}, {"de", 7}, {"es", 8}, {"fr", 7}};
    for (const std::string& code : kLanguages) {
        int two = 0;
        for (const std::string& name : pairs) {
            two += text_of(code, "NA_class" + name + "m") != text_of(code, "NA_class" + name + "f") ? 1 : 0;
        }
        EXPECT_EQ(two, two_forms.at(code)) << code;
        // The royal titles are checked separately because their keys do not follow the pattern of
        // one name ending in "m" or "f".
        EXPECT_NE(text_of(code, "NA_classprince"), text_of(code, "NA_classprincess")) << code;
        EXPECT_NE(text_of(code, "NA_classking"), text_of(code, "NA_classqueen")) << code;
    }
}

// ---- line breaks, spaces, speech and numbers

TEST(TranslationTables, LineBreaksFollowTheEnglishRowsSaveTheNamedOnes) {
    // Rows that break where the English row keeps one line.
    const std::set<std::pair<std::string, std::string>> broken = {
        {"de", "AM_submitscore"},       {"es", "AM_submitscore"},       {"fr", "AM_submitscore"},
        {"de", "AM_pausearcade"},       {"es", "AM_pausearcade"},       {"fr", "AM_pausearcade"},
        {"de", "CS_difficultytitle"},   {"es", "CS_difficultytitle"},   {"fr", "CH_challengebutton01"},
        {"es", "CH_challengebutton02"}, {"fr", "CH_challengebutton02"}, {"de", "AB_speedboostdesc"},
        {"de", "AB_chargedesc"},        {"de", "AB_luckydevildesc"}};
    for (const std::string& code : kTranslations) {
        for (std::string_view key : kTextKeys) {
            const std::string k(key);
            const std::string text = text_of(code, k);
            const std::string english = text_of("en", k);
            const auto marks = [](const std::string& s) { return std::count(s.begin(), s.end(), '#'); };
            // A named row must have exactly one break with text on both sides of it, and its
            // English row none. If such a row loses its break, its entry has to leave the list.
            if (broken.count({code, k})) {
                EXPECT_EQ(marks(english), 0) << k;
                EXPECT_EQ(marks(text), 1) << code << " " << k;
                for (const std::string& line : split(text)) EXPECT_FALSE(line.empty()) << code << " " << k;
            } else {
                EXPECT_EQ(split(text).size(), split(english).size()) << code << " " << k << ": " << text;
                // An empty line stays where English leaves one.
                const auto lines = split(text), english_lines = split(english);
                // The EXPECT above does not stop the test when the line counts differ, so the loop
                // runs only over the lines both texts have.
                for (std::size_t i = 0; i < std::min(lines.size(), english_lines.size()); ++i) {
                    // This hint is empty in Spanish and French but not in English. Its line count
                    // still agrees, because split gives one piece for an empty text.
                    if (key == "MI_hint00") continue;
                    EXPECT_EQ(lines[i].empty(), english_lines[i].empty()) << code << " " << k << " line " << i;
                }
            }
        }
    }
}

TEST(TranslationTables, SpacesAtEitherEndAndSpokenWordsAreAsInEnglish) {
    for (const std::string& code : kTranslations) {
        for (std::string_view key : kTextKeys) {
            const std::string k(key);
            const std::string text = text_of(code, k);
            const std::string english = text_of("en", k);
            // front() and back() must not be called on an empty string, and the Spanish and French
            // MI_hint00 are empty.
            if (text.empty()) continue;
            // A space at the end must match the English row, whereas one at the start is not
            // accepted in a translation at all.
            EXPECT_EQ(text.back() == ' ', english.back() == ' ') << code << " " << k;
            EXPECT_NE(text.front(), ' ') << code << " " << k;
            int marks = 0;
            // Speech is marked by two apostrophes on either side, so the marks must come in pairs.
            // The search moves on by two, so four apostrophes in a row count as two marks and not
            // three.
            for (auto at = text.find("''"); at != std::string::npos; at = text.find("''", at + 2)) ++marks;
            EXPECT_EQ(marks % 2, 0) << code << " " << k;
        }
    }
}

TEST(TranslationTables, ChallengeQuestAndAchievementNumbersAreTheEnglishOnes) {
    for (const std::string& code : kTranslations) {
        for (std::string_view key : kTextKeys) {
            const std::string k(key);
            const std::vector<long> english = numbers(text_of("en", k));
            const std::vector<long> text = numbers(text_of(code, k));
            // rfind with position 0 tests whether the key starts with the prefix. Challenge
            // descriptions must hold the same numbers in the same order as in English.
            if (k.rfind("CH_challenge", 0) == 0 && k.size() > 4 && k.compare(k.size() - 4, 4, "desc") == 0) {
                EXPECT_EQ(text, english) << code << " " << k;
            } else if (k.rfind("QU_", 0) == 0 || k.rfind("AC_", 0) == 0) {
                if (code == "fr") {
                    EXPECT_EQ(text, english) << code << " " << k;
                } else {
                    // German and Spanish may write small counts as words.
                    std::vector<long> rest = english;
                    // Each number found uses up one equal number of the English row. With 1 and 10
                    // in English, a text holding only 10 passes, but one holding 10 twice fails.
                    for (long n : text) {
                        const auto at = std::find(rest.begin(), rest.end(), n);
                        // This has to be an ASSERT, since erasing the end iterator in the line
                        // below would be undefined. It ends the whole test at the first stray
                        // number.
                        ASSERT_NE(at, rest.end()) << code << " " << k << " has " << n;
                        rest.erase(at);
                    }
                }
            }
        }
    }
    // The blindness hint gives its figure only in English and French.
    EXPECT_TRUE(contains(text_of("en", "MI_hint13"), "50%"));
    EXPECT_TRUE(contains(text_of("fr", "MI_hint13"), "50%"));
    EXPECT_TRUE(numbers(text_of("de", "MI_hint13")).empty());
    EXPECT_TRUE(numbers(text_of("es", "MI_hint13")).empty());
    // The pocket holds 999 in every help page.
    for (const std::string& code : kLanguages) EXPECT_TRUE(contains(text_of(code, "CA_tutorial05"), "999")) << code;
}

// ---- room on screen

// The game's text font opened from the built assets for one test.
class BuiltFont {
public:
    BuiltFont() { gfx::fonts().set_file(kBuiltAssets + "fonts/DejaVuSans.ttf"); }
    // The font bank is shared by the whole program, and the destructor resets its file even when
    // an ASSERT leaves the test early.
    ~BuiltFont() { gfx::fonts().set_file(""); }
};

// One kind of place on screen together with the rows drawn there. The name in "what" is used only
// in failure messages.
struct Room {
    std::string what;
    std::vector<std::string> keys;
    double wrap;        // the width the screen wraps at (0: never wraps)
    std::size_t lines;  // the most lines the screen has room for
    double widest;      // the widest line it has room for
};

std::vector<std::string> keys_of(const std::string& prefix, const std::string& tail = "") {
    std::vector<std::string> out;
    for (std::string_view key : kTextKeys) {
        const std::string k(key);
        if (k.rfind(prefix, 0) != 0) continue;
        // Without a tail, keys holding "desc" or "tip" are dropped, which leaves the names. With a
        // tail, only keys ending in it stay, so "desc" does not pick up keys ending in
        // "descarcade". The length is tested first because the unsigned subtraction would wrap
        // around for a key shorter than the tail.
        if (tail.empty() ? contains(k, "desc") || contains(k, "tip")
                         : (k.size() < tail.size() || k.compare(k.size() - tail.size(), tail.size(), tail) != 0))
            continue;
        out.push_back(k);
    }
    return out;
}

TEST(TranslationTables, ShortTextsFitWhereTheScreensDrawThem) {
    BuiltFont font;
    // The limits below are measured with this font, so without it the results would say nothing
    // about the screens.
    ASSERT_TRUE(gfx::fonts().available(gfx::font_text));
    std::vector<std::string> abilities = keys_of("AB_");
    const std::vector<Room> rooms = {
        // the merchant's name column wraps at 180 and has room for two lines
        {"equipment name", keys_of("WP_", ""), 180, 2, 180},
        {"armor name", keys_of("AR_", ""), 180, 2, 180},
        // the trainer's and the class change's panels: a name above, the description below
        {"ability name", abilities, 0, 1, 340},
        {"ability description", keys_of("AB_", "desc"), 312, 4, 312},
        {"ability description", keys_of("AB_", "descarcade"), 312, 4, 312},
        // a quest row wraps at 640 and has one line above its progress bar
        {"quest", keys_of("QU_", ""), 640, 1, 640},
        // the wide buttons of the main and pause menus
        {"menu button",
         {"MM_story", "MM_arcade", "MM_options", "GO_restartlevel", "GO_worldmap", "GO_herosheet", "GO_achievements",
          "GO_options", "GO_mainmenu", "AM_startover"},
         0,
         1,
         420},
        // the save slots' small buttons (one or two lines each) and the delete button below
        {"slot button", {"MM_newgame", "MM_loadgame", "MM_deletefile"}, 0, 2, 88},
        {"delete button", {"MM_deletegame", "MM_confirm"}, 0, 1, 170},
        // the achievement list's bars, ten pieces of 64 pixels
        {"achievement", keys_of("AC_", ""), 0, 1, 600},
        // the difficulty buttons
        {"difficulty", {"CS_difficulty01", "CS_difficulty02", "CS_difficulty03", "CS_difficulty04"}, 0, 1, 170},
    };
    for (const std::string& code : kLanguages) {
        for (const Room& room : rooms) {
            // An empty list would pass without checking anything, for example after a key prefix
            // was renamed.
            ASSERT_FALSE(room.keys.empty()) << room.what;
            for (const std::string& key : room.keys) {
                const std::string text = convert_string(text_of(code, key));
                const gfx::TextBlock block = gfx::layout_text(gfx::font_text, text, -1, room.wrap);
                EXPECT_LE(block.lines.size(), room.lines) << code << " " << room.what << " " << key << ": " << text;
                // Where the room does not wrap, a long caption still counts as one line, so only
                // this width check can catch it.
                EXPECT_LE(block.width, room.widest) << code << " " << room.what << " " << key << ": " << text;
            }
        }
    }
}

// ---- letters and the font

// The letters each table may use beyond ASCII.
const std::map<std::string, std::u32string> kBeyondAscii = {
    {"en", U"\u00e7\u00f1"},
    {"de", U"\u00e7\u00f1\u00c4\u00d6\u00dc\u00df\u00e4\u00f6\u00fc\u2026"},
    {"es", U"\u00e7\u00f1\u00a1\u00bf\u00c1\u00cd\u00d3\u00da\u00e1\u00e9\u00ed\u00f3\u00fa\u00fc\u2026"},
    {"fr", U"\u00e7\u00f1\u00c0\u00c9\u00ce\u00e0\u00e2\u00e8\u00e9\u00ea\u00ee\u00f4\u00f9\u00fb"},
};

bool ascii_allowed(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // The list is narrow on purpose of the check: a double quote is refused, for example, since
    // speech is written with two apostrophes. The signs #, <, > and _ are let through here because
    // line breaks and placeholders need them.
    return std::u32string_view(U" !%&'(),-./:;?#<>_").find(c) != std::u32string_view::npos;
}

TEST(TranslationTables, EveryTableUsesOnlyItsLanguagesLetters) {
    for (const std::string& code : kLanguages) {
        // The letters ç and ñ are allowed in all four tables, because each one lists Français and
        // Español under the languages' own names.
        const std::u32string& beyond = kBeyondAscii.at(code);
        for (std::string_view key : kTextKeys) {
            const std::string text = text_of(code, std::string(key));
            for (char32_t c : letters(text)) {
                const bool ok = ascii_allowed(c) || beyond.find(c) != std::u32string::npos;
                EXPECT_TRUE(ok) << code << " " << key << " uses U+" << std::hex << static_cast<unsigned>(c) << " ("
                                << utf8(c) << ")";
            }
            // The marks of line breaks and placeholders stand for nothing else.
            std::string rest = std::regex_replace(text, std::regex("<[A-Za-z0-9_]+>"), "");
            // Whole placeholders have been cut out by now, so a bracket or underscore still
            // standing belongs to a broken one, such as "<NUM" without its end or a name with a
            // space in it.
            EXPECT_EQ(rest.find_first_of("<>_"), std::string::npos) << code << " " << key;
        }
    }
}

TEST(TranslationTables, TheBundledFontDrawsEveryLetterOfEveryTable) {
    // A bank of its own leaves the shared one untouched, so nothing has to be put back afterwards.
    gfx::FontBank bank;
    bank.set_file(kBuiltAssets + "fonts/DejaVuSans.ttf");
    const gfx::FontId font = bank.add("fnt_text", 24);
    ASSERT_TRUE(bank.available(font));
    std::set<char32_t> used;
    for (const std::string& code : kLanguages) {
        for (std::string_view key : kTextKeys) {
            for (char32_t c : letters(text_of(code, std::string(key)))) used.insert(c);
        }
        // Letters a table may use but does not use yet are tested too, so a later change of
        // wording within the allowed set cannot meet a missing glyph.
        for (char32_t c : kBeyondAscii.at(code)) used.insert(c);
    }
    for (char32_t c : used) {
        // A space needs no visible shape, and # marks a line break and is not drawn as a letter.
        if (c == ' ' || c == '#') continue;
        EXPECT_TRUE(bank.has_glyph(font, c)) << "U+" << std::hex << static_cast<unsigned>(c) << " (" << utf8(c) << ")";
    }
    // A letter no table uses is told apart, so the check can fail.
    EXPECT_FALSE(bank.has_glyph(font, U'\u4e00'));
}

}  // namespace
}  // namespace pelg::translations::test
