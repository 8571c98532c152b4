/*
 * Turns simple drawing calls into filled-in records for the current backend, taking settings such
 * as colour, alpha, font and text alignment from one shared state. Short forms fill missing
 * arguments from that state and call a fuller form, which builds the record and sends it; forms
 * with their own tint and alpha ignore the state's. Text passes through one last step that may
 * also note it in the frame's list of drawn texts. Shader and sampling are held both here and in
 * the backend, so change them through these calls to keep the two in step. Surface and page calls
 * mostly pass straight through.
 */
#include "platform/gfx/draw.hpp"

#include <cmath>

#include "platform/gfx/drawn_texts.hpp"
#include "platform/gfx/shaders.hpp"
#include "platform/gfx/text.hpp"

namespace pelg::gfx {

namespace {

// The default values double as the resting state, because draw_reset assigns a fresh DrawState.
// Changing a default here therefore changes what the game starts from. Blend mode is absent
// because it is read back from the renderer.
struct DrawState {
    Colour colour = c_white;
    // Finite but not clamped: draw_set_alpha replaces only infinities and NaN, so values below 0
    // or above 1 reach the backend as given.
    double alpha = 1;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::middle;
    // Stays a valid font as long as it is set through draw_set_font, so the measuring calls can
    // use it without a check.
    FontId font = font_text;
    // Shader and smooth are copies of what was last sent to the renderer, kept so that the getters
    // can answer without asking it.
    Shader shader = Shader::none;
    bool smooth = false;
};

// Built on first use, so a drawing call made during static initialisation still finds it ready.
// Nothing locks it afterwards, so the drawing calls must not run on two threads at once.
DrawState& state() {
    static DrawState s;
    return s;
}

// A uniform handle is shader index * 64 + slot, so each shader must have fewer than 65 slots; a
// slot of 64 would read as slot 0 of the next shader.
constexpr int uniform_stride = 64;

// Copies the state as it is at this call, so later changes to font or colour do not touch the
// record. Line spacing, wrap width, scale and angle keep TextDraw's own defaults until the caller
// sets them.
TextDraw text_draw(double x, double y, std::string_view text) {
    const DrawState& s = state();
    TextDraw t;
    t.font = s.font;
    t.text = text;
    t.x = x;
    t.y = y;
    t.halign = s.halign;
    t.valign = s.valign;
    t.colour = s.colour;
    t.alpha = s.alpha;
    return t;
}

// Every text call ends here: the backend draws it, and the frame's list of drawn texts
// keeps it while the trace asks for texts.
void show_text(const TextDraw& t) {
    // Recording also looks at the current target and at the layer last announced to DrawnTexts, so
    // both must be set before the text call is made.
    DrawnTexts& drawn = drawn_texts();
    if (drawn.recording()) drawn.record(t);
    renderer().draw_text(t);
}

}  // namespace

// ---------------------------------------------------------------- state

void draw_reset() {
    // Resetting the state alone would leave the renderer with its old blend, shader and sampling,
    // so those three are sent to it as well.
    state() = DrawState{};
    Renderer& r = renderer();
    r.set_blend(Blend::normal);
    r.set_shader(Shader::none);
    r.set_smoothing(false);
}

// Keeps the low 24 bits only, so 0xFF123456 is stored as 0x123456. Opacity comes from the separate
// alpha setting.
void draw_set_colour(Colour c) { state().colour = c & 0xFFFFFF; }
Colour draw_get_colour() { return state().colour; }
// A NaN or infinite alpha, for instance from a division by zero in a fade, becomes 1 so that it
// cannot spread into later draws.
void draw_set_alpha(double a) { state().alpha = std::isfinite(a) ? a : 1; }
double draw_get_alpha() { return state().alpha; }
void draw_set_halign(HAlign h) { state().halign = h; }
HAlign draw_get_halign() { return state().halign; }
void draw_set_valign(VAlign v) { state().valign = v; }
VAlign draw_get_valign() { return state().valign; }
// An unknown font falls back to the text font, so draw_get_font may return something other than
// what was asked for.
void draw_set_font(FontId f) { state().font = fonts().valid(f) ? f : font_text; }
FontId draw_get_font() { return state().font; }
// The renderer holds the only copy of the blend mode, so the getter also sees a change made on the
// renderer directly.
void draw_set_blend_mode(Blend b) { renderer().set_blend(b); }
Blend draw_get_blend_mode() { return renderer().blend(); }

void texture_set_interpolation(bool smooth) {
    state().smooth = smooth;
    renderer().set_smoothing(smooth);
}
bool texture_get_interpolation() { return state().smooth; }

// ---------------------------------------------------------------- pictures

void draw_sprite(SpriteId s, double frame, double x, double y) {
    draw_sprite_ext(s, frame, x, y, 1, 1, 0, c_white, state().alpha);
}

// Uses the given alpha alone. A caller that wants the state's fade as well has to multiply
// draw_get_alpha() in itself.
void draw_sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                     Colour tint, double alpha) {
    SpriteDraw d;
    d.sprite = s;
    d.frame = frame;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.tint = tint;
    d.alpha = alpha;
    renderer().draw_sprite(d);
}

