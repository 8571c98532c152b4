#pragma once
// The colour ramp as entities use it: glowing midbosses and eyes, the ruins' fire walls,
// and the tints that show status effects. The shader (`sha_color_replace`, see
// platform/gfx/shaders.hpp) places each pixel's brightness on the range colorIn0 ..
// colorIn1 and gives it the colour at that place on the gradient colorOut0 .. colorOut1,
// moving with the phase.
//
// An entity that uses it keeps a `ColourRamp` (the eight uniform handles and its four
// colours), sets it up once (`shader_color_setup`, usually in its create handler),
// switches the output colours as it likes (`shader_change_color_range`) and draws its
// picture through it in its draw handler (`shader_draw_ramp`). Without the shader (the
// global `shader_enabled` 0) the picture is drawn tinted with colorOut0 instead.
#include "platform/gfx/draw.hpp"
#include "platform/gfx/renderer.hpp"

namespace pelg {

class Entity;

struct ColourRamp {
    // The shader's uniforms.
    gfx::UniformId u_colorIn0 = gfx::no_uniform;
    gfx::UniformId u_colorIn1 = gfx::no_uniform;
    gfx::UniformId u_colorOut0 = gfx::no_uniform;
    gfx::UniformId u_colorOut1 = gfx::no_uniform;
    gfx::UniformId u_colorPhase = gfx::no_uniform;
    gfx::UniformId u_colorRepeat = gfx::no_uniform;
    gfx::UniformId u_colorReflect = gfx::no_uniform;
    gfx::UniformId u_colorPerturb = gfx::no_uniform;
    // The entity's colours.
    gfx::Colour colorIn0 = gfx::c_black;
    gfx::Colour colorIn1 = gfx::c_white;
    gfx::Colour colorOut0 = gfx::c_white;
    gfx::Colour colorOut1 = gfx::c_white;
};

// Fetches the eight uniform handles; colorIn0 black, colorIn1 white, colorOut0 = out0,
// colorOut1 = out1.
void shader_color_setup(ColourRamp& ramp, gfx::Colour out0, gfx::Colour out1);

// Sets colorOut0 and colorOut1 only.
void shader_change_color_range(ColourRamp& ramp, gfx::Colour out0, gfx::Colour out1);

// Sends (red / 255, green / 255, blue / 255, alpha) to a four-number uniform.
void shader_set_uniform_color(gfx::UniformId uniform, gfx::Colour colour, double alpha);
void shader_set_uniform_rgba(gfx::UniformId uniform, double red, double green, double blue, double alpha);

// Selects the shader with the ramp's values: the input colours at alpha 1, colorOut0 at
// alpha0, colorOut1 at alpha1, the phase (milliseconds since the start divided by
// `phase_divisor`: 1000, or 3000 for a slower cycle), repeat 1, reflect 1, no
// perturbation. For entities that draw several pictures through the ramp themselves;
// they end with gfx::shader_reset().
void shader_ramp_select(const ColourRamp& ramp, double alpha0 = 1, double alpha1 = 1, double phase_divisor = 1000);

// The phase the ramp takes now: milliseconds since the start / divisor.
double shader_ramp_phase(double phase_divisor = 1000);

// Draws the entity's picture (its frame, position, scales and angle) through the ramp.
// With `shader_enabled` 1: first tinted colorOut0 at alpha0, then (smoothing switched
// off, and it stays off) once more as the picture draws itself, through the shader;
// normal drawing is restored. With `shader_enabled` 0: once, tinted colorOut0 at the
// entity's own alpha; alpha0 and alpha1 are not used.
void shader_draw_ramp(const Entity& entity, const ColourRamp& ramp, double alpha0, double alpha1);

// The tint of a status or a hit: `a` mixed toward `b` by t (held to 0..1), channel by channel
// to the nearest whole.
gfx::Colour tint_toward(gfx::Colour a, gfx::Colour b, double t);
// A foe's body tint: white, or poison's green while `status_poison` runs, toward red by its
// hit flash `tint_red`.
gfx::Colour status_tint(double status_poison, double tint_red);

}  // namespace pelg
