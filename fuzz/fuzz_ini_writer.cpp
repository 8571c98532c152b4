// An INI document read from the first part of the input, then changed by the writers as
// the rest of the input says (writes of numbers and texts, deletions, a clear), written
// out and read back: every write the writers took reads back as it was written, a refused
// name is one that would not read back, the document read back is identical to the one
// written, and nothing throws.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/storage/ini.hpp"

namespace {

using pelg::IniDocument;
using pelg::Value;

// What the writers were told last, by section and key; nothing: deleted since.
using Written = std::map<std::pair<std::string, std::string>, std::optional<Value>>;

// A name: mostly one of a few, so that writes meet the sections and keys read and each
// other; sometimes any bytes.
std::string name(FuzzedDataProvider& in, const char* const* common, std::size_t count) {
    if (in.ConsumeBool()) return common[in.ConsumeIntegralInRange<std::size_t>(0, count - 1)];
    return in.ConsumeRandomLengthString(24);
}

const char* const kSections[] = {"Global", "Save01", "Save02", "Arcade", "", " x", "a]b"};
const char* const kKeys[] = {"playerdata", "listA", "difficulty", "MusicVolume", "Language", "=", ";c", "k k"};

void check_read_back(const IniDocument& doc, const std::string& section, const std::string& key, const Value& v) {
    std::optional<Value> got = doc.read(section, key);
    if (!got || !pelg::identical(*got, v)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    IniDocument doc = IniDocument::parse(in.ConsumeRandomLengthString(4096));
    Written written;
    for (int op = 0; op < 64 && in.remaining_bytes() > 0; ++op) {
        const std::string section = name(in, kSections, std::size(kSections));
        const std::string key = name(in, kKeys, std::size(kKeys));
        const bool names_ok = IniDocument::valid_section_name(section) && IniDocument::valid_key_name(key);
        switch (in.ConsumeIntegralInRange<int>(0, 6)) {
        case 0: {
            const double v = in.ConsumeFloatingPoint<double>();
            if (doc.write_real(section, key, v) != names_ok) std::abort();
            if (names_ok) written[{section, key}] = Value(v);
            break;
        }
        case 1: {
            const std::string v = in.ConsumeRandomLengthString(64);
            if (doc.write_string(section, key, v) != names_ok) std::abort();
            if (names_ok) written[{section, key}] = Value(v);
            break;
        }
        case 2: {
            const Value v = in.ConsumeBool() ? Value(in.ConsumeRandomLengthString(16))
                                             : Value(static_cast<double>(in.ConsumeIntegral<std::int64_t>()));
            if (doc.write(section, key, v) != names_ok) std::abort();
            if (names_ok) written[{section, key}] = v;
            break;
        }
        case 3: {
            const bool there = doc.key_exists(section, key);
            if (doc.delete_key(section, key) != there) std::abort();
            if (doc.key_exists(section, key)) std::abort();
            written[{section, key}] = std::nullopt;
            break;
        }
        case 4:
            doc.delete_section(section);
            if (doc.section_exists(section) || !doc.entries(section).empty()) std::abort();
            for (auto& [where, v] : written)
                if (where.first == section) v = std::nullopt;
            break;
        case 5:
            if (in.ConsumeIntegralInRange<int>(0, 15) == 0) {
                doc.clear();
                if (!doc.empty()) std::abort();
                for (auto& entry : written) entry.second = std::nullopt;
            }
            break;
        default:
            // A read between the writes changes nothing.
            (void)doc.read_real(section, key, 0);
            (void)doc.read_string(section, key, "ERROR");
            break;
        }
    }
    // Every write the document took is there, and stays there through its text.
    const std::string text = doc.to_text();
    const IniDocument back = IniDocument::parse(text);
    if (!identical(back, doc) || back.to_text() != text) std::abort();
    for (const auto& [where, v] : written) {
        if (v) {
            check_read_back(doc, where.first, where.second, *v);
            check_read_back(back, where.first, where.second, *v);
        } else if (doc.key_exists(where.first, where.second) || back.key_exists(where.first, where.second)) {
            std::abort();
        }
    }
    return 0;
}
