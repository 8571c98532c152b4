/*
 * Gives art tests three things: PNG files as plain pixel arrays, the built atlas as a lookup of
 * sprites and their frames, and a way to run command-line tools and read what they print. Picture
 * is the common currency: read_png fills one, write_png saves one, and load_atlas keeps one per
 * atlas page. A test usually takes built_atlas, looks a sprite up with find and cuts a single
 * picture out of its page with frame. Index lines that can't be used are gathered in problems and
 * don't stop the load, so a test can report them together.
 */
#pragma once
// Helpers of the art tests: reading the built atlas back, writing small PNG fixtures,
// and running the art tools of the build folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace pelg::art_test {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
    // Alpha is left out, so two pixels that differ only in opacity give the same number; r 0x12, g
    // 0x34, b 0x56 gives 0x123456.
    std::uint32_t rgb() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
    // The weights add up to 1, so the result stays within 0 to 255; alpha plays no part.
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// Each cast keeps just the low byte, so bits above the lowest 24 are dropped: 0xFF8000 gives 255,
// 128, 0.
inline Pixel rgb(std::uint32_t c, std::uint8_t a = 255) {
    return Pixel{static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c),
                 a};
}

struct Picture {
    int width = 0, height = 0;
    // Row by row from the top: in a picture 3 wide, x 1, y 2 is element 2 * 3 + 1 = 7. at() checks
    // no bounds, so callers must stay inside.
    std::vector<Pixel> pixels;
    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// On failure out keeps its former content.
inline bool read_png(const std::string& path, Picture& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // This format has the bytes in the order r, g, b, a on either endianness, which the byte
    // indexing below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out = Picture(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond 4 * width bytes.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) out.at(x, y) = Pixel{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

inline bool write_png(const std::string& path, const Picture& p) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < p.height; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < p.width; ++x) {
            const Pixel& q = p.at(x, y);
            row[4 * x] = q.r;
            row[4 * x + 1] = q.g;
            row[4 * x + 2] = q.b;
            row[4 * x + 3] = q.a;
        }
    }
    SDL_UnlockSurface(s);
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// The atlas as the renderer reads it.
struct AtlasEntry {
    std::string name;
    int frame_w = 0, frame_h = 0, frames = 0;
    double origin_x = 0, origin_y = 0, box_l = 0, box_t = 0, box_r = 0, box_b = 0, art_scale = 0;
    // One slot per frame; page -1 marks a slot that no frame line has filled. A repeated frame
    // line overwrites its slot but still raises frame_lines.
    std::vector<std::array<int, 3>> frame_at;  // page, x, y
    int frame_lines = 0;
};

struct Atlas {
    std::vector<Picture> pages;
    std::vector<std::array<int, 2>> page_sizes;  // as the index states them
    std::map<std::string, AtlasEntry> sprites;
    std::vector<std::string> problems;  // lines that could not be read

    // The pointer leads into the map, so it lasts only as long as the atlas and that entry; an
    // unknown name gives nullptr.
    const AtlasEntry* find(const std::string& name) const {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : &it->second;
    }
    // The result always has the sprite's frame size. A bad index, an unplaced frame or an unknown
    // page leaves it fully transparent, as do pixels beyond the page's right or bottom edge.
    Picture frame(const AtlasEntry& e, int index) const {
        Picture out(e.frame_w, e.frame_h);
        if (index < 0 || index >= static_cast<int>(e.frame_at.size())) return out;
        auto [page, x, y] = e.frame_at[static_cast<std::size_t>(index)];
        if (page < 0 || page >= static_cast<int>(pages.size())) return out;
        const Picture& p = pages[static_cast<std::size_t>(page)];
        for (int fy = 0; fy < e.frame_h; ++fy)
            for (int fx = 0; fx < e.frame_w; ++fx)
                if (x + fx < p.width && y + fy < p.height) out.at(fx, fy) = p.at(x + fx, y + fy);
        return out;
    }
};

// False means only that the index couldn't be opened; unusable lines still give true.
inline bool load_atlas(const std::string& dir, Atlas& atlas) {
    std::ifstream in(dir + "/atlas.idx");
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string kind;
        if (!(w >> kind) || kind[0] == '#') continue;
        if (kind == "page") {
            int n, pw, ph;
            std::string file;
            Picture p;
            // Pages must come numbered from 0 without gaps, since the number is also the position
            // in pages. If page 1 fails to load, page 2 is refused too, because one page is held
            // and 1 is expected.
            if (!(w >> n >> file >> pw >> ph) || n != static_cast<int>(atlas.pages.size()) ||
                !read_png(dir + "/" + file, p)) {
                atlas.problems.push_back(line);
                continue;
            }
            atlas.pages.push_back(std::move(p));
            atlas.page_sizes.push_back({pw, ph});
        } else if (kind == "sprite") {
            AtlasEntry e;
            if (!(w >> e.name >> e.frame_w >> e.frame_h >> e.frames >> e.origin_x >> e.origin_y >> e.box_l >> e.box_t >>
                  e.box_r >> e.box_b >> e.art_scale) ||
                e.frames < 1) {
                atlas.problems.push_back(line);
                continue;
            }
            e.frame_at.assign(static_cast<std::size_t>(e.frames), {-1, 0, 0});
            atlas.sprites[e.name] = e;
        } else if (kind == "frame") {
            std::string name;
            int index, page, x, y;
            auto it = atlas.sprites.end();
            // The lookup runs only after all fields have parsed, and a sprite line must precede
            // its frame lines. The page number isn't checked here but in frame().
            if (!(w >> name >> index >> page >> x >> y) || (it = atlas.sprites.find(name)) == atlas.sprites.end() ||
                index < 0 || index >= it->second.frames) {
                atlas.problems.push_back(line);
                continue;
            }
            it->second.frame_at[static_cast<std::size_t>(index)] = {page, x, y};
            ++it->second.frame_lines;
        } else {
            atlas.problems.push_back(line);
        }
    }
    return true;
}

inline std::string atlas_dir() { return std::string(PELG_BINARY_DIR) + "/assets/atlas"; }

// The built atlas, read once for all the tests that look at the art.
inline const Atlas& built_atlas() {
    // Built on the first call and shared afterwards. Without an index it stays empty, and find
    // gives nullptr.
    static const Atlas atlas = [] {
        Atlas a;
        load_atlas(atlas_dir(), a);
        return a;
    }();
    return atlas;
}

inline std::string tool(const std::string& name) { return std::string(PELG_BINARY_DIR) + "/" + name; }

struct ToolRun {
    // The exit code, or -1 if the command couldn't be started or didn't exit normally.
    int status = -1;
    std::string output;  // standard output and error together
};

inline std::string quoted(const std::string& s) {
    std::string out = "'";
    // A quote can't be escaped inside single quotes, so the string is closed, an escaped quote
    // added and the string reopened: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline ToolRun run(const std::string& command) {
    ToolRun r;
    // The redirection is appended to the text, so in a chain of commands it covers the last one
    // only. The output is read to its end before pclose, so a tool never stays blocked on a full
    // pipe.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

using ::pelg::test::TempDir;

inline void write_text(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // tool reads the file.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that can't be opened reads as an empty string.
inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace pelg::art_test
