/*
 * Picks random chances and spawn places, finds the ground that tiles cover or leave open, and runs
 * the life of a small ambient creature. Apart from one_in and percent, the free functions for
 * places, layers and grounds read the running scene. draw_tile_grounds and tile_ground_cover share
 * the test covers_own_ground, so a tile with a valid sheet is refused by one and taken up by the
 * other. An Ambient ages in on_step, and on_draw derives its fade from that age.
 */
#include "worlds/ambient.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/scene_facts.hpp"
#include "board/ground.hpp"
#include "board/tile.hpp"
#include "platform/gfx/atlas.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

bool one_in(int n) { return n <= 1 || rng().whole(0, n - 1) == 0; }

// The argument is in percent: 0.5 passes for random reals below 0.005, about once in 200 calls.
bool percent(double p) { return rng().real() < p / 100; }

// The 40 pixels lie within the margin of 80 that Ambient::on_step allows, so a creature made here
// is not removed for its starting place.
void side_edge_place(double& x, double& y) {
    const double w = rt().scene_state().width, h = rt().view().h;
    x = rng().whole(0, 1) == 0 ? -40 : w + 40;
    y = rng().real_range(50, h - 50);
}

void view_place(double& x, double& y) {
    const double w = rt().scene_state().width, h = rt().view().h;
    x = rng().real_range(50, w - 50);
    y = rng().real_range(50, h - 50);
}

double scroll_step(const board::Controller& c) { return c.world_speed + c.speed_bonus; }

// The bonus does not count here: with world_speed 0 and speed_bonus 2, scroll_step gives 2 but
// this is false.
bool scrolling(const board::Controller& c) { return c.world_speed > 0; }

void set_layer(int n, std::string_view picture, int w, int h, bool htiled, bool vtiled, double x, double y,
               bool front) {
    if (n < 0 || n >= background_count) return;
    Background& b = rt().scene_state().backgrounds[static_cast<std::size_t>(n)];
    b.sprite = sprites().get(picture, w, h, 1);
    b.htiled = htiled;
    b.vtiled = vtiled;
    b.x = x;
    b.y = y;
    b.visible = true;
    b.foreground = front;
}

namespace {
// Whether the tile draws its own ground, opaque and unscaled, where the ground under the
// board would lie.
bool covers_own_ground(const board::Tile& t, board::TileLook look, SpriteId s) {
    // A hidden or scaled tile, or a ground frame with see-through pixels, could leave gaps, so it
    // fails and draw_tile_grounds handles it.
    return look != board::TileLook::sea && look != board::TileLook::horde && t.visible && t.image_xscale == 1 &&
           t.image_yscale == 1 && gfx::frame_opaque(s, t.underlay);
}
}  // namespace

void draw_tile_grounds() {
    const board::TileLook look = board::tile_look_now();
    rt().each<board::Tile>([&](board::Tile& t) {
        const SpriteId s = board::tile_sheet_sprite(t.sheet);
        if (!sprites().valid(s) || covers_own_ground(t, look, s)) return;
        // A raised or scaled tile is not drawn exactly in its cell, so the cell test is trusted
        // for resting, unscaled tiles alone.
        if (t.height <= 0 && t.image_xscale == 1 && t.image_yscale == 1 && board::cell_under_status_band(t.x, t.y))
            return;
        const bool piece_over = look == board::TileLook::sea && !t.is_closed() && t.visible;
        if (t.image_xscale == 1 && t.image_yscale == 1)
            board::draw_ground_under_piece(s, t.underlay, piece_over ? t.piece_kind : -1, t.rotation, t.x,
                                           t.y - t.height);
        else
            gfx::draw_sprite_ext(s, t.underlay, t.x, t.y - t.height, t.image_xscale, t.image_yscale, 0, gfx::c_white,
                                 1);
    });
}

