#pragma once
// The drawing backend behind every draw call of the game. The runtime runs every draw
// handler on every backend; the null backend only discards the pictures, so logic that
// lives in draw handlers (counters, fades) runs the same in logic tests.
//
// Every method beyond the first few has a do-nothing default here, so a test double only
// overrides what it records. Surfaces are the exception: their bookkeeping (ids, sizes,
// lost or not) lives in this base class, so game code that tests and remakes its surfaces
// behaves the same on every backend. Text is measured by the font bank (font.hpp), never
// by the backend, so text widths are real everywhere.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/colour.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::gfx {

// Blend modes. subtractive multiplies the target's colour and opacity each by one minus
// the source (a black source removes only opacity); alpha_one sets the target's alpha to
// 1 and keeps its colour.
enum class Blend { normal, additive, subtractive, multiply, alpha_one };

// The game's shaders. A shader that did not compile draws like `none`.
enum class Shader { none, color_replace, wave };

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct AtlasFrame;

using SurfaceId = int;
inline constexpr SurfaceId no_surface = -1;

using FontId = int;

// What the world layer is seen through.
struct ViewState {
    double x = 0, y = 0, w = 768, h = 1024;  // the part of the scene shown
    // Small rotation in degrees (shake): the view turns counterclockwise over the scene,
    // so the picture turns clockwise about the view's centre.
    double angle = 0;
    int port_x = 0, port_y = 0, port_w = 768, port_h = 1024;  // where on the screen
};

// A map of the plane: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
};

// Where a view puts the scene on the screen: centred, turned (the picture turns clockwise),
// scaled to its port; then the whole scaled by `scale` and moved by (dx, dy), as a letterbox
// places the game's screen in a window.
Affine view_affine(const ViewState& v, double scale = 1, double dx = 0, double dy = 0);

struct SpriteDraw {
    SpriteId sprite = no_sprite;
    double frame = 0;  // a fractional frame index is shown floored
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;  // negative mirrors
    double angle = 0;               // degrees, counterclockwise
    Colour tint = c_white;
    double alpha = 1;  // above 1 draws opaque
    // Draws the picture's shape in the flat tint colour (a white or black silhouette).
    bool silhouette = false;
};

// Part of a frame (in source pixels), drawn with the part's top left at (x, y); the
// origin is not used. Also draws stretched pictures (the whole frame, scaled to fit).
struct SpritePartDraw {
    SpriteId sprite = no_sprite;
    double frame = 0;
    double left = 0, top = 0, width = 0, height = 0;  // width or height <= 0: to the frame's edge
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    Colour tint = c_white;
    double alpha = 1;
    bool silhouette = false;
};

// A picture tiled over an area. (x, y) is the top left of one copy; copies repeat from
// there across the area along the tiled directions, and are cut at the area's edges. An
// area of width or height <= 0 is the whole current target (the view, the overlay or the
// surface).
struct TiledDraw {
    SpriteId sprite = no_sprite;
    double frame = 0;
    double x = 0, y = 0;
    bool htile = true, vtile = true;
    double area_x = 0, area_y = 0, area_w = 0, area_h = 0;
    double xscale = 1, yscale = 1;
    Colour tint = c_white;
    double alpha = 1;
};

// A textured quad: a frame's picture on four free corners (top left, top right, bottom
// right, bottom left), each with its own colour and alpha. u, v run 0 to 1 over the frame.
struct QuadCorner {
    double x = 0, y = 0;
    double u = 0, v = 0;
    Colour colour = c_white;
    double alpha = 1;
};
struct QuadDraw {
    SpriteId sprite = no_sprite;
    double frame = 0;
    QuadCorner corners[4];
};

// Rectangles: corners in the order top left, top right, bottom right, bottom left; a
// gradient runs between them. The rectangle covers x1..x2, y1..y2 exactly.
struct RectDraw {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour colours[4] = {c_white, c_white, c_white, c_white};
    double alpha = 1;
    bool outline = false;  // a one-pixel frame inside the rectangle's edges
};

struct LineDraw {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 1;
    Colour colour1 = c_white, colour2 = c_white;
    double alpha = 1;
};

// A circle or a gradient disc (centre colour to edge colour).
struct CircleDraw {
    double x = 0, y = 0, radius = 0;
    Colour centre = c_white, edge = c_white;
    double alpha = 1;
    bool outline = false;
};

