#pragma once
// PNG files to and from plain RGBA pixels (four bytes a pixel, rows top down).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelg::gfx {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
};

bool save_png(const std::string& path, int w, int h, const std::uint8_t* rgba);
inline bool save_png(const std::string& path, const Image& img) {
    return img.w > 0 && img.h > 0 && save_png(path, img.w, img.h, img.rgba.data());
}
// The PNG file's bytes of an image, to be written by the caller (atomically); nothing for an
// empty image or when it cannot be encoded.
std::optional<std::string> encode_png(const Image& img);
// False (and an empty image) when the file is missing or not a picture.
bool load_png(const std::string& path, Image& out);

}  // namespace pelg::gfx
