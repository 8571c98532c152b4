#include "platform/storage/data_dir.hpp"

#include <SDL.h>

#include <system_error>

namespace pelg {

namespace {

std::filesystem::path& chosen_dir() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

void set_data_dir(const std::filesystem::path& dir) { chosen_dir() = dir; }

std::filesystem::path data_dir() {
    std::filesystem::path dir = chosen_dir();
    if (dir.empty()) {
        // SDL creates the folder; it may fail on a device without a writable home.
        char* pref = SDL_GetPrefPath("pelgarune", "Pelgarune");
        if (!pref) return {};
        dir = std::filesystem::u8path(pref);
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

bool safe_file_name(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
    }
    return true;
}

std::filesystem::path data_path(std::string_view name) {
    if (!safe_file_name(name)) return {};
    std::filesystem::path dir = data_dir();
    if (dir.empty()) return {};
    return dir / std::filesystem::path(name);
}

}  // namespace pelg
