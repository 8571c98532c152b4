/*
 * Reads text files into lines and saves screenshots on request.
 */
#include "support/test_files.hpp"

#include <cstdlib>
#include <fstream>

#include "platform/gfx/draw.hpp"

namespace pelg::test {

std::vector<std::string> read_lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

void keep_shot(const char* variable, const char* name) {
    // With the variable at "out/" and the name "menu" this saves out/menu.png; an empty value
    // counts as unset.
    if (const char* keep = std::getenv(variable); keep && *keep) gfx::screen_save(std::string(keep) + name + ".png");
}

}  // namespace pelg::test
