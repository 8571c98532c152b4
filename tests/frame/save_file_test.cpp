// Writing and reading the save file: the adventure slots, the shared "Global" section,
// the saved endless run, the slot card, the new-game reset and the shared open document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "state/board_globals.hpp"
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
#include "progression/hero_stats.hpp"
#include "state/progression_globals.hpp"
#include "support/storage_faults.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::test {
namespace {

// Drives the save code through a full round trip: globals get telling values, a save writes them
// to the ini file, the globals are reset or overwritten, and a load must bring the stored values
// back. Tables pair global names with values, so one loop can fill the game and another can
// compare it afterwards. The tests share the game's globals, the fixture's scene and its count of
// language loads, and they look at storage separately from the globals. Order matters: unless the
// globals change between saving and loading, a load that restored nothing would pass too. Later
// tests add the open document that several operations share, failing writes, and a second program
// run on the same folder.
struct GlobalValue {
    // Name as set_global and global() take it; an array element is addressed with its index in the
    // text, as in "weapon_effects[0]".
    const char* global;
    Value value;
};

// Every global that loading a slot restores (besides the containers), each set to a value
// that differs from its start-up value and from the new-game value.
const std::vector<GlobalValue> kSlotGlobals = {
    {"level", 12},
    {"player_weapon", 7},
    {"player_armor", 13},
    {"experience", 345.5},
    {"jewels", 999},
    {"deposit", 123456},
    {"ability_slot_one", 6},
    {"ability_slot_two", 8},
    {"ability_slot_three", 9},
    {"ability_level_one", 3},
    {"ability_level_two", 10},
    {"ability_level_three", 2},
    {"player", 17},
    {"gender", 1},
    {"weapon_effects[0]", 0.1},
    {"weapon_effects[1]", 0.25},
    {"weapon_effects[2]", 1},
    {"weapon_effects[3]", 0.05},
    {"weapon_effects[4]", 0.3},
    {"armor_effects[0]", 0.2},
    {"armor_effects[1]", 0.15},
    {"armor_effects[2]", 0.45},
    {"armor_effects[3]", 1},
    {"armor_effects[4]", 0.7},
    {"playtime", 1234567},
    {"newgameplus", 1},
    {"world_map_tower", 1},
    {"current_room", 27},
    {"caravan_tutorial", 1},
    {"secret_code", "010011101010"},
    {"secret_boss", 2},
    {"secret_challenge", 1},
    {"rate_show_time", 9000},
    {"tower_level_unlocked", 9},
    {"videoads", 4},
    {"difficulty", 4},
    // From "Global".
    {"music_gain", 0.35},
    {"sound_gain", 0.8},
    {"language", "fr"},
    {"haptics", 0},
    {"rate_show_prompt", 0},
    {"overall_enemies_killed", 4321},
    {"overall_tiles_swapped", 98765},
    {"overall_jewels_collected", 55555},
    {"overall_skill_used", 77},
};

// Sets every global of the table, and the four lists and the achievement grid, to values
// no reset gives them.
void set_slot_globals(Game& game) {
    // Goes through the by-name interface, so a new row in the table is both set here and compared
    // by the tests that loop over it. The lists and the grid have no row and are set directly
    // below, so a new container needs its own line here and its own comparison.
    for (const auto& g : kSlotGlobals) game.set_global(g.global, g.value);
    worldmap_globals().erinnerung = List({Value(15), Value(16), Value(19)});
    worldmap_globals().level_played = List({Value(15), Value(16), Value(17), Value(0), Value(50)});
    worldmap_globals().challenge_list = List({Value(3), Value(1)});
    worldmap_globals().secret_jewel_list = List({Value(2), Value(1), Value(33)});
    lifetime_globals().achievement_grid.set(0, 0, 1);
    lifetime_globals().achievement_grid.set(34, 0, 1);
}

// The hero's derived stats as the hero tables give them for the current globals.
progression::HeroStats expected_stats() {
    // Reads the live globals, so a test that wants the stats of a loaded hero must call this after
    // the load. Called earlier, it would give the stats for whatever class, level and gear were
    // set at that moment.
    ProgressionGlobals& g = progression_globals();
    progression::HeroStats s;
    progression::get_player_stats(s, {.player = g.player,
                                      .level = g.level,
                                      .gender = g.gender,
                                      .player_weapon = g.player_weapon,
                                      .player_armor = g.player_armor});
    return s;
}

// ---- adventure slots ---------------------------------------------------------------------

TEST_F(SaveFileTest, SlotReadsBackFieldByField) {
    set_slot_globals(*game);
    // The containers are not in the table, so their expected contents are kept here, before the
    // reset replaces them.
    const List shards = worldmap_globals().erinnerung, played = worldmap_globals().level_played,
               won = worldmap_globals().challenge_list, spots = worldmap_globals().secret_jewel_list;
    const Grid achievements = lifetime_globals().achievement_grid;
    frame_globals().savefile = 4;
    ASSERT_TRUE(save());

    reset_game_state();
    // Differs from the slot loaded below: if loading 4 also selected it, the check for 2 at the
    // end would fail. The energy of 3 does the same job for current health.
    frame_globals().savefile = 2;
    progression_globals().energy = 3;
    ASSERT_TRUE(load(4));
    for (const auto& g : kSlotGlobals) {
        const Value got = game->global(g.global);
        EXPECT_TRUE(identical(got, g.value)) << g.global;
    }
    EXPECT_EQ(worldmap_globals().erinnerung, shards);
    EXPECT_EQ(worldmap_globals().level_played, played);
    EXPECT_EQ(worldmap_globals().challenge_list, won);
    EXPECT_EQ(worldmap_globals().secret_jewel_list, spots);
    EXPECT_EQ(lifetime_globals().achievement_grid, achievements);
    // Loading leaves the slot in use and the current health to its caller.
    EXPECT_EQ(frame_globals().savefile, 2);
    EXPECT_EQ(progression_globals().energy, 3);
    // One successful load brings in the language texts exactly once, and the save before it does
    // not count.
    EXPECT_EQ(language_loads, 1);
}

TEST_F(SaveFileTest, ALoadedSlotSavesBackToTheSameFile) {
    set_slot_globals(*game);
    ASSERT_TRUE(save());
    // Without this round the comparison would fail for a harmless reason. The first save stores
    // whatever derived stats the globals held, while a load recomputes them, so only a save made
    // after a load can match a later save made after a load byte for byte.
    ASSERT_TRUE(load(1));  // derived stats now as loading makes them
    ASSERT_TRUE(save());
    const auto first = bytes();
    reset_game_state();
    ASSERT_TRUE(load(1));
    ASSERT_TRUE(save());
    EXPECT_EQ(bytes(), first);
}

TEST_F(SaveFileTest, SaveWritesTheKeysOfEachSection) {
    set_slot_globals(*game);
    // Gives ArcadeUnlock a value that the check below can tell from the fallback of -1, which
    // would show up if the key were missing.
    endless_globals().arcade_unlocked = 1;
    frame_globals().savefile = 7;
    ASSERT_TRUE(save());
    const IniDocument doc = stored();
    EXPECT_THAT(doc.section_names(), ::testing::ElementsAre("Save07", "Global"));
    std::vector<std::string> keys;
    for (const auto& e : doc.entries("Save07")) keys.push_back(e.key);
    // The order of the slot's keys is part of this check, while the keys of "Global" may come in
    // any order. A key added to either section has to be added to its list here as well.
    EXPECT_THAT(keys, ::testing::ElementsAre("playerdata", "listA", "listB", "listC", "listD", "difficulty"));
    keys.clear();
    for (const auto& e : doc.entries("Global")) keys.push_back(e.key);
    EXPECT_THAT(keys, ::testing::UnorderedElementsAre("Achievements", "MusicVolume", "SoundVolume", "Language",
                                                      "Haptics", "RatePrompt", "Achievement01", "Achievement02",
                                                      "Achievement03", "Achievement04", "ArcadeUnlock"));
    EXPECT_EQ(doc.read_real("Global", "ArcadeUnlock", -1), 1);
    EXPECT_EQ(doc.read_string("Global", "Language", ""), "fr");

    auto data = Map::read(doc.read_string("Save07", "playerdata", ""));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 39);
    // The code must survive as text. Read as a number, "010011101010" would lose its leading zero
    // and no longer equal the stored string.
    EXPECT_EQ(data->get("SECRETCODE"), Value("010011101010"));
    EXPECT_EQ(data->get("TOWERRISEN"), Value(1));
    // ENERGY carries the maximum health and not the current one, which is why loading leaves the
    // current health alone.
    EXPECT_EQ(data->get("ENERGY"), Value(progression_globals().max_energy));
}

