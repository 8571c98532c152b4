/*
 * Draws sprites, shapes, text and surfaces with OpenGL ES 2 by collecting triangles on the CPU and
 * sending them in batches. Each draw call works out corners, texture coordinates and colours, and
 * passes them to push_quad or push_triangle, where join_batch picks one of two vertex lists; flush
 * sends both through draw_list. Blend, shader, smoothing, target and projection are read when a
 * batch is sent, so whatever changes them must flush first. Atlas pages and glyph pages are made
 * on first use, and a folded layer is blended inside the fragment shaders of the draws it touches.
 */
#include "platform/gfx/gl_renderer.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

#include "platform/gfx/atlas.hpp"
#include "platform/gfx/font.hpp"
#include "platform/gfx/text.hpp"
#include "platform/gfx/tiled_pieces.hpp"
#include "platform/runtime/angles.hpp"

namespace pelg::gfx {

namespace {

// Room for 8192 quads of two triangles each, 49152 vertices, counted over both vertex lists
// together.
constexpr std::size_t max_batch_vertices = 6 * 8192;
constexpr int glyph_page_side = 1024;
constexpr Colour placeholder_colour = c_fuchsia;

// The mode travels with each vertex as a float, so pictures, shapes and surfaces can share one
// batch.
constexpr float mode_picture = 0, mode_silhouette = 1, mode_shape = 2, mode_premultiplied = 3;
// Gives 1, 2, 4 and 8 for the four modes; a batch of pictures and shapes has 1 | 4 = 5, which
// tells draw_list that the lean picture program will not do.
constexpr unsigned mode_bit(float mode) { return 1u << static_cast<unsigned>(mode); }

// An opaque picture goes ahead of the batch's blended ones only when it overlaps none of
// them; beyond this many blended ones in a batch, the test is not worth its time.
constexpr std::size_t max_blended_boxes = 512;
// Boxes that share no more than this (an edge between neighbouring cells) do not overlap.
constexpr double overlap_slack = 1e-3;

// Infinite and NaN alphas count as 0, so a broken value makes the draw vanish instead of reaching
// lround.
double clamp01(double a) { return std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 0.0; }

// The colour is kept straight here, not multiplied by the alpha. An alpha of 0.5 becomes
// lround(127.5) = 128.
Rgba8 rgba(Colour c, double alpha) {
    return Rgba8{static_cast<std::uint8_t>(colour_get_red(c)), static_cast<std::uint8_t>(colour_get_green(c)),
                 static_cast<std::uint8_t>(colour_get_blue(c)),
                 static_cast<std::uint8_t>(std::lround(clamp01(alpha) * 255))};
}

bool finite(double v) { return std::isfinite(v); }

// Returns 0 on failure, after copying up to 1023 characters of the driver's message into the log.
// The prefix is compiled ahead of the source, which is how one source yields both the plain and
// the layer-folding form.
unsigned compile(GLenum type, const char* src, std::string* log, const char* prefix = "") {
    GLuint sh = glCreateShader(type);
    const char* sources[2] = {prefix, src};
    glShaderSource(sh, 2, sources, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetShaderInfoLog(sh, sizeof buf, nullptr, buf);
        if (log) *log = buf;
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// Acts on the texture bound to the active unit, and the setting stays with that texture object.
// That is why draw_list sets it again for every batch.
void set_filter(bool smooth) {
    const GLint f = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

// Leaves the new texture bound, which does no harm since draw_list binds its own. A null pointer
// reserves the storage with undefined content, so the caller must fill or clear whatever will be
// sampled.
unsigned make_texture(int w, int h, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    set_filter(false);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

}  // namespace

// ---------------------------------------------------------------- set-up

std::unique_ptr<GlRenderer> GlRenderer::create(Window& window, std::string* error, GlOptions options) {
    // If init fails, the half-built renderer is destroyed on return; the destructor tests the ids
    // that may still be 0.
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    if (!r->init(error, options)) return nullptr;
    return r;
}

// Fills p only once linking has succeeded, so a failed program keeps ok as it was and the callers
// fall back on another. A shade_kind of 0 or more puts that kind's definition ahead of both shader
// sources and looks up the extra layer uniforms.
bool GlRenderer::build_program(Program& p, Shader s, const char* fragment, std::string* log, int shade_kind) {
    const bool shading = shade_kind >= 0;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_shader_source(), log, shading ? shade_definition(shade_kind) : "");
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log, shading ? shade_definition(shade_kind) : "");
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Locations take effect at linking, so they must be bound before it. All programs share these
    // four numbers, which lets the vertex layout set once in init serve every one of them.
    glBindAttribLocation(prog, 0, "a_pos");
    glBindAttribLocation(prog, 1, "a_uv");
    glBindAttribLocation(prog, 2, "a_col");
    glBindAttribLocation(prog, 3, "a_mode");
    glLinkProgram(prog);
    // The linked program no longer needs them; GL keeps an attached shader alive until its program
    // is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetProgramInfoLog(prog, sizeof buf, nullptr, buf);
        if (log) *log = buf;
        glDeleteProgram(prog);
        return false;
    }
    p.id = prog;
    p.ok = true;
    // A uniform that the compiler dropped gives -1. GL ignores writes to -1, and draw_list tests
    // some of these to spare the work.
    p.u_proj = glGetUniformLocation(prog, "u_proj");
    p.u_tex = glGetUniformLocation(prog, "u_tex");
    p.u_texel = glGetUniformLocation(prog, "u_texel");
    p.u_alpha_one = glGetUniformLocation(prog, "u_alpha_one");
    p.uniforms.clear();
    for (const UniformSpec& u : shader_uniforms(s)) p.uniforms.push_back(glGetUniformLocation(prog, u.name));
    glUseProgram(prog);
    // Must follow every glUseProgram: draw_list skips the switch when the ids match, and programs
    // are also built in mid-game by build_shading.
    current_program_ = prog;
    glUniform1i(p.u_tex, 0);
    if (shading) {
        // The drawn texture sits in unit 0 and the folded layer in unit 1; sampler uniforms keep
        // their value, so setting them once is enough.
        glUniform1i(glGetUniformLocation(prog, "u_shade_tex"), 1);
        p.s_mx = glGetUniformLocation(prog, "u_shade_mx");
        p.s_my = glGetUniformLocation(prog, "u_shade_my");
        p.s_clip = glGetUniformLocation(prog, "u_shade_clip");
        p.s_frame = glGetUniformLocation(prog, "u_shade_frame");
        p.s_tint = glGetUniformLocation(prog, "u_shade_tint");
        p.s_rect = glGetUniformLocation(prog, "u_shade_rect");
        p.s_corner = glGetUniformLocation(prog, "u_shade_corner");
        p.s_use = glGetUniformLocation(prog, "u_shade_use");
    }
    return true;
}

bool GlRenderer::init(std::string* error, GlOptions options) {
    page_budget_ = options.page_budget_bytes;
    std::string log;
    // The one program that must build, because draw_list falls back on it for every other. Failure
    // here is the only one that makes init return false.
    if (!build_program(programs_[0], Shader::none, fragment_shader_source(Shader::none), &log)) {
        if (error) *error = "the sprite shader does not compile: " + log;
        return false;
    }
    for (Shader s : {Shader::color_replace, Shader::wave}) {
        auto specs = shader_uniforms(s);
        auto& values = uniform_values_[static_cast<int>(s)];
        // The starting values are stored even if the shader then fails to compile, so set_uniform
        // accepts the same slots either way.
        for (const UniformSpec& u : specs) values.push_back(u.initial);
        // The option feeds in text that cannot compile, which exercises the fallback to the plain
        // program.
        const char* src = options.fail_shaders ? "void main() { this does not compile }" : fragment_shader_source(s);
        if (!build_program(programs_[static_cast<int>(s)], s, src, &log))
            SDL_Log("renderer: shader %s did not compile: %s", shader_name(s), log.c_str());
    }
    // The lean program is only a speed-up: without it every batch takes the plain one.
    if (!build_program(pictures_program_, Shader::none, pictures_fragment_source(), &log))
        SDL_Log("renderer: the lean picture program did not compile: %s", log.c_str());
    // One vertex buffer, bound for good with its layout.
    glGenBuffers(1, &vbo_);
    // Attribute pointers remember the buffer bound at the time they are set, so the buffer has to
    // be bound before the layout below.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0; position, texture coordinates
    // and mode are plain floats.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    glActiveTexture(GL_TEXTURE0);
    glBlendEquation(GL_FUNC_ADD);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Bound for batches made of shapes alone, which have no texture of their own.
    white_.id = make_texture(1, 1, white);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    verts_.reserve(max_batch_vertices);
    // Sets the projection and the scissor that bind_screen copies into GL.
    begin_overlay(window_.view_w(), window_.view_h());
    bind_screen();
    if (glGetError() != GL_NO_ERROR) SDL_Log("renderer: GL reported an error while starting");
    return true;
}

GlRenderer::~GlRenderer() {
    // The loader goes first, before any of the state it serves is taken down. The GL context must
    // still be current for the deletions that follow.
    loader_.stop();
    if (&renderer() == this) set_renderer(nullptr);
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    for (ShadingPrograms& set : shading_) {
        for (Program& p : set.programs)
            if (p.id) glDeleteProgram(p.id);
        if (set.pictures.id) glDeleteProgram(set.pictures.id);
    }
    if (pictures_program_.id) glDeleteProgram(pictures_program_.id);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (white_.id) glDeleteTextures(1, &white_.id);
    for (auto& [n, pg] : pages_) glDeleteTextures(1, &pg.tex.id);
    for (Texture& t : glyph_pages_) glDeleteTextures(1, &t.id);
    for (auto& [id, s] : gl_surfaces_) {
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteTextures(1, &s.tex.id);
    }
}

// ---------------------------------------------------------------- batching

void GlRenderer::flush() {
    if (!opaque_verts_.empty()) draw_list(opaque_verts_, opaque_modes_, true);
    if (!verts_.empty()) draw_list(verts_, batch_modes_, batch_opaque_);
    opaque_verts_.clear();
    opaque_modes_ = 0;
    verts_.clear();
    batch_modes_ = 0;
    batch_opaque_ = true;
    blended_boxes_.clear();
}

// Sends one vertex list with the state as it is now, not as it was when the vertices were pushed.
// The setters therefore flush before they change a field that is read here. Work is spared in
// three ways: the current program is remembered, the blend state is compared with the last one,
// and plain batches take a cheaper path.
void GlRenderer::draw_list(const std::vector<Vertex>& list, unsigned modes, bool opaque) {
    // A game shader that did not compile is replaced by the plain program, so its draws still
    // appear.
    const Shader s = programs_[static_cast<int>(shader_)].ok ? shader_ : Shader::none;
    const Texture& t = batch_has_tex_ ? batch_tex_ : white_;
    const bool screen = targets_.empty();

    // Without a game shader, a batch of pictures alone takes a leaner program, and a
    // batch of opaque pictures and shapes needs no blending at all.
    // A folded layer shades what is drawn on the screen.
    const ShadingPrograms& set = shading_[shade_.kind];
    const bool shading = screen && this->shading() && set.ok && batch_folds_;
    const Program* p = &(shading ? set.programs : programs_)[static_cast<int>(s)];
    // Remembers the full program: the lean one chosen below has no list of game shader uniforms,
    // and the loop that sets them checks for the swap.
    const Program* all_uniforms = p;
    const bool plain = s == Shader::none && blend_ != Blend::alpha_one;
    if (plain && modes == mode_bit(mode_picture) && pictures_program_.ok)
        p = shading ? &set.pictures : &pictures_program_;
    // Overwriting gives the same pixels as blending only if everything in the list is opaque and
    // the mode is normal; one translucent vertex makes the whole list blend.
    const bool blending = !(plain && blend_ == Blend::normal && opaque);
    // Subtractive and multiplying blends scale what lies beneath, the folded layer's share
    // included, so a layer that adds colour needs a correcting second draw.
    const bool two_passes = shading && shade_adds() && (blend_ == Blend::subtractive || blend_ == Blend::multiply);

    if (current_program_ != p->id) {
        glUseProgram(p->id);
        current_program_ = p->id;
    }
    glUniformMatrix4fv(p->u_proj, 1, GL_FALSE, proj_);
    if (p->u_texel >= 0) glUniform2f(p->u_texel, 1.0f / static_cast<float>(t.w), 1.0f / static_cast<float>(t.h));
    if (p->u_alpha_one >= 0) glUniform1f(p->u_alpha_one, blend_ == Blend::alpha_one ? 1.0f : 0.0f);
    const auto& values = uniform_values_[static_cast<int>(s)];
    if (shading) {
        // Normal draws use both layer factors and additive ones only the first, since adding light
        // must not add the layer's colour a second time. The other modes start with neither.
        const bool keeps = blend_ == Blend::normal || blend_ == Blend::additive;
        set_shade_uniforms(*p, keeps ? 1.0f : 0.0f, blend_ == Blend::normal ? 1.0f : 0.0f, 0.0f);
    }
    // Skipped when the lean program was taken. The two lengths are compared as well, so a slot
    // without a value or a location is left alone.
    for (std::size_t i = 0; p == all_uniforms && i < p->uniforms.size() && i < values.size(); ++i) {
        const UniformSpec& spec = shader_uniforms(s)[i];
        std::array<float, 4> v = values[i];
        // The phase repeats every 2 (a full back-and-forth); keeping it small keeps it exact.
        if (s == Shader::color_replace && std::string_view(spec.name) == "colorPhase") {
            // fmod keeps the sign, hence the correction: 5.25 becomes 1.25, and -0.5 becomes 1.5.
            double ph = std::fmod(static_cast<double>(v[0]), 2.0);
            v[0] = static_cast<float>(ph < 0 ? ph + 2.0 : ph);
        }
        switch (spec.size) {
        case 1:
            glUniform1f(p->uniforms[i], v[0]);
            break;
        case 2:
            glUniform2f(p->uniforms[i], v[0], v[1]);
            break;
        case 3:
            glUniform3f(p->uniforms[i], v[0], v[1], v[2]);
            break;
        default:
            glUniform4f(p->uniforms[i], v[0], v[1], v[2], v[3]);
            break;
        }
    }

    glBindTexture(GL_TEXTURE_2D, t.id);
    set_filter(smoothing_ || t.always_smooth);
    // The filter belongs to the texture object and not to the unit. When the layer and the drawn
    // picture share a page, setting nearest here would undo the filter just chosen for the
    // picture.
    if (shading && shade_.texture && shade_.texture != t.id) {
        // The layer is sampled at the nearest texel.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shade_.texture);
        set_filter(false);
        glActiveTexture(GL_TEXTURE0);
    }

    // Sources arrive premultiplied. The screen's alpha is never written: it stays opaque.
    const GLboolean alpha_write = screen ? GL_FALSE : GL_TRUE;
    // Packs blend mode and alpha mask into one number: blending states are 0 or more, the two
    // without blending are -2 and -3. The mask has to be part of it, because the same blend mode
    // writes alpha on a surface but not on the screen.
    const int state = blending ? static_cast<int>(blend_) * 2 + (alpha_write ? 1 : 0) : -2 - (alpha_write ? 1 : 0);
    if (state != blend_state_) {
        blend_state_ = state;
        if (!blending) {
            glDisable(GL_BLEND);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha_write);
        } else {
            glEnable(GL_BLEND);
            switch (blend_) {
            case Blend::normal:
                // Source plus destination times (1 - alpha); the source factor is one because the
                // colour already contains its alpha.
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha_write);
                break;
            case Blend::additive:
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha_write);
                break;
            case Blend::subtractive:
                // Destination times (1 - source): a source of 0.25 over 0.8 leaves 0.6.
                glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha_write);
                break;
            case Blend::multiply:
                // The source tints the destination in proportion to its alpha: grey 0.5 at alpha
                // 0.5 arrives as 0.25, so the destination is scaled by 0.25 + 0.5 = 0.75. The
                // destination's alpha stays as it was.
                glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha_write);
                break;
            case Blend::alpha_one:
                // Colour is masked off and alpha replaced without blending, so this mode changes
                // only the alpha of a surface and leaves the screen untouched.
                glDisable(GL_BLEND);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, alpha_write);
                break;
            }
        }
    }

    // The one vertex buffer stays bound with its layout set (init).
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Vertex)), list.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size()));
    ++calls_;
    if (two_passes) {
        // What a subtractive or multiplying draw took away of the layer's own colour comes back.
        set_shade_uniforms(*p, 0.0f, 0.0f, blend_ == Blend::subtractive ? 1.0f : 2.0f);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha_write);
        // The second pass changed the blending behind the cache's back, so the next batch must set
        // its state in full.
        blend_state_ = no_blend_state;
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.size()));
        ++calls_;
    }
}

