/*
 * Exercises an INI document that is shared by nested opens and saved on close, against real files
 * in a temporary folder. Opening reads storage unless the file is already open or has unsaved
 * changes, and a close writes the whole document back or, while gathering, leaves that to the
 * flush. The larger part covers failure: full disks, missing rights, unreadable or damaged files
 * and blocked folders. There the tests check three things together: the return value, the bytes
 * left on disk and the report that was made.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/ini_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/temp_folder.hpp"
#include "support/storage_faults.hpp"

namespace pelg::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::slurp;
using test::spit;

// Starts each test with an empty folder and an IniFile with nothing open; the file itself does not
// exist until a test or a close creates it.
class SharedDocument : public ::testing::Test {
protected:
    test::TempFolder folder;
    fs::path file = folder / "Pelgarune.ini";
    IniFile ini;

    // Parses the bytes on disk afresh, so a check on it cannot be satisfied by what ini still
    // holds in memory.
    IniDocument stored() const { return IniDocument::parse(slurp(file)); }
    // Nothing beside the file but its backup: no temporary file, nothing set aside.
    bool only_the_file_is_left() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder.path()))
            n += e.path() != file && e.path() != backup_path_for(file);
        return n == 0;
    }
};

TEST_F(SharedDocument, NoFileStartsEmptyAndTheCloseCreatesIt) {
    // False means that nothing was read, not that the open failed: the document is open and can be
    // filled.
    EXPECT_FALSE(ini.open(file));
    EXPECT_TRUE(ini.document().empty());
    ini.document().write_real("Save01", "difficulty", 3);
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(ini.is_open());
    EXPECT_EQ(stored().read_real("Save01", "difficulty", 0), 3);
    EXPECT_TRUE(only_the_file_is_left());
}

TEST_F(SharedDocument, OpeningReadsTheFileInStorage) {
    spit(file, "[Global]\nLanguage=\"fr\"\n");
    EXPECT_TRUE(ini.open(file));
    EXPECT_EQ(ini.document().read_string("Global", "Language", "ERROR"), "fr");
    EXPECT_TRUE(ini.close());
}

TEST_F(SharedDocument, SecondOpenKeepsTheUnsavedChangesAndEveryCloseReachesStorage) {
    ini.open(file);
    ini.document().write_real("Save01", "difficulty", 1);
    spit(file, "[Save01]\ndifficulty=9\n");  // someone else's change: must not be read in

    ini.open(folder.path() / "." / "Pelgarune.ini");  // the same file by another spelling
    EXPECT_EQ(ini.open_count(), 2);
    EXPECT_EQ(ini.document().read_real("Save01", "difficulty", 0), 1);
    ini.document().write_string("Global", "Language", "de");

    // An inner close writes at once but leaves the document open for the outer user.
    EXPECT_TRUE(ini.close());
    EXPECT_TRUE(ini.is_open());
    // The whole file is replaced from memory, so the 9 written behind the document's back is gone.
    EXPECT_EQ(stored().read_real("Save01", "difficulty", 0), 1);
    EXPECT_EQ(stored().read_string("Global", "Language", "ERROR"), "de");

    ini.document().write_real("Global", "Haptics", 0);
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(ini.is_open());
    EXPECT_EQ(stored().read_real("Global", "Haptics", 1), 0);
    EXPECT_TRUE(only_the_file_is_left());

    // Closed means dropped: the next open reads storage again.
    spit(file, "[Save01]\ndifficulty=9\n");
    ini.open(file);
    EXPECT_EQ(ini.document().read_real("Save01", "difficulty", 0), 9);
    EXPECT_FALSE(ini.document().key_exists("Global", "Haptics"));
    ini.close();
}

TEST_F(SharedDocument, DeletionReachesStorageAtTheClose) {
    spit(file, "[Save05]\nplayerdata=\"M()\"\n\n[Save06]\nplayerdata=\"M()\"\n");
    ini.open(file);
    ini.document().delete_section("Save05");
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(stored().section_exists("Save05"));
    EXPECT_TRUE(stored().section_exists("Save06"));
}

TEST_F(SharedDocument, OpeningAnotherFileWritesTheOpenOneAndSwitches) {
    fs::path other = folder / "Other.ini";
    ini.open(file);
    ini.open(file);
    ini.document().write_real("S", "k", 1);
    // The open count of 2 belonged to the old file. Switching writes that file, drops its document
    // and starts again at 1, so a single close is enough below.
    EXPECT_FALSE(ini.open(other));
    EXPECT_EQ(ini.open_count(), 1);
    EXPECT_FALSE(ini.document().key_exists("S", "k"));
    EXPECT_EQ(stored().read_real("S", "k", 0), 1);
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(ini.is_open());
    // Nothing was put into the second document, yet its close still creates the file.
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(SharedDocument, CloseWithNothingOpenReportsFalseAndScratchWritesGoNowhere) {
    EXPECT_FALSE(ini.close());
    // With nothing open there is still a document to write to, so callers need no check, but the
    // next open discards what was put there.
    ini.document().write_real("S", "k", 1);
    EXPECT_FALSE(ini.open(file));
    EXPECT_TRUE(ini.document().empty());
    ini.close();
}

TEST_F(SharedDocument, FailedWriteKeepsTheOldFileAndTheChangesAndSaysWhy) {
    spit(file, "[Save01]\ndifficulty=2\n");
    const std::string old = slurp(file);
    ini.open(file);
    ini.document().write_real("Save01", "difficulty", 4);
    {
        test::StorageReports reports;
        // Makes the write step fail as on a full disk until the end of this block.
        test::FailingWrites full(ENOSPC, "write");
        EXPECT_FALSE(ini.close());
        // A failed close still counts as a close; only the unsaved document is kept for later.
        EXPECT_FALSE(ini.is_open());
        EXPECT_EQ(slurp(file), old);
        // Exactly one report must carry the failure, the file name and the system's own message.
        EXPECT_EQ(reports.count({"could not write", file.filename().string(), std::generic_category().message(ENOSPC)}),
                  1)
            << reports.all();
    }
    // Storage works again: the next open goes on with the unsaved document.
    EXPECT_TRUE(ini.open(file));
    // The 4 can only come from memory, as the file still says 2.
    EXPECT_EQ(ini.document().read_real("Save01", "difficulty", 0), 4);
    EXPECT_TRUE(ini.close());
    EXPECT_EQ(stored().read_real("Save01", "difficulty", 0), 4);
    EXPECT_TRUE(only_the_file_is_left());
}

TEST_F(SharedDocument, UnwritableFolderReportsFailureAndKeepsTheOldFile) {
    spit(file, "[Global]\nLanguage=\"en\"\n");
    const std::string old = slurp(file);
    ini.open(file);
    ini.document().write_string("Global", "Language", "it");
    // Without the write right no new file can be created in the folder, though the existing one
    // can still be read.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // An account such as root passes this check whatever the permission bits say, so the test
    // would prove nothing.
    if (::access(folder.path().c_str(), W_OK) == 0) {
        fs::permissions(folder.path(), fs::perms::owner_all);
        ini.close();
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(ini.close());
    // Given back before the checks, because the folder could not be cleaned up without the write
    // right.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(slurp(file), old);
    EXPECT_TRUE(only_the_file_is_left());
}

TEST_F(SharedDocument, MissingFolderReportsFailure) {
    fs::path nowhere = folder / "missing" / "Pelgarune.ini";
    EXPECT_FALSE(ini.open(nowhere));
    ini.document().write_real("S", "k", 1);
    // The close does not create missing parent folders; it fails and leaves nothing behind.
    EXPECT_FALSE(ini.close());
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(SharedDocument, TheGameWideFunctionsShareOneDocument) {
    // This document belongs to the whole process, so the test relies on finding it closed and must
    // match its two opens with two closes.
    EXPECT_FALSE(ini_is_open());
    ini_open(file);
    ini_document().write_real("Global", "SoundVolume", 0.5);
    ini_open(file);
    EXPECT_EQ(ini_document().read_real("Global", "SoundVolume", 1), 0.5);
    EXPECT_TRUE(ini_close());
    EXPECT_TRUE(ini_close());
    EXPECT_FALSE(ini_is_open());
    EXPECT_EQ(stored().read_real("Global", "SoundVolume", 1), 0.5);
}

// ---- what cannot be read is never written over ------------------------------------------

// The files beside the save that a read set aside.
std::vector<fs::path> set_aside_files(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
    return out;
}

TEST_F(SharedDocument, AFileThatCannotBeReadIsSetAsideAndANewSaveStartsBesideIt) {
    // One kind of unreadable file: what names it in failure messages, make puts it in place, and
    // reason is the text expected in the report.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"larger than the game reads",
         [](const fs::path& f) {
             spit(f, "[Global]\nLanguage=\"de\"\n");
             // One byte over the limit is the smallest size that must be refused.
             fs::resize_file(f, kMaxReadBytes + 1);  // sparse: no disk is spent on it
         },
         "larger than 64 MiB"},
        {"not text", [](const fs::path& f) { spit(f, "[Save01]\nplayerdata=\"M()\"\n\0\0\x01"s); }, "not text"},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::create_directory(f);
             spit(f / "inside", "x");
         },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        // A folder for each case, so that exactly one set-aside file can be expected in it.
        test::TempFolder dir;
        const fs::path f = dir / "Pelgarune.ini";
        c.make(f);
        // A directory has no file size to compare, so it counts as 0 and the size check below is
        // skipped.
        const auto size = fs::is_regular_file(f) ? fs::file_size(f) : 0;
        test::StorageReports reports;
        IniFile one;
        EXPECT_FALSE(one.open(f)) << c.what;
        EXPECT_TRUE(one.document().empty()) << c.what;
        one.document().write_string("Global", "Language", "fr");
        // Saving works because the unreadable file was moved away and its name is free again.
        EXPECT_TRUE(one.close()) << c.what;

        const auto aside = set_aside_files(dir.path());
        ASSERT_EQ(aside.size(), 1u) << c.what;
        if (size) {
            // An equal size shows that the old file was moved whole, not cut short or emptied.
            EXPECT_EQ(fs::file_size(aside[0]), size) << c.what;
        }
        EXPECT_EQ(IniDocument::parse(slurp(f)).read_string("Global", "Language", ""), "fr") << c.what;
        EXPECT_EQ(reports.count({"could not be read", c.reason, "kept as", aside[0].filename().string()}), 1)
            << c.what << "\n"
            << reports.all();
    }
}

TEST_F(SharedDocument, AFileWithoutReadRightsIsSetAsideToo) {
    spit(file, "[Global]\nLanguage=\"de\"\n");
    // The owner may still rename the file, since that depends on the rights of the folder and not
    // on those of the file.
    fs::permissions(file, fs::perms::none);
    if (::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights that ignore file permissions";
    test::StorageReports reports;
    EXPECT_FALSE(ini.open(file));
    EXPECT_TRUE(ini.close());
    EXPECT_EQ(set_aside_files(folder.path()).size(), 1u);
    EXPECT_EQ(reports.count({"could not be read", std::generic_category().message(EACCES)}), 1) << reports.all();
}

TEST_F(SharedDocument, AnUnreadableFileThatCannotBeMovedIsNeverWritten) {
    // The suffix keeps the zero byte inside the string; that byte is what makes the file
    // unreadable as text.
    const std::string junk = "[Global]\n\0junk"s;
    spit(file, junk);
    test::StorageReports reports;
    {
        // Lets the move aside fail as on a read-only file system. With the old file still in
        // place, a save would destroy it, so each close has to refuse.
        test::FailingWrites stuck(EROFS, "set_aside");
        EXPECT_FALSE(ini.open(file));
        ini.document().write_real("Global", "Haptics", 0);
        EXPECT_FALSE(ini.close());
        // A second round must refuse again without repeating either report.
        ini.open(file);
        EXPECT_FALSE(ini.close());
    }
    EXPECT_EQ(slurp(file), junk);
    EXPECT_EQ(reports.count({"nor moved aside", "nothing is saved"}), 1) << reports.all();
    EXPECT_EQ(reports.count({"not saved to"}), 1) << reports.all();  // said once, however often it is tried
}

TEST_F(SharedDocument, AWriteTheReaderWouldRefuseIsNotMade) {
    spit(file, "[Global]\nLanguage=\"de\"\n");
    const std::string old = slurp(file);
    test::StorageReports reports;
    ini.open(file);
    // The value alone fills the limit, so the header, key and quotes push the file over it. Were
    // it written, the next open would find a file it refuses to read.
    ini.document().write_string("Save01", "playerdata", std::string(kMaxReadBytes, 'x'));
    EXPECT_FALSE(ini.close());
    EXPECT_EQ(slurp(file), old);
    EXPECT_EQ(reports.count({"not saved", "larger"}), 1) << reports.all();
    // The next write without the oversized value goes through.
    ini.open(file);
    // The failed close kept the changes, so the oversized value is still in the reopened document
    // and has to be deleted by hand.
    ini.document().delete_key("Save01", "playerdata");
    EXPECT_TRUE(ini.close());
    EXPECT_EQ(stored().read_string("Global", "Language", ""), "de");
}

TEST_F(SharedDocument, EveryWriteKeepsThePreviousFileAsTheBackup) {
    spit(file, "[Global]\nLanguage=\"de\"\n");
    const std::string first = slurp(file);
    ini.open(file);
    ini.document().write_string("Global", "Language", "es");
    ini.close();
    EXPECT_EQ(slurp(backup_path_for(file)), first);
    const std::string second = slurp(file);
    ini.open(file);
    ini.document().write_string("Global", "Language", "fr");
    ini.close();
    // The backup goes back one write only: it now holds the "es" file, and the "de" one is gone.
    EXPECT_EQ(slurp(backup_path_for(file)), second);
}

TEST_F(SharedDocument, GatheredClosesWriteOnceAtTheFlush) {
    int writes = 0;
    // Called with the name of each step of a write; returning 0 lets the step go ahead. Counting
    // only "open" gives one for each file written.
    write_fault_for_tests() = [&](std::string_view step) {
        writes += step == "open";
        return 0;
    };
    ini.set_gathering(true);
    for (int i = 0; i < 16; ++i) {  // sixteen achievements in one frame
        ini.open(file);
        ini.document().write_real("Global", "Count", i);
        // While gathering, true means that the write has been noted, not that it has reached
        // storage.
        EXPECT_TRUE(ini.close());
    }
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(ini.write_waiting());
    EXPECT_TRUE(ini.flush());
    EXPECT_EQ(writes, 1);
    // Sixteen closes became one write, which carries the last value, 15.
    EXPECT_EQ(stored().read_real("Global", "Count", -1), 15);
    EXPECT_TRUE(ini.flush());  // nothing waits: nothing is written
    EXPECT_EQ(writes, 1);

    // A file held open across frames still reaches storage at each flush its closes asked for.
    ini.open(file);
    // Two opens and one close leave the document open, yet that close alone is enough for the
    // flush to write.
    ini.open(file);
    ini.document().delete_key("Global", "Count");
    ini.close();
    EXPECT_TRUE(ini.flush());
    EXPECT_TRUE(ini.is_open());
    EXPECT_FALSE(stored().key_exists("Global", "Count"));
    EXPECT_EQ(writes, 2);
    ini.release();
    ini.set_gathering(false);
    // The hook refers to the local counter, so it must be cleared before this test returns.
    write_fault_for_tests() = nullptr;
}

TEST_F(SharedDocument, ABlockedFolderIsNotWritten) {
    spit(file, "[Global]\nLanguage=\"de\"\n");
    const std::string old = slurp(file);
    test::StorageReports reports;
    block_writes_to(folder.path(), "another copy of the game is using it");
    ini.open(file);
    ini.document().write_string("Global", "Language", "fr");
    EXPECT_FALSE(ini.close());
    // The block is not tied to this fixture and would make the saves of later tests fail in the
    // same folder if it stayed on.
    unblock_writes();
    EXPECT_EQ(slurp(file), old);
    EXPECT_EQ(reports.count({"not saved", "another copy"}), 1) << reports.all();
}

TEST_F(SharedDocument, DamagedLinesSurviveARewriteAndAreReported) {
    // Three lines cannot be read: the value with the unknown escape \q, the header without its
    // closing bracket, and the key after that header, which belongs to no section. The list line
    // between them is sound and is not counted.
    const std::string damaged =
        "[Global]\nLanguage=\"de\"\n\n[Save03]\nplayerdata=\"M('LEVEL':5)\\q\"\nlistA=\"L()\"\n\n[Save04\nplayerdata="
        "\"M()\"\n";
    spit(file, damaged);
    test::StorageReports reports;
    ini.open(file);
    ini.document().write_string("Global", "Language", "fr");
    ini.close();
    const std::string now = slurp(file);
    // Damaged lines come back byte for byte, so whatever they hold can still be recovered by hand
    // after a save.
    EXPECT_NE(now.find("playerdata=\"M('LEVEL':5)\\q\""), std::string::npos) << now;
    EXPECT_NE(now.find("[Save04\nplayerdata=\"M()\""), std::string::npos) << now;
    EXPECT_EQ(stored().read_string("Global", "Language", ""), "fr");
    EXPECT_EQ(reports.count({"3 lines could not be read", "kept"}), 1) << reports.all();
}

}  // namespace
}  // namespace pelg::test
