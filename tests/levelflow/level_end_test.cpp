// The level end: the settlement made at its creation, its timetable counted in frames from
// its fractional clocks, the taps that shorten the show, and the records of a finished level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/flow_stage.hpp"
#include "support/box_recorder.hpp"
#include "platform/gfx/draw.hpp"
#include "levelflow/level_end.hpp"
#include "levelflow/level_end_parts.hpp"
#include "levelflow/quest_rows.hpp"
#include "levelflow/quests.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/real.hpp"
#include "platform/services/services.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::levelflow::test {
namespace {

// The settlement happens inside this create call, so the purse, quests, health and shard a test
// needs must be set on the stage before it; values set later reach only the show.
LevelEnd* make_end(FlowStage& s) { return s.rt().create<LevelEnd>(0, 0); }

// A positive type is solved only by state 1 and a negative one only by state 0, so an undecided
// quest pays when its type is negative. State -1 solves neither sign, and type 0 is not solved by
// state 0 or 1. Halves follow their sign just as whole types do.
TEST(QuestSettlement, TheSignOfTheTypeDecidesWhichStateCountsAsSolved) {
    struct Case {
        double type, state;
        bool solved;
    };
    const Case cases[] = {
        {1, 1, true},    {1, 0, false},  {1, -1, false},  {0.5, 1, true},    {0.5, 0, false}, {-1, 0, true},
        {-1, -1, false}, {-1, 1, false}, {-0.5, 0, true}, {-0.5, -1, false}, {0, 0, false},   {0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state);
        EXPECT_EQ(quest_counts_as_solved(c.type, c.state), c.solved);
    }
}

// The sum is 950 + 40 + 35 = 1025, which the pocket cuts to 999. The third quest's 20 stays out
// because its type is positive and its state undecided.
TEST(LevelEndSettlement, APurseOf950WithRewards40And35LeavesThePocketAt999AndTheShownPurseStopsThere) {
    FlowStage s;
    // Two undecided stay-below and never-quests pay; an undecided reach-quest does not.
    s.set_quests({QuestSetting{-1, 40, 4}, QuestSetting{-0.5, 35, 0}, QuestSetting{1, 20, 5}});
    s.hero()->tmp_jewels = 950;
    // A deposit other than zero, so that the check below can tell it was left alone by the payout.
    caravan_globals().deposit = 123;
    LevelEnd* end = make_end(s);
    ASSERT_NE(end, nullptr);
    // Checked before the first step: the pocket is already full here, while the level end's own
    // tmp_jewels still stands at 950 and is counted up by the show.
    EXPECT_EQ(caravan_globals().jewels, 999);
    EXPECT_EQ(caravan_globals().deposit, 123);
    EXPECT_EQ(end->tmp_jewels, 950);
    EXPECT_EQ(end->quest1_solved, 1);
    EXPECT_EQ(end->quest2_solved, 1);
    EXPECT_EQ(end->quest3_solved, 0);
    EXPECT_EQ(input_globals().control, 0);

    // The peak is kept as well as the final value, because a purse that ran past 999 and was
    // pulled back later would look right at the end.
    double shown_max = 0;
    for (int i = 0; i < 600; ++i) {
        s.step();
        shown_max = std::max(shown_max, end->tmp_jewels);
    }
    // 40 + 35 = 75 sounds, although only 49 jewels fit between 950 and 999: a jewel that arrives
    // at a full purse still sounds.
    EXPECT_EQ(s.sounds("sfx_collect_jewel"), 75);  // every jewel of both rewards flew in
    EXPECT_EQ(shown_max, 999);
    EXPECT_EQ(end->tmp_jewels, 999);
    EXPECT_EQ(s.sounds("sfx_quest_complete"), 2);
    EXPECT_EQ(s.sounds("sfx_quest_failed"), 1);  // the failed quest only sounds
    EXPECT_EQ(caravan_globals().jewels, 999);    // the show never changes the pocket
}

// The middle quest is the one under test. The other two are undecided reach-quests and add
// nothing, so the pocket goes from 100 to 125 at full health and stays at 100 one point below it.
TEST(LevelEndSettlement, TheFullHealthQuestPaysOnlyWhenTheHeroIsAtFullHealthAtTheEnd) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full health" : "one point short");
        FlowStage s;
        s.set_quests({QuestSetting{1, 10, 5}, QuestSetting{0.5, 25, -1}, QuestSetting{1, 10, 5}});
        // This has to follow set_quests, which puts every quest_id back to 0.
        levelflow_globals().quest_id[1] = 2;
        s.hero()->tmp_jewels = 100;
        ProgressionGlobals& g = progression_globals();
        g.energy = hero::Hero::max_health() - (full ? 0 : 1);
        LevelEnd* end = make_end(s);
        EXPECT_EQ(end->quest2_solved, full ? 1 : 0);
        EXPECT_EQ(caravan_globals().jewels, full ? 125 : 100);
    }
}

