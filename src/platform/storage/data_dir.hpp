#pragma once
// Where the game keeps its files: the folder given on the command line (--data-dir), or
// else the per-user folder that SDL gives for the game.
#include <filesystem>
#include <string_view>

namespace pelg {

// The folder from the command line; an empty path goes back to the per-user folder.
void set_data_dir(const std::filesystem::path& dir);

// The folder in use, created when it is missing. Empty when there is none (no folder was
// set and SDL knows no per-user folder).
std::filesystem::path data_dir();

// A plain file name: not empty, not "." or "..", no "..", no folder separator, no drive
// colon, no control bytes.
bool safe_file_name(std::string_view name);

// The file of that name in the data folder; empty for a name that is not safe (so that
// outside input can never aim a write elsewhere) or when there is no data folder.
std::filesystem::path data_path(std::string_view name);

}  // namespace pelg
