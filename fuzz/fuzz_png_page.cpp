// Any bytes as an atlas page file, decoded as the page loader decodes it: no crash, no
// leak, and a page that decodes is a whole RGBA picture of a size an atlas page may have.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gfx/atlas.hpp"
#include "platform/gfx/page_loader.hpp"

namespace {
std::string page_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/pelg_fuzz_page_XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    page_path = pattern;
    std::atexit([] { std::remove(page_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FILE* f = std::fopen(page_path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    pelg::gfx::Image image;
    if (!pelg::gfx::decode_png(page_path, image)) return 0;
    if (image.w < 1 || image.h < 1) std::abort();
    if (image.rgba.size() != static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4) std::abort();
    return 0;
}