// The shard is recorded as the number of the scene being played. With an empty quest list
// show_quests is 0, and the purse of 1200 is cut to 999 both in the pocket and on the screen.
TEST(LevelEndSettlement, AFoundShardIsRecordedAndTheSwapInputGoes) {
    FlowStage s;
    levelflow_globals().quest_list.clear();
    // Emptied first, so that the single entry found below can only come from this level end.
    worldmap_globals().erinnerung.clear();
    s.hero()->tmp_crystal = 1;
    s.hero()->tmp_jewels = 1200;
    s.rt().create(kind::cursor, 100, 100);
    LevelEnd* end = make_end(s);
    EXPECT_EQ(end->show_quests, 0);
    EXPECT_EQ(caravan_globals().jewels, 999);
    EXPECT_EQ(end->tmp_jewels, 999);
    ASSERT_EQ(worldmap_globals().erinnerung.size(), 1);
    EXPECT_EQ(worldmap_globals().erinnerung.find_value(0).number(), s.rt().scene());
    // The cursor is looked for only after a frame has run, unlike the settlement's values, which
    // are read straight after creation.
    s.step();
    EXPECT_EQ(s.rt().count(kind::cursor), 0);
}

// What the level end does, by the frame of its phase in which it first happens.
struct Timeline {
    std::vector<int> letter_frames;  // phase 1's frames in which a letter is made
    int letters_total = 0;
    int phase2_after = -1;                  // the step after the level end's creation in which phase 2 begins
    std::vector<int> reveal;                // phase 2's frames in which each mark is first passed
    std::array<int, 3> flight{-1, -1, -1};  // phase 2's frame of each quest's first launch
};

// Steps the game and notes when things first happen. Call it straight after the level end is made:
// the starting rewards are read here and phase2_after counts steps from this call. Whatever is not
// seen within the given steps stays at -1.
Timeline run_timeline(FlowStage& s, LevelEnd* end, int steps) {
    Timeline t;
    // The flag picks the comparison: true wants the clock past the mark, false is content with
    // reaching it. At 0.05 a frame the clock reaches 8 on frame 160 but passes it on 161, which is
    // why the rows' frames end in 1.
    const std::vector<std::pair<double, bool>> marks = {{1, false},   {2, false},   {3.5, false}, {4.5, false},
                                                        {5.5, false}, {6.5, false}, {8, true},    {10, true},
                                                        {12, true},   {14, false}};
    t.reveal.assign(marks.size(), -1);
    int phase1 = 0, phase2 = 0;
    std::array<double, 3> rewards{end->quest1_reward, end->quest2_reward, end->quest3_reward};
    for (int n = 1; n <= steps; ++n) {
        const int before = s.rt().count(FlyInLetter::kind_number);
        // The phase is read before the step, so a frame in which the phase changes is still
        // counted for the phase it began in.
        const double phase_before = end->phase;
        s.step();
        if (phase_before == 1) ++phase1;
        if (phase_before == 2) ++phase2;
        if (s.rt().count(FlyInLetter::kind_number) > before) t.letter_frames.push_back(phase1);
        if (end->phase == 2 && t.phase2_after < 0) t.phase2_after = n;
        for (std::size_t m = 0; m < marks.size(); ++m) {
            const bool passed =
                marks[m].second ? real_gt(end->show, marks[m].first) : real_ge(end->show, marks[m].first);
            if (passed && t.reveal[m] < 0) t.reveal[m] = phase2;
        }
        for (int q = 0; q < 3; ++q) {
            // A launch shows as the first drop of the quest's remaining reward. That works for
            // failed quests too, since their reward also counts down, but a reward of 0 could
            // never drop and would leave -1.
            if (end->reward(q) < rewards[q] && t.flight[q] < 0) t.flight[q] = phase2;
        }
    }
    t.letters_total = s.rt().count(FlyInLetter::kind_number);
    return t;
}

