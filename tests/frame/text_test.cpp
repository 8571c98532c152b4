// Text lookup, placeholder expansion, language choice and the reading of table files,
// on small tables of our own (the English table itself is tested in
// english_table_test.cpp).
#include "frame/text.hpp"
#include "progression/hero_index.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "state/language_globals.hpp"
#include "game/game_state.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/font.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/asset_dir_override.hpp"

namespace pelg::test {
namespace {

// Creates the folders on the way to the file. Binary mode keeps each byte as given, which matters
// for the tables with damaged bytes and for line ends.
void write_file(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

// Clears first, so a test sees these pairs and no others, and a key left out is truly absent.
void set_table(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    language_globals().textfile.clear();
    for (const auto& [key, text] : pairs) language_globals().textfile.set(Value(key), Value(text));
}

class TextTest : public ::testing::Test {
protected:
    // The table, the language and the gender are globals, so they are reset on both sides: no test
    // depends on the one before it or leaks into the next.
    void SetUp() override { reset_game_state(); }
    void TearDown() override { reset_game_state(); }
};

// ---- text_get

TEST_F(TextTest, TextGetReadsTheCurrentTableAndSaysUndefinedForAnythingElse) {
    set_table({{"MM_touch", "Touch to Start"}, {"MM_empty", ""}});
    EXPECT_EQ(text_get("MM_touch"), "Touch to Start");
    EXPECT_EQ(text_get("MM_empty"), "");
    // Keys match exactly: another case or a trailing space is a different key. An absent key gives
    // the word "undefined", while a present key with an empty text gives the empty text, so the
    // two can be told apart.
    for (const char* absent : {"MM_nothing", "mm_touch", "MM_Touch", "MM_touch ", "", "undefined"}) {
        EXPECT_EQ(text_get(absent), "undefined") << '"' << absent << '"';
    }
    EXPECT_EQ(language_globals().textfile.size(), 2);  // looking up changes nothing
}

// ---- convert_string

struct ConvertCase {
    const char* text;
    int gender;
    // The number of values picks the overload of convert_string: none, one, or two.
    std::vector<Value> values;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it on failure, so it
// must stay in the same namespace as the type.
void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" gender " << c.gender << " with " << c.values.size() << " values";
}

class ConvertStringTest : public TextTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertStringTest, ReplacesTheFixedPlaceholdersInOrder) {
    // Three texts contain placeholders themselves, to pin down the order of replacement.
    // "<NA_kingdom>" becomes "<NA_crystal> Land" and then "Stone Land", because the crystal's turn
    // comes later. "<NA_horde>" keeps its "<NA_king>", whose turn is already over.
    set_table({{"NA_wilbert", "Wil"},
               {"NA_wilma", "Wilma"},
               {"NA_king", "Fred"},
               {"NA_sword", "Blade <NA_sword>"},     // never searched again for itself
               {"NA_kingdom", "<NA_crystal> Land"},  // the crystal comes later: it is expanded
               {"NA_crystal", "Stone"},
               {"NA_horde", "<NA_king>'s foe"},  // the king came earlier: it stays
               {"NA_classknightf", "Knight"},
               {"NA_classprince", "Prince"},
               {"NA_classprincess", "Princess"},
               {"CV_attack", "ATK"},
               {"CV_level", "LVL"}});
    const ConvertCase& c = GetParam();
    // Picks the name for <PLAYER>: 0 takes NA_wilbert and 1 takes NA_wilma.
    progression_globals().gender = c.gender;
    std::string out;
    switch (c.values.size()) {
    case 0:
        out = convert_string(c.text);
        break;
    case 1:
        out = convert_string(c.text, c.values[0]);
        break;
    // Also catches more than two values, but passes on only the first two.
    default:
        out = convert_string(c.text, c.values[0], c.values[1]);
        break;
    }
    EXPECT_EQ(out, c.expected);
}

// Values go in after the names, so their own text is not expanded: "<NUM> for <NA_king>" first
// becomes "<NUM> for Fred", and the value "<NA_king>" then lands in it unchanged. Only the
// brackets that belong to a placeholder vanish, so "<<NUM>>" with 1 gives "<1>".
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertStringTest,
    ::testing::Values(
        // the hero's name by gender
        ConvertCase{"<PLAYER> is poisened!", 0, {}, "Wil is poisened!"},
        ConvertCase{"<PLAYER> is poisened!", 1, {}, "Wilma is poisened!"},
        ConvertCase{"<PLAYER> and <PLAYER>", 1, {}, "Wilma and Wilma"},
        ConvertCase{"<NA_wilbert> and <NA_wilma>", 1, {}, "Wil and Wilma"},
        // names, class names and labels
        ConvertCase{"<NA_classknightf> of <NA_king>: <CV_attack>+", 0, {}, "Knight of Fred: ATK+"},
        ConvertCase{"<NA_classprince>/<NA_classprincess>", 0, {}, "Prince/Princess"},
        ConvertCase{"<CV_level><CV_level>", 0, {}, "LVLLVL"},
        ConvertCase{"<NA_queen>", 0, {}, "undefined"},  // a name the table lacks
        // what a replacement inserts is searched only by the later placeholders
        ConvertCase{"<NA_sword>", 0, {}, "Blade <NA_sword>"}, ConvertCase{"<NA_kingdom>", 0, {}, "Stone Land"},
        ConvertCase{"<NA_horde>", 0, {}, "<NA_king>'s foe"},
        // anything else in angle brackets stays as written
        ConvertCase{"<WM_levelmeadow> <NA_other> <player> <NA_king <>",
                    0,
                    {},
                    "<WM_levelmeadow> <NA_other> <player> <NA_king <>"},
        ConvertCase{"No placeholders at all.#Two lines.", 0, {}, "No placeholders at all.#Two lines."},
        ConvertCase{"", 0, {}, ""},
        // one value: <NUM> and <TIME>
        ConvertCase{"Collect <NUM> Jewels", 0, {Value(20)}, "Collect 20 Jewels"},
        ConvertCase{"Finish in under <NUM>min", 0, {Value("5:30")}, "Finish in under 5:30min"},
        ConvertCase{"<TIME> seconds, <TIME> seconds", 0, {Value(30)}, "30 seconds, 30 seconds"},
        ConvertCase{"<NUM>|<TIME>", 0, {Value(7)}, "7|7"}, ConvertCase{"<<NUM>>", 0, {Value(1)}, "<1>"},
        ConvertCase{"<NUM>", 0, {Value(20.0)}, "20"}, ConvertCase{"<NUM>", 0, {Value(-3)}, "-3"},
        ConvertCase{"<NUM>", 0, {Value(-0.0)}, "0"}, ConvertCase{"<NUM>", 0, {Value(2.5)}, "2.5"},
        ConvertCase{"<NUM>", 0, {Value(7777)}, "7777"},
        ConvertCase{"<NUM> for <NA_king>", 0, {Value("<NA_king>")}, "<NA_king> for Fred"},  // values after names
        ConvertCase{"<CLASS1> stays", 0, {Value("Noble")}, "<CLASS1> stays"},
        // two values: <CLASS1> and <CLASS2>
        ConvertCase{"from <CLASS1> to <CLASS2>!", 0, {Value("Noble"), Value("Prince")}, "from Noble to Prince!"},
        ConvertCase{"<CLASS2><CLASS1><CLASS2>", 0, {Value("a"), Value("b")}, "bab"},
        ConvertCase{"<NUM> and <TIME> stay", 0, {Value(1), Value(2)}, "<NUM> and <TIME> stay"},
        // no value: the value placeholders are shown as they are
        ConvertCase{"<NUM> <TIME> <CLASS1> <CLASS2>", 0, {}, "<NUM> <TIME> <CLASS1> <CLASS2>"}));

TEST(ValueText, WholeNumbersAreWrittenInPlainDigits) {
    EXPECT_EQ(value_text(Value(0)), "0");
    EXPECT_EQ(value_text(Value(999)), "999");
    EXPECT_EQ(value_text(Value(-12.0)), "-12");
    // Default stream formatting would switch to an exponent at this size; a whole number has to
    // keep all sixteen digits.
    EXPECT_EQ(value_text(Value(1e15)), "1000000000000000");
    EXPECT_EQ(value_text(Value(0.1)), "0.1");
    EXPECT_EQ(value_text(Value("4:00")), "4:00");
    EXPECT_EQ(value_text(Value("")), "");
}

// ---- get_language: which table loads, and what `language` holds afterwards

class LanguageTest : public TextTest {
protected:
    // The base class resets the globals first. Each file shares one key with the other and has one
    // of its own, so a lookup shows both which file was loaded and whether the other one left
    // anything behind.
    void SetUp() override {
        TextTest::SetUp();
        write_file(dir_.file("text/en.txt"), "MM_touch\tTouch to Start\nXX_english\tonly in English\n");
        write_file(dir_.file("text/de.txt"), "MM_touch\tZum Starten tippen\nXX_german\tnur auf Deutsch\n");
    }
    // Declared before the override, which needs its path. Destruction runs the other way round, so
    // the override ends while the folder object still exists.
    test::TempDir dir_;
    AssetDirOverride assets_{dir_.path()};
};

struct LanguageCase {
    const char* code;
    // Kept apart from the text because the two can differ: "es" stays stored as "es" although the
    // English pairs are loaded, whereas "pt" is itself replaced by "en".
    const char* stored;  // `language` afterwards
    const char* touch;   // the text of MM_touch afterwards
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "language \"" << c.code << '"'; }

class LanguageCodeTest : public LanguageTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageCodeTest, UnknownCodesLoadEnglishAndAreStoredAsEnglish) {
    const LanguageCase& c = GetParam();
    // A key that neither file holds; it must be gone afterwards, which proves that loading
    // replaces the table and does not add to it.
    set_table({{"QQ_stale", "from before"}});
    language_globals().language = c.code;
    get_language();
    EXPECT_EQ(language_globals().language, c.stored);
    EXPECT_EQ(text_get("MM_touch"), c.touch);
    EXPECT_EQ(text_get("QQ_stale"), "undefined");
}

