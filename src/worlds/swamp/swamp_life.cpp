/*
 * Registers a scene life for the swamp ambience, which the board then starts, steps, draws and
 * stops. Starting zeroes the phases and, in a scene of its own, makes the fog surface and the
 * border layers. Each step rolls for new mist and dragonflies and moves the borders, the water's
 * phase and the fog's drift; the overlay draw reads the drift and paints the fog afresh. River
 * pieces reach the water's phase by name through `number_field`.
 */
#include "worlds/swamp/swamp_life.hpp"

#include <cmath>

#include "board/board_peers.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/ambient.hpp"
#include "worlds/swamp/swamp_objects_and_ambience.hpp"

namespace pelg::worlds {

namespace {
const bool registered =
    board::register_scene_life(board::Ambience::swamp, [] { return std::unique_ptr<board::SceneLife>(new SwampLife); });
}  // namespace

void SwampLife::start(board::Controller&, board::LifeStart how) {
    image_add = fog_x = 0;
    water_frame_ = 0;
    if (how == board::LifeStart::own_scene) {
        // The old surface goes first, as the next line overwrites its id and it could no longer be
        // freed.
        board::free_surface(fog);
        fog = board::cleared_surface(swamp_fog_colour, swamp_fog_strength);
        set_layer(0, "spr_swamp_border_left", 11, 64, false, true, 0, 0, true);
        set_layer(1, "spr_swamp_border_right", 11, 64, false, true, rt().scene_state().width - 44, 0, true);
    }
}

void SwampLife::stop() { board::free_surface(fog); }

void SwampLife::step(board::Controller& c) {
    if (percent(5)) {
        double x = 0, y = 0;
        view_place(x, y);
        rt().create<SwampMist>(x, y);
    }
    if (percent(0.5) && rt().count(SwampDragonfly::kind_number) < swamp_dragonfly_cap) {
        double x = 0, y = 0;
        side_edge_place(x, y);
        rt().create<SwampDragonfly>(x, y);
    }
    auto& layers = rt().scene_state().backgrounds;
    layers[0].vspeed = layers[1].vspeed = scrolling(c) ? 1.2 * scroll_step(c) : 0;
    // The phase comes from the whole frame count, so no rounding builds up: it runs from 0 to 1.95
    // (frame 39 of 40) and starts again.
    water_frame_ = (water_frame_ + 1) % swamp_water_cycle;
    image_add = 2.0 * water_frame_ / swamp_water_cycle;
    fog_x = std::fmod(fog_x + 0.5, 128);
}

void SwampLife::draw_overlay(board::Controller&) {
    if (!board::surface_ready(fog, swamp_fog_colour, swamp_fog_strength)) return;
    if (!gfx::surface_set_target(fog)) return;
    gfx::draw_clear_alpha(swamp_fog_colour, swamp_fog_strength);
    const SpriteId texture = sprites().get("spr_swamp_fog", 64, 64, 1);
    if (sprites().valid(texture)) gfx::draw_sprite_tiled_ext(texture, 0, fog_x, 0, 0.25, 0.25, gfx::c_white, 0.3);
    const SpriteId sight = sprites().get("spr_swamp_sight", 64, 64, 1);
    if (sprites().valid(sight)) {
        // Subtracting the sight picture cuts the windows out of the fog already drawn; normal
        // blending must be back before the surface itself is drawn.
        gfx::draw_set_blend_mode(gfx::Blend::subtractive);
        const board::BoardPeers& peers = board::board_peers();
        for (KindNumber k : {peers.hero, peers.ghost})
            rt().each(k, [&](Entity& e) {
                gfx::draw_sprite_ext(sight, 0, e.x / 4, (e.y - 8) / 4, 2.5, 2.5, 0, gfx::c_white, 1);
            });
        gfx::draw_set_blend_mode(gfx::Blend::normal);
    }
    board::clear_status_band();
    gfx::surface_reset_target();
    gfx::draw_surface_ext(fog, 0, 0, 4, 4, 0, gfx::c_white, 1);
}

double* SwampLife::number_field(std::string_view name) {
    if (name == "image_add") return &image_add;
    if (name == "fog_x") return &fog_x;
    return nullptr;
}

}  // namespace pelg::worlds