TEST(LevelEndTimetable, LettersEveryFourFramesThenTheRevealClockShowsEachPartOnItsFrame) {
    FlowStage s;
    s.set_quests({QuestSetting{1, 10, 5}, QuestSetting{1, 10, 5}, QuestSetting{1, 10, 5}});
    LevelEnd* end = make_end(s);
    // 372 steps. Phase 2 begins after step 83, which leaves 289 of its frames, enough to pass the
    // last mark on frame 280.
    const Timeline t = run_timeline(s, end, 1 + 81 + 290);
    std::vector<int> letters;
    // Frames 1, 5, 9 and so on up to 57, one for each of the 15 letters.
    for (int k = 0; k < 15; ++k) letters.push_back(1 + 4 * k);
    EXPECT_EQ(t.letter_frames, letters);
    EXPECT_EQ(t.letters_total, 15);     // the level end never removes its letters
    EXPECT_EQ(t.phase2_after, 1 + 82);  // one frame of phase 0, then phase 1's 82nd frame
    // Figures, purse, panel and time, the three counters, rows 1 to 3 and the prompt.
    EXPECT_EQ(t.reveal, (std::vector<int>{20, 40, 70, 90, 110, 130, 161, 201, 241, 280}));
    // At 0.05 a frame these are clock values 8, 10.5 and 12, so the second quest starts later
    // after its row's mark than the other two do.
    EXPECT_EQ(t.flight, (std::array<int, 3>{160, 210, 240}));
    EXPECT_EQ(end->phase, 2);  // it waits for a tap
}

// The jump to 14 passes the marks of the three rows in the same frame, so only the last counter's
// mark and the prompt's are compared here.
TEST(LevelEndTimetable, WithoutQuestsThePromptFollowsTheLastCounterAndNothingFlies) {
    FlowStage s;
    levelflow_globals().quest_list.clear();
    LevelEnd* end = make_end(s);
    const Timeline t = run_timeline(s, end, 1 + 81 + 200);
    EXPECT_EQ(t.reveal[5], 130);
    EXPECT_EQ(t.reveal[9], 142);  // the clock jumps from just above 7 to 14
    EXPECT_EQ(s.rt().count(RewardJewel::kind_number), 0);
    EXPECT_EQ(s.sounds("sfx_quest_complete") + s.sounds("sfx_quest_failed"), 0);
}