// Expects p to be the program in use and to be a shading one. Unit 0 is made active again before
// returning, since texture binds elsewhere rely on it.
void GlRenderer::set_shade_uniforms(const Program& p, float use_keep, float use_add, float pass) {
    if (shade_.texture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shade_.texture);
        glActiveTexture(GL_TEXTURE0);
    }
    glUniform3fv(p.s_mx, 1, shade_.mx);
    glUniform3fv(p.s_my, 1, shade_.my);
    glUniform4fv(p.s_clip, 1, shade_.clip);
    glUniform4fv(p.s_frame, 1, shade_.frame);
    glUniform4fv(p.s_tint, 1, shade_.tint);
    glUniform4fv(p.s_rect, ShadeLayer::max_rects, shade_.rect);
    glUniform3fv(p.s_corner, 4 * ShadeLayer::max_rects, shade_.corner);
    glUniform3f(p.s_use, use_keep, use_add, pass);
}

// Chooses the list that the next n vertices go into and records what flush needs to know about
// them. The corners serve to build a bounding box, which is compared with the folded layer and
// with the blended boxes already waiting. Callers must make room before this call, because a flush
// after it would clear the modes noted here.
std::vector<GlRenderer::Vertex>& GlRenderer::join_batch(float mode, bool opaque, const double* px, const double* py,
                                                        int n) {
    // Opacity only spares the blending of a plain batch in the normal mode.
    opaque = opaque && blend_ == Blend::normal && (shader_ == Shader::none || !shader_compiled(shader_));
    Box b{px[0], py[0], px[0], py[0]};
    for (int i = 1; i < n; ++i) {
        b.x0 = std::min(b.x0, px[i]);
        b.y0 = std::min(b.y0, py[i]);
        b.x1 = std::max(b.x1, px[i]);
        b.y1 = std::max(b.y1, py[i]);
    }
    // Draws that the folded layer changes and those it leaves as they are go in separate batches.
    const bool folds = targets_.empty() && shading() && meets_shade(b.x0, b.y0, b.x1, b.y1);
    if (folds != batch_folds_) {
        // The flush comes before the change, because draw_list reads batch_folds_ to decide how
        // the waiting vertices are shaded.
        if (!verts_.empty() || !opaque_verts_.empty()) flush();
        batch_folds_ = folds;
    }
    // An opaque picture that nothing blended before it in the batch lies under is drawn
    // ahead of them all, without blending: the same pixels, with less work for each.
    if (opaque && blended_boxes_.size() < max_blended_boxes) {
        const bool under = std::any_of(blended_boxes_.begin(), blended_boxes_.end(), [&](const Box& o) {
            // The shared width and height must both exceed the slack: cells spanning 0 to 16 and
            // 16 to 32 share a width of 0 and so do not overlap.
            return std::min(b.x1, o.x1) - std::max(b.x0, o.x0) > overlap_slack &&
                   std::min(b.y1, o.y1) - std::max(b.y0, o.y0) > overlap_slack;
        });
        if (!under) {
            opaque_modes_ |= mode_bit(mode);
            return opaque_verts_;
        }
    }
    // Opaque draws that had to stay in order are recorded here too, so that a later opaque one
    // overlapping them does not slip beneath.
    if (blended_boxes_.size() < max_blended_boxes) blended_boxes_.push_back(b);
    else blended_boxes_.back() = Box{-1e30, -1e30, 1e30, 1e30};  // from here on, everything stays in order
    batch_opaque_ = batch_opaque_ && opaque;
    batch_modes_ |= mode_bit(mode);
    return verts_;
}

