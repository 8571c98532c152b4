// pelg_art_check: snaps a rasterised picture and checks it against the palette and
// the grid rules; writes the snapped picture, or fails naming every bad pixel.
//
//   pelg_art_check --source NAME --size WxH --frames N [--glow] [--svg FILE] IN.png OUT.png
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "image.hpp"
#include "palette.hpp"
#include "svg_lint.hpp"

using namespace pelg::art;

namespace {

// Status 2 marks a wrong command line; a picture or file that fails gives 1.
int usage() {
    std::fprintf(stderr,
                 "usage: pelg_art_check --source NAME --size WxH --frames N [--glow] [--svg FILE] IN.png OUT.png\n");
    return 2;
}

// Reads "64x32" as w 64 and h 32; a missing number, zero or a negative size is refused.
bool parse_size(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    CheckOptions options;
    std::string svg, in, out;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the word after the option as its value and moves i onto it, so the loop does not
        // read it again as an argument. False when the option is the last word.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--source") {
            if (!value(options.source)) return usage();
        } else if (arg == "--size") {
            if (!value(text) || !parse_size(text, options.frame_width, options.frame_height)) return usage();
        } else if (arg == "--frames") {
            if (!value(text)) return usage();
            options.frames = std::atoi(text.c_str());
            // atoi gives 0 for text that is not a number, so this test refuses that as well.
            if (options.frames < 1) return usage();
        } else if (arg == "--glow") {
            options.glow = true;
        } else if (arg == "--svg") {
            if (!value(svg)) return usage();
        } else {
            positional.push_back(arg);
        }
    }
    // parse_size lets only positive sizes through, so a width still at zero or below means that no
    // --size was given.
    if (positional.size() != 2 || options.frame_width <= 0) return usage();
    in = positional[0];
    out = positional[1];
    if (options.source.empty()) options.source = in;

    // Faults in the SVG and in the pixels gather in one list, so a single run reports both before
    // it fails.
    std::vector<std::string> errors;
    if (!svg.empty()) {
        std::ifstream file(svg, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "%s: cannot read the source\n", svg.c_str());
            return 1;
        }
        std::stringstream text;
        text << file.rdbuf();
        errors = lint_svg(options.source, text.str());
    }

    Image image;
    std::string error;
    if (!load_png(in, image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The image is handed over to be changed: what save_png writes below is this same object after
    // snapping.
    std::vector<std::string> pixel_errors = check_and_snap(image, options);
    errors.insert(errors.end(), pixel_errors.begin(), pixel_errors.end());
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        // Removes the output of an earlier run, so a failed check leaves no old picture behind
        // that could pass for the new one.
        std::remove(out.c_str());
        return 1;
    }
    if (!save_png(out, image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
