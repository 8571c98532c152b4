#pragma once
// A drawing backend for the tests that keeps what a frame draws as boxes on the screen:
// every picture with its name and frame, and every rectangle, so that a test can tell
// where a screen's parts lie and whether one lies inside another.
#include <ostream>
#include <string>
#include <vector>

#include "platform/gfx/renderer.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::test {

struct Box {
    double left, top, right, bottom;
    double centre_x() const { return (left + right) / 2; }
    bool inside(const Box& o) const { return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom; }
};
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

class BoxRecorder final : public gfx::Renderer {
public:
    struct Picture {
        std::string name;
        int frame;
        Box box;
        bool overlay = false;  // drawn in the overlay layer, else in the world's
    };
    std::vector<Picture> pictures;
    std::vector<Box> rects;

    void begin_frame(gfx::Colour) override {
        pictures.clear();
        rects.clear();
    }
    void begin_world(const gfx::ViewState&) override { overlay_ = false; }
    void begin_overlay(double, double) override { overlay_ = true; }
    void set_blend(gfx::Blend) override {}
    void draw_sprite(const gfx::SpriteDraw& d) override {
        const SpriteInfo& i = sprites().info(d.sprite);
        const double sx = d.xscale * i.art_scale, sy = d.yscale * i.art_scale;
        const double left = d.x - i.origin_x * sx, top = d.y - i.origin_y * sy;
        pictures.push_back(
            {i.name, static_cast<int>(d.frame), {left, top, left + i.width * sx, top + i.height * sy}, overlay_});
    }
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, gfx::Colour,
                    double) override {}
    void draw_sprite_part(const gfx::SpritePartDraw& d) override {
        const SpriteInfo& i = sprites().info(d.sprite);
        const double sx = d.xscale * i.art_scale, sy = d.yscale * i.art_scale;
        const double w = d.width > 0 ? d.width : i.width - d.left, h = d.height > 0 ? d.height : i.height - d.top;
        pictures.push_back({i.name, static_cast<int>(d.frame), {d.x, d.y, d.x + w * sx, d.y + h * sy}, overlay_});
    }
    void draw_rect(const gfx::RectDraw& r) override { rects.push_back({r.x1, r.y1, r.x2, r.y2}); }
    void end_frame() override {}

private:
    bool overlay_ = false;
};

}  // namespace pelg::test
