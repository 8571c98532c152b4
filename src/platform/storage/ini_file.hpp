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
#include <string>

#include "platform/storage/ini.hpp"

namespace pelg {

class IniFile {
public:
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

    std::filesystem::path path_;
    IniDocument doc_;
    IniDocument scratch_;
    int count_ = 0;
    bool dirty_ = false;   // doc_ holds changes that storage does not have yet
    bool queued_ = false;  // a close asked for a write that has not been tried
    bool gathering_ = false;
    bool from_storage_ = false;
    bool untouchable_ = false;  // the file there could not be read nor moved: never write it
};

// The game's shared instance.
IniFile& shared_ini_file();

bool ini_open(const std::filesystem::path& path);
bool ini_close();
bool ini_release();
bool ini_is_open();
IniDocument& ini_document();

}  // namespace pelg
