#pragma once
// The game's GLSL ES 1.00 shaders and their uniforms.
//
// Colour ramp (`sha_color_replace`): each pixel's colour is placed on the input range
// "colorIn0" .. "colorIn1" (black to white: by its brightness) and replaced by the colour
// at the same place on the output gradient "colorOut0" .. "colorOut1", alpha included;
// transparent parts stay transparent. The place is shifted by "colorPhase", the gradient
// repeats "colorRepeat" times over the range and, with "colorReflect" 1, runs back and
// forth instead of jumping from its end to its start; "colorPerturb" adds that much
// random disturbance to the place.
//
// Wave: every row of the picture is shifted sideways by
// "waveAmplitude" * sin(row * "waveFrequency" + "wavePhase") texels (row in texels).
#include <array>
#include <span>
#include <string_view>

#include "platform/gfx/renderer.hpp"

namespace pelg::gfx {

struct UniformSpec {
    const char* name;
    int size;  // floats
    std::array<float, 4> initial;
};

// The uniforms of a shader, by slot.
std::span<const UniformSpec> shader_uniforms(Shader s);
int shader_uniform_slot(Shader s, std::string_view name);  // -1 when the shader has none of that name
const char* shader_name(Shader s);                         // "sha_color_replace", "sha_wave"
inline constexpr int shader_count = 3;                     // none included

// The GLSL sources. Every program shares the vertex shader; the fragment shaders share
// the texturing prelude (straight or premultiplied pictures, silhouettes, plain shapes).
const char* vertex_shader_source();
const char* fragment_shader_source(Shader s);
// A leaner fragment shader the renderer picks for a batch without a game shader that
// holds nothing but pictures with straight alpha (no silhouettes, shapes or surfaces).
const char* pictures_fragment_source();
// Put ahead of a fragment source, it builds the program that folds a layer of a kind (the
// number of ShadeLayer::Kind) into what it draws: the uniforms `u_shade_*`, which the
// renderer sets.
const char* shade_definition(int kind);

}  // namespace pelg::gfx
