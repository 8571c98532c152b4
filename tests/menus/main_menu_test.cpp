// The main menu as a player meets it: the title animation and its skip, the menu's
// buttons, the options page and what it writes, the slot screen's pages and its delete
// flow, and the one save document that the slot screen and the options page share.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/language_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/text_button.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/corner_buttons.hpp"
#include "menus/main_menu.hpp"
#include "menus/title.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/image.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/ini.hpp"
#include "platform/storage/ini_file.hpp"
#include "support/harness.hpp"
#include "support/storage_faults.hpp"
#include "support/temp_dir.hpp"

namespace pelg::menus::test {
namespace {

using pelg::test::Game;
using pelg::test::TempDir;

// Fixture for one game on its own temporary data folder. Tests call boot() themselves, so they can
// put files, links or leftovers in the folder before the game starts and see how start-up treats
// them.
class MainMenu : public ::testing::Test {
protected:
    // Drawn: through the offscreen GL path (false when there is none here).
    bool boot(bool drawn = false) {
        Options o;
        o.data_dir = dir.path().string();
        try {
            // A failed start of a drawn game becomes false, so the test can skip itself; a failed
            // start without drawing is a real error and is thrown on.
            game = std::make_unique<Game>(drawn ? Game::drawn(o) : o);
        } catch (const std::exception& e) {
            if (!drawn) throw;
            return false;
        }
        // Kept in its own void method because gtest's ASSERT macros return without a value, which
        // boot() with its bool result does not allow.
        boot_entered();
        return true;
    }
    void boot_entered() {
        ASSERT_TRUE(game->step_until([&] { return game->rt().scene() == scene::main_menu; }, 200));
        // Frame at which the menu scene was first seen. Title timings are measured from here,
        // since the start-up before it takes frames of its own.
        entered = game->frame();
    }
    void TearDown() override {
        // The game goes first, while its save document may still be held. The loop then gives up
        // whatever holds are left, one close at a time, so the next test does not begin with an
        // open document.
        game.reset();
        while (ini_is_open()) ini_close();
    }
    MainController* controller() { return static_cast<MainController*>(game->rt().first(kind::main_controller)); }
    // A tap delivered in the next frame; runs until its release has gone through.
    void tap(double x, double y) {
        game->tap_now(x, y);
        game->step(3);
    }
    void wait_for_input() {
        ASSERT_TRUE(game->step_until([&] { return input_globals().control == 1; }, 200));
        game->step(2);
    }
    // Skips the title and waits for the menu buttons to take presses.
    void to_menu() {
        wait_for_input();
        tap(384, 512);
        game->step(2);
    }
    // Rows lie at fractions of the view height, so taps multiply by this instead of using fixed
    // pixels.
    double h() { return game->rt().view().h; }
    int count(KindNumber k) { return game->rt().count(k); }
    int plays(const std::string& name) {
        int n = 0;
        // Counts since the last clear_log(), so a test that asks about a certain stretch must
        // clear the log first.
        for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
        return n;
    }
    IniDocument stored() {
        // Pending writes are flushed first, then the file is read from disk, so the checks see
        // what was stored and not what is in memory. With no file the document is empty and reads
        // give their fallback, such as -1.
        shared_ini_file().flush();
        auto bytes = read_whole_file(dir / "Pelgarune.ini");
        return bytes ? IniDocument::parse(*bytes) : IniDocument();
    }

