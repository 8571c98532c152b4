/*
 * Holds what every backend shares: the pointer to the renderer in use, the table of surfaces with
 * its stack of targets, the state of a folded layer, and a meter of the pixels that draws cover.
 * The meter overloads turn draws into convex polygons, which meter_polygon maps to pixels, clips
 * to the current target and adds to fill_. Sprites first pass through sprite_quad, which trims
 * them to their visible parts and lets leave_out_covers cut away covered bands. The meter expects
 * meter_begin_frame, then meter_world or meter_overlay before the draws of that space, then
 * meter_end_frame, which publishes the total.
 */
#include "platform/gfx/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/atlas.hpp"
#include "platform/gfx/font.hpp"
#include "platform/gfx/text.hpp"
#include "platform/gfx/tiled_pieces.hpp"
#include "platform/runtime/angles.hpp"

namespace pelg::gfx {

namespace {
NullRenderer null_renderer;
// Not owned and never null, so renderer() can dereference it without a test. A backend must be
// replaced here, with null if there is no other, before it is destroyed.
Renderer* current = &null_renderer;

constexpr int max_surface_side = 4096;

bool finite_all(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The area of a convex polygon cut to a rectangle (one pass per edge of the rectangle).
double clipped_area(const double* xs, const double* ys, int n, double x0, double y0, double x1, double y1) {
    // Cutting a convex polygon by one edge adds at most one corner, so 8 corners become at most 12
    // after four cuts. The loop below stops at max_points - 1 because one step can write two
    // points.
    constexpr int max_points = 16;
    // Written as negated comparisons so that a NaN bound also gives 0.
    if (n < 3 || n > 8 || !(x1 > x0) || !(y1 > y0)) return 0;
    double ax[max_points], ay[max_points], bx[max_points], by[max_points];
    int m = n;
    for (int i = 0; i < n; ++i) {
        ax[i] = xs[i];
        ay[i] = ys[i];
    }
    // Edge k keeps the side where `inside` holds; `cut` is where a segment crosses it.
    for (int k = 0; k < 4 && m > 0; ++k) {
        // Signed distance from edge k, zero or more on the side that is kept.
        auto value = [&](double x, double y) {
            switch (k) {
            case 0:
                return x - x0;
            case 1:
                return x1 - x;
            case 2:
                return y - y0;
            default:
                return y1 - y;
            }
        };
        int out = 0;
        for (int i = 0; i < m && out < max_points - 1; ++i) {
            const int j = (i + 1) % m;
            const double vi = value(ax[i], ay[i]), vj = value(ax[j], ay[j]);
            if (vi >= 0) {
                bx[out] = ax[i];
                by[out++] = ay[i];
            }
            if ((vi >= 0) != (vj >= 0)) {
                // The two values lie on different sides of zero, so the divisor is never 0. With
                // vi = 3 and vj = -1 the cut falls at t = 0.75 of the way to the next corner.
                const double t = vi / (vi - vj);
                bx[out] = ax[i] + (ax[j] - ax[i]) * t;
                by[out++] = ay[i] + (ay[j] - ay[i]) * t;
            }
        }
        m = out;
        for (int i = 0; i < m; ++i) {
            ax[i] = bx[i];
            ay[i] = by[i];
        }
    }
    // The shoelace sum gives twice the area, with a sign that follows the direction of the
    // corners. A mirrored picture reverses that direction, hence the absolute value at the end.
    double twice = 0;
    for (int i = 0; i < m; ++i) {
        const int j = (i + 1) % m;
        twice += ax[i] * ay[j] - ax[j] * ay[i];
    }
    return std::abs(twice) / 2;
}
}  // namespace

Renderer& renderer() { return *current; }
void set_renderer(Renderer* r) { current = r ? r : &null_renderer; }

SurfaceId Renderer::surface_create(int w, int h) {
    // A refused size uses up no id; both sides must lie from 1 to 4096.
    if (w < 1 || h < 1 || w > max_surface_side || h > max_surface_side) return no_surface;
    SurfaceId id = next_surface_++;
    surfaces_[id] = SurfaceRecord{w, h, false};
    return id;
}

void Renderer::surface_free(SurfaceId id) {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    // A freed surface stops being a target at once.
    while (std::find(targets_.begin(), targets_.end(), id) != targets_.end()) surface_reset_target();
    surfaces_.erase(it);
    // Called after the record is erased, so a backend can no longer look up the surface's size
    // here.
    on_surface_gone(id);
}

bool Renderer::surface_exists(SurfaceId id) const {
    const SurfaceRecord* s = surface_record(id);
    return s && !s->lost;
}

int Renderer::surface_width(SurfaceId id) const {
    const SurfaceRecord* s = surface_record(id);
    // A lost surface still reports its size; 0 means the id was never made or has been freed.
    return s ? s->w : 0;
}

int Renderer::surface_height(SurfaceId id) const {
    const SurfaceRecord* s = surface_record(id);
    return s ? s->h : 0;
}

bool Renderer::surface_set_target(SurfaceId id) {
    // Lost surfaces are refused too. After a false result the caller must not call the reset,
    // which would pop the target outside this one.
    if (!surface_exists(id)) return false;
    targets_.push_back(id);
    return true;
}

void Renderer::surface_reset_target() {
    if (!targets_.empty()) targets_.pop_back();
}

void Renderer::lose_all_surfaces() {
    while (!targets_.empty()) surface_reset_target();
    for (auto& [id, s] : surfaces_) {
        // Records stay in the table until they are freed, so on_surface_gone can come twice for
        // one id: here, and again from surface_free. Skipping those already lost keeps this loop
        // from repeating it.
        if (s.lost) continue;
        s.lost = true;
        on_surface_gone(id);
    }
}

// ---------------------------------------------------------------- the fill meter

void Renderer::meter_begin_frame() {
    // A layer still folded ends before the counters start again, as shading must not carry over
    // from one frame to the next.
    end_shade();
    fill_ = 0;
    screen_drawn_ = false;
    cover_count_ = 0;
}

void Renderer::meter_end_frame() {
    end_shade();
    last_fill_ = fill_;
    // The size comes from the last meter_overlay call that gave a valid one, or is the default 768
    // by 1024.
    last_view_pixels_ = meter_view_w_ * meter_view_h_;
    fill_ = 0;
}

// ---------------------------------------------------------------- folded layers

bool Renderer::begin_shade(const ShadeLayer& layer) {
    // A fold must start before anything is on the screen, and in the plain state: no surface as
    // target, no smoothing, no shader, no other layer.
    if (shade_on_ || screen_drawn_ || !targets_.empty() || smoothing() || shader() != Shader::none) return false;
    switch (layer.kind) {
    case ShadeLayer::Kind::surface: {
        const SurfaceDraw& d = layer.surface;
        // One NaN or infinity makes the whole sum non-finite, so a single test covers both terms.
        // The scales are compared in negated form so that NaN fails, and so does a scale near
        // zero.
        if (!surface_exists(d.surface) || d.angle != 0 || !std::isfinite(d.x + d.y) || !(std::abs(d.xscale) > 1e-6) ||
            !(std::abs(d.yscale) > 1e-6) || !std::isfinite(d.xscale + d.yscale))
            return false;
        break;
    }
    case ShadeLayer::Kind::picture: {
        const SpriteDraw& d = layer.picture;
        if (!sprites().valid(d.sprite) || sprites().info(d.sprite).placeholder || d.silhouette) return false;
        // The picture must have a place in the atlas; the frame number is wrapped first, so it may
        // run past the last frame.
        const AtlasFrame* f = atlas().frame(d.sprite, wrap_frame(d.frame, sprites().info(d.sprite).frames));
        if (!f || !std::isfinite(d.x + d.y + d.xscale + d.yscale + d.angle) || !(std::abs(d.xscale) > 1e-6) ||
            !(std::abs(d.yscale) > 1e-6))
            return false;
        break;
    }
    case ShadeLayer::Kind::rects:
        if (layer.rect_count < 1 || layer.rect_count > ShadeLayer::max_rects) return false;
        for (int i = 0; i < layer.rect_count; ++i) {
            const RectDraw& r = layer.rects[i];
            if (r.outline || !std::isfinite(r.x1 + r.x2 + r.y1 + r.y2)) return false;
        }
        break;
    }
    // The overlay's size matters only to a layer placed in the overlay's space, so a world layer
    // passes with any value there.
    if (!layer.world &&
        !(layer.overlay_w > 0 && layer.overlay_h > 0 && std::isfinite(layer.overlay_w + layer.overlay_h)))
        return false;
    // The backend has the last word, and the flags change only once it accepts. A refusal
    // therefore leaves the state as it was.
    if (!on_shade_begin(layer)) return false;
    shade_on_ = true;
    // Rectangles only take light away. Surfaces and pictures also add their own, which is what
    // makes meter_polygon count some draws twice.
    shade_adds_ = layer.kind != ShadeLayer::Kind::rects;
    return true;
}

bool Renderer::end_shade() {
    if (!shade_on_) return false;
    // The backend is told while shading() still answers true.
    on_shade_end();
    shade_on_ = false;
    shade_adds_ = false;
    return true;
}

Affine view_affine(const ViewState& v, double scale, double dx, double dy) {
    // An empty or negative view size becomes 1, so the port scale below has no division by zero.
    const double vw = v.w > 0 ? v.w : 1, vh = v.h > 0 ? v.h : 1;
    // Screen pixels for each scene unit. A view 384 wide on a port 768 wide gives kx = 2 at scale
    // 1; with v.x = 100, no turn and no offsets, scene x 150 lands at 2 * 150 - 200 = 100.
    const double kx = v.port_w / vw * scale, ky = v.port_h / vh * scale;
    const double r = (std::isfinite(v.angle) ? v.angle : 0) * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const double cx = v.x + vw / 2, cy = v.y + vh / 2;
    Affine m;
    m.a = c * kx;
    m.c = -s * kx;
    m.b = s * ky;
    m.d = c * ky;
    // The offsets put the view's centre on the port's centre at any angle, because the turn is
    // taken about (cx, cy) before scaling. The letterbox scale applies to the port's position too,
    // but dx and dy are added unscaled.
    m.e = (-cx * c + cy * s + vw / 2) * kx + v.port_x * scale + dx;
    m.f = (-cx * s - cy * c + vh / 2) * ky + v.port_y * scale + dy;
    return m;
}

void Renderer::meter_world(const ViewState& v) {
    meter_in_world_ = true;
    meter_view_ = v;
    meter_map_ = view_affine(v);  // the backends' own map from the scene to the port
}

void Renderer::meter_overlay(double view_w, double view_h) {
    // From here on coordinates are view pixels already, so meter_to_pixels passes them through.
    meter_in_world_ = false;
    cover_count_ = 0;  // the covering draws are the overlay's
    // An unusable size is ignored and the previous one kept, so the clip rectangle stays finite.
    if (view_w > 0 && view_h > 0 && std::isfinite(view_w) && std::isfinite(view_h)) {
        meter_view_w_ = view_w;
        meter_view_h_ = view_h;
    }
}

void Renderer::meter_clip(double& x0, double& y0, double& x1, double& y1) const {
    // On a surface neither the view nor its port counts: the clip is the surface's full size, in
    // the world and the overlay alike.
    if (const SurfaceRecord* s = targets_.empty() ? nullptr : surface_record(targets_.back())) {
        x0 = y0 = 0;
        x1 = s->w;
        y1 = s->h;
        return;
    }
    x0 = y0 = 0;
    x1 = meter_view_w_;
    y1 = meter_view_h_;
    // The world is cut to the overlap of port and view. If they do not meet, x1 falls at or below
    // x0 (or y1 below y0) and the area comes out as 0.
    if (meter_in_world_) {
        x0 = std::max(x0, static_cast<double>(meter_view_.port_x));
        y0 = std::max(y0, static_cast<double>(meter_view_.port_y));
        x1 = std::min(x1, static_cast<double>(meter_view_.port_x + meter_view_.port_w));
        y1 = std::min(y1, static_cast<double>(meter_view_.port_y + meter_view_.port_h));
    }
}

void Renderer::meter_to_pixels(double x, double y, double& ox, double& oy) const {
    // The view's map applies only to world draws on the screen; a surface takes its coordinates as
    // its own pixels.
    if (meter_in_world_ && targets_.empty()) {
        meter_map_.apply(x, y, ox, oy);
    } else {
        ox = x;
        oy = y;
    }
}

void Renderer::meter_polygon(const double* x, const double* y, int n) {
    // One NaN let through would turn fill_ into NaN until it is next reset, so bad polygons are
    // dropped before anything is added.
    if (n < 3 || n > 8 || !finite_all(x, n) || !finite_all(y, n)) return;
    double px[8], py[8];
    for (int i = 0; i < n; ++i) meter_to_pixels(x[i], y[i], px[i], py[i]);
    double x0, y0, x1, y1;
    meter_clip(x0, y0, x1, y1);
    const double area = clipped_area(px, py, n, x0, y0, x1, y1);
    // Set even when the clip leaves nothing of the polygon, and it makes begin_shade refuse for
    // the rest of the frame. Draws into a surface do not count.
    if (targets_.empty()) screen_drawn_ = true;
    // Under a folded layer that adds light, a subtractive or multiplying draw takes two passes.
    const bool twice =
        targets_.empty() && shade_adds() && (blend() == Blend::subtractive || blend() == Blend::multiply);
    fill_ += twice ? 2 * area : area;
}

void Renderer::meter_clear() {
    double x0, y0, x1, y1;
    meter_clip(x0, y0, x1, y1);
    if (targets_.empty()) screen_drawn_ = true;
    // Counts the clip rectangle once, whatever the blend mode; in the world that is the port, not
    // the whole screen.
    if (x1 > x0 && y1 > y0) fill_ += (x1 - x0) * (y1 - y0);
}

void Renderer::cover_band(double y0, double y1) {
    // Bands past the limit are dropped, which costs only extra drawing under them, since covers
    // just leave pixels out.
    if (cover_count_ >= max_covers || !std::isfinite(y0) || !std::isfinite(y1) || !(y1 > y0)) return;
    cover_y0_[cover_count_] = y0;
    cover_y1_[cover_count_] = y1;
    ++cover_count_;
}

// Splits each part, band by band, into the piece before the band and the piece after it. A part
// from screen y 100 to 300 under a band from 150 to 200 keeps the shares 0 to 0.25 and 0.5 to 1;
// if it shows frame rows 0 to 40, those are rows 0 to 10 and 20 to 40. Returns false once nothing
// remains.
bool Renderer::leave_out_covers(SpriteQuad& q) const {
    // Only the world's pictures on the screen, through an unturned view.
    if (cover_count_ == 0 || !meter_in_world_ || !targets_.empty() || meter_map_.b != 0 || meter_map_.c != 0)
        return true;
    const double eps = 1e-9;
    for (int c = 0; c < cover_count_; ++c) {
        // Collected apart from q, since one part can become two and would overwrite parts not yet
        // read. The next band then cuts what this one left.
        SpriteQuad::Part kept[SpriteQuad::max_parts];
        int n = 0;
        bool overflow = false;
        for (int k = 0; k < q.count && !overflow; ++k) {
            const SpriteQuad::Part& p = q.parts[k];
            double sx[4], sy[4];
            for (int i = 0; i < 4; ++i) meter_to_pixels(p.px[i], p.py[i], sx[i], sy[i]);
            const double du = p.right - p.left, dv = p.bottom - p.top;
            // Square to the view: the screen's y follows the frame's v (or its u) alone.
            const bool along_v = std::abs(sy[1] - sy[0]) < eps && std::abs(sy[2] - sy[3]) < eps;
            // Holds for a picture turned by a quarter, where the frame's columns run down the
            // screen instead of its rows.
            const bool along_u = std::abs(sy[3] - sy[0]) < eps && std::abs(sy[2] - sy[1]) < eps;
            // A part at a slant cannot be cut by a level band into pieces of its own shape, so it
            // stays whole.
            if (!(du > 0) || !(dv > 0) || (!along_v && !along_u)) {
                kept[n++] = p;
                continue;
            }
            // The frame's coordinate that runs down the screen, from y0 at its start to y1 at its end.
            const double ya = sy[0], yb = along_v ? sy[3] : sy[1];
            // In a flipped picture ya lies below yb, so the ends are sorted for the test, while
            // the shares keep counting from the first corner.
            const double lo = std::min(ya, yb), hi = std::max(ya, yb);
            if (hi <= cover_y0_[c] || lo >= cover_y1_[c]) {
                kept[n++] = p;
                continue;
            }
            // The share of the part (0 to 1 from its first corner) outside the band: before it and after it.
            auto share = [&](double y) { return std::clamp((y - ya) / (yb - ya), 0.0, 1.0); };
            const double s0 = share(cover_y0_[c]), s1 = share(cover_y1_[c]);
            // In a flipped picture the band's lower edge gives the smaller share, so the two are
            // sorted. A band reaching past the part is clamped to 0 or 1, which leaves an empty
            // piece on that side.
            const double cut_a = std::min(s0, s1), cut_b = std::max(s0, s1);
            for (const auto& [from, to] : {std::pair{0.0, cut_a}, std::pair{cut_b, 1.0}}) {
                if (!(to - from > 1e-12)) continue;
                if (n >= SpriteQuad::max_parts) {
                    overflow = true;
                    break;
                }
                SpriteQuad::Part out = p;
                // Corners 0-1 run along u, 0-3 along v.
                const int far_a = along_v ? 3 : 1, far_b = along_v ? 2 : 2;
                const int near_a = 0, near_b = along_v ? 1 : 3;
                auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
                const double ax = p.px[near_a], ay = p.py[near_a], bx = p.px[near_b], by = p.py[near_b];
                const double cx = p.px[far_b], cy = p.py[far_b], dx = p.px[far_a], dy = p.py[far_a];
                // near_a -> far_a and near_b -> far_b are the edges the cut runs across.
                out.px[near_a] = lerp(ax, dx, from);
                out.py[near_a] = lerp(ay, dy, from);
                out.px[far_a] = lerp(ax, dx, to);
                out.py[far_a] = lerp(ay, dy, to);
                out.px[near_b] = lerp(bx, cx, from);
                out.py[near_b] = lerp(by, cy, from);
                out.px[far_b] = lerp(bx, cx, to);
                out.py[far_b] = lerp(by, cy, to);
                // The frame's edges move by the same shares as the corners, so the remaining
                // pixels stay where they were instead of stretching.
                if (along_v) {
                    out.top = lerp(p.top, p.bottom, from);
                    out.bottom = lerp(p.top, p.bottom, to);
                } else {
                    out.left = lerp(p.left, p.right, from);
                    out.right = lerp(p.left, p.right, to);
                }
                kept[n++] = out;
            }
        }
        if (overflow) return true;  // drawn as it was: a few pixels more, never fewer
        q.count = n;
        for (int k = 0; k < n; ++k) q.parts[k] = kept[k];
        if (n == 0) return false;
    }
    return true;
}

// Alpha 0.001 gives 0.255 steps and rounds to none, while 0.002 gives 0.51 and rounds to one. NaN
// counts as no alpha. With a shader selected the answer is always false.
bool Renderer::shows_nothing(double alpha) const {
    // At no alpha a picture adds nothing in any mode but alpha_one, which writes opacity;
    // an alpha that rounds to no step of opacity draws as none.
    return shader() == Shader::none && blend() != Blend::alpha_one &&
           !(std::isfinite(alpha) && std::lround(std::clamp(alpha, 0.0, 1.0) * 255) > 0);
}

bool Renderer::sprite_quad(const SpriteDraw& d, SpriteQuad& q) const {
    if (!sprites().valid(d.sprite)) return false;
    const SpriteInfo& info = sprites().info(d.sprite);
    q.index = wrap_frame(d.frame, info.frames);
    q.frame = info.placeholder ? nullptr : atlas().frame(d.sprite, q.index);
    q.count = 1;
    // Refers to parts[0], so the box written through it further down is already the first part of
    // q.
    SpriteQuad::Part& whole = q.parts[0];
    whole.left = whole.top = 0;
    whole.right = info.width;
    whole.bottom = info.height;
    if (shows_nothing(d.alpha)) return false;
    // Trimming relies on transparent pixels staying unseen, which holds only without a shader and
    // outside alpha_one.
    const bool plain = shader() == Shader::none && blend() != Blend::alpha_one;
    if (plain && q.frame && q.frame->known) {
        const AtlasFrame& f = *q.frame;
        if (f.right <= f.left || f.bottom <= f.top) return false;
        // The mask's rectangles serve only nearest-pixel sampling; with smoothing on, or with more
        // rectangles than q can hold, the single box is used.
        if (!smoothing() && f.has_parts && !f.parts.empty() &&
            f.parts.size() <= static_cast<std::size_t>(SpriteQuad::max_parts)) {
            q.count = static_cast<int>(f.parts.size());
            for (int i = 0; i < q.count; ++i) {
                const FrameRect& r = f.parts[static_cast<std::size_t>(i)];
                q.parts[i].left = r.left;
                q.parts[i].top = r.top;
                q.parts[i].right = r.right;
                q.parts[i].bottom = r.bottom;
            }
        } else {
            const int margin = smoothing() ? 1 : 0;
            // The margin stops at the frame's edges: visible columns 0 to 30 of a 64 wide frame
            // become 0 to 31.
            whole.left = std::max(0, f.left - margin);
            whole.top = std::max(0, f.top - margin);
            whole.right = std::min(info.width, f.right + margin);
            whole.bottom = std::min(info.height, f.bottom + margin);
        }
    }
    const double s = info.art_scale;
    for (int k = 0; k < q.count; ++k) {
        SpriteQuad::Part& p = q.parts[k];
        // The origin is taken off before scaling and turning, so it lands exactly on (d.x, d.y). A
        // 64 wide frame with origin 32, art scale 2 and x = 100 spans 36 to 164 when unturned.
        const double l = p.left - info.origin_x, r = p.right - info.origin_x;
        const double t = p.top - info.origin_y, b = p.bottom - info.origin_y;
        const double lx[4] = {l, r, r, l}, ly[4] = {t, t, b, b};
        for (int i = 0; i < 4; ++i) {
            turn_on_screen(lx[i] * s * d.xscale, ly[i] * s * d.yscale, d.angle, p.px[i], p.py[i]);
            p.px[i] += d.x;
            p.py[i] += d.y;
        }
    }
    return leave_out_covers(q);
}

void Renderer::meter(const SpriteDraw& d) {
    if (!sprites().valid(d.sprite)) return;
    SpriteQuad q;
    if (!sprite_quad(d, q)) return;
    for (int k = 0; k < q.count; ++k) meter_polygon(q.parts[k].px, q.parts[k].py, 4);
}

void Renderer::meter(const SpritePartDraw& d) {
    if (!sprites().valid(d.sprite)) return;
    const SpriteInfo& info = sprites().info(d.sprite);
    const double s = info.art_scale;
    // A left edge that is not finite counts as 0, and one outside the frame moves to its nearest
    // edge.
    const double l = std::clamp(std::isfinite(d.left) ? d.left : 0.0, 0.0, static_cast<double>(info.width));
    const double t = std::clamp(std::isfinite(d.top) ? d.top : 0.0, 0.0, static_cast<double>(info.height));
    // A width reaching past the frame is cut: from left 50 in a 64 wide frame, a width of 30
    // becomes 14.
    const double w = d.width > 0 ? std::min(d.width, info.width - l) : info.width - l;
    const double h = d.height > 0 ? std::min(d.height, info.height - t) : info.height - t;
    if (!(w > 0) || !(h > 0)) return;
    const double x1 = d.x + w * s * d.xscale, y1 = d.y + h * s * d.yscale;
    const double px[4] = {d.x, x1, x1, d.x}, py[4] = {d.y, d.y, y1, y1};
    meter_polygon(px, py, 4);
}

void Renderer::meter(const TiledDraw& d) {
    if (!sprites().valid(d.sprite)) return;
    const SpriteInfo& info = sprites().info(d.sprite);
    // Mirrored copies cover as much as plain ones, so only the size of the scale matters.
    const double tw = info.width * info.art_scale * std::abs(d.xscale);
    const double th = info.height * info.art_scale * std::abs(d.yscale);
    if (!(tw > 1e-3) || !(th > 1e-3) || !std::isfinite(tw + th + d.x + d.y)) return;
    if (!(d.area_w > 0) || !(d.area_h > 0)) {
        // The whole target, or one row or column of copies across it.
        if (d.htile && d.vtile) return meter_clear();
        // Far beyond the largest surface side yet finite, so the strip passes the finite test in
        // meter_polygon and the clip cuts it to the target.
        const double big = 1e7;
        const double x0 = d.htile ? -big : d.x, x1 = d.htile ? big : d.x + tw;
        const double y0 = d.vtile ? -big : d.y, y1 = d.vtile ? big : d.y + th;
        const double px[4] = {x0, x1, x1, x0}, py[4] = {y0, y0, y1, y1};
        return meter_polygon(px, py, 4);
    }
    // The same conditions under which sprite_quad uses a frame's mask rectangles.
    const bool masked = shader() == Shader::none && blend() != Blend::alpha_one && !smoothing();
    tiled_pieces(d, d.area_x, d.area_y, d.area_w, d.area_h, masked, [&](const TiledPiece& p) {
        const double px[4] = {p.x0, p.x1, p.x1, p.x0}, py[4] = {p.y0, p.y0, p.y1, p.y1};
        meter_polygon(px, py, 4);
    });
}

void Renderer::meter(const QuadDraw& d) {
    if (!sprites().valid(d.sprite)) return;
    double px[4], py[4];
    // The corners must follow one another round the outline, since in a crossed order parts of the
    // area would cancel out.
    for (int i = 0; i < 4; ++i) {
        px[i] = d.corners[i].x;
        py[i] = d.corners[i].y;
    }
    meter_polygon(px, py, 4);
}

void Renderer::meter(const RectDraw& d) {
    const double x1 = std::min(d.x1, d.x2), x2 = std::max(d.x1, d.x2);
    const double y1 = std::min(d.y1, d.y2), y2 = std::max(d.y1, d.y2);
    auto strip = [&](double ax, double ay, double bx, double by) {
        const double px[4] = {ax, bx, bx, ax}, py[4] = {ay, ay, by, by};
        meter_polygon(px, py, 4);
    };
    // An outline at most 2 pixels across has no inside left, so it counts as a filled rectangle.
    if (!d.outline || x2 - x1 <= 2 || y2 - y1 <= 2) return strip(x1, y1, x2, y2);
    strip(x1, y1, x2, y1 + 1);
    strip(x1, y2 - 1, x2, y2);
    // The side strips leave out the rows of the top and bottom strips, so corners count once: a 10
    // by 10 outline is 10 + 10 + 8 + 8 = 36 pixels.
    strip(x1, y1 + 1, x1 + 1, y2 - 1);
    strip(x2 - 1, y1 + 1, x2, y2 - 1);
}

void Renderer::meter(const LineDraw& d) {
    const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
    const double len = std::hypot(dx, dy);
    // A line without length has no direction, and dividing by len would fail.
    if (!(len > 1e-9) || !(d.width > 0)) return;
    // Half the width, at right angles to the line. From (0, 0) to (10, 0) at width 2 the quad runs
    // from y -1 to 1 and covers 20 pixels.
    const double nx = -dy / len * d.width / 2, ny = dx / len * d.width / 2;
    const double px[4] = {d.x1 + nx, d.x2 + nx, d.x2 - nx, d.x1 - nx};
    const double py[4] = {d.y1 + ny, d.y2 + ny, d.y2 - ny, d.y1 - ny};
    meter_polygon(px, py, 4);
}

void Renderer::meter(const CircleDraw& d) {
    if (!(d.radius > 0) || !std::isfinite(d.radius)) return;
    // Three quarters of the radius, kept within 16 to 128 pieces: radius 40 gives 30, radius 10
    // gives 16. Clamping before the cast keeps a huge radius within int.
    const int n = static_cast<int>(std::clamp(std::ceil(d.radius * 0.75), 16.0, 128.0));
    const double step = 2 * std::numbers::pi / n;
    for (int i = 0; i < n; ++i) {
        const double a0 = i * step, a1 = (i + 1) * step;
        const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        if (d.outline) {
            // A ring one pixel wide, centred on the radius; below radius 0.5 its inner edge stays
            // at the centre.
            const double ri = std::max(0.0, d.radius - 0.5), ro = d.radius + 0.5;
            const double px[4] = {d.x + c0 * ro, d.x + c1 * ro, d.x + c1 * ri, d.x + c0 * ri};
            const double py[4] = {d.y + s0 * ro, d.y + s1 * ro, d.y + s1 * ri, d.y + s0 * ri};
            meter_polygon(px, py, 4);
        } else {
            // Triangles from the centre meet along their sides without overlapping, so their sum
            // is the area of the disc's polygon.
            const double px[3] = {d.x, d.x + c0 * d.radius, d.x + c1 * d.radius};
            const double py[3] = {d.y, d.y + s0 * d.radius, d.y + s1 * d.radius};
            meter_polygon(px, py, 3);
        }
    }
}

void Renderer::meter(const TextDraw& d) {
    if (d.text.empty() || !std::isfinite(d.x) || !std::isfinite(d.y)) return;
    FontBank& fb = fonts();
    // An unknown font is measured as font_text.
    const FontId font = fb.valid(d.font) ? d.font : font_text;
    const TextBlock b = layout_text(font, d.text, d.sep, d.wrap);
    const double top = block_offset_y(b, d.valign), box_h = fb.glyph_height(font);
    for (std::size_t li = 0; li < b.lines.size(); ++li) {
        if (!(b.lines[li].width > 0)) continue;
        const double x0 = line_offset_x(b, li, d.halign), x1 = x0 + b.lines[li].width;
        // Lines step by line_height but each box is glyph_height tall, so with tight spacing the
        // boxes overlap and the shared pixels count twice.
        const double y0 = top + static_cast<double>(li) * b.line_height, y1 = y0 + box_h;
        const double lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
        double px[4], py[4];
        for (int k = 0; k < 4; ++k) {
            // The block is scaled, then turned about the anchor, and moved to (d.x, d.y) last;
            // moving it earlier would swing the text about the scene's origin.
            turn_on_screen(lx[k] * d.xscale, ly[k] * d.yscale, d.angle, px[k], py[k]);
            px[k] += d.x;
            py[k] += d.y;
        }
        meter_polygon(px, py, 4);
    }
}

void Renderer::meter(const SurfaceDraw& d) {
    const SurfaceRecord* s = surface_record(d.surface);
    if (!s || s->lost || shows_nothing(d.alpha)) return;
    const double l = std::clamp(std::isfinite(d.left) ? d.left : 0.0, 0.0, static_cast<double>(s->w));
    const double t = std::clamp(std::isfinite(d.top) ? d.top : 0.0, 0.0, static_cast<double>(s->h));
    const double w = d.width > 0 ? std::min(d.width, s->w - l) : s->w - l;
    const double h = d.height > 0 ? std::min(d.height, s->h - t) : s->h - t;
    if (!(w > 0) || !(h > 0)) return;
    // The chosen part's own top left is the pivot and lands on (d.x, d.y), wherever the part lies
    // in the surface.
    const double lx[4] = {0, w * d.xscale, w * d.xscale, 0}, ly[4] = {0, 0, h * d.yscale, h * d.yscale};
    double px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        turn_on_screen(lx[i], ly[i], d.angle, px[i], py[i]);
        px[i] += d.x;
        py[i] += d.y;
    }
    meter_polygon(px, py, 4);
}

void Renderer::draw_tiled(SpriteId sprite, double frame, double x, double y, bool htile, bool vtile, double area_x,
                          double area_y, double area_w, double area_h, Colour tint, double alpha) {
    // The scales are not set and stay 1. A backend that overrides only draw_tiled_ext, as the null
    // one does, receives these draws there too.
    TiledDraw d;
    d.sprite = sprite;
    d.frame = frame;
    d.x = x;
    d.y = y;
    d.htile = htile;
    d.vtile = vtile;
    d.area_x = area_x;
    d.area_y = area_y;
    d.area_w = area_w;
    d.area_h = area_h;
    d.tint = tint;
    d.alpha = alpha;
    draw_tiled_ext(d);
}

// Lost surfaces are found as well, so callers that need the pixels must test `lost`. The pointer
// holds until that surface is freed; adding others does not move it.
const Renderer::SurfaceRecord* Renderer::surface_record(SurfaceId id) const {
    auto it = surfaces_.find(id);
    return it == surfaces_.end() ? nullptr : &it->second;
}

}  // namespace pelg::gfx