TEST_F(SaveFileTest, LoadRecomputesTheDerivedStatsFromClassLevelAndGear) {
    ProgressionGlobals& g = progression_globals();
    set_slot_globals(*game);
    // Values from 99 down to 94, each different, stand in for stale derived stats. Saving stores
    // them as they are, and loading has to replace them with what the hero tables give for the
    // restored class, level and gear.
    g.max_energy = 99;
    g.player_attack = 98;
    g.weapon_attack = 97;
    g.armor_strength = 96;
    g.player_agility = 95;
    g.player_luck = 94;
    ASSERT_TRUE(save());
    ASSERT_TRUE(load(1));
    // Taken after the load on purpose, because the helper reads the class, level and gear that the
    // load has just restored.
    const progression::HeroStats want = expected_stats();
    EXPECT_EQ(g.max_energy, want.max_energy);
    EXPECT_EQ(g.player_attack, want.player_attack);
    EXPECT_EQ(g.player_agility, want.player_agility);
    EXPECT_EQ(g.player_luck, want.player_luck);
    EXPECT_EQ(g.weapon_attack, want.weapon_attack);
    EXPECT_EQ(g.armor_strength, want.armor_strength);
    // Guards the comparison itself: if the tables happened to give 99 for this hero, the stale
    // value and the recomputed one could not be told apart.
    EXPECT_NE(g.max_energy, 99);
    // The stored copies are the slot card's, untouched by loading.
    auto data = Map::read(stored().read_string("Save01", "playerdata", ""));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->get("ENERGY"), Value(99));
    EXPECT_EQ(data->get("ARMORDEF"), Value(96));
}

// Covers two cases: with no file yet, a refused save must not create one, and with a file present
// it must leave every byte alone. The globals are changed before the second attempt so that a
// write would show in the bytes.
TEST_F(SaveFileTest, SaveInTheEndlessSceneWritesNothing) {
    set_slot_globals(*game);
    scene = scene::level_arcade;
    EXPECT_FALSE(save());
    EXPECT_FALSE(file_on_disk());

    // A scene other than the endless one lets the same globals be saved, so the refusal above
    // comes from the scene and not from the data.
    scene = 11;
    ASSERT_TRUE(save());
    const auto before = bytes();
    scene = scene::level_arcade;
    caravan_globals().jewels = 1;
    settings_globals().music_gain = 0;
    EXPECT_FALSE(save());
    EXPECT_EQ(bytes(), before);
}

