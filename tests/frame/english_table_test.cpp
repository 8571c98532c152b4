// The English text table as the build ships it: its keys, the texts the game quotes
// word for word, the placeholders each text carries, and the form of the long texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "state/language_globals.hpp"
#include "game/game_state.hpp"
#include "frame/text.hpp"
#include "progression/hero_index.hpp"
#include "state/progression_globals.hpp"
#include "support/asset_dir_override.hpp"

namespace pelg::test {
namespace {

// The trailing slash matters: the table path below is made by plain joining, and BuiltAssets hands
// this same string on as the asset folder. Both constants are initialised in the order they stand
// here, so the folder has to stay above the table path that is built from it.
const std::string kBuiltAssets = std::string(PELG_BINARY_DIR) + "/assets/";
const std::string kBuiltTable = kBuiltAssets + "text/en.txt";

// The built English table, read once.
const Map& english() {
    // The lambda runs on the first call, and later calls return the same object. The result of the
    // load is not looked at here. The test that counts the 554 pairs loads the same path and
    // asserts it.
    static const Map table = [] {
        Map t;
        load_text_table(kBuiltTable, t);
        return t;
    }();
    // The reference is const and shared by the tests, so a test that needs a table to change or to
    // count must load one of its own.
    return table;
}

// Gives the raw text, with placeholders and # line breaks still in it. An absent key does not
// throw but yields a marker such as "<missing MM_touch>", so a comparison fails with the key
// visible in the message. The space in the marker also keeps it from matching the placeholder
// pattern below.
std::string text_of(const std::string& key) {
    const Value* v = english().find(Value(key));
    return v ? v->text() : std::string("<missing " + key + ">");
}

// Cuts at each separator and keeps empty parts, so n separators give n + 1 parts: "a##b" becomes
// "a", "", "b". An empty text gives one empty part, and a trailing separator gives an empty last
// part. The tests on the form of texts count empty lines and rely on this.
std::vector<std::string> split(const std::string& text, char sep = '#') {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(sep, start);
        // On the last part end is npos, and npos - start is a huge count that substr cuts down to
        // the rest of the text. After a trailing separator start equals the size, which substr
        // accepts and answers with an empty string.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// With a start position of 0, rfind can match at the very beginning or not at all, so this tests a
// prefix without searching the rest of the text.
bool starts_with(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
bool ends_with(const std::string& s, const std::string& p) {
    // The length is compared first because the sizes are unsigned: with a suffix longer than the
    // text the subtraction would wrap round and compare would throw.
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// The names written in angle brackets in a text, sorted.
std::vector<std::string> placeholders(const std::string& text) {
    static const std::regex bracket("<([A-Za-z0-9_]+)>");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), bracket); it != std::sregex_iterator(); ++it) {
        // Group 1 is the name without its brackets. Repeats are kept, so a text with <TIME> in two
        // places yields TIME twice and the tests can tell one use from two.
        names.push_back((*it)[1]);
    }
    // Sorting makes the result independent of word order in the text, so a rewritten sentence with
    // the same names still matches. Expected lists must therefore be written in byte order, for
    // example NA_king, NA_kingdom, NA_sword.
    std::sort(names.begin(), names.end());
    return names;
}

// Points the game's asset folder at the build's for one test.
class BuiltAssets : public pelg::test::AssetDirOverride {
public:
    BuiltAssets() : AssetDirOverride(kBuiltAssets) {}
};

// Fixture for tests that go through the game's own language loading instead of english(). The
// asset override is a member, so it is built before SetUp loads the table and is destroyed after
// TearDown has reset the state.
class EnglishGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the language is set, so that the choice of "en" is what
        // get_language finds.
        reset_game_state();
        language_globals().language = "en";
        get_language();
    }
    void TearDown() override { reset_game_state(); }
    BuiltAssets assets_;
};

// ---- the keys

TEST(EnglishTable, The554PairsReadWithoutASingleBadLine) {
    // A fresh table is loaded here instead of using english(), because the counts of added and
    // skipped lines come from the read itself.
    Map table;
    TextTableRead read;
    // A failed load stops the test, as the counts below would say nothing about the file.
    ASSERT_TRUE(load_text_table(kBuiltTable, table, &read)) << kBuiltTable;
    // A second line of one key would be skipped, so no skip also means no key twice.
    EXPECT_EQ(read.skipped, 0);
    EXPECT_EQ(read.added, 554);
    EXPECT_EQ(table.size(), 554);
}

TEST_F(EnglishGame, GetLanguageLoadsExactlyTheEnglishPairs) {
    LanguageGlobals& g = language_globals();
    EXPECT_EQ(g.textfile.size(), 554);
    // Compares the whole table, keys and texts alike, with the one read straight from the file, so
    // an extra, absent or altered pair fails even when the size is right.
    EXPECT_EQ(g.textfile, english());
    EXPECT_EQ(text_get("MM_touch"), "Touch to Start");
    // An unknown key reads as the word "undefined". The expansion test further down searches for
    // that word to find names that lead nowhere.
    EXPECT_EQ(text_get("XX_nokey"), "undefined");

    // Whatever a table held before, English replaces it whole.
    g.textfile.set(Value("XX_stale"), Value("stale"));
    // A language of "pt" ends up as "en" after the call. The stale pair set just before must be
    // gone as well, which the comparison of whole tables shows.
    g.language = "pt";
    get_language();
    EXPECT_EQ(g.language, "en");
    EXPECT_EQ(g.textfile, english());
}

