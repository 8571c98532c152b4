#pragma once
// The game run from a script as the executable runs it (headless, with its trace kept), and
// the README's scripts, read from the README itself so that a test and the text never part.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/options.hpp"
#include "support/temp_dir.hpp"

namespace pelg::test {

// The first code block of the README after the line that starts with `opening`, a line of
// text a script line; with `drop_screenshots` the lines that take a screenshot are left out.
std::string readme_script(std::string_view opening, bool drop_screenshots = false);

// What a run of a script left: its trace lines, what it said on stderr and its exit code.
struct ScriptRun {
    std::vector<std::string> trace;
    std::string said;
    int code = -1;
};

// Runs `script` headless with the options `o` (its frames, seed, drawing and what the trace
// holds are the caller's); the script, the trace and the save folder are files of `dir`.
ScriptRun run_script(const TempDir& dir, const std::string& script, Options o);

// The index of the first line that holds `what`, or -1.
int first_line_with(const std::vector<std::string>& lines, std::string_view what);

}  // namespace pelg::test
