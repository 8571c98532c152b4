/*
 * Checks what reaches the save file when the options are written: the shared settings each time, a
 * slot's difficulty only while that slot is marked as in play. Each test gets its own game on a
 * temporary folder with the mark cleared, sets globals, calls a save or load function and checks
 * the file or the mark. The globals are shared state, so the order of marking, changing and
 * writing decides the result.
 */
#include <gtest/gtest.h>

#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/language_globals.hpp"
#include "frame/options_save.hpp"
#include "frame/save_file.hpp"
#include "platform/storage/ini.hpp"
#include "platform/storage/ini_file.hpp"
#include "support/harness.hpp"

namespace pelg::test {
namespace {

class OptionsSave : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Game> game;
    void SetUp() override {
        Options o;
        o.data_dir = dir.path();
        game = std::make_unique<Game>(o);
        clear_adventure_in_play();
    }
    // The -1 default is no difficulty these tests store, so a missing key cannot pass for a match.
    double stored_difficulty(int slot) {
        ini_open(save_file_path());
        const double d = ini_document().read_real(slot_section(slot), "difficulty", -1);
        ini_close();
        return d;
    }
};

TEST_F(OptionsSave, TheSettingsAlwaysReachGlobal) {
    settings_globals().music_gain = 0.25;
    language_globals().language = "de";
    ASSERT_TRUE(write_options_settings());
    ini_open(save_file_path());
    EXPECT_EQ(ini_document().read_real(kGlobalSection, "MusicVolume", -1), 0.25);
    EXPECT_EQ(ini_document().read_string(kGlobalSection, "Language", "ERROR"), "de");
    ini_close();
}

TEST_F(OptionsSave, TheDifficultyOnlyReachesASlotWhoseAdventureIsInPlay) {
    FrameGlobals& g = frame_globals();
    SettingsGlobals& settings = settings_globals();
    // A stored adventure in slot 1, then the options left right after start-up.
    g.savefile = 1;
    settings.difficulty = 3;
    mark_adventure_in_play(1);
    ASSERT_TRUE(save());
    clear_adventure_in_play();
    // Nothing is in play now, so the stored 3 must survive although g.savefile still names slot 1.
    settings.difficulty = 1;
    write_options_settings();
    EXPECT_EQ(stored_difficulty(1), 3);
    // Once the slot is in play, its difficulty follows the options.
    mark_adventure_in_play(1);
    write_options_settings();
    EXPECT_EQ(stored_difficulty(1), 1);
    // Another slot in play leaves slot 1 alone.
    mark_adventure_in_play(2);
    settings.difficulty = 4;
    write_options_settings();
    EXPECT_EQ(stored_difficulty(1), 1);
}

}  // namespace
}  // namespace pelg::test

namespace pelg::test {
namespace {

TEST_F(OptionsSave, ALoadedSlotIsInPlayAndANewRunsResetIsNot) {
    frame_globals().savefile = 4;
    settings_globals().difficulty = 3;
    mark_adventure_in_play(4);
    ASSERT_TRUE(save());
    // If the mark outlived the reset, options changed during the run would be written into slot 4.
    reset_data();  // an endless run begins
    EXPECT_FALSE(adventure_in_play(4));
    ASSERT_TRUE(load(4));
    EXPECT_TRUE(adventure_in_play(4));
}

}  // namespace
}  // namespace pelg::test
