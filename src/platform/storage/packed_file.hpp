#pragma once
// Reading a data file that the installed game may ship gzip-compressed and the build keeps
// plain: zlib reads both alike, so a reader never asks which it has.
#include <cstddef>
#include <string>

namespace pelg {

struct PackedRead {
    bool opened = false;      // the file was there and could be opened
    bool damaged = false;     // a compressed file ended inside its stream or failed to inflate
    bool over_limit = false;  // more than the limit's bytes were there; `bytes` holds the first ones
    std::string bytes;        // the file's (inflated) contents, at most the limit
};

// Reads `path` whole, inflating it if it is gzip-compressed, up to `limit` bytes.
PackedRead read_packed_file(const std::string& path, std::size_t limit);

}  // namespace pelg
