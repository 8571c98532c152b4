/*
 * Text goes from UTF-8 bytes to code points, is cut into paragraphs at each break, and each
 * paragraph is wrapped into measured lines. layout_text drives this and then takes the block's
 * size from the finished lines; the two offset functions turn widths and height into shifts for an
 * alignment. Wrapping and alignment both rest on line_width, so they agree on how wide a line is.
 */
#include "platform/gfx/text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gfx/font.hpp"

namespace pelg::gfx {

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t c = 0;
        // The smallest code point that needs this many bytes; a smaller result is an overlong
        // form. C0 80 decodes to 0, below 0x80, and so gives U+FFFD.
        char32_t min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, c = b & 0x07, min = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int k = 1;
        for (; k < len && i + static_cast<std::size_t>(k) < n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) break;
            c = (c << 6) | (cb & 0x3F);
        }
        // Surrogates and values past U+10FFFF are refused too. The skip covers the lead byte and
        // the continuation bytes accepted so far, so the byte that broke the sequence is decoded
        // afresh: E2 82 41 gives U+FFFD, then 'A'.
        if (k < len || c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            out.push_back(0xFFFD);
            i += static_cast<std::size_t>(std::max(1, k));
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

double line_width(FontId font, std::u32string_view line) {
    FontBank& fb = fonts();
    double w = 0;
    char32_t prev = 0;
    for (char32_t c : line) {
        if (prev) w += fb.kerning(font, prev, c);
        w += fb.advance(font, c);
        prev = c;
    }
    return w;
}

namespace {

void wrap_paragraph(FontId font, std::u32string_view para, double wrap, std::vector<TextLine>& out) {
    if (wrap <= 0) {
        out.push_back(TextLine{std::u32string(para), line_width(font, para)});
        return;
    }
    // Greedy: words (split at single spaces) go onto the line while it stays within the
    // width; the space where a line breaks is dropped.
    std::u32string line;
    bool line_started = false;
    std::size_t start = 0;
    // start may equal the size, so an empty paragraph still gives one empty word and a blank line
    // keeps its height.
    while (start <= para.size()) {
        std::size_t end = para.find(U' ', start);
        if (end == std::u32string_view::npos) end = para.size();
        std::u32string_view word = para.substr(start, end - start);
        if (!line_started) {
            line.assign(word);
            line_started = true;
        } else {
            std::u32string candidate = line;
            candidate.push_back(U' ');
            candidate.append(word);
            // With 10-pixel characters, no kerning and a wrap of 50, "aa bb" measures exactly 50
            // and stays, while adding "cc" makes 80 and breaks. The empty check keeps a leading
            // space from putting out a blank line first.
            if (line_width(font, candidate) > wrap && !line.empty()) {
                out.push_back(TextLine{line, line_width(font, line)});
                line.assign(word);
            } else {
                line = std::move(candidate);
            }
        }
        start = end + 1;
    }
    out.push_back(TextLine{line, line_width(font, line)});
}

}  // namespace

TextBlock layout_text(FontId font, std::string_view text, double sep, double wrap) {
    TextBlock b;
    const std::u32string all = decode_utf8(text);
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        while (end < all.size() && all[end] != U'#' && all[end] != U'\n') ++end;
        std::u32string para = all.substr(start, end - start);
        // Drops the carriage return of a CR LF pair, which would otherwise be measured as a
        // character.
        std::erase(para, U'\r');
        wrap_paragraph(font, para, wrap, b.lines);
        // Tested after wrapping, so "a#" gives the lines "a" and "", and empty text gives one
        // empty line.
        if (end >= all.size()) break;
        start = end + 1;
    }
    b.line_height = sep < 0 ? fonts().line_height(font) : sep;
    for (const TextLine& l : b.lines) b.width = std::max(b.width, l.width);
    b.height = b.line_height * static_cast<double>(b.lines.size());
    return b;
}

double line_offset_x(const TextBlock& b, std::size_t i, HAlign h) {
    if (i >= b.lines.size()) return 0;
    switch (h) {
    case HAlign::left:
        return 0;
    case HAlign::center:
        // Rounded to keep centred text on whole pixels: a width of 15 gives -7, not -7.5.
        return -std::floor(b.lines[i].width / 2);
    case HAlign::right:
        return -b.lines[i].width;
    }
    return 0;
}

double block_offset_y(const TextBlock& b, VAlign v) {
    switch (v) {
    case VAlign::top:
        return 0;
    case VAlign::middle:
        return -std::floor(b.height / 2);
    case VAlign::bottom:
        return -b.height;
    }
    return 0;
}

}  // namespace pelg::gfx
