// Damaged save files: whatever is in the file, reading never crashes; a slot that does
// not read back whole is an empty slot, and damaged single values read as defaults.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "state/caravan_globals.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/language_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "game/game_state.hpp"
#include "frame/save_fixture.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/globals.hpp"
#include "platform/runtime/random.hpp"
#include "platform/storage/temp_folder.hpp"
#include "state/progression_globals.hpp"
#include "support/storage_faults.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::test {
namespace {

// NaN compares false with everything, itself included, so a range check made of two comparisons
// can let it through. The cases store it to prove that the readers test for it.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The helpers are meant to be used in one order: valid_doc builds a good file, the test damages it
// and writes it, mark_globals puts known values in memory, read_every_way runs the readers, and
// expect_globals_unchanged looks for leaks. Marking has to come after valid_doc, because valid_doc
// fills the same globals with the values it saves.
class SaveDamageTest : public SaveFileTest {
protected:
    // A valid file with slot 1 (a level-12 princess with 777 jewels) and "Global".
    IniDocument valid_doc() {
        // These go into the live globals first and saved_doc then stores them, so calling this
        // changes memory as well as the file. Level 12 and 777 jewels differ from the start values
        // of 1 and 300, which lets a test tell a real load from defaults.
        progression_globals().level = 12;
        progression_globals().player = 17;
        progression_globals().gender = 1;
        caravan_globals().jewels = 777;
        worldmap_globals().erinnerung = List({Value(15), Value(16)});
        return saved_doc(1);
    }
    // What the globals hold before a damaged file is read: none of it may change when
    // the slot reads as absent.
    void mark_globals() {
        // The reset comes first, as it would wipe the marks. Jewels 1 and level 2 match neither
        // the saved slot (777 and 12) nor a fresh start (300 and 1), so both a half-finished load
        // and a fall back to defaults would show.
        reset_game_state();
        caravan_globals().jewels = 1;
        progression_globals().level = 2;
        language_globals().language = "de";
        settings_globals().difficulty = 3;
        worldmap_globals().erinnerung = List({Value(99)});
    }
    void expect_globals_unchanged() {
        EXPECT_EQ(caravan_globals().jewels, 1);
        EXPECT_EQ(progression_globals().level, 2);
        EXPECT_EQ(language_globals().language, "de");
        EXPECT_EQ(settings_globals().difficulty, 3);
        EXPECT_EQ(worldmap_globals().erinnerung, List({Value(99)}));
    }
    // Reads the file every way the game does; true when slot 1 loaded.
    bool read_every_way() {
        SaveCard card;
        get_savefile(1, card);
        const bool loaded = load(1);
        // A card with player -1 stands for an empty slot. The card and the real load must agree,
        // or the player would be offered a slot that then fails to load.
        EXPECT_EQ(card.player != -1, loaded);
        // The results of the two run readers are dropped, as here they only have to survive the
        // file. A run that did load would overwrite the hero's globals, so a test that checks the
        // marks afterwards needs a file without a readable run.
        load_arcade(false);
        arcade_run_saved();
        return loaded;
    }
};

// ---- slots that do not read back whole ---------------------------------------------------

TEST_F(SaveDamageTest, DamagedSlotsReadAsEmpty) {
    struct Case {
        const char* what;
        const char* key;   // the key of slot 1 to damage
        std::string line;  // the whole line in its place ("" removes it)
    };
    // The cases are of three kinds: text that does not parse, text that parses as the wrong
    // container, and keys that are gone. Each one damages a single key, which shows that one bad
    // container out of five is enough to empty the slot, even when the other four are whole.
    const std::vector<Case> cases = {
        {"junk in playerdata", "playerdata", "playerdata=\"garbage\""},
        {"a cut container", "playerdata", "playerdata=\"M('LEVEL':5\""},
        {"trailing text", "playerdata", "playerdata=\"M('LEVEL':5)x\""},
        {"a list for the map", "playerdata", "playerdata=\"L(1,2)\""},
        {"a grid for the map", "playerdata", "playerdata=\"G(1,1:0)\""},
        {"a number for the map", "playerdata", "playerdata=5"},
        {"an empty text", "playerdata", "playerdata=\"\""},
        {"no closing quote", "playerdata", "playerdata=\"M('LEVEL':5)"},
        {"a bad escape", "playerdata", "playerdata=\"M()\\q\""},
        {"a map for a list", "listB", "listB=\"M()\""},
        {"a cut list", "listD", "listD=\"L(1,2\""},
        {"a list as a number", "listA", "listA=3"},
        {"the marker", "listC", "listC=\"ERROR\""},
        {"a missing list", "listA", ""},
        {"a missing map", "playerdata", ""},
    };
    const std::string valid = valid_doc().to_text();
    for (const Case& c : cases) {
        const std::string prefix = std::string(c.key) + "=";
        // The leading newline ties the match to the start of a line, so the same letters inside a
        // quoted value are not hit. `at` is then the newline before the key and `end` the one
        // after its value; both stay in the text, so an empty c.line leaves a blank line and does
        // not join its neighbours.
        const std::size_t at = valid.find("\n" + prefix);
        ASSERT_NE(at, std::string::npos) << c.what;
        const std::size_t end = valid.find('\n', at + 1);
        std::string text = valid.substr(0, at + 1) + c.line + valid.substr(end);
        write_bytes(text);
        mark_globals();
        EXPECT_FALSE(read_every_way()) << c.what;
        expect_globals_unchanged();
        EXPECT_EQ(language_loads, 0) << c.what;
    }
}

TEST_F(SaveDamageTest, DamagedFilesReadAsNoSlotsAndDefaults) {
    SettingsGlobals& g = settings_globals();
    LanguageGlobals& lang = language_globals();
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string valid = valid_doc().to_text();
    std::string broken_header = valid;
    // Eight characters are replaced by seven, which drops only the closing bracket. The slot's
    // keys stay in the file but no longer have a readable header above them.
    broken_header.replace(broken_header.find("[Save01]"), 8, "[Save01");
    std::string noise;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. The draw
    // starts at 1 because a NUL would make the file no text at all, which is the next test's
    // subject.
    Random r(7);
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>(r.whole(1, 255));  // damaged, but text
    const std::vector<Case> cases = {
        {"an empty file", ""},
        {"random bytes", noise},
        {"a damaged header", broken_header},
        {"a header only", "[Save01]\n"},
        {"text without sections", "playerdata=\"M()\"\nlistA=\"L()\"\n"},
    };
    for (const Case& c : cases) {
        write_bytes(c.bytes);
        mark_globals();
        EXPECT_FALSE(read_every_way()) << c.what;
        expect_globals_unchanged();
        // The file is there, so the shared settings read, as their defaults.
        g.music_gain = 0.5;
        lang.language = "de";
        // Even an empty file counts as read here, and keys it lacks are set to their defaults, not
        // skipped. The 0.5 and "de" set just before make sure that 1 and "en" come from this call.
        EXPECT_TRUE(load_global_only()) << c.what;
        EXPECT_EQ(g.music_gain, 1) << c.what;
        EXPECT_EQ(lang.language, "en") << c.what;
    }
}

// A file that is no text at all (NUL bytes) is kept aside whole: nothing of it is read,
// and the next save starts a new file beside it.
TEST_F(SaveDamageTest, AFileThatIsNoTextIsKeptAsideAndANewSaveStartsBesideIt) {
    std::string noise;
    Random r(7);
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>(r.whole(0, 255));
    // Random bytes would probably include a NUL anyway, but setting one by hand keeps the case
    // from depending on the draws.
    noise[100] = '\0';
    for (const std::string& bytes : {noise, std::string(300, '\0')}) {
        write_bytes(bytes);
        test::StorageReports reports;
        mark_globals();
        EXPECT_FALSE(read_every_way());
        expect_globals_unchanged();
        EXPECT_FALSE(load_global_only());  // nothing is left to read
        // A file that is gone differs from one that is empty: load_global_only fails and leaves
        // the language as it was, where an empty file would have turned it into "en".
        EXPECT_EQ(language_globals().language, "de");
        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().find("Pelgarune.ini.unreadable-") == 0) aside.push_back(e.path());
        // Several readers ran over the same file, yet there must be one copy and, below, one
        // report. The first reader to meet the file therefore has to move it out of the way of the
        // others.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::slurp(aside[0]), bytes);
        EXPECT_EQ(reports.count({"could not be read", "not text", "kept as"}), 1) << reports.all();
        frame_globals().savefile = 1;
        save();
        EXPECT_TRUE(stored().section_exists("Save01"));
        // Compared a second time because the save in between must start its own file and leave the
        // kept copy untouched.
        EXPECT_EQ(test::slurp(aside[0]), bytes);
        // Without this the second round would find two copies and fail the count of one.
        std::filesystem::remove(aside[0]);
    }
}

