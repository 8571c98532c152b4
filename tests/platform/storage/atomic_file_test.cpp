/*
 * Exercises whole-file replacement through a temporary file in the target's folder, together with
 * backups, reading, setting aside and clearing leftovers. Tests that touch the disk work in a
 * TempFolder of their own, and several compare its full listing, so a stray file fails as surely
 * as wrong content. FailingWrites forces a chosen error at a chosen step, and the reason text is
 * checked along with the result. The last test races two writers against a reader.
 */
#include "platform/storage/atomic_file.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/storage/temp_folder.hpp"
#include "support/storage_faults.hpp"

namespace pelg::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::slurp;
using test::spit;

// Returns bare names in a set, because directory_iterator gives entries in no fixed order.
std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(AtomicFile, ReplacesAFileWholeAndLeavesNothingElse) {
    test::TempFolder folder;
    const fs::path file = folder / "Pelgarune.ini";
    // One mebibyte goes first so that an overwrite in place without truncation would show as
    // "short" followed by old bytes.
    ASSERT_TRUE(write_file_atomically(file, std::string(1 << 20, 'x')));
    ASSERT_TRUE(write_file_atomically(file, "short"));
    EXPECT_EQ(slurp(file), "short");
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"Pelgarune.ini"});
}

TEST(AtomicFile, EveryWriteHasATemporaryFileOfItsOwn) {
    const fs::path file = "/data/Pelgarune.ini";
    // Both calls name the same target yet must differ, or two writers at once would fill one
    // temporary file. Only paths are compared, so /data need not exist.
    const fs::path a = temporary_path_for(file), b = temporary_path_for(file);
    EXPECT_NE(a, b);
    EXPECT_TRUE(is_temporary_of(a, file));
    EXPECT_TRUE(is_temporary_of("/data/Pelgarune.ini.tmp", file));  // the fixed name of older builds
    // Near misses: the target itself, its backup, another file's temporary, the right name in
    // another folder, and a suffix that merely starts like the real one.
    for (const char* other : {"/data/Pelgarune.ini", "/data/Pelgarune.ini.bak", "/data/Other.ini.tmp-1-1",
                              "/elsewhere/Pelgarune.ini.tmp-1-1", "/data/Pelgarune.ini.tmpx"})
        EXPECT_FALSE(is_temporary_of(other, file)) << other;
}

TEST(AtomicFile, AFailedStepKeepsTheOldFileRemovesItsTemporaryAndSaysWhy) {
    struct Case {
        const char* step;
        int error;
        const char* words;  // what the reason names
    };
    // One case for each step of a write, in the order the steps run. EXDEV is the error rename
    // gives when the two paths lie on different file systems.
    const Case cases[] = {
        {"open", EACCES, "temporary file"},
        {"write", ENOSPC, "cannot write"},
        {"sync", EIO, "flush"},
        {"rename", EXDEV, "in place"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const fs::path file = folder / "Pelgarune.ini";
        ASSERT_TRUE(write_file_atomically(file, "kept"));
        WriteResult r;
        {
            // The fault lasts for this block only; the next round's first write has to succeed
            // again.
            test::FailingWrites fail(c.error, c.step);
            r = write_file_atomically(file, "lost", WriteOptions{true});
        }
        EXPECT_FALSE(r) << c.step;
        EXPECT_NE(r.error.find(c.words), std::string::npos) << c.step << ": " << r.error;
        // The reason must hold the system's message for the error as well as the step's own words.
        EXPECT_NE(r.error.find(std::generic_category().message(c.error)), std::string::npos) << r.error;
        EXPECT_EQ(slurp(file), "kept") << c.step;
        // The failing write asked for a backup, so this rules out temporaries alone and does not
        // pin the whole listing.
        for (const std::string& name : names_in(folder.path()))
            EXPECT_FALSE(is_temporary_of(folder / name, file)) << c.step << " left " << name;
    }
}

TEST(AtomicFile, WhatIsNoFileToReplaceIsRefused) {
    test::TempFolder folder;
    // The child folder is there so that replacing or emptying "dir" would be noticed.
    fs::create_directories(folder / "dir" / "inside");
    EXPECT_FALSE(write_file_atomically(folder / "dir", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "dir" / "inside"));
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"dir"});
    const WriteResult missing = write_file_atomically(folder / "missing" / "f", "x");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error.empty());
}

