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

// With PELG_SHADE defined (a layer folded into the draws, below), the vertex shader also
// gives the layer's own coordinates of each vertex, which are affine in its place on the
// screen, so that fragments only interpolate them: `u_shade_mx` and `u_shade_my` map
// normalised device coordinates to the layer's space. For rectangles it gives each
// rectangle's unit coordinates and the two affine gradients of its two triangles; for a surface
// its texture coordinates.
constexpr const char* vertex_source = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_col;
attribute float a_mode;
uniform mat4 u_proj;
varying vec2 v_uv;
varying vec4 v_col;
varying float v_mode;
#ifdef PELG_SHADE
uniform vec3 u_shade_mx;
uniform vec3 u_shade_my;
#if PELG_SHADE < 2
varying vec2 v_shade;
#if PELG_SHADE == 0
uniform vec4 u_shade_frame;
varying vec2 v_shade_tc;
#endif
#else
uniform vec4 u_shade_rect[2];
uniform vec3 u_shade_corner[8];
varying vec4 v_shade_uv;
varying vec3 v_shade_upper0;
varying vec3 v_shade_lower0;
varying vec3 v_shade_upper1;
varying vec3 v_shade_lower1;
vec2 shade_unit(vec2 p, vec4 r) {
    return (p - r.xy) / max(r.zw - r.xy, vec2(1e-6));
}
#endif
#endif
void main() {
    v_uv = a_uv;
    v_col = a_col;
    v_mode = a_mode;
    gl_Position = u_proj * vec4(a_pos, 0.0, 1.0);
#ifdef PELG_SHADE
    vec3 n = vec3(gl_Position.xy, 1.0);
    vec2 p = vec2(dot(u_shade_mx, n), dot(u_shade_my, n));
#if PELG_SHADE < 2
    v_shade = p;
#if PELG_SHADE == 0
    v_shade_tc = (u_shade_frame.xy + p) * u_shade_frame.zw;
#endif
#else
    vec2 uv0 = shade_unit(p, u_shade_rect[0]);
    vec2 uv1 = shade_unit(p, u_shade_rect[1]);
    v_shade_uv = vec4(uv0, uv1);
    vec3 a = u_shade_corner[0], b = u_shade_corner[1], c = u_shade_corner[2], d = u_shade_corner[3];
    v_shade_upper0 = a + (b - a) * uv0.x + (c - b) * uv0.y;
    v_shade_lower0 = a + (c - d) * uv0.x + (d - a) * uv0.y;
    a = u_shade_corner[4];
    b = u_shade_corner[5];
    c = u_shade_corner[6];
    d = u_shade_corner[7];
    v_shade_upper1 = a + (b - a) * uv1.x + (c - b) * uv1.y;
    v_shade_lower1 = a + (c - d) * uv1.x + (d - a) * uv1.y;
#endif
#endif
}
)";

