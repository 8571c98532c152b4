#pragma once
// Whole-file reads that tell "missing" from "there but unreadable", and crash-safe
// whole-file writes that say why they failed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelg {

// The largest file the game reads back; a larger one reads as unreadable, and a write
// that would make one is refused.
inline constexpr std::size_t kMaxReadBytes = 64u << 20;

struct FileRead {
    enum class Status { ok, missing, unreadable };
    Status status = Status::missing;
    std::string bytes;   // when ok
    std::string reason;  // when unreadable: why, in words ("larger than 64 MiB", ...)

    bool ok() const { return status == Status::ok; }
    bool missing() const { return status == Status::missing; }
    bool unreadable() const { return status == Status::unreadable; }
};

// Reads a whole file. Missing only when nothing at all is at the path; anything there
// that cannot be had whole is unreadable, with the reason: not a regular file, no rights,
// larger than `max_bytes`, a read error, or (with `text`) a NUL byte, which no text file
// of ours holds.
FileRead read_file(const std::filesystem::path& path, std::size_t max_bytes = kMaxReadBytes, bool text = false);

// The bytes of a file, or nothing when it is missing or unreadable in any way.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

struct WriteResult {
    bool ok = false;
    std::string error;  // when it failed: the step and the system's reason
    explicit operator bool() const { return ok; }
};

struct WriteOptions {
    // Keeps the file being replaced as "<path>.bak" (see backup_path_for). A backup that
    // cannot be made does not fail the write.
    bool keep_backup = false;
    // What is worth keeping as a backup (for the save file: a readable slot). When given, a
    // backup for which it holds is replaced only by a file for which it holds too, so that
    // the backup is always the last file that held something.
    std::function<bool(std::string_view text)> worth_keeping;
};

// Replaces a file with new contents so that a crash at any moment leaves either the old
// file or the new one, never a part: the bytes go into a temporary file of a name of its
// own in the same folder (see temporary_path_for), are flushed to the device, and that
// file is renamed over the old one; then the folder is flushed. When any step fails the
// old file is untouched, the temporary file removed, and the result says which step
// failed and why.
WriteResult write_file_atomically(const std::filesystem::path& path, std::string_view bytes, WriteOptions options = {});

// A temporary file name for one write of `path`: "<path>.tmp-<process>-<count>", new at
// every call, so that two writers never share one.
std::filesystem::path temporary_path_for(const std::filesystem::path& path);
// Whether a file name is one of the temporary files of `path` or of its backup (also the
// fixed "<path>.tmp" of older builds).
bool is_temporary_of(const std::filesystem::path& candidate, const std::filesystem::path& path);
// Removes the temporary files of `path` left beside it by a write that never finished.
// Only the one writer of a folder may call it. The number removed.
int remove_stale_temporaries(const std::filesystem::path& path);
// The same for the named files of a folder (the game's own): nobody else's file is touched.
int remove_stale_temporaries_in(const std::filesystem::path& dir, const std::vector<std::string_view>& files);

// The backup kept beside a file: "<path>.bak".
std::filesystem::path backup_path_for(const std::filesystem::path& path);

// Moves an unreadable file out of the way under a name that says so,
// "<path>.unreadable-<YYYYMMDD-HHMMSS>" (with "-2", "-3", ... when that is taken). The new
// path, or nothing with the reason in `error` when it cannot be moved.
std::optional<std::filesystem::path> set_aside(const std::filesystem::path& path, std::string& error);

// Keeps a copy of a file's bytes under a set-aside name of the same kind, leaving the file
// where it is. The copy's path, or nothing with the reason in `error`.
std::optional<std::filesystem::path> copy_aside(const std::filesystem::path& path, std::string_view bytes,
                                                std::string& error);

// For tests: a step of a write ("open", "write", "sync", "backup" (the new backup is
// linked and not yet in place), "rename", or "set_aside") for
// which this gives a non-zero error number fails with that error. Empty by default.
std::function<int(std::string_view step)>& write_fault_for_tests();

}  // namespace pelg
