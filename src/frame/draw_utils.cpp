/*
 * Turns geometry into immediate drawing calls for a jagged bolt, a clipped tiling and a picture in
 * perspective, and ranks entities by their distance from a point. No data is kept here between
 * calls, but the bolt sets the current drawing colour and alpha and advances the caller's
 * generator. The perspective drawing solves one map from the four corners, then places a grid of
 * small quads through it. The ranking measures each entity by its collision shape and sorts the
 * results.
 */
#include "frame/draw_utils.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {

constexpr double kDegrees = std::numbers::pi / 180;
// Bounds each axis of the tiling, so a tiny picture in a huge rectangle still comes to an end.
constexpr int kMaxTiles = 4096;
// Each side of a picture in perspective is cut into this many pieces.
constexpr int kPerspectiveCuts = 8;

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

void lightning_bolt(Random& looks, double x1, double y1, double x2, double y2, double step, double width,
                    gfx::Colour colour1, gfx::Colour colour2) {
    // When this test fails, the two settings after the block are still made, so the caller meets
    // the same drawing state either way.
    if (finite({x1, y1, x2, y2, step, width}) && step > 0) {
        double cx = x1, cy = y1;
        // The distance left is measured anew from the bolt's current end. With at least one step
        // to go, a turn of at most 45 degrees still brings the end closer; the cap matters when
        // step is tiny against the distance.
        for (int n = 0; n < kMaxBoltSegments && std::hypot(x2 - cx, y2 - cy) >= step; ++n) {
            const double dir = (direction_pm180(cx, cy, x2, y2) - 45 + looks.real() * 90) * kDegrees;
            // y grows downward, so the sine is subtracted: an angle of 90 degrees leads up the
            // screen.
            const double ex = cx + std::cos(dir) * step, ey = cy - std::sin(dir) * step;
            const double gx = cx + std::cos(dir) * (step + 1), gy = cy - std::sin(dir) * (step + 1);
            // Narrowing comes before the drawing: the default width 10 draws its first segment at
            // 9.5 and reaches 4 at the twelfth. A width given below 4 is raised to 4.
            width = std::max(4.0, width - 0.5);
            gfx::draw_set_colour(colour1);
            gfx::draw_set_alpha(0.4);
            gfx::draw_line_width(cx, cy, gx, gy, width / 2);
            gfx::draw_line_width(cx, cy, gx, gy, width);
            gfx::draw_set_colour(colour2);
            gfx::draw_set_alpha(0.5);
            gfx::draw_line_width(cx, cy, ex, ey, width / 3);
            gfx::draw_set_alpha(1);
            gfx::draw_line_width(cx, cy, ex, ey, 1);
            cx = ex;
            cy = ey;
        }
    }
    gfx::draw_set_colour(colour2);
    gfx::draw_set_alpha(1);
}

void draw_background_tiled_area(SpriteId image, double x, double y, double x1, double y1, double x2, double y2,
                                double x_offset, double y_offset) {
    if (!sprites().valid(image) || !finite({x, y, x1, y1, x2, y2, x_offset, y_offset})) return;
    const SpriteInfo& info = sprites().info(image);
    const double s = info.art_scale;
    const double bw = info.width * s, bh = info.height * s;
    // The negated tests stop NaN sizes too, and a zero scale ends here, before anything is divided
    // by s.
    if (!(bw > 0) || !(bh > 0) || x2 < x1 || y2 < y1) return;
    // Finds the grid column that holds x1, also when x lies to its right, since floor rounds
    // downward. With x = 0, bw = 64 and x1 = 100 the first column starts at 64.
    const double c0 = x + std::floor((x1 - x) / bw) * bw;
    const double r0 = y + std::floor((y1 - y) / bh) * bh;
    for (int i = 0; i < kMaxTiles; ++i) {
        const double c = c0 + i * bw;
        if (c > x2) break;
        // The cut within this tile, in view pixels. With x1 = 100, x2 = 200 and bw = 64, the tile
        // at 64 is drawn from 36 to 64 and the tile at 192 from 0 to 9, which covers pixels 192 to
        // 200; the + 1 makes the edge x2 count.
        const double left = std::max(0.0, x1 - c), right = std::min(bw, x2 - c + 1);
        if (!(right > left)) continue;
        for (int j = 0; j < kMaxTiles; ++j) {
            const double r = r0 + j * bh;
            if (r > y2) break;
            const double top = std::max(0.0, y1 - r), bottom = std::min(bh, y2 - r + 1);
            if (!(bottom > top)) continue;
            // The source part is given in art pixels, hence the division by s. The offset is added
            // after the clipping, so it moves the clipped area as a whole.
            gfx::draw_sprite_part(image, 0, left / s, top / s, (right - left) / s, (bottom - top) / s,
                                  c + left + x_offset, r + top + y_offset);
        }
    }
}

double distance_to_shape(const Entity& e, double x, double y) {
    const Bounds b = e.bounds();
    switch (b.type) {
    case Bounds::Type::box: {
        const double dx = std::max({0.0, b.left - x, x - b.right});
        const double dy = std::max({0.0, b.top - y, y - b.bottom});
        return std::hypot(dx, dy);
    }
    case Bounds::Type::circle:
        return std::max(0.0, std::hypot(x - b.cx, y - b.cy) - b.radius);
    case Bounds::Type::none:
        break;
    }
    return std::hypot(x - e.x, y - e.y);
}

