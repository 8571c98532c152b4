#pragma once
// Fonts: one TrueType file (DejaVu Sans, bundled in the game's assets, unless a setting
// names another) opened at several pixel sizes, each size a font with an id. The bank measures glyphs for every backend
// (text widths decide layout, so logic tests see the real sizes) and renders single
// glyphs for the GL backend's glyph pages.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/renderer.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace pelg::gfx {

// The bundled font: "fonts/DejaVuSans.ttf" in the game's asset folder (pelg::asset_dir()).
std::string default_font_file();

// The fonts there always are: the game's text font and a small one for labels.
inline constexpr FontId font_text = 0;   // "fnt_text", 24 px
inline constexpr FontId font_label = 1;  // "fnt_label", 11 px
inline constexpr FontId no_font = -1;

// One glyph rendered white on transparent, with where it sits relative to the pen
// position on the line's top edge.
struct GlyphImage {
    int w = 0, h = 0;
    int offset_x = 0, offset_y = 0;
    std::vector<unsigned char> alpha;  // w * h coverage values, rows top down
};

class FontBank {
public:
    FontBank();
    ~FontBank();
    FontBank(const FontBank&) = delete;
    FontBank& operator=(const FontBank&) = delete;

    // The font file; setting another reopens every font from it at its size. An empty
    // path is the bundled font.
    void set_file(std::string path);
    std::string file() const { return file_.empty() ? default_font_file() : file_; }

    // A font of the given pixel size under a name; a name already known keeps its id and
    // takes the new size. Sizes are clamped to 4..256.
    FontId add(std::string_view name, int pixel_size);
    FontId find(std::string_view name) const;
    bool valid(FontId id) const { return id >= 0 && id < static_cast<int>(fonts_.size()); }
    int size(FontId id) const;
    int count() const { return static_cast<int>(fonts_.size()); }

    // Whether the font file opened (when not, measuring estimates from the size and
    // nothing is drawn).
    bool available(FontId id);
    // Whether the font file holds a glyph of its own for the letter (false when no font
    // opened: then every letter would be drawn as nothing).
    bool has_glyph(FontId id, char32_t c);
    // Horizontal advance of a glyph in pixels; a letter the font lacks measures as "?".
    double advance(FontId id, char32_t c);
    // Extra spacing between two neighbouring glyphs.
    double kerning(FontId id, char32_t left, char32_t right);
    // Distance from one line's top to the next one's.
    double line_height(FontId id);
    // Height of one glyph box (ascent plus descent).
    double glyph_height(FontId id);
    // Renders one glyph; false if there is nothing to draw (a space, no font).
    bool render(FontId id, char32_t c, GlyphImage& out);
    // Bumped whenever fonts are reopened, so glyph caches know to drop their pictures.
    int generation() const { return generation_; }

private:
    struct Face {
        std::string name;
        int size = 24;
        TTF_Font* ttf = nullptr;
        bool tried = false;
        std::unordered_map<char32_t, double> advances;
        std::unordered_map<std::uint64_t, double> kerns;
        double line_height = 0, glyph_height = 0;
    };
    Face* open(FontId id);
    char32_t provided(Face& f, char32_t c);
    void close_all();

    std::string file_;  // empty: the bundled font, wherever the assets are
    std::vector<std::unique_ptr<Face>> fonts_;
    bool ttf_ready_ = false;
    int generation_ = 0;
};

FontBank& fonts();

// Short forms for the game.
inline FontId font_add(std::string_view name, int pixel_size) { return fonts().add(name, pixel_size); }
inline FontId font_find(std::string_view name) { return fonts().find(name); }
inline void set_font_file(std::string path) { fonts().set_file(std::move(path)); }

}  // namespace pelg::gfx
