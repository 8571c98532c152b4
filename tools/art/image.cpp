/*
 * Moves pictures between PNG files and Image, whose pixels are packed row by row with no gaps, and
 * holds the colour and copying helpers that work on them. Loading turns whatever format SDL_image
 * delivers into RGBA bytes first, so the rest of the code deals with one layout. SDL surfaces may
 * pad their rows, so both directions step through them by pitch. Failures come back as false with
 * a message that starts with the path, and each surface is freed on every way out.
 */
#include "image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace pelg::art {

static_assert(sizeof(Rgba) == 4, "rows are copied as RGBA bytes");

Rgba opaque(std::uint32_t rgb) {
    // Each cast keeps the low 8 bits: 0x12ab34 gives 0x12, 0xab and 0x34. Bits above the lowest 24
    // are dropped.
    return Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), 255};
}

std::uint32_t rgb_of(Rgba c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

std::string hex(Rgba c) {
    // Exactly "#", six digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

bool parse_hex(const std::string& text, Rgba& out) {
    std::size_t start = (!text.empty() && text[0] == '#') ? 1 : 0;
    // Exactly six digits must follow the optional "#", so short forms and ones with alpha are
    // refused. It also keeps value within 24 bits. On failure out is untouched.
    if (text.size() != start + 6) return false;
    std::uint32_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        char ch = text[i];
        int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    out = opaque(value);
    return true;
}

// Nothing is mixed: with blend, a half-transparent source pixel still replaces the target whole,
// alpha included. Without it, clear source pixels erase what was there.
void Image::paste(const Image& src, int x, int y, bool blend) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            int tx = x + sx, ty = y + sy;
            if (!inside(tx, ty)) continue;
            const Rgba& p = src.at(sx, sy);
            if (blend && p.a == 0) continue;
            at(tx, ty) = p;
        }
    }
}

// The result is always w by h; parts beyond the source stay transparent black. Cropping 2 columns
// from x = -1 gives a clear column, then the source's column 0.
Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int oy = 0; oy < h; ++oy)
        for (int ox = 0; ox < w; ++ox)
            if (inside(x + ox, y + oy)) out.at(ox, oy) = at(x + ox, y + oy);
    return out;
}

bool load_png(const std::string& path, Image& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = path + ": cannot read the picture (" + IMG_GetError() + ")";
        return false;
    }
    // RGBA32 names the order of bytes in memory on any endianness, which is what lets the loop
    // read r, g, b, a from row[4 * x] onwards.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = path + ": cannot convert the picture (" + SDL_GetError() + ")";
        return false;
    }
    // Assigned only once reading and conversion have succeeded, so a failed load keeps the
    // caller's picture.
    out = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            out.at(x, y) = Rgba{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool save_png(const std::string& path, const Image& image, std::string& error) {
    // Also keeps the row copy below from indexing an empty pixel vector.
    if (image.width <= 0 || image.height <= 0) {
        error = path + ": cannot save an empty picture";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = path + ": cannot make a surface (" + SDL_GetError() + ")";
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        // Copies width * 4 bytes, not pitch, because the Image row has no padding to read.
        std::memcpy(row, &image.pixels[static_cast<std::size_t>(y) * image.width],
                    static_cast<std::size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(surface);
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = path + ": cannot write the picture (" + IMG_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace pelg::art
