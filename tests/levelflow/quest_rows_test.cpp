// The quest row both screens draw: its progress bar, the bar's filling and the figures
// beside it stand inside the row's frame, whatever the quest's kind of progress.
#include <gtest/gtest.h>

#include "levelflow/flow_stage.hpp"
#include "levelflow/quest_rows.hpp"
#include "platform/gfx/draw.hpp"
#include "state/levelflow_globals.hpp"
#include "support/box_recorder.hpp"

namespace pelg::levelflow::test {
namespace {

using pelg::test::Box;
using pelg::test::BoxRecorder;

struct Case {
    const char* what;
    double type, target, progress;
    int quest;
    double time_variant;  // quest_id[1]: 1 shows the level time
};

TEST(QuestRowLayout, TheBarItsFillingAndTheFiguresStandInsideTheFramesInlay) {
    FlowStage s;
    const Case cases[] = {
        {"reach a count", 1, 999, 640, 0, 0},
        {"stay below a count", -1, 7, 7, 2, 0},
        {"stay below a time", -1, 7200, 9000, 1, 1},
    };
    const double line = 0.35 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levelflow_globals().quest_id[1] = c.time_variant;
        levelflow_globals().stat_level_time = c.progress;
        BoxRecorder rec;
        gfx::set_renderer(&rec);
        draw_quest_row(c.quest, QuestCopy{0, c.type, c.target, c.progress}, line, inlay_open);
        gfx::set_renderer(nullptr);

        // The frame is the panel; its inlay lies four art pixels inside its edge.
        const Box* frame = nullptr;
        for (const auto& p : rec.pictures)
            if (p.name == "spr_quest_frame" && p.frame == 0) frame = &p.box;
        ASSERT_NE(frame, nullptr);
        const Box inlay{frame->left + 16, frame->top + 16, frame->right - 16, frame->bottom - 16};
        int bars = 0, figures = 0;
        for (const auto& p : rec.pictures) {
            if (p.name == "spr_quest_bar") ++bars;
            else if (p.name == "spr_digit_strip") ++figures;
            else continue;
            EXPECT_TRUE(p.box.inside(inlay)) << p.name << "[" << p.frame << "] at " << p.box << ", inlay " << inlay;
        }
        EXPECT_EQ(bars, 1);
        EXPECT_GE(figures, 6);  // the progress or the time, and the reward
        ASSERT_EQ(rec.rects.size(), 1u);
        EXPECT_TRUE(rec.rects[0].inside(inlay)) << "the filling at " << rec.rects[0];
        for (const auto& p : rec.pictures) {
            if (p.name != "spr_quest_bar") continue;
            EXPECT_TRUE(rec.rects[0].inside(p.box)) << "the filling lies in the bar";
        }
    }
}

}  // namespace
}  // namespace pelg::levelflow::test