TEST_F(SaveFileTest, TheSceneComesFromTheRuntimeByDefault) {
    // Drops the fixture's hooks, so the scene number now comes from the running game and no longer
    // from the test's own variable.
    reset_save_file_hooks();
    EXPECT_EQ(save_file_hooks().current_scene(), game->rt().scene());
    EXPECT_TRUE(save());  // start-up's scene is no endless scene
}

TEST_F(SaveFileTest, SaveWithNoSlotInUseStillWritesGlobal) {
    // Zero and 10 lie just outside the slots 1 to 9, 2.5 is a fraction, -1 is negative, and NaN
    // compares unequal to every number. Save returns false for each of them and still writes
    // "Global", so a false result does not mean that nothing was stored.
    for (double bad : {0.0, 10.0, 2.5, -1.0, std::nan("")}) {
        frame_globals().savefile = bad;
        lifetime_globals().overall_enemies_killed = 10 + bad;
        EXPECT_FALSE(save()) << bad;
        const IniDocument doc = stored();
        EXPECT_THAT(doc.section_names(), ::testing::ElementsAre("Global")) << bad;
    }
}

TEST_F(SaveFileTest, LoadOfAnAbsentSlotOrFileChangesNothing) {
    set_slot_globals(*game);
    EXPECT_FALSE(load(1));  // no file
    // Only slot 3 is ever written here, so each number tried below is either an empty slot or no
    // slot at all.
    frame_globals().savefile = 3;
    ASSERT_TRUE(save());
    const double jewels = caravan_globals().jewels;
    const List erinnerung = worldmap_globals().erinnerung;
    const std::string language = language_globals().language;
    // 3.5 matters most: rounded or cut down it would reach a real slot, 3 being the one that
    // exists. Infinity and NaN check that the number is tested before it is used to form a section
    // name.
    for (double slot : {1.0, 2.0, 9.0, 0.0, 10.0, 3.5, -3.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(load(slot)) << slot;
    }
    EXPECT_EQ(caravan_globals().jewels, jewels);
    EXPECT_EQ(worldmap_globals().erinnerung, erinnerung);
    EXPECT_EQ(language_globals().language, language);
    // Shows that a refused load stops before it touches the language texts, which a successful
    // load brings in.
    EXPECT_EQ(language_loads, 0);
    // The same file still loads for slot 3, so the refusals above were about the slot number and
    // not about a damaged file.
    EXPECT_TRUE(load(3));
}

TEST_F(SaveFileTest, AFailedWriteIsReportedAndTheStoredFileKept) {
    caravan_globals().jewels = 10;
    ASSERT_TRUE(save());
    const auto before = bytes();
    // Collects the storage reports from here on, so that their number can be checked once the
    // failing writes are over.
    test::StorageReports reports;
    caravan_globals().jewels = 20;
    {
        // The device is full when the frame's changes are written at its end.
        test::FailingWrites full(ENOSPC, "write");
        // The results of these three calls are not checked; what counts is that storage keeps its
        // old bytes while the requested changes stay pending in memory.
        save();
        save_arcade();
        delete_save(1);
        EXPECT_EQ(bytes(), before);
    }
    // Three operations fail in a row, yet one report is expected, naming the file and the system's
    // message for a full device.
    EXPECT_EQ(reports.count({"could not write", "Pelgarune.ini", std::generic_category().message(ENOSPC)}), 1)
        << reports.all();
    // The next write goes through with everything asked for since.
    EXPECT_TRUE(save());
    // The endless run was asked for only while writes failed, so finding it now proves that the
    // change waited in memory. The slot deleted in the same stretch is back because this last save
    // wrote it again, with 20 jewels.
    EXPECT_TRUE(stored().section_exists("Arcade"));  // written while the writes failed
    SaveCard card;
    get_savefile(1, card);
    EXPECT_EQ(card.jewels, 20);
}

// ---- the slot-exists rule ----------------------------------------------------------------

TEST_F(SaveFileTest, ASlotExistsOnlyWithAllFiveContainerKeys) {
    const IniDocument full = saved_doc(2);
    const char* keys[] = {"playerdata", "listA", "listB", "listC", "listD"};
    // Each of the five low bits of the number says whether one key stays, which covers all 32
    // combinations. For example 5, binary 00101, keeps "playerdata" and "listB" and deletes
    // "listA", "listC" and "listD"; only 31 keeps all five.
    for (int present = 0; present < 32; ++present) {
        // Starts from the complete document in every round, because keys deleted for one
        // combination must not be missing in the next.
        IniDocument doc = full;
        for (int k = 0; k < 5; ++k)
            if (!(present & (1 << k))) doc.delete_key("Save02", keys[k]);
        write_doc(doc);
        const bool complete = present == 31;
        EXPECT_EQ(slot_exists(doc, 2), complete) << present;
        SaveCard card;
        get_savefile(2, card);
        // A player of -1 marks an empty card. The rule, the card and the load are checked together
        // because a slot that shows on the screen but cannot be loaded, or the reverse, would
        // mislead the player.
        EXPECT_EQ(card.player != -1, complete) << present;
        EXPECT_EQ(load(2), complete) << present;
    }
}

TEST_F(SaveFileTest, TheMarkerTextCountsAsAMissingKey) {
    IniDocument doc = saved_doc(1);
    // The key is present but its text is "ERROR", and the slot then counts as incomplete, just as
    // if "listC" had been deleted.
    doc.write_string("Save01", "listC", "ERROR");
    write_doc(doc);
    EXPECT_FALSE(load(1));
}

TEST_F(SaveFileTest, OptionPagesOnAFreshInstallMakeNoSlot) {
    // Leaving the options page writes the difficulty of the slot in use and the settings.
    ini_open(save_file_path());
    // This creates section "Save01" holding a difficulty and nothing else. A rule that only asked
    // whether the section exists would take it for a saved game.
    ini_document().write_real("Save01", "difficulty", 3);
    ini_document().write_real("Global", "MusicVolume", 0.5);
    ini_document().write_real("Global", "SoundVolume", 0.5);
    ini_document().write_string("Global", "Language", "de");
    ini_document().write_real("Global", "Haptics", 0);
    ini_close();
    ASSERT_TRUE(file_on_disk());
    EXPECT_FALSE(slot_exists(stored(), 1));
    EXPECT_FALSE(load(1));
    SaveCard card;
    get_savefile(1, card);
    EXPECT_EQ(card.player, -1);
    // The first save of a new game on that slot makes it.
    settings_globals().difficulty = 3;
    ASSERT_TRUE(save());
    EXPECT_TRUE(slot_exists(stored(), 1));
}

// Slot numbers are padded to two digits. Numbers outside 1 to 9 name no section, and neither does
// 1.5, which is refused and not rounded to a neighbour.
TEST_F(SaveFileTest, SectionNamesOfTheSlots) {
    EXPECT_EQ(slot_section(1), "Save01");
    EXPECT_EQ(slot_section(9), "Save09");
    for (double bad : {0.0, 10.0, 1.5, -1.0}) EXPECT_EQ(slot_section(bad), "") << bad;
}

// ---- the slot card -----------------------------------------------------------------------

TEST_F(SaveFileTest, TheCardShowsTheStoredValues) {
    ProgressionGlobals& g = progression_globals();
    set_slot_globals(*game);
    // These four stats are picked by hand and not worked out from the hero, so the card can show
    // them only by reading the stored copies. A card that recomputed them would give the values of
    // the hero tables.
    g.max_energy = 21;
    g.weapon_attack = 11;
    g.armor_strength = 9;
    g.player_attack = 14;
    frame_globals().savefile = 6;
    ASSERT_TRUE(save());
    // Takes the hero out of the globals, so what the card shows below must come from the file. The
    // level of 1 checked at the end confirms that filling the card did not put it back.
    reset_game_state();

    SaveCard card;
    // The caller sets the card's number, and filling the card must leave it as it was.
    card.save_num = 6;
    get_savefile(6, card);
    EXPECT_EQ(card.save_num, 6);
    EXPECT_EQ(card.player, 17);
    EXPECT_EQ(card.level, 12);
    EXPECT_EQ(card.player_weapon, 7);
    EXPECT_EQ(card.player_armor, 13);
    EXPECT_EQ(card.jewels, 999);
    EXPECT_EQ(card.deposit, 123456);
    EXPECT_EQ(card.crystals, 3);
    EXPECT_EQ(card.ability_slot_two, 8);
    EXPECT_EQ(card.max_energy, 21);
    EXPECT_EQ(card.weapon_attack, 11);
    EXPECT_EQ(card.armor_strength, 9);
    EXPECT_EQ(card.player_attack, 14);
    EXPECT_EQ(card.playtime, 1234567);
    // The card reads; it restores nothing.
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(language_loads, 0);

    // With no saved game in slot 5 the card keeps a player of -1 and a level of 0, the state by
    // which an empty slot is known.
    SaveCard empty;
    get_savefile(5, empty);
    EXPECT_EQ(empty.player, -1);
    EXPECT_EQ(empty.level, 0);
}

// Goes through every reader with no file on disk. Each must report that there is nothing to read,
// must not create a file as a side effect of opening it, and must leave no document open behind
// it.
TEST_F(SaveFileTest, NoFileShowsNineEmptyCardsAndCreatesNothing) {
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) {
        SaveCard card;
        get_savefile(slot, card);
        EXPECT_EQ(card.player, -1) << slot;
    }
    EXPECT_FALSE(load(1));
    EXPECT_FALSE(load_global_only());
    EXPECT_FALSE(load_arcade(false));
    EXPECT_FALSE(load_arcade(true));
    EXPECT_FALSE(arcade_run_saved());
    EXPECT_FALSE(file_on_disk());
    EXPECT_FALSE(ini_is_open());
}

