#pragma once
// The one open INI document, shared by every part of the game that reads or writes the
// settings-and-save file.
//
// - Opening reads the file, or starts an empty document when there is none.
// - A file that is there but cannot be read (too big, no rights, not text, not a file) is
//   never written over: it is moved aside under a name that says so (see set_aside), the
//   document starts empty, and the storage report says once, with the reason, where the
//   old file was kept. When it cannot even be moved, nothing is written to that path for
//   as long as the program runs.
// - Links are never followed: the file at the path is the one read, written and moved.
// - With recovery rules (the game sets them for the save file), the backup is read when
//   the file is missing, cannot be read or holds nothing the game understands, and the
//   backup holds what the player would miss: the backup becomes the document, the bad file
//   is moved aside, and the result is written at once. When the file reads but some part
//   of it (a slot) does not while the backup's copy of that part does, the backup's copy
//   is taken, after the file's own text was kept in a copy aside. Writes never replace a
//   backup that holds something with a file that held nothing.
// - Opening the same file while it is open does not read it again: the open document
//   stays in use with all its changes, and the open count goes up.
// - Every close asks for the document to reach storage and lowers the count; at 0 the
//   document is dropped once it has been written. Without gathering the write happens in
//   the close. With gathering on (the running game), it waits for `flush`, which the host
//   calls at the end of every frame, so that everything changed in a frame is written
//   once.
// - Opening another file while one is open first writes the open one and drops it,
//   whatever its count, then opens the new one with a count of 1.
// - Each write keeps the file it replaces as a backup beside it (backup_path_for), is
//   refused when the text would be larger than the game reads back, and when the folder
//   is blocked for writing (a second copy of the game on it).
// - When a write fails, the file in storage stays as it was, the reason is reported, the
//   unsaved document is kept, and the next open of the same file goes on with it instead
//   of the older file, so the next close tries again and nothing is lost (opening another
//   file in between gives the unsaved document up).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/storage/atomic_file.hpp"

#include "platform/storage/ini.hpp"

namespace pelg {

// What the game makes of a document, for choosing between a file and its backup.
struct IniRecovery {
    // Whether a document holds what a player would miss (for the save file: a readable slot).
    std::function<bool(const IniDocument&)> holds_saves;
    // Whether a document holds anything the game understands at all.
    std::function<bool(const IniDocument&)> understood;
    // Takes into `main` the backup's copy of each part of `main` that does not read while
    // the backup's does; the names of the parts taken (none: nothing changed).
    std::function<std::vector<std::string>(IniDocument& main, const IniDocument& backup)> mend;
};

class IniFile {
public:
    // The rules by which a file is recovered from its backup; none by default.
    void set_recovery(IniRecovery rules) { recovery_ = std::move(rules); }
    // True when the open document came from a file in storage (also when it was already
    // open and had come from one); false when it started empty.
    bool open(const std::filesystem::path& path);
    // Lowers the open count and asks for a write. False when nothing was open or (without
    // gathering) the write failed; with gathering, true once the write is asked for.
    bool close();
    // Lowers the open count without asking for a write: for a caller that only read.
    // False when nothing was open.
    bool release();
    // Writes what closes asked for since the last write; true when nothing waits or the
    // write succeeded.
    bool flush();
    // Whether closes wait for `flush`.
    void set_gathering(bool on) { gathering_ = on; }
    bool gathering() const { return gathering_; }
    // Whether a write was asked for and not yet tried.
    bool write_waiting() const { return queued_; }
    // Whether the document holds changes that storage does not have yet (a write waits or
    // failed); such a document is still the file's content for the next open.
    bool unwritten_changes() const { return dirty_; }
    // The document as it stands, open or holding unwritten changes; nothing otherwise.
    const IniDocument* current() const { return count_ > 0 || dirty_ ? &doc_ : nullptr; }

    bool is_open() const { return count_ > 0; }
    int open_count() const { return count_; }
    const std::filesystem::path& path() const { return path_; }
    // The open document. While nothing is open this is a scratch document whose changes
    // go nowhere.
    IniDocument& document();

private:
    bool write();
    void drop();
    void read_from_storage();
    bool restore_whole(const FileRead& main, IniDocument backup);
    bool restore_parts(const FileRead& main, IniDocument mended, const std::vector<std::string>& parts);
    void report_once(const std::string& message);
    WriteOptions write_options() const;

    std::filesystem::path path_;
    IniDocument doc_;
    IniDocument scratch_;
    int count_ = 0;
    bool dirty_ = false;   // doc_ holds changes that storage does not have yet
    bool queued_ = false;  // a close asked for a write that has not been tried
    bool gathering_ = false;
    bool from_storage_ = false;
    bool untouchable_ = false;  // the file there could not be read nor moved: never write it
    IniRecovery recovery_;
    std::string last_recovery_report_;
};

// The game's shared instance.
IniFile& shared_ini_file();

bool ini_open(const std::filesystem::path& path);
bool ini_close();
bool ini_release();
bool ini_is_open();
IniDocument& ini_document();

}  // namespace pelg
