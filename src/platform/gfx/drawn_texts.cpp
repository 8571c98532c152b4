/*
 * Works out where each drawn text lands in the view and keeps those that show. The runtime
 * announces the world or overlay layer first, since record uses it to choose the mapping and the
 * clipping size; world positions pass through the view's shift and turn, overlay ones stay as they
 * are.
 */
#include "platform/gfx/drawn_texts.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/font.hpp"
#include "platform/gfx/text.hpp"

namespace pelg::gfx {

namespace {
// Turns (x, y) about the origin as text turns on the screen: counterclockwise, y down.
void turn(double& x, double& y, double deg) {
    if (deg == 0) return;
    const double r = deg * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // With y down, 90 degrees takes (1, 0) to (0, -1), so rightward text runs upwards.
    const double tx = x * c + y * s, ty = -x * s + y * c;
    x = tx;
    y = ty;
}

// A point of the scene in view coordinates: the view centred, turned (the picture turns
// clockwise about the view's centre, as the world layer is drawn).
void scene_to_view(const ViewState& v, double& x, double& y) {
    if (v.angle == 0 || !std::isfinite(v.angle)) {
        x -= v.x;
        y -= v.y;
        return;
    }
    const double cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    const double r = v.angle * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const double dx = x - cx, dy = y - cy;
    // At 90 degrees a point 10 right of the centre lands 10 below it. The offsets were taken
    // beforehand because x is overwritten here.
    x = c * dx - s * dy + v.w / 2;
    y = s * dx + c * dy + v.h / 2;
}
}  // namespace

void DrawnTexts::set_recording(bool on) {
    // Switching either way drops the texts kept so far, so a recording starts empty.
    recording_ = on;
    texts_.clear();
}

void DrawnTexts::begin_world(const ViewState& view) {
    overlay_ = false;
    view_ = view;
}

void DrawnTexts::begin_overlay(double view_w, double view_h) {
    overlay_ = true;
    overlay_w_ = view_w;
    overlay_h_ = view_h;
}

void DrawnTexts::record(const TextDraw& t) {
    if (!recording_ || texts_.size() >= kLimit) return;
    if (t.text.empty() || !(t.alpha > 0) || !std::isfinite(t.x) || !std::isfinite(t.y)) return;
    if (renderer().current_target() != no_surface) return;

    // The block's box around the anchor, scaled and turned as it is drawn.
    const FontId font = fonts().valid(t.font) ? t.font : font_text;
    const TextBlock b = layout_text(font, t.text, t.sep, t.wrap);
    double left = 0, right = 0;
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        const double x0 = line_offset_x(b, i, t.halign);
        // The first line seeds both edges; starting from 0 would stretch the box to the anchor
        // when alignment puts every line to one side.
        left = i == 0 ? x0 : std::min(left, x0);
        right = i == 0 ? x0 + b.lines[i].width : std::max(right, x0 + b.lines[i].width);
    }
    const double top = block_offset_y(b, t.valign), bottom = top + b.height;
    const double corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    double lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
    for (int k = 0; k < 4; ++k) {
        double px = corners[k][0] * t.xscale, py = corners[k][1] * t.yscale;
        turn(px, py, std::isfinite(t.angle) ? t.angle : 0);
        px += t.x;
        py += t.y;
        // Mapping each corner before taking the extremes gives a box that encloses the turned
        // text.
        if (!overlay_) scene_to_view(view_, px, py);
        lo_x = k == 0 ? px : std::min(lo_x, px);
        hi_x = k == 0 ? px : std::max(hi_x, px);
        lo_y = k == 0 ? py : std::min(lo_y, py);
        hi_y = k == 0 ? py : std::max(hi_y, py);
    }
    const double w = overlay_ ? overlay_w_ : view_.w, h = overlay_ ? overlay_h_ : view_.h;
    // A box that merely touches an edge counts as outside.
    if (!(hi_x > 0 && lo_x < w && hi_y > 0 && lo_y < h)) return;  // wholly clipped, or no size

    DrawnText d;
    d.text.reserve(t.text.size());
    for (char c : t.text) {
        if (c == '#') d.text += '\n';
        else if (c != '\r') d.text += c;
    }
    d.x = t.x;
    d.y = t.y;
    // The anchor itself may lie outside the view, as only the box was tested.
    if (!overlay_) scene_to_view(view_, d.x, d.y);
    d.overlay = overlay_;
    texts_.push_back(std::move(d));
}

DrawnTexts& drawn_texts() {
    static DrawnTexts texts;
    return texts;
}

}  // namespace pelg::gfx