TEST_F(SaveDamageTest, TruncatedFilesNeverLoadHalfASlot) {
    const std::string valid = valid_doc().to_text();
    // listD is the last of the slot's containers in the file, so the end of its line is the first
    // cut that leaves all five whole. The + 1 steps over the newline matched by the inner search;
    // without it the outer search would return that same newline. A cut exactly here loses the
    // line's own newline and must still load.
    const std::size_t lists_end = valid.find('\n', valid.find("\nlistD=") + 1);
    int loaded = 0;
    // Steps of 7 sample the cut points instead of trying each byte. The first cut, 0, gives an
    // empty file, and the full length is not among the cuts.
    for (std::size_t cut = 0; cut < valid.size(); cut += 7) {
        write_bytes(valid.substr(0, cut));
        mark_globals();
        const bool ok = read_every_way();
        // Only a file that keeps every container of the slot whole holds the slot.
        EXPECT_EQ(ok, cut >= lists_end) << "cut at " << cut;
        if (ok) {
            ++loaded;
            EXPECT_EQ(caravan_globals().jewels, 777);
            EXPECT_EQ(progression_globals().level, 12);
        } else {
            expect_globals_unchanged();
        }
    }
    // If no cut ever reached a whole slot, the checks for 777 jewels and level 12 would be passed
    // over in silence. This makes sure that they ran.
    EXPECT_GT(loaded, 0);
}

// ---- single values -----------------------------------------------------------------------

TEST_F(SaveDamageTest, MissingPlayerDataKeysReadAsStartUpValues) {
    ProgressionGlobals& g = progression_globals();
    IniDocument doc = valid_doc();
    // An empty map is still a whole container, so the slot loads and each key in it counts as
    // missing. Removing the playerdata line altogether would instead make the slot read as empty.
    doc.write_string("Save01", "playerdata", Map().write());
    write_doc(doc);
    // These globals get values other than their start values, so a load that merely skipped a
    // missing key would leave the old number behind and fail.
    g.level = 40;
    g.player_weapon = 5;
    caravan_globals().jewels = 5;
    g.player = 20;
    frame_globals().current_room = 30;
    worldmap_globals().secret_code = "1";
    settings_globals().rate_show_time = 1;
    g.ability_level_two = 7;
    g.weapon_effects.fill(0.5);
    g.armor_effects.fill(0.5);
    ASSERT_TRUE(load(1));
    const std::vector<std::pair<const char*, Value>> start_up = {
        {"level", 1},
        {"player_weapon", 1},
        {"player_armor", 0},
        {"experience", 0},
        {"jewels", 300},
        {"deposit", 0},
        {"ability_slot_two", 0},
        {"ability_slot_three", 0},
        {"ability_level_one", 1},
        {"ability_level_two", 1},
        {"ability_level_three", 1},
        {"player", 6},
        {"gender", 0},
        {"weapon_effects[0]", 0},
        {"weapon_effects[4]", 0},
        {"armor_effects[2]", 0},
        {"playtime", 0},
        {"newgameplus", 0},
        {"world_map_tower", 0},
        {"current_room", 15},
        {"caravan_tutorial", 0},
        {"secret_code", ""},
        {"secret_boss", 0},
        {"secret_challenge", 0},
        {"rate_show_time", 54000},
        {"tower_level_unlocked", 0},
        {"videoads", 0},
        // A level-1 rogue: the first row of the stat table gives him his innate ability.
        {"ability_slot_one", 6},
    };
    for (const auto& [name, value] : start_up) EXPECT_EQ(game->global(name), value) << name;
    // The table above names only some entries of the two effect arrays. This loop checks all five
    // of each, which fill(0.5) had changed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.weapon_effects[i], 0);
        EXPECT_EQ(g.armor_effects[i], 0);
    }
}

