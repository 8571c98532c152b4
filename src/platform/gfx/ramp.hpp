#pragma once
// Drawing a picture through the colour ramp the way the game's glowing and status-tinted
// pictures do. The entity-level operations (setting up an entity's colour fields, drawing
// its own picture) wrap these with the entity's fields.
#include "platform/gfx/draw.hpp"
#include "platform/gfx/renderer.hpp"

namespace pelg::gfx {

// An entity's four ramp colours (colorIn0, colorIn1, colorOut0, colorOut1).
struct RampColours {
    Colour in0 = c_black, in1 = c_white;
    Colour out0 = c_white, out1 = c_white;
};

// Sends (red / 255, green / 255, blue / 255, alpha) to a four-number uniform.
void shader_set_uniform_colour(UniformId u, Colour c, double alpha);
void shader_set_uniform_rgba(UniformId u, double red, double green, double blue, double alpha);

// Selects the ramp with the game's values: the input colours at alpha 1, colorOut0 at
// alpha0, colorOut1 at alpha1, the phase, repeat 1, reflect 1, no perturbation.
void ramp_begin(const RampColours& c, double alpha0, double alpha1, double phase);

// Draws `picture` (its frame, position, scales, angle, tint and alpha) through the ramp.
// Without shaders it is drawn once, tinted out0, at its own alpha. With them it is drawn
// tinted out0 at alpha0, then smoothing is switched off (it stays off), then the picture
// is drawn again as it is, through the ramp (phase: milliseconds since the start / 1000),
// and normal drawing is restored.
void draw_sprite_ramp(const SpriteDraw& picture, const RampColours& c, double alpha0, double alpha1,
                      bool shader_enabled, double phase);

}  // namespace pelg::gfx
