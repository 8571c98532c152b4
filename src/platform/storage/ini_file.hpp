#pragma once
// The one open INI document, shared by every part of the game that reads or writes the
// settings-and-save file.
//
// - Opening reads the file, or starts an empty document when there is none or it cannot
//   be read.
// - Opening the same file while it is open does not read it again: the open document
//   stays in use with all its changes, and the open count goes up.
// - Every close writes the document to storage (atomically, see write_file_atomically)
//   and lowers the count; at 0 the document is dropped.
// - Opening another file while one is open first writes the open one and drops it,
//   whatever its count, then opens the new one with a count of 1.
// - When the last close fails to write, the old file stays as it was and the close gives
//   false; the unsaved document is kept, and the next open of the same file goes on with
//   it instead of the older file, so the next close tries again and nothing is lost
//   (opening another file in between gives the unsaved document up).
#include <filesystem>

#include "platform/storage/ini.hpp"

namespace pelg {

class IniFile {
public:
    // True when the open document came from a file in storage (also when it was already
    // open and had come from one); false when it started empty.
    bool open(const std::filesystem::path& path);
    // Writes the document; false when the write failed or nothing was open.
    bool close();
    bool is_open() const { return count_ > 0; }
    int open_count() const { return count_; }
    const std::filesystem::path& path() const { return path_; }
    // The open document. While nothing is open this is a scratch document whose changes
    // go nowhere.
    IniDocument& document();

private:
    bool write();
    void drop();

    std::filesystem::path path_;
    IniDocument doc_;
    IniDocument scratch_;
    int count_ = 0;
    bool unsaved_ = false;     // the last write failed: doc_ is newer than storage
    bool from_storage_ = false;
};

// The game's shared instance.
IniFile& shared_ini_file();

bool ini_open(const std::filesystem::path& path);
bool ini_close();
bool ini_is_open();
IniDocument& ini_document();

}  // namespace pelg
