/*
 * Holds the GLSL text of the drawing programs as string constants and maps a `Shader` value to its
 * source, its name and its table of uniforms. Fragment sources are joined from shared macro text
 * at compile time. In the plain, ramp and wave sources, colour runs through `picture`, the
 * shader's own step, `finish` and then `shaded`; the lean source skips `picture` and `finish`.
 * Uniform tables fix slot numbers by their order, which the lookup functions share. Nothing here
 * calls GL or keeps changing state: callers get pointers and spans into constant data that lives
 * as long as the program.
 */
#include "platform/gfx/shaders.hpp"

namespace pelg::gfx {

namespace {

// The position of an entry is its slot, so reordering changes what `shader_uniform_slot` returns.
// Names and sizes mirror the declarations in `ramp_source`; a size of 1 means only the first of
// the four floats counts. With these initial values a colour becomes the grey of its mean: pure
// red is placed at 1/3 and comes out as 1/3 grey. `colorReflect` starting at 1 matters for white:
// its place is exactly 1, which reflection keeps at 1, while `fract` would turn it into 0 and so
// into black.
constexpr UniformSpec ramp_uniforms[] = {
    {"colorIn0", 4, {0, 0, 0, 1}},     {"colorIn1", 4, {1, 1, 1, 1}},     {"colorOut0", 4, {0, 0, 0, 1}},
    {"colorOut1", 4, {1, 1, 1, 1}},    {"colorPhase", 1, {0, 0, 0, 0}},   {"colorRepeat", 1, {1, 0, 0, 0}},
    {"colorReflect", 1, {1, 0, 0, 0}}, {"colorPerturb", 1, {0, 0, 0, 0}},
};

// An initial amplitude of 0 makes the shift zero whatever the frequency and phase are, so the
// picture is drawn in place until a caller sets it. Slots follow the order here, as in the ramp
// table.
constexpr UniformSpec wave_uniforms[] = {
    {"waveAmplitude", 1, {0, 0, 0, 0}},
    {"waveFrequency", 1, {0, 0, 0, 0}},
    {"wavePhase", 1, {0, 0, 0, 0}},
};

// The varyings must agree in name and type with those the fragment sources declare. The lean
// source leaves out `v_mode`, which is allowed because it doesn't read it. The mode travels as an
// interpolated float, so the vertices of one triangle need the same value; the fragment side tests
// it against half steps (0.5, 1.5, 2.5) instead of for equality, so small interpolation errors do
// no harm.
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

// A layer folded into the draws under it (ShadeLayer), with PELG_SHADE defined as the
// layer's kind (one program per kind, so that each fragment does its kind's work only): `shaded`
// takes a premultiplied colour to what it becomes with the layer over it. The fragment's
// place in the layer's own space (surface or frame texels, or the overlay's pixels for
// rectangles) is an affine map of gl_FragCoord. A surface (kind 0, premultiplied) or a
// picture (kind 1, straight alpha, tinted) at the nearest texel adds its colour and keeps
// one minus its opacity of what is under it; rectangles (kind 2) keep one minus their
// colour, which runs between their corners over the two triangles a rectangle is drawn
// as. `u_shade_use`: x the kept share applies (normal and additive draws), y the added
// colour does (normal draws), z 1 or 2 the second pass of a subtractive or multiplying draw,
// which adds the layer's colour times what the draw took away.
#define PELG_SHADE_CODE                                                                                  \
    "#ifdef PELG_SHADE\n"                                                                                \
    "uniform sampler2D u_shade_tex;\n"                                                                   \
    "uniform vec3 u_shade_mx;\n"                                                                         \
    "uniform vec3 u_shade_my;\n"                                                                         \
    "uniform vec4 u_shade_clip;\n"                                                                       \
    "uniform vec4 u_shade_frame;\n"                                                                      \
    "uniform vec4 u_shade_tint;\n"                                                                       \
    "uniform float u_shade_rects;\n"                                                                     \
    "uniform vec4 u_shade_rect[2];\n"                                                                    \
    "uniform vec3 u_shade_corner[8];\n"                                                                  \
    "uniform vec3 u_shade_use;\n"                                                                        \
    "float shade_inside(vec2 p, vec4 r) {\n"                                                             \
    "    return step(r.x, p.x) * step(r.y, p.y) * (1.0 - step(r.z, p.x)) * (1.0 - step(r.w, p.y));\n"    \
    "}\n"                                                                                                \
    "vec4 shaded(vec4 c) {\n"                                                                            \
    "    vec3 f = vec3(gl_FragCoord.xy, 1.0);\n"                                                         \
    "    vec2 p = vec2(dot(u_shade_mx, f), dot(u_shade_my, f));\n"                                       \
    "    vec3 add = vec3(0.0);\n"                                                                        \
    "    vec3 keep = vec3(1.0);\n"                                                                       \
    "#if PELG_SHADE < 2\n"                                                                               \
    "        float inside = shade_inside(p, u_shade_clip);\n"                                            \
    "        vec4 t = texture2D(u_shade_tex, (u_shade_frame.xy + floor(p) + 0.5) * u_shade_frame.zw);\n" \
    "#if PELG_SHADE == 1\n"                                                                              \
    "        float a = t.a * u_shade_tint.a;\n"                                                          \
    "        vec3 lit = t.rgb * u_shade_tint.rgb * a;\n"                                                 \
    "#else\n"                                                                                            \
    "        float a = t.a;\n"                                                                           \
    "        vec3 lit = t.rgb;\n"                                                                        \
    "#endif\n"                                                                                           \
    "        add = lit * inside;\n"                                                                      \
    "        keep = vec3(1.0 - a * inside);\n"                                                           \
    "#else\n"                                                                                            \
    "        for (int i = 0; i < 2; ++i) {\n"                                                            \
    "            if (float(i) >= u_shade_rects) break;\n"                                                \
    "            vec4 r = u_shade_rect[i];\n"                                                            \
    "            vec2 uv = (p - r.xy) / max(r.zw - r.xy, vec2(1e-6));\n"                                 \
    "            vec3 c0 = u_shade_corner[i * 4];\n"                                                     \
    "            vec3 c1 = u_shade_corner[i * 4 + 1];\n"                                                 \
    "            vec3 c2 = u_shade_corner[i * 4 + 2];\n"                                                 \
    "            vec3 c3 = u_shade_corner[i * 4 + 3];\n"                                                 \
    "            vec3 upper = c0 + (c1 - c0) * uv.x + (c2 - c1) * uv.y;\n"                               \
    "            vec3 lower = c0 + (c2 - c3) * uv.x + (c3 - c0) * uv.y;\n"                               \
    "            vec3 g = mix(lower, upper, step(uv.y, uv.x));\n"                                        \
    "            keep *= vec3(1.0) - clamp(g, 0.0, 1.0) * shade_inside(p, r);\n"                         \
    "        }\n"                                                                                        \
    "#endif\n"                                                                                           \
    "    vec3 rgb = mix(c.rgb, keep * c.rgb, u_shade_use.x) + add * c.a * u_shade_use.y;\n"              \
    "    vec3 taken = mix(c.rgb, vec3(c.a) - c.rgb, step(1.5, u_shade_use.z));\n"                        \
    "    return mix(vec4(rgb, c.a), vec4(add * taken, 0.0), step(0.5, u_shade_use.z));\n"                \
    "}\n"                                                                                                \
    "#else\n"                                                                                            \
    "#define shaded(c) (c)\n"                                                                            \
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

// The precision block leads the prelude because GLSL ES fragment shaders have no default precision
// for floats. `picture` always hands on straight alpha: a premultiplied texel is first divided by
// its alpha, with 1/255 as the least divisor so that alpha 0 doesn't divide by zero. `finish` then
// multiplies by alpha once: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5). With `u_alpha_one` at 1
// the written alpha is 1, but the colour is still scaled by the real one.
constexpr const char* plain_source = PELG_PRELUDE R"(
void main() {
    gl_FragColor = finish(picture(v_uv));
}
)";

// The input colour already carries the vertex tint, as `picture` applies it. When both input ends
// are equal, `len2` is 0 and the place stays 0, which avoids a division by zero. For example,
// place 0.625 with repeat 2 and phase 0 gives p = 1.25: reflected it reads the gradient at 0.75,
// otherwise at 0.25. `mod` and `fract` also bring a negative phase back into range. The noise
// depends on the window position alone, and moves p by at most half of `colorPerturb` either way.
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

// Dividing by `u_texel.y` turns the coordinate into a row number, so `u_texel` has to hold the
// size of one texel and not be zero. With a texel of 1/64, uv.y = 0.5 is row 32, and an amplitude
// of 2 moves the sampling point by up to 2/64. The shifted point can leave the area the vertices
// span, so what lies beside it in the texture may show. Plain shapes look unchanged, since
// `picture` ignores their texel.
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

// Equals the plain program only for mode 0 with `u_alpha_one` at 0 and alpha within 0 to 1, since
// it has neither the mode tests nor the clamp. A premultiplied texel such as (0.5, 0, 0, 0.5)
// would be multiplied by alpha a second time and come out at 0.25, too dark.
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

// An array converts to a span of its full length, so adding an entry to a table needs no change
// here.
std::span<const UniformSpec> shader_uniforms(Shader s) {
    switch (s) {
    case Shader::color_replace:
        return ramp_uniforms;
    case Shader::wave:
        return wave_uniforms;
    // Ends in the empty span below, so loops over the uniforms simply do nothing.
    case Shader::none:
        break;
    }
    return {};
}

// Compares the text of the names, case included. "colorPhase" gives 4 for the ramp and "wavePhase"
// gives 2 for the wave. Both tables count from 0, so a slot means something only together with the
// shader it was looked up for.
int shader_uniform_slot(Shader s, std::string_view name) {
    auto list = shader_uniforms(s);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (name == list[i].name) return static_cast<int>(i);
    // Also reached for `Shader::none`, whose list is empty. Check for it before using the result
    // as an index.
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

// The line break at the end is needed: the sources may begin with a directive of their own, which
// must start on a new line. Without this definition `shaded(c)` is just `c`. With kind 0 and
// `u_shade_use` (1, 1, 0), a layer texel (0.2, 0, 0, 0.5) over opaque (0.4, 0.4, 0.4) keeps half
// and adds its own, giving (0.4, 0.2, 0.2).
const char* shade_definition(int kind) {
    switch (kind) {
    case 0:
        return "#define PELG_SHADE 0\n";
    case 1:
        return "#define PELG_SHADE 1\n";
    // Every number but 0 and 1 builds the rectangle variant. There nothing is added and the kept
    // shares multiply: two overlapping rectangles of colour 0.5 leave 0.25 of what is under them.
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
    // Unlike the uniform lookup, no shader still yields a working source: the plain one.
    case Shader::none:
        break;
    }
    return plain_source;
}

}  // namespace pelg::gfx
