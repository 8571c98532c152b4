#pragma once
// The INI document: named sections in the order they first appear, each with keys in
// order, each key holding a number or a text.
//
// Written form, one entry a line ("\n" line ends):
//   [Section]
//   number=0.1                shortest exact digits; inf, -inf, nan
//   text="a \"b\" \\ c\n"     quoted; \\ \" \n \r \t and \xHH for other control bytes
// so that every number reads back to the last bit and every text (quotes, "=", ";",
// "#", new lines, backslashes, NUL, UTF-8) reads back unchanged.
//
// Reading is forgiving and never fails: a UTF-8 byte-order mark and CRLF line ends are
// accepted; blank lines are dropped. A section that appears twice is one section; a key
// that appears twice keeps its first place and its last value. A quoted text with a bad
// escape or no closing quote is a bad line; after the closing quote the rest of the line is
// ignored. An unquoted value is trimmed and read as a number when the whole of it is one
// (legacy files: "1.000000"), else as a text. Names are compared exactly (case matters).
//
// Nothing that was read is lost by writing the document back: a line that is not
// understood (a comment, a bad line, a key before any section) is kept as it was, with the
// section it stood in, and written back unchanged at that section's end; a damaged header
// (starts with "[" but does not end with "]") and every line under it up to the next good
// header are kept as one block, so that its keys never land in the wrong section. A kept
// line is given up only when its section is deleted, or when the game writes the key it
// names, whose new value then takes its place.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/real_text.hpp"
#include "platform/storage/value.hpp"

namespace pelg {

class IniDocument {
public:
    struct Entry {
        std::string key;
        Value value;
    };

    static IniDocument parse(std::string_view text);
    std::string to_text() const;

    // The number of a key; a text that is a number (blanks around it allowed) gives
    // that number; any other text, or a missing key, gives the fallback.
    double read_real(std::string_view section, std::string_view key, double fallback) const;
    // The text of a key; a number gives its written form ("5", "0.1"); a missing key gives
    // the fallback (the game passes "ERROR" to learn whether a key is there).
    std::string read_string(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The stored value, or nothing when the key is missing.
    std::optional<Value> read(std::string_view section, std::string_view key) const;

    // Write a value, adding the section and the key at the end when they are new. A name
    // that would not read back (see valid_section_name, valid_key_name) is refused: false,
    // nothing written.
    bool write_real(std::string_view section, std::string_view key, double value);
    bool write_string(std::string_view section, std::string_view key, std::string_view value);
    bool write(std::string_view section, std::string_view key, const Value& value);

    bool section_exists(std::string_view section) const;
    // Whether a section holds lines that were kept as they were (damaged or not understood).
    bool has_kept_lines(std::string_view section) const;
    bool key_exists(std::string_view section, std::string_view key) const;
    // False when there was nothing to delete.
    bool delete_key(std::string_view section, std::string_view key);
    bool delete_section(std::string_view section);
    void clear();

    std::vector<std::string> section_names() const;
    // The entries of a section in order; empty when the section is missing.
    const std::vector<Entry>& entries(std::string_view section) const;
    bool empty() const { return sections_.empty(); }
    // How many lines of the text parsed were bad and are kept as they were (comments are
    // not counted).
    int damaged_line_count() const { return damaged_lines_; }

    // A section name: no line break, no blank at either end.
    static bool valid_section_name(std::string_view name);
    // A key: not empty, no line break, no "=", no blank at either end, not starting with
    // ";", "#" or "[".
    static bool valid_key_name(std::string_view name);

    // The same sections and keys in the same order with identical values (NaN equal to
    // NaN, -0 unequal to 0).
    friend bool identical(const IniDocument& a, const IniDocument& b);

private:
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::map<std::string, std::size_t, std::less<>> index;  // key -> position in entries
        std::vector<std::string> kept;                          // lines kept as they were, written after the entries
        bool verbatim = false;                                  // a block of kept lines only: not found by name
    };

    Section* find_section(std::string_view name);
    const Section* find_section(std::string_view name) const;
    Section& section_for_write(std::string_view name);
    static void set_entry(Section& s, std::string_view key, Value value);

    void reindex();

    std::vector<Section> sections_;
    int damaged_lines_ = 0;
    std::map<std::string, std::size_t, std::less<>> index_;  // name -> position in sections_
};

}  // namespace pelg