void draw_sprite_silhouette(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                            Colour colour, double alpha) {
    SpriteDraw d;
    d.sprite = s;
    d.frame = frame;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.tint = colour;
    d.alpha = alpha;
    // Makes the tint the flat colour of the whole shape; without this flag the same record would
    // draw a tinted picture.
    d.silhouette = true;
    renderer().draw_sprite(d);
}

void draw_sprite_part(SpriteId s, double frame, double left, double top, double width, double height, double x,
                      double y) {
    draw_sprite_part_ext(s, frame, left, top, width, height, x, y, 1, 1, c_white, state().alpha);
}

// The size test is written as a negation so that NaN is refused along with zero and negative
// sizes. Mirroring is asked for with a negative scale, not a negative width.
void draw_sprite_part_ext(SpriteId s, double frame, double left, double top, double width, double height, double x,
                          double y, double xscale, double yscale, Colour tint, double alpha) {
    // A part of zero size draws nothing (the backend reads <= 0 as "to the edge").
    if (!(width > 0) || !(height > 0)) return;
    SpritePartDraw d;
    d.sprite = s;
    d.frame = frame;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.tint = tint;
    d.alpha = alpha;
    renderer().draw_sprite_part(d);
}

void draw_sprite_stretched(SpriteId s, double frame, double x, double y, double w, double h) {
    draw_sprite_stretched_ext(s, frame, x, y, w, h, c_white, state().alpha);
}

void draw_sprite_stretched_ext(SpriteId s, double frame, double x, double y, double w, double h, Colour tint,
                               double alpha) {
    const SpriteInfo& info = sprites().info(s);
    // Repeats the test in sprite_stretched_record, which answers a bad sprite with a default
    // record; checking first keeps that empty record from being sent to the backend.
    if (!sprites().valid(s) || info.width <= 0 || info.height <= 0 || !(info.art_scale > 0)) return;
    renderer().draw_sprite(sprite_stretched_record(s, frame, x, y, w, h, tint, alpha));
}

// Gives the record without drawing it, so that it can also go into a shade layer. An unknown
// sprite, or one without a positive size and art scale, yields a default SpriteDraw, which also
// avoids dividing by zero below.
SpriteDraw sprite_stretched_record(SpriteId s, double frame, double x, double y, double w, double h, Colour tint,
                                   double alpha) {
    SpriteDraw d;
    const SpriteInfo& info = sprites().info(s);
    if (!sprites().valid(s) || info.width <= 0 || info.height <= 0 || !(info.art_scale > 0)) return d;
    // The whole frame scaled about its origin, so that only its visible parts are drawn.
    d.sprite = s;
    d.frame = frame;
    // The size at scale 1 is source pixels times art scale. A frame 100 wide with art scale 0.5 is
    // 50 wide, so w = 200 gives xscale 4.
    d.xscale = w / (info.width * info.art_scale);
    d.yscale = h / (info.height * info.art_scale);
    // Sprites are placed by their origin, so the anchor moves in from the left edge by the scaled
    // origin. With origin_x 20, art scale 0.5 and xscale 4 it lies 40 to the right of x.
    d.x = x + info.origin_x * info.art_scale * d.xscale;
    d.y = y + info.origin_y * info.art_scale * d.yscale;
    d.tint = tint;
    d.alpha = alpha;
    return d;
}