TEST(LevelEndTaps, AnEarlyTapStartsEveryFlightAtOnceAndASecondTapRecordsAndLeaves) {
    FlowStage s;
    s.set_quests({QuestSetting{1, 10, 5}, QuestSetting{-1, 10, 5}, QuestSetting{-0.5, 10, 0}});
    // A room set by hand, which the record made by the second effective tap has to replace with
    // the running scene.
    frame_globals().current_room = 18;
    worldmap_globals().level_played.clear();
    LevelEnd* end = make_end(s);
    s.step(30);
    s.tap();  // during the letters: nothing
    EXPECT_EQ(end->phase, 1);
    EXPECT_EQ(end->show, 0);
    // 30 steps, the tap's own frame and these 60 make 91, past the 83 at which phase 2 begins. The
    // clock is then still far below the first row's mark.
    s.step(60);
    ASSERT_EQ(end->phase, 2);
    // The finger of the first tap is still down, so this runs two frames: one to lift it and one
    // to press again.
    s.tap();
    EXPECT_TRUE(real_ge(end->show, 12));
    // Every quest's first frame of flight in the same frame: one failed and two paying.
    EXPECT_EQ(end->quest1_reward, 8);
    EXPECT_EQ(end->quest2_reward, 8);
    EXPECT_EQ(end->quest3_reward, 8);
    EXPECT_EQ(s.sounds("sfx_quest_failed"), 1);
    EXPECT_EQ(s.sounds("sfx_quest_complete"), 2);
    // Each quest's reward fell from 10 to 8, but only the two paying quests make jewels, two each.
    // The failed one counts down without any.
    EXPECT_EQ(s.rt().count(RewardJewel::kind_number), 4);
    s.step();
    s.tap();
    EXPECT_EQ(end->phase, 4);
    EXPECT_EQ(frame_globals().next_room, scene::world_map);
    EXPECT_EQ(frame_globals().current_room, s.rt().scene());
    EXPECT_EQ(frame_globals().new_level, 1);
    EXPECT_EQ(input_globals().control, 0);  // input never comes back
}

// The few frames run here all fall before phase 2, so the quests' own rewards cannot launch and
// disturb the count; the only jewel is the one made by hand.
TEST(LevelEndPurse, AJewelCountsThePurseUpToItsCapAndAPurseAtTheCapTicksOnceAndStays) {
    struct Case {
        double purse, after;
    };
    // A purse brought to the screen with a part of a jewel, or at the cap, never passes it.
    const Case cases[] = {{997, 998}, {998, 999}, {998.5, 999}, {999, 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purse);
        FlowStage s;
        s.set_quests({QuestSetting{1, 10, 5}, QuestSetting{-1, 10, 5}, QuestSetting{-0.5, 10, 0}});
        LevelEnd* end = make_end(s);
        s.step();
        // Set after creation, so it changes only the purse on the screen. From 998.5 a whole jewel
        // would give 999.5, and the cap makes it 999.
        end->tmp_jewels = c.purse;
        // A jewel just below the purse's line, heading up: it arrives within a few frames.
        Entity* j = s.rt().create(RewardJewel::kind_number, 512, level_end_layout(1024).figures + 1);
        ASSERT_NE(j, nullptr);
        j->direction = 90;
        const int ticks = s.sounds("sfx_collect_jewel");
        for (int f = 0; f < 5 && s.rt().count(RewardJewel::kind_number) > 0; ++f) s.step();
        EXPECT_EQ(s.rt().count(RewardJewel::kind_number), 0);
        EXPECT_EQ(end->tmp_jewels, c.after);
        EXPECT_EQ(s.sounds("sfx_collect_jewel"), ticks + 1);
        // A few more frames show that the jewel was counted once and that nothing moves the purse
        // afterwards.
        s.step(3);
        EXPECT_EQ(end->tmp_jewels, c.after);
    }
}

