/*
 * Ties the heat rules to a running scene and paints their haze. Each step passes the heat, the
 * scroll state and the difficulty's rise to the heat code, and the overlay reads the resulting
 * heat back as its strength. The surface lives from the start of an own scene until the stop.
 */
#include "worlds/desert/desert_life.hpp"

#include <algorithm>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/played_world.hpp"
#include "state/settings_globals.hpp"
#include "worlds/desert/desert_heat.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::desert,
                                                   [] { return std::unique_ptr<board::SceneLife>(new DesertLife); });
}  // namespace

void DesertLife::start(board::Controller&, board::LifeStart how) {
    heat = 0;
    heat_text.clear();
    // Other starts reset the heat but keep the surface they find.
    if (how == board::LifeStart::own_scene) {
        board::free_surface(heat_surface);
        heat_surface = board::cleared_surface(gfx::c_black, 0);
    }
}

void DesertLife::step(board::Controller& c) {
    step_desert_heat(heat, heat_text, c.world_speed > 0, heat_rise(settings_globals().difficulty, in_endless()));
}

void DesertLife::stop() { board::free_surface(heat_surface); }

void DesertLife::draw_overlay(board::Controller&) {
    if (!board::surface_ready(heat_surface, gfx::c_black, 0)) return;
    // The strength is 1 at the dehydration mark. A heat of 1200 gives 0.5: the shimmer is shifted
    // by 4 pixels at alpha 0.325 and the after-image has alpha 0.5.
    const double h = heat / 2400;
    if (!gfx::surface_set_target(heat_surface)) return;
    gfx::draw_clear_alpha(gfx::c_black, 0);
    if (h > 0) {
        Entity* tile = shimmer_tile_.get();
        if (!tile) {
            tile = rt().first(board::Tile::kind_number);
            shimmer_tile_ = Ref<Entity>(tile);
        }
        const SpriteId shimmer = sprites().get("spr_desert_shimmer", 64, 64, 1);
        if (tile && sprites().valid(shimmer))
            gfx::draw_sprite_tiled_ext(shimmer, 0, tile->x + 8 * h, tile->y, 0.25, 0.25, gfx::c_white,
                                       std::min(1.0, 0.65 * h));
        if (board::Walker* hero = board::hero(); hero && sprites().valid(hero->sprite_index))
            gfx::draw_sprite_ext(hero->sprite_index, hero->image_index, hero->x / 4,
                                 (hero->y - hero->player_height) / 4, 0.25 * hero->image_xscale,
                                 0.25 * hero->image_yscale, hero->image_angle, gfx::c_red, std::min(1.0, h));
    }
    // This comes before the return for a cold hero, since later drawing would otherwise still go
    // into the surface.
    gfx::surface_reset_target();
    if (h <= 0) return;
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    // Four times the size undoes the quarter scale used above.
    gfx::draw_surface_ext(heat_surface, 0, 0, 4, 4, 0, gfx::c_white, 1);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
}

// The pointer gives callers direct write access to the heat, so the next step limits whatever they
// store.
double* DesertLife::number_field(std::string_view name) {
    if (name == "heat") return &heat;
    return nullptr;
}

}  // namespace pelg::worlds