// ---- the shared open document ------------------------------------------------------------

TEST_F(SaveFileTest, TheSaveScreenWorksOnTheOpenDocument) {
    set_slot_globals(*game);
    // Jewels of 101, 105 and 109 tie each value to its slot, so a card or load that picked the
    // wrong section would show it at once.
    for (int slot : {1, 5, 9}) {
        frame_globals().savefile = slot;
        caravan_globals().jewels = 100 + slot;
        ASSERT_TRUE(save());
    }
    endless_globals().points = 4000;
    ASSERT_TRUE(save_arcade());
    const IniDocument before = stored();

    // The main menu's "Adventure" opens the file and keeps it open.
    ini_open(save_file_path());
    ASSERT_EQ(shared_ini_file().open_count(), 1);
    // What storage holds from now on is not what the screen reads: the screen keeps
    // working on the document it opened.
    write_bytes("");

    SaveCard card;
    get_savefile(5, card);
    EXPECT_EQ(card.jewels, 105);
    EXPECT_TRUE(load(9));
    EXPECT_EQ(caravan_globals().jewels, 109);
    // Loading while someone holds the file must neither close it nor add a second open that nobody
    // would close again.
    EXPECT_EQ(shared_ini_file().open_count(), 1);
    EXPECT_EQ(bytes(), std::string());  // reading wrote nothing

    // Deleting reaches storage at once and leaves the file open for the screen.
    EXPECT_TRUE(delete_save(5));
    EXPECT_TRUE(ini_is_open());
    EXPECT_EQ(shared_ini_file().open_count(), 1);
    // Storage was emptied above, so whatever is found now was written by the deletion. It wrote
    // the whole open document, which is why the other slots, "Global" and the endless run are back
    // with as many entries as before.
    const IniDocument after = stored();
    EXPECT_FALSE(after.section_exists("Save05"));
    for (const char* kept : {"Save01", "Save09", "Global", "Arcade"}) {
        EXPECT_TRUE(after.section_exists(kept)) << kept;
        EXPECT_EQ(after.entries(kept).size(), before.entries(kept).size()) << kept;
    }
    SaveCard gone;
    get_savefile(5, gone);
    EXPECT_EQ(gone.player, -1);
    SaveCard kept;
    get_savefile(1, kept);
    EXPECT_EQ(kept.jewels, 101);

    // The main menu's scene end closes it.
    ini_close();
    EXPECT_FALSE(ini_is_open());
    EXPECT_FALSE(stored().section_exists("Save05"));
}

