#include "platform/storage/ini_file.hpp"

#include <SDL.h>

#include <system_error>

#include "platform/storage/atomic_file.hpp"

namespace pelg {

namespace {

std::filesystem::path normalised(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : p;
}

}  // namespace

bool IniFile::open(const std::filesystem::path& path) {
    const std::filesystem::path p = normalised(path);
    if (count_ > 0 && p == path_) {
        ++count_;
        return from_storage_;
    }
    if (count_ > 0) {
        write();
        drop();
    }
    if (unsaved_ && p == path_) {
        count_ = 1;
        return from_storage_;
    }
    drop();
    path_ = p;
    count_ = 1;
    if (auto bytes = read_whole_file(p)) {
        doc_ = IniDocument::parse(*bytes);
        from_storage_ = true;
    } else {
        doc_.clear();
        from_storage_ = false;
    }
    return from_storage_;
}

bool IniFile::close() {
    if (count_ == 0) return false;
    bool ok = write();
    if (--count_ == 0 && ok) drop();
    return ok;
}

IniDocument& IniFile::document() {
    if (count_ > 0) return doc_;
    scratch_.clear();
    return scratch_;
}

bool IniFile::write() {
    bool ok = write_file_atomically(path_, doc_.to_text());
    unsaved_ = !ok;
    if (!ok) SDL_Log("could not write %s", path_.string().c_str());
    return ok;
}

void IniFile::drop() {
    doc_.clear();
    count_ = 0;
    unsaved_ = false;
}

IniFile& shared_ini_file() {
    static IniFile file;
    return file;
}

bool ini_open(const std::filesystem::path& path) { return shared_ini_file().open(path); }
bool ini_close() { return shared_ini_file().close(); }
bool ini_is_open() { return shared_ini_file().is_open(); }
IniDocument& ini_document() { return shared_ini_file().document(); }

}  // namespace pelg