// A code has to match exactly: other case, region suffixes, spaces and shortened or longer forms
// all count as unknown.
INSTANTIATE_TEST_SUITE_P(
    Codes, LanguageCodeTest,
    ::testing::Values(LanguageCase{"en", "en", "Touch to Start"}, LanguageCase{"de", "de", "Zum Starten tippen"},
                      // Spanish and French have no file here yet: the English pairs, the code kept
                      LanguageCase{"es", "es", "Touch to Start"}, LanguageCase{"fr", "fr", "Touch to Start"},
                      LanguageCase{"pt", "en", "Touch to Start"}, LanguageCase{"EN", "en", "Touch to Start"},
                      LanguageCase{"De", "en", "Touch to Start"}, LanguageCase{"eng", "en", "Touch to Start"},
                      LanguageCase{"deu", "en", "Touch to Start"}, LanguageCase{"de_DE", "en", "Touch to Start"},
                      LanguageCase{"de ", "en", "Touch to Start"}, LanguageCase{" en", "en", "Touch to Start"},
                      LanguageCase{"e", "en", "Touch to Start"}, LanguageCase{"", "en", "Touch to Start"}));

TEST_F(LanguageTest, ALanguageChangeClearsTheTableFirst) {
    LanguageGlobals& g = language_globals();
    g.language = "de";
    get_language();
    EXPECT_EQ(text_get("XX_german"), "nur auf Deutsch");
    // A table that was found is not topped up from the English one: a key it lacks is simply
    // undefined.
    EXPECT_EQ(text_get("XX_english"), "undefined");
    EXPECT_EQ(g.textfile.size(), 2);

    g.language = "en";
    get_language();
    EXPECT_EQ(text_get("MM_touch"), "Touch to Start");
    EXPECT_EQ(text_get("XX_english"), "only in English");
    EXPECT_EQ(text_get("XX_german"), "undefined");
    EXPECT_EQ(g.textfile.size(), 2);

    // Loading the same language twice gives the same table, not twice the pairs.
    get_language();
    EXPECT_EQ(g.textfile.size(), 2);
}

