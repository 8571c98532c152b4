#pragma once
// The game's palette (ART.md): every opaque pixel of every picture is one of these
// colours. Semi-transparent pixels are allowed only as shadows (black at 25 to 40
// percent) or, in pictures marked as glows, as palette colours at any opacity.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "image.hpp"

namespace pelg::art {

struct Ramp {
    const char* name;
    std::vector<std::uint32_t> colours;  // dark to light
};

const std::vector<Ramp>& palette_ramps();
bool in_palette(Rgba c);
// The palette colour nearest to c (by squared RGB distance).
Rgba nearest_in_palette(Rgba c);
// The name of the ramp holding c, or nullptr.
const char* ramp_of(Rgba c);

// Shadows: pure black with an opacity from 25 to 40 percent.
inline constexpr int shadow_alpha_min = 63;
inline constexpr int shadow_alpha_max = 103;

struct CheckOptions {
    std::string source;  // the name used in messages: the source file of the picture
    int frame_width = 0;
    int frame_height = 0;
    int frames = 1;
    bool glow = false;  // semi-transparent palette colours allowed (glows, light masks)
    std::size_t max_errors = 20;
};

// Snaps the rasterised picture in place (alpha within 2 of 0 or 255 becomes exact,
// a clear pixel becomes transparent black) and checks it: its size against the
// frames, every opaque pixel against the palette, every partial one against the
// shadow and glow rules. Returns the problems, one sentence each (empty when fine).
std::vector<std::string> check_and_snap(Image& image, const CheckOptions& options);

}  // namespace pelg::art