std::vector<SceneRect> tile_ground_cover() {
    std::vector<SceneRect> out;
    const board::TileLook look = board::tile_look_now();
    rt().each<board::Tile>([&](board::Tile& t) {
        const SpriteId s = board::tile_sheet_sprite(t.sheet);
        if (!sprites().valid(s) || !covers_own_ground(t, look, s)) return;
        const SpriteInfo& info = sprites().info(s);
        // With art_scale 1, width 32, origin 16 and the tile at x 100, the rectangle runs from 84
        // to 116; a height of 4 moves it up by 4.
        const double k = info.art_scale, yy = t.y - t.height;
        out.push_back({t.x - info.origin_x * k, yy - info.origin_y * k, t.x + (info.width - info.origin_x) * k,
                       yy + (info.height - info.origin_y) * k});
    });
    return out;
}

// For an area of 0 to 100 both ways and a cover with x 20 to 50, y 0 to 60, the bands are 0 to 60
// and 60 to 100. The first yields x 0 to 20 and 50 to 100, the second its whole width.
std::vector<SceneRect> uncovered_parts(const SceneRect& area, const std::vector<SceneRect>& cover) {
    std::vector<SceneRect> out;
    if (!(area.x1 > area.x0) || !(area.y1 > area.y0)) return out;
    // Bands between the rows where a cover starts or ends; in each, the gaps between covers.
    std::vector<double> ys = {area.y0, area.y1};
    for (const SceneRect& c : cover)
        for (double y : {c.y0, c.y1})
            if (y > area.y0 && y < area.y1) ys.push_back(y);
    std::sort(ys.begin(), ys.end());
    // unique removes equal neighbours only, hence the sort before it; a repeated edge would make a
    // band of no height.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<std::pair<double, double>> spans;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const double ya = ys[i], yb = ys[i + 1];
        spans.clear();
        for (const SceneRect& c : cover)
            if (c.y0 <= ya && c.y1 >= yb && c.x1 > area.x0 && c.x0 < area.x1)
                spans.emplace_back(std::max(c.x0, area.x0), std::min(c.x1, area.x1));
        std::sort(spans.begin(), spans.end());
        // x is how far the band is covered so far. The max below keeps a nested span from pulling
        // it back: after 0 to 50, a span of 10 to 20 leaves it at 50.
        double x = area.x0;
        for (const auto& [s0, s1] : spans) {
            if (s0 > x) out.push_back({x, ya, s0, yb});
            x = std::max(x, s1);
        }
        if (x < area.x1) out.push_back({x, ya, area.x1, yb});
    }
    return out;
}

// The random first frame keeps creatures with the same picture from animating in step.
void Ambient::take_picture(std::string_view name, int w, int h, int frames, double speed) {
    sprite_index = sprites().get(name, w, h, frames);
    image_speed = speed;
    if (frames > 1) image_index = static_cast<double>(rng().whole(0, frames - 1));
}

// Set x before calling, as the side is read from it. Leftward flight overwrites image_xscale with
// -1, so a scale of one's own has to come afterwards.
void Ambient::cross_from_side(double lo, double hi) {
    const double v = rng().real_range(lo, hi);
    const bool from_left = x < rt().scene_state().width / 2;
    set_motion(from_left ? v : -v, rng().real_range(-0.3, 0.3));
    if (!from_left) image_xscale = -1;
}

// The larger height is used because spawn places are taken from the view, which may be taller than
// the scene.
bool Ambient::outside_scene(double margin) const {
    const double w = rt().scene_state().width, h = std::max(rt().scene_state().height, rt().view().h);
    return x < -margin || x > w + margin || y < -margin || y > h + margin;
}

void Ambient::on_step() {
    age += 1;
    if (age > 10 && outside_scene(80)) {
        destroy();
        return;
    }
    if (age >= life) destroy();
}

void Ambient::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    double a = full_alpha;
    // With life 600 and fade_frames 10, the factor is 0.5 at age 5 and again at 595. Zero
    // fade_frames skips the division and shows full alpha throughout.
    if (fade_frames > 0) a *= std::clamp(std::min(age, life - age) / fade_frames, 0.0, 1.0);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                         a * image_alpha);
}

}  // namespace pelg::worlds
