/*
 * Reads small files whole and converts a RecordFile to and from its sectioned text. Both
 * directions hold to the same name rule, is_record_name, so parse can read back what to_text
 * writes. Neither reports an error: a bad name is left out on writing and a bad line is passed
 * over on reading.
 */
#include "platform/services/record_file.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace pelg::services {

namespace {

// A carriage return is cut only at the end, so lines ending in "\r\n" parse like plain ones.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t max_bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(path, ec);
    // Checked before the string is allocated, so the limit bounds memory as well.
    if (ec || size > max_bytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<std::size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives a short read and counts as unreadable.
    if (static_cast<std::size_t>(in.gcount()) != size) return std::nullopt;
    return data;
}

bool is_record_name(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string RecordFile::to_text() const {
    std::string out;
    for (const auto& [section, keys] : sections) {
        if (!is_record_name(section)) continue;
        out += '[';
        out += section;
        out += "]\n";
        for (const auto& [key, value] : keys) {
            if (!is_record_name(key)) continue;
            out += key;
            out += '=';
            out += std::to_string(value);
            out += '\n';
        }
    }
    return out;
}

RecordFile RecordFile::parse(std::string_view text) {
    RecordFile file;
    std::map<std::string, long long>* section = nullptr;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // Cleared first, so keys under a malformed or badly named header are dropped instead
            // of landing in the section before it.
            section = nullptr;
            if (line.back() != ']') continue;
            auto name = trim(line.substr(1, line.size() - 2));
            // A section name met twice reuses its map, and a repeated key takes the later value.
            if (is_record_name(name)) section = &file.sections[std::string(name)];
            continue;
        }
        auto eq = line.find('=');
        if (!section || eq == std::string_view::npos) continue;
        auto key = trim(line.substr(0, eq));
        auto value = trim(line.substr(eq + 1));
        long long number = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value must be a number that fits: "12" is kept, while "12x", "+5", an empty
        // value and an overflowing one are skipped.
        if (!is_record_name(key) || ec != std::errc() || ptr != value.data() + value.size()) continue;
        (*section)[std::string(key)] = number;
    }
    return file;
}

}  // namespace pelg::services