// Each operation here runs while the caller holds the file. None of them may close the caller's
// document, and the open count has to be back at 1 after the last one.
TEST_F(SaveFileTest, OperationsThatOpenTheFileLeaveTheHoldersDocumentOpen) {
    ASSERT_TRUE(save());
    ini_open(save_file_path());
    EXPECT_TRUE(load_global_only());
    EXPECT_TRUE(save());
    EXPECT_TRUE(save_arcade());
    EXPECT_TRUE(load_arcade(false));
    EXPECT_TRUE(arcade_run_saved());
    EXPECT_TRUE(ini_is_open());
    EXPECT_EQ(shared_ini_file().open_count(), 1);
    // ... and their writes reach storage although the holder still has it open.
    EXPECT_TRUE(stored().section_exists("Arcade"));
}

// The counterpart of the test above: with nobody holding the file, each operation opens it for
// itself and must have closed it by the time it returns.
TEST_F(SaveFileTest, WithoutAHolderTheReadersOpenAndCloseTheFileThemselves) {
    set_slot_globals(*game);
    frame_globals().savefile = 3;
    ASSERT_TRUE(save());
    SaveCard card;
    get_savefile(3, card);
    EXPECT_EQ(card.player, 17);
    EXPECT_TRUE(load(3));
    EXPECT_TRUE(delete_save(3));
    EXPECT_FALSE(ini_is_open());
    EXPECT_FALSE(stored().section_exists("Save03"));
}

TEST_F(SaveFileTest, DeletingAnAbsentOrInvalidSlot) {
    ASSERT_TRUE(save());
    const auto before = bytes();
    EXPECT_FALSE(delete_save(0));
    EXPECT_FALSE(delete_save(10));
    EXPECT_EQ(bytes(), before);
    // Slot 4 was never saved, yet deleting it succeeds. A true result therefore does not prove
    // that a saved game was there, while 0 and 10 are refused because they are no slots.
    EXPECT_TRUE(delete_save(4));
    EXPECT_TRUE(stored().section_exists("Save01"));
}

// ---- "Global" ----------------------------------------------------------------------------

struct GlobalKey {
    // Key in the "Global" section; the next field names the global it is read into.
    const char* key;
    const char* global;
    Value stored;        // a value to find in the file
    Value when_missing;  // the value when the key is missing
    // Loading a slot and reading only the shared section take different sets of keys. A key that
    // one of them does not read must leave its global as it is, and the tests check that as
    // strictly as the values that are read.
    bool read_by_load;
    bool read_by_global_only;
};

// In every row the stored value differs from the one for a missing key, so the two cases cannot be
// confused. RatePrompt is read only when a slot loads, and the two arcade keys only by the reader
// of the shared section.
const std::vector<GlobalKey> kGlobalKeys = {
    {"MusicVolume", "music_gain", 0.25, 1, true, true},
    {"SoundVolume", "sound_gain", 0.75, 1, true, true},
    {"Language", "language", "es", "en", true, true},
    {"Haptics", "haptics", 0, 1, true, true},
    {"RatePrompt", "rate_show_prompt", 0, 1, true, false},
    {"Achievement01", "overall_enemies_killed", 11, 0, true, true},
    {"Achievement02", "overall_tiles_swapped", 22, 0, true, true},
    {"Achievement03", "overall_jewels_collected", 33, 0, true, true},
    {"Achievement04", "overall_skill_used", 44, 0, true, true},
    {"ArcadeUnlock", "arcade_unlocked", 1, 0, false, true},
    {"ArcadeHighscore", "arcade_highscore", 123456, 0, false, true},
};

// A value that is neither the stored one nor the missing one.
Value other_than(const GlobalKey& k) { return k.stored.is_text() ? Value("de") : Value(0.5); }

TEST_F(SaveFileTest, GlobalKeysAreReadByTheirReaders) {
    const IniDocument slot = saved_doc(1);
    IniDocument doc;
    // Copies the slot alone, without the "Global" that came with it, so that section holds exactly
    // the keys of the table.
    for (const auto& e : slot.entries("Save01")) doc.write("Save01", e.key, e.value);
    for (const auto& k : kGlobalKeys) doc.write("Global", k.key, k.stored);
    write_doc(doc);

    for (bool global_only : {false, true}) {
        // Puts a third value into every global before each reader runs. Without this the second
        // round would find what the first had loaded, and a key it skipped would look as if it had
        // been read.
        for (const auto& k : kGlobalKeys) game->set_global(k.global, other_than(k));
        ASSERT_TRUE(global_only ? load_global_only() : load(1));
        for (const auto& k : kGlobalKeys) {
            const bool reads = global_only ? k.read_by_global_only : k.read_by_load;
            EXPECT_EQ(game->global(k.global), reads ? k.stored : other_than(k))
                << k.key << (global_only ? " by load_global_only" : " by load");
        }
    }
}

