// The quest row both screens draw: its progress bar, the bar's filling and the figures
// beside it stand inside the row's frame, whatever the quest's kind of progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelflow/flow_stage.hpp"
#include "levelflow/quest_rows.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/renderer.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::levelflow::test {
namespace {

struct Box {
    double left, top, right, bottom;
    bool inside(const Box& o) const {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// Records the pictures and rectangles drawn, as boxes on the screen.
class BoxRecorder final : public gfx::Renderer {
public:
    struct Picture {
        std::string name;
        int frame;
        Box box;
    };
    std::vector<Picture> pictures;
    std::vector<Box> rects;

    void begin_frame(gfx::Colour) override {}
    void begin_world(const gfx::ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw& d) override {
        const SpriteInfo& i = sprites().info(d.sprite);
        const double sx = d.xscale * i.art_scale, sy = d.yscale * i.art_scale;
        const double left = d.x - i.origin_x * sx, top = d.y - i.origin_y * sy;
        pictures.push_back({i.name, static_cast<int>(d.frame), {left, top, left + i.width * sx, top + i.height * sy}});
    }
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void draw_rect(const gfx::RectDraw& r) override { rects.push_back({r.x1, r.y1, r.x2, r.y2}); }
    void end_frame() override {}
};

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
