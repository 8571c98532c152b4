#pragma once
// The atlas: picture pages made by the art packer and the index that says where every
// frame of every picture lies. The index is a text file, one record a line, fields
// separated by single spaces, "#" lines are comments:
//
//   page <page_number> <file_name> <width> <height>
//   sprite <name> <frame_w> <frame_h> <frames> <origin_x> <origin_y>
//          <box_left> <box_top> <box_right> <box_bottom> <art_scale>
//   frame <name> <frame_index> <page_number> <x> <y> [<opaque> <left> <top> <right> <bottom>
//         [<cell> <mask> [<solid>]]]
//
// Sizes, origin and box are in source pixels of one frame (box right and bottom
// exclusive); art_scale is how many view pixels one source pixel covers at scale 1. A frame
// may say what it shows: <opaque> 1 when every pixel is opaque, and the box of the pixels
// that are not wholly transparent, in its own pixels; then which <cell> x <cell> squares of
// it hold such pixels: <mask> in hex, row by row, four squares a digit, highest bit first;
// then <solid>, a few rectangles of wholly opaque pixels ("l,t,r,b" joined by ";", "-" for
// none), where nothing drawn under the frame shows.
// Loading fills the runtime's picture table and keeps the frame places for the renderer,
// which loads the page images when a picture on them is first drawn.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/sprites.hpp"

namespace pelg::gfx {

inline constexpr int max_page_side = 2048;

struct AtlasPage {
    int number = 0;
    std::string file;  // a plain file name inside the atlas folder
    int width = 0, height = 0;
};

// A rectangle of a frame, in its pixels (right and bottom exclusive).
struct FrameRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct AtlasFrame {
    int page = -1;  // -1: the index gave no place for this frame
    int x = 0, y = 0;
    // What the frame shows, when the index says so (`known`): whether every pixel is
    // opaque, and the box of its pixels that are not wholly transparent, in frame pixels
    // (right and bottom exclusive; left == right for a blank frame).
    bool known = false;
    bool opaque = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    // When the index gives the frame's mask: the few rectangles within the box that hold
    // every pixel that is not wholly transparent (none for a blank frame).
    bool has_parts = false;
    std::vector<FrameRect> parts;
    // Rectangles of it whose every pixel is opaque (some of them, not always all).
    std::vector<FrameRect> solid;
};

// The parts of `area` that no rectangle of `cover` covers, as rectangles that do not overlap.
std::vector<FrameRect> rects_outside(const FrameRect& area, const std::vector<FrameRect>& cover);

struct AtlasSprite {
    SpriteInfo info;
    std::vector<AtlasFrame> frames;  // one per frame of info
};

struct AtlasIndex {
    std::vector<AtlasPage> pages;
    std::vector<AtlasSprite> sprites;
    // One line for each record that was skipped ("line 12: ...").
    std::vector<std::string> errors;
};

// Reads an index. Bad records are skipped and reported; nothing in the text can make it fail.
AtlasIndex parse_atlas_index(std::string_view text);

// The loaded atlas the renderer draws from.
class Atlas {
public:
    // Replaces the atlas: its pictures go into `table` (placeholders of the same name are
    // replaced by the real ones) and their frame places are kept here.
    void install(const AtlasIndex& index, const std::string& folder, SpriteTable& table);
    void clear();

    const std::string& folder() const { return folder_; }
    const AtlasPage* page(int number) const;
    const std::vector<AtlasPage>& pages() const { return pages_; }
    // The place of a frame (index already wrapped into range), or nullptr.
    const AtlasFrame* frame(SpriteId id, int index) const;
    // Bumped on every install or clear, so a renderer knows to drop its page textures.
    int generation() const { return generation_; }

private:
    std::string folder_;
    std::vector<AtlasPage> pages_;
    std::vector<std::vector<AtlasFrame>> frames_;  // by sprite id
    int generation_ = 0;
};

Atlas& atlas();

// Reads "<folder>/atlas.idx" and installs it into atlas() and sprites(). False with a
// message when the index cannot be read; skipped records are reported in `warnings`.
bool load_atlas(const std::string& folder, std::string* error = nullptr, std::vector<std::string>* warnings = nullptr);

// Where the atlas lives: "atlas/" in the game's asset folder (pelg::asset_dir()).
std::string atlas_dir();

// Wraps a fractional frame index into 0..frames-1 (floored first).
int wrap_frame(double frame, int frames);

// Whether the atlas knows a picture's frame to be opaque in every pixel.
bool frame_opaque(SpriteId id, double frame);

}  // namespace pelg::gfx
