#pragma once
// Reading the atlas index (atlas.idx) and its pages back, for the contact sheet.
#include <map>
#include <string>
#include <vector>

#include "image.hpp"

namespace pelg::art {

struct AtlasSprite {
    std::string name;
    int frame_w = 0, frame_h = 0, frames = 0;
    double origin_x = 0, origin_y = 0, box_l = 0, box_t = 0, box_r = 0, box_b = 0, art_scale = 1;
    struct Frame {
        int page = 0, x = 0, y = 0;
    };
    std::vector<Frame> frame_at;
};

struct Atlas {
    std::vector<Image> pages;
    std::vector<AtlasSprite> sprites;  // in index order
    std::map<std::string, std::size_t> by_name;

    const AtlasSprite* find(const std::string& name) const;
    Image frame(const AtlasSprite& s, int index) const;
};

// Reads dir/atlas.idx and the pages it names; false with error.
bool load_atlas(const std::string& dir, Atlas& atlas, std::string& error);

}  // namespace pelg::art