TEST_F(LanguageTest, EveryTableSelectsTheMainTextFont) {
    // The label font has to be usable, so that setting it before each call really moves the font
    // away from the one expected afterwards.
    ASSERT_TRUE(gfx::fonts().valid(gfx::font_label));
    for (const char* code : {"en", "de", "es", "fr", "pt"}) {
        gfx::draw_set_font(gfx::font_label);
        language_globals().language = code;
        get_language();
        EXPECT_EQ(gfx::draw_get_font(), gfx::font_text) << code;
    }
}

// Two fallbacks in a row: "pt" is unknown and becomes "en", and the English file is missing as
// well. The old pairs must still be cleared, or the stale text would show.
TEST_F(TextTest, WithoutAnyTableFileEveryTextIsUndefined) {
    test::TempDir empty;
    AssetDirOverride assets(empty.path());
    set_table({{"MM_touch", "stale"}});
    language_globals().language = "pt";
    get_language();
    EXPECT_EQ(language_globals().language, "en");
    EXPECT_TRUE(language_globals().textfile.empty());
    EXPECT_EQ(text_get("MM_touch"), "undefined");
    // <PLAYER> is still recognised, but its name is looked up in the empty table and comes out as
    // "undefined". A value for which the text has no placeholder is ignored.
    EXPECT_EQ(convert_string("<PLAYER> is here", Value(3)), "undefined is here");
}

