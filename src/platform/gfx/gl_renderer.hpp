#pragma once
// The OpenGL ES 2.0 backend: one batched path of textured triangles. Every draw becomes
// vertices in the current batch; a batch is sent when the texture (atlas page, glyph
// page, surface), the blend mode, the shader or the target changes, or at the frame's end.
// Plain shapes ride along in any batch, so they never break one. Opaque pictures and
// shapes that lie under nothing drawn before them in the batch (the ground, the tiles'
// plain cells) are drawn first, without blending; the rest follow in their order. Frames are drawn
// straight into the window's buffer. The renderer keeps track of its GL context's state,
// so it must be the only user of that context.
//
// Colours leave the shaders premultiplied by their alpha, and surfaces hold premultiplied
// colour: that is what makes a subtractive light multiply a surface's colour and opacity
// each by one minus the light, and lets a half-cleared surface draw back without fringes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/display.hpp"
#include "platform/gfx/image.hpp"
#include "platform/gfx/page_loader.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/gfx/shaders.hpp"

namespace pelg::gfx {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct GlOptions {
    // Makes the game's shaders fail to compile, as on a device that cannot run them.
    bool fail_shaders = false;
    // How many bytes of atlas pages may stay loaded when the game lets its pictures go
    // (flush_page_cache): within it nothing is freed, so each page is decoded once.
    std::size_t page_budget_bytes = std::size_t{128} << 20;
};

class GlRenderer final : public Renderer {
public:
    // Null with a message when the context cannot run the renderer.
    static std::unique_ptr<GlRenderer> create(Window& window, std::string* error = nullptr, GlOptions options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void begin_frame(Colour clear) override;
    void begin_world(const ViewState& view) override;
    void begin_overlay(double view_w, double view_h) override;
    void set_blend(Blend b) override;
    Blend blend() const override { return blend_; }
    Shader shader() const override { return shader_; }
    bool smoothing() const override { return smoothing_; }
    void draw_sprite(const SpriteDraw& d) override;
    void end_frame() override;
    int draw_calls() const override { return last_calls_; }

    void draw_sprite_part(const SpritePartDraw& d) override;
    void draw_tiled_ext(const TiledDraw& d) override;
    void draw_quad(const QuadDraw& d) override;
    void draw_rect(const RectDraw& d) override;
    void draw_line(const LineDraw& d) override;
    void draw_circle(const CircleDraw& d) override;
    void draw_text(const TextDraw& d) override;
    void clear_target(Colour c, double alpha) override;

    void set_smoothing(bool on) override;
    void set_shader(Shader s) override;
    void set_uniform(Shader s, int slot, const float* values, int n) override;
    bool shader_compiled(Shader s) const override;

    SurfaceId surface_create(int w, int h) override;
    bool surface_set_target(SurfaceId id) override;
    void surface_reset_target() override;
    void draw_surface(const SurfaceDraw& d) override;
    bool save_surface(SurfaceId id, const std::string& png_path) override;
    // A surface's pixels with straight alpha, rows top down; empty for a lost surface.
    Image surface_pixels(SurfaceId id);

    void flush_page_cache() override;
    void prefetch_sprite(SpriteId id) override;
    bool save_screenshot(const std::string& png_path) override;

    // Reading back (sends the pending batch first). Screen pixels are in drawable
    // coordinates from the top left; surface pixels are premultiplied, rows top down.
    // The screen is the window's own buffer: read it before end_frame shows the frame.
    // Headless, that buffer is a single off-screen one which showing leaves as it is, so
    // there the last frame also stays readable after end_frame, until the next begin_frame.
    Rgba8 read_screen_pixel(int x, int y);
    Image read_screen();
    Rgba8 read_surface_pixel(SurfaceId id, int x, int y);
    Image read_surface(SurfaceId id);

    int pages_loaded() const { return static_cast<int>(pages_.size()); }
    // Atlas pages decoded from their files so far, here or on the loader's thread (a page
    // freed and drawn again counts again).
    int pages_decoded() const { return loader_.decoded(); }
    Window& window() { return window_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        float mode;
    };
    struct Texture {
        unsigned id = 0;
        int w = 1, h = 1;
        bool always_smooth = false;
    };
    struct Program {
        unsigned id = 0;
        bool ok = false;
        int u_proj = -1, u_tex = -1, u_texel = -1, u_alpha_one = -1;
        std::vector<int> uniforms;
        // The folded layer's uniforms (the shading programs only).
        int s_mx = -1, s_my = -1, s_clip = -1, s_frame = -1, s_tint = -1, s_rect = -1, s_corner = -1, s_use = -1;
    };
    // A folded layer as its programs read it.
    struct Shade {
        unsigned texture = 0;  // none for rectangles
        SurfaceId surface = no_surface;
        int page = -1;
        float mx[3] = {}, my[3] = {}, clip[4] = {}, frame[4] = {}, tint[4] = {};
        int kind = 0;
        float rect[4 * ShadeLayer::max_rects] = {};
        float corner[3 * 4 * ShadeLayer::max_rects] = {};
        // Where the layer can change a pixel, in normalised device coordinates: boxes
        // (x0, y0, x1, y1) around its clipped picture or each rectangle. A draw that meets
        // none of them is drawn as it would be without the layer.
        int areas = 0;
        double area[4 * ShadeLayer::max_rects] = {};
    };
    struct GlSurface {
        unsigned fbo = 0;
        Texture tex;
    };
    struct Glyph {
        int page = -1;  // -1: nothing to draw
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int w = 0, h = 0, ox = 0, oy = 0;
    };
    enum class Space { overlay, world };

    explicit GlRenderer(Window& w) : window_(w) {}
    bool init(std::string* error, GlOptions options);
    // `shade_kind` >= 0 builds the form that folds a layer of that kind.
    bool build_program(Program& p, Shader s, const char* fragment, std::string* log, int shade_kind = -1);
    bool on_shade_begin(const ShadeLayer& layer) override;
    void on_shade_end() override;
    // Whether a draw with this box (in the current drawing space) meets the folded layer.
    bool meets_shade(double x0, double y0, double x1, double y1) const;
    // Sets the folded layer's uniforms of a shading program; `use` as the shader reads it.
    void set_shade_uniforms(const Program& p, float use_keep, float use_add, float pass);

    void flush();
    void draw_list(const std::vector<Vertex>& list, unsigned modes, bool opaque);
    // Notes what a quad or triangle (its corners) brings to the batch (its vertex mode,
    // whether it covers what is under it), and gives the list its vertices go into.
    std::vector<Vertex>& join_batch(float mode, bool opaque, const double* px, const double* py, int n);
    void write_all_channels();
    void use_texture(const Texture* t);
    // `opaque_picture`: every pixel of the texture under the quad is opaque.
    void push_quad(const Texture* t, const double px[4], const double py[4], const double u[4], const double v[4],
                   const Rgba8 col[4], float mode, bool opaque_picture = false);
    void push_triangle(const double px[3], const double py[3], const Rgba8 col[3]);
    void apply_projection(const Affine& to_pixels, double target_w, double target_h, bool flip_y);
    void bind_screen();
    // Frames are drawn straight into the window's own buffer.
    static constexpr unsigned screen_fbo() { return 0; }
    void bind_surface(SurfaceId id);
    void set_screen_scissor(double x, double y, double w, double h);
    void area_of_target(double& x, double& y, double& w, double& h) const;
    void draw_placeholder(SpriteId id, const double px[4], const double py[4], double alpha);

    // Starts over with a new atlas when it has changed.
    void follow_atlas();
    const Texture* page_texture(int page);
    // Marks the frames on a freshly decoded page whose every pixel is opaque.
    void learn_opaque_frames(int page, const Image& img);
    bool frame_opaque(SpriteId id, int frame) const;
    // Frees pages, those drawn longest ago first, until at most `keep_bytes` stay.
    void free_pages(std::size_t keep_bytes);
    const Glyph& glyph(FontId font, char32_t c);
    void on_surface_gone(SurfaceId id) override;
    Image read_pixels(unsigned fbo, int w, int h, bool bottom_up);

    Window& window_;
    Program programs_[shader_count];
    Program pictures_program_;
    // The same programs folding a layer of each kind into what they draw on the screen,
    // built when a layer of that kind is first folded.
    struct ShadingPrograms {
        bool tried = false, ok = false;
        Program programs[shader_count];
        Program pictures;
    };
    static constexpr int shade_kinds = 3;
    ShadingPrograms shading_[shade_kinds];
    bool build_shading(int kind);
    Shade shade_;
    std::array<std::vector<std::array<float, 4>>, shader_count> uniform_values_;
    unsigned vbo_ = 0;
    Texture white_;

    // Atlas pages by page number, loaded when first drawn.
    struct Page {
        Texture tex;
        std::uint64_t last_use = 0;
    };
    std::unordered_map<int, Page> pages_;
    std::unordered_map<int, bool> failed_pages_;
    int atlas_generation_ = -1;
    std::uint64_t page_clock_ = 0;
    std::size_t page_budget_ = 0;
    // Decodes the atlas's pages in the background, those asked for first.
    PageLoader loader_;
    // By sprite id and frame: the frame's pixels are all opaque (learnt as pages load).
    std::vector<std::vector<bool>> opaque_frames_;

    // Glyph pages: one shelf-packed set shared by every font.
    std::vector<Texture> glyph_pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
    int font_generation_ = -1;

    std::unordered_map<SurfaceId, GlSurface> gl_surfaces_;

    // The batch and the state it is drawn with.
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Vertex> verts_;
    // Opaque quads drawn ahead of the batch's blended ones, and where those blended ones lie.
    std::vector<Vertex> opaque_verts_;
    unsigned opaque_modes_ = 0;
    std::vector<Box> blended_boxes_;
    Texture batch_tex_;
    bool batch_has_tex_ = false;
    unsigned batch_modes_ = 0;  // a bit for each vertex mode in the batch
    bool batch_opaque_ = true;  // everything in the batch covers what is under it
    bool batch_folds_ = false;  // the batch meets the folded layer's area: drawn with its programs
    // What GL has now, so a batch only sets what changed.
    static constexpr int no_blend_state = -100;
    int blend_state_ = no_blend_state;
    unsigned current_program_ = 0;
    Blend blend_ = Blend::normal;
    Shader shader_ = Shader::none;
    bool smoothing_ = false;
    float proj_[16] = {};

    // The screen's drawing space, kept while a surface is the target.
    Space space_ = Space::overlay;
    ViewState view_;
    double overlay_w_ = view_width, overlay_h_ = desktop_window_h;
    float screen_proj_[16] = {};
    int scissor_[4] = {0, 0, 1, 1};

    int calls_ = 0, last_calls_ = 0;
};

}  // namespace pelg::gfx
