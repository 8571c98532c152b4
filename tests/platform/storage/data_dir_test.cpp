/*
 * Checks where the game's files go and who may write there: the choice of data folder, the refusal
 * of file names that could lead out of it, the lock that one copy of the game holds, and the block
 * on writes to a folder. The folder setting and the write block outlast a single call, so tests
 * that change them must put them back. Real temporary folders are used throughout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/data_dir.hpp"
#include "platform/storage/temp_folder.hpp"

namespace pelg::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Gives each test a temporary folder and clears the folder setting afterwards, even when an
// assertion fails, so that no later test inherits it.
class DataDir : public ::testing::Test {
protected:
    test::TempFolder folder;
    void TearDown() override { set_data_dir({}); }
};

TEST_F(DataDir, TheCommandLineFolderIsUsedAndCreated) {
    fs::path dir = folder / "saves" / "deep";
    set_data_dir(dir);
    EXPECT_EQ(data_path("Pelgarune.ini"), dir / "Pelgarune.ini");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(DataDir, WithoutASettingThePerUserFolderIsUsedAndCreated) {
    // SDL finds the per-user folder through XDG_DATA_HOME on this desktop.
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    set_data_dir({});
    fs::path dir = data_dir();
    fs::path file = data_path("Pelgarune.ini");
    // Restored before the first assertion, since a failing ASSERT leaves the test at once and
    // would keep the changed variable for the tests that follow.
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_directory(dir));
    // Asks the file system whether both paths lead to the same folder, so a different spelling
    // still passes.
    EXPECT_TRUE(fs::equivalent(dir, folder / "pelgarune" / "Pelgarune"));
    EXPECT_EQ(file.parent_path().lexically_normal(), (folder / "pelgarune" / "Pelgarune").lexically_normal());
    EXPECT_EQ(file.filename(), "Pelgarune.ini");
}

class UnsafeName : public ::testing::TestWithParam<std::string> {};

TEST_P(UnsafeName, IsRefused) {
    test::TempFolder folder;
    set_data_dir(folder.path());
    EXPECT_FALSE(safe_file_name(GetParam()));
    EXPECT_TRUE(data_path(GetParam()).empty());
    set_data_dir({});
}

// The s suffix keeps the full length of each literal; as a C string, the name with the zero byte
// would be cut to "nul" and test nothing. Backslash, colon and a trailing dot are refused even
// where the file system would allow them.
INSTANTIATE_TEST_SUITE_P(Table, UnsafeName,
                         ::testing::Values(""s, "."s, ".."s, "../Pelgarune.ini"s, "a/../../b"s, "saves/Pelgarune.ini"s,
                                           "/etc/passwd"s, "a\\b"s, "..\\x"s, "C:x"s, "x.."s, "nul\0x"s,
                                           "line\nbreak"s));

TEST(SafeName, PlainNamesPass) {
    for (const char* name : {"Pelgarune.ini", ".hidden", "caf\xC3\xA9.ini", "a b.txt", "score.1.bak"})
        EXPECT_TRUE(safe_file_name(name)) << name;
}

TEST_F(DataDir, OneCopyOfTheGameHoldsAFolderAtATime) {
    DataDirLock first = DataDirLock::take(folder.path());
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(fs::exists(lock_path_in(folder.path())));
    DataDirLock second = DataDirLock::take(folder.path());
    EXPECT_EQ(second.state(), DataDirLock::State::busy);
    EXPECT_NE(second.reason().find("another copy"), std::string::npos);
    test::TempFolder other;
    // The temporary lock is gone at the end of this statement, so it holds nothing in the checks
    // below.
    EXPECT_TRUE(DataDirLock::take(other.path()).held());  // another folder is free

    DataDirLock moved = std::move(first);  // the lock goes with its holder
    EXPECT_TRUE(moved.held());
    EXPECT_EQ(DataDirLock::take(folder.path()).state(), DataDirLock::State::busy);
    // Assigning an empty lock lets go of the folder, which the next take proves by succeeding.
    moved = DataDirLock{};
    EXPECT_TRUE(DataDirLock::take(folder.path()).held());
    EXPECT_EQ(DataDirLock::take(folder / "missing").state(), DataDirLock::State::unavailable);
}

TEST_F(DataDir, ABlockedFolderRefusesWritesToItsFilesOnly) {
    block_writes_to(folder.path(), "a second copy");
    EXPECT_EQ(write_block_for(folder / "Pelgarune.ini"), "a second copy");
    EXPECT_EQ(write_block_for(folder.path() / "." / "game_services.ini"), "a second copy");
    // Only files directly in the blocked folder are covered, not those in its subfolders.
    EXPECT_FALSE(write_block_for(folder / "sub" / "f"));
    EXPECT_FALSE(write_block_for("/elsewhere/Pelgarune.ini"));
    unblock_writes();
    EXPECT_FALSE(write_block_for(folder / "Pelgarune.ini"));
}

}  // namespace
}  // namespace pelg::test
