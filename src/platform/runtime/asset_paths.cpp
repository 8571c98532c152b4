#include "platform/runtime/asset_paths.hpp"

#include <SDL.h>

#include <cstdlib>

namespace pelg {

std::string asset_dir() {
    std::string dir;
    if (const char* env = std::getenv("PELG_ASSETS"); env && *env) {
        dir = env;
    } else if (char* base = SDL_GetBasePath()) {
        dir = std::string(base) + "assets";
        SDL_free(base);
    } else {
        dir = "assets";
    }
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace pelg
