// What the player earned survives whatever the game meets: an earlier run's file read
// before anything writes it, a file it cannot read kept aside, a second copy of the game
// on the same folder, and input in the dark frames of a scene change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/ini.hpp"
#include "platform/storage/ini_file.hpp"
#include "platform/storage/temp_folder.hpp"
#include "support/harness.hpp"
#include "support/storage_faults.hpp"

namespace pelg::test {
namespace {

namespace fs = std::filesystem;

// The file an earlier run left: German, music at half, 230 kills, achievement 0 earned,
// and a slot.
std::string earlier_run() {
    Grid grid(35, 1);
    grid.set(0, 0, 1.0);
    IniDocument doc;
    doc.write_string("Global", "Achievements", grid.write());
    doc.write_real("Global", "MusicVolume", 0.5);
    doc.write_string("Global", "Language", "de");
    doc.write_real("Global", "Achievement01", 230);
    doc.write_string("Save02", "playerdata", "M()");
    for (const char* l : {"listA", "listB", "listC", "listD"}) doc.write_string("Save02", l, "L()");
    return doc.to_text();
}

Options in(const TempDir& dir) {
    Options o;
    o.data_dir = dir.path();
    return o;
}

IniDocument stored(const fs::path& file) { return IniDocument::parse(slurp(file)); }

std::vector<fs::path> set_aside_in(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find("Pelgarune.ini.unreadable-") == 0) out.push_back(e.path());
    return out;
}

TEST(SaveSafety, AnEarlierRunsSettingsAndAchievementsSurviveANewOne) {
    TempDir dir;
    const fs::path file = dir / "Pelgarune.ini";
    spit(file, earlier_run());
    Game game(in(dir));
    // Read at start-up, as the main menu reads them.
    EXPECT_EQ(frame_globals().language, "de");
    EXPECT_EQ(frame_globals().music_gain, 0.5);
    EXPECT_EQ(frame_globals().overall_enemies_killed, 230);
    EXPECT_TRUE(achievement_earned(0));

    // The first banner of this run writes its achievement beside the stored one.
    record_achievement(5);
    game.step();
    const IniDocument doc = stored(file);
    auto grid = Grid::read(doc.read_string("Global", "Achievements", ""));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->get(0, 0).number(), 1);
    EXPECT_EQ(grid->get(5, 0).number(), 1);
    EXPECT_EQ(doc.read_string("Global", "Language", ""), "de");
    EXPECT_EQ(doc.read_real("Global", "Achievement01", 0), 230);
    EXPECT_TRUE(doc.section_exists("Save02"));
    EXPECT_EQ(slurp(backup_path_for(file)), earlier_run());
}

TEST(SaveSafety, AnAchievementInTheFileStaysEarnedWhenTheGameForgotIt) {
    TempDir dir;
    const fs::path file = dir / "Pelgarune.ini";
    Game game(in(dir));
    spit(file, earlier_run());  // written after start-up read it: the game's grid lacks 0
    EXPECT_FALSE(achievement_earned(0));
    record_achievement(7);
    game.step();
    auto grid = Grid::read(stored(file).read_string("Global", "Achievements", ""));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->get(0, 0).number(), 1);
    EXPECT_EQ(grid->get(7, 0).number(), 1);
    EXPECT_TRUE(achievement_earned(0));
}

TEST(SaveSafety, SixteenAchievementsInOneFrameAreOneWriteOfEachFile) {
    TempDir dir;
    Game game(in(dir));
    int writes = 0;
    write_fault_for_tests() = [&](std::string_view step) {
        writes += step == "open";
        return 0;
    };
    for (int id = 5; id < 21; ++id) record_achievement(id);
    game.step(2);
    write_fault_for_tests() = nullptr;
    EXPECT_EQ(writes, 2);  // the save file once, the game service's record once
    auto grid = Grid::read(stored(dir / "Pelgarune.ini").read_string("Global", "Achievements", ""));
    ASSERT_TRUE(grid);
    for (int id = 5; id < 21; ++id) EXPECT_EQ(grid->get(id, 0).number(), 1) << id;
}

