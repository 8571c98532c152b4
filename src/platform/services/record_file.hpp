#pragma once
// Small files kept by the desktop stand-ins: a bounded read and a
// plain sectioned "key=value" text for the local game service's record.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/atomic_file.hpp"

namespace pelg::services {

// Whole files are written with the storage layer's crash-safe write.
using ::pelg::write_file_atomically;

// The whole file, or none when it is missing, not a plain file, unreadable or larger than
// `max_bytes`.
std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t max_bytes);

// Sections of keys and whole-number values:
//
//   [achievements]
//   ACH_FOREST_BOSS=100
//
// Reading skips every line it does not understand, so a damaged file loses only those lines.
struct RecordFile {
    std::map<std::string, std::map<std::string, long long>> sections;

    std::string to_text() const;
    static RecordFile parse(std::string_view text);
};

// A name a record may hold as a section or key: 1 to 64 letters, digits, '_', '-' or '.'.
bool is_record_name(std::string_view name);

}  // namespace pelg::services
