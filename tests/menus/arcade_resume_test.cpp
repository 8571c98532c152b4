// The endless resume screen as a player meets it: the saved run's card, Continue into the
// endless scene (the run leaves the file only once the resumed run plays, so a program that
// ends on the way loses nothing), New Game to the character select with the run kept, the
// accept ignored while the screen fades in, and back to the main menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/text.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/arcade_stage.hpp"
#include "menus/arcade_resume.hpp"
#include "menus/main_menu.hpp"
#include "menus/run_card.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::menus::test {
namespace {

using pelg::test::Game;
using pelg::test::TempDir;

// Fixture that boots a whole Game on a temporary data folder and leaves it at the main menu. The
// tests then call save_run() to put a run in the file and open_screen() to reach the resume
// screen. The folder belongs to the fixture, not to the Game, so a run saved under one Game is
// still there when boot() makes the next.
class ArcadeResume : public ::testing::Test {
protected:
    ArcadeResume() { boot(); }
    // Kept apart from the constructor because a fatal assertion returns from its function, which
    // only a void function allows, and because one test boots a second time. It waits up to 800
    // frames for the menu to take control, since arriving in the scene is not enough.
    void boot() {
        Options o;
        o.data_dir = dir.path().string();
        game = std::make_unique<Game>(o);
        ASSERT_TRUE(game->step_until(
            [&] { return game->rt().scene() == scene::main_menu && input_globals().control == 1; }, 800));
    }
    // A run saved at a stage end in the sea: a rank-1 noble princess, level 9.
    void save_run() {
        EndlessGlobals& e = endless_globals();
        ProgressionGlobals& p = progression_globals();
        frame_globals().current_room = scene::level_sea;
        e.arcade_start_level = scene::level_meadow;
        e.arcade_level = 3;
        // Play time counts 30 ticks a second: 2 h 7 min is 7620 s, so 228600 ticks, which the card
        // must show as "02:07".
        e.arcade_time = (2 * 3600 + 7 * 60) * 30;
        e.points = 43210;
        p.player = 4;
        p.gender = 1;
        p.level = 9;
        ASSERT_TRUE(save_arcade());
        // The live state is put back after the save, so the points and the loaded flag seen later
        // have to come from the file and not from these assignments.
        reset_data();
        e.arcade_loaded = 0;
    }
    // Into the resume screen the way the game leads there: the main menu's "Endless Mode".
    void open_screen() {
        // The menu acts on the label of the chosen button, so the label is set first and the user
        // event then fires as a tap would. Waiting for the fade to end matters because the accept
        // ignores presses until then. A fatal failure in here ends only this helper, so callers
        // check HasFatalFailure() before going on.
        auto* menu = static_cast<MainController*>(game->rt().first(kind::main_controller));
        ASSERT_NE(menu, nullptr);
        menu->button_text = text_get("MM_arcade");
        menu->on_user(10);
        ASSERT_EQ(frame_globals().next_room, scene::arcade_resume);
        ASSERT_TRUE(
            game->step_until([&] { return game->rt().scene() == scene::arcade_resume && !fade_exists(); }, 400));
    }
    ArcadeResumeLine* line() { return static_cast<ArcadeResumeLine*>(game->rt().first(kind::arcade_resume_line)); }
    ArcadeResumeAccept* accept() {
        return static_cast<ArcadeResumeAccept*>(game->rt().first(kind::arcade_resume_accept));
    }
    // Finds a choice by its value: 0 is Continue, 1 is New Game. The result is null when no button
    // carries the value.
    ArcadeResumeButton* choice(double resume) {
        ArcadeResumeButton* found = nullptr;
        game->rt().each<ArcadeResumeButton>([&](ArcadeResumeButton& b) {
            if (b.resume == resume) found = &b;
        });
        return found;
    }
    // The scene number changes while the fade still covers it, so play counts as begun only when
    // the fade is gone and exactly one stage end stands in the scene.
    bool in_endless_play() {
        return game->rt().scene() == scene::level_arcade && !fade_exists() &&
               game->rt().count(levelflow::ArcadeStageEnd::kind_number) == 1;
    }