TEST_F(TextTest, TablePathFollowsTheAssetFolder) {
    // The folder need not exist, since only the path is put together here.
    AssetDirOverride assets("/some/where");
    EXPECT_EQ(text_table_path("en"), "/some/where/text/en.txt");
    EXPECT_EQ(text_table_path("fr"), "/some/where/text/fr.txt");
}

TEST_F(TextTest, TheLookupForTheGameTablesReadsTheCurrentTable) {
    set_table({{"NA_classnoblem", "Noble"}, {"NA_classprincess", "Princess"}});
    // The game tables take the lookup as an argument, so they can name classes without knowing the
    // language globals.
    const progression::TextLookup lookup = text_lookup();
    EXPECT_EQ(progression::class_name(0, lookup), "Noble");
    EXPECT_EQ(progression::class_name(4, lookup), "Princess");  // noble line, princess, rank 1
    // The key for this class is not among the two set above, so the miss passes through as
    // "undefined".
    EXPECT_EQ(progression::class_name(2, lookup), "undefined");
}

// ---- reading table files

struct LineCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A std::string and not a char pointer, because one case has a zero byte in the middle, where
    // a pointer would end the text.
    std::string line;
    bool added;
    const char* text;  // the stored text when added
};

// Needs no reset of the globals: read_text_table writes only into the map it is given.
class TextTableLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TextTableLineTest, AGoodPairIsAddedAndAnythingElseIsSkipped) {
    const LineCase& c = GetParam();
    Map table;
    // A good line follows each case, so a bad line must cost just itself and not the rest of the
    // file. That line is why the counts are 2 and 0 for a good case and 1 and 1 for a bad one.
    const TextTableRead read = read_text_table(c.line + "\nZZ_after\tstill read\n", table);
    EXPECT_EQ(read.added, c.added ? 2 : 1);
    EXPECT_EQ(read.skipped, c.added ? 0 : 1);
    EXPECT_EQ(table.get(Value("ZZ_after")).text(), "still read");
    if (c.added) {
        EXPECT_EQ(table.get(Value("MM_key")).text(), c.text);
    }
}