TEST_F(SaveDamageTest, BadNumbersInPlayerDataReadAsStartUpValues) {
    struct Case {
        const char* key;
        Value stored;
        const char* global;
        Value read;
    };
    // The type of a stored value has to match, and nothing is converted: the text "12" is no
    // number, so experience reads as 0 and not 12, and the number 101 is no text, so the secret
    // code reads as "". NaN and the infinities have no nearest value and also give the start
    // value, while a finite level that is too high is brought back into range.
    const std::vector<Case> cases = {
        {"LEVEL", kNan, "level", 1},
        {"JEWELS", kInf, "jewels", 300},
        {"DEPOSIT", -kInf, "deposit", 0},
        {"PLAYER", "abc", "player", 6},
        {"EXPERIENCE", "12", "experience", 0},
        {"CURRENTROOM", kNan, "current_room", 15},
        {"SECRETCODE", 101, "secret_code", ""},
        {"JEWELS", 250, "jewels", 250},  // a good value beside them still reads
    };
    for (const Case& c : cases) {
        Map data = player_data_map();
        // Only one key is replaced in a map built from the live globals. That map then takes the
        // place of the whole playerdata that valid_doc stored, so its level 12 and 777 jewels play
        // no part here.
        data.set(Value(c.key), c.stored);
        IniDocument doc = valid_doc();
        doc.write_string("Save01", "playerdata", data.write());
        write_doc(doc);
        reset_game_state();
        // 40 is the expected result of no case, so a level or jewel count left over from before
        // the load would be noticed.
        progression_globals().level = 40;
        caravan_globals().jewels = 40;
        ASSERT_TRUE(load(1)) << c.key;
        EXPECT_EQ(game->global(c.global), c.read) << c.key;
        // A NaN or infinity that slipped into the hero's values could spread to numbers worked out
        // from them, which the check of the single key would not reveal.
        EXPECT_TRUE(std::isfinite(progression_globals().max_energy)) << c.key;
    }
}

TEST_F(SaveDamageTest, TheSlotsDifficultyReadsAsNormalUnlessItIsOneToFour) {
    struct Case {
        const char* line;
        double read;
    };
    // These are plain lines of the file, not entries of the playerdata map, so a quoted "3" still
    // reads as 3. Bad numbers are not moved to the nearest good one: 7 becomes 2 and not 4, and
    // 2.5 becomes 2 because that is the normal difficulty, not by rounding.
    const std::vector<Case> cases = {
        {"", 2},
        {"difficulty=\"hard\"", 2},
        {"difficulty=nan", 2},
        {"difficulty=inf", 2},
        {"difficulty=7", 2},
        {"difficulty=0", 2},
        {"difficulty=2.5", 2},
        {"difficulty=-1", 2},
        {"difficulty=1", 1},
        {"difficulty=4", 4},
        {"difficulty=3.000000", 3},
        {"difficulty=\"3\"", 3},
    };
    const std::string valid = valid_doc().to_text();
    const std::size_t at = valid.find("\ndifficulty=");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = valid.find('\n', at + 1);
    for (const Case& c : cases) {
        write_bytes(valid.substr(0, at + 1) + c.line + valid.substr(end));
        // 9 is neither a valid difficulty nor the default, so a load that left the setting alone
        // would fail every case.
        settings_globals().difficulty = 9;
        ASSERT_TRUE(load(1)) << c.line;
        EXPECT_EQ(settings_globals().difficulty, c.read) << c.line;
    }
}

TEST_F(SaveDamageTest, BadGlobalValuesReadAsDefaults) {
    struct Case {
        const char* key;
        Value stored;
        const char* global;
        double read;
    };
    // Finite volumes are limited to 0 to 1: 5 reads as 1 and -2 as 0, while 0.4 passes unchanged.
    // Text, NaN and infinities fall back to the default. For the music the default and the upper
    // limit are both 1, so its three cases end alike for different reasons.
    const std::vector<Case> cases = {
        {"MusicVolume", "loud", "music_gain", 1},
        {"MusicVolume", kNan, "music_gain", 1},
        {"MusicVolume", 5, "music_gain", 1},
        {"SoundVolume", -2, "sound_gain", 0},
        {"SoundVolume", 0.4, "sound_gain", 0.4},
        {"Haptics", "x", "haptics", 1},
        {"Achievement01", kNan, "overall_enemies_killed", 0},
        {"Achievement02", -kInf, "overall_tiles_swapped", 0},
        {"ArcadeHighscore", "many", "arcade_highscore", 0},
        {"ArcadeUnlock", kInf, "arcade_unlocked", 0},
    };
    for (const Case& c : cases) {
        IniDocument doc;
        doc.write("Global", c.key, c.stored);
        write_doc(doc);
        // 0.25 is not an expected result of any case, so a key that the load passed over would be
        // found out.
        game->set_global(c.global, 0.25);
        ASSERT_TRUE(load_global_only()) << c.key;
        EXPECT_EQ(game->global(c.global).number(), c.read) << c.key;
    }
}

