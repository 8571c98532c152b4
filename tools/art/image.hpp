#pragma once
// RGBA images for the build-time art tools: loading and saving PNG through SDL2_image,
// and the few pixel operations the tools share.
#include <cstdint>
#include <string>
#include <vector>

namespace pelg::art {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A colour written as #rrggbb (opaque).
Rgba opaque(std::uint32_t rgb);
std::uint32_t rgb_of(Rgba c);
// "#rrggbb", lower case.
std::string hex(Rgba c);
// Reads "#rrggbb" (or "rrggbb"); false when it is not one.
bool parse_hex(const std::string& text, Rgba& out);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Copies src into this image with its top left at (x, y); parts outside are cut off.
    // With blend, a transparent source pixel leaves the target as it was.
    void paste(const Image& src, int x, int y, bool blend = false);
    Image crop(int x, int y, int w, int h) const;
};

// Both return false and fill error on failure (a missing file, a broken PNG).
bool load_png(const std::string& path, Image& out, std::string& error);
bool save_png(const std::string& path, const Image& image, std::string& error);

}  // namespace pelg::art