void draw_sprite_tiled(SpriteId s, double frame, double x, double y) {
    draw_sprite_tiled_ext(s, frame, x, y, 1, 1, c_white, state().alpha);
}

// Leaves the area fields at their defaults, which stand for the whole target.
void draw_sprite_tiled_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale, Colour tint,
                           double alpha) {
    const SpriteInfo& info = sprites().info(s);
    TiledDraw d;
    d.sprite = s;
    d.frame = frame;
    // The tiled record takes a copy's top left, so the origin is subtracted. With x = 100,
    // origin_x 10, art scale 0.5 and xscale 2 the copy starts at 90.
    d.x = x - info.origin_x * info.art_scale * xscale;
    d.y = y - info.origin_y * info.art_scale * yscale;
    d.xscale = xscale;
    d.yscale = yscale;
    d.tint = tint;
    d.alpha = alpha;
    renderer().draw_tiled_ext(d);
}

void draw_sprite_tiled_area(SpriteId s, double frame, double x, double y, double x1, double y1, double x2, double y2) {
    draw_sprite_tiled_area_ext(s, frame, x, y, x1, y1, x2, y2, 1, 1, c_white, state().alpha);
}

// Here (x, y) is already a copy's top left, so unlike draw_sprite_tiled_ext no origin is
// subtracted. It only sets the phase of the pattern and may lie outside the area. An empty,
// reversed or NaN area draws nothing.
void draw_sprite_tiled_area_ext(SpriteId s, double frame, double x, double y, double x1, double y1, double x2,
                                double y2, double xscale, double yscale, Colour tint, double alpha) {
    if (!(x2 > x1) || !(y2 > y1)) return;
    TiledDraw d;
    d.sprite = s;
    d.frame = frame;
    d.x = x;
    d.y = y;
    d.area_x = x1;
    d.area_y = y1;
    d.area_w = x2 - x1;
    d.area_h = y2 - y1;
    d.xscale = xscale;
    d.yscale = yscale;
    d.tint = tint;
    d.alpha = alpha;
    renderer().draw_tiled_ext(d);
}

// Colour and alpha come from the corners, so the draw state has no effect. The array reference
// makes the compiler insist on exactly four corners.
void draw_sprite_corners(SpriteId s, double frame, const QuadCorner (&corners)[4]) {
    QuadDraw d;
    d.sprite = s;
    d.frame = frame;
    for (int i = 0; i < 4; ++i) d.corners[i] = corners[i];
    renderer().draw_quad(d);
}

// ---------------------------------------------------------------- shapes

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    const Colour c = state().colour;
    draw_rectangle_colour(x1, y1, x2, y2, c, c, c, c, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3, Colour c4,
                           bool outline) {
    renderer().draw_rect(rectangle_colour_record(x1, y1, x2, y2, c1, c2, c3, c4, outline));
}

// Takes the state's alpha when the record is built, not when it is drawn. For a record kept for a
// shade layer, set the alpha before this call; the sprite and surface record builders take alpha
// as an argument instead.
RectDraw rectangle_colour_record(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3, Colour c4,
                                 bool outline) {
    RectDraw d;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.colours[0] = c1;
    d.colours[1] = c2;
    d.colours[2] = c3;
    d.colours[3] = c4;
    d.alpha = state().alpha;
    d.outline = outline;
    return d;
}

void draw_line(double x1, double y1, double x2, double y2) { draw_line_width(x1, y1, x2, y2, 1); }

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    draw_line_width_colour(x1, y1, x2, y2, width, state().colour, state().colour);
}

void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, Colour c1, Colour c2) {
    LineDraw d;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.width = width;
    d.colour1 = c1;
    d.colour2 = c2;
    d.alpha = state().alpha;
    renderer().draw_line(d);
}

