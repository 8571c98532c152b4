/*
 * Darkens the cave view through a small surface from which lights are cut. In a frame, draw_before
 * lights the surface and tries to fold it into the world's drawing; draw_overlay then closes the
 * fold or draws the darkness itself. The flags lit_ and folded_ carry the outcome from the first
 * to the second, so that order matters. The foes, crystals and fireballs that shine are found by
 * name and their radius is read as a registered field, so their classes are not needed here.
 */
#include "worlds/cave/cave_life.hpp"

#include <cmath>
#include <string_view>

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "state/played_world.hpp"
#include "state/settings_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_creatures.hpp"

namespace pelg::worlds {

namespace {
const bool registered =
    board::register_scene_life(board::Ambience::cave, [] { return std::unique_ptr<board::SceneLife>(new CaveLife); });

// A missing or non-numeric field gives the fallback; with 0 for a light radius, light_darkness
// passes that light over.
double field_or(const Entity& e, std::string_view name, double fallback) {
    const auto v = e.get_field(name);
    return v && v->is_number() ? v->number() : fallback;
}
}  // namespace

// The endless run is tested first, so difficulty has no say there. A result of 0 leaves the hero
// and his ghost without a light.
double cave_light_scale(double difficulty, bool endless) {
    if (endless) return 1;
    if (real_eq(difficulty, 1)) return 1.5;
    if (real_eq(difficulty, 2)) return 1.25;
    if (real_eq(difficulty, 3)) return 1;
    if (real_eq(difficulty, 4)) return 0.6;
    return 0;
}

std::vector<CaveLight> cave_lights(double hero_scale) {
    std::vector<CaveLight> out;
    const board::BoardPeers& peers = board::board_peers();
    for (KindNumber k : {peers.hero, peers.ghost})
        rt().each(k, [&](Entity& e) { out.push_back({e.x, e.y - 8, hero_scale, 1}); });
    for (std::string_view faint : {"enemy_bat", "enemy_spider", "midboss_spider"})
        each_named(faint, [&](Entity& e) { out.push_back({e.x, e.y - 8, 0.25, 0.3}); });
    for (std::string_view miner : {"enemy_dwarf", "enemy_crystal_eater"})
        each_named(miner, [&](Entity& e) { out.push_back({e.x, e.y - 8, field_or(e, "light_radius", 0), 1}); });
    each_named("cave_crystal", [&](Entity& e) { out.push_back({e.x, e.y, field_or(e, "light_radius", 0), 1}); });
    each_named("cave_big_crystal", [&](Entity& e) {
        // Whole crack stages 0, 1 and 2 give 6, 5 and 4 quarters, that is 1.5, 1.25 and 1 times
        // the radius, the same factors as in CaveBigCrystal::light_scale. Keep the two in step.
        const double damage = std::floor(e.image_index);
        out.push_back({e.x, e.y, field_or(e, "light_radius", 0) * (6 - damage) * 0.25, 1});
    });
    each_named("fireball", [&](Entity& e) { out.push_back({e.x, e.y - 8, 0.5, 1}); });
    return out;
}

void CaveLife::start(board::Controller&, board::LifeStart how) {
    if (how == board::LifeStart::own_scene) {
        // The old surface is released before its id is overwritten, so that a second start does
        // not leak it.
        board::free_surface(darkness);
        darkness = board::cleared_surface(cave_dark_colour, cave_dark_strength);
    }
}

void CaveLife::stop() { board::free_surface(darkness); }

void CaveLife::step(board::Controller&) {
    // Half a percent a step makes a sparkle about every 200 steps.
    if (!percent(0.5)) return;
    const double w = rt().scene_state().width, h = rt().scene_state().height;
    rt().create<Sparkle>(static_cast<double>(rng().whole(0, static_cast<long long>(w))),
                         static_cast<double>(rng().whole(0, static_cast<long long>(h))));
}

void CaveLife::draw_before(board::Controller&) {
    // Both flags are cleared before the early return, so draw_overlay does not act on the last
    // frame's outcome.
    lit_ = folded_ = false;
    // A missing surface is made again at the darkness's own turn, which shows it next frame.
    if (!gfx::surface_exists(darkness)) return;
    light_darkness();
    lit_ = true;
    gfx::ShadeLayer layer;
    layer.kind = gfx::ShadeLayer::Kind::surface;
    layer.overlay_w = rt().view().w;
    layer.overlay_h = rt().view().h;
    layer.surface = darkness_draw();
    folded_ = gfx::draw_shade_begin(layer);
}

void CaveLife::draw_overlay(board::Controller&) {
    const bool lit = lit_, folded = folded_;
    lit_ = folded_ = false;
    // The fold is ended only if it was begun. If ending it reports failure, the darkness is drawn
    // plainly below.
    if (folded && gfx::draw_shade_end()) return;
    if (!board::surface_ready(darkness, cave_dark_colour, cave_dark_strength)) return;
    // A surface lit in draw_before is not lit twice; one that was missing then gets its lights
    // here.
    if (!lit) light_darkness();
    gfx::draw_record(darkness_draw());
}

void CaveLife::light_darkness() {
    const bool endless = in_endless();
    const double hero_scale = cave_light_scale(settings_globals().difficulty, endless);
    const SpriteId light = sprites().get("spr_cave_light", 128, 128, 1);
    if (!gfx::surface_set_target(darkness)) return;
    // Clearing first removes the last frame's holes, which would otherwise stay as the lights
    // move.
    gfx::draw_clear_alpha(cave_dark_colour, cave_dark_strength);
    if (sprites().valid(light)) {
        gfx::draw_set_blend_mode(gfx::Blend::subtractive);
        for (const CaveLight& l : cave_lights(hero_scale)) {
            if (l.scale <= 0) continue;
            // Places are divided by 4 for the quarter-size surface, but the scale is not: the 128
            // pixel picture at scale 1 spans 512 pixels of the view.
            gfx::draw_sprite_ext(light, 0, l.x / 4, l.y / 4, l.scale, l.scale, 0, gfx::c_white, l.strength);
        }
        gfx::draw_set_blend_mode(gfx::Blend::normal);
    }
    // Without this and the blend reset above, later drawing would land in the surface or be
    // subtracted.
    gfx::surface_reset_target();
}

gfx::SurfaceDraw CaveLife::darkness_draw() const {
    // A quarter of the view's size in the surface covers the view at four times; the status
    // band lies over its top rows, which are left out.
    const View& v = rt().view();
    // The same band is cut from the surface and added to the place on screen, so the lights stay
    // in line: with a band of 80, surface row 20 lands at 80. Rounding the size up leaves no bare
    // strip at the right or bottom edge.
    const double band = board::status_band / 4;
    return gfx::surface_part_record(darkness, 0, band, std::ceil(v.w / 4), std::ceil(v.h / 4) - band, 0,
                                    board::status_band, 4, 4, gfx::c_white, 1);
}

}  // namespace pelg::worlds
