/*
 * Keeps a list of named font sizes that share one TrueType file, and answers questions about glyph
 * sizes and pictures through SDL_ttf. Nothing is opened when a size is added: the first measuring
 * or drawing call for a size goes through open(), which starts SDL_ttf if needed and remembers the
 * outcome, good or bad. Advances and kerning pairs are then cached per size. Changing the file or
 * a size drops the affected handles and caches and raises the generation, which the glyph pages of
 * the renderer compare with their own.
 */
#include "platform/gfx/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/asset_paths.hpp"

namespace pelg::gfx {

namespace {
constexpr int min_size = 4, max_size = 256;
}

// The order matters: ids are positions in fonts_, so these two calls yield 0 and 1, the values of
// font_text and font_label.
FontBank::FontBank() {
    add("fnt_text", 24);
    add("fnt_label", 11);
}

FontBank::~FontBank() {
    // The bank lives until the program ends; by then SDL_ttf may already be shut down by
    // someone else, so fonts are only closed while it still runs.
    if (ttf_ready_ && TTF_WasInit()) {
        close_all();
        TTF_Quit();
    }
}

// Names, sizes and ids survive. Clearing tried is what lets open() load each size again on its
// next use, and the caches must go because they hold widths of the old file.
void FontBank::close_all() {
    for (auto& f : fonts_) {
        if (f->ttf) TTF_CloseFont(f->ttf);
        f->ttf = nullptr;
        f->tried = false;
        f->advances.clear();
        f->kerns.clear();
    }
    ++generation_;
}

std::string default_font_file() { return pelg::asset_dir() + "fonts/DejaVuSans.ttf"; }

void FontBank::set_file(std::string path) {
    if (path == file_) return;
    close_all();
    file_ = std::move(path);
}

FontId FontBank::add(std::string_view name, int pixel_size) {
    pixel_size = std::clamp(pixel_size, min_size, max_size);
    FontId id = find(name);
    if (id != no_font) {
        Face& f = *fonts_[static_cast<std::size_t>(id)];
        // A new size affects this one face, but the generation covers the whole bank, so glyph
        // caches drop the pictures of every font.
        if (f.size != pixel_size) {
            if (f.ttf) TTF_CloseFont(f.ttf);
            f.ttf = nullptr;
            f.tried = false;
            f.advances.clear();
            f.kerns.clear();
            f.size = pixel_size;
            ++generation_;
        }
        return id;
    }
    auto f = std::make_unique<Face>();
    f->name = std::string(name);
    f->size = pixel_size;
    fonts_.push_back(std::move(f));
    return static_cast<FontId>(fonts_.size() - 1);
}

FontId FontBank::find(std::string_view name) const {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i]->name == name) return static_cast<FontId>(i);
    return no_font;
}

int FontBank::size(FontId id) const { return valid(id) ? fonts_[static_cast<std::size_t>(id)]->size : 0; }

FontBank::Face* FontBank::open(FontId id) {
    // An unknown id falls back to the text font, so callers get a usable face and never a null
    // pointer.
    if (!valid(id)) id = font_text;
    Face& f = *fonts_[static_cast<std::size_t>(id)];
    if (!f.tried) {
        f.tried = true;
        // SDL_ttf may have been shut down elsewhere since the last font was opened, so the flag
        // alone is not enough.
        if (!ttf_ready_ || !TTF_WasInit()) ttf_ready_ = TTF_Init() == 0;
        const std::string path = file();
        if (ttf_ready_) f.ttf = TTF_OpenFont(path.c_str(), f.size);
        if (f.ttf) {
            TTF_SetFontHinting(f.ttf, TTF_HINTING_NORMAL);
            TTF_SetFontKerning(f.ttf, 1);
            f.line_height = TTF_FontLineSkip(f.ttf);
            f.glyph_height = TTF_FontHeight(f.ttf);
        } else {
            SDL_Log("font: cannot open %s at %d px: %s", path.c_str(), f.size, TTF_GetError());
            // Estimates let layout go on without a font: 24 px gives round(28.08) = 28 for both
            // heights.
            f.line_height = std::round(f.size * 1.17);
            f.glyph_height = f.line_height;
        }
    }
    return &f;
}

char32_t FontBank::provided(Face& f, char32_t c) {
    if (!f.ttf) return c;
    // Surrogates and values past the end of Unicode are not characters, so they become "?" without
    // asking the font.
    if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return U'?';
    return TTF_GlyphIsProvided32(f.ttf, static_cast<Uint32>(c)) ? c : U'?';
}

bool FontBank::available(FontId id) { return open(id)->ttf != nullptr; }

bool FontBank::has_glyph(FontId id, char32_t c) {
    Face& f = *open(id);
    if (!f.ttf || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    return TTF_GlyphIsProvided32(f.ttf, static_cast<Uint32>(c)) != 0;
}

double FontBank::advance(FontId id, char32_t c) {
    Face& f = *open(id);
    auto it = f.advances.find(c);
    if (it != f.advances.end()) return it->second;
    // The estimate without a font, or when the metrics fail: 24 px gives round(14.4) = 14.
    double adv = std::round(f.size * 0.6);
    if (f.ttf) {
        int minx, maxx, miny, maxy, a = 0;
        if (TTF_GlyphMetrics32(f.ttf, static_cast<Uint32>(provided(f, c)), &minx, &maxx, &miny, &maxy, &a) == 0)
            adv = a;
    }
    f.advances.emplace(c, adv);
    return adv;
}

double FontBank::kerning(FontId id, char32_t left, char32_t right) {
    Face& f = *open(id);
    if (!f.ttf) return 0;
    // The left letter fills the upper 32 bits and the right one the lower, so "AV" and "VA" have
    // separate entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto it = f.kerns.find(key);
    if (it != f.kerns.end()) return it->second;
    double k = TTF_GetFontKerningSizeGlyphs32(f.ttf, static_cast<Uint32>(provided(f, left)),
                                              static_cast<Uint32>(provided(f, right)));
    f.kerns.emplace(key, k);
    return k;
}

double FontBank::line_height(FontId id) { return open(id)->line_height; }

double FontBank::glyph_height(FontId id) { return open(id)->glyph_height; }

bool FontBank::render(FontId id, char32_t c, GlyphImage& out) {
    out = GlyphImage{};
    Face& f = *open(id);
    if (!f.ttf) return false;
    const char32_t g = provided(f, c);
    int minx = 0, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(f.ttf, static_cast<Uint32>(g), &minx, &maxx, &miny, &maxy, &adv) != 0) return false;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f.ttf, static_cast<Uint32>(g), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return false;
    // Crop to the covered pixels; the rendered box starts at the pen, or at the glyph's
    // left edge when that reaches behind the pen.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    SDL_LockSurface(argb);
    auto at = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels
        // and not by the width.
        const auto* row = static_cast<const Uint32*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * (argb->pitch / 4);
        return static_cast<unsigned char>(row[x] >> 24);
    };
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (at(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // x1 stays -1 when no pixel has coverage, as for a space.
    bool any = x1 >= 0;
    if (any) {
        out.w = x1 - x0 + 1;
        out.h = y1 - y0 + 1;
        // With minx = -2 the box starts 2 pixels behind the pen, so ink in column 0 gets offset
        // -2; with minx = 3 the box starts at the pen and x0 already holds the gap.
        out.offset_x = x0 + std::min(0, minx);
        out.offset_y = y0;
        out.alpha.resize(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h));
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x)
                out.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.w) + static_cast<std::size_t>(x)] =
                    at(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return any;
}

FontBank& fonts() {
    static FontBank bank;
    return bank;
}

}  // namespace pelg::gfx