TEST(LevelEndRecords, TheRoomTheMapAndTheNextSceneFollowTheFinishedLevel) {
    struct Case {
        const char* name;
        int scene;
        double room_before, newgameplus;
        double room_after, new_level;
        int next;
    };
    // new_level becomes 1 whenever the room before differs from the finished scene, even where the
    // room then stays on the boss. The boss room is kept only for its own level: finishing the
    // cave from the forest boss moves the room to the cave. The tower leads to its story scene
    // unless newgameplus is set.
    const Case cases[] = {
        {"the forest again after its boss", scene::level_forest, scene::level_forest_boss, 0, scene::level_forest_boss,
         1, scene::world_map},
        {"the ruins again after their boss", scene::level_ruins, scene::level_ruins_boss, 0, scene::level_ruins_boss, 1,
         scene::world_map},
        {"the sea again after its boss", scene::level_sea, scene::level_sea_boss, 0, scene::level_sea_boss, 1,
         scene::world_map},
        {"the meadows again from elsewhere", scene::level_meadow, scene::level_cave, 0, scene::level_meadow, 1,
         scene::world_map},
        {"the meadows where the map stands", scene::level_meadow, scene::level_meadow, 0, scene::level_meadow, 0,
         scene::world_map},
        {"the cave while the forest boss is the room", scene::level_cave, scene::level_forest_boss, 0,
         scene::level_cave, 1, scene::world_map},
        {"the tower in the first game", scene::level_tower, scene::level_tower, 0, scene::level_tower, 0,
         scene::story_tower_end},
        {"the tower in new game plus", scene::level_tower, scene::level_tower, 1, scene::level_tower, 0,
         scene::world_map},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowStage s;
        FrameGlobals& fg = frame_globals();
        fg.current_room = c.room_before;
        // Cleared for each case, so that a 1 afterwards was written by the call under test.
        fg.new_level = 0;
        worldmap_globals().newgameplus = c.newgameplus;
        worldmap_globals().level_played.clear();
        EXPECT_EQ(record_level_completion(c.scene), c.next);
        EXPECT_EQ(fg.current_room, c.room_after);
        EXPECT_EQ(fg.new_level, c.new_level);
        record_level_completion(c.scene);  // a second completion adds nothing
        ASSERT_EQ(worldmap_globals().level_played.size(), 1);
        EXPECT_EQ(worldmap_globals().level_played.find_value(0).number(), c.scene);
    }
}

// 7 gives 2, while 3 would give -2 and is held at 0. The record is called directly, without a
// level end.
TEST(LevelEndRecords, EveryFinishedLevelTakesFiveFromTheVideoCountWithinZeroToTen) {
    FlowStage s;
    for (const auto& [before, after] : std::vector<std::pair<double, double>>{{7, 2}, {3, 0}, {10, 5}, {5, 0}}) {
        settings_globals().videoads = before;
        record_level_completion(scene::level_meadow);
        EXPECT_EQ(settings_globals().videoads, after) << "from " << before;
    }
}

TEST(FlyInLetter, ItFadesInByAFifthAFrameAndLandsOnItsLine144PixelsBelowAndCentredWithAHaptic) {
    FlowStage s;
    settings_globals().haptics = 1;
    // The list of played haptics is not cleared, so its length is kept and only later entries are
    // counted.
    const std::size_t before = platform_services().haptics->played().size();
    // Here the letter starts at x -192 and y -41.6, and should land at x 192 and y 102.4.
    const double start_x = -336 + 48 * 3, start_y = 0.1 * 1024 - 144;
    FlyInLetter* l = s.rt().create<FlyInLetter>(start_x, start_y);
    ASSERT_NE(l, nullptr);
    std::vector<double> alphas;
    for (int i = 0; i < 7; ++i) {
        // Read before the step, so entry i is the alpha after i frames.
        alphas.push_back(l->image_alpha);
        s.step();
    }
    EXPECT_EQ(alphas.front(), 0);
    EXPECT_NEAR(alphas[5], 1, 1e-9);  // 0, 0.2, 0.4, 0.6, 0.8, then 1
    EXPECT_NEAR(alphas[2], 0.4, 1e-9);
    const int frames = static_cast<int>(std::ceil(FlyInLetter::path_length() / FlyInLetter::path_speed));
    // The seven steps above already moved the letter, so a whole path's worth of frames more is
    // sure to bring it to the end.
    s.step(frames);
    EXPECT_NEAR(l->x, start_x + 384, 1e-6);  // the word's spacing is kept: every letter moves alike
    EXPECT_NEAR(l->y, 0.1 * 1024, 1e-6);
    const auto& played = platform_services().haptics->played();
    int landings = 0;
    for (std::size_t i = before; i < played.size(); ++i) landings += played[i].effect == 24 ? 1 : 0;
    EXPECT_EQ(landings, 1);
    s.step(10);
    EXPECT_NEAR(l->x, start_x + 384, 1e-6);  // it stays where it landed
}