Entity* instance_nth_nearest(double x, double y, KindNumber kind, int n) {
    if (!has_runtime()) return nullptr;
    std::vector<std::pair<double, Entity*>> ranked;
    rt().each(kind, [&](Entity& e) { ranked.emplace_back(distance_to_shape(e, x, y), &e); });
    if (ranked.empty()) return nullptr;
    // std::clamp needs a range that is not reversed, so the empty case has to leave first. With
    // three entities, n = 5 gives index 2 and n = 0 gives index 0.
    const std::size_t nth = static_cast<std::size_t>(std::clamp(n, 1, static_cast<int>(ranked.size()))) - 1;
    // A point that is no number ranks every entity alike: creation order decides.
    auto closer = [](const auto& a, const auto& b) {
        // NaN compares false with everything, which would break the ordering that std::stable_sort
        // relies on, so it counts as 0.
        const double da = std::isnan(a.first) ? 0 : a.first, db = std::isnan(b.first) ? 0 : b.first;
        return da < db;
    };
    std::stable_sort(ranked.begin(), ranked.end(), closer);
    return ranked[nth].second;
}

// ---- perspective

PerspectiveMap PerspectiveMap::from_corners(const double (&xs)[4], const double (&ys)[4]) {
    PerspectiveMap m;
    // Corner 0 is (u, v) = (0, 0), 1 is (1, 0), 2 is (1, 1), 3 is (0, 1).
    const double sx = xs[0] - xs[1] + xs[2] - xs[3], sy = ys[0] - ys[1] + ys[2] - ys[3];
    // den is the cross product of the two edges that meet at corner 2. Corners (0, 0), (4, 0), (3,
    // 2), (1, 2) give sx = -2, sy = 0 and den = -4, so g = 0 and h = 1; the centre (0.5, 0.5) then
    // lands at (2, 4/3), where the diagonals cross.
    const double dx1 = xs[1] - xs[2], dx2 = xs[3] - xs[2], dy1 = ys[1] - ys[2], dy2 = ys[3] - ys[2];
    const double den = dx1 * dy2 - dx2 * dy1;
    if ((sx == 0 && sy == 0) || den == 0) {
        // A parallelogram (or a quadrilateral folded flat): a linear map.
        m.a = xs[1] - xs[0], m.b = xs[3] - xs[0], m.c = xs[0];
        m.d = ys[1] - ys[0], m.e = ys[3] - ys[0], m.f = ys[0];
        m.g = m.h = 0;
        return m;
    }
    m.g = (sx * dy2 - dx2 * sy) / den;
    m.h = (dx1 * sy - sx * dy1) / den;
    // With g and h known, each corner fixes the rest: at (1, 0) the divisor is g + 1, so a + c
    // must equal xs[1] * (g + 1).
    m.a = xs[1] - xs[0] + m.g * xs[1];
    m.b = xs[3] - xs[0] + m.h * xs[3];
    m.c = xs[0];
    m.d = ys[1] - ys[0] + m.g * ys[1];
    m.e = ys[3] - ys[0] + m.h * ys[3];
    m.f = ys[0];
    return m;
}

void PerspectiveMap::apply(double u, double v, double& x, double& y) const {
    double w = g * u + h * v + 1;
    // Where the divisor nears 0 it is held off it with its sign kept, which avoids a division by
    // zero.
    if (std::fabs(w) < 1e-12) w = w < 0 ? -1e-12 : 1e-12;
    x = (a * u + b * v + c) / w;
    y = (d * u + e * v + f) / w;
}

void draw_texture_perspective(SpriteId s, double frame, double x1, double y1, double x2, double y2, double x3,
                              double y3, double x4, double y4) {
    draw_texture_perspective_ext(s, frame, x1, y1, x2, y2, x3, y3, x4, y4, gfx::c_white, gfx::draw_get_alpha());
}

void draw_texture_perspective_ext(SpriteId s, double frame, double x1, double y1, double x2, double y2, double x3,
                                  double y3, double x4, double y4, gfx::Colour colour, double alpha) {
    if (!finite({x1, y1, x2, y2, x3, y3, x4, y4})) return;
    const double xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    const PerspectiveMap m = PerspectiveMap::from_corners(xs, ys);
    // The plane's picture in small pieces, each placed by the projective map: the
    // pieces' straight interpolation follows the perspective closely.
    constexpr double cut = 1.0 / kPerspectiveCuts;
    for (int j = 0; j < kPerspectiveCuts; ++j) {
        for (int i = 0; i < kPerspectiveCuts; ++i) {
            // The corners run in the order from_corners uses. A cut of 1/8 is exact in binary, so
            // neighbouring pieces compute identical shared corners and no gap opens between them.
            const double us[4] = {i * cut, (i + 1) * cut, (i + 1) * cut, i * cut};
            const double vs[4] = {j * cut, j * cut, (j + 1) * cut, (j + 1) * cut};
            gfx::QuadCorner q[4];
            for (int k = 0; k < 4; ++k) {
                m.apply(us[k], vs[k], q[k].x, q[k].y);
                q[k].u = us[k];
                q[k].v = vs[k];
                q[k].colour = colour;
                q[k].alpha = alpha;
            }
            gfx::draw_sprite_corners(s, frame, q);
        }
    }
}

}  // namespace pelg
