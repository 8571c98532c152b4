#pragma once
// Reading the small line-based recipe files of the generators: one record a line,
// words separated by blanks, "#" starting a comment (a "#" followed by six hex digits
// is a colour, not a comment).
#include <string>
#include <vector>

namespace pelg::art {

struct RecipeLine {
    int number = 0;
    std::vector<std::string> words;
};

// Reads the file; false with error filled when it cannot be read.
bool read_recipe(const std::string& path, std::vector<RecipeLine>& lines, std::string& error);

// The folder part of a path ("" for a bare name), to resolve names relative to a recipe.
std::string folder_of(const std::string& path);

// Writes a make-style dependency file: "target: dep dep ...".
bool write_depfile(const std::string& path, const std::string& target, const std::vector<std::string>& deps);

}  // namespace pelg::art
