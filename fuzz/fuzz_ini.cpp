// Any bytes read as an INI document; what was read writes out and reads back identical,
// and writing that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/storage/ini.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    pelg::IniDocument doc = pelg::IniDocument::parse(input);
    std::string text = doc.to_text();
    pelg::IniDocument back = pelg::IniDocument::parse(text);
    if (!identical(back, doc)) std::abort();
    if (back.to_text() != text) std::abort();

    // The readers answer for every key that is there without failing.
    for (const std::string& section : doc.section_names()) {
        for (const auto& e : doc.entries(section)) {
            std::string s = back.read_string(section, e.key, "ERROR");
            double d = back.read_real(section, e.key, 0);
            if (e.value.is_text() && s != e.value.text()) std::abort();
            if (e.value.is_number() && !pelg::identical(pelg::Value(d), e.value)) std::abort();
        }
    }
    return 0;
}
