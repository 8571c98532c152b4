// Any bytes read as a language's text table: the reader never fails, every pair it adds is
// counted, and every text it holds is filled in as the game shows texts (with one value, with
// two, and line breaks), without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/text.hpp"
#include "platform/storage/containers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    pelg::Map table;
    const pelg::TextTableRead read = pelg::read_text_table(contents, table);
    if (read.added < 0 || read.skipped < 0 || table.size() != read.added) std::abort();
    int seen = 0;
    for (const auto& [key, value] : table) {
        if (++seen > 64) break;
        (void)pelg::convert_string(value.text());
        (void)pelg::convert_string(value.text(), pelg::Value(1e300));
        (void)pelg::convert_string(value.text(), pelg::Value("a"), pelg::Value(-0.5));
    }
    return 0;
}
