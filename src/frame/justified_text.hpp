#pragma once
// Block-justified text for the long story texts (the intro and the ending):
// `justify_create_word_list` cuts a text once into measured words, and
// `justify_draw_text` draws that list every frame at a given height, so the text can
// scroll.
//
// Lines are filled word by word while the next word would still fit; a full line is
// spread to both edges (its last word flush right), a paragraph's last line is set
// left from x_min with plain word gaps. The first line of a paragraph starts after the
// indent; paragraphs are one word gap apart.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/renderer.hpp"

namespace pelg {

struct JustifyWord {
    std::string text;
    double width = 0;  // in pixels, measured once
    bool is_break() const { return text == "#" && width == 0; }
    friend bool operator==(const JustifyWord&, const JustifyWord&) = default;
};

// Entries in order; a break entry ("#", width 0) ends each paragraph, and the list
// always ends with one.
using JustifyWordList = std::vector<JustifyWord>;

// Cuts a text into words measured in the current font. A carriage return and line feed
// becomes "#"; a space or "#" ends a word; a "#" or a space with no word before it
// (a leading space, two "#" in a row) adds a break entry.
JustifyWordList justify_create_word_list(std::string_view text);

// The defaults of the drawing.
inline constexpr double justify_default_indent = 50;
inline constexpr double justify_default_word_gap = 4;

// Draws the list between x_min and x_max from the height y down, left- and top-aligned,
// at full opacity. Without a colour: white, indent 50, word gap 4, and a line height of
// the height of "1j" plus 5. A negative indent, word gap or line height keeps its default.
void justify_draw_text(const JustifyWordList& words, double x_min, double x_max, double y);
void justify_draw_text(const JustifyWordList& words, double x_min, double x_max, double y, gfx::Colour colour);
void justify_draw_text(const JustifyWordList& words, double x_min, double x_max, double y, gfx::Colour colour,
                       double indent, double word_gap, double line_height);

// The same with the arguments after the word list gathered at run time:
// x_min, x_max, y [, colour [, indent, word_gap, line_height]] (4, 5 or 8 in all).
// Any other count draws the text "[justify_draw_text] Error. Invalid arguments!" at
// (x_min, y) and nothing else.
void justify_draw_text(const JustifyWordList& words, std::span<const double> args);
inline constexpr std::string_view justify_error_text = "[justify_draw_text] Error. Invalid arguments!";

}  // namespace pelg