TEST(EnglishTable, EachPrefixHasItsNumberOfKeys) {
    // The 23 counts add up to 554, the total asserted above. Adding or removing a key means
    // changing the count of its prefix here and the total there.
    const std::map<std::string, int> expected = {{"MM", 13}, {"OP", 8},  {"NA", 38}, {"CV", 15}, {"CS", 18}, {"IN", 7},
                                                 {"EN", 24}, {"TU", 21}, {"MI", 33}, {"WM", 33}, {"CH", 21}, {"CA", 48},
                                                 {"AB", 60}, {"WP", 50}, {"AR", 20}, {"SE", 5},  {"BO", 1},  {"QU", 42},
                                                 {"CC", 5},  {"LV", 23}, {"GO", 8},  {"AC", 37}, {"AM", 24}};
    std::map<std::string, int> found;
    // A prefix seen for the first time starts at zero in the map. Unknown prefixes get entries
    // too, so comparing the two maps catches a new prefix as well as a wrong count.
    for (const auto& [key, text] : english()) ++found[key.text().substr(0, 2)];
    EXPECT_EQ(found, expected);
}

TEST(EnglishTable, KeysThatOtherCodeNamesAreThere) {
    // Keys built from numbers and tables elsewhere: the class names of every hero index,
    // the achievements 0 to 35, the hints, the challenge descriptions, the trainer values.
    for (int player = 0; player < progression::kHeroIndexCount; ++player) {
        // The key comes from the same function the game code offers, so a hero index whose class
        // name has no English text fails with its number.
        EXPECT_TRUE(english().exists(Value(progression::class_name_key(player)))) << player;
    }
    std::vector<std::string> keys = {"AC_locked", "AC_arcadeunlock", "MI_towerlevel", "WM_secretjewel"};
    // Appends one key for each number from the first to the last, both included, padded to two
    // digits. With "CH_challenge", 1, 12 and "desc" it gives CH_challenge01desc up to
    // CH_challenge12desc.
    auto numbered = [&keys](const std::string& stem, int from, int to, const std::string& tail = "") {
        for (int i = from; i <= to; ++i) {
            keys.push_back(stem + (i < 10 ? "0" : "") + std::to_string(i) + tail);
        }
    };
    numbered("MI_hint", 0, 14);
    numbered("CH_challenge", 1, 12, "desc");
    numbered("WM_challenge", 1, 12);
    // The stem itself ends in digits, so these keys run from CA_tutorial0301 to CA_tutorial0327.
    numbered("CA_tutorial03", 1, 27);
    // Numbers 1 and 7 are left out of the two ranges because those lines exist in an m and an f
    // form, added by the loop below.
    numbered("TU_king", 2, 6);
    numbered("TU_king", 8, 19);
    numbered("IN_intro", 1, 7);
    numbered("AM_difficulty", 1, 5);
    numbered("CS_difficulty", 1, 4);
    numbered("CS_difficultydesc", 1, 4);
    for (const char* tail : {"01", "07"}) {
        keys.push_back(std::string("TU_king") + tail + "m");
        keys.push_back(std::string("TU_king") + tail + "f");
    }
    // Two of the fake ending lines exist once for each verdict, which makes six keys such as
    // EN_fakeending04bad.
    for (const char* verdict : {"bad", "normal", "good"}) {
        keys.push_back(std::string("EN_fakeending04") + verdict);
        keys.push_back(std::string("EN_fakeending05") + verdict);
    }
    for (const std::string& key : keys) EXPECT_TRUE(english().exists(Value(key))) << key;
}

// ---- texts used word for word (misspellings included)

