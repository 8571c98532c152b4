/*
 * Keeps one INI document in memory under an open count and carries it between storage and its
 * callers. Opening loads it through read_from_storage, which chooses between the file and its
 * backup; closing marks it dirty_ and queued_, and flush passes it to write. The two flags part
 * ways on failure: an attempt clears queued_, while dirty_ stays until a write succeeds, so the
 * next open of that path resumes from memory. untouchable_ vetoes writes to a path whose
 * unreadable file must stay.
 */
#include "platform/storage/ini_file.hpp"

#include <optional>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/storage_log.hpp"

namespace pelg {

namespace {

// The last case is a file that was read without error but whose content the `understood` rule
// rejected.
std::string what_is_wrong(const FileRead& main) {
    if (main.missing()) return "is missing";
    if (main.unreadable()) return "could not be read (" + main.reason + ")";
    return "holds no slot or setting the game can read";
}

}  // namespace

void IniFile::report_once(const std::string& message) {
    // Only a repeat of the latest message is dropped: A, A, B, A is reported as A, B, A.
    if (message == last_recovery_report_) return;
    last_recovery_report_ = message;
    storage_report(message);
}

WriteOptions IniFile::write_options() const {
    WriteOptions o{true};
    if (recovery_.holds_saves)
        o.worth_keeping = [holds = recovery_.holds_saves](std::string_view text) {
            return holds(IniDocument::parse(text));
        };
    return o;
}

// The backup's content becomes the save: the bad file is moved aside and the backup's
// text written in its place, the backup itself kept as it is.
bool IniFile::restore_whole(const FileRead& main, IniDocument backup) {
    const std::string bak = backup_path_for(path_).string();
    const std::string head = "the save file " + path_.string() + " " + what_is_wrong(main);
    // Tested before anything is moved, since a blocked folder must not change. A bad file that is
    // present makes the path untouchable even if the block ends later; a missing one leaves
    // nothing to protect.
    if (auto block = write_block_for(path_)) {
        doc_ = std::move(backup);
        from_storage_ = true;
        untouchable_ = !main.missing();
        report_once(head + "; this run uses its backup " + bak + " and stores nothing (" + *block + ")");
        return true;
    }
    std::string kept;
    if (!main.missing()) {
        std::string why;
        // This has to precede write(), which would otherwise replace the bad file before it was
        // kept.
        auto aside = set_aside(path_, why);
        if (!aside) {
            doc_ = std::move(backup);
            from_storage_ = true;
            untouchable_ = true;
            report_once(head + " nor moved aside (" + why + "); this run uses its backup " + bak +
                        " and stores nothing, so that it stays as it is");
            return true;
        }
        kept = "; the old file was kept as " + aside->string();
    }
    doc_ = std::move(backup);
    from_storage_ = true;
    report_once(head + "; it was restored from its backup " + bak + kept);
    write();
    return true;
}

// The backup's copies of the parts that do not read are taken, once the file's own text is
// kept in a copy aside.
bool IniFile::restore_parts(const FileRead& main, IniDocument mended, const std::vector<std::string>& parts) {
    // On false doc_ is untouched, and read_from_storage goes on with the file as it was parsed.
    if (write_block_for(path_)) return false;
    std::string names, why;
    for (const std::string& p : parts) names += (names.empty() ? "" : ", ") + p;
    // Copies the bytes already read, so the copy matches what was parsed.
    auto copy = copy_aside(path_, main.bytes, why);
    if (!copy) {
        report_once("the save file " + path_.string() + " has parts that do not read (" + names +
                    "), and no copy of it could be kept aside (" + why + "); its backup is not used");
        return false;
    }
    doc_ = std::move(mended);
    from_storage_ = true;
    report_once("the save file " + path_.string() + " could not read " + names + "; restored from its backup " +
                backup_path_for(path_).string() + ", and the file as it was is kept as " + copy->string());
    write();
    return true;
}

void IniFile::read_from_storage() {
    doc_.clear();
    from_storage_ = false;
    // Belongs to the path last loaded, so each load decides it afresh.
    untouchable_ = false;
    FileRead r = read_file(path_, kMaxReadBytes, true);
    std::optional<IniDocument> main;
    if (r.ok()) {
        main = IniDocument::parse(r.bytes);
        if (int bad = main->damaged_line_count())
            storage_report(path_.string() + ": " + std::to_string(bad) + (bad == 1 ? " line" : " lines") +
                           " could not be read; kept as written");
    }
    if (recovery_.holds_saves) {
        // Without an `understood` rule, any file that could be read counts as understood.
        const bool whole = !main || (recovery_.understood && !recovery_.understood(*main));
        if (whole || recovery_.mend) {
            FileRead b = read_file(backup_path_for(path_), kMaxReadBytes, true);
            std::optional<IniDocument> backup;
            if (b.ok()) backup = IniDocument::parse(b.bytes);
            if (backup && recovery_.holds_saves(*backup)) {
                if (whole) {
                    restore_whole(r, std::move(*backup));
                    return;
                }
                // Mending works on a copy, because *main is still needed unmended if restore_parts
                // declines.
                IniDocument mended = *main;
                const std::vector<std::string> parts = recovery_.mend(mended, *backup);
                if (!parts.empty() && restore_parts(r, std::move(mended), parts)) return;
            }
        }
    }
    if (main) {
        doc_ = std::move(*main);
        from_storage_ = true;
        return;
    }
    // A missing file is no error: the document starts empty and open returns false.
    if (r.missing()) return;
    std::string why;
    if (auto block = write_block_for(path_)) {
        untouchable_ = true;
        storage_report("the save file " + path_.string() + " could not be read (" + r.reason +
                       "); it stays as it is (" + *block + ")");
        return;
    }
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
    const std::filesystem::path p = normalised_file_path(path);
    if (count_ > 0 && p == path_) {
        ++count_;
        return from_storage_;
    }
    // A document still open, or closed with its write waiting, gets one write attempt here. With a
    // count of 2 on the old path, both opens end and the new path starts at 1. The drop covers a
    // failed flush, which leaves the old document in place.
    if (p != path_ && (count_ > 0 || queued_)) {
        // The open document is written before another file takes its place.
        if (count_ > 0) dirty_ = queued_ = true;
        flush();
        drop();
    }
    // The count is 0 here, since an open document on this path returned above. queued_ is left
    // alone, so a waiting write still happens at the next flush.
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
    // After open, open, close, release with gathering on, the count is 0 but a write waits, so the
    // document stays until flush writes and drops it.
    if (--count_ == 0 && !dirty_ && !queued_) drop();
    return true;
}

bool IniFile::flush() {
    if (!queued_) return true;
    // Cleared before the attempt, so a failed write is not repeated at every flush; another close
    // queues it again.
    queued_ = false;
    const bool ok = write();
    if (ok && count_ == 0) drop();
    return ok;
}

IniDocument& IniFile::document() {
    if (count_ > 0) return doc_;
    // Emptied on each call, so changes made through an earlier call are not seen by the next.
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
    // The same limit bounds reading, so a larger file could not be loaded again. The shift rounds
    // down to whole MiB: 5.5 MiB is reported as 5.
    if (refused.empty() && text.size() > kMaxReadBytes)
        refused = "it would be larger (" + std::to_string(text.size() >> 20) + " MiB) than the game reads back";
    if (!refused.empty()) {
        storage_report("not saved to " + path_.string() + ": " + refused);
        return false;
    }
    WriteResult r = write_file_atomically(path_, text, write_options());
    if (!r) {
        storage_report("could not write " + path_.string() + ": " + r.error);
        return false;
    }
    dirty_ = false;
    from_storage_ = true;
    return true;
}

// path_ is kept, but with count_ at 0 and dirty_ false even the same path is read from storage
// again.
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
