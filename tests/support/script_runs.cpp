/*
 * Takes a script out of the README and runs a script through a host of its own, gathering exit
 * code, stderr and trace into one result.
 */
#include "support/script_runs.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "game/game.hpp"
#include "platform/runtime/host.hpp"
#include "support/test_files.hpp"

namespace pelg::test {

std::string readme_script(std::string_view opening, bool drop_screenshots) {
    std::ifstream in(std::string(PELG_SOURCE_DIR) + "/README.md");
    std::string line, script;
    bool after_opening = false, inside = false;
    while (std::getline(in, line)) {
        if (!after_opening) {
            // The opening line only arms the search; fences before it are passed over. If it never
            // comes, the script stays empty.
            after_opening = line.starts_with(opening);
        } else if (line.starts_with("```")) {
            if (inside) break;
            inside = true;
        } else if (inside && !(drop_screenshots && line.find("screenshot") != std::string::npos)) {
            script += line + "\n";
        }
    }
    return script;
}

ScriptRun run_script(const TempDir& dir, const std::string& script, Options o) {
    { std::ofstream(dir.file("script.txt")) << script; }
    // These four options replace whatever the caller set.
    o.headless = true;
    o.script = dir.file("script.txt");
    o.trace = dir.file("trace.jsonl");
    o.data_dir = dir.file("data");
    // Capturing starts before the host is built, so that messages from its construction are kept
    // as well.
    testing::internal::CaptureStderr();
    Host host(o, game_hooks());
    ScriptRun r;
    r.code = host.run();
    r.said = testing::internal::GetCapturedStderr();
    r.trace = read_lines(o.trace);
    return r;
}

int first_line_with(const std::vector<std::string>& lines, std::string_view what) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(what) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace pelg::test