// A good line is two capital letters, an underscore, a name of letters and digits, exactly one tab
// and then valid UTF-8 without control characters; one carriage return at the very end is dropped.
// The bad UTF-8 cases are a cut sequence, a stray continuation byte, an overlong form, a surrogate
// (ED A0 80 is U+D800) and a value past U+10FFFF (F4 90 80 80 is U+110000). Some literals are
// split because a hex escape would swallow a following "a" as another digit.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextTableLineTest,
    ::testing::Values(LineCase{"plain", "MM_key\tTouch to Start", true, "Touch to Start"},
                      LineCase{"spaces_kept", "MM_key\t  two spaces each side  ", true, "  two spaces each side  "},
                      LineCase{"hash_is_text", "MM_key\t#New##Game#", true, "#New##Game#"},
                      LineCase{"semicolon_in_text", "MM_key\t; not a comment", true, "; not a comment"},
                      LineCase{"tab_in_text_is_damage", "MM_key\tone\ttwo", false, ""},
                      LineCase{"empty_text", "MM_key\t", true, ""}, LineCase{"crlf", "MM_key\tline\r", true, "line"},
                      LineCase{"utf8",
                               "MM_key\tEspa\xC3\xB1ol Fran\xC3\xA7"
                               "ais \xE2\x80\xA6",
                               true,
                               "Espa\xC3\xB1ol Fran\xC3\xA7"
                               "ais \xE2\x80\xA6"},
                      LineCase{"no_tab", "MM_key Touch", false, ""},
                      LineCase{"space_before_tab", "MM_key \ttext", false, ""},
                      LineCase{"lower_prefix", "mm_key\ttext", false, ""},
                      LineCase{"one_letter_prefix", "M_key\ttext", false, ""},
                      LineCase{"no_underscore", "MMkey\ttext", false, ""}, LineCase{"no_name", "MM_\ttext", false, ""},
                      LineCase{"empty_key", "\ttext", false, ""}, LineCase{"sign_in_name", "MM_k-y\ttext", false, ""},
                      LineCase{"control_character", "MM_key\tbad\x01text", false, ""},
                      LineCase{"nul_byte", std::string("MM_key\tbad\0text", 15), false, ""},
                      LineCase{"lone_carriage_return", "MM_key\tbad\rtext", false, ""},
                      LineCase{"cut_utf8", "MM_key\tbad \xC3", false, ""},
                      LineCase{"stray_continuation", "MM_key\tbad \x80 text", false, ""},
                      LineCase{"overlong_utf8", "MM_key\tbad \xC0\xAF", false, ""},
                      LineCase{"surrogate_utf8", "MM_key\tbad \xED\xA0\x80", false, ""},
                      LineCase{"beyond_unicode", "MM_key\tbad \xF4\x90\x80\x80", false, ""},
                      LineCase{"latin1", "MM_key\tEspa\xF1ol", false, ""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(TextTableFile, CommentsAndEmptyLinesAreNeitherPairsNorDamage) {
    Map table;
    // The text opens with a UTF-8 byte order mark, which must not hide the semicolon of the first
    // comment. A line holding only a carriage return counts as empty, and the last line is read
    // without a line break.
    const TextTableRead read = read_text_table(
        "\xEF\xBB\xBF; a heading\n\nMM_a\tfirst\n;MM_b\tcommented out\n\r\nAC_enemykill03\tKilled 200 Enemies\n"
        "MM_c\tlast line without a break",
        table);
    EXPECT_EQ(read.added, 3);
    EXPECT_EQ(read.skipped, 0);
    EXPECT_EQ(table.get(Value("MM_a")).text(), "first");
    EXPECT_FALSE(table.exists(Value("MM_b")));
    EXPECT_EQ(table.get(Value("AC_enemykill03")).text(), "Killed 200 Enemies");
    EXPECT_EQ(table.get(Value("MM_c")).text(), "last line without a break");
}

TEST(TextTableFile, ASecondLineOfOneKeyIsSkippedAndTheFirstKept) {
    Map table;
    // Unlike setting a key in the map directly, the reader does not overwrite: the repeated line
    // counts as skipped.
    const TextTableRead read = read_text_table("MM_a\tfirst\nMM_a\tsecond\n", table);
    EXPECT_EQ(read.added, 1);
    EXPECT_EQ(read.skipped, 1);
    EXPECT_EQ(table.get(Value("MM_a")).text(), "first");
}

TEST(TextTableFile, RandomBytesNeverCrashAndLoadOnlyWellFormedPairs) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Bytes with a bias toward the characters of the format, so that pairs do form.
    const std::string alphabet = "MMAB_xy01\t\t\n\n\r;# \xC3\xA7\xB1\x80\xFF";
    for (int round = 0; round < 50; ++round) {
        std::string data;
        // The range runs 16 past the last index of the alphabet. Those 16 values stand for "any
        // byte at all", and the others pick a character of the format.
        std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) + 15);
        for (int i = 0; i < 4000; ++i) {
            const int n = pick(rng);
            data += n < static_cast<int>(alphabet.size()) ? alphabet[static_cast<std::size_t>(n)]
                                                          : static_cast<char>(rng() & 0xff);
        }
        Map table;
        read_text_table(data, table);
        for (const auto& [key, text] : table) {
            // Only what reached the map is checked. How many pairs form is left open, because that
            // depends on the random bytes.
            ASSERT_TRUE(key.is_text() && text.is_text());
            EXPECT_EQ(key.text().substr(2, 1), "_");
            // The length 4 is given so that the zero byte belongs to the searched set; without it
            // the string would end before that byte.
            EXPECT_EQ(text.text().find_first_of(std::string("\t\n\r\0", 4)), std::string::npos);
        }
    }
}

