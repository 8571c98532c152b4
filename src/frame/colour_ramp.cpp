/*
 * Draws sprites through a shader that replaces their colours with a ramp between two output
 * colours, and mixes the tints for hits and poison. A ramp must go through shader_color_setup once
 * before shader_ramp_select uses it, since the uniform handles are stored in it. shader_draw_ramp
 * is the complete path for an entity, with a plain tinted draw when shaders are switched off.
 */
#include "frame/colour_ramp.hpp"

#include <algorithm>
#include <cmath>

#include "state/settings_globals.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

void shader_color_setup(ColourRamp& ramp, gfx::Colour out0, gfx::Colour out1) {
    const gfx::Shader s = gfx::Shader::color_replace;
    ramp.u_colorIn0 = gfx::shader_get_uniform(s, "colorIn0");
    ramp.u_colorIn1 = gfx::shader_get_uniform(s, "colorIn1");
    ramp.u_colorOut0 = gfx::shader_get_uniform(s, "colorOut0");
    ramp.u_colorOut1 = gfx::shader_get_uniform(s, "colorOut1");
    ramp.u_colorPhase = gfx::shader_get_uniform(s, "colorPhase");
    ramp.u_colorRepeat = gfx::shader_get_uniform(s, "colorRepeat");
    ramp.u_colorReflect = gfx::shader_get_uniform(s, "colorReflect");
    ramp.u_colorPerturb = gfx::shader_get_uniform(s, "colorPerturb");
    // The input range runs from black to white, so the ramp is spread over the full brightness of
    // the picture.
    ramp.colorIn0 = gfx::c_black;
    ramp.colorIn1 = gfx::c_white;
    ramp.colorOut0 = out0;
    ramp.colorOut1 = out1;
}

// Changes only the output colours and keeps the handles and input range, so it suits a ramp that
// is already set up.
void shader_change_color_range(ColourRamp& ramp, gfx::Colour out0, gfx::Colour out1) {
    ramp.colorOut0 = out0;
    ramp.colorOut1 = out1;
}

void shader_set_uniform_color(gfx::UniformId uniform, gfx::Colour colour, double alpha) {
    shader_set_uniform_rgba(uniform, gfx::colour_get_red(colour), gfx::colour_get_green(colour),
                            gfx::colour_get_blue(colour), alpha);
}

void shader_set_uniform_rgba(gfx::UniformId uniform, double red, double green, double blue, double alpha) {
    // Colour channels arrive as 0 to 255 and leave as 0 to 1, so 255 becomes 1.0. Alpha is already
    // 0 to 1 and is passed on undivided.
    gfx::shader_set_uniform_f(uniform, static_cast<float>(red / 255), static_cast<float>(green / 255),
                              static_cast<float>(blue / 255), static_cast<float>(alpha));
}

double shader_ramp_phase(double phase_divisor) {
    // Written as a negated test so that NaN falls back to 1000 along with zero and negative
    // values. With 1000, 2500 milliseconds give a phase of 2.5.
    if (!(phase_divisor > 0)) phase_divisor = 1000;
    return (has_runtime() ? rt().millis() : 0.0) / phase_divisor;
}

// Leaves the shader selected for the caller's own draws, so the caller must reset it afterwards.
void shader_ramp_select(const ColourRamp& ramp, double alpha0, double alpha1, double phase_divisor) {
    gfx::shader_set(gfx::Shader::color_replace);
    shader_set_uniform_color(ramp.u_colorIn0, ramp.colorIn0, 1);
    shader_set_uniform_color(ramp.u_colorIn1, ramp.colorIn1, 1);
    shader_set_uniform_color(ramp.u_colorOut0, ramp.colorOut0, alpha0);
    shader_set_uniform_color(ramp.u_colorOut1, ramp.colorOut1, alpha1);
    gfx::shader_set_uniform_f(ramp.u_colorPhase, static_cast<float>(shader_ramp_phase(phase_divisor)));
    gfx::shader_set_uniform_f(ramp.u_colorRepeat, 1.0f);
    gfx::shader_set_uniform_f(ramp.u_colorReflect, 1.0f);
    gfx::shader_set_uniform_f(ramp.u_colorPerturb, 0.0f);
}

void shader_draw_ramp(const Entity& e, const ColourRamp& ramp, double alpha0, double alpha1) {
    if (e.sprite_index == no_sprite) return;
    // Without the shader a single draw tinted with the first output colour stands in for the ramp,
    // and alpha0 and alpha1 have no effect.
    if (settings_globals().shader_enabled != 1) {
        gfx::draw_sprite_ext(e.sprite_index, e.image_index, e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle,
                             ramp.colorOut0, e.image_alpha);
        return;
    }
    // A plain tinted copy goes underneath at alpha0, before the shader is selected; the ramped
    // picture is then drawn over it in the same place.
    gfx::draw_sprite_ext(e.sprite_index, e.image_index, e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle,
                         ramp.colorOut0, alpha0);
    gfx::texture_set_interpolation(false);
    shader_ramp_select(ramp, alpha0, alpha1);
    gfx::draw_sprite_ext(e.sprite_index, e.image_index, e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle,
                         e.image_blend, e.image_alpha);
    // Without this, whatever is drawn next would also be recoloured.
    gfx::shader_reset();
}

gfx::Colour tint_toward(gfx::Colour a, gfx::Colour b, double t) {
    // Unlike merge_colour, this limits t. A critical hit's tint of 1.5 therefore stays full red
    // until it has faded below 1.
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int ca, int cb) { return static_cast<int>(std::lround(ca + (cb - ca) * t)); };
    return gfx::make_colour_rgb(ch(gfx::colour_get_red(a), gfx::colour_get_red(b)),
                                ch(gfx::colour_get_green(a), gfx::colour_get_green(b)),
                                ch(gfx::colour_get_blue(a), gfx::colour_get_blue(b)));
}

gfx::Colour status_tint(double status_poison, double tint_red) {
    constexpr gfx::Colour poison_green = 65280;
    // Poison changes the colour that the red starts from. At tint_red 0.5 a healthy target gets
    // 255, 128, 128 and a poisoned one 128, 128, 0.
    return tint_toward(status_poison > 0 ? poison_green : gfx::c_white, gfx::c_red, tint_red);
}

}  // namespace pelg
