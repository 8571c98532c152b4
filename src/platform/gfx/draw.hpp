#pragma once
// The game's drawing calls: free functions that keep the drawing state (colour, alpha,
// text alignment, font) and forward to the current backend. They run the same on every
// backend; only the null backend draws nothing. Measuring text is real everywhere.
//
// Resting state (draw_reset, called at start-up): colour white, alpha 1, text left-aligned
// and vertically centred on its anchor, the text font, normal blend, no shader, nearest
// sampling. A drawing step that changes the alignment sets it back afterwards.
#include <string>
#include <string_view>

#include "platform/gfx/font.hpp"
#include "platform/gfx/renderer.hpp"

namespace pelg::gfx {

// ---- state
void draw_reset();
void draw_set_colour(Colour c);
Colour draw_get_colour();
void draw_set_alpha(double a);
double draw_get_alpha();
void draw_set_halign(HAlign h);
HAlign draw_get_halign();
void draw_set_valign(VAlign v);
VAlign draw_get_valign();
void draw_set_font(FontId f);
FontId draw_get_font();
void draw_set_blend_mode(Blend b);
Blend draw_get_blend_mode();
// Smooth (linear) texture sampling on or off; off is nearest pixel.
void texture_set_interpolation(bool smooth);
bool texture_get_interpolation();

// ---- pictures. Frames are floored and wrap around; a scale below 0 mirrors; angles are
// degrees counterclockwise; an alpha above 1 draws opaque.
// At the draw colour's alpha, untinted.
void draw_sprite(SpriteId s, double frame, double x, double y);
void draw_sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                     Colour tint, double alpha);
// The picture's shape in one flat colour (white or black silhouettes).
void draw_sprite_silhouette(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                            Colour colour, double alpha);
// Part of a frame (source pixels), its top left at (x, y).
void draw_sprite_part(SpriteId s, double frame, double left, double top, double width, double height, double x,
                      double y);
void draw_sprite_part_ext(SpriteId s, double frame, double left, double top, double width, double height, double x,
                          double y, double xscale, double yscale, Colour tint, double alpha);
// The frame stretched over (x, y) .. (x + w, y + h).
void draw_sprite_stretched(SpriteId s, double frame, double x, double y, double w, double h);
void draw_sprite_stretched_ext(SpriteId s, double frame, double x, double y, double w, double h, Colour tint,
                               double alpha);
// Copies over the whole target, one of them drawn at (x, y) around the origin.
void draw_sprite_tiled(SpriteId s, double frame, double x, double y);
void draw_sprite_tiled_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale, Colour tint,
                           double alpha);
// Copies over the area x1..x2, y1..y2, one with its top left at (x, y).
void draw_sprite_tiled_area(SpriteId s, double frame, double x, double y, double x1, double y1, double x2, double y2);
void draw_sprite_tiled_area_ext(SpriteId s, double frame, double x, double y, double x1, double y1, double x2,
                                double y2, double xscale, double yscale, Colour tint, double alpha);
// A frame on four free corners (top left, top right, bottom right, bottom left), each
// with its own colour and alpha.
void draw_sprite_corners(SpriteId s, double frame, const QuadCorner (&corners)[4]);

// ---- shapes, in the draw colour and alpha unless colours are given
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
// A gradient: colours at top left, top right, bottom right, bottom left.
void draw_rectangle_colour(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3, Colour c4,
                           bool outline);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, Colour c1, Colour c2);
void draw_circle(double x, double y, double radius, bool outline);
// A gradient disc from the centre colour to the edge colour.
void draw_circle_colour(double x, double y, double radius, Colour centre, Colour edge, bool outline);
// Fills the current target (on the screen: the view area).
void draw_clear(Colour c);
void draw_clear_alpha(Colour c, double alpha);