TEST_F(SaveDamageTest, TheAchievementGridKeepsItsShape) {
    LifetimeGlobals& g = lifetime_globals();
    struct Case {
        const char* what;
        std::string stored;
        std::vector<int> earned;  // the cells that read as 1 afterwards
    };
    Grid small(10, 1);
    small.set(2, 0, 1);
    small.set(9, 0, 1);
    Grid wide(40, 2);
    wide.set(1, 0, 1);
    wide.set(38, 0, 1);
    // The oversized case claims 100000 by 100000 cells, ten thousand million, in a few bytes of
    // text, so the reader must refuse it by its size before making room for it. The last two cases
    // show that neither 34 cells nor the right number in the wrong direction will do: only 35 wide
    // by 1 high is taken.
    const std::vector<Case> cases = {
        {"junk", "nonsense", {5}},
        {"a list", "L(1,1,1)", {5}},
        {"too many cells", "G(100000,100000:0*1)", {5}},
        // A grid of another shape is no grid of this game: it reads as missing.
        {"a smaller grid", small.write(), {5}},
        {"a larger grid", wide.write(), {5}},
        {"one row short of cells", Grid(34, 1).write(), {5}},
        {"the cells as a column", Grid(1, 35).write(), {5}},
    };
    for (const Case& c : cases) {
        IniDocument doc;
        doc.write_string("Global", "Achievements", c.stored);
        write_doc(doc);
        g.achievement_grid.clear(0);
        // A missing grid leaves the one in memory as it is. Cell 5 must therefore survive each
        // load, and none of the cells set in the stored grids, such as 2 and 9 of the small one,
        // may turn up.
        g.achievement_grid.set(5, 0, 1);
        ASSERT_TRUE(load_global_only()) << c.what;
        EXPECT_EQ(g.achievement_grid.width(), 35) << c.what;
        EXPECT_EQ(g.achievement_grid.height(), 1) << c.what;
        std::vector<int> earned;
        for (int x = 0; x < 35; ++x)
            if (g.achievement_grid.get(x, 0).number() == 1) earned.push_back(x);
        EXPECT_EQ(earned, c.earned) << c.what;
    }
}

// ---- values out of their range -----------------------------------------------------------

struct KeyValue {
    // The key is an entry of a stored map and the value is what a test puts there. One table of
    // such pairs serves two tests with opposite results: a slot is repaired and loads, while an
    // endless run with the same value is refused.
    const char* key;
    Value value;
};

// Used for failure messages only. Whatever is not a number is taken as text, so this suits those
// two kinds of value and no containers.
std::string show(const Value& v) { return v.is_number() ? ::testing::PrintToString(v.number()) : v.text(); }

// Values of `playerdata` the game never writes: each makes the slot an empty slot.
const std::vector<KeyValue> kBadSlotValues = {
    {"PLAYER", -1},
    {"PLAYER", 30},
    {"PLAYER", 3.5},
    {"PLAYER", 1e300},
    {"GENDER", 2},
    {"GENDER", -1},
    {"GENDER", 0.5},
    {"LEVEL", 0},
    {"LEVEL", -3},
    {"LEVEL", 12.5},
    {"LEVEL", 1000},
    {"WEAPON", -1},
    {"WEAPON", 11},
    {"WEAPON", 2.5},
    {"ARMOR", -1},
    {"ARMOR", 21},
    {"ARMOR", 0.25},
    {"ABILITY1", -1},
    {"ABILITY2", 26},
    {"ABILITY3", 7.5},
    {"ABILITYLVL1", 0},
    {"ABILITYLVL2", 11},
    {"ABILITYLVL3", 2.5},
    // Scenes the world map cannot continue from: menus, the endless mode, cut scenes.
    {"CURRENTROOM", 0},
    {"CURRENTROOM", 2},
    {"CURRENTROOM", 3},
    {"CURRENTROOM", 11},
    {"CURRENTROOM", 12},
    {"CURRENTROOM", 29},
    {"CURRENTROOM", 34},
    {"CURRENTROOM", 35},
    {"CURRENTROOM", 37},
    {"CURRENTROOM", 38},
    {"CURRENTROOM", 51},
    {"CURRENTROOM", 15.5},
    {"CURRENTROOM", -15},
};

// What each bad value of a slot is read as: its nearest value in range, or its start value
// where no nearer one means anything.
double salvaged_as(const KeyValue& c) {
    const std::string key = c.key;
    const double v = c.value.number();
    // Rounding down comes before limiting: 12.5 gives 12, 0 and -3 give 1, and 1000 gives 999.
    if (key == "LEVEL") return std::clamp(std::floor(v), 1.0, 999.0);
    // rfind with position 0 matches only at the start of the key, so ABILITYLVL2 is caught and
    // ABILITY2 is not. With the table's values, 0 gives 1, 11 gives 10 and 2.5 gives 2.
    if (key.rfind("ABILITYLVL", 0) == 0) return std::clamp(std::floor(v), 1.0, 10.0);
    // Scene numbers have no useful order, so 15.5 or 29 is not moved to a neighbour but becomes
    // the room a new game starts in.
    if (key == "CURRENTROOM") return 15;
    Map start = player_data_map();  // after reset_game_state: the start-up values
    // The key must be one that player_data_map holds, since the found entry is read without a
    // check.
    return start.find(Value(c.key))->number();
}