void draw_circle(double x, double y, double radius, bool outline) {
    draw_circle_colour(x, y, radius, state().colour, state().colour, outline);
}

void draw_circle_colour(double x, double y, double radius, Colour centre, Colour edge, bool outline) {
    CircleDraw d;
    d.x = x;
    d.y = y;
    d.radius = radius;
    d.centre = centre;
    d.edge = edge;
    d.alpha = state().alpha;
    d.outline = outline;
    renderer().draw_circle(d);
}

// Clears at alpha 1 whatever the state's alpha is, so a fade in progress does not weaken the
// clear.
void draw_clear(Colour c) { renderer().clear_target(c, 1); }
void draw_clear_alpha(Colour c, double alpha) { renderer().clear_target(c, alpha); }

// ---------------------------------------------------------------- text

void draw_text(double x, double y, std::string_view text) { show_text(text_draw(x, y, text)); }

void draw_text_ext(double x, double y, std::string_view text, double sep, double width) {
    TextDraw t = text_draw(x, y, text);
    t.sep = sep;
    t.wrap = width;
    show_text(t);
}

void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double angle) {
    draw_text_ext_transformed(x, y, text, -1, -1, xscale, yscale, angle);
}

void draw_text_ext_transformed(double x, double y, std::string_view text, double sep, double width, double xscale,
                               double yscale, double angle) {
    TextDraw t = text_draw(x, y, text);
    t.sep = sep;
    t.wrap = width;
    t.xscale = xscale;
    t.yscale = yscale;
    t.angle = angle;
    show_text(t);
}

void draw_text_colour(double x, double y, std::string_view text, Colour colour, double alpha) {
    draw_text_ext_colour(x, y, text, -1, -1, colour, alpha);
}

// Replaces the colour and alpha in the record only, so the state is unchanged for the next text
// call.
void draw_text_ext_colour(double x, double y, std::string_view text, double sep, double width, Colour colour,
                          double alpha) {
    TextDraw t = text_draw(x, y, text);
    t.sep = sep;
    t.wrap = width;
    t.colour = colour;
    t.alpha = alpha;
    show_text(t);
}

// Measures in the state's font, so set the font before measuring as well as before drawing. The
// result is at scale 1; text drawn with draw_text_transformed needs it multiplied by the scale.
double string_width(std::string_view text) { return layout_text(state().font, text).width; }
double string_height(std::string_view text) { return layout_text(state().font, text).height; }
double string_width_ext(std::string_view text, double sep, double width) {
    return layout_text(state().font, text, sep, width).width;
}
double string_height_ext(std::string_view text, double sep, double width) {
    return layout_text(state().font, text, sep, width).height;
}

// ---------------------------------------------------------------- surfaces

SurfaceId surface_create(int w, int h) { return renderer().surface_create(w, h); }
void surface_free(SurfaceId id) { renderer().surface_free(id); }
bool surface_exists(SurfaceId id) { return renderer().surface_exists(id); }
int surface_get_width(SurfaceId id) { return renderer().surface_width(id); }
int surface_get_height(SurfaceId id) { return renderer().surface_height(id); }
bool surface_set_target(SurfaceId id) { return renderer().surface_set_target(id); }
void surface_reset_target() { renderer().surface_reset_target(); }

void draw_surface(SurfaceId id, double x, double y) { draw_surface_ext(id, x, y, 1, 1, 0, c_white, state().alpha); }

void draw_surface_ext(SurfaceId id, double x, double y, double xscale, double yscale, double angle, Colour tint,
                      double alpha) {
    SurfaceDraw d;
    d.surface = id;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.tint = tint;
    d.alpha = alpha;
    renderer().draw_surface(d);
}

void draw_surface_part_ext(SurfaceId id, double left, double top, double width, double height, double x, double y,
                           double xscale, double yscale, Colour tint, double alpha) {
    renderer().draw_surface(surface_part_record(id, left, top, width, height, x, y, xscale, yscale, tint, alpha));
}

