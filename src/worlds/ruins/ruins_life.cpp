/*
 * Runs the ruins' ambience: fires launched at random, a pulsing red glow and walls of fire along
 * the top and bottom of the view. step() rolls for fires and moves the walls with the scroll.
 * Drawing goes through draw_before(), draw() and draw_overlay(), in that order: the first works
 * out the glow and wall frame the other two are about to show, so their steps of 0.1 must stay
 * equal. `folded_` carries from draw_before() to draw() whether a glow layer was begun.
 */
#include "worlds/ruins/ruins_life.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "board/tile.hpp"
#include "state/played_world.hpp"
#include "state/settings_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/atlas.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/ambient.hpp"

namespace pelg::worlds {

namespace {
// The fire walls' ramp: red to orange.
constexpr int fire_red = 255, fire_orange = 46335;
constexpr int launch_tries = 30;

const bool registered =
    board::register_scene_life(board::Ambience::ruins, [] { return std::unique_ptr<board::SceneLife>(new RuinsLife); });
}  // namespace

// The endless run ignores the difficulty and uses the rate of difficulty 3. A difficulty other
// than 1 to 4 gives 0.
double ruins_fire_percent(double difficulty, bool endless) {
    if (endless) return 0.2;
    if (real_eq(difficulty, 1)) return 0.1;
    if (real_eq(difficulty, 2)) return 0.15;
    if (real_eq(difficulty, 3)) return 0.2;
    if (real_eq(difficulty, 4)) return 0.3;
    return 0;
}

void launch_ruins_fire() {
    const KindNumber fire_kind = kind_number("ruins_fire");
    if (fire_kind == no_kind) return;
    const double w = rt().scene_state().width, h = rt().view().h;
    Entity* fire = rt().create(fire_kind, rng().real_range(128, w - 50), rng().whole(0, 1) == 0 ? 64 : h - 24);
    if (!fire) return;
    // Replaces the goal the fire set to its own place on creation; -1 stands for no goal found
    // yet.
    fire->set_field("goal_x", Value(-1.0));
    fire->set_field("goal_y", Value(-1.0));
    double gx = -1, gy = -1;
    for (int i = 0; i < launch_tries; ++i) {
        // One of eight directions. The sine is subtracted because y grows downwards: 90 degrees at
        // distance 200 aims 200 higher.
        const double angle = 45.0 * static_cast<double>(rng().whole(0, 7)) * M_PI / 180;
        const double dist = static_cast<double>(rng().whole(128, 384));
        const double tx = fire->x + std::cos(angle) * dist, ty = fire->y - std::sin(angle) * dist;
        if (rt().at_point(tx, ty, fire_kind, fire)) continue;
        board::Tile* t = board::tile_at(tx, ty);
        if (!t) continue;
        gx = t->x;
        gy = t->y;
        fire->set_field("goal_x", Value(gx));
        fire->set_field("goal_y", Value(gy));
        // The hop matches the fire's 50-frame glide: from 5, losing 0.2 a frame, the height peaks
        // at 65 and is back to 5 on frame 50, when landing sets it to 0.
        fire->set_field("z_speed", Value(5.0));
        break;
    }
    // No try found a free tile, so the fire goes rather than glide to -1, -1.
    if (gx < 0 || gy < 0) fire->destroy();
}

void RuinsLife::start(board::Controller&, board::LifeStart) {
    fire_alpha = 0.2;
    firewall_offset = firewall_index = 0;
    shader_color_setup(fire_ramp, gfx::Colour(fire_red), gfx::Colour(fire_orange));
}

void RuinsLife::step(board::Controller& c) {
    const int scene = rt().scene();
    const bool endless = in_endless();
    // The boss scene throws fires only while the boss exists; elsewhere they need a scrolling
    // board.
    const bool fires_now = scene == scene::level_ruins_boss ? rt().count(board::board_peers().boss) > 0 : scrolling(c);
    if (fires_now && percent(ruins_fire_percent(settings_globals().difficulty, endless))) launch_ruins_fire();
    // Wraps at the spacing of the wall copies, so the jump does not show: 190 + 4 becomes 2.
    if (scrolling(c)) firewall_offset = std::fmod(firewall_offset + scroll_step(c), 192);
}

gfx::SpriteDraw RuinsLife::glow_draw(double pulse) const {
    const SpriteId glow = sprites().get("spr_ruins_glow", 96, 128, 1);
    if (!sprites().valid(glow)) return {};
    // The opacity swings between 0.05 (pulse 1.5) and 0.15 (pulse 0.5). A full swing takes 2, so
    // wrapping the pulse at 2 leaves no jump.
    return gfx::sprite_stretched_record(glow, 0, 0, 0, rt().scene_state().width, rt().view().h, gfx::c_red,
                                        0.1 + 0.05 * std::sin(M_PI * pulse));
}

void RuinsLife::draw_before(board::Controller&) {
    // The walls of fire drawn in the overlay cover their opaque rows across the view.
    if (real_eq(settings_globals().shader_enabled, 1)) {
        const SpriteId wall = sprites().get("spr_ruins_fire_wall", 48, 24, 2);
        const SpriteInfo& info = sprites().info(wall);
        const gfx::AtlasFrame* f =
            sprites().valid(wall)
                ? gfx::atlas().frame(wall, gfx::wrap_frame(std::fmod(firewall_index + 0.1, 2), info.frames))
                : nullptr;
        const double w = rt().view().w, h = rt().view().h, tile = info.width * info.art_scale;
        // The five copies run from one tile left of the offset to four tiles right of it; the
        // bands count only if that spans the view.
        const bool across = firewall_offset - tile <= 0 && firewall_offset + 4 * tile >= w;
        double rows = 0;
        // Takes the deepest solid rectangle that starts at the frame's top left corner and fills
        // its whole width.
        if (f && across)
            for (const gfx::FrameRect& r : f->solid)
                if (r.left == 0 && r.top == 0 && r.right == info.width)
                    rows = std::max(rows, r.bottom * info.art_scale);
        if (rows > 0) {
            gfx::draw_cover_band(board::status_band, board::status_band + rows);
            gfx::draw_cover_band(h - rows, h);
        }
    }
    // The pulse steps at the glow's own turn; the layer begun here shows that step.
    gfx::ShadeLayer layer;
    layer.kind = gfx::ShadeLayer::Kind::picture;
    layer.world = true;
    layer.picture = glow_draw(std::fmod(fire_alpha + 0.1, 2));
    folded_ = sprites().valid(layer.picture.sprite) && gfx::draw_shade_begin(layer);
}

void RuinsLife::draw(board::Controller&) {
    fire_alpha = std::fmod(fire_alpha + 0.1, 2);
    const bool folded = folded_;
    // Cleared at once, so that a layer is ended only once for each begin.
    folded_ = false;
    // If no layer was begun, or ending it fails, the glow is drawn directly below.
    if (folded && gfx::draw_shade_end()) return;
    const gfx::SpriteDraw d = glow_draw(fire_alpha);
    if (sprites().valid(d.sprite)) gfx::draw_record(d);
}

void RuinsLife::draw_overlay(board::Controller&) {
    if (!real_eq(settings_globals().shader_enabled, 1)) return;
    const SpriteId wall = sprites().get("spr_ruins_fire_wall", 48, 24, 2);
    if (!sprites().valid(wall)) return;
    const bool smooth = gfx::texture_get_interpolation();
    // The old setting is put back at the end, so that later drawing keeps its own filtering.
    gfx::texture_set_interpolation(false);
    shader_ramp_select(fire_ramp, 1, 1);
    firewall_index = std::fmod(firewall_index + 0.1, 2);
    const double h = rt().view().h;
    for (int i = -1; i <= 3; ++i) {
        // With an offset of 50 the copies stand at -142, 50, 242, 434 and 626.
        const double x = firewall_offset + 192.0 * i;
        gfx::draw_sprite_ext(wall, firewall_index, x, 128, 1, 1, 0, gfx::c_white, 1);
        gfx::draw_sprite_ext(wall, firewall_index, x, h, 1, -1, 0, gfx::c_white, 1);
    }
    gfx::shader_reset();
    gfx::texture_set_interpolation(smooth);
}

// The pointer leads into this object and must not outlive it; other names give null.
double* RuinsLife::number_field(std::string_view name) {
    if (name == "firewall_offset") return &firewall_offset;
    if (name == "fire_alpha") return &fire_alpha;
    return nullptr;
}

}  // namespace pelg::worlds
