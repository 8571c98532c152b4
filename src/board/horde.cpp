#include "board/horde.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "state/board_globals.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

const KindNumber HordeBossRoom::kind_number = kind::horde_boss_room;

const KindNumber EvilHorde::kind_number = kind::evil_horde;

namespace {

using gfx::EmitterDistribution;
using gfx::EmitterShape;

const bool registered = [] {
    bool ok = register_kind<EvilHorde, Entity>({.fields = {field("edge_direction", &EvilHorde::edge_direction)}});
    ok = register_kind<HordeBossRoom, Entity>() && ok;
    return ok;
}();

constexpr double kBandHalfDepth = 30;   // the band reaches 30 pixels to either side of the edge
constexpr double kBandHalfWidth = 384;  // ... and 384 to either side of the middle along it
constexpr double kHandBeyond = 180;     // hands start this far beyond the edge
constexpr double kFaceInside = 64;      // faces appear this far inside it
// Along a side edge the smoke starts this far under the status band: half a puff and its
// drift, so no puff ever reaches over the band.
constexpr double kSmokeClear = 80;

// The scene's width and the view's height, kept to sane values so that a broken view
// never feeds a random range or a drawing loop with nonsense.
double scene_width() {
    const double w = rt().scene_state().width;
    return std::isfinite(w) && w > 0 ? std::min(w, 1e6) : 768;
}
double view_height() {
    const double h = rt().view().h;
    return std::isfinite(h) && h > 0 ? std::min(h, 1e6) : 1024;
}

// A random whole number from lo to hi (a real, taken down to a whole number).
double random_whole(double lo, double hi) {
    return static_cast<double>(rng().whole(static_cast<long long>(lo), static_cast<long long>(std::floor(hi))));
}

double random_wait() { return random_whole(horde_wait_min, horde_wait_max); }

// A point along the top or bottom edge: only the left five eighths of it, and a little
// beyond (k W / 8 + j, k 0..5, j 0..64).
double along_left_five_eighths(double w) {
    const double k = random_whole(0, 5);
    const double j = random_whole(0, 64);
    return k * w / 8 + j;
}

// The flow as one of 0, 90, 180, 270, or -1.
double flow_of(double direction) {
    const int side = side_of(direction);
    return side < 0 ? -1 : 90.0 * side;
}

// The Horde's smoke band drawn along one edge (0 right, 90 top, 180 left, 270 bottom):
// the picture's solid side (its box) lies beyond the edge, its ragged side reaches over
// the board.
void draw_band(double edge) {
    const SpriteId s = sprites().get("spr_horde_band", 32, 20, 1);
    if (!sprites().valid(s)) return;
    const SpriteInfo& info = sprites().info(s);
    const double tile = info.width * info.art_scale;
    const double solid = std::max(0.0, (info.box_bottom - info.box_top) * info.art_scale);
    if (!(tile >= 1) || !std::isfinite(solid)) return;
    const double w = scene_width(), h = view_height();
    const bool sideways = edge == 0 || edge == 180;
    const double length = sideways ? h : w;
    // Along a side edge the band starts under the status band.
    for (double u = sideways ? status_band : 0; u < length; u += tile) {
        if (edge == 90) gfx::draw_sprite_ext(s, 0, u, status_band - solid, 1, 1, 0, gfx::c_white, 1);
        else if (edge == 270) gfx::draw_sprite_ext(s, 0, u + tile, h + solid, 1, 1, 180, gfx::c_white, 1);
        else if (edge == 0) gfx::draw_sprite_ext(s, 0, w + solid, u, 1, 1, 270, gfx::c_white, 1);
        else if (edge == 180) gfx::draw_sprite_ext(s, 0, -solid, u + tile, 1, 1, 90, gfx::c_white, 1);
    }
}

// A face at a point; it turns itself out of the board at the flow edge.
HordeFace* make_face(double x, double y) { return rt().create<HordeFace>(x, y); }

}  // namespace

HordeHooks& horde_hooks() {
    static HordeHooks hooks;
    return hooks;
}

bool horde_edge(double direction, HordeEdge& out) {
    const double flow = flow_of(direction);
    if (flow < 0) return false;
    const double w = scene_width(), h = view_height();
    out = HordeEdge{};
    if (flow == 0 || flow == 180) {
        out.x = flow == 0 ? w : 0;
        out.y = h / 2;
        out.band_x1 = out.x - kBandHalfDepth;
        out.band_x2 = out.x + kBandHalfDepth;
        out.band_y1 = status_band + kSmokeClear;
        out.band_y2 = h;
    } else {
        out.x = w / 2;
        out.y = flow == 90 ? status_band : h;
        out.band_x1 = out.x - kBandHalfWidth;
        out.band_x2 = out.x + kBandHalfWidth;
        out.band_y1 = out.y - kBandHalfDepth;
        out.band_y2 = out.y + kBandHalfDepth;
    }
    return true;
}

// ---------------------------------------------------------------- the Horde at the flow edge

void EvilHorde::on_create() {
    depth = horde_band_depth;
    set_timer(kHandTimer, random_wait());
    set_timer(kFaceTimer, random_wait());
    set_timer(kEdgeTimer, 10);
}