TEST_F(SaveFileTest, MissingGlobalKeysReadAsTheirDefaults) {
    IniDocument doc = saved_doc(1);
    doc.delete_section("Global");
    write_doc(doc);
    // Marks a cell so that the grid is not empty. The other keys fall back to a default when they
    // are missing, but the grid has to stay as it is.
    lifetime_globals().achievement_grid.set(3, 0, 1);
    const Grid grid = lifetime_globals().achievement_grid;

    for (bool global_only : {false, true}) {
        for (const auto& k : kGlobalKeys) game->set_global(k.global, other_than(k));
        // Both readers succeed although the section is gone. It is enough that the file is there,
        // and for loading a slot that the slot is complete.
        ASSERT_TRUE(global_only ? load_global_only() : load(1));
        for (const auto& k : kGlobalKeys) {
            const bool reads = global_only ? k.read_by_global_only : k.read_by_load;
            EXPECT_EQ(game->global(k.global), reads ? k.when_missing : other_than(k))
                << k.key << (global_only ? " by load_global_only" : " by load");
        }
        EXPECT_EQ(lifetime_globals().achievement_grid, grid);  // a missing grid leaves it as it is
    }
}

TEST_F(SaveFileTest, LoadGlobalOnlyOpensClosesAndReloadsTheTexts) {
    LanguageGlobals& g = language_globals();
    g.language = "de";
    // Without a file the call returns false and keeps the language in use; it does not fall back
    // to the default that a missing key in an existing file would give.
    EXPECT_FALSE(load_global_only());
    EXPECT_EQ(g.language, "de");
    EXPECT_EQ(language_loads, 0);

    ASSERT_TRUE(save());
    // Memory now says "es" while the file says "de", so getting "de" back proves that the value
    // was read from the file.
    g.language = "es";
    EXPECT_TRUE(load_global_only());
    EXPECT_EQ(g.language, "de");
    EXPECT_EQ(language_loads, 1);
    EXPECT_FALSE(ini_is_open());
}

TEST_F(SaveFileTest, LifetimeCountersGrowAcrossANewGame) {
    IniDocument doc;
    doc.write_real("Global", "Achievement01", 100);
    doc.write_real("Global", "Achievement03", 2500);
    write_doc(doc);
    // The main menu reads them ...
    ASSERT_TRUE(load_global_only());
    EXPECT_EQ(lifetime_globals().overall_enemies_killed, 100);
    // ... a new game keeps them, play adds to them, and the first save writes the sum.
    reset_data();
    lifetime_globals().overall_enemies_killed += 5;
    lifetime_globals().overall_jewels_collected += 20;
    ASSERT_TRUE(save());
    EXPECT_EQ(stored().read_real("Global", "Achievement01", -1), 105);
    EXPECT_EQ(stored().read_real("Global", "Achievement03", -1), 2520);
}

// ---- the saved endless run ---------------------------------------------------------------

// Every global that loading an endless run restores.
const std::vector<GlobalValue> kArcadeGlobals = {
    {"level", 23},
    {"player_weapon", 9},
    {"player_armor", 17},
    {"experience", 4321},
    {"ability_slot_one", 21},
    {"ability_slot_two", 4},
    {"ability_slot_three", 11},
    {"ability_level_one", 5},
    {"ability_level_two", 6},
    {"ability_level_three", 7},
    {"player", 26},
    {"gender", 1},
    {"weapon_effects[0]", 0.3},
    {"weapon_effects[1]", 0.1},
    {"weapon_effects[2]", 0.2},
    {"weapon_effects[3]", 0.4},
    {"weapon_effects[4]", 0.5},
    {"armor_effects[0]", 0.6},
    {"armor_effects[1]", 0.7},
    {"armor_effects[2]", 0.8},
    {"armor_effects[3]", 0.9},
    {"armor_effects[4]", 0.15},
    {"playtime", 54321},
    {"current_room", 22},
    {"overall_enemies_killed", 800},
    {"overall_tiles_swapped", 9000},
    {"overall_jewels_collected", 12345},
    {"points", 987654},
    {"arcade_start_level", 19},
    {"arcade_difficulty", 5},
    {"arcade_mode", 1},
    {"arcade_time", 43210},
    {"arcade_enemy", 321},
    {"arcade_tile", 4567},
    {"arcade_level", 14},
};

TEST_F(SaveFileTest, EndlessRunReadsBackFieldByField) {
    for (const auto& g : kArcadeGlobals) game->set_global(g.global, g.value);
    lifetime_globals().achievement_grid.set(7, 0, 1);
    ASSERT_TRUE(save_arcade());
    // Saving a run writes its own section and the shared one, but makes no adventure slot.
    EXPECT_THAT(stored().section_names(), ::testing::ElementsAre("Arcade", "Global"));
    EXPECT_EQ(Grid::read(stored().read_string("Global", "Achievements", "")), lifetime_globals().achievement_grid);
    auto data = Map::read(stored().read_string("Arcade", "data", ""));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 39);

    reset_game_state();
    // This counter is not stored with the run, so the value set here has to outlive the load.
    lifetime_globals().overall_skill_used = 66;
    ASSERT_TRUE(load_arcade(true));
    for (const auto& g : kArcadeGlobals) EXPECT_TRUE(identical(game->global(g.global), g.value)) << g.global;
    EXPECT_EQ(endless_globals().arcade_loaded, 1);
    EXPECT_EQ(lifetime_globals().overall_skill_used, 66);  // not part of the run
    // Like a slot, a run gets its derived stats worked out again from the restored hero, so they
    // are compared with the hero tables and not with saved numbers.
    const progression::HeroStats want = expected_stats();
    EXPECT_EQ(progression_globals().max_energy, want.max_energy);
    EXPECT_EQ(progression_globals().player_attack, want.player_attack);
    EXPECT_EQ(progression_globals().weapon_attack, want.weapon_attack);
    EXPECT_EQ(progression_globals().armor_strength, want.armor_strength);
}