TEST(AtomicFile, TheReplacedFileIsKeptAsTheBackup) {
    test::TempFolder folder;
    const fs::path file = folder / "Pelgarune.ini";
    ASSERT_TRUE(write_file_atomically(file, "first", WriteOptions{true}));
    EXPECT_FALSE(fs::exists(backup_path_for(file)));  // nothing was replaced
    ASSERT_TRUE(write_file_atomically(file, "second", WriteOptions{true}));
    EXPECT_EQ(slurp(backup_path_for(file)), "first");
    // A single generation is kept: the third write turns "second" into the backup and "first" is
    // gone.
    ASSERT_TRUE(write_file_atomically(file, "third", WriteOptions{true}));
    EXPECT_EQ(slurp(backup_path_for(file)), "second");
    EXPECT_EQ(slurp(file), "third");
    ASSERT_TRUE(write_file_atomically(file, "fourth"));  // without the option the backup stays as it was
    EXPECT_EQ(slurp(backup_path_for(file)), "second");
}

TEST(AtomicFile, ReadingTellsAMissingFileFromOneThatIsThereButUnreadable) {
    test::TempFolder folder;
    spit(folder / "text", "[Global]\n");
    // The s suffix keeps the two zero bytes; a plain C string would end before them and look like
    // ordinary text.
    spit(folder / "binary", "[Global]\n\0\0"s);
    spit(folder / "big", std::string(2000, 'x'));
    fs::create_directory(folder / "dir");
    // The link itself exists but leads nowhere, so it must count as unreadable; reported as
    // missing, it could be taken for a first start.
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    struct Case {
        const char* name;
        FileRead::Status status;
        const char* reason;
        bool text = true;
        std::size_t max = kMaxReadBytes;
    };
    // The binary file appears twice: refused as text, accepted once the text check is off. The big
    // file has 2000 bytes against a limit of 1000.
    const Case cases[] = {
        {"text", FileRead::Status::ok, ""},
        {"missing", FileRead::Status::missing, ""},
        {"binary", FileRead::Status::unreadable, "not text"},
        {"binary", FileRead::Status::ok, "", false},
        {"big", FileRead::Status::unreadable, "larger than 1000 bytes", true, 1000},
        {"dir", FileRead::Status::unreadable, "not a regular file"},
        {"dangling", FileRead::Status::unreadable, "not a regular file"},
    };
    for (const Case& c : cases) {
        FileRead r = read_file(folder / c.name, c.max, c.text);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
    }
    EXPECT_EQ(read_file(folder / "text").bytes, "[Global]\n");
    EXPECT_EQ(read_whole_file(folder / "text"), "[Global]\n");
    EXPECT_FALSE(read_whole_file(folder / "dir"));
}

TEST(AtomicFile, AFileWithoutReadRightsIsUnreadableNotMissing) {
    test::TempFolder folder;
    const fs::path file = folder / "Pelgarune.ini";
    spit(file, "[Global]\n");
    fs::permissions(file, fs::perms::none);
    // Root can read a file whatever its permission bits say, so the failure cannot be produced
    // there.
    if (::access(file.c_str(), R_OK) == 0) GTEST_SKIP() << "running with rights that ignore file permissions";
    FileRead r = read_file(file);
    EXPECT_TRUE(r.unreadable());
    EXPECT_NE(r.reason.find(std::generic_category().message(EACCES)), std::string::npos) << r.reason;
}

