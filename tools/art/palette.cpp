#include "palette.hpp"

namespace pelg::art {

const std::vector<Ramp>& palette_ramps() {
    static const std::vector<Ramp> ramps = {
        {"neutral", {0x0e0b14, 0x2a2433, 0x4a4452, 0x726d7a, 0xa6a1ab, 0xd8d4d9, 0xffffff}},
        {"skin", {0x5c3a2e, 0x9c6650, 0xd9a07a, 0xf2d0b0}},
        {"red", {0x4d1020, 0x8c1f2a, 0xd13b3b, 0xf27a5e}},
        {"gold", {0x8a4a12, 0xd98a1f, 0xf2c230, 0xfff08a}},
        {"green", {0x12301e, 0x1f5c2b, 0x3a8f33, 0x6cc244, 0xb4e86a}},
        {"teal", {0x0f3b47, 0x1d6b73, 0x36a8a0, 0x8ee0d0}},
        {"blue", {0x141f4d, 0x24438c, 0x3a76d1, 0x7ab8f2, 0xc8e8ff}},
        {"purple", {0x2b1640, 0x57286e, 0x8c4aa8, 0xc486d9}},
        {"brown", {0x2e1d14, 0x5c3a22, 0x8c6239, 0xbf9460, 0xe6c79a}},
    };
    return ramps;
}

const char* ramp_of(Rgba c) {
    std::uint32_t rgb = rgb_of(c);
    for (const Ramp& ramp : palette_ramps())
        for (std::uint32_t colour : ramp.colours)
            if (colour == rgb) return ramp.name;
    return nullptr;
}

bool in_palette(Rgba c) { return ramp_of(c) != nullptr; }

Rgba nearest_in_palette(Rgba c) {
    Rgba best{};
    long best_distance = -1;
    for (const Ramp& ramp : palette_ramps()) {
        for (std::uint32_t colour : ramp.colours) {
            Rgba p = opaque(colour);
            long dr = long{p.r} - c.r, dg = long{p.g} - c.g, db = long{p.b} - c.b;
            long distance = dr * dr + dg * dg + db * db;
            if (best_distance < 0 || distance < best_distance) {
                best_distance = distance;
                best = p;
            }
        }
    }
    best.a = c.a;
    return best;
}

namespace {

std::string where(const CheckOptions& options, int x, int y) {
    std::string text = options.source + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (options.frames > 1 && options.frame_width > 0)
        text += " (frame " + std::to_string(x / options.frame_width) + " at " +
                std::to_string(x % options.frame_width) + ", " + std::to_string(y) + ")";
    return text;
}

}  // namespace

std::vector<std::string> check_and_snap(Image& image, const CheckOptions& options) {
    std::vector<std::string> errors;
    std::size_t hidden = 0;
    auto report = [&](std::string text) {
        if (errors.size() < options.max_errors) errors.push_back(std::move(text));
        else ++hidden;
    };

    int want_w = options.frame_width * options.frames, want_h = options.frame_height;
    if (image.width != want_w || image.height != want_h) {
        errors.push_back(options.source + ": the picture is " + std::to_string(image.width) + " x " +
                         std::to_string(image.height) + " pixels, but " + std::to_string(options.frames) +
                         " frames of " + std::to_string(options.frame_width) + " x " +
                         std::to_string(options.frame_height) + " make " + std::to_string(want_w) + " x " +
                         std::to_string(want_h));
        return errors;
    }

    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba& p = image.at(x, y);
            if (p.a <= 2) {
                p = Rgba{};
                continue;
            }
            if (p.a >= 253) {
                p.a = 255;
                if (!in_palette(p))
                    report(where(options, x, y) + " has the colour " + hex(p) + ", which is not in the palette");
                continue;
            }
            bool black = p.r <= 2 && p.g <= 2 && p.b <= 2;
            if (black && p.a >= shadow_alpha_min && p.a <= shadow_alpha_max) {
                p.r = p.g = p.b = 0;
                continue;
            }
            if (options.glow) {
                // Colours of partly transparent pixels come back from the rasteriser
                // rounded; they must still be near a palette colour.
                Rgba snapped = nearest_in_palette(p);
                int dr = snapped.r - p.r, dg = snapped.g - p.g, db = snapped.b - p.b;
                if (dr * dr + dg * dg + db * db <= 3 * 6 * 6) {
                    p = snapped;
                    continue;
                }
                report(where(options, x, y) + " is a glow of the colour " + hex(p) + ", which is not in the palette");
                continue;
            }
            report(where(options, x, y) + " is partly transparent (" + hex(p) + " at alpha " + std::to_string(p.a) +
                   ") but is neither a shadow (black at 25 to 40 percent) nor in a glow picture");
        }
    }
    if (hidden > 0) errors.push_back(options.source + ": and " + std::to_string(hidden) + " more pixels like these");
    return errors;
}

}  // namespace pelg::art
