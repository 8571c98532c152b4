/*
 * Turns a string into a list of measured words and lays that list out as lines with both edges
 * straight. Cutting happens once and measures with the font current at that moment, so the drawing
 * should run under the same font. The public drawing overloads differ in how they take their
 * settings: each fills a Style and hands it to one layout loop, which keeps nothing between calls.
 */
#include "frame/justified_text.hpp"

#include <cmath>

#include "platform/gfx/draw.hpp"

namespace pelg {

namespace {

JustifyWord break_entry() { return JustifyWord{"#", 0}; }

struct Style {
    gfx::Colour colour = gfx::c_white;
    double indent = justify_default_indent;
    double word_gap = justify_default_word_gap;
    double line_height = -1;  // the height of "1j" plus 5
};

void draw_word(const JustifyWord& w, double x, double y, gfx::Colour colour) {
    gfx::draw_text_colour(x, y, w.text, colour, 1);
}

void draw_justified(const JustifyWordList& words, double x_min, double x_max, double y, Style style) {
    // Measured here and not in Style, so the default follows the font that is current when
    // drawing.
    if (style.line_height < 0) style.line_height = gfx::string_height("1j") + 5;
    const double room = x_max - x_min;
    const double gap = style.word_gap;
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::top);

    // The line being built.
    std::size_t line_first = 0;
    int count = 0;
    double width_sum = 0;
    // The gap total starts at the indent, so the fit test below counts the indent as used room on
    // a paragraph's first line.
    double gap_sum = style.indent;
    double line_indent = style.indent;

    // The loop looks at pairs, so the break that ends the list is seen as `next` but not as
    // `word`: it closes the last paragraph without adding a gap after it. Writing i + 1 < size()
    // also keeps an empty list from underflowing.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const JustifyWord& word = words[i];
        const JustifyWord& next = words[i + 1];
        if (word.is_break()) {
            y += gap;  // paragraphs are one word gap apart
            line_first = i + 1;
            count = 0;
            width_sum = 0;
            gap_sum = style.indent;
            line_indent = style.indent;
            continue;
        }
        if (next.is_break()) {
            // The paragraph's last line: set left from x_min, plain gaps, no indent.
            double x = x_min;
            for (std::size_t k = line_first; k <= i; ++k) {
                draw_word(words[k], x, y, style.colour);
                x += words[k].width + gap;
            }
            y += style.line_height;
            // The other line totals are reset when the next turn meets the break itself.
            count = 0;
            continue;
        }
        // Example with room 300, indent 50, gap 4 and words 80 wide: the first word tests 50 + 80
        // + 4 + 80 = 214 and stays, the second 298 and stays, the third 382, so it closes the
        // line.
        if (width_sum + gap_sum + word.width + gap + next.width <= room || word.width > room) {
            width_sum += word.width;
            gap_sum += gap;
            ++count;
            continue;
        }
        // The word closes a full line.
        width_sum += word.width;
        ++count;
        if (count >= 2) {
            // In that example three words sum to 240, so the spacing is (300 - 50 - 240) / 2 = 5.
            // The test for two words keeps the divisor above zero.
            const double spacing = (room - line_indent - width_sum) / (count - 1);
            double x = x_min + line_indent;
            for (std::size_t k = line_first; k < i; ++k) {
                // Only the drawn position is rounded; x keeps its fraction, so rounding errors do
                // not add up along the line.
                draw_word(words[k], std::round(x), y, style.colour);
                x += words[k].width + spacing;
            }
            draw_word(word, x_max - word.width, y, style.colour);
        } else {
            draw_word(word, x_min + line_indent, y, style.colour);
        }
        y += style.line_height;
        line_first = i + 1;
        count = 0;
        width_sum = 0;
        gap_sum = 0;
        line_indent = 0;
    }
    gfx::draw_set_valign(gfx::VAlign::middle);
}

}  // namespace

JustifyWordList justify_create_word_list(std::string_view source) {
    std::string text;
    text.reserve(source.size() + 1);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n') {
            text += '#';
            ++i;
        } else {
            text += source[i];
        }
    }
    // The extra space gives the last real character a successor, so the pair loop below reaches
    // it. An empty source leaves one character, the loop does not run, and the list is a single
    // break.
    text += ' ';

    // Byte by byte: a space and "#" are single bytes, never part of a longer letter, so
    // the boundaries fall where they would counting letters.
    JustifyWordList list;
    const std::size_t n = text.size();
    std::string word;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const char c = text[i], d = text[i + 1];
        const bool last = i + 2 == n;
        // A run of spaces ends a word at its last space; the earlier ones stay in the word. "a  b"
        // gives "a " and then "b".
        const bool boundary = (d != ' ' && (c == ' ' || c == '#')) || last;
        if (!boundary) {
            word += c;
            continue;
        }
        if (last) word += c;
        const bool was_empty = word.empty();
        // A "#" followed by a space is collected as a word of its own; the width 0 makes it a
        // break entry.
        if (!was_empty) list.push_back(JustifyWord{word, word == "#" ? 0 : gfx::string_width(word)});
        if (c == '#' || was_empty) list.push_back(break_entry());
        word.clear();
    }
    list.push_back(break_entry());
    return list;
}

void justify_draw_text(const JustifyWordList& words, double x_min, double x_max, double y) {
    draw_justified(words, x_min, x_max, y, Style{});
}

void justify_draw_text(const JustifyWordList& words, double x_min, double x_max, double y, gfx::Colour colour) {
    Style s;
    s.colour = colour;
    draw_justified(words, x_min, x_max, y, s);
}

void justify_draw_text(const JustifyWordList& words, double x_min, double x_max, double y, gfx::Colour colour,
                       double indent, double word_gap, double line_height) {
    Style s;
    s.colour = colour;
    // Zero is a real setting here; a negative value or NaN fails the test and leaves the default.
    if (indent >= 0) s.indent = indent;
    if (word_gap >= 0) s.word_gap = word_gap;
    if (line_height >= 0) s.line_height = line_height;
    draw_justified(words, x_min, x_max, y, s);
}

void justify_draw_text(const JustifyWordList& words, std::span<const double> args) {
    auto colour_of = [](double v) {
        // The range is checked before the cast, because converting a NaN or an out-of-range double
        // to an integer is undefined.
        return std::isfinite(v) && v >= 0 && v <= 0xFFFFFF ? static_cast<gfx::Colour>(v) : gfx::c_white;
    };
    // The added 1 stands for the word list, so the cases match the full argument count.
    switch (args.size() + 1) {
    case 4:
        justify_draw_text(words, args[0], args[1], args[2]);
        return;
    case 5:
        justify_draw_text(words, args[0], args[1], args[2], colour_of(args[3]));
        return;
    case 8:
        justify_draw_text(words, args[0], args[1], args[2], colour_of(args[3]), args[4], args[5], args[6]);
        return;
    default:
        gfx::draw_text(args.empty() ? 0 : args[0], args.size() > 2 ? args[2] : 0, justify_error_text);
        return;
    }
}

}  // namespace pelg