// Only fills the record, without reading the draw state, so it can be built early for a layer and
// drawn later with draw_record.
SurfaceDraw surface_part_record(SurfaceId id, double left, double top, double width, double height, double x, double y,
                                double xscale, double yscale, Colour tint, double alpha) {
    SurfaceDraw d;
    d.surface = id;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    d.x = x;
    d.y = y;
    d.xscale = xscale;
    d.yscale = yscale;
    d.tint = tint;
    d.alpha = alpha;
    return d;
}

void draw_surface_stretched(SurfaceId id, double x, double y, double w, double h) {
    Renderer& r = renderer();
    const int sw = r.surface_width(id), sh = r.surface_height(id);
    // The size is used as a divisor below, so a surface reported with no width or height is
    // skipped. For one 256 wide, w = 768 gives a scale of 3.
    if (sw <= 0 || sh <= 0) return;
    draw_surface_ext(id, x, y, w / sw, h / sh, 0, c_white, state().alpha);
}

bool surface_save(SurfaceId id, const std::string& png_path) { return renderer().save_surface(id, png_path); }
void lose_all_surfaces() { renderer().lose_all_surfaces(); }

// ---------------------------------------------------------------- shaders

bool draw_shade_begin(const ShadeLayer& layer) { return renderer().begin_shade(layer); }

bool draw_shade_end() { return renderer().end_shade(); }

void draw_cover_band(double y0, double y1) { renderer().cover_band(y0, y1); }

// Records already carry their own colours and alpha, so the draw state at this moment is not
// applied to them.
void draw_record(const SpriteDraw& d) { renderer().draw_sprite(d); }
void draw_record(const RectDraw& d) { renderer().draw_rect(d); }
void draw_record(const SurfaceDraw& d) { renderer().draw_surface(d); }

void shader_set(Shader s) {
    state().shader = s;
    renderer().set_shader(s);
}

void shader_reset() { shader_set(Shader::none); }
Shader shader_current() { return state().shader; }

// Packs shader and slot into one number: slot 3 of the shader with index 2 becomes 2 * 64 + 3 =
// 131. An unknown name gives no_uniform, which set_uniform ignores, so callers may set it without
// checking.
UniformId shader_get_uniform(Shader s, std::string_view name) {
    const int slot = shader_uniform_slot(s, name);
    return slot < 0 ? no_uniform : static_cast<int>(s) * uniform_stride + slot;
}

namespace {
// Unpacks the handle: 131 / 64 = 2 is the shader and 131 % 64 = 3 the slot. Index 0 and indices
// from shader_count up are dropped silently. The values sit in the caller's local array, so the
// renderer must use or copy them before it returns.
void set_uniform(UniformId u, const float* v, int n) {
    if (u < 0) return;
    const int si = u / uniform_stride;
    if (si <= 0 || si >= shader_count) return;
    renderer().set_uniform(static_cast<Shader>(si), u % uniform_stride, v, n);
}
}  // namespace

void shader_set_uniform_f(UniformId u, float v0) {
    const float v[1] = {v0};
    set_uniform(u, v, 1);
}
void shader_set_uniform_f(UniformId u, float v0, float v1) {
    const float v[2] = {v0, v1};
    set_uniform(u, v, 2);
}
void shader_set_uniform_f(UniformId u, float v0, float v1, float v2) {
    const float v[3] = {v0, v1, v2};
    set_uniform(u, v, 3);
}
void shader_set_uniform_f(UniformId u, float v0, float v1, float v2, float v3) {
    const float v[4] = {v0, v1, v2, v3};
    set_uniform(u, v, 4);
}

bool shader_is_compiled(Shader s) { return renderer().shader_compiled(s); }
// The shaders are listed by hand, so a new game shader has to be added here for the answer to
// cover it.
bool shader_compiled() { return shader_is_compiled(Shader::color_replace) && shader_is_compiled(Shader::wave); }

// ---------------------------------------------------------------- pages and screenshots

void draw_texture_flush() { renderer().flush_page_cache(); }
void sprite_prefetch(SpriteId s) { renderer().prefetch_sprite(s); }
bool screen_save(const std::string& png_path) { return renderer().save_screenshot(png_path); }

}  // namespace pelg::gfx
