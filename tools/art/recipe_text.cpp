/*
 * Splits recipe files into numbered lists of words and writes the dependency rule for make.
 * Comments are cut before the words are split, with colours told apart from comments by what
 * follows the "#".
 */
#include "recipe_text.hpp"

#include <cctype>
#include <fstream>
#include <sstream>

namespace pelg::art {

namespace {

// Blank or end of line must follow the six digits: "#2a2433" is a colour, but "#2a2433ff" starts a
// comment.
bool is_colour_at(const std::string& line, std::size_t pos) {
    if (pos + 7 > line.size()) return false;
    for (std::size_t i = pos + 1; i < pos + 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return false;
    return pos + 7 == line.size() || std::isspace(static_cast<unsigned char>(line[pos + 7]));
}

std::string escape_make(const std::string& path) {
    std::string out;
    for (char ch : path) {
        if (ch == ' ' || ch == '#' || ch == ':') out += '\\';
        if (ch == '$') out += '$';
        out += ch;
    }
    return out;
}

}  // namespace

bool read_recipe(const std::string& path, std::vector<RecipeLine>& lines, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot read the recipe";
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(file, text)) {
        ++number;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '#' && !is_colour_at(text, i)) {
                text.resize(i);
                break;
            }
        }
        std::istringstream in(text);
        RecipeLine line;
        line.number = number;
        std::string word;
        while (in >> word) line.words.push_back(word);
        // Lines without words are dropped but still counted, so callers may read words[0] and
        // report true line numbers. Records are appended to whatever lines already holds.
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return true;
}

std::string folder_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    // The slash stays on, so a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool write_depfile(const std::string& path, const std::string& target, const std::vector<std::string>& deps) {
    std::ofstream out(path);
    out << escape_make(target) << ':';
    for (const std::string& d : deps) out << " \\\n  " << escape_make(d);
    out << '\n';
    return static_cast<bool>(out);
}

}  // namespace pelg::art