// The count is in frames, 30 to the second: 30 * 247 is 247 seconds, or 4 minutes and 7 seconds.
TEST(LevelEndTimes, TheCompletionTimeShowsWholeMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(completion_time_text(0), "0:00");
    EXPECT_EQ(completion_time_text(30 * 247), "4:07");
    EXPECT_EQ(completion_time_text(30 * 3725), "62:05");  // minutes do not wrap at the hour
}

class LevelEndLook : public testing::TestWithParam<int> {};

// The parameter is the view height. The whole show is run with a recorder in the renderer's place,
// checking the letters in every frame, and the layout is then compared from the pictures of the
// last one.
TEST_P(LevelEndLook, CongratulationsLandsWholeBelowTheStatusBandAndNoPartCoversTheNext) {
    const int h = GetParam();
    FlowStage s(h);
    s.set_quests({QuestSetting{1, 10, 5}, QuestSetting{1, 10, 5}, QuestSetting{1, 10, 5}});
    pelg::test::BoxRecorder rec;
    gfx::set_renderer(&rec);
    make_end(s);
    int letter_draws = 0;
    for (int f = 0; f < 1 + 81 + 290; ++f) {
        s.step();
        for (const auto& p : rec.pictures) {
            if (p.name != "spr_congrats_letters") continue;
            ++letter_draws;
            EXPECT_GE(p.box.top, 128) << "frame " << f << ": a letter over the status band at " << p.box;
        }
    }
    // The recorder is a local of this test, so it must be taken out before it goes out of scope.
    gfx::set_renderer(nullptr);
    // Guards against a loop that met no letters and so checked nothing. All 15 drawn through phase
    // 2 alone give more than 4000.
    EXPECT_GT(letter_draws, 1000);

    // The screen from the top down, each part's pictures as one box (the level end's own,
    // in the overlay below the status band).
    auto part = [&](const std::vector<std::string>& names) {
        // Starts inside out, so that the first matching picture sets all four edges.
        pelg::test::Box b{1e9, 1e9, -1e9, -1e9};
        for (const auto& p : rec.pictures)
            for (const std::string& n : names)
                if (p.name == n && p.overlay && p.box.top >= 128)
                    b = {std::min(b.left, p.box.left), std::min(b.top, p.box.top), std::max(b.right, p.box.right),
                         std::max(b.bottom, p.box.bottom)};
        return b;
    };
    const pelg::test::Box word = part({"spr_congrats_letters"});
    const pelg::test::Box figures = part({"spr_big_jewel"});  // the purse's jewel, the row's tallest picture
    const pelg::test::Box panel = part({"spr_level_end_panel"});
    std::vector<pelg::test::Box> rows;
    for (const auto& p : rec.pictures)
        if (p.name == "spr_quest_frame" && p.frame == 0) rows.push_back(p.box);
    // Stops the test here if a row is missing, since the three are indexed below. Exactly three
    // also relies on the recorder holding a single frame, and their order is the order of drawing.
    ASSERT_EQ(rows.size(), 3u);
    // The union of all letters is as tall as one letter only when they have all landed on the same
    // line.
    EXPECT_DOUBLE_EQ(word.bottom - word.top, 64) << "every letter whole";
    EXPECT_LE(word.bottom, figures.top) << word << " over " << figures;
    EXPECT_LE(figures.bottom, panel.top) << figures << " over " << panel;
    EXPECT_LE(panel.bottom, rows[0].top) << panel << " over " << rows[0];
    EXPECT_LE(rows[0].bottom, rows[1].top);
    EXPECT_LE(rows[1].bottom, rows[2].top);
    EXPECT_LE(rows[2].bottom + 28, h) << "room for the prompt below the last row";
}

INSTANTIATE_TEST_SUITE_P(ViewHeights, LevelEndLook, testing::Values(1024, 1366));

}  // namespace
}  // namespace pelg::levelflow::test
