/*
 * Maps each ambience to the function that makes its part, and gives those parts shared helpers for
 * their off-screen surfaces. A maker has to be registered before its part is asked for; an
 * ambience without one yields null.
 */
#include "board/scene_life.hpp"

#include <map>

#include "platform/gfx/draw.hpp"

namespace pelg::board {

namespace {
// The table lives inside the function so that it is built on first use, even when a registration
// runs during another file's static initialisation.
std::map<Ambience, SceneLifeMaker>& makers() {
    static std::map<Ambience, SceneLifeMaker> table;
    return table;
}
}  // namespace

bool register_scene_life(Ambience ambience, SceneLifeMaker make) {
    if (ambience == Ambience::none || !make) return false;
    return makers().emplace(ambience, make).second;
}

std::unique_ptr<SceneLife> make_scene_life(Ambience ambience) {
    auto it = makers().find(ambience);
    return it == makers().end() ? nullptr : it->second();
}

gfx::SurfaceId cleared_surface(gfx::Colour colour, double alpha) {
    const gfx::SurfaceId s = gfx::surface_create(256, 512);
    if (s != gfx::no_surface && gfx::surface_set_target(s)) {
        gfx::draw_clear_alpha(colour, alpha);
        gfx::surface_reset_target();
    }
    return s;
}

bool surface_ready(gfx::SurfaceId& s, gfx::Colour colour, double alpha) {
    if (s != gfx::no_surface && gfx::surface_exists(s)) return true;
    // A lost surface still has an old id, so it is released before a new one replaces it.
    free_surface(s);
    s = cleared_surface(colour, alpha);
    return false;
}

// Saves and restores the blend mode, colour and opacity, which later drawing shares.
void clear_status_band() {
    const gfx::Blend blend = gfx::draw_get_blend_mode();
    const gfx::Colour colour = gfx::draw_get_colour();
    const double alpha = gfx::draw_get_alpha();
    gfx::draw_set_blend_mode(gfx::Blend::subtractive);
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_set_alpha(1);
    gfx::draw_rectangle(0, 0, 256, 32, false);
    gfx::draw_set_blend_mode(blend);
    gfx::draw_set_colour(colour);
    gfx::draw_set_alpha(alpha);
}

void free_surface(gfx::SurfaceId& s) {
    if (s != gfx::no_surface) gfx::surface_free(s);
    s = gfx::no_surface;
}

}  // namespace pelg::board