void EvilHorde::on_scene_start() { smoke_ = particle_horde(*this); }

void EvilHorde::on_scene_end() { smoke_.free(); }

void EvilHorde::on_destroy() { smoke_.free(); }

void EvilHorde::set_band(double direction) {
    HordeEdge e;
    if (!horde_edge(direction, e)) return;
    smoke_.set_region(e.band_x1, e.band_x2, e.band_y1, e.band_y2, EmitterShape::rectangle, EmitterDistribution::even);
}

void EvilHorde::move_to_flow_edge() {
    HordeEdge e;
    if (!horde_edge(board_globals().world_direction, e)) return;
    x = e.x;
    y = e.y;
    edge_direction = flow_of(board_globals().world_direction);
    set_band(edge_direction);
}

void EvilHorde::spread_over_view() {
    smoke_.set_region(-kBandHalfDepth, scene_width() + kBandHalfDepth, -kBandHalfDepth, view_height() + kBandHalfDepth,
                      EmitterShape::rectangle, EmitterDistribution::even);
}

void EvilHorde::back_to_band() { set_band(edge_direction >= 0 ? edge_direction : board_globals().world_direction); }

void EvilHorde::on_timer(int n) {
    const double w = scene_width(), h = view_height();
    const double flow = flow_of(board_globals().world_direction);
    switch (n) {
    case kHandTimer: {
        // The tutorial level shows the Horde but never lets it reach for the hero.
        if (rt().scene() == scene::level_tutorial) return;
        if (flow == 0) rt().create<HordlingHand>(w + kHandBeyond, random_whole(0, h));
        else if (flow == 90) rt().create<HordlingHand>(along_left_five_eighths(w), -kHandBeyond);
        else if (flow == 180) rt().create<HordlingHand>(-kHandBeyond, random_whole(0, h));
        else if (flow == 270) rt().create<HordlingHand>(along_left_five_eighths(w), h + kHandBeyond);
        set_timer(kHandTimer, random_wait());
        break;
    }
    case kFaceTimer:
        if (flow == 0) make_face(w - kFaceInside, random_whole(0, h));
        else if (flow == 90) make_face(along_left_five_eighths(w), kFaceInside);
        else if (flow == 180) make_face(kFaceInside, random_whole(0, h));
        else if (flow == 270) make_face(along_left_five_eighths(w), h - kFaceInside);
        set_timer(kFaceTimer, random_wait());
        break;
    case kEdgeTimer:
        // A Horde made after its scene began has had no scene start: it builds its
        // smoke here, so its band still shows.
        if (!smoke_.exists()) smoke_ = particle_horde(*this);
        move_to_flow_edge();
        break;
    default:
        break;
    }
}

void EvilHorde::on_draw() {
    if (edge_direction >= 0) draw_band(edge_direction);
}

// ---------------------------------------------------------------- the Horde of the boss arenas

void HordeBossRoom::on_create() {
    depth = horde_band_depth;
    set_timer(kFaceTimer, random_wait());
    smoke_ = particle_horde(*this);
}

void HordeBossRoom::on_scene_end() { smoke_.free(); }

void HordeBossRoom::on_destroy() { smoke_.free(); }

void HordeBossRoom::on_step() {
    const double w = scene_width(), h = view_height();
    struct Band {
        double x1, x2, y1, y2;
    };
    // Right, top (just under the status band), left, bottom: the preset's own stream
    // goes on from the band set last, the bottom one.
    const Band bands[4] = {
        {w, w + kBandHalfDepth, status_band, h},
        {0, w, status_band - kBandHalfDepth, status_band},
        {-kBandHalfDepth, 0, status_band, h},
        {0, w, h, h + kBandHalfDepth},
    };
    for (const Band& b : bands) {
        smoke_.set_region(b.x1, b.x2, b.y1, b.y2, EmitterShape::rectangle, EmitterDistribution::even);
        smoke_.burst(-5);
    }
}

void HordeBossRoom::on_timer(int n) {
    if (n != kFaceTimer) return;
    const double w = scene_width(), h = view_height();
    const double top = status_band + kFaceInside;  // 192: under the status band
    HordeFace* face = nullptr;
    double angle = 0;
    switch (rng().whole(0, 3)) {
    case 0:
        face = make_face(w - kFaceInside, random_whole(top, h - kFaceInside));
        angle = 0;
        break;
    case 1:
        face = make_face(random_whole(kFaceInside, w - kFaceInside), top);
        angle = 90;
        break;
    case 2:
        face = make_face(kFaceInside, random_whole(top, h - kFaceInside));
        angle = 180;
        break;
    default:
        face = make_face(random_whole(kFaceInside, w - kFaceInside), h - kFaceInside);
        angle = 270;
        break;
    }
    if (face) face->angle = angle;
    set_timer(kFaceTimer, random_wait());
}

void HordeBossRoom::on_draw() {
    for (double edge : {0.0, 90.0, 180.0, 270.0}) draw_band(edge);
}

}  // namespace pelg::board
