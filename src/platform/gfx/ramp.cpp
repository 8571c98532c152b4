/*
 * Draws a picture in two passes: a plain tinted copy first and, over it, a second copy recoloured
 * by the color_replace shader; with shaders disabled only the plain copy is drawn. ramp_begin
 * selects the shader and fills its uniforms but leaves it selected, so whoever calls it must call
 * shader_reset after drawing, as draw_sprite_ramp does.
 */
#include "platform/gfx/ramp.hpp"

namespace pelg::gfx {

void shader_set_uniform_colour(UniformId u, Colour c, double alpha) {
    shader_set_uniform_rgba(u, colour_get_red(c), colour_get_green(c), colour_get_blue(c), alpha);
}

void shader_set_uniform_rgba(UniformId u, double red, double green, double blue, double alpha) {
    // Only the colour parts run 0 to 255: red 51 is sent as 0.2, while alpha 0.5 is sent as 0.5.
    shader_set_uniform_f(u, static_cast<float>(red / 255), static_cast<float>(green / 255),
                         static_cast<float>(blue / 255), static_cast<float>(alpha));
}

void ramp_begin(const RampColours& c, double alpha0, double alpha1, double phase) {
    const Shader s = Shader::color_replace;
    shader_set(s);
    shader_set_uniform_colour(shader_get_uniform(s, "colorIn0"), c.in0, 1);
    shader_set_uniform_colour(shader_get_uniform(s, "colorIn1"), c.in1, 1);
    shader_set_uniform_colour(shader_get_uniform(s, "colorOut0"), c.out0, alpha0);
    shader_set_uniform_colour(shader_get_uniform(s, "colorOut1"), c.out1, alpha1);
    shader_set_uniform_f(shader_get_uniform(s, "colorPhase"), static_cast<float>(phase));
    shader_set_uniform_f(shader_get_uniform(s, "colorRepeat"), 1);
    shader_set_uniform_f(shader_get_uniform(s, "colorReflect"), 1);
    shader_set_uniform_f(shader_get_uniform(s, "colorPerturb"), 0);
}

void draw_sprite_ramp(const SpriteDraw& picture, const RampColours& c, double alpha0, double alpha1,
                      bool shader_enabled, double phase) {
    Renderer& r = renderer();
    SpriteDraw under = picture;
    under.tint = c.out0;
    if (!shader_enabled) {
        r.draw_sprite(under);
        return;
    }
    // Set after the early return, so the draw without shaders keeps the alpha the caller gave.
    under.alpha = alpha0;
    r.draw_sprite(under);
    texture_set_interpolation(false);
    ramp_begin(c, alpha0, alpha1, phase);
    r.draw_sprite(picture);
    shader_reset();
}

}  // namespace pelg::gfx
