#pragma once
// The table of pictures: what the runtime needs to know of each (frames, origin,
// collision box, art scale). The renderer fills it from the atlas index at start-up;
// a name the code asks for that has no art gets a placeholder entry, so the game runs
// and the asset check can name what is missing.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelg {

using SpriteId = int;
inline constexpr SpriteId no_sprite = -1;

struct SpriteInfo {
    std::string name;
    int width = 32;  // one frame, in source (art) pixels
    int height = 32;
    int frames = 1;
    double origin_x = 0;  // in source pixels from the frame's top left
    double origin_y = 0;
    // Collision box in source pixels from the frame's top left, right and bottom exclusive.
    double box_left = 0, box_top = 0, box_right = 32, box_bottom = 32;
    double art_scale = 1;  // view pixels per source pixel when drawn at scale 1
    bool placeholder = false;
};

class SpriteTable {
public:
    // Adds or replaces a picture; returns its id.
    SpriteId add(SpriteInfo info);
    // The id of a named picture, or no_sprite.
    SpriteId find(std::string_view name) const;
    // The id of a named picture; a name with no art yet becomes a placeholder of the
    // given size and frame count.
    SpriteId get(std::string_view name, int width = 32, int height = 32, int frames = 1);
    const SpriteInfo& info(SpriteId id) const;
    bool valid(SpriteId id) const { return id >= 0 && id < static_cast<int>(list_.size()); }
    int size() const { return static_cast<int>(list_.size()); }
    void clear();

private:
    std::vector<SpriteInfo> list_;
    std::unordered_map<std::string, SpriteId> by_name_;
};

// The one table of the program.
SpriteTable& sprites();

}  // namespace pelg