TEST_F(SaveFileTest, LookingAtTheRunKeepsItResumingRemovesIt) {
    EndlessGlobals& g = endless_globals();
    // Puts an adventure slot next to the run, so the test can show that resuming removes the run's
    // section alone.
    frame_globals().savefile = 2;
    ASSERT_TRUE(save());
    g.points = 500;
    ASSERT_TRUE(save_arcade());

    g.points = 0;
    ASSERT_TRUE(load_arcade(false));
    EXPECT_EQ(g.points, 500);
    EXPECT_TRUE(stored().section_exists("Arcade"));
    EXPECT_TRUE(arcade_run_saved());

    // Sets the points to 0, so the 500 found after resuming can only have come from the file.
    reset_data();
    // The argument decides what happens to the stored run: false reads it and keeps it, true reads
    // it and removes it, so a run can be resumed only once.
    ASSERT_TRUE(load_arcade(true));
    EXPECT_EQ(g.points, 500);
    EXPECT_FALSE(stored().section_exists("Arcade"));
    EXPECT_TRUE(stored().section_exists("Save02"));
    EXPECT_FALSE(arcade_run_saved());

    // Once resumed, the run is gone: nothing changes any more.
    g.points = 7;
    g.arcade_loaded = 0;
    EXPECT_FALSE(load_arcade(true));
    EXPECT_EQ(g.points, 7);
    EXPECT_EQ(g.arcade_loaded, 0);
}

TEST_F(SaveFileTest, ResumingARunSetsTheLifetimeCountersBack) {
    LifetimeGlobals& g = lifetime_globals();
    g.overall_enemies_killed = 50;
    g.overall_tiles_swapped = 60;
    g.overall_jewels_collected = 70;
    g.overall_skill_used = 80;
    ASSERT_TRUE(save_arcade());
    g.overall_enemies_killed = 500;
    g.overall_tiles_swapped = 600;
    g.overall_jewels_collected = 700;
    g.overall_skill_used = 800;
    // The stored counters replace the live ones; they are neither added nor compared. 500 enemies
    // go back to 50, while the skill counter keeps its 800 because the run does not hold it.
    ASSERT_TRUE(load_arcade());
    EXPECT_EQ(g.overall_enemies_killed, 50);
    EXPECT_EQ(g.overall_tiles_swapped, 60);
    EXPECT_EQ(g.overall_jewels_collected, 70);
    EXPECT_EQ(g.overall_skill_used, 800);
}

TEST_F(SaveFileTest, WhatARunEarnedReachesTheMainMenu) {
    LifetimeGlobals& g = lifetime_globals();
    IniDocument doc;
    doc.write_real("Global", "Achievement01", 10);
    doc.write_real("Global", "Achievement04", 4);
    doc.write_real("Global", "MusicVolume", 0.5);
    write_doc(doc);
    // Loads the starting totals first: 10 enemies and 4 skills from the file, and 0 for the two
    // keys that are missing. Saving the run must then write 15, 300, 70 and 6 into the shared
    // section.
    ASSERT_TRUE(load_global_only());
    // The run adds to each counter, then the player saves and quits at a stage end.
    g.overall_enemies_killed += 5;
    g.overall_tiles_swapped += 300;
    g.overall_jewels_collected += 70;
    g.overall_skill_used += 2;
    ASSERT_TRUE(save_arcade());
    const IniDocument file = stored();
    EXPECT_EQ(file.read_real("Global", "Achievement01", -1), 15);
    EXPECT_EQ(file.read_real("Global", "Achievement02", -1), 300);
    EXPECT_EQ(file.read_real("Global", "Achievement03", -1), 70);
    EXPECT_EQ(file.read_real("Global", "Achievement04", -1), 6);
    EXPECT_EQ(file.read_real("Global", "MusicVolume", -1), 0.5);  // the other settings stay

    // Back in the main menu, the counters read as earned.
    reset_game_state();
    ASSERT_TRUE(load_global_only());
    EXPECT_EQ(g.overall_enemies_killed, 15);
    EXPECT_EQ(g.overall_tiles_swapped, 300);
    EXPECT_EQ(g.overall_jewels_collected, 70);
    EXPECT_EQ(g.overall_skill_used, 6);
}

// ---- the new-game reset ------------------------------------------------------------------

