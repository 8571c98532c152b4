#include "worlds/tower/tower_life.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "board/board_geometry.hpp"
#include "state/board_globals.hpp"
#include "board/scene_facts.hpp"
#include "state/input_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered =
    board::register_scene_life(board::Ambience::tower, [] { return std::unique_ptr<board::SceneLife>(new TowerLife); });
const bool cloud_registered = register_kind<TowerCloud, Entity>();

// The floor's field: cell centres x 64 to 704 and y 320 to 960, 128 apart.
constexpr double floor_left = 64, floor_top = 320;
constexpr int floor_cells = 6;
constexpr double tower_sheet = 74;
}  // namespace

void TowerCloud::on_create() {
    take_picture("spr_tower_cloud", 40, 16, 1, 0);
    // 2 to 4 pixels a frame to the right, greyer toward dark grey (4210752) as the floors rise.
    set_motion(rng().real_range(2, 4), 0);
    const double f = std::clamp(board_globals().progress / 15, 0.0, 1.0);
    const auto grey = [f](double from) { return static_cast<int>(std::lround(from + (64 - from) * f)); };
    image_blend = gfx::make_colour_rgb(grey(255), grey(255), grey(255));
    life = 3000;
    fade_frames = 30;
    full_alpha = 0.85;
    depth = 25000;  // behind the floor
}

gfx::Colour tower_sky(double progress) {
    const double f = std::clamp(progress / 15, 0.0, 1.0);
    const auto mix = [f](double from, double to) { return static_cast<int>(std::lround(from + (to - from) * f)); };
    return gfx::make_colour_rgb(0, mix(255, 0), mix(255, 128));
}

void TowerLife::start(board::Controller&, board::LifeStart how) {
    holding_ = false;
    if (how == board::LifeStart::own_scene) {
        rt().scene_state().colour = gfx::Colour(16776960);
    }
}

namespace {
// The open air above the floor, between the status band and the floor's edge: four bands of
// the blue ramp, palest on the horizon, joined by a row of checker dither, darkening from the
// first floor's bright day toward night as the floors rise.
void draw_tower_air(double progress) {
    static constexpr gfx::Colour ramp[] = {
        gfx::make_colour_rgb(0xc8, 0xe8, 0xff), gfx::make_colour_rgb(0x7a, 0xb8, 0xf2),
        gfx::make_colour_rgb(0x3a, 0x76, 0xd1), gfx::make_colour_rgb(0x24, 0x43, 0x8c),
        gfx::make_colour_rgb(0x14, 0x1f, 0x4d), gfx::make_colour_rgb(0x0e, 0x0b, 0x14),
    };
    constexpr int last = static_cast<int>(std::size(ramp)) - 1;
    constexpr int bands = 4;
    constexpr double px = 4;  // one art pixel
    const View& v = rt().view();
    const double bottom = floor_top - 64;
    const double band = (bottom - v.y - board::status_band) / bands;
    const int shift = static_cast<int>(std::lround(std::clamp(progress / 15, 0.0, 1.0) * 2));
    const auto shade = [&](int k) { return ramp[std::clamp(shift + k, 0, last)]; };
    const gfx::Colour keep = gfx::draw_get_colour();
    for (int k = 0; k < bands; ++k) {
        const double y2 = bottom - band * k;
        const double y1 = k == bands - 1 ? v.y : y2 - band;  // the top band reaches behind the status band
        gfx::draw_set_colour(shade(k));
        gfx::draw_rectangle(v.x, y1, v.x + v.w, y2, false);
        if (k == 0) continue;
        // The dither row: every other art pixel of the band below reaches up into this one.
        gfx::draw_set_colour(shade(k - 1));
        for (double x = v.x; x < v.x + v.w; x += 2 * px) gfx::draw_rectangle(x, y2 - px, x + px, y2, false);
    }
    gfx::draw_set_colour(keep);
}
}  // namespace

void TowerLife::draw_under(board::Controller&) {
    if (rt().scene() != scene::level_tower) return;
    draw_tower_air(board_globals().progress);
    const SpriteId sheet = board::tile_sheet_sprite(tower_sheet);
    if (!sprites().valid(sheet)) return;
    for (int r = 0; r < floor_cells; ++r)
        for (int col = 0; col < floor_cells; ++col)
            gfx::draw_sprite(sheet, 4 + (r * 7 + col * 3) % 4, floor_left + 128.0 * col, floor_top + 128.0 * r);
}

void TowerLife::step(board::Controller& c) {
    const double progress = board_globals().progress;
    rt().scene_state().colour = tower_sky(progress);
    // The endless run's tower stage keeps its own pace and input.
    if (rt().scene() != scene::level_tower) return;
    if (rng().real() < progress / 300) rt().create<TowerCloud>(-160, 4.0 * static_cast<double>(rng().whole(32, 64)));
    c.world_speed = 0;
    // Input waits while the cracks spread, and comes back once when they are all shown.
    if (c.timer(2) > 0 || c.cracks_spreading == 1) {
        input_globals().control = 0;
        holding_ = true;
    } else if (holding_) {
        input_globals().control = 1;
        holding_ = false;
    }
}

}  // namespace pelg::worlds