    // Declared before game, so it is destroyed after it: the folder outlives the game that uses
    // it.
    TempDir dir;
    std::unique_ptr<Game> game;
    long long entered = 0;
};

TEST_F(MainMenu, TheCrystalBreaksNearFrame150AndTheTitleFadesInBeforeThePrompt) {
    boot();
    // -1 means not seen yet. Each is set once, to the first frame that meets its condition,
    // counted from entered.
    long long shattered = -1, title_full = -1;
    for (int i = 0; i < 320; ++i) {
        game->step();
        if (shattered < 0 && count(kind::erinnerung_splinter) > 0) shattered = game->frame() - entered;
        if (title_full < 0 && controller()->image_alpha >= 1) title_full = game->frame() - entered;
        // Checked after title_full may have been set, so the prompt must stay hidden up to the
        // frame before the picture is full and may show from that frame on.
        if (title_full < 0) {
            EXPECT_EQ(controller()->text_alpha, 0);
        }
    }
    // Accepts 142 to 158. If the crystal never broke, the value is still -1 and fails here.
    EXPECT_NEAR(static_cast<double>(shattered), 150, 8);
    EXPECT_EQ(count(kind::erinnerung), 0);
    EXPECT_GT(title_full, shattered);
    EXPECT_EQ(count(kind::erinnerung_splinter), 0);  // they fall out of the scene
    // Without a tap the menu stays in the title phase, even after the whole animation.
    EXPECT_EQ(controller()->phase, 0);
}

TEST_F(MainMenu, ATapDuringTheTitleSkipsItTheShatterNeverSoundsAndTheMusicStartsNextFrame) {
    boot();
    wait_for_input();
    game->step(20);
    mixer().clear_log();
    tap(384, 512);
    MainController* m = controller();
    // The phases these tests rely on: 0 is the title, 1 the menu, 2 the slot screen and 3 the
    // options page.
    EXPECT_EQ(m->phase, 1);
    EXPECT_EQ(m->image_alpha, 1);
    for (KindNumber k :
         {kind::erinnerung, kind::sturmwind, kind::erinnerung_splinter, kind::sturmwind_echo, kind::main_shine})
        EXPECT_EQ(count(k), 0);
    EXPECT_EQ(count(kind::text_button), 2);  // the endless mode is not open yet
    // Runs well past the frame near 150 at which an unskipped title would break the crystal, so a
    // shatter still waiting to happen would show up in the log.
    game->step(200);
    EXPECT_EQ(plays("sfx_main_shatter"), 0);
    EXPECT_EQ(m->text_alpha, 0);  // no prompt after the first press
}

TEST_F(MainMenu, TheMenuOffersTheEndlessModeOnlyOnceItIsOpen) {
    for (const double unlocked : {0.0, 1.0}) {
        SCOPED_TRACE(unlocked);
        boot();
        // Set after the boot and before the skip, because the menu's buttons are there once the
        // title has been skipped.
        endless_globals().arcade_unlocked = unlocked;
        to_menu();
        std::vector<std::pair<std::string, double>> rows;
        game->rt().each<TextButton>([&](TextButton& b) { rows.push_back({b.text, b.y / h()}); });
        ASSERT_EQ(rows.size(), unlocked == 1 ? 3u : 2u);
        EXPECT_EQ(rows.front().first, "Adventure");
        EXPECT_EQ(rows.back().first, "Options");
        // The extra row pushes "Options" down from 0.52 to 0.64 of the height. The other tests tap
        // it at 0.52, which holds while the endless mode is closed.
        EXPECT_NEAR(rows.back().second, unlocked == 1 ? 0.64 : 0.52, 1e-9);
        // Ends this game before the next round boots another one on the same folder.
        game.reset();
    }
}

TEST_F(MainMenu, TheOptionsPageStepsTheSettingsAndWritesExactlyTheFourKeysOnLeaving) {
    boot();
    // A slot whose difficulty the options of the main menu must leave alone.
    {
        ini_open(save_file_path());
        ini_document().write_real("Save03", "difficulty", 3);
        ini_close();
    }
    to_menu();
    tap(384, 0.52 * h());  // "Options"
    MainController* m = controller();
    ASSERT_EQ(m->phase, 3);
    // A left and a right arrow for each of the music, sound and language rows.
    EXPECT_EQ(count(kind::options_buttons), 6);
    // In each row x 96 hits the left arrow, which steps down, and x 672 the right one, which steps
    // up. One tap takes the music from 1 to 0.8, two take the sound from 1 to 0.6.
    tap(96, 0.22 * h() + 132);  // music down
    tap(96, 0.44 * h() + 132);  // sound down twice
    tap(96, 0.44 * h() + 132);
    tap(672, 0.66 * h() + 132);  // language forward
    EXPECT_DOUBLE_EQ(settings_globals().music_gain, 0.8);
    EXPECT_DOUBLE_EQ(settings_globals().sound_gain, 0.6);
    EXPECT_EQ(language_globals().language, "de");
    EXPECT_EQ(m->language, "Deutsch");
    tap(664, 56);  // on the back square's border: nothing
    EXPECT_EQ(m->phase, 3);
    tap(712, 56);
    EXPECT_EQ(m->phase, 1);
    EXPECT_EQ(count(kind::options_buttons), 0);
    const IniDocument doc = stored();
    // Exact comparison on purpose: after the trip through the file the value must read back as 0.8
    // itself, while the checks in memory above allow for rounding.
    EXPECT_EQ(doc.read_real("Global", "MusicVolume", -1), 0.8);
    EXPECT_EQ(doc.read_real("Global", "SoundVolume", -1), 0.6);
    EXPECT_EQ(doc.read_string("Global", "Language", ""), "de");
    // Haptics was not touched on the page, yet its key is written along with the three changed
    // ones.
    EXPECT_EQ(doc.read_real("Global", "Haptics", -1), 1);
    EXPECT_EQ(doc.read_real("Save03", "difficulty", -1), 3);
}

TEST_F(MainMenu, AnEmptySlotStartsANewGameAtTheCharacterSelect) {
    boot();
    to_menu();
    tap(384, 0.40 * h());  // "Adventure"
    ASSERT_EQ(controller()->phase, 2);
    game->step(2);
    EXPECT_EQ(count(kind::savefile), 3);
    EXPECT_EQ(count(kind::savefile_button), 3);
    int new_games = 0;
    // Image 1 marks a slot that starts a new game. The folder is fresh, so the three slots of the
    // first page show it.
    game->rt().each(kind::savefile_button, [&](Entity& e) { new_games += e.image_index == 1 ? 1 : 0; });
    EXPECT_EQ(new_games, 3);
    tap(660, 0.40 * h() + 132);  // the second slot
    EXPECT_EQ(frame_globals().savefile, 2);
    ASSERT_TRUE(game->step_until([&] { return game->rt().scene() == scene::character_select; }, 200));
}

// Writes a slot as the running game would.
void save_slot(double slot) {
    // save() takes its slot from this global, so it must be set before the call.
    frame_globals().savefile = slot;
    ASSERT_TRUE(save());
}

TEST_F(MainMenu, DeletingOneSlotThenChangingTheOptionsKeepsBothInTheFileTheMenuHeldOpen) {
    boot();
    // Slot 1 will be deleted, slot 2 is its neighbour on the same page and slot 4 lies on another
    // page. Slot 3 stays empty for comparison.
    save_slot(1);
    save_slot(2);
    save_slot(4);
    to_menu();
    tap(384, 0.40 * h());  // "Adventure": the menu opens the file and keeps it open
    game->step(2);
    EXPECT_TRUE(controller()->holds_save_file());
    // The pages: next shows slots 4 to 6, previous from page 0 shows 7 to 9; neither deletes.
    tap(672, 0.93 * h());
    game->step(2);
    EXPECT_EQ(controller()->page, 1);
    tap(96, 0.93 * h());
    // The first of the two taps goes from page 1 to 0, the second wraps from 0 to 2.
    tap(96, 0.93 * h());
    game->step(2);
    EXPECT_EQ(controller()->page, 2);
    tap(672, 0.93 * h());
    game->step(2);
    ASSERT_EQ(controller()->page, 0);

    tap(384, 0.93 * h());  // delete mode
    // Its image tells the state of the delete flow: 0 is off, 1 is delete mode with no slot
    // picked, 2 is a slot picked and waiting for "Confirm". delete_file holds the picked slot, or
    // -1.
    auto* del = static_cast<SavefileDeleteButton*>(game->rt().first(kind::savefile_delete_button));
    ASSERT_EQ(del->image_index, 1);
    tap(660, 0.15 * h() + 132);  // pick slot 1
    tap(660, 0.40 * h() + 132);  // the mark moves to slot 2
    EXPECT_EQ(del->delete_file, 2);
    tap(660, 0.40 * h() + 132);  // and off again
    EXPECT_EQ(del->image_index, 1);
    EXPECT_EQ(del->delete_file, -1);
    tap(660, 0.15 * h() + 132);
    EXPECT_EQ(del->image_index, 2);
    game->step(3);
    int pulses = 0;
    // The pulse shows which slot is about to go, so exactly one card may have it after the mark
    // has moved about.
    game->rt().each<SavefileButton>([&](SavefileButton& b) { pulses += b.delete_alpha > 0 ? 1 : 0; });
    EXPECT_EQ(pulses, 1);
    tap(384, 0.93 * h());  // "Confirm"
    EXPECT_EQ(del->image_index, 0);
    std::map<double, double> modes;
    game->rt().each<SavefileButton>([&](SavefileButton& b) { modes[b.save] = b.image_index; });
    // Slot number to image: 1 is empty, 0 is saved. Slot 1 has joined slot 3 as empty, and slot 2
    // is unchanged.
    EXPECT_EQ(modes, (std::map<double, double>{{1, 1}, {2, 0}, {3, 1}}));
    // Read from disk while the menu still holds the document, so the deletion must not wait for
    // the scene to end.
    EXPECT_FALSE(slot_exists(stored(), 1));
    EXPECT_TRUE(slot_exists(stored(), 2));

    tap(712, 56);          // back to the menu; the file stays open
    tap(384, 0.52 * h());  // "Options"
    tap(96, 0.22 * h() + 132);
    tap(712, 56);
    EXPECT_EQ(stored().read_real("Global", "MusicVolume", -1), 0.8);
    // Leaving the scene closes the menu's hold: the last write keeps the deletion and the
    // new settings.
    game->script(std::to_string(game->frame()) + " goto 34\n");
    ASSERT_TRUE(game->step_until([&] { return game->rt().scene() == scene::giftrailer; }, 200));
    game->step(2);
    EXPECT_FALSE(ini_is_open());
    const IniDocument last = stored();
    EXPECT_FALSE(slot_exists(last, 1));
    EXPECT_TRUE(slot_exists(last, 2));
    EXPECT_TRUE(slot_exists(last, 4));
    EXPECT_EQ(last.read_real("Global", "MusicVolume", -1), 0.8);
}

TEST_F(MainMenu, TheSharedTitlePictureGoesToTheDataFolder) {
    boot();
    to_menu();
    EXPECT_EQ(share_picture_path(), dir.path() / "pelgarune_title.png");
    // Start-up and menu calls are dropped, so the list holds what the tap caused. Its first two
    // calls are checked by place, the target anywhere after them.
    platform_services().log->clear();
    tap(288, 0.9 * h());  // the short-message network
    const std::vector<std::string> calls = platform_services().log->calls_of("share");
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "begin");
    EXPECT_EQ(calls[1], "attach_picture " + (dir.path() / "pelgarune_title.png").string());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "set_target 1"), calls.end());
}

