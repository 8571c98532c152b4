// The first screens of a run (start-up, the title and the main menu, with the desktop pointer
// from the first frame on) draw their pictures from the atlas's small first page alone, so that
// start-up decodes that page and no large one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/gfx/atlas.hpp"
#include "platform/gfx/renderer.hpp"
#include "support/harness.hpp"

namespace pelg::game::test {
namespace {

// Records the atlas page of every picture drawn, with the picture's name.
class PageRecorder final : public gfx::Renderer {
public:
    std::set<std::pair<int, std::string>> drawn;
    int frames = 0;

    void begin_frame(gfx::Colour) override {}
    void begin_world(const gfx::ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(gfx::Blend) override {}
    void end_frame() override { ++frames; }
    void draw_sprite(const gfx::SpriteDraw& d) override { note(d.sprite, d.frame); }
    void draw_sprite_part(const gfx::SpritePartDraw& d) override { note(d.sprite, d.frame); }
    void draw_tiled_ext(const gfx::TiledDraw& d) override { note(d.sprite, d.frame); }
    void draw_quad(const gfx::QuadDraw& d) override { note(d.sprite, d.frame); }

private:
    void note(SpriteId s, double frame) {
        if (!sprites().valid(s)) return;
        const SpriteInfo& info = sprites().info(s);
        const gfx::AtlasFrame* f = gfx::atlas().frame(s, gfx::wrap_frame(frame, info.frames));
        drawn.insert({f ? f->page : -1, info.name});
    }
};

TEST(FirstScreens, DrawOnlyFromTheSmallFirstPageOfTheAtlas) {
    pelg::test::Game game;
    ASSERT_GE(gfx::atlas().pages().size(), 2u) << "no atlas (build the pelgarune_art target)";
    PageRecorder recorder;
    gfx::set_renderer(&recorder);
    game.step(600);  // the title, its shine and splinters, and the main menu waiting for a tap
    gfx::set_renderer(nullptr);
    ASSERT_EQ(recorder.frames, 600);
    EXPECT_TRUE(recorder.drawn.count({0, "spr_pointer"})) << "the pointer is drawn from the first frame on";
    for (const auto& [page, name] : recorder.drawn) EXPECT_EQ(page, 0) << name;

    const gfx::AtlasPage* first = gfx::atlas().page(0);
    ASSERT_NE(first, nullptr);
    for (const gfx::AtlasPage& p : gfx::atlas().pages()) {
        if (p.number == 0) continue;
        SCOPED_TRACE(p.file);
        EXPECT_LE(16LL * first->width * first->height, 1LL * p.width * p.height);  // a small page
    }
}

}  // namespace
}  // namespace pelg::game::test