TEST(EnglishTable, QuotedTextsStandExactlyAsWritten) {
    // The texts are compared unexpanded, so # stands for a line break and names such as
    // <CV_attack> keep their brackets. Correcting a spelling in the table fails here until the
    // quote is changed with it.
    const std::vector<std::pair<std::string, std::string>> quoted = {
        {"MM_touch", "Touch to Start"},
        {"MM_newgame", "New#Game"},
        {"MM_loadgame", "Load#Game"},
        {"MM_savefile", "SAVE FILE"},
        {"MM_startarcade", "Start Game"},
        {"OP_music", "MUSIC VOLUME"},
        {"NA_king", "Wilfreed"},
        {"NA_crystal", "Arcanyme"},
        {"NA_horde", "The Horde"},
        {"NA_classnoblef", "Noble"},
        {"NA_classprincess", "Princess"},
        {"NA_classwizardf", "Wizard"},
        {"CV_chance", "CHNC"},
        {"CV_energy", "LIFE"},
        {"CS_notchosen", "Touch a character to see their description."},
        {"CS_difficultydesc04", "Makes you cry"},
        {"GO_gamecircle", "Game Circle"},
        {"AC_rategame", "Rated the Game :)"},
        {"AC_swaptile03", "Swapped 2.500 Tiles"},
        {"AC_collectjewels04", "Got 30.000 Jewels"},
        {"AC_maxjewels", "999 Jewels in 1 Level"},
        {"AC_locked", "---Locked---"},
        {"AC_arcadeunlock", "Endless Mode unlocked"},
        {"AM_difficulty01", "1"},
        {"AM_difficulty05", "5"},
        {"AM_pausearcade", "Save & Quit"},
        {"AM_resumedesc", "Deletes file after loading."},
        {"MI_hint05", "Bring your jewels to the bank so you don't lose them should you be defeated in a level."},
        {"MI_hintswamp",
         "Whenever you see a wooden bridge, be sure to take it with you, as you need them to cross the rivers."},
        {"MI_hintgraveyard", "Many enemies in the graveyard can move around. Especially keep an eye on the ghost..."},
        {"MI_ratenever", "No, thanks"},
        {"CH_challengelose", "Challenge failed..."},
        {"CH_challengeresults03", "Haunted Eyes Touched:"},
        {"CA_mastered", "MASTER"},
        {"CA_attribute", "Attr"},
        {"CA_tutorial0307", "Walking Speed (Ghost)"},
        {"CA_tutorial0327", "Regeneration Rate (in seconds)"},
        {"WM_levelhiddentower", "???"},
        {"WM_levelswamp", "Marsh of the Lost"},
        {"WM_challenge12", "Wilbur the Ghost"},
        {"AB_royaldiscountarcade", "Royal Treasury"},
        {"AB_smokegrenade", "Smoke Bomb"},
        {"AB_royalboostdesc", "Get <CV_attack> and <CV_luck> bonuses relative to the jewels you carry."},
        {"AB_fireballdesc", "Cast a mighty fireball on your enemies"},
        {"AB_icelancetip", "Tap on the enemy to hit it with ice."},
        {"WP_snakeknife", "Viper Knife"},
        {"WP_florett", "Florett"},
        {"AR_oricalcumvest", "Oricalcum Vest"},
        {"SE_poisoned", "<PLAYER> is poisened!"},
        {"SE_paralysed", "<PLAYER> is paralysed!"},
        {"BO_block", "The Boss blocks the attack!"},
        {"QU_horde", "Don't get caught more than <NUM> times"},
        {"QU_time", "Finish the Level in under <NUM>min"},
        {"QU_cave1", "Destroy no Stalacmites"},
        {"QU_darkforest2", "Destroy 5 vines"},
        {"QU_graveyard3", "Don't get Attacked by any Raven"},
        {"QU_temple2", "Destroy a monkey statue with no jewels in it"},
        {"CC_classchange", "Your class changed from ##<CLASS1> ##to ##<CLASS2>!"},
        {"LV_starttouch", "Touch to Continue..."},
        {"LV_lamppost02", "The ghost is paralyzed by the light."},
        {"LV_heat09", "My kingdom for a glass of water..."},
        {"LV_seabossvulnerable", "Riruzod is paralyzed!"},
    };
    for (const auto& [key, text] : quoted) EXPECT_EQ(text_of(key), text) << key;
}

TEST(EnglishTable, TheLanguageNamesAreWrittenEachInItsOwnLanguage) {
    EXPECT_EQ(text_of("OP_english"), "English");
    EXPECT_EQ(text_of("OP_german"), "Deutsch");
    EXPECT_EQ(text_of("OP_espanol"), "Espa\xC3\xB1ol");
    // The literal is split because a hex escape takes in each hex digit that follows: written in
    // one piece, the "a" of "ais" would become part of \xA7. The Spanish name needs no split,
    // since "o" is not a hex digit.
    EXPECT_EQ(text_of("OP_francais"),
              "Fran\xC3\xA7"
              "ais");
}

TEST(EnglishTable, TheCharacterSetIsAsciiWithTwoLettersBeyond) {
    for (const auto& [key, value] : english()) {
        const std::string& text = value.text();
        EXPECT_EQ(text.find('"'), std::string::npos) << key.text();
        std::string rest = text;
        for (const std::string allowed : {"\xC3\xA7", "\xC3\xB1"}) {
            // Each allowed letter is two bytes in UTF-8, so two bytes are erased per hit. The text
            // shrinks each time, which ends the loop.
            for (auto at = rest.find(allowed); at != std::string::npos; at = rest.find(allowed)) rest.erase(at, 2);
        }
        // What remains must be printable ASCII, so tabs and other control characters fail too. A
        // byte from 0x80 up fails whether char is signed or not: as a negative number it misses
        // the lower bound, as a positive one the upper.
        EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) << key.text();
    }
}