TEST_F(SaveFileTest, ResetDataGivesTheNewGameValues) {
    set_slot_globals(*game);
    // Every value from here on differs from what the reset should leave behind, so a global the
    // reset forgot, or one it should not have touched, shows up in the table below.
    board_globals().tile_sprite = 70;
    frame_globals().combat_cancelled = 1;
    frame_globals().new_level = 0;
    frame_globals().world_map_id = 12;
    progression_globals().energy = 17;
    progression_globals().max_energy = 20;
    progression_globals().player_attack = 5;
    progression_globals().player_agility = 6;
    progression_globals().player_luck = 7;
    progression_globals().weapon_attack = 8;
    progression_globals().armor_strength = 9;
    endless_globals().points = 100;
    endless_globals().arcade_time = 1;
    endless_globals().arcade_enemy = 2;
    endless_globals().arcade_tile = 3;
    endless_globals().arcade_level = 4;
    endless_globals().arcade_loaded = 1;
    endless_globals().arcade_difficulty = 5;
    endless_globals().arcade_mode = 1;
    endless_globals().arcade_start_level = 20;
    endless_globals().arcade_unlocked = 1;
    endless_globals().arcade_highscore = 999;
    frame_globals().savefile = 8;
    const Grid achievements = lifetime_globals().achievement_grid;

    reset_data();
    // Holds both what the reset changes and what it must leave alone. Not everything goes to 0:
    // weapon attack, armor strength, the hero's level and the ability levels start at 1. Of the
    // endless globals, the points and the run's counters are cleared, while its mode, difficulty
    // and start level stay.
    const std::vector<GlobalValue> reset = {
        {"rate_show_time", 54000},
        {"videoads", 0},
        {"caravan_tutorial", 0},
        {"current_room", 15},
        {"tile_sprite", 61},
        {"tower_level_unlocked", 0},
        {"combat_cancelled", 0},
        {"new_level", 1},
        {"world_map_id", -4},
        {"world_map_tower", 0},
        {"newgameplus", 0},
        {"secret_boss", 0},
        {"secret_challenge", 0},
        {"deposit", 0},
        {"energy", 0},
        {"player_weapon", 0},
        {"player_attack", 0},
        {"weapon_attack", 1},
        {"player_armor", 0},
        {"armor_strength", 1},
        {"max_energy", 0},
        {"player_agility", 0},
        {"player_luck", 0},
        {"level", 1},
        {"experience", 0},
        {"jewels", 0},
        {"weapon_effects[0]", 0},
        {"weapon_effects[4]", 0},
        {"armor_effects[0]", 0},
        {"armor_effects[3]", 0},
        {"playtime", 0},
        {"ability_slot_one", 0},
        {"ability_slot_two", 0},
        {"ability_slot_three", 0},
        {"ability_level_one", 1},
        {"ability_level_two", 1},
        {"ability_level_three", 1},
        {"points", 0},
        {"arcade_time", 0},
        {"arcade_enemy", 0},
        {"arcade_tile", 0},
        {"arcade_level", 0},
        // Left alone.
        {"player", 17},
        {"gender", 1},
        {"difficulty", 4},
        {"music_gain", 0.35},
        {"language", "fr"},
        {"haptics", 0},
        {"savefile", 8},
        {"overall_enemies_killed", 4321},
        {"overall_skill_used", 77},
        {"arcade_loaded", 1},
        {"arcade_difficulty", 5},
        {"arcade_mode", 1},
        {"arcade_start_level", 20},
        {"arcade_unlocked", 1},
        {"arcade_highscore", 999},
    };
    for (const auto& g : reset) EXPECT_EQ(game->global(g.global), g.value) << g.global;
    // The table names only some of the effect entries; this covers all five of each array.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(progression_globals().weapon_effects[i], 0);
        EXPECT_EQ(progression_globals().armor_effects[i], 0);
    }
    EXPECT_TRUE(worldmap_globals().erinnerung.empty());
    EXPECT_TRUE(worldmap_globals().level_played.empty());
    EXPECT_TRUE(worldmap_globals().challenge_list.empty());
    EXPECT_TRUE(worldmap_globals().secret_jewel_list.empty());
    EXPECT_EQ(lifetime_globals().achievement_grid, achievements);
}

TEST_F(SaveFileTest, ResetDataMakesANewSecretCode) {
    WorldMapGlobals& g = worldmap_globals();
    std::set<std::string> codes;
    for (int i = 0; i < 20; ++i) {
        reset_data();
        EXPECT_EQ(g.secret_code.size(), 12u);
        EXPECT_EQ(g.secret_code.find_first_not_of("01"), std::string::npos) << g.secret_code;
        codes.insert(g.secret_code);
    }
    // Twelve binary digits give 4096 codes, so a repeat among 20 draws is possible but rare.
    // Asking for at least 16 different ones allows for chance and still catches a code that never
    // changes.
    EXPECT_GT(codes.size(), 15u);
}

// In the endless scene the reset leaves the room at 23; in another scene the same call sets it to
// 15. The scene must therefore already be the right one when the reset is called.
TEST_F(SaveFileTest, ResetDataInTheEndlessSceneKeepsTheWorld) {
    frame_globals().current_room = 23;
    scene = scene::level_arcade;
    reset_data();
    EXPECT_EQ(frame_globals().current_room, 23);
    scene = 4;
    reset_data();
    EXPECT_EQ(frame_globals().current_room, 15);
}

// ---- a whole life of a slot --------------------------------------------------------------

TEST_F(SaveFileTest, ASaveWrittenInOneRunIsReadInTheNext) {
    {
        set_slot_globals(*game);
        frame_globals().savefile = 5;
        ASSERT_TRUE(save());
    }
    // A new run of the program on the same folder, with its hooks as a program starts.
    game.reset();
    reset_save_file_hooks();
    Options o;
    o.data_dir = dir.path();
    game = std::make_unique<Game>(o);
    // The start-up amount, neither the 999 that was saved nor the 0 of a new game, which shows
    // that no state crossed over in memory.
    EXPECT_EQ(caravan_globals().jewels, 300);
    ASSERT_TRUE(load_global_only());
    EXPECT_EQ(language_globals().language, "fr");
    // Follows the order of the main menu: read the shared settings, hold the file open while the
    // card is shown and the slot is loaded, then close it.
    ini_open(save_file_path());
    SaveCard card;
    get_savefile(5, card);
    EXPECT_EQ(card.level, 12);
    ASSERT_TRUE(load(5));
    ini_close();
    EXPECT_EQ(caravan_globals().jewels, 999);
    EXPECT_EQ(worldmap_globals().secret_code, "010011101010");
}

}  // namespace
}  // namespace pelg::test
