/*
 * Reads an atlas index, a text file of page, sprite and frame lines, into an Atlas, and afterwards
 * gives out sprites by name and frames as pieces cropped from the page pictures. load_atlas has to
 * fill the Atlas first, since find and frame only look at what it stored. The order of the lines
 * matters: pages come numbered from 0 without gaps, and a sprite's line stands before the lines of
 * its frames.
 */
#include "atlas_index.hpp"

#include <fstream>
#include <sstream>

namespace pelg::art {

const AtlasSprite* Atlas::find(const std::string& name) const {
    auto it = by_name.find(name);
    // The pointer leads into the sprites vector, so it holds only until the atlas is loaded again
    // or its sprites change.
    return it == by_name.end() ? nullptr : &sprites[it->second];
}

Image Atlas::frame(const AtlasSprite& s, int index) const {
    if (index < 0 || index >= static_cast<int>(s.frame_at.size())) return Image(s.frame_w, s.frame_h);
    const AtlasSprite::Frame& f = s.frame_at[static_cast<std::size_t>(index)];
    // The loader stores a frame's page number as it was read, so it is tested here before it
    // indexes pages.
    if (f.page < 0 || f.page >= static_cast<int>(pages.size())) return Image(s.frame_w, s.frame_h);
    return pages[static_cast<std::size_t>(f.page)].crop(f.x, f.y, s.frame_w, s.frame_h);
}

bool load_atlas(const std::string& dir, Atlas& atlas, std::string& error) {
    atlas = Atlas{};
    std::string path = dir + "/atlas.idx";
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the atlas index";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        auto bad = [&] {
            error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        };
        if (kind == "page") {
            int index, w, h;
            std::string file;
            // The number must equal the count of pages read so far: the third page line has to say
            // 2. That lets a frame's page number index the vector directly.
            if (!(words >> index >> file >> w >> h) || index != static_cast<int>(atlas.pages.size())) return bad();
            Image page;
            if (!load_png(dir + "/" + file, page, error)) return false;
            atlas.pages.push_back(std::move(page));
        } else if (kind == "sprite") {
            AtlasSprite s;
            if (!(words >> s.name >> s.frame_w >> s.frame_h >> s.frames >> s.origin_x >> s.origin_y >> s.box_l >>
                  s.box_t >> s.box_r >> s.box_b >> s.art_scale))
                return bad();
            // A negative count would turn into a huge size here, so it becomes an empty list.
            s.frame_at.resize(static_cast<std::size_t>(s.frames > 0 ? s.frames : 0));
            // Taken before the push, the size is the index the new sprite is about to get.
            atlas.by_name[s.name] = atlas.sprites.size();
            atlas.sprites.push_back(std::move(s));
        } else if (kind == "frame") {
            std::string name;
            int index;
            AtlasSprite::Frame f;
            if (!(words >> name >> index >> f.page >> f.x >> f.y)) return bad();
            auto it = atlas.by_name.find(name);
            if (it == atlas.by_name.end()) return bad();
            AtlasSprite& s = atlas.sprites[it->second];
            if (index < 0 || index >= s.frames) return bad();
            s.frame_at[static_cast<std::size_t>(index)] = f;
        } else {
            return bad();
        }
    }
    return true;
}

}  // namespace pelg::art