TEST(EnglishTable, ExactlyThreeTextsEndInASpaceAndNoneStartsWithOne) {
    std::set<std::string> trailing;
    for (const auto& [key, value] : english()) {
        // The keys are collected and compared as a set after the loop, so a lost trailing space
        // shows up as well as a new one.
        if (ends_with(value.text(), " ")) trailing.insert(key.text());
        EXPECT_FALSE(starts_with(value.text(), " ")) << key.text();
        EXPECT_FALSE(value.text().empty()) << key.text();
    }
    EXPECT_EQ(trailing, (std::set<std::string>{"EN_fakeending02", "EN_fakeending06", "TU_king04"}));
}

// ---- placeholders

// Every text that holds a placeholder, with all of its placeholders; every other text
// holds none.
TEST(EnglishTable, EachTextHoldsExactlyItsPlaceholders) {
    using Names = std::vector<std::string>;
    const Names time{"TIME"}, time2{"TIME", "TIME"}, player{"PLAYER"}, num{"NUM"};
    // The map is not const because entries are struck off as their texts turn up. Each list must
    // be sorted and must repeat a name as often as the text does, like NA_crystal twice in
    // IN_intro02.
    std::map<std::string, Names> expected = {
        {"IN_intro02", {"NA_crystal", "NA_crystal", "NA_sword"}},
        {"IN_intro03", {"NA_crystal", "NA_king", "NA_kingdom", "NA_sword"}},
        {"IN_intro05", {"NA_crystal", "NA_king"}},
        {"IN_intro06", {"NA_queen"}},
        {"IN_intro07", {"NA_crystal", "NA_wilbert", "NA_wilma"}},
        {"EN_fakeending01f", {"NA_wilma"}},
        {"EN_fakeending02", {"NA_crystal"}},
        {"EN_fakeending08m", {"NA_wilbert"}},
        {"EN_fakeending08f", {"NA_wilma"}},
        {"EN_bossdeny01", {"NA_crystal"}},
        {"EN_ending01", {"NA_wilbert", "NA_wilma"}},
        {"EN_ending03", {"NA_crystal", "NA_king", "NA_queen", "NA_wilbert", "NA_wilbert", "NA_wilma"}},
        {"TU_king01m", {"NA_wilbert"}},
        {"TU_king01f", {"NA_wilma"}},
        {"CS_wilbertselect", {"NA_kingdom", "NA_wilbert"}},
        {"CS_wilmaselect", {"NA_wilbert", "NA_wilma"}},
        {"CH_challenge01desc", time},
        {"CH_challenge02desc", time2},
        {"CH_challenge04desc", time},
        {"CH_challenge06desc", time},
        {"CH_challenge07desc", time2},
        {"CH_challenge08desc", time},
        {"CH_challenge09desc", time},
        {"CH_challenge10desc", time},
        {"CH_challenge11desc", time},
        {"CH_challenge12desc", time},
        {"AB_royalboostdesc", {"CV_attack", "CV_luck"}},
        {"AB_royalboostdescarcade", {"CV_attack", "CV_luck"}},
        {"AB_persuasiondesc", {"CV_exp"}},
        {"SE_poisoned", player},
        {"SE_paralysed", player},
        {"SE_confused", player},
        {"SE_blinded", player},
        {"SE_slowed", player},
        {"LV_lamppost01", player},
        {"LV_heat01", player},
        {"LV_heat02", player},
        {"LV_heat03", player},
        {"LV_heat04", player},
        {"QU_jewel", num},
        {"QU_enemy", num},
        {"QU_treasure", num},
        {"QU_horde", num},
        {"QU_time", num},
        {"CC_classchange", {"CLASS1", "CLASS2"}},
    };
    for (const auto& [key, value] : english()) {
        const auto it = expected.find(key.text());
        // A text without an entry is expected to hold no placeholder at all, so a new text with
        // one needs an entry above.
        const Names want = it == expected.end() ? Names{} : it->second;
        EXPECT_EQ(placeholders(value.text()), want) << key.text() << ": " << value.text();
        if (it != expected.end()) expected.erase(it);
    }
    // Entries still left belong to keys the table does not have. Without this loop a removed or
    // renamed key would go unnoticed here.
    for (const auto& [key, names] : expected) ADD_FAILURE() << "no text for " << key;
}

TEST_F(EnglishGame, ExpandedTextsKeepNoNameOrLabelPlaceholder) {
    // <NUM>, <TIME>, <CLASS1> and <CLASS2> are left out of the pattern because their values come
    // from the caller, and the call below passes none.
    static const std::regex name_left("<(PLAYER|NA_[A-Za-z0-9]+|CV_[A-Za-z0-9]+)>");
    // Both genders are tried because <PLAYER> expands differently: to Wilbert for 0 and to Wilma
    // for 1.
    for (int gender : {0, 1}) {
        progression_globals().gender = gender;
        for (const auto& [key, value] : english()) {
            const std::string out = convert_string(value.text());
            EXPECT_FALSE(std::regex_search(out, name_left)) << key.text() << ": " << out;
            // Catches a placeholder whose key is not in the table. It also means that no English
            // text may use the word "undefined" itself.
            EXPECT_EQ(out.find("undefined"), std::string::npos) << key.text() << ": " << out;
        }
    }
}

