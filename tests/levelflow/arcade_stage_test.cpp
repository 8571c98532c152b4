// The boards around an endless stage as a player meets them in the endless scene: the
// stage start's two taps, the stage end's settlement paid as bonus jewels into the score,
// its offers, "Submit Score" with the local highscore, "Save & Quit" and the run restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "frame/save_file.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "hero/hero.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/arcade_stage.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/dialogs.hpp"
#include "platform/services/services.hpp"
#include "platform/services/share.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/ini.hpp"
#include "platform/storage/ini_file.hpp"
#include "state/board_globals.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/storage_faults.hpp"
#include "support/temp_dir.hpp"

namespace pelg::levelflow::test {
namespace {

using pelg::test::FailingWrites;
using pelg::test::Game;
using pelg::test::StorageReports;
using pelg::test::TempDir;

// Plays endless stages in a started game through taps and scripted room changes, then checks the
// boards, the shared globals and the ini file. A usual run goes enter, pass_start, open_end,
// to_choice and press_button, where each helper waits for the phase the next one relies on. The
// stage start holds the world until it is closed; the stage end adds the stage to the run's
// totals, pays the quest rewards and then offers the next step. Tests set the globals that the
// tally reads before they open the end. The tests without the fixture check plain functions for
// settlement, offers and share names.
class ArcadeStage : public ::testing::Test {
protected:
    ArcadeStage() : game(options()) {}
    Options options() {
        Options o;
        o.data_dir = dir.path().string();
        return o;
    }

    // From the main menu into the endless scene, until its first stage start takes taps.
    void enter() {
        // The jump is only scripted once the menu accepts input, so it can't collide with the
        // game's opening scenes.
        ASSERT_TRUE(game.step_until(
            [&] { return game.rt().scene() == scene::main_menu && input_globals().control == 1; }, 800));
        // A script line starts with the frame it runs on, so the jump is set for the next one: at
        // frame 120 the line begins with 121.
        game.script(std::to_string(game.frame() + 1) + " goto " + std::to_string(scene::level_arcade) + "\n");
        ASSERT_TRUE(game.step_until(
            [&] {
                // The scene number changes before the fade has ended, so both the fade's end and
                // the board's presence are awaited.
                return game.rt().scene() == scene::level_arcade && game.rt().count(kind::fade) == 0 &&
                       game.rt().count(ArcadeStageStart::kind_number) == 1;
            },
            400));
    }
    // The extra steps let the game act on the tap before the caller looks at the result.
    void tap(double x = 384, double y = 500) {
        game.tap_now(x, y);
        game.step(3);
    }
    // Looked up anew on each call, because the board is destroyed by the tap that closes it and a
    // kept pointer would dangle. Null means that no board is open.
    ArcadeStageStart* start() { return static_cast<ArcadeStageStart*>(game.rt().first(ArcadeStageStart::kind_number)); }
    ArcadeStageEnd* end() { return static_cast<ArcadeStageEnd*>(game.rt().first(ArcadeStageEnd::kind_number)); }
    // Through the stage start as a player goes: wait for the rows, two taps.
    void pass_start() {
        // Taps before phase 1 are ignored, so tapping earlier would leave the board open after the
        // two taps below.
        ASSERT_TRUE(game.step_until([&] { return start() && start()->phase == 1; }, 200));
        tap();
        tap();
        ASSERT_EQ(start(), nullptr);
    }
    // A stage end made now, run through its letters to the tally.
    ArcadeStageEnd* open_end() {
        // The board is made directly instead of playing a stage to its end, so it settles whatever
        // the globals and the controller hold at this moment.
        game.rt().create(ArcadeStageEnd::kind_number, 0, 0);
        // EXPECT is used because ASSERT can't be used in a function that returns a value. After a
        // timeout the result may be null, so callers check it.
        EXPECT_TRUE(game.step_until([&] { return end() && end()->phase == 2; }, 200));
        return end();
    }
    // The text button showing a caption, or nothing.
    TextButton* button(const std::string& caption) {
        TextButton* found = nullptr;
        game.rt().each<TextButton>([&](TextButton& b) {
            // If several buttons show the same caption, the last one visited is returned.
            if (b.text == caption) found = &b;
        });
        return found;
    }
    void press_button(const std::string& caption) {
        TextButton* b = button(caption);
        ASSERT_NE(b, nullptr) << caption;
        // The tap is moved right of the button's x by 48 for each unit of width: a button at x 100
        // with width 4 is tapped at x 292.
        tap(b->x + 48 * b->width, b->y);
    }
    // From the tally to the choice: all rows at once, then on when the jewels have landed.
    void to_choice() {
        tap();
        // A jewel adds its points when it arrives, so a test that reads the score after this
        // helper sees the full reward.
        ASSERT_TRUE(game.step_until([&] { return game.rt().count(ArcadeBonusJewel::kind_number) == 0; }, 300));
        tap();
        ASSERT_TRUE(game.step_until([&] { return end() && end()->phase == 4; }, 10));
    }
    IniDocument stored() {
        // The game can hold its writes back, so they are flushed before the file is read from
        // disk.
        shared_ini_file().flush();
        auto bytes = read_whole_file(dir.path() / "Pelgarune.ini");
        // A file that can't be read gives an empty document, and later reads then return the
        // fallback passed to them.
        return bytes ? IniDocument::parse(*bytes) : IniDocument();
    }

