// Any bytes read as the local game service's record: every name that was kept is one the
// record may hold, what was read writes out and reads back identical, and writing that
// again gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/record_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using pelg::services::RecordFile;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    RecordFile file = RecordFile::parse(input);
    for (const auto& [section, keys] : file.sections) {
        if (!pelg::services::is_record_name(section)) std::abort();
        for (const auto& entry : keys)
            if (!pelg::services::is_record_name(entry.first)) std::abort();
    }
    std::string text = file.to_text();
    RecordFile back = RecordFile::parse(text);
    if (back.sections != file.sections) std::abort();
    if (back.to_text() != text) std::abort();
    return 0;
}