// ---- expansion with the English table

struct ExpandCase {
    const char* key;
    int gender;
    // Holds zero, one or two values. Their number picks the form of convert_string that the test
    // calls.
    std::vector<Value> values;
    const char* expected;
};

// GoogleTest finds this function through the type's namespace and uses it to describe a case in
// its messages, in place of a dump of the bytes.
void PrintTo(const ExpandCase& c, std::ostream* os) {
    *os << c.key << " gender " << c.gender << " with " << c.values.size() << " values";
}

class EnglishExpansion : public EnglishGame, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(EnglishExpansion, ReadsAsTheGameShowsIt) {
    const ExpandCase& c = GetParam();
    // The gender is set in the test body because SetUp has reset the game state just before it.
    progression_globals().gender = c.gender;
    const std::string text = text_get(c.key);
    std::string out;
    switch (c.values.size()) {
    case 0:
        out = convert_string(text);
        break;
    case 1:
        out = convert_string(text, c.values[0]);
        break;
    default:
        // Reached with two or more values and reads exactly the first two, so a case with a third
        // would have it ignored.
        out = convert_string(text, c.values[0], c.values[1]);
        break;
    }
    EXPECT_EQ(out, c.expected);
}

// Besides the plain fills, the cases fix what happens when values are short: <NUM> stays as
// written when no value is given, and a class change with one value keeps both <CLASS1> and
// <CLASS2>.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnglishExpansion,
    ::testing::Values(
        ExpandCase{"SE_poisoned", 0, {}, "Wilbert is poisened!"},
        ExpandCase{"SE_poisoned", 1, {}, "Wilma is poisened!"},
        ExpandCase{"LV_heat04", 1, {}, "Wilma is confused and disoriented."},
        ExpandCase{"LV_lamppost03", 1, {}, "The zombie is blinded by the light."},
        ExpandCase{"QU_jewel", 0, {Value(20)}, "Collect 20 Jewels"},
        ExpandCase{"QU_horde", 0, {Value(3)}, "Don't get caught more than 3 times"},
        ExpandCase{"QU_time", 0, {Value("5:30")}, "Finish the Level in under 5:30min"},
        ExpandCase{"QU_time", 0, {Value("9:00")}, "Finish the Level in under 9:00min"},
        ExpandCase{"QU_time", 0, {Value("4:00")}, "Finish the Level in under 4:00min"},
        ExpandCase{"QU_time", 0, {}, "Finish the Level in under <NUM>min"},
        ExpandCase{"AB_persuasiondesc", 0, {}, "Turns the enemy into a chest. You get part of the EXP."},
        ExpandCase{"AB_royalboostdesc", 1, {}, "Get ATK and LCK bonuses relative to the jewels you carry."},
        ExpandCase{
            "CC_classchange", 0, {Value("Noble"), Value("Prince")}, "Your class changed from ##Noble ##to ##Prince!"},
        ExpandCase{"CC_classchange", 0, {Value("Noble")}, "Your class changed from ##<CLASS1> ##to ##<CLASS2>!"},
        ExpandCase{"WM_levelhiddentower", 0, {}, "???"}, ExpandCase{"MM_touch", 0, {}, "Touch to Start"}));

TEST_F(EnglishGame, TheClassChangeShowsSevenLines) {
    const std::string out = convert_string(text_get("CC_classchange"), Value("Noble"), Value("Prince"));
    // The text holds three double breaks, so six separators give seven lines, every second one
    // empty. The spaces before the breaks stay on their lines, as in "Noble ".
    EXPECT_EQ(split(out),
              (std::vector<std::string>{"Your class changed from ", "", "Noble ", "", "to ", "", "Prince!"}));
}

TEST_F(EnglishGame, ChallengeTimesAreFilledInEveryPlaceAndWrittenOutOnesStay) {
    for (int n = 1; n <= 12; ++n) {
        const std::string key = std::string("CH_challenge") + (n < 10 ? "0" : "") + std::to_string(n) + "desc";
        const std::string text = text_get(key);
        const std::string out = convert_string(text, Value(30));
        EXPECT_EQ(out.find("<TIME>"), std::string::npos) << key;
        // Challenges 3 and 5 have their times written out, 40 and 45 seconds, and hold no
        // placeholder. Passing a value must leave them unchanged.
        if (n == 3 || n == 5) {
            EXPECT_EQ(out, text) << key;
        } else {
            EXPECT_NE(out.find("Time Limit: 30 seconds"), std::string::npos) << key << ": " << out;
        }
    }
    // These two descriptions use <TIME> twice, once in the task and once in the limit. The loop
    // above checks the limit, and this one checks that the other place is filled too.
    for (const char* key : {"CH_challenge02desc", "CH_challenge07desc"}) {
        EXPECT_NE(convert_string(text_get(key), Value(30)).find("Survive for 30 seconds"), std::string::npos) << key;
    }
}