    TempDir dir;
    std::unique_ptr<Game> game;
};

TEST_F(ArcadeResume, TheCardShowsTheSavedRunAndContinueResumesItOnceInTheEndlessScene) {
    save_run();
    open_screen();
    if (HasFatalFailure()) return;
    ASSERT_NE(line(), nullptr);
    // load_select 1 means the card of the saved run is showing; New Game turns it to 0.
    EXPECT_EQ(line()->load_select, 1);
    EXPECT_EQ(line()->text, text_get("AM_resumedesc"));
    EXPECT_EQ(line()->card.points, 43210);
    EXPECT_EQ(line()->card.level, 9);
    EXPECT_EQ(line()->card.gender, 1);
    EXPECT_EQ(line()->card.class_name, text_get("NA_classprincess"));
    EXPECT_EQ(run_time_field(line()->card.playtime), "02:07");
    // Picture 1 marks the chosen button, and Continue is chosen when the screen opens.
    EXPECT_EQ(choice(0)->image_index, 1);
    EXPECT_EQ(choice(1)->image_index, 0);
    EXPECT_TRUE(arcade_run_saved()) << "looking at the run leaves it in the file";

    // The press loads the run and names the next room at once, before any frame runs; the scene
    // itself changes only after the fade.
    accept()->press();
    EXPECT_EQ(frame_globals().next_room, scene::level_arcade);
    EXPECT_EQ(endless_globals().arcade_loaded, 1);
    EXPECT_EQ(endless_globals().points, 43210);
    ASSERT_TRUE(game->step_until([&] { return in_endless_play(); }, 400));
    // Two more frames give the resumed run time to take itself out of the file.
    game->step(2);
    // The scene is the endless one, but current_room keeps the level the run was saved in, so the
    // two differ on purpose.
    EXPECT_EQ(frame_globals().current_room, scene::level_sea);
    EXPECT_EQ(endless_globals().arcade_level, 3);
    EXPECT_FALSE(arcade_run_saved()) << "a run resumes once";
}

TEST_F(ArcadeResume, AProgramEndingBetweenContinueAndThePlayLosesNothing) {
    save_run();
    open_screen();
    if (HasFatalFailure()) return;
    accept()->press();
    // The fade to the endless scene runs: the program ends here (no orderly way out).
    game->step(3);
    // Guards the premise: if three frames were enough to reach the endless scene, the run could
    // rightly have left the file and the next check would say nothing.
    ASSERT_NE(game->rt().scene(), scene::level_arcade);
    EXPECT_TRUE(arcade_run_saved()) << "the run left the file before the resumed run was safe";
    // Destroys the first Game before boot() builds another. Plain assignment would construct the
    // new one while the old still lives, leaving two at once.
    game.reset();

    boot();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(arcade_run_saved());
    open_screen();
    if (HasFatalFailure()) return;
    // The second Game reads the same folder, so the same 43210 points show that the run survived
    // whole and can still be continued.
    EXPECT_EQ(line()->card.points, 43210);
    accept()->press();
    ASSERT_TRUE(game->step_until([&] { return in_endless_play(); }, 400));
    game->step(2);
    EXPECT_FALSE(arcade_run_saved());
}

TEST_F(ArcadeResume, NewGameHidesTheCardKeepsTheRunAndGoesToTheCharacterSelect) {
    save_run();
    open_screen();
    if (HasFatalFailure()) return;
    // choose() only moves the selection: text, card, pictures and the accept's own resume value
    // follow it, while nothing leaves the screen until press().
    choice(1)->choose();
    EXPECT_EQ(line()->load_select, 0);
    EXPECT_EQ(line()->text, text_get("AM_newgamedesc"));
    EXPECT_EQ(accept()->resume, 1);
    EXPECT_EQ(choice(0)->image_index, 0);
    EXPECT_EQ(choice(1)->image_index, 1);
    // Back to Continue: the same card again.
    choice(0)->choose();
    EXPECT_EQ(line()->load_select, 1);
    EXPECT_EQ(line()->card.points, 43210);
    EXPECT_EQ(accept()->resume, 0);

    choice(1)->choose();
    accept()->press();
    EXPECT_EQ(frame_globals().next_room, scene::arcade_character_select);
    // Showing the card had already loaded the run into the globals. New Game must clear that
    // again, or the new run would start with the old points.
    EXPECT_EQ(endless_globals().arcade_loaded, 0);
    EXPECT_EQ(endless_globals().points, 0);
    ASSERT_TRUE(
        game->step_until([&] { return game->rt().scene() == scene::arcade_character_select && !fade_exists(); }, 400));
    EXPECT_TRUE(arcade_run_saved()) << "New Game leaves the saved run in the file";
}

TEST_F(ArcadeResume, TheAcceptDoesNothingWhileTheScreenFadesInAndBackLeavesForTheMainMenu) {
    save_run();
    // The steps of open_screen() are repeated here without its wait for the fade, because this
    // test needs the moment when the screen is there but still fading in.
    auto* menu = static_cast<MainController*>(game->rt().first(kind::main_controller));
    menu->button_text = text_get("MM_arcade");
    menu->on_user(10);
    ASSERT_TRUE(game->step_until([&] { return game->rt().scene() == scene::arcade_resume; }, 400));
    ASSERT_TRUE(fade_exists());
    accept()->press();
    // Picture 0 shows that the press was not taken. The loaded flag cannot show it, as the card
    // sets that flag by itself.
    EXPECT_EQ(accept()->image_index, 0);
    EXPECT_EQ(endless_globals().arcade_loaded, 1) << "only the card's look at the run";
    ASSERT_TRUE(game->step_until([&] { return !fade_exists(); }, 400));
    // Once the fade has ended the screen is still the same, so the early press was dropped and not
    // kept for later.
    EXPECT_EQ(game->rt().scene(), scene::arcade_resume);
    EXPECT_TRUE(arcade_run_saved());

    auto* back = static_cast<ArcadeResumeBack*>(game->rt().first(kind::arcade_resume_back));
    ASSERT_NE(back, nullptr);
    back->press();
    EXPECT_EQ(back->image_index, 1);
    EXPECT_EQ(frame_globals().next_room, scene::main_menu);
    ASSERT_TRUE(game->step_until([&] { return game->rt().scene() == scene::main_menu && !fade_exists(); }, 400));
    EXPECT_TRUE(arcade_run_saved());
}

TEST(RunCardFields, TwoDigitFieldsScoreTimeAndHeartsReadAsTheCardShowsThem) {
    struct Digits {
        double value;
        const char* shown;
    };
    // A field holds exactly two characters: small values get a leading zero, 123 keeps its first
    // two digits, and a negative value reads as zero.
    for (const Digits& c :
         {Digits{5, "05"}, Digits{0, "00"}, Digits{10, "10"}, Digits{34, "34"}, Digits{123, "12"}, Digits{-3, "00"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(two_digit_field(c.value), c.shown);
    }
    // The score is padded to eight digits and stops at 99999999, so 150000000 does not widen the
    // field.
    EXPECT_EQ(score_field(1234), "00001234");
    EXPECT_EQ(score_field(10000000), "10000000");
    EXPECT_EQ(score_field(150000000), "99999999");
    EXPECT_EQ(run_time_field(0), "00:00");
    // 3 h 5 min is 11100 s, or 333000 ticks at 30 a second. A hundred hours would need a third
    // digit, so the time stops at 99:59.
    EXPECT_EQ(run_time_field((3 * 3600 + 5 * 60) * 30), "03:05");
    EXPECT_EQ(run_time_field(100.0 * 3600 * 30), "99:59");
    struct Hearts {
        double health;
        int count;
        bool half;
    };
    // A heart stands for two points of health and an odd point gives a last half heart: 7 makes 4
    // hearts with the last one half. Sixteen hearts, or 32 points, fill the card; above that the
    // count begins again, so 34 shows 1 heart and 35 shows 2 with a half.
    for (const Hearts& c : {Hearts{7, 4, true}, Hearts{17, 9, true}, Hearts{20, 10, false}, Hearts{32, 16, false},
                            Hearts{34, 1, false}, Hearts{35, 2, true}, Hearts{0, 0, false}}) {
        SCOPED_TRACE(c.health);
        const RunCardHearts h = run_card_hearts(c.health);
        EXPECT_EQ(h.count, c.count);
        EXPECT_EQ(h.last_half, c.half);
    }
}

}  // namespace
}  // namespace pelg::menus::test
