// pelg_art_gen: the generators of the art build.
//
//   pelg_art_gen tiles RECIPE sheet|below|overlay OUT.png [--depfile FILE]
//       a world's tile sheet, underside or overlay picture from its tile recipe
//   pelg_art_gen compose RECIPE OUT.png [--depfile FILE] [--rsvg PROGRAM]
//       a frame set from layered parts with per-frame offsets, strip frames and colours
//   pelg_art_gen remap IN.png MAP OUT.png
//       a picture repainted through a colour map
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compose.hpp"
#include "image.hpp"
#include "recipe_text.hpp"
#include "tiles.hpp"

using namespace pelg::art;

namespace {

// Returns 2 so that main can end with it directly; fail returns 1, which lets a caller tell a
// wrong command line from a job that went wrong.
int usage() {
    std::fprintf(stderr,
                 "usage: pelg_art_gen tiles RECIPE sheet|below|overlay OUT.png [--depfile FILE]\n"
                 "       pelg_art_gen compose RECIPE OUT.png [--depfile FILE] [--rsvg PROGRAM]\n"
                 "       pelg_art_gen remap IN.png MAP OUT.png\n");
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
    return 1;
}

// Wraps a word in single quotes for a POSIX shell, where nothing inside them is expanded. A single
// quote cannot stand inside such quotes, so each one closes them, adds an escaped quote and opens
// them again: a'b becomes 'a'\''b'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char ch : s) {
        if (ch == '\'') out += "'\\''";
        else out += ch;
    }
    return out + "'";
}

bool ends_with(const std::string& s, const std::string& tail) {
    // The size test must come first: with a tail longer than s the unsigned subtraction would wrap
    // to a huge position and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool rasterise(const std::string& rsvg, const std::string& svg, const std::string& png, std::string& error) {
    // The program is quoted as well, so a path with spaces works, but --rsvg cannot carry extra
    // arguments.
    std::string command = quoted(rsvg) + " -o " + quoted(png) + " " + quoted(svg);
    if (std::system(command.c_str()) != 0) {
        error = svg + ": rsvg-convert could not rasterise it";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string depfile, rsvg = "rsvg-convert";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Options may stand anywhere, since they and their values never reach args and the
        // positions below count only the rest. An option with nothing after it is kept as an
        // ordinary argument.
        if (a == "--depfile" && i + 1 < argc) depfile = argv[++i];
        else if (a == "--rsvg" && i + 1 < argc) rsvg = argv[++i];
        else args.push_back(a);
    }
    if (args.empty()) return usage();
    std::string error;

    if (args[0] == "tiles") {
        if (args.size() != 4) return usage();
        TileRecipe recipe;
        if (!load_tile_recipe(args[1], recipe, error)) return fail(error);
        Image out;
        // The kind is looked at only after the recipe has loaded, so a broken recipe is reported
        // ahead of an unknown kind.
        if (args[2] == "sheet") out = make_tile_sheet(recipe);
        else if (args[2] == "below") out = make_tile_below(recipe);
        else if (args[2] == "overlay") out = make_tile_overlay(recipe);
        else return usage();
        if (!save_png(args[3], out, error)) return fail(error);
        // Written last, so a failed picture leaves no new depfile claiming that the output was
        // made.
        if (!depfile.empty() && !write_depfile(depfile, args[3], recipe.files)) return fail(depfile + ": cannot write");
        return 0;
    }

    if (args[0] == "compose") {
        if (args.size() != 3) return usage();
        ComposeRecipe recipe;
        if (!load_compose_recipe(args[1], recipe, error)) return fail(error);
        std::vector<Image> pictures;
        std::vector<std::string> deps = recipe.files;
        for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
            std::string file = recipe.layers[i].folder + recipe.layers[i].file;
            // The layer's source is the dependency, even when a temporary PNG is what gets loaded
            // below.
            deps.push_back(file);
            std::string png = file;
            if (ends_with(file, ".svg")) {
                // The layer index keeps the names apart when two layers use the same SVG: layer 2
                // of out.png goes to out.png.layer2.png, beside the output.
                png = args[2] + ".layer" + std::to_string(i) + ".png";
                if (!rasterise(rsvg, file, png, error)) return fail(error);
            }
            Image picture;
            bool loaded = load_png(png, picture, error);
            // Removed before the result is tested, so a failed load leaves no temporary behind.
            // The comparison protects a layer that was a PNG from the start, where png is the
            // source itself.
            if (png != file) std::remove(png.c_str());
            if (!loaded) return fail(error);
            // Frames lie side by side at equal widths: 96 pixels in 4 frames gives 24 each, while
            // 98 would leave 2 over and is refused.
            if (picture.width % recipe.layers[i].frames != 0)
                return fail(file + ": its width does not split into " + std::to_string(recipe.layers[i].frames) +
                            " frames");
            // Every failure above returns, so pictures[i] always belongs to recipe.layers[i].
            pictures.push_back(std::move(picture));
        }
        Image out = compose_frames(recipe, pictures);
        if (!save_png(args[2], out, error)) return fail(error);
        if (!depfile.empty() && !write_depfile(depfile, args[2], deps)) return fail(depfile + ": cannot write");
        return 0;
    }

    if (args[0] == "remap") {
        if (args.size() != 4) return usage();
        Image image;
        if (!load_png(args[1], image, error)) return fail(error);
        ColourMap map;
        if (!load_colour_map(args[2], map, error)) return fail(error);
        // Repaints the picture in memory; the input has been read completely by now, so OUT may
        // name the same file as IN.
        apply_colour_map(image, map);
        if (!save_png(args[3], image, error)) return fail(error);
        return 0;
    }
    return usage();
}
