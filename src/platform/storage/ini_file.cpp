#include "platform/storage/ini_file.hpp"

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/storage_log.hpp"

namespace pelg {

void IniFile::read_from_storage() {
    doc_.clear();
    from_storage_ = false;
    untouchable_ = false;
    FileRead r = read_file(path_, kMaxReadBytes, true);
    if (r.ok()) {
        doc_ = IniDocument::parse(r.bytes);
        from_storage_ = true;
        if (int bad = doc_.damaged_line_count())
            storage_report(path_.string() + ": " + std::to_string(bad) + (bad == 1 ? " line" : " lines") +
                           " could not be read; kept as written");
        return;
    }
    if (r.missing()) return;
    std::string why;
    if (auto aside = set_aside(path_, why)) {
        storage_report("the save file " + path_.string() + " could not be read (" + r.reason + "); it was kept as " +
                       aside->string() + " and a new save starts beside it");
        return;
    }
    untouchable_ = true;
    storage_report("the save file " + path_.string() + " could not be read (" + r.reason + ") nor moved aside (" + why +
                   "); nothing is saved in this run, so that it stays as it is");
}

bool IniFile::open(const std::filesystem::path& path) {
    const std::filesystem::path p = normalised_path(path);
    if (count_ > 0 && p == path_) {
        ++count_;
        return from_storage_;
    }
    if (p != path_ && (count_ > 0 || queued_)) {
        // The open document is written before another file takes its place.
        if (count_ > 0) dirty_ = queued_ = true;
        flush();
        drop();
    }
    if (dirty_ && p == path_) {
        count_ = 1;
        return from_storage_;
    }
    drop();
    path_ = p;
    count_ = 1;
    read_from_storage();
    return from_storage_;
}

bool IniFile::close() {
    if (count_ == 0) return false;
    --count_;
    dirty_ = true;
    queued_ = true;
    if (gathering_) return true;
    return flush();
}

bool IniFile::release() {
    if (count_ == 0) return false;
    if (--count_ == 0 && !dirty_ && !queued_) drop();
    return true;
}

bool IniFile::flush() {
    if (!queued_) return true;
    queued_ = false;
    const bool ok = write();
    if (ok && count_ == 0) drop();
    return ok;
}

IniDocument& IniFile::document() {
    if (count_ > 0) return doc_;
    scratch_.clear();
    return scratch_;
}

bool IniFile::write() {
    std::string refused;
    if (untouchable_) {
        refused = "the unreadable file there is kept as it is";
    } else if (auto block = write_block_for(path_)) {
        refused = *block;
    }
    const std::string text = refused.empty() ? doc_.to_text() : std::string();
    if (refused.empty() && text.size() > kMaxReadBytes)
        refused = "it would be larger (" + std::to_string(text.size() >> 20) + " MiB) than the game reads back";
    if (!refused.empty()) {
        storage_report("not saved to " + path_.string() + ": " + refused);
        return false;
    }
    WriteResult r = write_file_atomically(path_, text, WriteOptions{true});
    if (!r) {
        storage_report("could not write " + path_.string() + ": " + r.error);
        return false;
    }
    dirty_ = false;
    from_storage_ = true;
    return true;
}

void IniFile::drop() {
    doc_.clear();
    count_ = 0;
    dirty_ = false;
    queued_ = false;
}

IniFile& shared_ini_file() {
    static IniFile file;
    return file;
}

bool ini_open(const std::filesystem::path& path) { return shared_ini_file().open(path); }
bool ini_close() { return shared_ini_file().close(); }
bool ini_release() { return shared_ini_file().release(); }
bool ini_is_open() { return shared_ini_file().is_open(); }
IniDocument& ini_document() { return shared_ini_file().document(); }

}  // namespace pelg
