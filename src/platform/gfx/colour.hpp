#pragma once
// Colours as the game writes them, apart from the renderer, so that what only holds a
// colour (an entity's tint, a scene's background) does not depend on the drawing backend.
#include <cstdint>

namespace pelg::gfx {

// Colours are 24-bit numbers with blue in the high byte: 0xBBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour c_white = 0xFFFFFF;
inline constexpr Colour c_black = 0x000000;
inline constexpr Colour c_red = 0x0000FF;
inline constexpr Colour c_lime = 0x00FF00;
inline constexpr Colour c_blue = 0xFF0000;
inline constexpr Colour c_yellow = 0x00FFFF;
inline constexpr Colour c_fuchsia = 0xFF00FF;
inline constexpr Colour c_grey = 0x808080;

constexpr Colour make_colour_rgb(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<Colour>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16);
}
constexpr int colour_get_red(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int colour_get_green(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int colour_get_blue(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace pelg::gfx