TEST_F(SaveDamageTest, AValueOutOfItsRangeIsSalvagedAndTheSlotPlays) {
    std::vector<KeyValue> bad = kBadSlotValues;
    // Amounts: not negative, jewels whole, effects from 0 to 100 %.
    const std::vector<std::pair<KeyValue, double>> amounts = {
        {{"JEWELS", -500}, 0},         {{"JEWELS", 12.75}, 12},     {{"JEWELS", 1e20}, 1e12},
        {{"DEPOSIT", -1}, 0},          {{"DEPOSIT", 0.5}, 0},       {{"EXPERIENCE", -5}, 0},
        {{"EXPERIENCE", 1e300}, 1e7},  {{"WEAPONEFFECT0", -50}, 0}, {{"ARMOREFFECT4", 2.5}, 1},
        {{"WEAPONEFFECT3", 1e300}, 1}, {{"PLAYTIME", -1}, 0},       {{"PLAYTIME", 1e300}, 1e13},
    };
    std::vector<std::pair<KeyValue, double>> cases;
    for (const KeyValue& c : bad) {
        // All wanted values are worked out before the main loop, because that loop loads slots and
        // so changes the globals that salvaged_as takes its start values from.
        reset_game_state();
        cases.push_back({c, salvaged_as(c)});
    }
    // The amounts bring their own results, as their limits differ: jewels stop at 1e12, experience
    // at 1e7 and playtime at 1e13. A deposit of 0.5 rounds down to 0, and effects are stored as
    // fractions, so 2.5 is cut to 1, which is 100 %.
    cases.insert(cases.end(), amounts.begin(), amounts.end());
    for (const auto& [c, want] : cases) {
        IniDocument doc = valid_doc();
        Map data = *Map::read(doc.read_string("Save01", "playerdata", ""));
        data.set(Value(c.key), c.value);
        doc.write_string("Save01", "playerdata", data.write());
        write_doc(doc);
        mark_globals();
        const std::string what = std::string(c.key) + " " + show(c.value);
        // Made before the read, so that what the readers report is captured, and made anew for
        // each case, so that the count of one is not mixed with earlier cases.
        StorageReports reports;
        EXPECT_TRUE(read_every_way()) << what;
        EXPECT_TRUE(slot_exists(stored(), 1)) << what;
        // The map is built from the globals the load has just filled. Looking up the same key
        // again shows the repaired value without a table of which global belongs to which key.
        EXPECT_EQ(player_data_map().find(Value(c.key))->number(), want) << what;
        // The rest of the slot is as saved, and standard error says once what was changed.
        EXPECT_EQ(caravan_globals().jewels, std::string_view(c.key) == "JEWELS" ? want : 777) << what;
        // The card, the load and slot_exists each look at the slot, yet the repair may be
        // announced only once.
        EXPECT_EQ(reports.count({"slot 1", c.key, "out of range"}), 1) << what << "\n" << reports.all();
        // What is saved again reads back unchanged.
        frame_globals().savefile = 1;
        ASSERT_TRUE(save());
        // Clears the repaired value from memory, so what the second load shows has to come from
        // the file.
        reset_game_state();
        ASSERT_TRUE(load(1)) << what;
        EXPECT_EQ(player_data_map().find(Value(c.key))->number(), want) << what;
    }
}

TEST_F(SaveDamageTest, TheEdgesOfEachRangeLoad) {
    // Most limits here have their refused neighbour in kBadSlotValues: player 29 loads and 30 does
    // not, level 999 but not 1000, ability level 10 but not 11. The rooms are a set with gaps, not
    // one span: 28, 30, 33 and 36 are fine while 29, 34 and 35 are not.
    const std::vector<KeyValue> good = {
        {"PLAYER", 0},       {"PLAYER", 29},      {"GENDER", 0},       {"LEVEL", 1},        {"LEVEL", 30},
        {"LEVEL", 99},       {"LEVEL", 999},      {"WEAPON", 0},       {"WEAPON", 10},      {"ARMOR", 0},
        {"ARMOR", 20},       {"ABILITY1", 0},     {"ABILITY3", 25},    {"ABILITYLVL1", 1},  {"ABILITYLVL3", 10},
        {"CURRENTROOM", 13}, {"CURRENTROOM", 14}, {"CURRENTROOM", 15}, {"CURRENTROOM", 28}, {"CURRENTROOM", 30},
        {"CURRENTROOM", 33}, {"CURRENTROOM", 36}, {"CURRENTROOM", 39}, {"CURRENTROOM", 50},
    };
    for (const KeyValue& c : good) {
        IniDocument doc = valid_doc();
        Map data = *Map::read(doc.read_string("Save01", "playerdata", ""));
        data.set(Value(c.key), c.value);
        doc.write_string("Save01", "playerdata", data.write());
        write_doc(doc);
        reset_game_state();
        const std::string what = std::string(c.key) + " " + show(c.value);
        SaveCard card;
        get_savefile(1, card);
        EXPECT_NE(card.player, -1) << what;
        ASSERT_TRUE(load(1)) << what;
        const Map now = player_data_map();
        const Value* read = now.find(Value(c.key));
        // find gives null for a key that is not in the map. The assertion ends the test before the
        // next line would read through it.
        ASSERT_NE(read, nullptr) << what;
        EXPECT_EQ(*read, c.value) << what;
        EXPECT_TRUE(std::isfinite(progression_globals().max_energy)) << what;
    }
}