    // Must stay declared before game: members are built in this order, and options() reads the
    // directory's path while game is being built. Destruction runs the other way, so the game goes
    // before the directory.
    TempDir dir;
    Game game;
};

TEST_F(ArcadeStage, TheStartIgnoresTapsDuringItsLettersTheFirstTapFillsItAndTheSecondLetsTheStageGo) {
    enter();
    board::Controller* c = board::controller();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(start()->phase, 0);
    tap();
    ASSERT_NE(start(), nullptr);
    // A tap during the letters must not be remembered either: the clock stays at 0 and the rows
    // are not filled in ahead of time.
    EXPECT_EQ(start()->show, 0);
    ASSERT_TRUE(game.step_until([&] { return start()->phase == 1; }, 100));
    // The world is held: no scroll, no walk, no input.
    EXPECT_EQ(c->world_speed, 0);
    EXPECT_EQ(input_globals().control, 0);
    ASSERT_NE(hero::the_hero(), nullptr);
    EXPECT_EQ(hero::the_hero()->move_speed, 0);
    tap();
    ASSERT_NE(start(), nullptr);
    // The first accepted tap moves the clock to its end, which shows the rows at once but keeps
    // the board open and the world held.
    EXPECT_EQ(start()->show, ArcadeStageStart::full_clock);
    tap();
    EXPECT_EQ(start(), nullptr);
    // Closing the board has to undo all three holds checked above: input, scrolling and the hero's
    // walk.
    EXPECT_EQ(input_globals().control, 1);
    EXPECT_GT(c->world_speed, 0);
    EXPECT_GT(hero::the_hero()->move_speed, 0);
}

TEST(StageQuestSettlement, QuestsToAvoidAreWonWhileOpenAndQuestsToReachOnlyWhenSolved) {
    struct Case {
        double type, state;
        bool achieved;
    };
    // The sign of the type decides. A positive type is won only in state 1, a negative one only in
    // state 0, so both -1 and 1 lose it. Type 0 is never won.
    const Case cases[] = {{1, 1, true},    {1, 0, false},     {1, -1, false},  {0.5, 1, true},
                          {0.5, 0, false}, {-1, 0, true},     {-1, -1, false}, {-1, 1, false},
                          {-0.5, 0, true}, {-0.5, -1, false}, {0, 1, false},   {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " in state " + std::to_string(c.state));
        EXPECT_EQ(stage_quest_achieved(c.type, c.state), c.achieved);
    }
}

TEST_F(ArcadeStage, TheEndTalliesTheStageAndPaysEachAchievedQuestsRewardAsJewelsIntoTheScore) {
    enter();
    pass_start();
    LevelFlowGlobals& lg = levelflow_globals();
    EndlessGlobals& e = endless_globals();
    // One quest to reach (solved), one to stay below (never failed), one to happen (never did).
    lg.quest_list.clear();
    // Text and reward are added in pairs, the layout in which the stage end reads the list.
    for (double reward : {4.0, 6.0, 3.0}) {
        lg.quest_list.add(Value("a quest"));
        lg.quest_list.add(Value(reward));
    }
    // With the states below, the first quest is won because it is solved and the second because it
    // is still open. The third had to happen and did not, so the rewards paid are 4 + 6 = 10 and
    // the 3 is left out.
    lg.quest_type = {1, -1, 0.5};
    board::Controller* c = board::controller();
    c->quest1_solved = 1;
    c->quest2_solved = 0;
    c->quest3_solved = 0;
    lg.stat_enemy_count = 7;
    lg.stat_tiles_swapped = 11;
    // The run's total starts at 10 to show that the stage's 7 enemies are added to it and do not
    // replace it.
    e.arcade_enemy = 10;
    e.points = 0;
    // Each difficulty step above 1 adds a tenth: difficulty 3 gives 1.2, so a jewel is worth 12
    // and ten of them 120.
    const double factor = 1 + 0.1 * (e.arcade_difficulty - 1);
    ArcadeStageEnd* stage_end = open_end();
    ASSERT_NE(stage_end, nullptr);
    EXPECT_EQ(e.arcade_level, 1);
    EXPECT_EQ(e.arcade_enemy, 17);
    EXPECT_EQ(e.arcade_tile, 11);
    EXPECT_EQ(stage_end->quests[0].solved, 1);
    EXPECT_EQ(stage_end->quests[1].solved, 1);
    EXPECT_NE(stage_end->quests[2].solved, 1);
    to_choice();
    // Ten jewels, each worth 10 at the run's difficulty.
    EXPECT_EQ(e.points, 10 * std::round(10 * factor));
    // Classic from the meadows offers the forest only.
    EXPECT_NE(button(text_get("WM_levelforest")), nullptr);
    EXPECT_NE(button(text_get("AM_submitscore")), nullptr);
    EXPECT_NE(button(text_get("AM_pausearcade")), nullptr);
    // Choosing it starts the stage with one stage start and a higher multiplier.
    press_button(text_get("WM_levelforest"));
    EXPECT_EQ(end(), nullptr);
    EXPECT_EQ(frame_globals().current_room, scene::level_forest);
    EXPECT_EQ(game.rt().count(ArcadeStageStart::kind_number), 1);
    EXPECT_EQ(c->get_field("arcade_multiplier")->number(), 2);
    // The solved state must be cleared for the new stage, or its first quest would count as won
    // from the start.
    EXPECT_EQ(c->quest1_solved, 0);
}

TEST(ArcadeOffers, ClassicFollowsTheStoryAndWrapsFromTheHordeToTheMeadows) {
    struct Case {
        int from;
        std::vector<int> next;
    };
    using namespace scene;
    const Case cases[] = {{level_meadow, {level_forest}},
                          {level_forest, {level_cave, level_dark_forest}},
                          {level_cave, {level_ruins}},
                          {level_ruins, {level_graveyard, level_swamp}},
                          {level_sea, {level_desert, level_snowfield}},
                          {level_snowfield, {level_temple}},
                          {level_temple, {level_tower}},
                          {level_tower, {level_horde}},
                          {level_horde, {level_meadow}},
                          {level_forest_boss, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The order inside each list counts too: the sea gives the desert first, and the resumed
        // run below expects the desert's button above the snowfield's.
        EXPECT_EQ(classic_successors(c.from), c.next);
        // A biome must survive the way to its text key and back, since an offer is passed on as a
        // key.
        for (int n : c.next) EXPECT_EQ(biome_of_key(key_of_biome(n)), n);
    }
}

TEST_F(ArcadeStage, ShuffleOffersEveryOtherBiomeOnceInTheFirstSixOffers) {
    enter();
    pass_start();
    endless_globals().arcade_mode = 1;
    ArcadeStageEnd* stage_end = open_end();
    ASSERT_NE(stage_end, nullptr);
    std::set<std::string> seen;
    // Every call of offer_keys makes a new offer and remembers what was offered, so six calls with
    // two keys each must use up twelve different biomes.
    for (int offer = 0; offer < 6; ++offer) {
        const std::vector<std::string> keys = stage_end->offer_keys();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_NE(keys[0], keys[1]);
        for (const std::string& k : keys) {
            EXPECT_NE(k, "WM_levelmeadow");  // the biome the run began in
            // The insert reports false for a key that is already in the set, which catches a
            // repeat at the offer where it happens.
            EXPECT_TRUE(seen.insert(k).second) << k;
        }
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(ArcadeStage, SubmitScoreKeepsAHigherScoreAsTheHighscoreInTheFileAtOnceAndEndsTheRun) {
    enter();
    pass_start();
    EndlessGlobals& e = endless_globals();
    struct Case {
        double points, highscore_before, highscore_after;
    };
    const Case cases[] = {{5000, 100, 5000}, {5000, 9000, 9000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        IniDocument doc = stored();
        doc.write_real("Global", "ArcadeHighscore", c.highscore_before);
        ASSERT_TRUE(write_file_atomically(dir.path() / "Pelgarune.ini", doc.to_text(), {}));
        // The highscore is set in memory as well as in the file, so both agree on the value the
        // run has to beat.
        e.arcade_highscore = c.highscore_before;
        // Without quests no jewels are paid, so the score set below reaches the submission
        // unchanged.
        levelflow_globals().quest_list.clear();
        ArcadeStageEnd* stage_end = open_end();
        ASSERT_NE(stage_end, nullptr);
        e.points = c.points;
        to_choice();
        press_button(text_get("AM_submitscore"));
        // Submitting does not close the board. It goes on to phase 6 and later to phase 7, where
        // the buttons for what comes next appear.
        ASSERT_NE(end(), nullptr);
        EXPECT_EQ(end()->phase, 6);
        EXPECT_EQ(e.arcade_highscore, c.highscore_after);
        // In the file before anything else is pressed.
        EXPECT_EQ(stored().read_real("Global", "ArcadeHighscore", -1), c.highscore_after);
        ASSERT_TRUE(game.step_until([&] { return end()->phase == 7; }, 120));
        EXPECT_NE(button(text_get("AM_startover")), nullptr);
        EXPECT_NE(button(text_get("GO_mainmenu")), nullptr);
        EXPECT_EQ(input_globals().control, 0);
        // The board and its buttons are removed by hand, because the next case would otherwise
        // find this board through end() and could press an old button.
        end()->destroy();
        game.rt().each<TextButton>([](TextButton& b) { b.destroy(); });
        game.step();
    }
}

TEST_F(ArcadeStage, SaveAndQuitKeepsTheRunAtTheFinishedStageAndLeavesForTheMainMenu) {
    enter();
    pass_start();
    levelflow_globals().quest_list.clear();
    endless_globals().points = 1234;
    ASSERT_NE(open_end(), nullptr);
    to_choice();
    press_button(text_get("AM_pausearcade"));
    // The board still exists here, because the room change has been requested but not yet carried
    // out.
    EXPECT_EQ(end()->phase, 99);
    EXPECT_EQ(frame_globals().next_room, scene::main_menu);
    // The whole run is stored as one written-out map under a single key, so it is parsed before
    // its entries can be checked.
    auto data = Map::read(stored().read_string("Arcade", "data", ""));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->find(Value("POINTS"))->number(), 1234);
    // The saved room is the biome of the finished stage and not the endless scene, because a
    // resumed run chooses its offers from it.
    EXPECT_EQ(data->find(Value("CURRENTROOM"))->number(), scene::level_meadow);
    EXPECT_EQ(data->find(Value("ARCADELEVEL"))->number(), 1);
    EXPECT_TRUE(arcade_run_saved());
}

TEST_F(ArcadeStage, ASaveAndQuitWhoseWriteFailsIsSaidOnStandardErrorAndStillLeaves) {
    enter();
    pass_start();
    levelflow_globals().quest_list.clear();
    ASSERT_NE(open_end(), nullptr);
    to_choice();
    {
        // The braces limit how long the writes fail and the reports are collected; after them the
        // file works normally again.
        StorageReports reports;
        FailingWrites fail;
        press_button(text_get("AM_pausearcade"));
        EXPECT_GE(reports.count({"could not write"}), 1) << reports.all();
        EXPECT_FALSE(save_arcade());
    }
    // A failed save must not trap the player on the board, so the main menu is still the next
    // room.
    EXPECT_EQ(frame_globals().next_room, scene::main_menu);
}

TEST_F(ArcadeStage, TheRunAndTheHighscoreAnswerForTheirOwnWriteWhileTheGameGathersItsWrites) {
    // The running game gathers its file writes to the end of the frame; these two are
    // written at once, so their answer is the write's.
    const bool was = shared_ini_file().gathering();
    shared_ini_file().set_gathering(true);
    {
        StorageReports reports;
        FailingWrites fail;
        EXPECT_FALSE(save_arcade());
        EXPECT_FALSE(write_arcade_highscore(777));
        // Two calls failed, so at least two reports are expected; one report for both would hide
        // one of the failures.
        EXPECT_GE(reports.count({"could not write"}), 2) << reports.all();
    }
    // The same calls must succeed once writing works again, which shows that a failed write does
    // not block later ones.
    EXPECT_TRUE(save_arcade());
    EXPECT_TRUE(write_arcade_highscore(777));
    shared_ini_file().set_gathering(was);
    EXPECT_EQ(stored().read_real("Global", "ArcadeHighscore", -1), 777);
    EXPECT_TRUE(stored().key_exists("Arcade", "data"));
}

TEST_F(ArcadeStage, AResumedRunOpensStraightAtTheChoiceForItsBiomeAndItsStageGetsOneStart) {
    // The enter helper can't be used here, because it waits for a stage start and a resumed run
    // opens the stage end instead.
    ASSERT_TRUE(
        game.step_until([&] { return game.rt().scene() == scene::main_menu && input_globals().control == 1; }, 800));
    EndlessGlobals& e = endless_globals();
    frame_globals().current_room = scene::level_sea;
    e.arcade_start_level = scene::level_meadow;
    e.arcade_level = 4;
    e.arcade_time = 9000;
    e.points = 777;
    ASSERT_TRUE(save_arcade());
    // The level is cleared in memory so that the 4 checked further down can only come from the
    // loaded file.
    e.arcade_level = 0;
    ASSERT_TRUE(load_arcade());
    ASSERT_EQ(e.arcade_loaded, 1);
    game.script(std::to_string(game.frame() + 1) + " goto " + std::to_string(scene::level_arcade) + "\n");
    ASSERT_TRUE(game.step_until(
        [&] { return game.rt().scene() == scene::level_arcade && game.rt().count(kind::fade) == 0; }, 400));
    ASSERT_NE(end(), nullptr);
    EXPECT_EQ(end()->phase, 4);  // no veil, no letters, no tally
    EXPECT_EQ(end()->black_alpha, 0);
    EXPECT_EQ(game.rt().count(ArcadeStageStart::kind_number), 0);
    EXPECT_EQ(e.arcade_level, 4);  // the saved totals already hold the saved stage
    EXPECT_EQ(e.points, 777);
    // From the sea, Classic offers the desert above the snowfield.
    TextButton* desert = button(text_get("WM_leveldesert"));
    TextButton* snow = button(text_get("WM_levelsnowfield"));
    ASSERT_NE(desert, nullptr);
    ASSERT_NE(snow, nullptr);
    EXPECT_LT(desert->y, snow->y);
    // Taking an offer also ends the resumed state: arcade_loaded returns to 0, so the next stage
    // is not treated as a loaded one.
    press_button(text_get("WM_levelsnowfield"));
    EXPECT_EQ(end(), nullptr);
    EXPECT_EQ(frame_globals().current_room, scene::level_snowfield);
    EXPECT_EQ(game.rt().count(ArcadeStageStart::kind_number), 1);
    EXPECT_EQ(e.arcade_loaded, 0);
    // A few more frames are run to catch a second stage start that would only be created after the
    // first.
    game.step(5);
    EXPECT_EQ(game.rt().count(ArcadeStageStart::kind_number), 1);
}

// A share that has finished, completed, to a target the platform names itself.
class NamedShare : public services::Share {
public:
    explicit NamedShare(std::string name) : name_(std::move(name)) {}
    void begin() override {}
    bool attach_picture(std::string_view) override { return true; }
    void attach_text(std::string_view) override {}
    void attach_link(std::string_view) override {}
    void set_target(int) override {}
    bool launch() override { return true; }
    // std::exchange returns the old value and stores false, so the share reports its end exactly
    // once however often it is asked.
    bool finished() override { return std::exchange(unanswered_, false); }
    bool completed() override { return true; }
    int target() override { return 7; }
    std::string target_name() override { return name_; }

private:
    std::string name_;
    bool unanswered_ = true;
};

TEST_F(ArcadeStage, AShareTargetsOwnNameIsShownAsPlainTextInTheCompletionMessage) {
    enter();
    pass_start();
    levelflow_globals().quest_list.clear();
    ASSERT_NE(open_end(), nullptr);
    struct Case {
        const char* name;
        const char* shown;
    };
    // A # or a control character counts as a space, runs of them shrink to one and the ends are
    // trimmed, so "Evil#Name" followed by a newline and "launch" becomes "Evil Name launch".
    const Case cases[] = {
        {"Photos", "Photos"},
        {"Evil#Name\nlaunch", "Evil Name launch"},
        {"  Line\r\n\tfeed ## ", "Line feed"},
    };
    // The platform's own share is moved aside while the cases install theirs, and is put back
    // after the last one.
    std::unique_ptr<services::Share> kept = std::move(platform_services().share);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message of the case before is closed first.
        platform_services().dialogs->answer_pending(true);
        // The next message can only be told apart from the old one once nothing is pending any
        // more.
        ASSERT_TRUE(game.step_until([] { return !platform_services().dialogs->pending().has_value(); }, 200));
        // Each case needs a new share, because one that has reported its end does not report it
        // again.
        platform_services().share = std::make_unique<NamedShare>(c.name);
        game.step();
        auto pending = platform_services().dialogs->pending();
        ASSERT_TRUE(pending.has_value());
        EXPECT_EQ(pending->text, std::string("Share completed successfully with ") + c.shown + ".");
    }
    platform_services().share = std::move(kept);
}

TEST(PlainTargetName, KeepsPrintableTextAndCutsWithinFortyBytesOnACharacterBoundary) {
    EXPECT_EQ(services::plain_target_name(""), "");
    EXPECT_EQ(services::plain_target_name("#\n#"), "");
    EXPECT_EQ(services::plain_target_name("Caf\xc3\xa9 Share"), "Caf\xc3\xa9 Share");
    // The accented letter takes two bytes, which makes 41 in all. Cutting at 40 would split it, so
    // the whole letter goes and 39 bytes remain.
    const std::string long_name = std::string(39, 'a') + "\xc3\xa9";
    EXPECT_EQ(services::plain_target_name(long_name), std::string(39, 'a'));
}

TEST_F(ArcadeStage, ADeathEndsTheRunOnTheGameOverAndStartOverBeginsAgainInTheStartBiome) {
    enter();
    pass_start();
    EndlessGlobals& e = endless_globals();
    e.points = 500;
    frame_globals().current_room = scene::level_cave;  // as if a later stage were played
    progression_globals().player = 14;                 // a paladin by now
    hero::Hero* h = hero::the_hero();
    ASSERT_NE(h, nullptr);
    // The class the run began with is kept on the hero, and starting over has to bring back this
    // 12 in place of the 14 set above.
    h->start_class = 12;
    // Death is brought about by emptying the energy; the game notices it in the steps that follow.
    progression_globals().energy = 0;
    ASSERT_TRUE(game.step_until([&] { return button(text_get("AM_startover")) != nullptr; }, 200));
    EXPECT_EQ(game.rt().count(kind_number("game_over")), 1);
    // The running score is cleared as soon as the run ends, so the card needs the copy kept on the
    // hero.
    EXPECT_EQ(e.points, 0);
    EXPECT_EQ(h->record_points, 500);  // on the card
    press_button(text_get("AM_startover"));
    EXPECT_EQ(frame_globals().next_room, scene::level_arcade);
    // The biome is reset by the button press itself, before the scene is entered again; the cave
    // would otherwise carry over into the new run.
    EXPECT_EQ(frame_globals().current_room, scene::level_meadow);
    EXPECT_EQ(progression_globals().player, 12);
    ASSERT_TRUE(game.step_until(
        [&] {
            return game.rt().scene() == scene::level_arcade && game.rt().count(kind::fade) == 0 &&
                   game.rt().count(ArcadeStageStart::kind_number) == 1;
        },
        400));
    EXPECT_EQ(board::controller()->get_field("arcade_multiplier")->number(), 1);
    EXPECT_EQ(e.points, 0);
}

TEST_F(ArcadeStage, RestartGivesTheFirstClassOfTheLineAtLevelOneInTheStartBiome) {
    struct Case {
        double player, gender, after;
    };
    // Classes come in lines of three, so the first of a line is the number less its remainder by
    // 3: 14 gives 12, 29 gives 27 and 5 gives 3, while 0 already is the first.
    const Case cases[] = {{14, 0, 12}, {29, 1, 27}, {5, 1, 3}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        ProgressionGlobals& g = progression_globals();
        g.player = c.player;
        g.gender = c.gender;
        g.level = 17;
        endless_globals().points = 999;
        // The start biome and the current room differ on purpose: the restart has to take the
        // desert and leave the temple behind.
        endless_globals().arcade_start_level = scene::level_desert;
        endless_globals().arcade_loaded = 1;
        frame_globals().current_room = scene::level_temple;
        restart_arcade();
        EXPECT_EQ(g.player, c.after);
        EXPECT_EQ(g.level, 1);
        EXPECT_EQ(endless_globals().points, 0);
        // The loaded mark must go as well, or the new run would open at the choice like a resumed
        // one.
        EXPECT_EQ(endless_globals().arcade_loaded, 0);
        EXPECT_EQ(frame_globals().current_room, scene::level_desert);
    }
}

}  // namespace
}  // namespace pelg::levelflow::test