TEST(AtomicFile, AnUnreadableFileIsSetAsideWhole) {
    test::TempFolder folder;
    const fs::path file = folder / "Pelgarune.ini";
    std::string error;
    spit(file, "first\0"s);
    auto a = set_aside(file, error);
    // The same path is filled and set aside again. The second name must differ from the first, or
    // the earlier content would be overwritten.
    spit(file, "second\0"s);
    auto b = set_aside(file, error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_NE(*a, *b);
    EXPECT_NE(a->filename().string().find("Pelgarune.ini.unreadable-"), std::string::npos);
    EXPECT_EQ(slurp(*a), "first\0"s);
    EXPECT_EQ(slurp(*b), "second\0"s);
    // The file is moved rather than copied, which leaves the path free.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(set_aside(folder / "missing", error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, StaleTemporaryFilesAreRemovedAndNothingElse) {
    test::TempFolder folder;
    const fs::path file = folder / "Pelgarune.ini";
    // Two names are temporaries of Pelgarune.ini: the plain .tmp and .tmp-12-3. The one ending in
    // -x lacks the numbers and stays.
    for (const char* name : {"Pelgarune.ini", "Pelgarune.ini.bak", "Pelgarune.ini.tmp", "Pelgarune.ini.tmp-12-3",
                             "game_services.ini.tmp-9-9", "notes.txt", "Pelgarune.ini.tmp-x"})
        spit(folder / name, "x");
    EXPECT_EQ(remove_stale_temporaries(file), 2);
    EXPECT_EQ(names_in(folder.path()),
              (std::set<std::string>{"Pelgarune.ini", "Pelgarune.ini.bak", "game_services.ini.tmp-9-9", "notes.txt",
                                     "Pelgarune.ini.tmp-x"}));
    // The folder-wide sweep is not tied to one target, so it also takes the game_services.ini
    // temporary that the first call left.
    EXPECT_EQ(remove_stale_temporaries_in(folder.path()), 1);
    EXPECT_EQ(names_in(folder.path()),
              (std::set<std::string>{"Pelgarune.ini", "Pelgarune.ini.bak", "notes.txt", "Pelgarune.ini.tmp-x"}));
}

// Two writers of one file (two copies of the game before the folder lock existed): every
// read in between finds one whole version, never a part, an empty file or none.
TEST(AtomicFile, RacingWritersNeverLeaveAPartOrAnEmptyFile) {
    test::TempFolder folder;
    const fs::path file = folder / "Pelgarune.ini";
    // The versions differ in letter and in length, so a mixed or cut-off read equals neither.
    const std::string a(64 * 1024, 'a'), b(96 * 1024, 'b');
    // The file has to exist before the threads start, or an early read could find none and count
    // as bad.
    ASSERT_TRUE(write_file_atomically(file, a));
    std::atomic<bool> stop{false};
    std::atomic<int> failed_writes{0};
    // Asking for a backup puts that step in the race too: at no moment may it leave the target
    // path without a file.
    auto writer = [&](const std::string& bytes) {
        while (!stop)
            if (!write_file_atomically(file, bytes, WriteOptions{true})) ++failed_writes;
    };
    std::thread one(writer, a), two(writer, b);
    // Bad reads are counted, not asserted: an ASSERT failing in the loop would return while the
    // threads are still joinable, and their destructors would end the program.
    int bad = 0;
    for (int i = 0; i < 2000; ++i) {
        auto got = read_whole_file(file);
        if (!got || (*got != a && *got != b)) ++bad;
    }
    // The writers loop until this is set, so it must come before the joins. After the joins
    // nothing changes the folder, and the listing below is stable.
    stop = true;
    one.join();
    two.join();
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(failed_writes, 0);
    for (const std::string& name : names_in(folder.path())) EXPECT_FALSE(is_temporary_of(folder / name, file)) << name;
}

}  // namespace
}  // namespace pelg::test