TEST_F(SaveDamageTest, AListEntryThatIsNoSceneOrSpotIsLeftOutAndTheSlotPlays) {
    struct Case {
        const char* key;
        List list;
        List read;  // what the slot's list reads as
    };
    // Bad entries are dropped one by one and the rest keep their order. Nothing is repaired inside
    // a list: 16.5 is left out and not rounded to 16, unlike a level of 12.5, and the text "15" is
    // not turned into a number. A list that loses its last entry is an empty list, not a missing
    // one, so the slot still loads.
    const std::vector<Case> cases = {
        {"listA", List({Value(15), Value(51)}), List({Value(15)})},
        {"listA", List({Value(-1)}), List()},
        {"listB", List({Value(16.5), Value(16)}), List({Value(16)})},
        {"listB", List({Value("15")}), List()},
        {"listC", List({Value(kNan)}), List()},
        {"listC", List({Value(1), Value(kInf)}), List({Value(1)})},
        {"listD", List({Value(0)}), List()},
        {"listD", List({Value(34), Value(2)}), List({Value(2)})},
        {"listD", List({Value("spot")}), List()},
        // Scenes 0 to 50 and spots 1 to 33, and empty lists, are what the game keeps.
        {"listA", List({Value(0), Value(50)}), List({Value(0), Value(50)})},
        {"listB", List(), List()},
        {"listC", List({Value(11), Value(1)}), List({Value(11), Value(1)})},
        {"listD", List({Value(1), Value(33), Value(17)}), List({Value(1), Value(33), Value(17)})},
    };
    for (const Case& c : cases) {
        IniDocument doc = valid_doc();
        doc.write_string("Save01", c.key, c.list.write());
        write_doc(doc);
        // The mark of 99 in the first list shows that it was really replaced, even in the case
        // where it ends up empty.
        mark_globals();
        const std::string what = std::string(c.key) + " " + c.list.write();
        EXPECT_TRUE(read_every_way()) << what;
        const WorldMapGlobals& w = worldmap_globals();
        const std::string key = c.key;
        // The last branch takes any key that is not listA to listC, so a case for a new list needs
        // its own branch here.
        const List& got = key == "listA"   ? w.erinnerung
                          : key == "listB" ? w.level_played
                          : key == "listC" ? w.challenge_list
                                           : w.secret_jewel_list;
        EXPECT_EQ(got, c.read) << what;
    }
}

// A slot that cannot be salvaged (a cut map) shows no file; a new game saved over it first
// keeps the file's text in a copy aside.
TEST_F(SaveDamageTest, AnUnreadableSlotIsKeptAsideBeforeANewGameIsSavedInIt) {
    IniDocument doc = valid_doc();
    // Called for the slot it adds to the file, not for its result. The next line reads the file
    // back, so `doc` holds both slots before the first one is damaged.
    saved_doc(2);
    doc = stored();
    doc.write_string("Save01", "playerdata", "M('LEVEL':12");
    write_doc(doc);
    std::filesystem::remove(backup_path_for(path()));  // no good copy of it anywhere
    SaveCard card;
    get_savefile(1, card);
    EXPECT_EQ(card.player, -1);
    // Saving another slot leaves it as it was.
    frame_globals().savefile = 2;
    ASSERT_TRUE(save());
    EXPECT_EQ(stored().read_string("Save01", "playerdata", ""), "M('LEVEL':12");
    std::vector<std::filesystem::path> aside;
    // Clears the list before each scan, as it runs once before and once after the save over the
    // damaged slot, and old hits would be counted twice.
    auto look = [&] {
        aside.clear();
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("Pelgarune.ini.unreadable-", 0) == 0) aside.push_back(e.path());
    };
    look();
    // Saving slot 2 loses nothing, since the damaged text of slot 1 is carried along as it stands,
    // so no copy is due yet.
    EXPECT_TRUE(aside.empty());
    // A new game on it: the file with the damaged slot is kept aside first.
    StorageReports reports;
    frame_globals().savefile = 1;
    ASSERT_TRUE(save());
    look();
    ASSERT_EQ(aside.size(), 1u);
    // The closing quote is part of the search text. It follows directly after the 12 only in the
    // cut map, so a whole map that begins the same way would not match.
    EXPECT_NE(read_whole_file(aside[0])->find("M('LEVEL':12\""), std::string::npos);
    EXPECT_TRUE(slot_exists(stored(), 1));
    EXPECT_EQ(reports.count({"Save01", "could not be read", "kept as"}), 1) << reports.all();
}

// ---- the endless run ---------------------------------------------------------------------

