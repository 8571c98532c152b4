#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelg {

// The largest file read_whole_file reads; a larger one reads as unreadable.
inline constexpr std::size_t kMaxReadBytes = 64u << 20;

// The bytes of a file, or nothing when it is missing, unreadable, not a regular file or
// larger than kMaxReadBytes.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

// Replaces a file with new contents so that a crash at any moment leaves either the old
// file or the new one, never a part: the bytes go into "<path>.tmp" in the same folder,
// are flushed to the device, and that file is renamed over the old one. False when any
// step fails; the old file is then untouched and the temporary file removed.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// The temporary file write_file_atomically uses for a path.
std::filesystem::path temporary_path_for(const std::filesystem::path& path);

}  // namespace pelg
