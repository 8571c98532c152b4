/*
 * Reads INI text into ordered sections of typed values, answers and changes them by name, and
 * writes the whole back, including comments and lines it could not use. parse makes each line that
 * is not blank an entry, a section header or a kept line, and to_text writes the sections in their
 * stored order. Vectors hold that order, while index_ and each section's own index map names to
 * positions in them, so a removal must be followed by rebuilding the index. section_for_write and
 * set_entry add to the vector and its index together.
 */
#include "platform/storage/ini.hpp"

#include <utility>

#include "platform/storage/real_text.hpp"

namespace pelg {

namespace {

// The line feed is left out because parse splits on it beforehand, and the name checks test for it
// on their own. The carriage return is in, so lines ending in CR LF read the same.
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The text of a quoted value starting after its opening quote; nothing when an escape is
// bad or the closing quote is missing.
std::optional<std::string> unquote(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // The first quote without a backslash ends the value and whatever follows it is ignored:
        // "a"b gives a.
        if (c == '"') return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '0':
            // Accepted on reading only; quote writes a zero byte as \x00.
            out += '\0';
            break;
        case 'x': {
            // i stands on the x, so i + 2 must still be a valid index for the second digit.
            if (i + 2 >= s.size()) return std::nullopt;
            int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Text is quoted even when it looks like a number, so that it reads back as text. A line feed has
// to be escaped because parse cuts lines before it looks at quotes. Bytes from 0x80 up pass
// unchanged, which leaves UTF-8 readable, and byte 0x1B becomes \x1B.
void quote(std::string& out, std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    out += '"';
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

}  // namespace

// Accepts just the names that parse would give back unchanged: a line feed would break the header
// and outer blanks would be trimmed away. The empty name is valid and stands for "[]"; a ] inside
// is fine, since parse looks only at the last one.
bool IniDocument::valid_section_name(std::string_view name) {
    return name.find('\n') == std::string_view::npos && trim(name).size() == name.size();
}

bool IniDocument::valid_key_name(std::string_view name) {
    // parse splits at the first =, and takes a line starting with ; or # for a comment and one
    // starting with [ for a header, so such keys would not read back. The test for empty comes
    // first because name[0] needs a character.
    return !name.empty() && name.find_first_of("\n=") == std::string_view::npos && trim(name).size() == name.size() &&
           name[0] != ';' && name[0] != '#' && name[0] != '[';
}

// The pointer leads into sections_ and goes bad as soon as a section is added or removed.
IniDocument::Section* IniDocument::find_section(std::string_view name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const IniDocument::Section* IniDocument::find_section(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sections_[it->second];
}

IniDocument::Section& IniDocument::section_for_write(std::string_view name) {
    if (Section* s = find_section(name)) return *s;
    // The size before push_back is the position the new section is about to get.
    index_.emplace(std::string(name), sections_.size());
    sections_.push_back(Section{std::string(name), {}, {}});
    return sections_.back();
}

void IniDocument::set_entry(Section& s, std::string_view key, Value value) {
    auto it = s.index.find(key);
    if (it != s.index.end()) {
        // The entry keeps its place. When a file names a key twice, the last value wins and stands
        // where the first one stood.
        s.entries[it->second].value = std::move(value);
        return;
    }
    s.index.emplace(std::string(key), s.entries.size());
    s.entries.push_back(Entry{std::string(key), std::move(value)});
}

namespace {

// The key a line names ("key=..."), or nothing.
std::optional<std::string_view> key_of_line(std::string_view line) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(line.substr(0, eq));
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t current = none;  // the section whose keys the lines are
    std::size_t block = none;    // the kept block the lines go to, when not a section
    // Files a line under the current section or, when there is none, in a nameless verbatim block
    // made on first need. Such a block gets no entry in index_, so no lookup by name can reach it.
    auto keep = [&](std::string_view line, bool damaged) {
        if (damaged) ++doc.damaged_lines_;
        if (current != none) {
            doc.sections_[current].kept.emplace_back(line);
            return;
        }
        if (block == none) {
            block = doc.sections_.size();
            Section s;
            s.verbatim = true;
            doc.sections_.push_back(std::move(s));
        }
        doc.sections_[block].kept.emplace_back(line);
    };
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        // A kept line is written back as it was, less the blanks (and CR) at its end.
        std::string_view whole = text.substr(0, nl);
        // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves
        // an empty line.
        whole = whole.substr(0, whole.find_last_not_of(kBlanks) + 1);
        std::string_view line = trim(whole);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);

        if (line.empty()) continue;
        if (line[0] == ';' || line[0] == '#') {
            keep(whole, false);
            continue;
        }
        if (line[0] == '[') {
            if (line.size() >= 2 && line.back() == ']') {
                const std::string_view name = trim(line.substr(1, line.size() - 2));
                // A header that appears twice continues the first section of that name instead of
                // opening another.
                doc.section_for_write(name);
                // The position is stored and not a pointer, because sections_ may move its
                // elements when it grows.
                current = doc.index_.find(name)->second;
                block = none;
            } else {
                // The lines after a broken header must not slip into the section before it. They
                // go with the header into a block of their own, and each one that is not a comment
                // counts as damaged until a good header follows.
                current = none;
                block = none;
                keep(whole, true);
            }
            continue;
        }
        if (current == none) {
            keep(whole, true);
            continue;
        }
        std::size_t eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view() : trim(line.substr(0, eq));
        // Covers both a line without = and one with nothing in front of it.
        if (key.empty()) {
            keep(whole, true);
            continue;
        }
        std::string_view raw = trim(line.substr(eq + 1));
        Section& s = doc.sections_[current];
        // An opening quote forces text; anything else is a number if parse_real takes it and plain
        // text if not. A bad quoted value is kept as a line, so the key is absent from the section
        // but its line is not lost.
        if (!raw.empty() && raw[0] == '"') {
            auto t = unquote(raw.substr(1));
            if (!t) {
                keep(whole, true);
                continue;
            }
            set_entry(s, key, Value(std::move(*t)));
        } else if (auto d = parse_real(raw)) {
            set_entry(s, key, Value(*d));
        } else {
            set_entry(s, key, Value(raw));
        }
    }
    return doc;
}

std::string IniDocument::to_text() const {
    std::string out;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (i) out += '\n';
        // A verbatim block that is not the first begins with its broken header, and that line
        // makes parse separate it from the section above again.
        if (!s.verbatim) {
            out += '[';
            out += s.name;
            out += "]\n";
        }
        for (const Entry& e : s.entries) {
            out += e.key;
            out += '=';
            if (e.value.is_number()) {
                out += format_real(e.value.number());
            } else {
                quote(out, e.value.text());
            }
            out += '\n';
        }
        // Kept lines follow all the entries, so a comment that stood between two keys moves below
        // them on the first save.
        for (const std::string& line : s.kept) {
            out += line;
            out += '\n';
        }
    }
    // The reader takes a leading byte-order mark away: a kept first line that starts with
    // one gets one more, so that it reads back as it was.
    if (out.starts_with("\xEF\xBB\xBF")) out.insert(0, "\xEF\xBB\xBF");
    return out;
}

std::optional<Value> IniDocument::read(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    if (!s) return std::nullopt;
    auto it = s->index.find(key);
    if (it == s->index.end()) return std::nullopt;
    return s->entries[it->second].value;
}

double IniDocument::read_real(std::string_view section, std::string_view key, double fallback) const {
    auto v = read(section, key);
    if (!v) return fallback;
    if (v->is_number()) return v->number();
    // A text that holds a number counts as one, blanks around it included; any other text gives
    // the fallback.
    return parse_real(trim(v->text())).value_or(fallback);
}

std::string IniDocument::read_string(std::string_view section, std::string_view key, std::string_view fallback) const {
    auto v = read(section, key);
    if (!v) return std::string(fallback);
    // A number comes back in the form format_real gives it, not as it was spelled in the file:
    // 1.50 reads as "1.5".
    if (v->is_number()) return format_real(v->number());
    return v->text();
}

bool IniDocument::write(std::string_view section, std::string_view key, const Value& value) {
    // Both names are checked before section_for_write runs, so a refused write does not leave an
    // empty section behind.
    if (!valid_section_name(section) || !valid_key_name(key)) return false;
    Section& s = section_for_write(section);
    set_entry(s, key, value);
    // A kept line of the same key gives way to the value the game now writes.
    std::erase_if(s.kept, [&](const std::string& line) {
        auto k = key_of_line(line);
        // The comparison is with all that stands before the =, so "; speed=3" names the key ";
        // speed" and stays when speed is written.
        return k && *k == key;
    });
    return true;
}

bool IniDocument::write_real(std::string_view section, std::string_view key, double value) {
    return write(section, key, Value(value));
}

bool IniDocument::write_string(std::string_view section, std::string_view key, std::string_view value) {
    return write(section, key, Value(value));
}

// Comments count too, so true does not mean that a line was damaged.
bool IniDocument::has_kept_lines(std::string_view section) const {
    const Section* s = find_section(section);
    return s && !s->kept.empty();
}

bool IniDocument::section_exists(std::string_view section) const { return find_section(section) != nullptr; }

bool IniDocument::key_exists(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    return s && s->index.count(key) > 0;
}

bool IniDocument::delete_key(std::string_view section, std::string_view key) {
    Section* s = find_section(section);
    if (!s) return false;
    auto it = s->index.find(key);
    if (it == s->index.end()) return false;
    s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Every entry behind the removed one moves down by one: without b, the keys a, b, c leave c at
    // 1 instead of 2. The section itself stays, even when it has no entries left.
    s->index.clear();
    for (std::size_t i = 0; i < s->entries.size(); ++i) s->index.emplace(s->entries[i].key, i);
    return true;
}

bool IniDocument::delete_section(std::string_view section) {
    auto it = index_.find(section);
    if (it == index_.end()) return false;
    // The section's comments and other kept lines go with it.
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    reindex();
    return true;
}

// Verbatim blocks are passed over because their name is empty and would otherwise answer for a
// real section "[]".
void IniDocument::reindex() {
    index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (!sections_[i].verbatim) index_.emplace(sections_[i].name, i);
}

void IniDocument::clear() {
    sections_.clear();
    index_.clear();
    damaged_lines_ = 0;
}

std::vector<std::string> IniDocument::section_names() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_)
        if (!s.verbatim) names.push_back(s.name);
    return names;
}

const std::vector<IniDocument::Entry>& IniDocument::entries(std::string_view section) const {
    // Gives an absent section something lasting to refer to. For a present one the reference holds
    // only until the document changes.
    static const std::vector<Entry> none;
    const Section* s = find_section(section);
    return s ? s->entries : none;
}

// The order of sections, entries and kept lines counts, so two documents with the same values in
// another order differ. The count of damaged lines is not compared.
bool identical(const IniDocument& a, const IniDocument& b) {
    if (a.sections_.size() != b.sections_.size()) return false;
    for (std::size_t i = 0; i < a.sections_.size(); ++i) {
        const auto& x = a.sections_[i];
        const auto& y = b.sections_[i];
        if (x.name != y.name || x.verbatim != y.verbatim || x.kept != y.kept || x.entries.size() != y.entries.size())
            return false;
        for (std::size_t k = 0; k < x.entries.size(); ++k)
            if (x.entries[k].key != y.entries[k].key || !identical(x.entries[k].value, y.entries[k].value))
                return false;
    }
    return true;
}

}  // namespace pelg