// The texture is copied, so the caller's pointer need not outlive the call. A batch of shapes
// alone has no texture yet and adopts the first one that comes along, without a flush.
void GlRenderer::use_texture(const Texture* t) {
    if (!t) return;  // plain shapes draw with any texture
    if (batch_has_tex_ && batch_tex_.id == t->id) return;
    if (batch_has_tex_) flush();
    batch_tex_ = *t;
    batch_has_tex_ = true;
}

// Corners run round the outline, from top left over top right and bottom right to bottom left when
// unturned; colours and texture coordinates follow the same order. A null texture is for shapes,
// and opaque_picture says that the source pixels are all opaque, not that the draw is.
void GlRenderer::push_quad(const Texture* t, const double px[4], const double py[4], const double u[4],
                           const double v[4], const Rgba8 col[4], float mode, bool opaque_picture) {
    for (int i = 0; i < 4; ++i)
        if (!finite(px[i]) || !finite(py[i])) return;
    use_texture(t);
    // Done before join_batch picks a list, so that the six vertices and their mode end up in the
    // same batch.
    if (verts_.size() + opaque_verts_.size() + 6 > max_batch_vertices) flush();
    // Opaque: a shape, or a picture whose pixels are all opaque and sampled as they are
    // (smoothing would mix in the transparent pixels around the frame), at full alpha.
    bool opaque = mode == mode_shape || (opaque_picture && t && !smoothing_ && !t->always_smooth &&
                                         (mode == mode_picture || mode == mode_silhouette));
    // A single translucent corner is enough to need blending, since its alpha is interpolated
    // across the quad.
    for (int i = 0; i < 4; ++i) opaque = opaque && col[i].a == 255;
    std::vector<Vertex>& list = join_batch(mode, opaque, px, py, 4);
    // Splits the quad along the diagonal from corner 0 to corner 2, giving triangles 0-1-2 and
    // 0-2-3.
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order)
        list.push_back(Vertex{static_cast<float>(px[k]), static_cast<float>(py[k]), static_cast<float>(u[k]),
                              static_cast<float>(v[k]), col[k].r, col[k].g, col[k].b, col[k].a, mode});
}

// The counterpart of push_quad for filled circles. It names no texture, so it joins whatever batch
// is open.
void GlRenderer::push_triangle(const double px[3], const double py[3], const Rgba8 col[3]) {
    for (int i = 0; i < 3; ++i)
        if (!finite(px[i]) || !finite(py[i])) return;
    if (verts_.size() + opaque_verts_.size() + 3 > max_batch_vertices) flush();
    std::vector<Vertex>& list =
        join_batch(mode_shape, col[0].a == 255 && col[1].a == 255 && col[2].a == 255, px, py, 3);
    for (int k = 0; k < 3; ++k)
        list.push_back(Vertex{static_cast<float>(px[k]), static_cast<float>(py[k]), 0, 0, col[k].r, col[k].g, col[k].b,
                              col[k].a, mode_shape});
}

// glClear obeys the colour mask, so clears call this first; otherwise a mask left by the last
// batch would keep channels from being cleared.
void GlRenderer::write_all_channels() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    blend_state_ = no_blend_state;  // the next batch sets its own
}

// ---------------------------------------------------------------- folded layers

namespace {
// The result applies inner first and outer second. A point maps as x' = a*x + c*y + e and y' = b*x
// + d*y + f.
Affine compose(const Affine& outer, const Affine& inner) {
    Affine m;
    m.a = outer.a * inner.a + outer.c * inner.b;
    m.b = outer.b * inner.a + outer.d * inner.b;
    m.c = outer.a * inner.c + outer.c * inner.d;
    m.d = outer.b * inner.c + outer.d * inner.d;
    m.e = outer.a * inner.e + outer.c * inner.f + outer.e;
    m.f = outer.b * inner.e + outer.d * inner.f + outer.f;
    return m;
}

bool invert(const Affine& m, Affine& out) {
    const double det = m.a * m.d - m.b * m.c;
    // Written as a negated comparison so that a NaN determinant is refused too, along with maps
    // that squash everything to a line.
    if (!(std::abs(det) > 1e-12) || !std::isfinite(det)) return false;
    out.a = m.d / det;
    out.b = -m.b / det;
    out.c = -m.c / det;
    out.d = m.a / det;
    // Undoes the shift after the scale: a = 2 and e = 10 invert to 0.5 and -5, so 12 goes back to
    // 1.
    out.e = -(out.a * m.e + out.c * m.f);
    out.f = -(out.b * m.e + out.d * m.f);
    return true;
}
}  // namespace

// Builds the layer-folding programs of one kind on first use. Success and failure are both
// remembered, so a driver that refuses them is asked once and not each frame.
bool GlRenderer::build_shading(int kind) {
    ShadingPrograms& set = shading_[kind];
    if (set.tried) return set.ok;
    set.tried = true;
    // Every program in use needs its shading form.
    std::string log;
    set.ok = true;
    // All or nothing: if one program lacked its shading form, draws through it could not show the
    // layer. Programs that failed in their plain form are passed over, as draw_list does not
    // choose them.
    for (int i = 0; i < shader_count && set.ok; ++i)
        if (programs_[i].ok)
            set.ok = build_program(set.programs[i], static_cast<Shader>(i),
                                   fragment_shader_source(static_cast<Shader>(i)), &log, kind);
    if (set.ok && pictures_program_.ok)
        set.ok = build_program(set.pictures, Shader::none, pictures_fragment_source(), &log, kind);
    if (!set.ok) SDL_Log("renderer: a program that folds layers did not compile: %s", log.c_str());
    return set.ok;
}

