/*
 * Tries the environment, then the executable's location, then the working directory, and ends the
 * result with a slash so that a file name can be appended directly.
 */
#include "platform/runtime/asset_paths.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pelg {

std::string asset_dir() {
    std::string dir;
    // An empty variable counts as unset, which also keeps dir non-empty for back() below.
    if (const char* env = std::getenv("PELG_ASSETS"); env && *env) {
        dir = env;
    } else if (char* base = SDL_GetBasePath()) {
        const std::string exe_dir = base;
        SDL_free(base);
        dir = exe_dir + "assets";
        // An installed game (bin/pelgarune) keeps them in the install layout's data folder.
        const std::string installed = exe_dir + "../share/pelgarune/assets";
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec) && std::filesystem::is_directory(installed, ec)) dir = installed;
    } else {
        dir = "assets";
    }
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace pelg
