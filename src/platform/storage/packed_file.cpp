#include "platform/storage/packed_file.hpp"

#include <zlib.h>

#include <algorithm>

namespace pelg {

PackedRead read_packed_file(const std::string& path, std::size_t limit) {
    PackedRead r;
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return r;
    r.opened = true;
    char buf[1 << 16];
    bool at_end = false;
    for (;;) {
        // One byte past the limit says whether there was more.
        const std::size_t room = limit + 1 - r.bytes.size();
        const int n = gzread(in, buf, static_cast<unsigned>(std::min(sizeof buf, room)));
        if (n < 0) {
            r.damaged = true;
            break;
        }
        if (n == 0) {
            at_end = true;
            break;
        }
        r.bytes.append(buf, static_cast<std::size_t>(n));
        if (r.bytes.size() > limit) {
            r.bytes.resize(limit);
            r.over_limit = true;
            break;
        }
    }
    // zlib says here whether the last read ended inside a compressed stream, i.e. it was cut short.
    if (gzclose(in) != Z_OK && at_end) r.damaged = true;
    return r;
}

}  // namespace pelg