// Takes a layer to be blended inside later draws instead of being drawn itself, and returns false
// when that cannot be done. It works out the map from device coordinates back to the layer's own
// space and the areas the layer covers. The new state is built in a local and stored at the very
// end, so a refusal leaves shade_ as it was.
bool GlRenderer::on_shade_begin(const ShadeLayer& layer) {
    const int kind = static_cast<int>(layer.kind);
    if (kind < 0 || kind >= shade_kinds || !build_shading(kind)) return false;
    if (layer.world && space_ != Space::world) return false;  // a world layer is seen through this frame's view
    // Draws made so far lie outside the layer and must go out before shade_ changes.
    flush();
    const Letterbox box = window_.drawable_box();
    // The layer's drawing space to the window's pixels, top down.
    Affine to_pixels;
    if (layer.world) {
        to_pixels = view_affine(view_, box.scale, box.x, box.y);
    } else {
        // Overlay units to window pixels: an overlay 640 wide in a box of 1280 gives 2 pixels per
        // unit, shifted by the box's corner.
        to_pixels.a = box.w / layer.overlay_w;
        to_pixels.d = box.h / layer.overlay_h;
        to_pixels.e = box.x;
        to_pixels.f = box.y;
    }
    Shade sh;
    Affine local;  // the layer's own space to its drawing space
    switch (layer.kind) {
    case ShadeLayer::Kind::surface: {
        const SurfaceDraw& d = layer.surface;
        auto it = gl_surfaces_.find(d.surface);
        if (it == gl_surfaces_.end()) return false;
        const Texture& t = it->second.tex;
        // The source rectangle is clamped to the surface, and a size of zero or less means the
        // rest of it: left 16 on a surface 100 wide gives 84.
        const double l = std::clamp(finite(d.left) ? d.left : 0.0, 0.0, static_cast<double>(t.w));
        const double tp = std::clamp(finite(d.top) ? d.top : 0.0, 0.0, static_cast<double>(t.h));
        const double w = d.width > 0 ? std::min(d.width, t.w - l) : t.w - l;
        const double h = d.height > 0 ? std::min(d.height, t.h - tp) : t.h - tp;
        if (!(w > 0) || !(h > 0)) return false;
        local.a = d.xscale;
        local.d = d.yscale;
        // Makes texel l land on d.x: with left 16, scale 2 and x 100 the shift is 68, and 16 * 2 +
        // 68 = 100.
        local.e = d.x - l * d.xscale;
        local.f = d.y - tp * d.yscale;
        const Rgba8 c = rgba(d.tint, d.alpha);
        if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;  // drawn as it is
        sh.texture = t.id;
        sh.surface = d.surface;
        sh.kind = 0;
        sh.clip[0] = static_cast<float>(l);
        sh.clip[1] = static_cast<float>(tp);
        sh.clip[2] = static_cast<float>(l + w);
        sh.clip[3] = static_cast<float>(tp + h);
        // One texel in texture coordinates, so the shader can turn texels into a sampling
        // position.
        sh.frame[2] = 1.0f / static_cast<float>(t.w);
        sh.frame[3] = 1.0f / static_cast<float>(t.h);
        break;
    }
    case ShadeLayer::Kind::picture: {
        const SpriteDraw& d = layer.picture;
        const SpriteInfo& info = sprites().info(d.sprite);
        const int fi = wrap_frame(d.frame, info.frames);
        const AtlasFrame* fr = atlas().frame(d.sprite, fi);
        const Texture* t = fr ? page_texture(fr->page) : nullptr;
        if (!t) return false;
        // Where the frame's texels land, as the picture is drawn.
        const double s = info.art_scale;
        double x0, y0, x1, y1, x2, y2;
        // Point 0 is where the frame's top left corner lands, points 1 and 2 where the corners one
        // texel to the right and one below it land. Their differences are the columns of the map,
        // so turning and mirroring need no separate treatment.
        turn_on_screen(-info.origin_x * s * d.xscale, -info.origin_y * s * d.yscale, d.angle, x0, y0);
        turn_on_screen((1 - info.origin_x) * s * d.xscale, -info.origin_y * s * d.yscale, d.angle, x1, y1);
        turn_on_screen(-info.origin_x * s * d.xscale, (1 - info.origin_y) * s * d.yscale, d.angle, x2, y2);
        local.a = x1 - x0;
        local.b = y1 - y0;
        local.c = x2 - x0;
        local.d = y2 - y0;
        local.e = x0 + d.x;
        local.f = y0 + d.y;
        const Rgba8 c = rgba(d.tint, d.alpha);
        sh.texture = t->id;
        // Remembered so that free_pages can end the layer before it deletes the page it samples.
        sh.page = fr->page;
        sh.kind = 1;
        sh.clip[2] = static_cast<float>(info.width);
        sh.clip[3] = static_cast<float>(info.height);
        // The frame's place on its page in pixels; the local map counts texels from the frame's
        // own corner.
        sh.frame[0] = static_cast<float>(fr->x);
        sh.frame[1] = static_cast<float>(fr->y);
        sh.frame[2] = 1.0f / static_cast<float>(t->w);
        sh.frame[3] = 1.0f / static_cast<float>(t->h);
        sh.tint[0] = static_cast<float>(c.r) / 255.0f;
        sh.tint[1] = static_cast<float>(c.g) / 255.0f;
        sh.tint[2] = static_cast<float>(c.b) / 255.0f;
        sh.tint[3] = static_cast<float>(c.a) / 255.0f;
        break;
    }
    case ShadeLayer::Kind::rects:
        sh.kind = 2;
        for (int i = 0; i < layer.rect_count; ++i) {
            const RectDraw& r = layer.rects[i];
            // Corners may come in either order, so each rectangle is stored as left, top, right,
            // bottom. Rectangles are already in the layer's drawing space, and local stays as it
            // began.
            sh.rect[4 * i] = static_cast<float>(std::min(r.x1, r.x2));
            sh.rect[4 * i + 1] = static_cast<float>(std::min(r.y1, r.y2));
            sh.rect[4 * i + 2] = static_cast<float>(std::max(r.x1, r.x2));
            sh.rect[4 * i + 3] = static_cast<float>(std::max(r.y1, r.y2));
            // The colours as the rectangle's vertices carry them, times its alpha.
            for (int k = 0; k < 4; ++k) {
                const Rgba8 c = rgba(r.colours[k], r.alpha);
                // Derived from the rounded byte and not from r.alpha, to match what a drawn vertex
                // would carry: alpha 0.5 gives 128 / 255.
                const float a = static_cast<float>(c.a) / 255.0f;
                float* out = &sh.corner[3 * (4 * i + k)];
                out[0] = static_cast<float>(c.r) / 255.0f * a;
                out[1] = static_cast<float>(c.g) / 255.0f * a;
                out[2] = static_cast<float>(c.b) / 255.0f * a;
            }
        }
        break;
    }
    Affine back;
    // A layer squashed to nothing has no way back from pixels to its own space, so it is refused.
    if (!invert(compose(to_pixels, local), back)) return false;
    // gl_FragCoord counts rows from the bottom.
    const double dh = window_.drawable_h();
    // The vertex shader maps normalised device coordinates (n) to the layer's space: a
    // pixel at gl_FragCoord f = (n + 1) / 2 * size lies at window row dh - f.y.
    const double mx[3] = {back.a, -back.c, back.c * dh + back.e};
    const double my[3] = {back.b, -back.d, back.d * dh + back.f};
    const double hw = window_.drawable_w() / 2.0, hh = dh / 2.0;
    // Folds in the step from n to pixels. With no other transform on a 640 x 480 window, mx
    // becomes {320, 0, 320} and my {0, -240, 240}, so n = (-1, 1), the top left, gives (0, 0) and
    // n = (1, -1) gives (640, 480).
    sh.mx[0] = static_cast<float>(mx[0] * hw);
    sh.mx[1] = static_cast<float>(mx[1] * hh);
    sh.mx[2] = static_cast<float>(mx[0] * hw + mx[1] * hh + mx[2]);
    sh.my[0] = static_cast<float>(my[0] * hw);
    sh.my[1] = static_cast<float>(my[1] * hh);
    sh.my[2] = static_cast<float>(my[0] * hw + my[1] * hh + my[2]);
    // The area the layer can change, in device coordinates (rows from the bottom).
    const double dw = window_.drawable_w();
    // Appends the bounding box of a rectangle after its transform. The extremes start inside out,
    // so the first corner replaces them; for a turned rectangle the box is larger than the shape.
    auto note_area = [&](const Affine& to_screen, double x0, double y0, double x1, double y1) {
        const double cx[4] = {x0, x1, x1, x0}, cy[4] = {y0, y0, y1, y1};
        double* a = &sh.area[4 * sh.areas++];
        a[0] = a[1] = 1e30;
        a[2] = a[3] = -1e30;
        for (int k = 0; k < 4; ++k) {
            const double px = to_screen.a * cx[k] + to_screen.c * cy[k] + to_screen.e;
            const double py = to_screen.b * cx[k] + to_screen.d * cy[k] + to_screen.f;
            // The y sign turns here: window row 0 becomes 1, the top in device coordinates, and
            // row dh becomes -1.
            const double nx = px / dw * 2.0 - 1.0, ny = 1.0 - py / dh * 2.0;
            a[0] = std::min(a[0], nx);
            a[1] = std::min(a[1], ny);
            a[2] = std::max(a[2], nx);
            a[3] = std::max(a[3], ny);
        }
    };
    const Affine to_screen = compose(to_pixels, local);
    if (layer.kind == ShadeLayer::Kind::rects) {
        for (int i = 0; i < layer.rect_count; ++i)
            note_area(to_screen, sh.rect[4 * i], sh.rect[4 * i + 1], sh.rect[4 * i + 2], sh.rect[4 * i + 3]);
    } else {
        note_area(to_screen, sh.clip[0], sh.clip[1], sh.clip[2], sh.clip[3]);
    }
    shade_ = sh;
    // The flush above left the batch empty, so this can be set freely; join_batch raises it at the
    // first draw that meets the layer.
    batch_folds_ = false;
    return true;
}

// Compares bounding boxes and so errs towards true: a draw beside a turned layer may count as
// touching it, but one that touches it is not missed.
bool GlRenderer::meets_shade(double x0, double y0, double x1, double y1) const {
    // The box's corners through the projection, as the vertex shader places them.
    const double cx[4] = {x0, x1, x1, x0}, cy[4] = {y0, y0, y1, y1};
    double b[4] = {1e30, 1e30, -1e30, -1e30};
    for (int k = 0; k < 4; ++k) {
        const double nx = proj_[0] * cx[k] + proj_[4] * cy[k] + proj_[12];
        const double ny = proj_[1] * cx[k] + proj_[5] * cy[k] + proj_[13];
        b[0] = std::min(b[0], nx);
        b[1] = std::min(b[1], ny);
        b[2] = std::max(b[2], nx);
        b[3] = std::max(b[3], ny);
    }
    // Half a pixel of slack each way, so that a pixel whose centre lies on an edge counts.
    const double sx = 1.0 / window_.drawable_w(), sy = 1.0 / window_.drawable_h();
    for (int i = 0; i < shade_.areas; ++i) {
        const double* a = &shade_.area[4 * i];
        if (b[0] < a[2] + sx && a[0] - sx < b[2] && b[1] < a[3] + sy && a[1] - sy < b[3]) return true;
    }
    return false;
}

void GlRenderer::on_shade_end() {
    // The waiting draws still need the layer, so they are sent before it is forgotten.
    flush();
    shade_ = Shade{};
    batch_folds_ = false;
}

// ---------------------------------------------------------------- spaces and targets

void GlRenderer::apply_projection(const Affine& m, double tw, double th, bool flip_y) {
    // Target pixels to normalised device coordinates, after the affine map.
    const double sx = 2.0 / tw, sy = (flip_y ? -2.0 : 2.0) / th, oy = flip_y ? 1.0 : -1.0;
    float out[16] = {};
    out[0] = static_cast<float>(m.a * sx);
    out[1] = static_cast<float>(m.b * sy);
    out[4] = static_cast<float>(m.c * sx);
    out[5] = static_cast<float>(m.d * sy);
    out[10] = 1;
    out[12] = static_cast<float>(m.e * sx - 1.0);
    out[13] = static_cast<float>(m.f * sy + oy);
    out[15] = 1;
    std::memcpy(proj_, out, sizeof out);
}

void GlRenderer::set_screen_scissor(double x, double y, double w, double h) {
    const int dh = window_.drawable_h();
    // Edges are rounded, not sizes, so two neighbouring areas meet without a gap: y 10.4 and
    // height 20.4 give rows 10 to 31, a height of 21.
    const long x0 = std::lround(x), y0 = std::lround(y), x1 = std::lround(x + w), y1 = std::lround(y + h);
    scissor_[0] = static_cast<int>(x0);
    // GL counts scissor rows from the bottom, so the lower edge gives the start: in a window 480
    // high, a lower edge at row 31 gives 449.
    scissor_[1] = static_cast<int>(dh - y1);
    scissor_[2] = static_cast<int>(std::max(0L, x1 - x0));
    scissor_[3] = static_cast<int>(std::max(0L, y1 - y0));
}

// Puts back everything that drawing on a surface replaced: framebuffer, viewport, scissor and
// projection. The last two come from the copies made by begin_world or begin_overlay.
void GlRenderer::bind_screen() {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_fbo());
    glViewport(0, 0, window_.drawable_w(), window_.drawable_h());
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor_[0], scissor_[1], scissor_[2], scissor_[3]);
    std::memcpy(proj_, screen_proj_, sizeof proj_);
}

