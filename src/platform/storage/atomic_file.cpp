#include "platform/storage/atomic_file.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelg {

namespace {

std::string system_reason(int err) { return std::generic_category().message(err); }

std::string size_words(std::uintmax_t bytes) {
    if (bytes >= (1u << 20)) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

int injected_fault(std::string_view step) {
    auto& f = write_fault_for_tests();
    return f ? f(step) : 0;
}

#ifndef _WIN32
int process_number() { return static_cast<int>(::getpid()); }
#else
int process_number() { return 0; }
#endif

}  // namespace

std::function<int(std::string_view step)>& write_fault_for_tests() {
    static std::function<int(std::string_view)> fault;
    return fault;
}

FileRead read_file(const std::filesystem::path& path, std::size_t max_bytes, bool text) {
    FileRead r;
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(path, ec);
    if (ec || st.type() == std::filesystem::file_type::not_found) {
        if (ec && ec != std::errc::no_such_file_or_directory) {
            r.status = FileRead::Status::unreadable;
            r.reason = system_reason(ec.value());
        }
        return r;
    }
    r.status = FileRead::Status::unreadable;
    // A link is never followed and what is no regular file (a folder, a device, a pipe) never
    // opened: opening some of them has effects of its own, and their contents are no file of
    // ours.
    if (st.type() == std::filesystem::file_type::symlink) {
        r.reason = "not a regular file: a link, which the game does not follow";
        return r;
    }
    if (st.type() != std::filesystem::file_type::regular) {
        r.reason = "not a regular file";
        return r;
    }
    std::string bytes;
#ifndef _WIN32
    // The size is taken from the file opened, not from the name: a writer may put another
    // file in its place at any moment, and the one opened is read whole.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        r.reason = errno == ELOOP    ? "not a regular file: a link, which the game does not follow"
                   : errno == ENOENT ? "not a regular file"
                                     : system_reason(errno);
        return r;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        r.reason = "not a regular file";
        return r;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > max_bytes) {
        ::close(fd);
        r.reason = "larger than " + size_words(max_bytes) + " (" + size_words(size) + ")";
        return r;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            r.reason = "a read error: " + system_reason(err);
            return r;
        }
        if (n == 0) break;  // it shrank since: read as far as it goes
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
#else
    if (!std::filesystem::is_regular_file(path, ec)) {
        r.reason = "not a regular file";
        return r;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > max_bytes) {
        r.reason = ec ? system_reason(ec.value()) : "larger than " + size_words(max_bytes);
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || !in.is_open()) {
        r.reason = "a read error";
        return r;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
#endif
    if (text && bytes.find('\0') != std::string::npos) {
        r.reason = "not text (it holds NUL bytes)";
        return r;
    }
    r.status = FileRead::Status::ok;
    r.bytes = std::move(bytes);
    return r;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    FileRead r = read_file(path);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

std::filesystem::path temporary_path_for(const std::filesystem::path& path) {
    static std::atomic<unsigned long long> count{0};
    std::filesystem::path tmp = path;
    tmp += ".tmp-" + std::to_string(process_number()) + "-" + std::to_string(++count);
    return tmp;
}

namespace {

// What follows ".tmp" in a temporary file's name: nothing (older builds) or
// "-<process>-<count>".
bool temporary_suffix(std::string_view rest) {
    if (rest.empty()) return true;
    int dashes = 0;
    bool digit_after_dash = false;
    for (char c : rest) {
        if (c == '-') {
            if (dashes > 0 && !digit_after_dash) return false;
            ++dashes;
            digit_after_dash = false;
        } else if (c >= '0' && c <= '9' && dashes > 0) {
            digit_after_dash = true;
        } else {
            return false;
        }
    }
    return dashes == 2 && digit_after_dash;
}

}  // namespace

namespace {

bool temporary_of_name(const std::string& name, const std::string& file) {
    const std::string base = file + ".tmp";
    return name.compare(0, base.size(), base) == 0 && temporary_suffix(std::string_view(name).substr(base.size()));
}

}  // namespace

bool is_temporary_of(const std::filesystem::path& candidate, const std::filesystem::path& path) {
    if (candidate.parent_path() != path.parent_path()) return false;
    const std::string name = candidate.filename().string();
    const std::string file = path.filename().string();
    // The backup is written through a temporary name of its own too.
    return temporary_of_name(name, file) || temporary_of_name(name, file + ".bak");
}

namespace {

// Removes the regular files of a folder whose names pass.
template <class Pass>
int remove_files_in(const std::filesystem::path& dir, Pass pass) {
    std::error_code ec;
    int removed = 0;
    std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec, rm;
        if (pass(it->path().filename()) && it->is_regular_file(type_ec) && !it->is_symlink(type_ec) &&
            std::filesystem::remove(it->path(), rm))
            ++removed;
    }
    return removed;
}

}  // namespace

int remove_stale_temporaries(const std::filesystem::path& path) {
    return remove_files_in(path.parent_path(), [&](const std::filesystem::path& name) {
        return is_temporary_of(path.parent_path() / name, path);
    });
}

int remove_stale_temporaries_in(const std::filesystem::path& dir, const std::vector<std::string_view>& files) {
    return remove_files_in(dir, [&](const std::filesystem::path& name) {
        for (std::string_view f : files)
            if (is_temporary_of(dir / name, dir / std::filesystem::path(f))) return true;
        return false;
    });
}

std::filesystem::path backup_path_for(const std::filesystem::path& path) {
    std::filesystem::path bak = path;
    bak += ".bak";
    return bak;
}

namespace {

// The names a set-aside file may take, "<path>.unreadable-<YYYYMMDD-HHMMSS>" and then "-2",
// "-3", ... ; the first that is free, or nothing.
std::optional<std::filesystem::path> free_aside_name(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
#ifndef _WIN32
    localtime_r(&now, &parts);
#else
    localtime_s(&parts, &now);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    for (int n = 1; n <= 100; ++n) {
        std::filesystem::path aside = path;
        aside += std::string(".unreadable-") + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> set_aside(const std::filesystem::path& path, std::string& error) {
    if (int e = injected_fault("set_aside")) {
        error = system_reason(e);
        return std::nullopt;
    }
    auto aside = free_aside_name(path);
    if (!aside) {
        error = "every name for it is taken";
        return std::nullopt;
    }
    // A rename moves the name itself: a link is moved as the link, never its target.
    std::error_code ec;
    std::filesystem::rename(path, *aside, ec);
    if (!ec) return aside;
    error = system_reason(ec.value());
    return std::nullopt;
}

std::optional<std::filesystem::path> copy_aside(const std::filesystem::path& path, std::string_view bytes,
                                                std::string& error) {
    if (int e = injected_fault("set_aside")) {
        error = system_reason(e);
        return std::nullopt;
    }
    auto aside = free_aside_name(path);
    if (!aside) {
        error = "every name for it is taken";
        return std::nullopt;
    }
    WriteResult w = write_file_atomically(*aside, bytes);
    if (w) return aside;
    error = w.error;
    return std::nullopt;
}

#ifndef _WIN32

namespace {

int write_all(int fd, std::string_view bytes) {
    if (int e = injected_fault("write")) return e;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Makes the rename itself durable; a folder that cannot be flushed is no failure of the
// write, which has already replaced the file.
void sync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file about to be replaced, kept as its backup: a second name for the same file where
// the file system allows it (nothing is copied), else a copy. The new backup is made under
// a temporary name and renamed over the old one, so that a backup is there at every moment.
// With a rule of what is worth keeping, a backup that holds something is not replaced by a
// file that holds nothing.
void keep_backup_of(const std::filesystem::path& path, const WriteOptions& options) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const std::filesystem::path bak = backup_path_for(path);
    std::optional<FileRead> old;
    if (options.worth_keeping) {
        old = read_file(path, kMaxReadBytes, true);
        if (!old->ok() || !options.worth_keeping(old->bytes)) {
            const FileRead kept = read_file(bak, kMaxReadBytes, true);
            if (kept.ok() && options.worth_keeping(kept.bytes)) return;
        }
    }
    const std::filesystem::path tmp = temporary_path_for(bak);
    if (::link(path.c_str(), tmp.c_str()) == 0) {
        if (!injected_fault("backup")) ::rename(tmp.c_str(), bak.c_str());
        // Gone after a rename, except where the backup already was this very file (two
        // writers at once), when a rename leaves both names.
        ::unlink(tmp.c_str());
        return;
    }
    if (!old) old = read_file(path);
    if (old->ok()) write_file_atomically(bak, old->bytes);
}

WriteResult failed(std::string step, int err) { return WriteResult{false, step + ": " + system_reason(err)}; }

}  // namespace

WriteResult write_file_atomically(const std::filesystem::path& path, std::string_view bytes, WriteOptions options) {
    if (path.empty() || !path.has_filename()) return WriteResult{false, "no file name"};
    const std::filesystem::path tmp = temporary_path_for(path);
    int err = injected_fault("open");
    int fd = err ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failed("cannot make the temporary file " + tmp.filename().string(), err ? err : errno);
    std::string step;
    err = write_all(fd, bytes);
    if (err) step = "cannot write the temporary file";
    if (!err && ((err = injected_fault("sync")) || ::fsync(fd) != 0)) {
        if (!err) err = errno;
        step = "cannot flush the temporary file to the device";
    }
    if (::close(fd) != 0 && !err) {
        err = errno;
        step = "cannot close the temporary file";
    }
    if (!err) {
        if (options.keep_backup) keep_backup_of(path, options);
        if ((err = injected_fault("rename")) || ::rename(tmp.c_str(), path.c_str()) != 0) {
            if (!err) err = errno;
            step = "cannot put the new file in place";
        }
    }
    if (err) {
        ::unlink(tmp.c_str());
        return failed(step, err);
    }
    sync_folder(path.parent_path());
    return WriteResult{true, {}};
}

#else

WriteResult write_file_atomically(const std::filesystem::path& path, std::string_view bytes, WriteOptions options) {
    if (path.empty() || !path.has_filename()) return WriteResult{false, "no file name"};
    const std::filesystem::path tmp = temporary_path_for(path);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return WriteResult{false, "cannot make the temporary file"};
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return WriteResult{false, "cannot write the temporary file"};
        }
    }
    std::error_code ec;
    if (options.keep_backup && std::filesystem::is_regular_file(path, ec))
        std::filesystem::copy_file(path, backup_path_for(path), std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::string why = ec.message();
        std::filesystem::remove(tmp, ec);
        return WriteResult{false, "cannot put the new file in place: " + why};
    }
    return WriteResult{true, {}};
}

#endif

}  // namespace pelg
