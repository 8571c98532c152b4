#pragma once
// Frame sets from layered parts: each layer is one picture (or a strip of frames)
// placed in every frame with that frame's offset; and palette maps, which repaint a
// finished picture colour for colour.
#include <map>
#include <string>
#include <vector>

#include "image.hpp"

namespace pelg::art {

struct Layer {
    std::string file;        // SVG or PNG, relative to the recipe
    int frames = 1;          // a strip of this many frames; frame f of the set uses frame f mod frames
    std::vector<std::pair<int, int>> offsets;  // one per frame of the set, or none (all 0, 0)
};

struct ComposeRecipe {
    int frame_width = 0, frame_height = 0, frames = 1;
    std::vector<Layer> layers;
};

bool load_compose_recipe(const std::string& path, ComposeRecipe& recipe, std::string& error);

// Builds the strip; pictures are the layers' rasterised images, in layer order.
Image compose_frames(const ComposeRecipe& recipe, const std::vector<Image>& pictures);

using ColourMap = std::map<std::uint32_t, std::uint32_t>;
bool load_colour_map(const std::string& path, ColourMap& map, std::string& error);
// Every pixel whose colour the map names takes the mapped colour; its opacity stays.
void apply_colour_map(Image& image, const ColourMap& map);

}  // namespace pelg::art