// ---- text, in the current font, alignment, colour and alpha. "#" breaks a line.
// sep: line spacing (-1: the font's); width: wrap at spaces beyond it (-1: never).
void draw_text(double x, double y, std::string_view text);
void draw_text_ext(double x, double y, std::string_view text, double sep, double width);
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double angle);
void draw_text_ext_transformed(double x, double y, std::string_view text, double sep, double width, double xscale,
                               double yscale, double angle);
void draw_text_colour(double x, double y, std::string_view text, Colour colour, double alpha);
void draw_text_ext_colour(double x, double y, std::string_view text, double sep, double width, Colour colour,
                          double alpha);
double string_width(std::string_view text);
double string_height(std::string_view text);
double string_width_ext(std::string_view text, double sep, double width);
double string_height_ext(std::string_view text, double sep, double width);

// ---- off-screen surfaces. Test with surface_exists before every use: the platform may
// lose a surface at any time, and its owner makes it again.
SurfaceId surface_create(int w, int h);
void surface_free(SurfaceId id);
bool surface_exists(SurfaceId id);
int surface_get_width(SurfaceId id);
int surface_get_height(SurfaceId id);
bool surface_set_target(SurfaceId id);
void surface_reset_target();
void draw_surface(SurfaceId id, double x, double y);
void draw_surface_ext(SurfaceId id, double x, double y, double xscale, double yscale, double angle, Colour tint,
                      double alpha);
// Part of a surface (in surface pixels), its top left at (x, y).
void draw_surface_part_ext(SurfaceId id, double left, double top, double width, double height, double x, double y,
                           double xscale, double yscale, Colour tint, double alpha);
void draw_surface_stretched(SurfaceId id, double x, double y, double w, double h);
bool surface_save(SurfaceId id, const std::string& png_path);
// Every surface reports lost (the script's lose-surfaces, and tests).
void lose_all_surfaces();

// ---- a layer over the view folded into what lies under it (renderer.hpp, ShadeLayer):
// begun before anything of the frame is drawn on the screen, whether it is folded; at its
// turn, whether it was folded until then (else the caller draws it). The records a layer is
// made of are those the drawing calls above draw.
bool draw_shade_begin(const ShadeLayer& layer);
bool draw_shade_end();
SpriteDraw sprite_stretched_record(SpriteId s, double frame, double x, double y, double w, double h, Colour tint,
                                   double alpha);
RectDraw rectangle_colour_record(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3, Colour c4,
                                 bool outline);
SurfaceDraw surface_part_record(SurfaceId id, double left, double top, double width, double height, double x, double y,
                                double xscale, double yscale, Colour tint, double alpha);
// A band of the view (y0 to y1, across its width) that an opaque draw of the overlay covers
// later in this frame: the world's pictures drawn until then leave it out (renderer.hpp).
void draw_cover_band(double y0, double y1);
// Draws such a record (the layer's own draw, when it was not folded).
void draw_record(const SpriteDraw& d);
void draw_record(const RectDraw& d);
void draw_record(const SurfaceDraw& d);

// ---- shaders
using UniformId = int;
inline constexpr UniformId no_uniform = -1;
void shader_set(Shader s);
void shader_reset();
Shader shader_current();
// A handle for one of a shader's uniforms by name, or no_uniform.
UniformId shader_get_uniform(Shader s, std::string_view name);
void shader_set_uniform_f(UniformId u, float v0);
void shader_set_uniform_f(UniformId u, float v0, float v1);
void shader_set_uniform_f(UniformId u, float v0, float v1, float v2);
void shader_set_uniform_f(UniformId u, float v0, float v1, float v2, float v3);
bool shader_is_compiled(Shader s);
// Whether every game shader compiled (the game's `shader_enabled`).
bool shader_compiled();

// ---- pages and screenshots
// Frees the loaded picture pages; they load again when drawn.
void draw_texture_flush();
// Asks for a picture's page(s) ahead of its first draw (decoded in the background).
void sprite_prefetch(SpriteId s);
// Writes the frame drawn so far to a PNG file.
bool screen_save(const std::string& png_path);

}  // namespace pelg::gfx