TEST_F(EnglishGame, TheHeroDescriptionsNameTheirHero) {
    const std::string prince = convert_string(text_get("CS_wilbertselect"));
    const std::string princess = convert_string(text_get("CS_wilmaselect"));
    EXPECT_NE(prince.find("Wilbert"), std::string::npos);
    // The kingdom's name reaches the text through <NA_kingdom>, so this also checks that the
    // placeholder is resolved from the table.
    EXPECT_NE(prince.find("Aventana"), std::string::npos);
    EXPECT_NE(princess.find("Wilma"), std::string::npos);
    EXPECT_NE(princess.find("Wilbert"), std::string::npos);
}

// ---- rules that screens rely on

TEST(EnglishTable, CaptionsThatScreensTellApartDiffer) {
    const std::vector<std::vector<std::string>> groups = {
        {"MM_story", "MM_arcade", "MM_options"},
        {"WM_levelmeadow", "WM_levelforest", "WM_levelcave", "WM_levelhaunted", "WM_levelruins", "WM_levelgraveyard",
         "WM_levelswamp", "WM_levelsea", "WM_leveldesert", "WM_levelsnowfield", "WM_leveltemple", "WM_leveltower",
         "WM_levelhorde", "AM_pausearcade", "AM_submitscore"},
    };
    for (const auto& group : groups) {
        std::set<std::string> texts;
        // Equal captions collapse into one entry of the set: if two of the fifteen in the second
        // group were the same, the set would hold 14 and the size check would fail.
        for (const std::string& key : group) texts.insert(text_of(key));
        EXPECT_EQ(texts.size(), group.size()) << group.front();
    }
}

TEST(EnglishTable, NoAchievementReadsAsTheLockedEntry) {
    const std::string locked = text_of("AC_locked");
    int achievements = 0;
    for (const auto& [key, value] : english()) {
        if (!starts_with(key.text(), "AC_") || key.text() == "AC_locked") continue;
        ++achievements;
        EXPECT_NE(value.text(), locked) << key.text();
    }
    // Of the 37 AC keys, one is the locked entry itself. The count also proves that the loop
    // compared something and did not pass on an empty table.
    EXPECT_EQ(achievements, 36);
}

TEST(EnglishTable, AchievementsGroupThousandsWithAPoint) {
    // One or two digits, a point and three digits, as in 2.500 or 30.000. The search accepts the
    // number anywhere in the text.
    static const std::regex grouped("[0-9]{1,2}\\.[0-9]{3}");
    for (const char* key : {"AC_swaptile02", "AC_swaptile03", "AC_swaptile04", "AC_collectjewels01",
                            "AC_collectjewels02", "AC_collectjewels03", "AC_collectjewels04"}) {
        EXPECT_TRUE(std::regex_search(text_of(key), grouped)) << key;
    }
}

// ---- the form of the long texts

TEST(EnglishTable, ClassLineDescriptionsNameTheirAbilityAfterAnEmptyLine) {
    for (const char* key : {"CS_nobledesc", "CS_roguedesc", "CS_fighterdesc", "CS_acolytedesc", "CS_tricksterdesc"}) {
        const std::vector<std::string> lines = split(text_of(key));
        // Has to be an ASSERT, because the checks below index up to lines[2] and a shorter text
        // would be read out of bounds.
        ASSERT_EQ(lines.size(), 3u) << key;
        EXPECT_FALSE(lines[0].empty()) << key;
        EXPECT_TRUE(lines[1].empty()) << key;
        EXPECT_TRUE(starts_with(lines[2], "Ability: ")) << key;
    }
    for (const char* key : {"CS_wilbertselect", "CS_wilmaselect"}) {
        const std::vector<std::string> lines = split(text_of(key));
        // The hero texts have a single break and no empty line, unlike the class texts above.
        ASSERT_EQ(lines.size(), 2u) << key;
        EXPECT_FALSE(lines[0].empty() || lines[1].empty()) << key;
    }
}

TEST(EnglishTable, StoryPagesHaveOneToThreeParagraphsAndClosedSpeech) {
    std::vector<std::string> pages;
    for (int n = 1; n <= 7; ++n) pages.push_back("IN_intro0" + std::to_string(n));
    for (const char* key : {"EN_ending01", "EN_ending02", "EN_ending03"}) pages.push_back(key);
    for (const std::string& key : pages) {
        const std::string text = text_of(key);
        int paragraphs = 0;
        // Counts the lines with text in them, so the empty lines between paragraphs do not add to
        // the number.
        for (const std::string& line : split(text)) paragraphs += line.empty() ? 0 : 1;
        EXPECT_GE(paragraphs, 1) << key;
        EXPECT_LE(paragraphs, 3) << key;
        // Three breaks in a row would show as two empty lines, so paragraphs may be at most one
        // empty line apart.
        EXPECT_EQ(text.find("###"), std::string::npos) << key;
    }
    // Spoken words stand between two apostrophes on each side: they always pair up.
    for (const auto& [key, value] : english()) {
        const std::string& text = value.text();
        int marks = 0;
        // The search goes on behind both apostrophes of a hit, so they are not counted again. One
        // opening and one closing mark make two, and an odd total means that speech was left open.
        for (auto at = text.find("''"); at != std::string::npos; at = text.find("''", at + 2)) ++marks;
        EXPECT_EQ(marks % 2, 0) << key.text();
    }
}