// A surface drawn back: scaled and turned about its top left. A part (in surface pixels)
// may be chosen; width or height <= 0 takes the whole surface.
struct SurfaceDraw {
    SurfaceId surface = no_surface;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;
    Colour tint = c_white;
    double alpha = 1;
    double left = 0, top = 0, width = 0, height = 0;
};

// Text anchored at (x, y) by its alignment; "#" breaks a line; lines wrap at spaces
// when wider than `wrap` (<= 0: never); `sep` is the line spacing (< 0: the font's).
// Scale and angle turn the laid-out block about the anchor.
struct TextDraw {
    FontId font = 0;
    std::string_view text;
    double x = 0, y = 0;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::middle;
    double sep = -1, wrap = -1;
    double xscale = 1, yscale = 1, angle = 0;
    Colour colour = c_white;
    double alpha = 1;
};

// A layer that lies over the view, drawn later in the frame than what it covers: a surface
// or a picture drawn in the normal mode, or gradient rectangles drawn in the subtractive mode.
// Instead of drawing it over the pixels under it, a backend may fold it into every draw on
// the screen from the layer's start (`begin_shade`) to its turn (`end_shade`): each of those
// draws leaves the pixels as they would be with the layer over them, and the layer itself
// draws nothing. The layer's pictures are sampled at the nearest pixel.
struct ShadeLayer {
    enum class Kind { surface, picture, rects };
    Kind kind = Kind::surface;
    // Drawn in the world's space (seen through this frame's view), else in the overlay's.
    bool world = false;
    double overlay_w = 768, overlay_h = 1024;  // the overlay's size, for a layer drawn there
    SurfaceDraw surface;                       // kind surface (unturned)
    SpriteDraw picture;                        // kind picture
    static constexpr int max_rects = 2;
    RectDraw rects[max_rects];  // kind rects: filled, their colours taken away as the subtractive mode does
    int rect_count = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame: clears the screen to the scene's colour.
    virtual void begin_frame(Colour clear) = 0;
    // Following draws are in scene coordinates seen through the view.
    virtual void begin_world(const ViewState& view) = 0;
    // Following draws are in view coordinates, on top of the world.
    virtual void begin_overlay(double view_w, double view_h) = 0;
    virtual void set_blend(Blend b) = 0;
    virtual void draw_sprite(const SpriteDraw& d) = 0;
    // A picture tiled over the area it is asked to cover (htile / vtile), at an offset; by
    // default drawn as `draw_tiled_ext` draws it.
    virtual void draw_tiled(SpriteId sprite, double frame, double x, double y, bool htile, bool vtile, double area_x,
                            double area_y, double area_w, double area_h, Colour tint, double alpha);
    // Ends the frame and shows it.
    virtual void end_frame() = 0;
    // Number of batches sent in the last frame (0 on the null backend).
    virtual int draw_calls() const { return 0; }

    // ---- more pictures and shapes
    virtual void draw_sprite_part(const SpritePartDraw&) {}
    virtual void draw_tiled_ext(const TiledDraw&) {}
    virtual void draw_quad(const QuadDraw&) {}
    virtual void draw_rect(const RectDraw&) {}
    virtual void draw_line(const LineDraw&) {}
    virtual void draw_circle(const CircleDraw&) {}
    virtual void draw_text(const TextDraw&) {}
    // Fills the current target (the screen's view area, or the surface) with a colour.
    virtual void clear_target(Colour, double /*alpha*/) {}

    // ---- state
    virtual Blend blend() const { return Blend::normal; }
    // The shader in use (none on a backend that draws without shaders).
    virtual Shader shader() const { return Shader::none; }
    virtual bool smoothing() const { return false; }
    // Linear texture filtering on (smooth) or nearest pixel (the default).
    virtual void set_smoothing(bool) {}
    virtual void set_shader(Shader) {}
    // One uniform of a shader, by its slot in that shader's table (shaders.hpp); n values.
    virtual void set_uniform(Shader, int /*slot*/, const float* /*values*/, int /*n*/) {}
    virtual bool shader_compiled(Shader) const { return true; }

