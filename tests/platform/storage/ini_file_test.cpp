#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/ini_file.hpp"
#include "platform/storage/temp_folder.hpp"

namespace pelg {
namespace {

namespace fs = std::filesystem;
using test::slurp;
using test::spit;

class SharedDocument : public ::testing::Test {
protected:
    test::TempFolder folder;
    fs::path file = folder / "Pelgarune.ini";
    IniFile ini;

    IniDocument stored() const { return IniDocument::parse(slurp(file)); }
    bool only_the_file_is_left() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder.path())) n += e.path() != file;
        return n == 0;
    }
};

TEST_F(SharedDocument, NoFileStartsEmptyAndTheCloseCreatesIt) {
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

    EXPECT_TRUE(ini.close());
    EXPECT_TRUE(ini.is_open());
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
    EXPECT_FALSE(ini.open(other));
    EXPECT_EQ(ini.open_count(), 1);
    EXPECT_FALSE(ini.document().key_exists("S", "k"));
    EXPECT_EQ(stored().read_real("S", "k", 0), 1);
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(ini.is_open());
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(SharedDocument, CloseWithNothingOpenReportsFalseAndScratchWritesGoNowhere) {
    EXPECT_FALSE(ini.close());
    ini.document().write_real("S", "k", 1);
    EXPECT_FALSE(ini.open(file));
    EXPECT_TRUE(ini.document().empty());
    ini.close();
}

TEST_F(SharedDocument, FailedWriteKeepsTheOldFileAndTheChanges) {
    spit(file, "[Save01]\ndifficulty=2\n");
    const std::string old = slurp(file);
    ini.open(file);
    ini.document().write_real("Save01", "difficulty", 4);

    // A folder where the temporary file would go makes every write fail, even for root.
    fs::create_directory(temporary_path_for(file));
    spit(temporary_path_for(file) / "keep", "x");
    EXPECT_FALSE(ini.close());
    EXPECT_FALSE(ini.is_open());
    EXPECT_EQ(slurp(file), old);

    // Storage works again: the next open goes on with the unsaved document.
    fs::remove_all(temporary_path_for(file));
    EXPECT_TRUE(ini.open(file));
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
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(folder.path().c_str(), W_OK) == 0) {
        fs::permissions(folder.path(), fs::perms::owner_all);
        ini.close();
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(ini.close());
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(slurp(file), old);
    EXPECT_TRUE(only_the_file_is_left());
}

TEST_F(SharedDocument, MissingFolderReportsFailure) {
    fs::path nowhere = folder / "missing" / "Pelgarune.ini";
    EXPECT_FALSE(ini.open(nowhere));
    ini.document().write_real("S", "k", 1);
    EXPECT_FALSE(ini.close());
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(SharedDocument, TheGameWideFunctionsShareOneDocument) {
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

TEST(AtomicFile, ReplacesAFileWholeAndRefusesWhatIsNotAFile) {
    test::TempFolder folder;
    fs::path file = folder / "f";
    std::string big(1 << 20, 'x');
    ASSERT_TRUE(write_file_atomically(file, big));
    ASSERT_TRUE(write_file_atomically(file, "short"));
    EXPECT_EQ(read_whole_file(file), "short");
    EXPECT_FALSE(fs::exists(temporary_path_for(file)));
    EXPECT_FALSE(read_whole_file(folder / "none"));
    EXPECT_FALSE(read_whole_file(folder.path()));
    fs::create_directory(folder / "dir");
    spit(folder / "dir" / "inside", "x");
    EXPECT_FALSE(write_file_atomically(folder / "dir", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_FALSE(fs::exists(temporary_path_for(folder / "dir")));
}

}  // namespace
}  // namespace pelg