std::string file_text(const std::filesystem::path& p) {
    // Binary mode gives the bytes unchanged. A file that cannot be opened gives an empty text.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(MainMenu, SharingReplacesALinkAtTheTitlePictureNameAndNeverWritesItsTarget) {
    const std::filesystem::path elsewhere = dir / "elsewhere.png";
    std::ofstream(elsewhere) << "not yours";
    // The link stands where the picture will be written. Writing through it would change
    // elsewhere.png; the picture must take the link's place instead.
    std::filesystem::create_symlink(elsewhere, dir / "pelgarune_title.png");
    if (!boot(true)) GTEST_SKIP() << "no GL here";
    to_menu();
    tap(480, 0.9 * h());  // the social network
    const std::filesystem::path file = dir / "pelgarune_title.png";
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    gfx::Image img;
    ASSERT_TRUE(gfx::load_png(file.string(), img));
    EXPECT_GT(img.w, 64);
    EXPECT_GT(img.h, 64);
    EXPECT_EQ(file_text(elsewhere), "not yours");
}

TEST_F(MainMenu, AFailedWriteOfTheTitlePictureKeepsTheOldFileAndIsReported) {
    const std::filesystem::path file = dir / "pelgarune_title.png";
    std::ofstream(file, std::ios::binary) << "the last picture";
    if (!boot(true)) GTEST_SKIP() << "no GL here";
    to_menu();
    pelg::test::StorageReports reports;
    {
        // The fault lasts for this block alone, so the checks below run with storage working
        // again.
        pelg::test::FailingWrites full(ENOSPC, "rename");
        tap(288, 0.9 * h());
    }
    EXPECT_EQ(file_text(file), "the last picture");
    EXPECT_EQ(reports.count({"could not write", file.string()}), 1) << reports.all();
    // The failed write must also take its temporary file away, not just leave the old picture
    // whole.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(is_temporary_of(e.path(), file)) << e.path();
    // The share still goes ahead, with the picture that is there.
    const std::vector<std::string> calls = platform_services().log->calls_of("share");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "attach_picture " + file.string()), calls.end());
}

TEST_F(MainMenu, ATemporaryLeftByACutShortWriteOfTheTitlePictureIsClearedAtStartUp) {
    const std::filesystem::path left = dir / "pelgarune_title.png.tmp-77-1";
    std::ofstream(left) << "half a picture";
    // A file of the player's own, to show that the clearing at start-up goes by the temporary's
    // name and spares the rest of the folder.
    std::ofstream(dir / "notes.txt") << "mine";
    boot();
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
}

}  // namespace
}  // namespace pelg::menus::test