TEST_F(SaveDamageTest, ARunWithAValueOutOfItsRangeIsNoRunAndStaysInTheFile) {
    EndlessGlobals& g = endless_globals();
    std::vector<KeyValue> bad;
    // The slot's bad rooms are left out because a run has its own, narrower set: 13, 14, 30 and 50
    // load in a slot but are refused in a run.
    for (const KeyValue& c : kBadSlotValues)
        if (std::string_view(c.key) != "CURRENTROOM") bad.push_back(c);
    // The run plays the biomes of the endless mode only: no boss arena, tutorial or
    // challenge, and it starts in one of them.
    for (double room : {13.0, 14.0, 17.0, 21.0, 25.0, 30.0, 33.0, 36.0, 39.0, 50.0, 3.0, 22.5})
        bad.push_back({"CURRENTROOM", room});
    for (double room : {0.0, 17.0, 99.0}) bad.push_back({"STARTLEVEL", room});
    // Its difficulty and mode are what the run plays by: out of theirs it is no run either,
    // and neither is a run whose hero, biome, level, gear or abilities are no number at all.
    for (double d : {0.0, 6.0, 2.5, -1e300}) bad.push_back({"DIFFICULTY", d});
    for (double m : {2.0, -1.0, 0.5}) bad.push_back({"MODE", m});
    for (const char* key : {"PLAYER", "GENDER", "CURRENTROOM", "STARTLEVEL", "LEVEL", "WEAPON", "ARMOR", "ABILITY1",
                            "ABILITYLVL3", "DIFFICULTY", "MODE"})
        bad.push_back({key, Value("x")});
    // Infinity is not brought down to the upper limit here, though a finite 1000 for a slot's
    // level would be. In these fields it makes the whole run unreadable.
    for (const char* key : {"LEVEL", "WEAPON", "ABILITYLVL2", "DIFFICULTY"}) bad.push_back({key, kInf});
    // 22 and 19 are both biomes that a run may use, so the saved run is good to begin with. Every
    // case then starts from this one file and spoils a single value, which leaves no doubt about
    // what caused the refusal.
    frame_globals().current_room = 22;
    g.arcade_start_level = 19;
    g.points = 40;
    ASSERT_TRUE(save_arcade());
    const IniDocument good = stored();
    for (const KeyValue& c : bad) {
        Map data = *Map::read(good.read_string("Arcade", "data", ""));
        data.set(Value(c.key), c.value);
        IniDocument doc = good;
        doc.write_string("Arcade", "data", data.write());
        write_doc(doc);
        // Taken before the readers run and compared at the end: refusing a run may neither repair
        // it nor remove it from the file.
        const auto before = bytes();
        // 3 differs from the 40 points in the file and the loaded flag is down, so a load that
        // wrote some globals before giving up would be caught.
        g.points = 3;
        g.arcade_loaded = 0;
        const std::string what = std::string(c.key) + " " + show(c.value);
        EXPECT_FALSE(arcade_run_saved()) << what;
        EXPECT_FALSE(load_arcade(true)) << what;
        EXPECT_EQ(g.points, 3) << what;
        EXPECT_EQ(g.arcade_loaded, 0) << what;
        EXPECT_EQ(bytes(), before) << what;
    }
    // Every biome of the endless mode is a place to resume.
    for (double biome : {15, 16, 18, 19, 20, 22, 23, 24, 26, 27, 28, 31, 32}) {
        Map data = *Map::read(good.read_string("Arcade", "data", ""));
        // Room and start level get the same number, which shows that each of these biomes is
        // accepted in both places.
        data.set("CURRENTROOM", biome);
        data.set("STARTLEVEL", biome);
        IniDocument doc = good;
        doc.write_string("Arcade", "data", data.write());
        write_doc(doc);
        ASSERT_TRUE(load_arcade(false)) << biome;
        EXPECT_EQ(frame_globals().current_room, biome);
        EXPECT_EQ(g.arcade_start_level, biome);
    }
}

TEST_F(SaveDamageTest, ADamagedRunIsNoRunAndStaysInTheFile) {
    EndlessGlobals& g = endless_globals();
    // Here the text as a whole is no map, where the test before this one spoiled single values
    // inside a good one. The slot beside it is intact, so the refusal can only come from the run's
    // own text.
    for (const char* junk : {"garbage", "M('POINTS':5", "L(1)", "ERROR"}) {
        IniDocument doc = valid_doc();
        doc.write_string("Arcade", "data", junk);
        write_doc(doc);
        const auto before = bytes();
        g.points = 3;
        g.arcade_loaded = 0;
        EXPECT_FALSE(arcade_run_saved()) << junk;
        EXPECT_FALSE(load_arcade(true)) << junk;
        EXPECT_EQ(g.points, 3) << junk;
        EXPECT_EQ(g.arcade_loaded, 0) << junk;
        EXPECT_EQ(bytes(), before) << junk;
    }
}

TEST_F(SaveDamageTest, BadNumbersInTheRunReadAsStartUpValues) {
    EndlessGlobals& g = endless_globals();
    ASSERT_TRUE(save_arcade());
    Map data = arcade_data_map();
    // Points that are NaN do not stop a run from being played, so they read as 0. The erased keys
    // show another rule: a missing mode or level takes its start value, while one that is present
    // but wrong makes the run unreadable.
    data.set("POINTS", kNan);
    data.erase("STARTLEVEL");
    data.erase("LEVEL");
    data.erase("MODE");
    IniDocument doc = stored();
    doc.write_string("Arcade", "data", data.write());
    write_doc(doc);
    // Each of these differs from the start value expected below, so a key that was skipped and not
    // reset would show.
    g.points = 5;
    g.arcade_start_level = 30;
    progression_globals().level = 9;
    g.arcade_mode = 1;
    ASSERT_TRUE(load_arcade());
    EXPECT_EQ(g.points, 0);
    EXPECT_EQ(g.arcade_start_level, 15);
    EXPECT_EQ(progression_globals().level, 1);
    EXPECT_EQ(g.arcade_mode, 0);
}

// ---- flags and states ---------------------------------------------------------------------