TEST(EnglishTable, TheKingsWarningRunsOnAcrossTwoLines) {
    // The dots at the end of one text and at the start of the next join them into one sentence, so
    // the two have to be edited together.
    EXPECT_TRUE(ends_with(text_of("TU_king08"), "..."));
    EXPECT_TRUE(starts_with(text_of("TU_king09"), "..."));
}

// The expected shape of one description: the task, an optional second line, an empty line, the
// challenge line, an empty line and the limit, then for some an empty line and the reward. The win
// text is searched for within its line, while limit and reward must match their lines whole,
// placeholders unexpanded.
struct ChallengeForm {
    const char* key;
    bool second_line;    // a warning or hint under the task
    const char* win;     // what the "Challenge:" line says
    const char* limit;   // the whole "Time Limit:" line
    const char* reward;  // the whole "Reward:" line, or empty
};

TEST(EnglishTable, ChallengeDescriptionsFollowTheirForm) {
    const std::vector<ChallengeForm> forms = {
        {"CH_challenge01desc", false, "more than 50 jewels", "Time Limit: <TIME> seconds", ""},
        {"CH_challenge02desc", true, "<TIME> seconds", "Time Limit: <TIME> seconds", "Reward: 70 jewels"},
        {"CH_challenge03desc", false, "more than 80 jewels", "Time Limit: 40 seconds", ""},
        {"CH_challenge04desc", false, "at least 50 eyes", "Time Limit: <TIME> seconds", "Reward: 80 jewels"},
        {"CH_challenge05desc", false, "more than 100 jewels", "Time Limit: 45 seconds", ""},
        {"CH_challenge06desc", true, "Dark Lord", "Time Limit: <TIME> seconds", "Reward: 120 jewels"},
        {"CH_challenge07desc", false, "<TIME> seconds", "Time Limit: <TIME> seconds", "Reward: 120 jewels"},
        {"CH_challenge08desc", true, "treasure chest", "Time Limit: <TIME> seconds", "Reward: 150 jewels"},
        {"CH_challenge09desc", false, "worms of Mudora", "Time Limit: <TIME> seconds", "Reward: 150 jewels"},
        {"CH_challenge10desc", false, "more than 150 jewels", "Time Limit: <TIME> seconds", ""},
        {"CH_challenge11desc", false, "treasure chest", "Time Limit: <TIME> seconds", "Reward: 200 jewels"},
        {"CH_challenge12desc", true, "goal", "Time Limit: <TIME> seconds", "Reward: 7777 jewels"},
    };
    for (const ChallengeForm& f : forms) {
        std::vector<std::string> lines = split(text_of(f.key));
        // Index of the next line to check. It moves past the task and the optional second line, so
        // that the checks below can count from the first empty line in both forms.
        std::size_t i = 0;
        ASSERT_FALSE(lines.empty());
        EXPECT_FALSE(lines[i++].empty()) << f.key;  // the task
        if (f.second_line) {
            ASSERT_GT(lines.size(), i);
            EXPECT_FALSE(lines[i++].empty()) << f.key;
        }
        const std::size_t rest = lines.size() - i;
        // Four lines are an empty one, the challenge, another empty one and the limit; a reward
        // adds an empty line and itself. Challenge 1 thus has 1 + 4 = 5 lines and challenge 2 has
        // 2 + 6 = 8.
        const std::size_t want = std::string(f.reward).empty() ? 4u : 6u;
        // Stops the test on a wrong count, since the checks below reach up to lines[i + 5].
        ASSERT_EQ(rest, want) << f.key << ": " << text_of(f.key);
        EXPECT_TRUE(lines[i].empty()) << f.key;
        EXPECT_TRUE(starts_with(lines[i + 1], "Challenge: ")) << f.key;
        EXPECT_NE(lines[i + 1].find(f.win), std::string::npos) << f.key;
        EXPECT_TRUE(lines[i + 2].empty()) << f.key;
        EXPECT_EQ(lines[i + 3], f.limit) << f.key;
        if (want == 6) {
            EXPECT_TRUE(lines[i + 4].empty()) << f.key;
            EXPECT_EQ(lines[i + 5], f.reward) << f.key;
        }
    }
    // The warning under the tasks of the two challenges where tiles stay put.
    for (const char* key : {"CH_challenge02desc", "CH_challenge08desc"}) {
        const std::string second = split(text_of(key))[1];
        EXPECT_TRUE(starts_with(second, "(") && ends_with(second, ")")) << key;
    }
}

