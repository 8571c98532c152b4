#include "platform/gfx/shaders.hpp"

namespace pelg::gfx {

namespace {

constexpr UniformSpec ramp_uniforms[] = {
    {"colorIn0", 4, {0, 0, 0, 1}},     {"colorIn1", 4, {1, 1, 1, 1}},     {"colorOut0", 4, {0, 0, 0, 1}},
    {"colorOut1", 4, {1, 1, 1, 1}},    {"colorPhase", 1, {0, 0, 0, 0}},   {"colorRepeat", 1, {1, 0, 0, 0}},
    {"colorReflect", 1, {1, 0, 0, 0}}, {"colorPerturb", 1, {0, 0, 0, 0}},
};

constexpr UniformSpec wave_uniforms[] = {
    {"waveAmplitude", 1, {0, 0, 0, 0}},
    {"waveFrequency", 1, {0, 0, 0, 0}},
    {"wavePhase", 1, {0, 0, 0, 0}},
};

constexpr const char* vertex_source = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_col;
attribute float a_mode;
uniform mat4 u_proj;
varying vec2 v_uv;
varying vec4 v_col;
varying float v_mode;
void main() {
    v_uv = a_uv;
    v_col = a_col;
    v_mode = a_mode;
    gl_Position = u_proj * vec4(a_pos, 0.0, 1.0);
}
)";

// Vertex modes: 0 a picture with straight alpha, 1 its silhouette in the flat vertex
// colour, 2 a plain shape (no texture), 3 a picture with premultiplied alpha (surfaces).
// Every program writes premultiplied colour, which the blend modes expect.
#define PELG_PRELUDE                                                          \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"                                     \
    "precision highp float;\n"                                                \
    "#else\n"                                                                 \
    "precision mediump float;\n"                                              \
    "#endif\n"                                                                \
    "uniform sampler2D u_tex;\n"                                              \
    "uniform vec2 u_texel;\n"                                                 \
    "uniform float u_alpha_one;\n"                                            \
    "varying vec2 v_uv;\n"                                                    \
    "varying vec4 v_col;\n"                                                   \
    "varying float v_mode;\n"                                                 \
    "vec4 picture(vec2 uv) {\n"                                               \
    "    vec4 t = texture2D(u_tex, uv);\n"                                    \
    "    float silhouette = step(0.5, v_mode) * step(v_mode, 1.5);\n"         \
    "    float shape = step(1.5, v_mode) * step(v_mode, 2.5);\n"              \
    "    float premultiplied = step(2.5, v_mode);\n"                          \
    "    t = mix(t, vec4(1.0), shape);\n"                                     \
    "    t.rgb = mix(t.rgb, t.rgb / max(t.a, 1.0 / 255.0), premultiplied);\n" \
    "    t.rgb = mix(t.rgb, vec3(1.0), silhouette);\n"                        \
    "    return t * v_col;\n"                                                 \
    "}\n"                                                                     \
    "vec4 finish(vec4 c) {\n"                                                 \
    "    float a = clamp(c.a, 0.0, 1.0);\n"                                   \
    "    return vec4(c.rgb * a, mix(a, 1.0, u_alpha_one));\n"                 \
    "}\n"

constexpr const char* plain_source = PELG_PRELUDE R"(
void main() {
    gl_FragColor = finish(picture(v_uv));
}
)";

constexpr const char* ramp_source = PELG_PRELUDE R"(
uniform vec4 colorIn0;
uniform vec4 colorIn1;
uniform vec4 colorOut0;
uniform vec4 colorOut1;
uniform float colorPhase;
uniform float colorRepeat;
uniform float colorReflect;
uniform float colorPerturb;
float noise(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
    vec4 c = picture(v_uv);
    vec3 range = colorIn1.rgb - colorIn0.rgb;
    float len2 = dot(range, range);
    float place = 0.0;
    if (len2 > 0.0) place = clamp(dot(c.rgb - colorIn0.rgb, range) / len2, 0.0, 1.0);
    float p = place * colorRepeat + colorPhase + colorPerturb * (noise(gl_FragCoord.xy) - 0.5);
    if (colorReflect > 0.5) {
        p = mod(p, 2.0);
        if (p > 1.0) p = 2.0 - p;
    } else {
        p = fract(p);
    }
    vec4 o = mix(colorOut0, colorOut1, p);
    gl_FragColor = finish(vec4(o.rgb, o.a * c.a));
}
)";

constexpr const char* wave_source = PELG_PRELUDE R"(
uniform float waveAmplitude;
uniform float waveFrequency;
uniform float wavePhase;
void main() {
    vec2 uv = v_uv;
    float row = uv.y / u_texel.y;
    uv.x += waveAmplitude * u_texel.x * sin(row * waveFrequency + wavePhase);
    gl_FragColor = finish(picture(uv));
}
)";

// The lean program: what the plain program gives for a batch of pictures alone.
#define PELG_PRECISION                    \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n" \
    "precision highp float;\n"            \
    "#else\n"                             \
    "precision mediump float;\n"          \
    "#endif\n"                            \
    "varying vec2 v_uv;\n"                \
    "varying vec4 v_col;\n"

constexpr const char* pictures_source = PELG_PRECISION R"(
uniform sampler2D u_tex;
void main() {
    vec4 c = texture2D(u_tex, v_uv) * v_col;
    gl_FragColor = vec4(c.rgb * c.a, c.a);
}
)";

#undef PELG_PRECISION
#undef PELG_PRELUDE

}  // namespace

std::span<const UniformSpec> shader_uniforms(Shader s) {
    switch (s) {
    case Shader::color_replace:
        return ramp_uniforms;
    case Shader::wave:
        return wave_uniforms;
    case Shader::none:
        break;
    }
    return {};
}

int shader_uniform_slot(Shader s, std::string_view name) {
    auto list = shader_uniforms(s);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (name == list[i].name) return static_cast<int>(i);
    return -1;
}

const char* shader_name(Shader s) {
    switch (s) {
    case Shader::color_replace:
        return "sha_color_replace";
    case Shader::wave:
        return "sha_wave";
    case Shader::none:
        break;
    }
    return "";
}

const char* vertex_shader_source() { return vertex_source; }

const char* pictures_fragment_source() { return pictures_source; }

const char* fragment_shader_source(Shader s) {
    switch (s) {
    case Shader::color_replace:
        return ramp_source;
    case Shader::wave:
        return wave_source;
    case Shader::none:
        break;
    }
    return plain_source;
}

}  // namespace pelg::gfx
