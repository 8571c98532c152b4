// The level start: its timetable counted in frames from its fractional clocks, the hold it
// keeps on the world, the two taps that leave it, and the quests it asks the quest model for.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "hero/hero_parts.hpp"
#include "levelflow/flow_stage.hpp"
#include "levelflow/level_end_parts.hpp"
#include "levelflow/level_start.hpp"
#include "platform/runtime/real.hpp"
#include "state/progression_globals.hpp"
#include "support/box_recorder.hpp"
#include "support/scoped_tables.hpp"
#include "platform/gfx/draw.hpp"
#include "state/worldmap_globals.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::levelflow::test {
namespace {

using ScopedQuestScreenHooks = pelg::test::Scoped<quest_screen_hooks>;

LevelStart* make_start(FlowStage& s) { return s.rt().create<LevelStart>(0, 0); }

TEST(LevelStartTimetable, LettersOnFrames10To30ThenRowsOnTheRevealClocksFramesAndThePromptOnFrame100) {
    FlowStage s;
    LevelStart* start = make_start(s);
    std::vector<int> letters;
    int phase1_from = -1;
    for (int n = 1; n <= 41; ++n) {
        const int before = s.rt().count(QuestLetter::kind_number);
        s.step();
        if (s.rt().count(QuestLetter::kind_number) > before) letters.push_back(n);
        if (start->phase == 1 && phase1_from < 0) phase1_from = n;
    }
    EXPECT_EQ(letters, (std::vector<int>{10, 14, 18, 22, 26, 30}));
    EXPECT_EQ(phase1_from, 41);
    // Q U E S T S, 48 pixels apart.
    std::vector<double> frames;
    s.rt().each(QuestLetter::kind_number, [&](Entity& e) { frames.push_back(e.image_index); });
    EXPECT_EQ(frames, (std::vector<double>{0, 1, 2, 3, 4, 3}));

    const std::vector<std::pair<double, bool>> marks = {{1, true}, {2.5, true}, {4, true}, {5, false}};
    std::vector<int> reveal(marks.size(), -1);
    for (int f = 1; f <= 120; ++f) {
        s.step();
        for (std::size_t m = 0; m < marks.size(); ++m) {
            const bool passed =
                marks[m].second ? real_gt(start->show, marks[m].first) : real_ge(start->show, marks[m].first);
            if (passed && reveal[m] < 0) reveal[m] = f;
        }
    }
    EXPECT_EQ(reveal, (std::vector<int>{21, 51, 81, 100}));
    EXPECT_EQ(start->show, 5);  // it stops there and waits; there is no time-out
    EXPECT_EQ(s.rt().count(LevelStart::kind_number), 1);
}

TEST(LevelStartHold, WhatChangesTheSpeedInputOrHealthDuringThePreviewLastsNoLongerThanItsFrame) {
    FlowStage s;
    make_start(s);
    s.step(50);
    for (int i = 0; i < 3; ++i) {
        s.hero()->move_speed = 4;
        input_globals().control = 1;
        progression_globals().energy = 0.5;  // a fraction of a point left by a blow
        s.step();
        EXPECT_EQ(s.hero()->move_speed, 0);
        EXPECT_EQ(input_globals().control, 0);
        EXPECT_GE(progression_globals().energy, 1);
    }
}

TEST(LevelStartTaps, ATapDuringTheLettersDoesNothingTheFirstFillsTheClockAndTheSecondLetsTheLevelGo) {
    FlowStage s;
    board_globals().world_speed_start = 0.3;
    LevelStart* start = make_start(s);
    s.step(20);
    s.tap();
    EXPECT_EQ(start->phase, 0);
    s.step(30);
    ASSERT_EQ(start->phase, 1);
    EXPECT_LT(start->show, 1);
    s.tap();
    EXPECT_EQ(start->show, 5);
    EXPECT_EQ(s.rt().count(LevelStart::kind_number), 1);
    s.step();
    s.tap();
    EXPECT_EQ(s.rt().count(LevelStart::kind_number), 0);
    EXPECT_EQ(s.rt().count(QuestLetter::kind_number), 0);
    EXPECT_EQ(input_globals().control, 1);
    EXPECT_EQ(s.hero()->move_speed, hero::hero_speed());
    EXPECT_GT(s.hero()->move_speed, 0);
}

// Stand-ins for the quest model: they fill the quests of the story or of new game plus and
// report the counters as progress.
void reset_counters() { levelflow_globals().stat_jewel_count = 0; }
void story_quests() {
    LevelFlowGlobals& g = levelflow_globals();
    g.quest_list = List({Value("Collect 20 Jewels"), Value(10.0), Value("b"), Value(15.0), Value("c"), Value(20.0)});
    g.quest_type = {1, -1, 0.5};
    g.quest_no = {20, 7200, 1};
}
void new_game_plus_quests() {
    story_quests();
    levelflow_globals().quest_list.set(1, Value(30.0));
}
double counter_progress(int quest) { return quest == 0 ? levelflow_globals().stat_jewel_count : 0; }

TEST(LevelStartQuests, ItResetsTheCountersAndDrawsTheQuestsOfTheStoryOrOfNewGamePlus) {
    for (const double ngp : {0.0, 1.0}) {
        SCOPED_TRACE(ngp == 1 ? "new game plus" : "story");
        FlowStage s;
        QuestScreenHooks hooks;
        hooks.set_back_stats = &reset_counters;
        hooks.fill_quest_list = &story_quests;
        hooks.fill_quest_list_ngp = &new_game_plus_quests;
        hooks.quest_progress = &counter_progress;
        ScopedQuestScreenHooks scoped(hooks);
        worldmap_globals().newgameplus = ngp;
        levelflow_globals().stat_jewel_count = 17;  // left from the level before
        LevelStart* start = make_start(s);
        EXPECT_EQ(levelflow_globals().quest_list.find_value(1).number(), ngp == 1 ? 30 : 10);
        EXPECT_EQ(start->quests[0].type, 1);
        EXPECT_EQ(start->quests[0].no, 20);
        EXPECT_EQ(start->quests[0].prog, 0);  // the old counters are gone before the first row
        EXPECT_EQ(start->quests[1].type, -1);
        for (const QuestCopy& q : start->quests) EXPECT_EQ(q.solved, 0);
    }
}

TEST(LevelStartLetters, TheQuestsLettersNeverCoverTheStatusBandAndLandWholeBelowIt) {
    FlowStage s;
    pelg::test::BoxRecorder rec;
    gfx::set_renderer(&rec);
    make_start(s);
    double lowest_top = 0;
    int letter_frames = 0;
    for (int f = 0; f < 80; ++f) {
        s.step();
        for (const auto& p : rec.pictures) {
            if (p.name != "spr_quest_letters") continue;
            ++letter_frames;
            EXPECT_GE(p.box.top, 128) << "frame " << f << ": a letter at " << p.box;
            lowest_top = std::max(lowest_top, p.box.top);
        }
    }
    gfx::set_renderer(nullptr);
    EXPECT_GT(letter_frames, 100);
    // Landed on their line at a fifth of the view's height, each letter shows whole.
    const double half = sprites().info(quest_letters()).height * sprites().info(quest_letters()).art_scale / 2;
    EXPECT_DOUBLE_EQ(lowest_top, 0.2 * 1024 - half);
}

}  // namespace
}  // namespace pelg::levelflow::test
