#pragma once
// Frame sets from layered parts: each layer is one picture (or a strip of frames)
// placed in every frame with that frame's offset; and palette maps, which repaint a
// finished picture colour for colour.
#include <map>
#include <string>
#include <vector>

#include "image.hpp"

namespace pelg::art {

using ColourMap = std::map<std::uint32_t, std::uint32_t>;

struct Layer {
    std::string file;    // SVG or PNG, as the recipe names it
    std::string folder;  // the folder of the recipe file that names it ("" or ending in '/')
    int frames = 1;      // a strip of this many frames
    // The strip frame each frame of the set shows (-1: the layer is left out of that
    // frame); empty: frame f of the set shows strip frame f mod frames.
    std::vector<int> picks;
    std::vector<std::pair<int, int>> offsets;  // one per frame of the set, or none (all 0, 0)
    bool painted = false;                      // repainted through the recipe's paint map before it is laid
};

struct ComposeRecipe {
    int frame_width = 0, frame_height = 0, frames = 1;
    std::vector<Layer> layers;
    ColourMap paint;                 // the "paint" lines: applies to the painted layers only
    std::vector<std::string> files;  // every recipe file read: the recipe and its bases
};

// Reads a compose recipe:
//   frame_size W H                  frames N
//   layer FILE [strip N] [pick P...] [offsets X,Y...] [painted]
//   base FILE                       the lines of that file, read in this one's place
//   sequence NAME P...              a named list of picks (P a strip frame or "-")
//   motion NAME X,Y...              a named list of offsets
//   paint #FROM #TO                 a colour of the painted layers and its replacement
// A pick or offset list is one entry per frame of the set, or the name of a sequence or
// motion; any entry may be written ENTRY*K for K of it in a row.
bool load_compose_recipe(const std::string& path, ComposeRecipe& recipe, std::string& error);

// Builds the strip; pictures are the layers' rasterised images, in layer order.
Image compose_frames(const ComposeRecipe& recipe, const std::vector<Image>& pictures);

bool load_colour_map(const std::string& path, ColourMap& map, std::string& error);
// Every pixel whose colour the map names takes the mapped colour; its opacity stays.
void apply_colour_map(Image& image, const ColourMap& map);

}  // namespace pelg::art