    // ---- off-screen surfaces. A surface may be lost at any time; its owner tests it
    // before use and makes it again. Ids are never reused.
    virtual SurfaceId surface_create(int w, int h);
    virtual void surface_free(SurfaceId id);
    virtual bool surface_exists(SurfaceId id) const;
    int surface_width(SurfaceId id) const;
    int surface_height(SurfaceId id) const;
    // Draws go into the surface until the matching reset; targets nest. False (and no
    // change) for a surface that does not exist.
    virtual bool surface_set_target(SurfaceId id);
    virtual void surface_reset_target();
    SurfaceId current_target() const { return targets_.empty() ? no_surface : targets_.back(); }
    virtual void draw_surface(const SurfaceDraw&) {}
    // Every surface reports lost from now on.
    virtual void lose_all_surfaces();
    virtual bool save_surface(SurfaceId, const std::string& /*png_path*/) { return false; }

    // ---- pages and screenshots
    // Lets the pictures drawn so far go: a backend frees loaded pages only beyond its
    // budget, those drawn longest ago first (a freed page loads again when one of its
    // pictures draws), so within the budget each page is decoded once a run.
    virtual void flush_page_cache() {}
    // Asks for the page(s) of a picture ahead of its first draw: a backend decodes them
    // in the background, before the pages nobody asked for.
    virtual void prefetch_sprite(SpriteId) {}
    // Writes the frame drawn so far (call before end_frame) to a PNG file.
    virtual bool save_screenshot(const std::string& /*png_path*/) { return false; }

    // ---- layers folded into the draws under them (ShadeLayer). False (and nothing folded:
    // the caller draws the layer at its turn) when the backend cannot fold it, a layer is
    // folded already, or something has been drawn on the screen in this frame, which would
    // lie under the layer unshaded. A folded layer ends at `end_shade` (its turn: whether it
    // was folded until then, so that nothing is left to draw), or with the frame.
    bool begin_shade(const ShadeLayer& layer);
    bool end_shade();
    bool shading() const { return shade_on_; }

    // ---- covers: a band of the view across its whole width (view pixels y0 to y1) that an
    // opaque draw of the overlay covers later in the frame. Until the overlay begins, pictures
    // of the world drawn on the screen leave out what lies under a band, while the view is
    // unturned and the picture lies square to it. Up to `max_covers` a frame; they go with the
    // world's part of the frame.
    static constexpr int max_covers = 4;
    void cover_band(double y0, double y1);
    int covers() const { return cover_count_; }

    // ---- fill: the pixels the draws cover after clipping to their target (the view's
    // port on the screen, the surface's own pixels off it), in view pixels, whatever the
    // backend. The rasteriser's work grows with it; a frame that covers its view once
    // costs one screen. Text counts as its lines' glyph boxes; the frame's clear is free.
    // Covered in the last whole frame (begin_frame to end_frame), and over the view's pixels.
    double fill_pixels() const { return last_fill_; }
    double fill_screens() const { return last_view_pixels_ > 0 ? last_fill_ / last_view_pixels_ : 0; }
    // Covered so far in the frame under way.
    double fill_pixels_so_far() const { return fill_; }

protected:
    // Where a picture lands: one quad or a few, each with its corners in drawing space
    // (top left, top right, bottom right, bottom left) and the part of the frame it shows,
    // in frame pixels. Only the parts of a frame that hold visible pixels are drawn (the
    // atlas says which): the box of its visible pixels, or the few rectangles of its mask.
    // Smooth sampling takes the box with a one-pixel margin, so its fade is drawn whole;
    // a shader or the alpha_one mode, which could make the rest show, takes the whole frame.
    // False when nothing can show: a blank frame, or no alpha (but alpha_one writes opacity
    // whatever the alpha). A picture without a place in the atlas (a placeholder) is its
    // whole frame with `frame` null.
    struct SpriteQuad {
        static constexpr int max_parts = 32;
        struct Part {
            double px[4] = {}, py[4] = {};
            double left = 0, top = 0, right = 0, bottom = 0;
        };
        Part parts[max_parts];
        int count = 0;
        const AtlasFrame* frame = nullptr;
        int index = 0;
    };
    bool sprite_quad(const SpriteDraw& d, SpriteQuad& q) const;
    // Leaves the covered bands out of the quad's parts (false when nothing is left).
    bool leave_out_covers(SpriteQuad& q) const;
    // A picture or surface drawn at this alpha in the current state changes no pixel.
    bool shows_nothing(double alpha) const;