TEST_F(TextTest, ADamagedTableFileLoadsItsGoodLines) {
    test::TempDir dir;
    AssetDirOverride assets(dir.path());
    std::string damaged = "MM_touch\tTouch to Start\n";
    damaged += "garbage without a tab\n";
    // The length 19 counts the zero byte and the line break: 6 for the key, 1 tab, 6, 1 zero, 4
    // and 1.
    damaged += std::string("MM_nul\tbroken\0line\n", 19);
    // The lead byte C3 wants a continuation byte but meets the line break, so the line is dropped
    // and the next one must still start in the right place.
    damaged += "MM_cut\tEspa\xC3\n";
    damaged += std::string(100000, 'x') + "\n";  // one very long bad line
    damaged += "MM_story\tAdventure\n";
    damaged += "MM_touch\tsecond copy\n";
    damaged += "MM_options\tOpt";  // the file ends inside a line
    write_file(dir.file("text/en.txt"), damaged);

    language_globals().language = "en";
    get_language();
    // The three are the first MM_touch, MM_story and the unfinished MM_options. The second
    // MM_touch is a repeated key and changes nothing.
    EXPECT_EQ(language_globals().textfile.size(), 3);
    EXPECT_EQ(text_get("MM_touch"), "Touch to Start");
    EXPECT_EQ(text_get("MM_story"), "Adventure");
    EXPECT_EQ(text_get("MM_options"), "Opt");
    EXPECT_EQ(text_get("MM_nul"), "undefined");
    EXPECT_EQ(text_get("MM_cut"), "undefined");
}

// The installed game ships its tables gzip-compressed under their plain names.
TEST_F(TextTest, ACompressedTableLoadsAsThePlainOne) {
    test::TempDir dir;
    AssetDirOverride assets(dir.path());
    const std::string table = "; a comment\nMM_touch\tTouch to Start\nMM_story\tAdventure \n";
    // gzopen creates the file but not its folder.
    std::filesystem::create_directories(dir.file("text"));
    gzFile out = gzopen(dir.file("text/en.txt").c_str(), "wb9");
    ASSERT_NE(out, nullptr);
    // gzwrite returns the number of uncompressed bytes it took, so it is compared with the size of
    // the plain table.
    ASSERT_EQ(gzwrite(out, table.data(), static_cast<unsigned>(table.size())), static_cast<int>(table.size()));
    // Closing writes out the remaining data and the gzip trailer, so it has to come before
    // get_language reads the file.
    ASSERT_EQ(gzclose(out), Z_OK);

    language_globals().language = "en";
    get_language();
    EXPECT_EQ(language_globals().textfile.size(), 2);
    EXPECT_EQ(text_get("MM_touch"), "Touch to Start");
    // The space at the end of the line belongs to the text and survives, just as in a plain file.
    EXPECT_EQ(text_get("MM_story"), "Adventure ");
}

TEST_F(TextTest, ATableThatIsNoFileLoadsNothing) {
    test::TempDir dir;
    AssetDirOverride assets(dir.path());
    // The path exists but cannot be read as a file, which is a different case from a missing one.
    // Both must end in an empty table.
    std::filesystem::create_directories(dir.file("text/en.txt"));  // a folder in the file's place
    language_globals().language = "en";
    get_language();
    EXPECT_TRUE(language_globals().textfile.empty());

    Map table;
    // A missing file is reported through the return value, and the map passed in stays empty.
    EXPECT_FALSE(load_text_table(dir.file("text/none.txt"), table));
    EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace pelg::test
