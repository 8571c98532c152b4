/*
 * Settles which folder the game's files live in, turns plain file names into paths there, and
 * holds the two means of keeping a second copy of the game from writing. The chosen folder and the
 * write block are single values for the whole process, kept without a mutex. DataDirLock and the
 * write block do not know of each other: whoever takes the lock has to call block_writes_to when
 * it is not held, and whoever writes a file has to ask write_block_for first.
 */
#include "platform/storage/data_dir.hpp"

#include <SDL.h>

#include <system_error>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace pelg {

namespace {

std::filesystem::path& chosen_dir() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

const std::vector<std::string_view>& own_data_files() {
    static const std::vector<std::string_view> files{"Pelgarune.ini", "game_services.ini", "purchases.ini",
                                                     "screenshot_results.png", "pelgarune_title.png"};
    return files;
}

void set_data_dir(const std::filesystem::path& dir) { chosen_dir() = dir; }

std::filesystem::path data_dir() {
    std::filesystem::path dir = chosen_dir();
    if (dir.empty()) {
        // SDL creates the folder; it may fail on a device without a writable home.
        char* pref = SDL_GetPrefPath("pelgarune", "Pelgarune");
        if (!pref) return {};
        // SDL gives the path in UTF-8, hence u8path. The path holds its own copy, so SDL's string
        // can be freed next.
        dir = std::filesystem::u8path(pref);
        SDL_free(pref);
    }
    std::error_code ec;
    // A failure is not reported: the path comes back even when the folder could not be made, and
    // opening a file in it then fails.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

bool safe_file_name(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
    }
    return true;
}

std::filesystem::path data_path(std::string_view name) {
    if (!safe_file_name(name)) return {};
    std::filesystem::path dir = data_dir();
    if (dir.empty()) return {};
    return dir / std::filesystem::path(name);
}

std::filesystem::path lock_path_in(const std::filesystem::path& dir) { return dir / "pelgarune.lock"; }

DataDirLock DataDirLock::take(const std::filesystem::path& dir) {
    DataDirLock lock;
#ifndef _WIN32
    const std::filesystem::path file = lock_path_in(dir);
    // O_CLOEXEC keeps a started program from inheriting the descriptor and holding the lock after
    // the game has ended. O_NOFOLLOW makes the open fail when a link stands at the lock's name.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        lock.reason_ = "cannot make " + file.string() + ": " + std::generic_category().message(errno);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may change errno.
        const int err = errno;
        ::close(fd);
        lock.state_ = err == EWOULDBLOCK ? State::busy : State::unavailable;
        lock.reason_ = err == EWOULDBLOCK
                           ? "another copy of the game is using " + dir.string()
                           : "cannot lock " + file.string() + ": " + std::generic_category().message(err);
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::held;
    lock.reason_.clear();
#else
    (void)dir;
    lock.state_ = State::held;
    lock.reason_.clear();
#endif
    return lock;
}

// Taking the descriptor and leaving -1 gives it one owner; otherwise the moved-from object's
// destructor would close it and drop the lock.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : state_(other.state_), reason_(std::move(other.reason_)), fd_(std::exchange(other.fd_, -1)) {
    other.state_ = State::unavailable;
}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
#ifndef _WIN32
        if (fd_ >= 0) ::close(fd_);
#endif
        state_ = std::exchange(other.state_, State::unavailable);
        reason_ = std::move(other.reason_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
#ifndef _WIN32
    if (fd_ >= 0) ::close(fd_);  // closing the file gives the lock up
#endif
}

namespace {

struct WriteBlock {
    std::filesystem::path dir;
    std::string reason;
};

// There is one block at a time: blocking a second folder replaces the first.
std::optional<WriteBlock>& write_block() {
    static std::optional<WriteBlock> block;
    return block;
}

}  // namespace

std::filesystem::path normalised_path(const std::filesystem::path& p) {
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist yet.
    std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

std::filesystem::path normalised_file_path(const std::filesystem::path& p) {
    if (!p.has_filename()) return normalised_path(p);
    const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
    return normalised_path(folder) / p.filename();
}

void block_writes_to(const std::filesystem::path& dir, std::string reason) {
    write_block() = WriteBlock{normalised_path(dir), std::move(reason)};
}

void unblock_writes() { write_block().reset(); }

std::optional<std::string> write_block_for(const std::filesystem::path& file) {
    const auto& block = write_block();
    if (!block) return std::nullopt;
    // Only the file's immediate folder is compared, so files in a subfolder are not blocked. A
    // bare file name counts as lying in the current folder.
    if (normalised_path(file.parent_path().empty() ? "." : file.parent_path()) != block->dir) return std::nullopt;
    return block->reason;
}

}  // namespace pelg
