#pragma once
// Where the game keeps its files: the folder given on the command line (--data-dir), or
// else the per-user folder that SDL gives for the game.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelg {

// The folder from the command line; an empty path goes back to the per-user folder.
void set_data_dir(const std::filesystem::path& dir);

// The files the game keeps in its data folder, besides the lock: the save file, the local
// game service's record, the desktop store's purchases and the endless result card's picture. Only these (their backups and
// temporaries) are ever written, moved or removed there.
const std::vector<std::string_view>& own_data_files();

// The folder in use, created when it is missing. Empty when there is none (no folder was
// set and SDL knows no per-user folder).
std::filesystem::path data_dir();

// A plain file name: not empty, not "." or "..", no "..", no folder separator, no drive
// colon, no control bytes.
bool safe_file_name(std::string_view name);

// The file of that name in the data folder; empty for a name that is not safe (so that
// outside input can never aim a write elsewhere) or when there is no data folder.
std::filesystem::path data_path(std::string_view name);

// The path as the system would resolve it (".", "..", links and another spelling of the same
// file give the same path); where it cannot be resolved, its lexical form.
std::filesystem::path normalised_path(const std::filesystem::path& path);
// A file's path with its folder normalised so, and its own name as it is: a link at the
// name is the file meant, never its target.
std::filesystem::path normalised_file_path(const std::filesystem::path& path);

// One writer per data folder. The copy of the game that starts first takes the folder's
// lock file and keeps it while it runs; a second copy on the same folder finds it taken
// and runs without writing there. The lock is the system's own (it goes with the process,
// so a crashed copy leaves nothing stale behind).
class DataDirLock {
public:
    enum class State { held, busy, unavailable };
    // Tries once, without waiting.
    static DataDirLock take(const std::filesystem::path& dir);
    DataDirLock() = default;
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    State state() const { return state_; }
    bool held() const { return state_ == State::held; }
    // Why the lock is not held, in words.
    const std::string& reason() const { return reason_; }

private:
    State state_ = State::unavailable;
    std::string reason_ = "no lock taken";
    int fd_ = -1;
};

// The lock file in a folder.
std::filesystem::path lock_path_in(const std::filesystem::path& dir);

// While a folder is blocked, every write of the storage layer to a file in it is refused
// with the reason (a second copy of the game on the folder).
void block_writes_to(const std::filesystem::path& dir, std::string reason);
void unblock_writes();
// The reason a file may not be written now, or nothing.
std::optional<std::string> write_block_for(const std::filesystem::path& file);

}  // namespace pelg