TEST(EnglishTable, TheCreditsAreBlocksOfRoleAndNames) {
    const std::string credits = text_of("EN_credits");
    // Cut the column at its runs of line breaks: a run of n signs leaves n - 1 empty lines.
    std::vector<std::string> blocks;
    std::vector<int> gaps;
    std::string::size_type pos = 0;
    while (true) {
        // Four signs are the shortest run that parts two blocks. Shorter runs, such as the two
        // signs between a role and its names, stay inside their block.
        const auto run = credits.find("####", pos);
        if (run == std::string::npos) {
            blocks.push_back(credits.substr(pos));
            break;
        }
        blocks.push_back(credits.substr(pos, run - pos));
        auto end = run;
        while (end < credits.size() && credits[end] == '#') ++end;
        // A run of four signs counts as 3 empty lines and a run of five as 4.
        gaps.push_back(static_cast<int>(end - run) - 1);
        // Going on behind the whole run keeps stray signs out of the start of the next block.
        pos = end;
    }
    // Thirteen roles and the closing thanks.
    ASSERT_EQ(blocks.size(), 14u) << credits;
    // Fourteen blocks have thirteen gaps. The wider ones stand before block 2, before block 12 and
    // before the closing thanks, counting blocks from 0.
    EXPECT_EQ(gaps, (std::vector<int>{3, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4}));
    // The thanks in block 13 have no role line, so the loop stops before them and they are checked
    // at the end.
    for (std::size_t b = 0; b < 13; ++b) {
        const std::vector<std::string> lines = split(blocks[b]);
        ASSERT_GE(lines.size(), 3u) << blocks[b];
        EXPECT_FALSE(lines[0].empty()) << blocks[b];  // the role
        EXPECT_TRUE(lines[1].empty()) << blocks[b];
        for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_FALSE(lines[i].empty()) << blocks[b];
    }
    // Pairs a block's index with a word its role line must contain, which fixes the order of the
    // roles from block 2 on. Inserting a role shifts these indexes, the gaps and the block count.
    const std::vector<std::pair<std::size_t, std::string>> roles = {
        {2, "Design"},  {3, "Programming"}, {4, "Art"},      {5, "Music"},   {6, "Story"}, {7, "Sound"},
        {8, "English"}, {9, "German"},      {10, "Spanish"}, {11, "French"}, {12, "Beta"}};
    for (const auto& [b, word] : roles) EXPECT_NE(split(blocks[b])[0].find(word), std::string::npos) << word;
    EXPECT_EQ(split(blocks[13]).size(), 1u);
}

// A help page: a heading that ends in a colon, an empty line, then items separated by
// empty lines.
void expect_help_page(const std::string& key) {
    const std::vector<std::string> lines = split(text_of(key));
    // A failed ASSERT leaves this helper but not the test that called it, so the remaining help
    // pages are still checked.
    ASSERT_GE(lines.size(), 3u) << key;
    EXPECT_TRUE(ends_with(lines[0], ":")) << key;
    // Odd lines must be empty and even ones filled: in a page of five lines, 1 and 3 are the empty
    // ones.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].empty(), i % 2 == 1) << key << " line " << i;
}

TEST(EnglishTable, HelpPagesFollowTheirForm) {
    for (const char* key : {"AM_tutorial02", "AM_tutorial03", "AM_tutorial04"}) expect_help_page(key);
    // The endless welcome: three paragraphs on lines of their own.
    const std::vector<std::string> welcome = split(text_of("AM_tutorial01"));
    EXPECT_EQ(welcome.size(), 3u);
    for (const std::string& p : welcome) EXPECT_FALSE(p.empty());
    // The caravan welcome: four paragraphs separated by empty lines.
    const std::vector<std::string> caravan = split(text_of("CA_tutorial01"));
    // Four paragraphs with three empty lines between them make seven lines.
    ASSERT_EQ(caravan.size(), 7u);
    for (std::size_t i = 0; i < caravan.size(); ++i) EXPECT_EQ(caravan[i].empty(), i % 2 == 1) << i;
    // The trainer's introduction ends in a break, so the page can add its value lines.
    const std::string trainer = text_of("CA_tutorial03");
    EXPECT_TRUE(ends_with(trainer, "#"));
    // Together with the check above this asks for exactly one break at the end. A second one would
    // put an empty line before the values.
    EXPECT_FALSE(ends_with(trainer, "##"));
    EXPECT_NE(text_of("CA_tutorial02").find("'Buy'"), std::string::npos);
    // The enchantress lists the five effects from top to bottom.
    std::vector<std::string> effects;
    for (const std::string& line : split(text_of("CA_tutorial04"))) {
        // The name runs from behind the dash and space up to the colon. In "- POISON:" the colon
        // is at 8, so 8 - 2 = 6 characters are taken.
        if (starts_with(line, "- ")) effects.push_back(line.substr(2, line.find(':') - 2));
    }
    // Compared as a list and not as a set, so the order of the effects counts as well as their
    // names.
    EXPECT_EQ(effects, (std::vector<std::string>{"POISON", "PARALYSIS", "CONFUSION", "BLINDNESS", "ABSORPTION"}));
    EXPECT_NE(text_of("CA_tutorial05").find("999"), std::string::npos);
}

}  // namespace
}  // namespace pelg::test
