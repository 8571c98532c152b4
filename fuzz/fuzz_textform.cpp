// Any bytes read as each container's text form: at most one kind reads it, and what was
// read writes out and reads back identical, the text being one line of printable ASCII
// that is stable under a second round.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/containers.hpp"

namespace {

void check_plain(const std::string& text) {
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7f || ch == '"' || ch == '\\') std::abort();
    }
}

template <class C>
int round_trip(std::string_view input) {
    std::optional<C> c = C::read(input);
    if (!c) return 0;
    std::string text = c->write();
    check_plain(text);
    std::optional<C> back = C::read(text);
    if (!back || !identical(*back, *c)) std::abort();
    if (back->write() != text) std::abort();
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    int kinds = round_trip<pelg::Map>(input) + round_trip<pelg::List>(input) + round_trip<pelg::Grid>(input);
    if (kinds > 1) std::abort();
    return 0;
}
