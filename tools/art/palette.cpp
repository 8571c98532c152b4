/*
 * Looks colours up in one static table of ramps and uses it to tidy and check rasterised pictures.
 * The lookups are plain linear scans, and in_palette is ramp_of with the name thrown away.
 * check_and_snap first holds the size against the frames, then sorts each pixel by alpha into
 * clear, opaque, shadow or glow. Snapping and checking happen in the same pass, so the picture is
 * changed even when problems are returned.
 */
#include "palette.hpp"

namespace pelg::art {

const std::vector<Ramp>& palette_ramps() {
    // palette_ramps.inc: one {"name", {0xrrggbb, ...}} a ramp, made from palette.txt by the build.
    static const std::vector<Ramp> ramps = {
#include "palette_ramps.inc"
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

// Scans the whole table; the strict comparison lets the first of two equally near colours win, so
// the order of the ramps matters. Opacity plays no part in the distance and is copied from c at
// the end.
Rgba nearest_in_palette(Rgba c) {
    Rgba best{};
    // A negative distance means nothing has been compared yet, so the first colour is taken
    // whatever its distance.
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

// Adds the place inside the frame for strips: with frames 32 wide, x = 70 is frame 2 at 6. The
// width test also keeps the division away from zero.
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
    // Beyond max_errors the problems are only counted, and the count becomes one closing message.
    auto report = [&](std::string text) {
        if (errors.size() < options.max_errors) errors.push_back(std::move(text));
        else ++hidden;
    };

    int want_w = options.frame_width * options.frames, want_h = options.frame_height;
    if (image.width != want_w || image.height != want_h) {
        // A wrong size ends the check before any pixel is touched, since frame positions in later
        // messages would mean nothing.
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
                // Opaque pixels must match exactly; unlike glows they are not moved to the nearest
                // colour.
                if (!in_palette(p))
                    report(where(options, x, y) + " has the colour " + hex(p) + ", which is not in the palette");
                continue;
            }
            bool black = p.r <= 2 && p.g <= 2 && p.b <= 2;
            // Tested before the glow rule, so a nearly black pixel in this alpha range becomes
            // pure black in glow pictures too.
            if (black && p.a >= shadow_alpha_min && p.a <= shadow_alpha_max) {
                p.r = p.g = p.b = 0;
                continue;
            }
            if (options.glow) {
                // Colours of partly transparent pixels come back from the rasteriser
                // rounded; they must still be near a palette colour.
                Rgba snapped = nearest_in_palette(p);
                int dr = snapped.r - p.r, dg = snapped.g - p.g, db = snapped.b - p.b;
                // The limit is 108, which is 6 off in all three channels at once; a single channel
                // may be off by 10 (100) but not by 11 (121).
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
