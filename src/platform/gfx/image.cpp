/*
 * Converts between PNG data and tightly packed RGBA pixels, with an SDL surface as the go-between.
 * Both encoders wrap the caller's pixels without copying them, so the buffer must outlive the
 * surface; one writes to a path, the other through a stream whose callbacks append to a string.
 * Loading converts the decoded surface to RGBA before its rows are copied out.
 */
#include "platform/gfx/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace pelg::gfx {

namespace {
void ready() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG);
        done = true;
    }
}
}  // namespace

bool save_png(const std::string& path, int w, int h, const std::uint8_t* rgba) {
    if (w <= 0 || h <= 0 || !rgba) return false;
    ready();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

namespace {
// An SDL stream that appends everything written to a string.
Sint64 grown_size(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
// The stream only grows: seeking from the start fails, and any other whence reports the end,
// whatever the offset.
Sint64 grown_seek(SDL_RWops* rw, Sint64, int whence) { return whence == RW_SEEK_SET ? -1 : grown_size(rw); }
size_t grown_read(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t grown_write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    if (size == 0 || count == 0) return 0;
    const std::size_t bytes = size * count;
    // Output is capped at 64 MiB (67,108,864 bytes); a write that would pass it appends nothing
    // and reports zero items.
    if (out->size() + bytes > (64u << 20)) return 0;
    out->append(static_cast<const char*>(data), bytes);
    return count;
}
// Frees only the stream; the string belongs to encode_png, which reads it after the close.
int grown_close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

std::optional<std::string> encode_png(const Image& img) {
    // The surface is not told the buffer's length, so it must match exactly: 2 by 3 pixels need 24
    // bytes.
    if (img.w <= 0 || img.h <= 0 ||
        img.rgba.size() != static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 4)
        return std::nullopt;
    ready();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), img.w, img.h, 32,
                                                        img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::nullopt;
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = grown_size;
    rw->seek = grown_seek;
    rw->read = grown_read;
    rw->write = grown_write;
    rw->close = grown_close;
    // The last argument makes SDL_image close the stream, so rw must not be used or freed
    // afterwards.
    const bool ok = IMG_SavePNG_RW(s, rw, 1) == 0;
    SDL_FreeSurface(s);
    if (!ok || out.empty()) return std::nullopt;
    return out;
}

bool load_png(const std::string& path, Image& out) {
    out = Image{};
    ready();
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    out.w = s->w;
    out.h = s->h;
    out.rgba.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    SDL_LockSurface(s);
    // The surface's pitch may exceed w * 4 while the image's rows are packed, so rows are copied
    // one by one.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) * 4,
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace pelg::gfx
