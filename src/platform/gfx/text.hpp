#pragma once
// Laying out text: "#" (and a line feed) breaks a line, lines wrap at spaces when wider
// than a width, every line has the same height (the font's line height, or a given
// spacing). Measuring and drawing use the same layout, so what is measured is what shows.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/renderer.hpp"

namespace pelg::gfx {

// UTF-8 to code points; a broken sequence gives one U+FFFD and decoding goes on.
std::u32string decode_utf8(std::string_view s);

struct TextLine {
    std::u32string text;
    double width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    double width = 0;        // the widest line
    double height = 0;       // lines x line spacing
    double line_height = 0;  // the spacing used
};

// Width of one line of text (no breaks inside) in a font.
double line_width(FontId font, std::u32string_view line);

// sep < 0: the font's line height; wrap <= 0: no wrapping. A word wider than the wrap
// width stands alone on its line.
TextBlock layout_text(FontId font, std::string_view text, double sep = -1, double wrap = -1);

// Where line `i` of a block starts, relative to the anchor, for an alignment.
double line_offset_x(const TextBlock& b, std::size_t i, HAlign h);
double block_offset_y(const TextBlock& b, VAlign v);

}  // namespace pelg::gfx