void GlRenderer::bind_surface(SurfaceId id) {
    auto it = gl_surfaces_.find(id);
    if (it == gl_surfaces_.end()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glViewport(0, 0, it->second.tex.w, it->second.tex.h);
    // The scissor is in window pixels and would cut the surface in the wrong place.
    glDisable(GL_SCISSOR_TEST);
    // Surface rows are stored top down, like picture pages.
    apply_projection(Affine{}, it->second.tex.w, it->second.tex.h, false);
}

// Flushes leftovers, returns to the screen and clears it. The draw count is reset after that, so
// leftovers are not charged to the new frame.
void GlRenderer::begin_frame(Colour clear) {
    flush();
    meter_begin_frame();
    while (!targets_.empty()) surface_reset_target();
    calls_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, screen_fbo());
    glViewport(0, 0, window_.drawable_w(), window_.drawable_h());
    glDisable(GL_SCISSOR_TEST);
    // A clear obeys the colour mask, and the screen's usual one leaves out alpha.
    write_all_channels();
    const int dw = window_.drawable_w(), dh = window_.drawable_h();
    begin_overlay(window_.view_w(), window_.view_h());  // the scissor on the letterbox
    // Black bars beside the view, when there are any; one clear when the view fills the window.
    if (scissor_[0] > 0 || scissor_[1] > 0 || scissor_[2] < dw || scissor_[3] < dh) {
        // begin_overlay has just limited the scissor to the view's box, so it is lifted for the
        // black clear of the whole window and set again for the coloured clear of the view.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
    }
    glClearColor(colour_get_red(clear) / 255.0f, colour_get_green(clear) / 255.0f, colour_get_blue(clear) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Draws that follow are in room coordinates, seen through v. The view's map also ends up in
// screen_proj_, from where bind_screen restores it after drawing on a surface.
void GlRenderer::begin_world(const ViewState& v) {
    flush();
    meter_world(v);
    space_ = Space::world;
    view_ = v;
    const Letterbox box = window_.drawable_box();
    apply_projection(view_affine(v, box.scale, box.x, box.y), window_.drawable_w(), window_.drawable_h(), true);
    std::memcpy(screen_proj_, proj_, sizeof proj_);
    // Only the port (within the letterbox) is drawn on.
    double x0 = std::max(box.x, box.x + v.port_x * box.scale), y0 = std::max(box.y, box.y + v.port_y * box.scale);
    double x1 = std::min(box.x + box.w, box.x + (v.port_x + v.port_w) * box.scale);
    double y1 = std::min(box.y + box.h, box.y + (v.port_y + v.port_h) * box.scale);
    set_screen_scissor(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    if (targets_.empty()) bind_screen();
}

// Draws that follow use a fixed coordinate area stretched over the whole letterbox. A size of zero
// or less takes the window's view size, which also keeps the divisions below from dividing by
// zero.
void GlRenderer::begin_overlay(double view_w, double view_h) {
    flush();
    meter_overlay(view_w, view_h);
    space_ = Space::overlay;
    overlay_w_ = view_w > 0 ? view_w : window_.view_w();
    overlay_h_ = view_h > 0 ? view_h : window_.view_h();
    const Letterbox box = window_.drawable_box();
    Affine m;
    m.a = box.w / overlay_w_;
    m.d = box.h / overlay_h_;
    m.e = box.x;
    m.f = box.y;
    apply_projection(m, window_.drawable_w(), window_.drawable_h(), true);
    std::memcpy(screen_proj_, proj_, sizeof proj_);
    set_screen_scissor(box.x, box.y, box.w, box.h);
    if (targets_.empty()) bind_screen();
}

// Gives the visible area in the coordinates that draws use now: pixels on a surface, room units in
// the world, overlay units otherwise. Tiling without an area of its own and clears under a folded
// layer rely on it to cover everything.
void GlRenderer::area_of_target(double& x, double& y, double& w, double& h) const {
    if (!targets_.empty()) {
        auto it = gl_surfaces_.find(targets_.back());
        x = y = 0;
        w = it == gl_surfaces_.end() ? 0 : it->second.tex.w;
        h = it == gl_surfaces_.end() ? 0 : it->second.tex.h;
    } else if (space_ == Space::world) {
        // What a turned view can show.
        const double r = view_.angle * std::numbers::pi / 180.0;
        const double c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
        // Half the size of the box around the turned view. A 400 x 300 view at 90 degrees gives hw
        // = 150 and hh = 200, so the area is 300 x 400 about the same centre.
        const double hw = (c * view_.w + s * view_.h) / 2, hh = (s * view_.w + c * view_.h) / 2;
        x = view_.x + view_.w / 2 - hw;
        y = view_.y + view_.h / 2 - hh;
        w = 2 * hw;
        h = 2 * hh;
    } else {
        x = y = 0;
        w = overlay_w_;
        h = overlay_h_;
    }
}

// Sends the rest, leaves any surface still targeted and shows the frame. The call count is taken
// after the last flush so that it covers the whole frame, and background page loading starts only
// once the picture is on its way.
void GlRenderer::end_frame() {
    flush();
    meter_end_frame();
    while (!targets_.empty()) surface_reset_target();
    last_calls_ = calls_;
    window_.swap();
    // Headless nothing holds the game back to the display's pace, so the driver would
    // queue frame after frame; waiting for each one keeps a long run's memory flat.
    if (window_.headless()) glFinish();
    bind_screen();
    loader_.begin_background();
}

// The flush comes before the assignment, since draw_list reads blend_ for the batch as a whole.
// Setting the same mode again costs nothing and keeps the batch together; set_smoothing and
// set_shader work the same way.
void GlRenderer::set_blend(Blend b) {
    if (b == blend_) return;
    flush();
    blend_ = b;
}

void GlRenderer::set_smoothing(bool on) {
    if (on == smoothing_) return;
    flush();
    smoothing_ = on;
}

void GlRenderer::set_shader(Shader s) {
    // Out-of-range values are turned into the plain shader, because shader_ is used as an array
    // index without further checks.
    if (static_cast<int>(s) < 0 || static_cast<int>(s) >= shader_count) s = Shader::none;
    if (s == shader_) return;
    flush();
    shader_ = s;
}

// Changes the first n numbers of a slot, four at most, and leaves the others. Index 0, the plain
// shader, has no slots and is refused.
void GlRenderer::set_uniform(Shader s, int slot, const float* values, int n) {
    const int si = static_cast<int>(s);
    if (si <= 0 || si >= shader_count || !values) return;
    auto& list = uniform_values_[static_cast<std::size_t>(si)];
    if (slot < 0 || slot >= static_cast<int>(list.size())) return;
    std::array<float, 4> v = list[static_cast<std::size_t>(slot)];
    for (int i = 0; i < std::min(n, 4); ++i) v[static_cast<std::size_t>(i)] = values[i];
    if (v == list[static_cast<std::size_t>(slot)]) return;
    // Waiting vertices must still be drawn with the old value. Only the active shader can have
    // any, because set_shader flushes on a change.
    if (s == shader_) flush();
    list[static_cast<std::size_t>(slot)] = v;
}

bool GlRenderer::shader_compiled(Shader s) const {
    const int si = static_cast<int>(s);
    return si >= 0 && si < shader_count && programs_[si].ok;
}

void GlRenderer::clear_target(Colour c, double alpha) {
    // A plain glClear would wipe out the layer, which exists only in the shading of later draws,
    // so the clear becomes a quad over the whole visible area. The blend mode is switched for it
    // and put back.
    if (targets_.empty() && shading()) {
        // Under a folded layer the screen's colour is shaded as a draw would be.
        meter_clear();
        const Blend was = blend_;
        set_blend(Blend::normal);
        double x, y, w, h;
        area_of_target(x, y, w, h);
        const double px[4] = {x, x + w, x + w, x}, py[4] = {y, y, y + h, y + h};
        const Rgba8 col = rgba(c, 1);
        const Rgba8 cols[4] = {col, col, col, col};
        const double zero[4] = {0, 0, 0, 0};
        push_quad(nullptr, px, py, zero, zero, cols, mode_shape);
        set_blend(was);
        return;
    }
    // Draws made before the clear go out first to keep the order, even though the clear may cover
    // them.
    flush();
    meter_clear();
    const float r = colour_get_red(c) / 255.0f, g = colour_get_green(c) / 255.0f, b = colour_get_blue(c) / 255.0f;
    write_all_channels();
    if (targets_.empty()) {
        glClearColor(r, g, b, 1);
    } else {
        const auto a = static_cast<float>(clamp01(alpha));
        glClearColor(r * a, g * a, b * a, a);  // surfaces hold premultiplied colour
    }
    glClear(GL_COLOR_BUFFER_BIT);
}

// ---------------------------------------------------------------- pictures

void GlRenderer::follow_atlas() {
    if (atlas().generation() == atlas_generation_) return;
    // Another atlas: every page and what was learnt of its frames goes, and its pages are
    // decoded in the background once the frame under way is shown (before that a page is
    // decoded when it is first drawn, which at start-up is the small first page alone).
    flush();
    free_pages(0);
    // A page number that failed in the old atlas may be good in the new one.
    failed_pages_.clear();
    opaque_frames_.clear();
    atlas_generation_ = atlas().generation();
    std::map<int, std::string> files;
    for (const AtlasPage& p : atlas().pages()) files[p.number] = atlas().folder() + p.file;
    loader_.start(std::move(files), false);
}

// Returns the page's texture, decoding and uploading it on first use, or null if it cannot be had,
// in which case callers draw a placeholder. Use the pointer straight away: free_pages erases the
// entry behind it.
const GlRenderer::Texture* GlRenderer::page_texture(int page) {
    follow_atlas();
    auto it = pages_.find(page);
    if (it != pages_.end()) {
        // Marks the page as the most recently used, which puts it last in line in free_pages.
        it->second.last_use = ++page_clock_;
        return &it->second.tex;
    }
    if (failed_pages_.count(page)) return nullptr;
    const AtlasPage* ap = atlas().page(page);
    Image img;
    if (!ap || !loader_.take(page, img) || img.w > max_page_side || img.h > max_page_side) {
        SDL_Log("renderer: atlas page %d cannot be loaded (%s)", page, ap ? ap->file.c_str() : "not in the index");
        // Remembered so that the message appears once and the page is not tried again at each
        // draw.
        failed_pages_[page] = true;
        return nullptr;
    }
    // Has to happen while the decoded image is at hand; after the upload the pixels are no longer
    // kept in memory.
    learn_opaque_frames(page, img);
    Page pg;
    pg.tex.id = make_texture(img.w, img.h, img.rgba.data());
    pg.tex.w = img.w;
    pg.tex.h = img.h;
    pg.last_use = ++page_clock_;
    return &pages_.emplace(page, pg).first->second.tex;
}

// Scans the frames on a freshly decoded page and marks those without a transparent pixel, which
// push_quad may then draw without blending. Frames whose opacity the index already states are
// skipped.
void GlRenderer::learn_opaque_frames(int page, const Image& img) {
    const SpriteTable& table = sprites();
    if (opaque_frames_.size() < static_cast<std::size_t>(table.size()))
        opaque_frames_.resize(static_cast<std::size_t>(table.size()));
    for (SpriteId id = 0; id < table.size(); ++id) {
        const SpriteInfo& info = table.info(id);
        auto& marks = opaque_frames_[static_cast<std::size_t>(id)];
        for (int i = 0; i < info.frames; ++i) {
            const AtlasFrame* f = atlas().frame(id, i);
            if (!f || f->page != page || f->known) continue;  // the index says it already
            // A frame reaching past the page would make the scan read outside the image.
            if (f->x < 0 || f->y < 0 || f->x + info.width > img.w || f->y + info.height > img.h) continue;
            bool opaque = true;
            for (int y = 0; y < info.height && opaque; ++y) {
                const std::uint8_t* row =
                    img.rgba.data() + (static_cast<std::size_t>(f->y + y) * static_cast<std::size_t>(img.w) +
                                       static_cast<std::size_t>(f->x)) *
                                          4;
                for (int x = 0; x < info.width; ++x)
                    if (row[static_cast<std::size_t>(x) * 4 + 3] != 255) {
                        opaque = false;
                        break;
                    }
            }
            if (!opaque) continue;
            if (marks.size() < static_cast<std::size_t>(info.frames))
                marks.resize(static_cast<std::size_t>(info.frames));
            marks[static_cast<std::size_t>(i)] = true;
        }
    }
}

// The index has the first word, then what was learnt from the pixels. Anything unknown counts as
// not opaque, which costs some blending but does not change the picture.
bool GlRenderer::frame_opaque(SpriteId id, int frame) const {
    if (const AtlasFrame* f = atlas().frame(id, frame); f && f->known) return f->opaque;
    if (id < 0 || static_cast<std::size_t>(id) >= opaque_frames_.size()) return false;
    const auto& marks = opaque_frames_[static_cast<std::size_t>(id)];
    return frame >= 0 && static_cast<std::size_t>(frame) < marks.size() && marks[static_cast<std::size_t>(frame)];
}

// Deletes pages, least recently used first, until at most keep_bytes remain; 0 deletes them all.
// With three pages of 2048 x 2048 (16 MB each) and 40 MB to keep, one goes. Callers flush first,
// since waiting vertices may use a page deleted here.
void GlRenderer::free_pages(std::size_t keep_bytes) {
    auto bytes = [](const Page& pg) {
        return static_cast<std::size_t>(pg.tex.w) * static_cast<std::size_t>(pg.tex.h) * 4;
    };
    std::size_t total = 0;
    for (const auto& [n, pg] : pages_) total += bytes(pg);
    // The pages drawn longest ago go first.
    std::vector<std::pair<std::uint64_t, int>> order;
    for (const auto& [n, pg] : pages_) order.emplace_back(pg.last_use, n);
    std::sort(order.begin(), order.end());
    for (const auto& [use, n] : order) {
        if (total <= keep_bytes) break;
        Page& pg = pages_[n];
        if (shade_.page == n) end_shade();
        // GL may give a deleted id to the next texture. If the batch still held it, use_texture
        // would take the new texture for the old one and keep stale sizes.
        if (batch_has_tex_ && batch_tex_.id == pg.tex.id) batch_has_tex_ = false;
        total -= bytes(pg);
        glDeleteTextures(1, &pg.tex.id);
        pages_.erase(n);
    }
}

void GlRenderer::flush_page_cache() {
    flush();
    // Pages within the budget stay loaded, so a scene change that draws them again does
    // not decode them again.
    free_pages(page_budget_);
}

void GlRenderer::prefetch_sprite(SpriteId id) {
    if (!sprites().valid(id)) return;
    follow_atlas();
    const SpriteInfo& info = sprites().info(id);
    // Only asks the loader for the pages that are not uploaded yet; the texture itself is made in
    // page_texture when the sprite is drawn.
    for (int i = 0; i < info.frames; ++i)
        if (const AtlasFrame* f = atlas().frame(id, i); f && !pages_.count(f->page)) loader_.want(f->page);
}

// Stands in for a picture that cannot be drawn: a quarter-strength fill, an outline 2 units wide
// and the sprite's name near the top left. The corners come from the caller, so it shows the size
// and turn of the missing picture.
void GlRenderer::draw_placeholder(SpriteId id, const double px[4], const double py[4], double alpha) {
    const Rgba8 fill = rgba(placeholder_colour, 0.25 * clamp01(alpha));
    const Rgba8 fills[4] = {fill, fill, fill, fill};
    const double zero[4] = {0, 0, 0, 0};
    push_quad(nullptr, px, py, zero, zero, fills, mode_shape);
    for (int i = 0; i < 4; ++i) {
        LineDraw l;
        l.x1 = px[i];
        l.y1 = py[i];
        l.x2 = px[(i + 1) % 4];
        l.y2 = py[(i + 1) % 4];
        l.width = 2;
        l.colour1 = l.colour2 = placeholder_colour;
        l.alpha = alpha;
        draw_line(l);
    }
    const std::string& name = sprites().info(id).name;
    if (name.empty()) return;
    TextDraw t;
    t.font = font_label;
    t.text = name;
    // The smallest x and y are used because the corners may be turned or mirrored, so corner 0
    // need not be the top left one.
    t.x = *std::min_element(px, px + 4) + 3;
    t.y = *std::min_element(py, py + 4) + 2;
    t.halign = HAlign::left;
    t.valign = VAlign::top;
    t.colour = placeholder_colour;
    t.alpha = alpha;
    draw_text(t);
}

void GlRenderer::draw_sprite(const SpriteDraw& d) {
    meter(d);
    SpriteQuad q;
    if (!sprite_quad(d, q)) return;
    const AtlasFrame* fr = q.frame;
    const Texture* t = fr ? page_texture(fr->page) : nullptr;
    if (!t) {
        draw_placeholder(d.sprite, q.parts[0].px, q.parts[0].py, d.alpha);
        return;
    }
    const Rgba8 c = rgba(d.tint, d.alpha);
    const Rgba8 cols[4] = {c, c, c, c};
    // Asked after page_texture, because loading the page is what teaches the renderer which frames
    // are opaque.
    const bool opaque = frame_opaque(d.sprite, q.index);
    for (int k = 0; k < q.count; ++k) {
        const SpriteQuad::Part& p = q.parts[k];
        // Frame texels to texture coordinates: a frame at x 64 on a page 1024 wide, with a part
        // from 0 to 32, gives 0.0625 to 0.09375.
        const double u0 = (fr->x + p.left) / t->w, u1 = (fr->x + p.right) / t->w;
        const double v0 = (fr->y + p.top) / t->h, v1 = (fr->y + p.bottom) / t->h;
        const double u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
        push_quad(t, p.px, p.py, u, v, cols, d.silhouette ? mode_silhouette : mode_picture, opaque);
    }
}

void GlRenderer::draw_sprite_part(const SpritePartDraw& d) {
    meter(d);
    if (!sprites().valid(d.sprite)) return;
    const SpriteInfo& info = sprites().info(d.sprite);
    const int fi = wrap_frame(d.frame, info.frames);
    const double s = info.art_scale;
    // Clamping to the frame keeps the cut-out from reaching into neighbouring pictures on the
    // page. A width or height of zero or less means the rest: left 8 in a frame 32 wide gives 24.
    const double l = std::clamp(finite(d.left) ? d.left : 0.0, 0.0, static_cast<double>(info.width));
    const double t0 = std::clamp(finite(d.top) ? d.top : 0.0, 0.0, static_cast<double>(info.height));
    double w = d.width > 0 ? std::min(d.width, info.width - l) : info.width - l;
    double h = d.height > 0 ? std::min(d.height, info.height - t0) : info.height - t0;
    if (!(w > 0) || !(h > 0)) return;
    // A negative scale puts x1 left of d.x, which mirrors the picture about its starting edge; the
    // texture coordinates stay in order.
    const double x1 = d.x + w * s * d.xscale, y1 = d.y + h * s * d.yscale;
    const double px[4] = {d.x, x1, x1, d.x}, py[4] = {d.y, d.y, y1, y1};
    const AtlasFrame* fr = info.placeholder ? nullptr : atlas().frame(d.sprite, fi);
    const Texture* t = fr ? page_texture(fr->page) : nullptr;
    if (!t) {
        draw_placeholder(d.sprite, px, py, d.alpha);
        return;
    }
    const double u0 = (fr->x + l) / t->w, u1 = (fr->x + l + w) / t->w;
    const double v0 = (fr->y + t0) / t->h, v1 = (fr->y + t0 + h) / t->h;
    const double u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    const Rgba8 c = rgba(d.tint, d.alpha);
    const Rgba8 cols[4] = {c, c, c, c};
    push_quad(t, px, py, u, v, cols, d.silhouette ? mode_silhouette : mode_picture, frame_opaque(d.sprite, fi));
}

void GlRenderer::draw_tiled_ext(const TiledDraw& d) {
    meter(d);
    if (!sprites().valid(d.sprite)) return;
    const SpriteInfo& info = sprites().info(d.sprite);
    const double tw = info.width * info.art_scale * std::abs(d.xscale);
    const double th = info.height * info.art_scale * std::abs(d.yscale);
    // Tiles close to zero in size would need an enormous number of copies to fill the area. The
    // negated comparisons also turn away NaN.
    if (!(tw > 1e-3) || !(th > 1e-3) || !finite(tw) || !finite(th) || !finite(d.x) || !finite(d.y)) return;
    double ax = d.area_x, ay = d.area_y, aw = d.area_w, ah = d.area_h;
    if (!(aw > 0) || !(ah > 0)) area_of_target(ax, ay, aw, ah);
    // One infinite or NaN term makes the sum infinite or NaN, so a single test covers all four.
    if (!(aw > 0) || !(ah > 0) || !finite(ax + ay + aw + ah)) return;

    const int fi = wrap_frame(d.frame, info.frames);
    const AtlasFrame* fr = info.placeholder ? nullptr : atlas().frame(d.sprite, fi);
    const Texture* t = fr ? page_texture(fr->page) : nullptr;
    if (!t) {
        const double px[4] = {ax, ax + aw, ax + aw, ax}, py[4] = {ay, ay, ay + ah, ay + ah};
        draw_placeholder(d.sprite, px, py, d.alpha);
        return;
    }
    const Rgba8 c = rgba(d.tint, d.alpha);
    const Rgba8 cols[4] = {c, c, c, c};
    const bool opaque = frame_opaque(d.sprite, fi);
    const bool masked = shader_ == Shader::none && blend_ != Blend::alpha_one && !smoothing_;
    // tiled_pieces hands over pieces with their place on the target and the matching texels within
    // the frame; the callback only adds the frame's place on the page. Each piece is pushed
    // separately but shares one texture, so they batch together.
    const bool drawn = tiled_pieces(d, ax, ay, aw, ah, masked, [&](const TiledPiece& p) {
        const double px[4] = {p.x0, p.x1, p.x1, p.x0}, py[4] = {p.y0, p.y0, p.y1, p.y1};
        const double u0 = (fr->x + p.u0) / t->w, u1 = (fr->x + p.u1) / t->w;
        const double v0 = (fr->y + p.v0) / t->h, v1 = (fr->y + p.v1) / t->h;
        const double u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
        push_quad(t, px, py, u, v, cols, mode_picture, opaque);
    });
    if (!drawn) SDL_Log("renderer: %s tiled too small to draw", info.name.c_str());
}

void GlRenderer::draw_quad(const QuadDraw& d) {
    meter(d);
    if (!sprites().valid(d.sprite)) return;
    const SpriteInfo& info = sprites().info(d.sprite);
    const int fi = wrap_frame(d.frame, info.frames);
    double px[4], py[4], u[4], v[4];
    Rgba8 cols[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = d.corners[i].x;
        py[i] = d.corners[i].y;
        cols[i] = rgba(d.corners[i].colour, d.corners[i].alpha);
    }
    const AtlasFrame* fr = info.placeholder ? nullptr : atlas().frame(d.sprite, fi);
    const Texture* t = fr ? page_texture(fr->page) : nullptr;
    if (!t) {
        draw_placeholder(d.sprite, px, py, d.corners[0].alpha);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // u runs from 0 to 1 across the frame, not the page: a frame 32 wide at x 64 on a page of
        // 1024 turns 0.5 into 80 / 1024. The clamp keeps the coordinate inside the frame.
        u[i] = (fr->x + std::clamp(d.corners[i].u, 0.0, 1.0) * info.width) / t->w;
        v[i] = (fr->y + std::clamp(d.corners[i].v, 0.0, 1.0) * info.height) / t->h;
    }
    push_quad(t, px, py, u, v, cols, mode_picture, frame_opaque(d.sprite, fi));
}

// ---------------------------------------------------------------- shapes

void GlRenderer::draw_rect(const RectDraw& d) {
    meter(d);
    const double x1 = std::min(d.x1, d.x2), x2 = std::max(d.x1, d.x2);
    const double y1 = std::min(d.y1, d.y2), y2 = std::max(d.y1, d.y2);
    Rgba8 c[4];
    for (int i = 0; i < 4; ++i) c[i] = rgba(d.colours[i], d.alpha);
    const double zero[4] = {0, 0, 0, 0};
    // Colours go round from the top left corner clockwise, as do the corners that push_quad
    // expects.
    auto strip = [&](double ax, double ay, double bx, double by, Rgba8 c0, Rgba8 c1, Rgba8 c2, Rgba8 c3) {
        const double px[4] = {ax, bx, bx, ax}, py[4] = {ay, ay, by, by};
        const Rgba8 cs[4] = {c0, c1, c2, c3};
        push_quad(nullptr, px, py, zero, zero, cs, mode_shape);
    };
    // An outline takes one unit from each side, so a rectangle 2 units or less across has no
    // inside left and is filled instead.
    if (!d.outline || x2 - x1 <= 2 || y2 - y1 <= 2) {
        strip(x1, y1, x2, y2, c[0], c[1], c[2], c[3]);
        return;
    }
    // The strips share no corner, because a translucent outline would show a darker spot where two
    // overlap. A 10 x 6 outline has two strips of 10 x 1 and two sides of 1 x 4. Each end of a
    // strip takes the colour of its corner, so gradients run round the edge.
    strip(x1, y1, x2, y1 + 1, c[0], c[1], c[1], c[0]);
    strip(x1, y2 - 1, x2, y2, c[3], c[2], c[2], c[3]);
    strip(x1, y1 + 1, x1 + 1, y2 - 1, c[0], c[0], c[3], c[3]);
    strip(x2 - 1, y1 + 1, x2, y2 - 1, c[1], c[1], c[2], c[2]);
}

void GlRenderer::draw_line(const LineDraw& d) {
    meter(d);
    const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
    const double len = std::hypot(dx, dy);
    if (!(len > 1e-9) || !(d.width > 0)) return;
    // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 2 the offset
    // is (0, 1), so the quad covers y from -1 to 1. The length test above keeps this from dividing
    // by zero.
    const double nx = -dy / len * d.width / 2, ny = dx / len * d.width / 2;
    const double px[4] = {d.x1 + nx, d.x2 + nx, d.x2 - nx, d.x1 - nx};
    const double py[4] = {d.y1 + ny, d.y2 + ny, d.y2 - ny, d.y1 - ny};
    const Rgba8 a = rgba(d.colour1, d.alpha), b = rgba(d.colour2, d.alpha);
    const Rgba8 cs[4] = {a, b, b, a};
    const double zero[4] = {0, 0, 0, 0};
    push_quad(nullptr, px, py, zero, zero, cs, mode_shape);
}

void GlRenderer::draw_circle(const CircleDraw& d) {
    meter(d);
    if (!(d.radius > 0) || !finite(d.radius)) return;
    // Clamped before it becomes an int: a huge radius is still a finite double.
    const int n = static_cast<int>(std::clamp(std::ceil(d.radius * 0.75), 16.0, 128.0));
    const Rgba8 centre = rgba(d.centre, d.alpha), edge = rgba(d.edge, d.alpha);
    const double step = 2 * std::numbers::pi / n;
    const double zero[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const double a0 = i * step, a1 = (i + 1) * step;
        const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        if (d.outline) {
            // The ring is one unit wide and centred on the radius; the inner edge stops at 0 for
            // tiny circles, so the quads do not turn inside out.
            const double ri = std::max(0.0, d.radius - 0.5), ro = d.radius + 0.5;
            const double px[4] = {d.x + c0 * ro, d.x + c1 * ro, d.x + c1 * ri, d.x + c0 * ri};
            const double py[4] = {d.y + s0 * ro, d.y + s1 * ro, d.y + s1 * ri, d.y + s0 * ri};
            const Rgba8 cs[4] = {edge, edge, edge, edge};
            push_quad(nullptr, px, py, zero, zero, cs, mode_shape);
        } else {
            const double px[3] = {d.x, d.x + c0 * d.radius, d.x + c1 * d.radius};
            const double py[3] = {d.y, d.y + s0 * d.radius, d.y + s1 * d.radius};
            const Rgba8 cs[3] = {centre, edge, edge};
            push_triangle(px, py, cs);
        }
    }
}

// ---------------------------------------------------------------- text

const GlRenderer::Glyph& GlRenderer::glyph(FontId font, char32_t c) {
    if (fonts().generation() != font_generation_) {
        // The waiting quads refer to the old pages, so they are drawn before those are deleted.
        flush();
        for (Texture& t : glyph_pages_) {
            if (batch_has_tex_ && batch_tex_.id == t.id) batch_has_tex_ = false;
            glDeleteTextures(1, &t.id);
        }
        glyph_pages_.clear();
        glyphs_.clear();
        shelf_x_ = shelf_y_ = shelf_h_ = 0;
        font_generation_ = fonts().generation();
    }
    // The font id fills the upper half and the letter the lower one. The cast to 32 unsigned bits
    // keeps a negative id from spilling over.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(font)) << 32) | c;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    GlyphImage img;
    constexpr int pad = 1;
    // A glyph too large for a page even on its own is left without a picture; draw_text then just
    // moves the pen past it.
    if (fonts().render(font, c, img) && img.w + 2 * pad <= glyph_page_side && img.h + 2 * pad <= glyph_page_side) {
        if (shelf_x_ + img.w + 2 * pad > glyph_page_side) {
            shelf_y_ += shelf_h_;
            shelf_x_ = 0;
            shelf_h_ = 0;
        }
        // Older pages are kept, since stored glyphs point to them by index; packing goes on in the
        // newest page only.
        if (glyph_pages_.empty() || shelf_y_ + img.h + 2 * pad > glyph_page_side) {
            // Never cleared as a whole: each glyph brings the transparent ring it is sampled with.
            Texture t;
            t.id = make_texture(glyph_page_side, glyph_page_side, nullptr);
            t.w = t.h = glyph_page_side;
            t.always_smooth = true;
            glyph_pages_.push_back(t);
            shelf_x_ = shelf_y_ = shelf_h_ = 0;
        }
        const int x = shelf_x_ + pad, y = shelf_y_ + pad;
        // The glyph in white, its coverage as alpha, ringed by one transparent pixel.
        const int rw = img.w + 2 * pad, rh = img.h + 2 * pad;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(rw) * static_cast<std::size_t>(rh) * 4, 0);
        for (int gy = 0; gy < img.h; ++gy)
            for (int gx = 0; gx < img.w; ++gx) {
                const std::size_t o =
                    (static_cast<std::size_t>(gy + pad) * rw + static_cast<std::size_t>(gx + pad)) * 4;
                rgba[o] = rgba[o + 1] = rgba[o + 2] = 255;
                rgba[o + 3] = img.alpha[static_cast<std::size_t>(gy) * static_cast<std::size_t>(img.w) +
                                        static_cast<std::size_t>(gx)];
            }
        glBindTexture(GL_TEXTURE_2D, glyph_pages_.back().id);
        // Needs no flush even if waiting quads use this page: it writes a part they do not sample,
        // apart from ring pixels, which are transparent before and after.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x - pad, y - pad, rw, rh, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        g.page = static_cast<int>(glyph_pages_.size()) - 1;
        const auto side = static_cast<float>(glyph_page_side);
        g.u0 = static_cast<float>(x) / side;
        g.v0 = static_cast<float>(y) / side;
        g.u1 = static_cast<float>(x + img.w) / side;
        g.v1 = static_cast<float>(y + img.h) / side;
        g.w = img.w;
        g.h = img.h;
        g.ox = img.offset_x;
        g.oy = img.offset_y;
        // Steps by one pad and not two, so neighbours share their transparent ring: a glyph 10
        // wide at shelf 0 fills columns 1 to 10, and the ring at column 11 is also the left ring
        // of the next.
        shelf_x_ += img.w + pad;
        shelf_h_ = std::max(shelf_h_, img.h + pad);
    }
    return glyphs_.emplace(key, g).first->second;
}

// Lays the text out in local coordinates about the anchor, then scales and turns each glyph's
// corners and moves them to the anchor. An unknown font falls back to the text font here, so that
// layout, kerning and glyph lookup all agree on one id.
void GlRenderer::draw_text(const TextDraw& d) {
    meter(d);
    if (d.text.empty() || !finite(d.x) || !finite(d.y)) return;
    FontBank& fb = fonts();
    const FontId font = fb.valid(d.font) ? d.font : font_text;
    const TextBlock b = layout_text(font, d.text, d.sep, d.wrap);
    const bool plain = d.xscale == 1 && d.yscale == 1 && d.angle == 0;
    // Unscaled, unturned text starts on a whole unit, because glyph pages are sampled smoothly and
    // a fraction would blur the letters.
    const double ax = plain ? std::round(d.x) : d.x, ay = plain ? std::round(d.y) : d.y;
    const Rgba8 c = rgba(d.colour, d.alpha);
    const Rgba8 cols[4] = {c, c, c, c};
    const double top = block_offset_y(b, d.valign);
    for (std::size_t li = 0; li < b.lines.size(); ++li) {
        const double ly = top + static_cast<double>(li) * b.line_height;
        double pen = line_offset_x(b, li, d.halign);
        char32_t prev = 0;
        for (char32_t ch : b.lines[li].text) {
            // prev is reset for each line, so the first letter is not kerned against the end of
            // the line before.
            if (prev) pen += fb.kerning(font, prev, ch);
            const Glyph& g = glyph(font, ch);
            if (g.page >= 0) {
                const double lx[4] = {pen + g.ox, pen + g.ox + g.w, pen + g.ox + g.w, pen + g.ox};
                const double lyy[4] = {ly + g.oy, ly + g.oy, ly + g.oy + g.h, ly + g.oy + g.h};
                double px[4], py[4];
                for (int k = 0; k < 4; ++k) {
                    turn_on_screen(lx[k] * d.xscale, lyy[k] * d.yscale, d.angle, px[k], py[k]);
                    px[k] += ax;
                    py[k] += ay;
                }
                const double u[4] = {g.u0, g.u1, g.u1, g.u0}, v[4] = {g.v0, g.v0, g.v1, g.v1};
                push_quad(&glyph_pages_[static_cast<std::size_t>(g.page)], px, py, u, v, cols, mode_picture);
            }
            // The pen moves even when nothing was drawn, which is what gives a space its width.
            pen += fb.advance(font, ch);
            prev = ch;
        }
    }
}

// ---------------------------------------------------------------- surfaces

SurfaceId GlRenderer::surface_create(int w, int h) {
    // The base class hands out the id; the texture and framebuffer are added to it here and taken
    // back together if GL refuses them.
    const SurfaceId id = Renderer::surface_create(w, h);
    if (id == no_surface) return id;
    GlSurface s;
    s.tex.id = make_texture(w, h, nullptr);
    s.tex.w = w;
    s.tex.h = h;
    glGenFramebuffers(1, &s.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.tex.id, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The texture starts with undefined content, so it is cleared to transparent over its
        // whole area and in all channels.
        glDisable(GL_SCISSOR_TEST);
        write_all_channels();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Back to the target the pending batch is drawn into.
    if (targets_.empty()) bind_screen();
    else bind_surface(targets_.back());
    if (!complete) {
        glDeleteFramebuffers(1, &s.fbo);
        glDeleteTextures(1, &s.tex.id);
        Renderer::surface_free(id);
        SDL_Log("renderer: a %d x %d surface cannot be made", w, h);
        return no_surface;
    }
    gl_surfaces_.emplace(id, s);
    return id;
}

// Waiting draws may read the surface or go to it, so they are sent while it still exists.
// Afterwards the folded layer and the batch must let go of its texture, as GL may reuse the id.
void GlRenderer::on_surface_gone(SurfaceId id) {
    auto it = gl_surfaces_.find(id);
    if (it == gl_surfaces_.end()) return;
    flush();
    if (shade_.surface == id) end_shade();  // the layer went with its surface
    if (batch_has_tex_ && batch_tex_.id == it->second.tex.id) batch_has_tex_ = false;
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.tex.id);
    gl_surfaces_.erase(it);
}

bool GlRenderer::surface_set_target(SurfaceId id) {
    if (!surface_exists(id) || !gl_surfaces_.count(id)) return false;
    // Must come before the base class changes targets_: draw_list looks at it to choose alpha
    // writing and layer shading for the vertices that belong to the old target.
    flush();
    Renderer::surface_set_target(id);
    bind_surface(id);
    return true;
}

// Targets nest: leaving one returns to the surface selected before it, or to the screen when none
// is left.
void GlRenderer::surface_reset_target() {
    if (targets_.empty()) return;
    flush();
    Renderer::surface_reset_target();
    if (targets_.empty()) bind_screen();
    else bind_surface(targets_.back());
}

void GlRenderer::draw_surface(const SurfaceDraw& d) {
    if (!surface_exists(d.surface)) return;
    // The whole stack is searched, not just the current target, so a surface is not drawn anywhere
    // while it is still being drawn on.
    if (std::find(targets_.begin(), targets_.end(), d.surface) != targets_.end()) return;  // cannot read itself
    meter(d);
    if (shows_nothing(d.alpha)) return;
    auto it = gl_surfaces_.find(d.surface);
    if (it == gl_surfaces_.end()) return;
    const Texture& t = it->second.tex;
    const double l = std::clamp(finite(d.left) ? d.left : 0.0, 0.0, static_cast<double>(t.w));
    const double tp = std::clamp(finite(d.top) ? d.top : 0.0, 0.0, static_cast<double>(t.h));
    const double w = d.width > 0 ? std::min(d.width, t.w - l) : t.w - l;
    const double h = d.height > 0 ? std::min(d.height, t.h - tp) : t.h - tp;
    if (!(w > 0) || !(h > 0)) return;
    // The quad starts at its own top left corner, so the surface turns about (d.x, d.y) and not
    // about its centre.
    const double lx[4] = {0, w * d.xscale, w * d.xscale, 0}, ly[4] = {0, 0, h * d.yscale, h * d.yscale};
    double px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        turn_on_screen(lx[i], ly[i], d.angle, px[i], py[i]);
        px[i] += d.x;
        py[i] += d.y;
    }
    const double u0 = l / t.w, u1 = (l + w) / t.w, v0 = tp / t.h, v1 = (tp + h) / t.h;
    const double u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
    const Rgba8 c = rgba(d.tint, d.alpha);
    const Rgba8 cols[4] = {c, c, c, c};
    // Surfaces hold colour already multiplied by alpha; the mode sets these vertices apart from
    // pictures with straight alpha.
    push_quad(&t, px, py, u, v, cols, mode_premultiplied);
}

// ---------------------------------------------------------------- reading back

Image GlRenderer::read_pixels(unsigned fbo, int w, int h, bool bottom_up) {
    flush();
    Image img;
    if (w <= 0 || h <= 0) return img;
    img.w = w;
    img.h = h;
    img.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // Window rows come from the bottom, so they are swapped in pairs; an odd middle row stays
    // where it is. Surfaces are stored top down and need no swap.
    if (bottom_up) {
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        std::vector<std::uint8_t> tmp(row);
        for (int y = 0; y < h / 2; ++y) {
            std::uint8_t* a = img.rgba.data() + static_cast<std::size_t>(y) * row;
            std::uint8_t* b = img.rgba.data() + static_cast<std::size_t>(h - 1 - y) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.empty() ? screen_fbo() : gl_surfaces_[targets_.back()].fbo);
    return img;
}

Image GlRenderer::read_screen() {
    Image img = read_pixels(screen_fbo(), window_.drawable_w(), window_.drawable_h(), true);
    // The screen's alpha is not maintained by the draws, so it is set to opaque instead of being
    // passed on.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

Rgba8 GlRenderer::read_screen_pixel(int x, int y) {
    flush();
    const int w = window_.drawable_w(), h = window_.drawable_h();
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    std::uint8_t px[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, screen_fbo());
    // The caller counts rows from the top and GL from the bottom: row 0 of a window 480 high is
    // read at 479.
    glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    if (!targets_.empty()) glBindFramebuffer(GL_FRAMEBUFFER, gl_surfaces_[targets_.back()].fbo);
    return Rgba8{px[0], px[1], px[2], 255};
}

Image GlRenderer::read_surface(SurfaceId id) {
    if (!surface_exists(id)) return {};
    auto it = gl_surfaces_.find(id);
    if (it == gl_surfaces_.end()) return {};
    return read_pixels(it->second.fbo, it->second.tex.w, it->second.tex.h, false);
}

Rgba8 GlRenderer::read_surface_pixel(SurfaceId id, int x, int y) {
    if (!surface_exists(id)) return {};
    auto it = gl_surfaces_.find(id);
    if (it == gl_surfaces_.end() || x < 0 || y < 0 || x >= it->second.tex.w || y >= it->second.tex.h) return {};
    flush();
    std::uint8_t px[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.empty() ? screen_fbo() : gl_surfaces_[targets_.back()].fbo);
    return Rgba8{px[0], px[1], px[2], px[3]};
}

// A width of 0 means that the surface does not exist, and nothing is written then.
bool GlRenderer::save_surface(SurfaceId id, const std::string& png_path) {
    const Image img = surface_pixels(id);
    return img.w != 0 && save_png(png_path, img);
}

Image GlRenderer::surface_pixels(SurfaceId id) {
    Image img = read_surface(id);
    if (img.w == 0) return img;
    // PNG holds straight alpha.
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        // Divides the alpha back out, rounding to nearest: colour 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. Additive draws can leave colour above alpha, hence the limit of 255,
        // and alpha 0 has no colour to recover.
        const unsigned a = img.rgba[i + 3];
        for (int k = 0; k < 3; ++k)
            img.rgba[i + static_cast<std::size_t>(k)] =
                a ? static_cast<std::uint8_t>(
                        std::min(255u, (img.rgba[i + static_cast<std::size_t>(k)] * 255u + a / 2) / a))
                  : 0;
    }
    return img;
}

bool GlRenderer::save_screenshot(const std::string& png_path) { return save_png(png_path, read_screen()); }

}  // namespace pelg::gfx