// A layer folded into the draws under it (ShadeLayer), with PELG_SHADE defined as the
// layer's kind (one program per kind, so that each fragment does its kind's work only): `shaded`
// takes a premultiplied colour to what it becomes with the layer over it. The fragment's
// place in the layer's own space (surface or frame texels) comes from the vertex shader, and
// for a surface its texture coordinates too (sampled at the nearest texel, which the renderer
// sets for the layer's texture). A
// surface (kind 0, premultiplied) or a picture (kind 1, straight alpha, tinted) at the
// nearest texel adds its colour and keeps one minus its opacity of what is under it;
// rectangles (kind 2) keep one minus their colour, which runs between their corners over the
// two triangles a rectangle is drawn as (a rectangle not in use has black corners, which keep
// everything). `u_shade_use`: x the kept share applies (normal and additive draws), y the added
// colour does (normal draws), z 1 or 2 the second pass of a subtractive or multiplying draw,
// which adds the layer's colour times what the draw took away.
#define PELG_SHADE_CODE                                                                              \
    "#ifdef PELG_SHADE\n"                                                                            \
    "uniform vec3 u_shade_use;\n"                                                                    \
    "#if PELG_SHADE < 2\n"                                                                           \
    "uniform sampler2D u_shade_tex;\n"                                                               \
    "uniform vec4 u_shade_clip;\n"                                                                   \
    "uniform vec4 u_shade_frame;\n"                                                                  \
    "uniform vec4 u_shade_tint;\n"                                                                   \
    "varying vec2 v_shade;\n"                                                                        \
    "#if PELG_SHADE == 0\n"                                                                          \
    "varying vec2 v_shade_tc;\n"                                                                     \
    "#endif\n"                                                                                       \
    "#else\n"                                                                                        \
    "varying vec4 v_shade_uv;\n"                                                                     \
    "varying vec3 v_shade_upper0;\n"                                                                 \
    "varying vec3 v_shade_lower0;\n"                                                                 \
    "varying vec3 v_shade_upper1;\n"                                                                 \
    "varying vec3 v_shade_lower1;\n"                                                                 \
    "#endif\n"                                                                                       \
    "vec4 shaded(vec4 c) {\n"                                                                        \
    "    vec3 add = vec3(0.0);\n"                                                                    \
    "#if PELG_SHADE < 2\n"                                                                           \
    "    vec2 p = v_shade;\n"                                                                        \
    "    vec2 lo = step(u_shade_clip.xy, p) * (vec2(1.0) - step(u_shade_clip.zw, p));\n"             \
    "    float inside = lo.x * lo.y;\n"                                                              \
    "#if PELG_SHADE == 0\n"                                                                          \
    "    vec4 t = texture2D(u_shade_tex, v_shade_tc);\n"                                             \
    "#else\n"                                                                                        \
    "    vec4 t = texture2D(u_shade_tex, (u_shade_frame.xy + floor(p) + 0.5) * u_shade_frame.zw);\n" \
    "#endif\n"                                                                                       \
    "#if PELG_SHADE == 1\n"                                                                          \
    "    float a = t.a * u_shade_tint.a;\n"                                                          \
    "    vec3 lit = t.rgb * u_shade_tint.rgb * a;\n"                                                 \
    "#else\n"                                                                                        \
    "    float a = t.a;\n"                                                                           \
    "    vec3 lit = t.rgb;\n"                                                                        \
    "#endif\n"                                                                                       \
    "    add = lit * inside;\n"                                                                      \
    "    vec3 keep = vec3(1.0 - a * inside);\n"                                                      \
    "#else\n"                                                                                        \
    "    vec4 uv = v_shade_uv;\n"                                                                    \
    "    vec4 in4 = step(vec4(0.0), uv) * (vec4(1.0) - step(vec4(1.0), uv));\n"                      \
    "    vec3 g0 = mix(v_shade_lower0, v_shade_upper0, step(uv.y, uv.x));\n"                         \
    "    vec3 g1 = mix(v_shade_lower1, v_shade_upper1, step(uv.w, uv.z));\n"                         \
    "    vec3 keep = (vec3(1.0) - clamp(g0, 0.0, 1.0) * (in4.x * in4.y)) *\n"                        \
    "                (vec3(1.0) - clamp(g1, 0.0, 1.0) * (in4.z * in4.w));\n"                         \
    "#endif\n"                                                                                       \
    "    vec3 rgb = mix(c.rgb, keep * c.rgb, u_shade_use.x) + add * c.a * u_shade_use.y;\n"          \
    "    vec3 taken = mix(c.rgb, vec3(c.a) - c.rgb, step(1.5, u_shade_use.z));\n"                    \
    "    return mix(vec4(rgb, c.a), vec4(add * taken, 0.0), step(0.5, u_shade_use.z));\n"            \
    "}\n"                                                                                            \
    "#else\n"                                                                                        \
    "#define shaded(c) (c)\n"                                                                        \
    "#endif\n"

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
    "}\n" PELG_SHADE_CODE                                                     \
    "vec4 finish(vec4 c) {\n"                                                 \
    "    float a = clamp(c.a, 0.0, 1.0);\n"                                   \
    "    return shaded(vec4(c.rgb * a, mix(a, 1.0, u_alpha_one)));\n"         \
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

constexpr const char* pictures_source = PELG_PRECISION PELG_SHADE_CODE R"(
uniform sampler2D u_tex;
void main() {
    vec4 c = texture2D(u_tex, v_uv) * v_col;
    gl_FragColor = shaded(vec4(c.rgb * c.a, c.a));
}
)";

#undef PELG_PRECISION
#undef PELG_PRELUDE
#undef PELG_SHADE_CODE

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

const char* shade_definition(int kind) {
    switch (kind) {
    case 0:
        return "#define PELG_SHADE 0\n";
    case 1:
        return "#define PELG_SHADE 1\n";
    default:
        return "#define PELG_SHADE 2\n";
    }
}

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