    // The meter's side of the frame and its spaces; every backend calls these from the
    // matching methods, and each draw from its draw method, before drawing.
    void meter_begin_frame();
    void meter_end_frame();
    void meter_world(const ViewState& view);
    void meter_overlay(double view_w, double view_h);
    void meter(const SpriteDraw& d);
    void meter(const SpritePartDraw& d);
    void meter(const TiledDraw& d);
    void meter(const QuadDraw& d);
    void meter(const RectDraw& d);
    void meter(const LineDraw& d);
    void meter(const CircleDraw& d);
    void meter(const TextDraw& d);
    void meter(const SurfaceDraw& d);
    void meter_clear();
    // A convex polygon in the current drawing space.
    void meter_polygon(const double* x, const double* y, int n);

    // The backend's side of a folded layer: whether it takes it (the base takes none).
    virtual bool on_shade_begin(const ShadeLayer&) { return false; }
    virtual void on_shade_end() {}
    // The folded layer's rectangles add light back (a normal-mode layer): a subtractive or
    // multiplying draw under it takes a second pass that adds it.
    bool shade_adds() const { return shade_on_ && shade_adds_; }

    struct SurfaceRecord {
        int w = 0, h = 0;
        bool lost = false;
    };
    const SurfaceRecord* surface_record(SurfaceId id) const;
    // For backends: called when a surface goes away (freed or lost) so they drop the
    // frame buffer behind it.
    virtual void on_surface_gone(SurfaceId) {}
    std::vector<SurfaceId> targets_;

private:
    // The rectangle a draw is clipped to, and the map from drawing space to it.
    void meter_clip(double& x0, double& y0, double& x1, double& y1) const;
    void meter_to_pixels(double x, double y, double& ox, double& oy) const;

    std::unordered_map<SurfaceId, SurfaceRecord> surfaces_;
    SurfaceId next_surface_ = 1;

    // What the meter knows of the screen's space.
    bool meter_in_world_ = false;
    ViewState meter_view_;
    double meter_view_w_ = 768, meter_view_h_ = 1024;
    Affine meter_map_;  // the scene to the screen while the world is drawn
    double fill_ = 0, last_fill_ = 0, last_view_pixels_ = 0;
    // Something has been drawn on the screen since the frame began.
    bool screen_drawn_ = false;
    bool shade_on_ = false, shade_adds_ = false;
    double cover_y0_[max_covers] = {}, cover_y1_[max_covers] = {};
    int cover_count_ = 0;
};

// Draws nothing, but meters what each draw would cover.
class NullRenderer final : public Renderer {
public:
    void begin_frame(Colour) override { meter_begin_frame(); }
    void begin_world(const ViewState& v) override { meter_world(v); }
    void begin_overlay(double w, double h) override { meter_overlay(w, h); }
    void set_blend(Blend b) override { blend_ = b; }
    Blend blend() const override { return blend_; }
    void set_shader(Shader s) override { shader_ = s; }
    Shader shader() const override { return shader_; }
    void set_smoothing(bool on) override { smooth_ = on; }
    bool smoothing() const override { return smooth_; }
    void draw_sprite(const SpriteDraw& d) override { meter(d); }
    void end_frame() override { meter_end_frame(); }
    void draw_sprite_part(const SpritePartDraw& d) override { meter(d); }
    void draw_tiled_ext(const TiledDraw& d) override { meter(d); }
    void draw_quad(const QuadDraw& d) override { meter(d); }
    void draw_rect(const RectDraw& d) override { meter(d); }
    void draw_line(const LineDraw& d) override { meter(d); }
    void draw_circle(const CircleDraw& d) override { meter(d); }
    void draw_text(const TextDraw& d) override { meter(d); }
    void draw_surface(const SurfaceDraw& d) override { meter(d); }
    void clear_target(Colour, double) override { meter_clear(); }

protected:
    bool on_shade_begin(const ShadeLayer&) override { return true; }

private:
    Blend blend_ = Blend::normal;
    Shader shader_ = Shader::none;
    bool smooth_ = false;
};

// The backend in use; the null backend until another is set.
Renderer& renderer();
void set_renderer(Renderer* r);

}  // namespace pelg::gfx
