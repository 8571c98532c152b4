/*
 * Checks an SVG as plain text, without building a document tree. lint_svg looks at the first <svg>
 * tag for the crisp-edges declaration, then walks all the text once, keeping track of whether it
 * is inside a tag. Each quoted attribute it meets there is tested for fractions if its name is a
 * geometry attribute. Only a text with no <svg> at all stops the check early.
 */
#include "svg_lint.hpp"

#include <cctype>
#include <set>

namespace pelg::art {

namespace {

// Attributes that place or size something on the grid.
const std::set<std::string>& geometry_attributes() {
    // Fractions in attributes not named here, such as opacity="0.5", pass without a message.
    static const std::set<std::string> names = {"x",  "y",  "width",  "height",    "x1",      "y1",
                                                "x2", "y2", "cx",     "cy",        "r",       "rx",
                                                "ry", "d",  "points", "transform", "viewBox", "stroke-width"};
    return names;
}

// Counts from 1 by scanning from the start of the text, which is affordable because it runs only
// when a message is made.
int line_of(const std::string& text, std::size_t pos) {
    int line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// True when the value holds a number with a fraction ("1.5", ".5"; "2.0" counts too).
bool has_fraction(const std::string& value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '.') continue;
        // A dot with no digit after it, as in "1.", does not count as a fraction.
        bool digit_after = i + 1 < value.size() && std::isdigit(static_cast<unsigned char>(value[i + 1]));
        if (digit_after) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> lint_svg(const std::string& name, const std::string& text) {
    std::vector<std::string> errors;
    std::size_t root = text.find("<svg");
    if (root == std::string::npos) {
        errors.push_back(name + ": not an SVG picture (no <svg> element)");
        return errors;
    }
    std::size_t root_end = text.find('>', root);
    std::string root_tag = text.substr(root, root_end == std::string::npos ? std::string::npos : root_end - root);
    // The match is literal: double quotes and no blanks around the equals sign. With no closing
    // ">" the rest of the text is searched.
    if (root_tag.find("shape-rendering=\"crispEdges\"") == std::string::npos)
        errors.push_back(name + ": the <svg> element must declare shape-rendering=\"crispEdges\"");

    // Walk every attribute name="value" inside tags.
    bool in_tag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (!in_tag) {
            // Comments, declarations and processing instructions are not entered. Closing tags
            // are, but they normally hold no "=".
            if (ch == '<' && i + 1 < text.size() && text[i + 1] != '!' && text[i + 1] != '?') in_tag = true;
            continue;
        }
        if (ch == '>') {
            in_tag = false;
            continue;
        }
        if (ch != '=') continue;
        // From the "=" the name is found backwards, over blanks and then over name characters, so
        // width = "1.5" gives "width".
        std::size_t name_end = i;
        while (name_end > 0 && std::isspace(static_cast<unsigned char>(text[name_end - 1]))) --name_end;
        std::size_t name_start = name_end;
        while (name_start > 0 && (std::isalnum(static_cast<unsigned char>(text[name_start - 1])) ||
                                  text[name_start - 1] == '-' || text[name_start - 1] == ':'))
            --name_start;
        std::string attribute = text.substr(name_start, name_end - name_start);
        std::size_t quote = i + 1;
        while (quote < text.size() && std::isspace(static_cast<unsigned char>(text[quote]))) ++quote;
        if (quote >= text.size() || (text[quote] != '"' && text[quote] != '\'')) continue;
        std::size_t close = text.find(text[quote], quote + 1);
        // With no closing quote the end of the value is unknown, so the walk stops and keeps the
        // problems found so far.
        if (close == std::string::npos) break;
        std::string value = text.substr(quote + 1, close - quote - 1);
        // Jumping to the closing quote keeps a ">" or "=" inside a value from being read as
        // markup.
        i = close;
        if (geometry_attributes().count(attribute) && has_fraction(value))
            errors.push_back(name + ":" + std::to_string(line_of(text, name_start)) + ": " + attribute + "=\"" + value +
                             "\" is off the pixel grid (use whole numbers)");
    }
    return errors;
}

}  // namespace pelg::art
