#pragma once
// Files the tests read and keep: a text file's lines, and screenshots kept for a look.
#include <string>
#include <vector>

namespace pelg::test {

// The lines of a text file, without their line ends (none for a file that cannot be read).
std::vector<std::string> read_lines(const std::string& file);

// Saves the screen as `<folder><name>.png` when the environment variable `variable` names a
// folder (a prefix, so it ends in '/'); nothing otherwise.
void keep_shot(const char* variable, const char* name);

}  // namespace pelg::test