TEST_F(SaveDamageTest, AFlagOrStateOutOfItsValuesReadsAsItsStartValueAndIsSaidOnce) {
    // Decides two things for a case: where write_case puts the value and which loader read_case
    // uses to bring it back.
    enum class Where { slot, run, global };
    struct Case {
        Where where;
        const char* key;  // of the slot's playerdata, the run's data, or "Global"
        double stored;
        const char* global;
        double read;
    };
    // Flags and states have no meaningful neighbour, so 2 for a flag or 3 for the secret boss
    // gives the start value. VIDEOADS is a count from 0 to 10 and is limited instead: 11 reads as
    // 10, -4 as 0 and 3.5 as 3.
    const std::vector<Case> cases = {
        {Where::slot, "NEWGAMEPLUS", 2, "newgameplus", 0},
        {Where::slot, "NEWGAMEPLUS", 0.5, "newgameplus", 0},
        {Where::slot, "NEWGAMEPLUS", -1, "newgameplus", 0},
        {Where::slot, "NEWGAMEPLUS", kInf, "newgameplus", 0},
        {Where::slot, "SECRETBOSS", 3, "secret_boss", 0},
        {Where::slot, "SECRETBOSS", 1.5, "secret_boss", 0},
        {Where::slot, "SECRETBOSS", 1e300, "secret_boss", 0},
        {Where::slot, "SECRETCHALLENGE", 7, "secret_challenge", 0},
        {Where::slot, "TOWERRISEN", -3, "world_map_tower", 0},
        {Where::slot, "CARAVANTUTORIAL", 2, "caravan_tutorial", 0},
        {Where::slot, "VIDEOADS", 11, "videoads", 10},
        {Where::slot, "VIDEOADS", -4, "videoads", 0},
        {Where::slot, "VIDEOADS", 3.5, "videoads", 3},
        {Where::global, "Haptics", 7, "haptics", 1},
        {Where::global, "Haptics", 0.5, "haptics", 1},
        {Where::global, "RatePrompt", -1, "rate_show_prompt", 1},
        {Where::global, "ArcadeUnlock", 2, "arcade_unlocked", 0},
        {Where::global, "ArcadeUnlock", 1e300, "arcade_unlocked", 0},
    };
    // A valid file with slot 1 and a saved run, the case's value written in its place.
    auto write_case = [&](const Case& c) {
        reset_game_state();
        // The run is saved before valid_doc adds slot 1, so the document has both parts and the
        // map of either one can be read further down. A failed assertion leaves only this lambda,
        // which returns nothing; the test itself goes on.
        ASSERT_TRUE(save_arcade());
        IniDocument doc = valid_doc();
        const char* section = c.where == Where::run ? "Arcade" : "Save01";
        const char* key = c.where == Where::run ? "data" : "playerdata";
        if (c.where == Where::global) {
            // A shared setting is a line of its own and can be written directly. Slot and run
            // values sit inside a map stored as one text, so that map is read, changed and written
            // back whole.
            doc.write_real("Global", c.key, c.stored);
        } else {
            Map data = *Map::read(doc.read_string(section, key, ""));
            data.set(Value(c.key), Value(c.stored));
            doc.write_string(section, key, data.write());
        }
        write_doc(doc);
    };
    // Reads the place as the game does: the run by resuming it, the rest at start-up and by
    // loading the slot.
    auto read_case = [&](const Case& c) {
        // The && belongs to the second branch alone. A slot or shared value is read by both calls,
        // settings first, so even a case about a shared setting needs slot 1 to load.
        return c.where == Where::run ? load_arcade(false) : load_global_only() && load(1);
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + " " + show(Value(c.stored));
        write_case(c);
        // 0.25 is not an expected result of any case, so a value that was never read would be
        // noticed.
        game->set_global(c.global, 0.25);
        StorageReports reports;
        ASSERT_TRUE(read_case(c)) << what;
        EXPECT_EQ(game->global(c.global).number(), c.read) << what;
        EXPECT_EQ(reports.count({c.key, "out of range"}), 1) << what << "\n" << reports.all();
    }
    // Every value a flag or state may hold reads as it is.
    const std::vector<Case> good = {
        {Where::slot, "NEWGAMEPLUS", 1, "newgameplus", 1},
        {Where::slot, "SECRETBOSS", 2, "secret_boss", 2},
        {Where::slot, "VIDEOADS", 10, "videoads", 10},
        {Where::run, "DIFFICULTY", 5, "arcade_difficulty", 5},
        {Where::run, "MODE", 1, "arcade_mode", 1},
        {Where::global, "Haptics", 0, "haptics", 0},
        {Where::global, "ArcadeUnlock", 1, "arcade_unlocked", 1},
    };
    // The 2, 10 and 5 in this table are the highest values allowed and must pass without a report.
    // A run's difficulty may be 5, while a slot's own stops at 4.
    for (const Case& c : good) {
        write_case(c);
        StorageReports reports;
        ASSERT_TRUE(read_case(c)) << c.key;
        EXPECT_EQ(game->global(c.global).number(), c.read) << c.key;
        EXPECT_EQ(reports.count({c.key, "out of range"}), 0) << c.key << "\n" << reports.all();
    }
}

// The tower's checkpoint is a floor index the floor select offers: 0, 4 or 9, nothing else.
TEST_F(SaveDamageTest, TheTowersCheckpointReadsAsNoneUnlessItIsFloorFiveOrTen) {
    const auto write_slot = [&](double stored) {
        // Puts the globals back to their start values before valid_doc saves them, so nothing
        // loaded in an earlier round ends up in the new file.
        reset_game_state();
        IniDocument doc = valid_doc();
        Map data = *Map::read(doc.read_string("Save01", "playerdata", ""));
        data.set(Value("TOWERLEVELS"), Value(stored));
        doc.write_string("Save01", "playerdata", data.write());
        write_doc(doc);
    };
    // A bad checkpoint is not moved to the nearest good one: 3 becomes 0 and not 4, and 13 becomes
    // 0 and not 9. Nor is it rounded, as 4.5 also gives 0. The value counts from 0, so floor five
    // is stored as 4, and a stored 5 is refused.
    for (double stored : {3.0, 5.0, 4.5, -4.0, 13.0, 1e300, kInf}) {
        const std::string what = "TOWERLEVELS " + show(Value(stored));
        write_slot(stored);
        // 9 is a valid checkpoint but the wrong result, so a load that left the old one in place
        // would fail.
        game->set_global("tower_level_unlocked", 9);
        StorageReports reports;
        ASSERT_TRUE(load_global_only() && load(1)) << what;
        EXPECT_EQ(game->global("tower_level_unlocked").number(), 0) << what;
        EXPECT_EQ(reports.count({"TOWERLEVELS", "out of range"}), 1) << what << "\n" << reports.all();
    }
    for (double stored : {0.0, 4.0, 9.0}) {
        // The reset inside write_slot leaves no checkpoint in memory, so a 4 or 9 found after
        // loading was read from the file. A stored 0 is a proper value and must not be reported.
        write_slot(stored);
        StorageReports reports;
        ASSERT_TRUE(load_global_only() && load(1));
        EXPECT_EQ(game->global("tower_level_unlocked").number(), stored);
        EXPECT_EQ(reports.count({"TOWERLEVELS", "out of range"}), 0) << reports.all();
    }
}

}  // namespace
}  // namespace pelg::test
