// The save folder as a player may leave it: a save file missing or damaged beside a good
// backup, links and devices in the save's place, other people's files, a lock that cannot be
// taken. What the player owns is recovered or kept, and nothing outside the folder is touched.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "state/frame_globals.hpp"
#include "state/language_globals.hpp"
#include "frame/save_file.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/containers.hpp"
#include "platform/storage/ini.hpp"
#include "platform/storage/ini_file.hpp"
#include "platform/storage/temp_folder.hpp"
#include "support/harness.hpp"
#include "support/storage_faults.hpp"

namespace pelg::test {
namespace {

namespace fs = std::filesystem;

Options in(const TempDir& dir) {
    Options o;
    o.data_dir = dir.path();
    return o;
}

// A slot of the given level, as the game writes one.
void add_slot(IniDocument& doc, int slot, double level) {
    Map data;
    data.set(Value("LEVEL"), Value(level));
    data.set(Value("PLAYER"), Value(3.0));
    const std::string section = "Save0" + std::to_string(slot);
    doc.write_string(section, "playerdata", data.write());
    for (const char* l : {"listA", "listB", "listC", "listD"}) doc.write_string(section, l, "L()");
}

std::string file_with(std::initializer_list<std::pair<int, double>> slots) {
    IniDocument doc;
    doc.write_string("Global", "Language", "de");
    for (auto [slot, level] : slots) add_slot(doc, slot, level);
    return doc.to_text();
}

// Text that is no save: printable bytes and line ends, no NUL.
std::string random_text(unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string s(4096, ' ');
    for (char& c : s) c = static_cast<char>(byte(gen));
    return s;
}

// The level slot `slot` shows on its card, or -1 when it shows no file.
double card_level(int slot) {
    SaveCard card;
    card.level = -1;
    get_savefile(slot, card);
    return card.level;
}

std::vector<fs::path> set_aside_in(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("Pelgarune.ini.unreadable-") == 0) out.push_back(e.path());
    return out;
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

IniDocument stored(const fs::path& file) { return IniDocument::parse(slurp(file)); }

// ---- the backup ---------------------------------------------------------------------------

TEST(SaveRecovery, AMissingOrUnreadableSaveIsRestoredFromItsBackup) {
    struct Case {
        const char* what;
        bool main_there;
        std::string main;
        const char* why;  // what the report says of the main file
    };
    const Case cases[] = {
        {"missing", false, "", "missing"},
        {"random bytes", true, random_text(7), "no slot"},
        {"not text", true, std::string("[Save02]\nplayerdata=\0x", 22), "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir / "Pelgarune.ini";
        const std::string good = file_with({{2, 12}, {5, 30}});
        spit(backup_path_for(file), good);
        if (c.main_there) spit(file, c.main);
        StorageReports reports;
        Game game(in(dir));
        EXPECT_EQ(language_globals().language, "de");
        EXPECT_EQ(card_level(2), 12);
        EXPECT_EQ(card_level(5), 30);
        EXPECT_EQ(card_level(1), -1);
        EXPECT_EQ(reports.count({"restored", "Pelgarune.ini.bak", c.why}), 1) << reports.all();
        // The restored save is the file now, and the bad one is kept aside as it was.
        EXPECT_TRUE(slot_exists(stored(file), 2));
        const auto aside = set_aside_in(dir.path());
        ASSERT_EQ(aside.size(), c.main_there ? 1u : 0u);
        if (c.main_there) {
            EXPECT_EQ(slurp(aside[0]), c.main);
        }
        EXPECT_EQ(slurp(backup_path_for(file)), good);

        // A new write keeps a backup that holds slots.
        frame_globals().savefile = 3;
        ASSERT_TRUE(save());
        game.step();
        EXPECT_TRUE(slot_exists(stored(file), 3));
        EXPECT_TRUE(slot_exists(stored(file), 2));
        EXPECT_TRUE(slot_exists(stored(backup_path_for(file)), 2));
    }
}

TEST(SaveRecovery, AMainFileDamagedInOneSlotKeepsItsGoodSlotsAndTakesTheBackupsCopyOfTheOther) {
    TempDir dir;
    const fs::path file = dir / "Pelgarune.ini";
    IniDocument main = IniDocument::parse(file_with({{1, 5}, {2, 6}}));
    main.write_string("Save02", "playerdata", "M('LEVEL':6");  // cut
    const std::string main_text = main.to_text();
    spit(file, main_text);
    spit(backup_path_for(file), file_with({{1, 3}, {2, 4}, {7, 9}}));
    StorageReports reports;
    Game game(in(dir));
    EXPECT_EQ(card_level(1), 5);   // the main file's own wins
    EXPECT_EQ(card_level(2), 4);   // the backup's copy of the damaged one
    EXPECT_EQ(card_level(7), -1);  // a slot the main file no longer has was deleted: it stays so
    EXPECT_EQ(reports.count({"restored", "Save02", "Pelgarune.ini.bak"}), 1) << reports.all();
    // Nothing is lost from either: the damaged text is kept in a copy aside.
    const auto aside = set_aside_in(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(slurp(aside[0]), main_text);
    EXPECT_EQ(stored(file).read_string("Save01", "playerdata", ""), main.read_string("Save01", "playerdata", ""));
}

TEST(SaveRecovery, WhenNeitherTheSaveNorItsBackupReadsTheGameStartsEmptyAndKeepsBoth) {
    TempDir dir;
    const fs::path file = dir / "Pelgarune.ini";
    const std::string main = random_text(1), bak = random_text(2);
    spit(file, main);
    spit(backup_path_for(file), bak);
    StorageReports reports;
    Game game(in(dir));
    EXPECT_EQ(language_globals().language, "en");
    for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(card_level(slot), -1) << slot;
    EXPECT_EQ(reports.count({"restored"}), 0) << reports.all();
    frame_globals().savefile = 1;
    ASSERT_TRUE(save());
    game.step();
    EXPECT_TRUE(slot_exists(stored(file), 1));
    // The random main file is the old file of that write: it is kept, as the backup or aside.
    bool main_kept = slurp(backup_path_for(file)) == main;
    for (const fs::path& p : set_aside_in(dir.path())) main_kept = main_kept || slurp(p) == main;
    EXPECT_TRUE(main_kept);
    // The unreadable backup was never a backup worth keeping; it is kept aside or in place.
    bool bak_kept = slurp(backup_path_for(file)) == bak;
    for (const fs::path& p : set_aside_in(dir.path())) bak_kept = bak_kept || slurp(p) == bak;
    EXPECT_TRUE(bak_kept || slurp(backup_path_for(file)) == main);
}

// ---- links and devices at the save's name --------------------------------------------------

TEST(SaveRecovery, ALinkOrADeviceAtTheSavesNameIsNeverFollowedAndNothingOutsideChanges) {
    TempDir outside;
    spit(outside / "binary", std::string("\x7f"
                                         "ELF\0\0\1",
                                         7));
    spit(outside / "notes.txt", "[Notes]\nmine=1\n");
    fs::create_directories(outside / "folder");
    ::mkfifo((outside / "pipe").c_str(), 0600);
    struct Case {
        const char* what;
        fs::path target;  // empty: a device or a pipe in place of the file
        bool device = false;
    };
    std::vector<Case> cases = {{"a binary file", outside / "binary"},
                               {"a text file", outside / "notes.txt"},
                               {"a folder", outside / "folder"},
                               {"a pipe", outside / "pipe"},
                               {"/dev/zero", "/dev/zero"},
                               {"nothing", outside / "none"},
                               {"a pipe in place", {}}};
    if (::geteuid() == 0) cases.push_back({"a device in place", {}, true});
    const auto names_before = names_in(outside.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir / "Pelgarune.ini";
        if (!c.target.empty()) fs::create_symlink(c.target, file);
        else if (c.device) ASSERT_EQ(::mknod(file.c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
        else ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        StorageReports reports;
        {
            Game game(in(dir));
            EXPECT_EQ(reports.count({"could not be read"}), 1) << reports.all();
            frame_globals().savefile = 1;
            save();
            game.step(2);
        }
        EXPECT_EQ(slurp(outside / "binary"), std::string("\x7f"
                                                         "ELF\0\0\1",
                                                         7));
        EXPECT_EQ(slurp(outside / "notes.txt"), "[Notes]\nmine=1\n");
        EXPECT_TRUE(fs::is_empty(outside / "folder"));
        EXPECT_EQ(names_in(outside.path()), names_before);
        EXPECT_TRUE(fs::is_character_file("/dev/zero"));
        // The link (or the device) itself was moved aside, and the save started beside it.
        const auto aside = set_aside_in(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        if (!c.target.empty()) {
            EXPECT_EQ(fs::read_symlink(aside[0]), c.target);
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_TRUE(slot_exists(stored(file), 1));
    }
}

TEST(SaveRecovery, AFolderAtTheSavesNameIsReportedAtStartUp) {
    TempDir dir;
    fs::create_directories(dir / "Pelgarune.ini" / "inside");
    StorageReports reports;
    Game game(in(dir));
    EXPECT_EQ(reports.count({"could not be read", "not a regular file", "kept as"}), 1) << reports.all();
    const auto aside = set_aside_in(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
}

// ---- the folder's other files and its lock -------------------------------------------------

TEST(SaveRecovery, StartUpRemovesOnlyTheGamesOwnTemporaries) {
    TempDir dir;
    for (const char* name : {"report.tmp", "thesis.docx.tmp", "thesis.docx.tmp-1-2", "Pelgarune.ini.tmp-4242-7",
                             "Pelgarune.ini.bak.tmp-1-1", "game_services.ini.tmp-3-4"})
        spit(dir / name, "x");
    Game game(in(dir));
    for (const char* kept : {"report.tmp", "thesis.docx.tmp", "thesis.docx.tmp-1-2"})
        EXPECT_TRUE(fs::exists(dir / kept)) << kept;
    for (const char* gone : {"Pelgarune.ini.tmp-4242-7", "Pelgarune.ini.bak.tmp-1-1", "game_services.ini.tmp-3-4"})
        EXPECT_FALSE(fs::exists(dir / gone)) << gone;
}

TEST(SaveRecovery, ACopyThatCannotTakeTheLockWritesNothingAtAll) {
    TempDir dir;
    const fs::path file = dir / "Pelgarune.ini";
    const std::string save_text = file_with({{1, 5}});
    const std::string record(std::string("\0\0bad", 5));
    spit(file, save_text);
    spit(dir / "game_services.ini", record);
    fs::create_directories(dir / "pelgarune.lock");  // no lock can be taken there
    StorageReports reports;
    {
        Game game(in(dir));
        EXPECT_EQ(reports.count({"without saving"}), 1) << reports.all();
        frame_globals().savefile = 2;
        save();
        game.step(3);
    }
    EXPECT_EQ(slurp(file), save_text);
    EXPECT_EQ(slurp(dir / "game_services.ini"), record);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"Pelgarune.ini", "game_services.ini", "pelgarune.lock"}));
}

}  // namespace
}  // namespace pelg::test