TEST(SaveSafety, AFileTooBigToReadIsKeptAndANewSaveStartsBesideIt) {
    TempDir dir;
    const fs::path file = dir / "Pelgarune.ini";
    spit(file, earlier_run());
    fs::resize_file(file, kMaxReadBytes + 4096);  // sparse
    StorageReports reports;
    Game game(in(dir));
    EXPECT_EQ(frame_globals().language, "en");  // the device's, as on a first start
    const auto aside = set_aside_in(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), kMaxReadBytes + 4096);
    EXPECT_EQ(reports.count({"could not be read", "larger than 64 MiB", "kept as"}), 1) << reports.all();

    frame_globals().savefile = 1;
    save();
    game.step();
    EXPECT_TRUE(stored(file).section_exists("Save01"));
    EXPECT_EQ(fs::file_size(aside[0]), kMaxReadBytes + 4096);
}

TEST(SaveSafety, ASecondCopyOnTheSameFolderRunsWithoutSaving) {
    FrameGlobals& g = frame_globals();
    TempDir dir;
    const fs::path file = dir / "Pelgarune.ini";
    spit(file, earlier_run());
    DataDirLock first = DataDirLock::take(dir.path());  // the copy that started first
    ASSERT_TRUE(first.held());
    StorageReports reports;
    {
        Game second(in(dir));
        EXPECT_EQ(g.language, "de");  // it reads
        g.savefile = 1;
        g.language = "fr";
        save();
        record_achievement(9);
        second.step(3);
    }
    EXPECT_EQ(slurp(file), earlier_run());
    EXPECT_EQ(reports.count({"not saved", "Pelgarune.ini", "another copy of the game"}), 1) << reports.all();
    EXPECT_EQ(reports.count({"not saved", "game_services.ini", "another copy of the game"}), 1) << reports.all();
    // Once the first copy has gone, the next one saves again.
    first = DataDirLock{};
    Game third(in(dir));
    g.savefile = 1;
    save();
    third.step();
    EXPECT_TRUE(stored(file).section_exists("Save01"));
}

TEST(SaveSafety, StaleTemporaryFilesAreRemovedByTheFoldersWriter) {
    TempDir dir;
    spit(dir / "Pelgarune.ini.tmp", "half");
    spit(dir / "Pelgarune.ini.tmp-4242-7", "half");
    spit(dir / "notes.txt", "mine");
    Game game(in(dir));
    EXPECT_FALSE(fs::exists(dir / "Pelgarune.ini.tmp"));
    EXPECT_FALSE(fs::exists(dir / "Pelgarune.ini.tmp-4242-7"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
}

// The meadow's first frame: the controller's set-up has turned input on, but the fade is
// still clearing. A drag that would swap two tiles later does nothing then.
TEST(SaveSafety, APressInTheFirstFrameOfANewSceneDoesNothing) {
    FrameGlobals& g = frame_globals();
    Game game;
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 2 && g.control == 1 && !fade_exists(); }, 300));
    game.script(std::to_string(game.frame()) + " goto 15\n");
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 15; }, 300));
    ASSERT_TRUE(fade_exists());
    const double swapped = g.overall_tiles_swapped;
    const long long first = game.frame();
    game.script(std::to_string(first) + " drag 320 448 448 448 6\n");
    game.step(10);
    EXPECT_EQ(g.overall_tiles_swapped, swapped);

    // The same drag once the fade and the quest preview have gone swaps the tiles.
    ASSERT_TRUE(game.pass_level_start());
    ASSERT_TRUE(game.step_until([&] { return !fade_exists() && g.control == 1; }, 300));
    game.script(std::to_string(game.frame()) + " drag 320 448 448 448 6\n");
    game.step(10);
    EXPECT_EQ(g.overall_tiles_swapped, swapped + 1);
}

}  // namespace
}  // namespace pelg::test
