/*
 * Turns a map, a list and a grid of values into one-line text and back, and holds the operations
 * that edit them. Writing sends every value through write_value; reading moves a Reader along the
 * text token by token and gives up with nullopt at the first mismatch. A container is handed back
 * only once its closing bracket and the end of the text have been reached, so a caller never gets
 * a half-read one. The grid keeps its cells in one vector, row after row, and resize sets that
 * vector and both sides together because all indexing depends on them agreeing.
 */
#include "platform/storage/containers.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace pelg {

namespace {

// ---- writing ---------------------------------------------------------------------------

bool needs_escape(unsigned char c) { return c < 0x20 || c >= 0x7f || c == '\'' || c == '%' || c == '"' || c == '\\'; }

// The quotes are what tells the two kinds apart on reading: the number 5 is written as 5, the text
// "5" as '5'.
void write_value(std::string& out, const Value& v) {
    if (v.is_number()) {
        out += format_real(v.number());
        return;
    }
    static const char hex[] = "0123456789ABCDEF";
    out += '\'';
    // The bytes are taken as unsigned because a signed char above 0x7f would be negative and index
    // before the start of hex. Byte 0xE9 gives 14 and 9, so it is written as %E9.
    for (unsigned char c : v.text()) {
        if (needs_escape(c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '\'';
}

// ---- reading ---------------------------------------------------------------------------

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // write_value emits upper case only; lower case is accepted here as well, so %e9 and %E9 read
    // as the same byte.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A cursor over a text it does not own, so the text must outlive it. i_ never goes past s_.size(),
// which the substr in eat relies on. A failed value or count may leave the cursor part of the way
// through a token; the read functions stop there and do not try again.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool eat(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }
    bool at_end() const { return i_ == s_.size(); }

    // The first character picks the kind. For a number, from_chars takes the longest prefix that
    // forms one and r.ptr marks where it stopped: on "12,'x'" the cursor moves by 2 and leaves the
    // comma for the caller. A blank or a plus sign in front is refused, as is a number outside the
    // range of double.
    std::optional<Value> value() {
        if (eat('\'')) return text();
        double d = 0;
        const char* begin = s_.data() + i_;
        auto r = std::from_chars(begin, s_.data() + s_.size(), d);
        if (r.ec != std::errc()) return std::nullopt;
        i_ += static_cast<std::size_t>(r.ptr - begin);
        return Value(d);
    }

    // A whole number of decimal digits, at most limit.
    std::optional<long long> count(long long limit) {
        long long n = 0;
        std::size_t start = i_;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
            n = n * 10 + (s_[i_] - '0');
            // Checking after each digit keeps n small, so a long run of digits stops here before
            // it can overflow. With a limit of 10, "12" passes at 1 and fails at 12.
            if (n > limit) return std::nullopt;
            ++i_;
        }
        // No digit at all is a failure, not a zero.
        if (i_ == start) return std::nullopt;
        return n;
    }

private:
    std::optional<Value> text() {
        std::string out;
        while (i_ < s_.size()) {
            unsigned char c = static_cast<unsigned char>(s_[i_++]);
            if (c == '\'') return Value(std::move(out));
            if (c == '%') {
                // i_ already stands after the %, so both digits must lie in front of the end: with
                // 5 bytes and i_ at 4, 6 > 5 and the text is refused.
                if (i_ + 2 > s_.size()) return std::nullopt;
                int hi = hex_digit(s_[i_]), lo = hex_digit(s_[i_ + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i_ += 2;
            } else if (c < 0x20 || c >= 0x7f) {
                // write_value escapes these bytes, so a raw one means that the text was not
                // written by it or was altered.
                return std::nullopt;
            } else {
                out += static_cast<char>(c);
            }
        }
        return std::nullopt;  // no closing quote
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

template <class Seq>
bool all_identical(const Seq& a, const Seq& b) {
    // With both ends given, std::equal answers false for different lengths instead of running past
    // the shorter sequence.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Value& x, const Value& y) { return identical(x, y); });
}

}  // namespace

// ---- Map -------------------------------------------------------------------------------

void Map::set(const Value& key, Value value) {
    // try_emplace leaves an existing entry alone, key included; only then is the value moved over
    // the old one.
    auto [it, added] = entries_.try_emplace(key, value);
    if (!added) it->second = std::move(value);
}

// A stored value equal to the fallback looks the same as an absent key; find or exists tells them
// apart.
Value Map::get(const Value& key, const Value& fallback) const {
    const Value* v = find(key);
    return v ? *v : fallback;
}

// The pointer leads into the map's own node: it survives adding or erasing other keys and ends
// when this key is erased or the map is cleared.
const Value* Map::find(const Value& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool Map::exists(const Value& key) const { return entries_.count(key) > 0; }

bool Map::erase(const Value& key) { return entries_.erase(key) > 0; }

std::string Map::write() const {
    std::string out = "M(";
    bool first = true;
    for (const auto& [k, v] : entries_) {
        if (!first) out += ',';
        first = false;
        write_value(out, k);
        out += ':';
        write_value(out, v);
    }
    out += ')';
    return out;
}

std::optional<Map> Map::read(std::string_view text) {
    Reader r(text);
    if (!r.eat("M(")) return std::nullopt;
    Map m;
    // M() is settled first because the loop demands at least one pair. After a comma another pair
    // must follow, so "M(1:2,)" fails when value meets the bracket.
    if (!r.eat(')')) {
        do {
            auto k = r.value();
            if (!k || !r.eat(':')) return std::nullopt;
            auto v = r.value();
            if (!v) return std::nullopt;
            // A repeated key is no error and the last value wins: "M(1:2,1:3)" gives one entry, 1
            // with 3.
            m.set(*k, std::move(*v));
        } while (r.eat(','));
        if (!r.eat(')')) return std::nullopt;
    }
    if (!r.at_end()) return std::nullopt;
    return m;
}

bool identical(const Map& a, const Map& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return identical(x.first, y.first) && identical(x.second, y.second);
    });
}

// ---- List ------------------------------------------------------------------------------

void List::add(Value value) { values_.push_back(std::move(value)); }

bool List::insert(int pos, Value value) {
    // pos may equal the size, which appends; remove and set refuse that index because no entry
    // stands there.
    if (pos < 0 || pos > size()) return false;
    values_.insert(values_.begin() + pos, std::move(value));
    return true;
}

bool List::remove(int index) {
    if (index < 0 || index >= size()) return false;
    values_.erase(values_.begin() + index);
    return true;
}

bool List::set(int index, Value value) {
    if (index < 0 || index >= size()) return false;
    values_[static_cast<std::size_t>(index)] = std::move(value);
    return true;
}

int List::find_index(const Value& value) const {
    auto it = std::find(values_.begin(), values_.end(), value);
    return it == values_.end() ? -1 : static_cast<int>(it - values_.begin());
}

// Gives a copy. A stored 0 and an index out of range give the same answer, so check size() where
// that matters.
Value List::find_value(int index) const {
    if (index < 0 || index >= size()) return Value();
    return values_[static_cast<std::size_t>(index)];
}

// Works from the last entry down: each step swaps entry i with one at or below it, and entries
// above i are final. Four entries ask for random(0, 3), random(0, 2) and random(0, 1); a list of
// one or none asks for nothing.
void List::shuffle(const RandomInt& random) {
    for (int i = size() - 1; i > 0; --i) {
        int j = std::clamp(random(0, i), 0, i);
        std::swap(values_[static_cast<std::size_t>(i)], values_[static_cast<std::size_t>(j)]);
    }
}

void List::sort(bool ascending) {
    ValueOrder less;
    if (ascending) {
        std::stable_sort(values_.begin(), values_.end(), less);
    } else {
        // Swapping the arguments, not reversing an ascending result, lets entries that compare
        // equal keep the order they had in this direction too.
        std::stable_sort(values_.begin(), values_.end(), [&](const Value& a, const Value& b) { return less(b, a); });
    }
}

std::string List::write() const {
    std::string out = "L(";
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (i) out += ',';
        write_value(out, values_[i]);
    }
    out += ')';
    return out;
}

std::optional<List> List::read(std::string_view text) {
    Reader r(text);
    if (!r.eat("L(")) return std::nullopt;
    List l;
    if (!r.eat(')')) {
        do {
            auto v = r.value();
            if (!v) return std::nullopt;
            l.add(std::move(*v));
        } while (r.eat(','));
        if (!r.eat(')')) return std::nullopt;
    }
    if (!r.at_end()) return std::nullopt;
    return l;
}

bool identical(const List& a, const List& b) { return all_identical(a.values_, b.values_); }

// ---- Grid ------------------------------------------------------------------------------

namespace {
bool size_fits(long long w, long long h) {
    // Each side is bounded before the product is formed, so w * h is at most 2^40 and cannot
    // overflow. A side of 0 is allowed and gives a grid without cells.
    return w >= 0 && h >= 0 && w <= Grid::kMaxCells && h <= Grid::kMaxCells && w * h <= Grid::kMaxCells;
}
}  // namespace

Grid::Grid(int width, int height) { resize(width, height); }

bool Grid::resize(int width, int height) {
    if (!size_fits(width, height)) return false;
    // The kept cells need new places because the row length is part of every index: going from
    // width 3 to 5, cell (1, 2) moves from 2*3+1 = 7 to 2*5+1 = 11.
    std::vector<Value> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    int keep_w = std::min(width, width_), keep_h = std::min(height, height_);
    for (int y = 0; y < keep_h; ++y)
        for (int x = 0; x < keep_w; ++x)
            cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                std::move(cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(x)]);
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
    return true;
}

Value Grid::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Value();
    return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Grid::set(int x, int y, Value value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        std::move(value);
}

void Grid::add(int x, int y, const Value& value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Value& cell = cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    if (cell.is_number() && value.is_number()) {
        cell = Value(cell.number() + value.number());
    } else if (cell.is_text() && value.is_text()) {
        cell = Value(cell.text() + value.text());
    }
}

void Grid::clear(const Value& value) { std::fill(cells_.begin(), cells_.end(), value); }

bool Grid::value_exists(int x1, int y1, int x2, int y2, const Value& value) const {
    return value_position(x1, y1, x2, y2, value).has_value();
}

std::optional<std::pair<int, int>> Grid::value_position(int x1, int y1, int x2, int y2, const Value& value) const {
    // The corners are put in order first and clipped second. A region wholly outside gives an
    // empty range: in a grid 4 wide, x from 9 to 6 gives left 6 and right 3, so the loops do not
    // run.
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width_ - 1);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height_ - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] ==
                value)
                return std::pair{x, y};
    return std::nullopt;
}

std::string Grid::write() const {
    std::string out = "G(" + std::to_string(width_) + ',' + std::to_string(height_) + ':';
    std::string cell;
    for (std::size_t i = 0; i < cells_.size();) {
        // Runs are joined with identical and not ==, so values that differ in their bits are never
        // merged. They cross row ends, since the cells are one flat sequence.
        std::size_t run = 1;
        while (i + run < cells_.size() && identical(cells_[i + run], cells_[i])) ++run;
        cell.clear();
        write_value(cell, cells_[i]);
        if (i) out += ',';
        std::string counted = cell + '*' + std::to_string(run);
        // The counted form is used only when it is shorter than the cells with their commas. Three
        // zeros give "0*3", 3 characters against 5; two zeros tie at 3 and stay "0,0".
        if (counted.size() < run * cell.size() + (run - 1)) {
            out += counted;
        } else {
            for (std::size_t k = 0; k < run; ++k) {
                if (k) out += ',';
                out += cell;
            }
        }
        i += run;
    }
    out += ')';
    return out;
}

std::optional<Grid> Grid::read(std::string_view text) {
    Reader r(text);
    if (!r.eat("G(")) return std::nullopt;
    auto w = r.count(kMaxCells);
    if (!w || !r.eat(',')) return std::nullopt;
    auto h = r.count(kMaxCells);
    // The size is checked before the grid is built: the constructor turns a refused size into an
    // empty grid, and "G(2000,2000:)" would then read as one.
    if (!h || !r.eat(':') || !size_fits(*w, *h)) return std::nullopt;
    Grid g(static_cast<int>(*w), static_cast<int>(*h));
    std::size_t total = g.cells_.size(), filled = 0;
    while (filled < total) {
        if (filled && !r.eat(',')) return std::nullopt;
        auto v = r.value();
        if (!v) return std::nullopt;
        std::size_t n = 1;
        if (r.eat('*')) {
            // The cells still open are the limit, so fill_n cannot run past the end. In
            // "G(2,2:1,0*4)" 3 cells are left after the 1, and the count of 4 is refused.
            auto c = r.count(static_cast<long long>(total - filled));
            if (!c || *c < 1) return std::nullopt;
            n = static_cast<std::size_t>(*c);
        }
        std::fill_n(g.cells_.begin() + static_cast<std::ptrdiff_t>(filled), n, *v);
        filled += n;
    }
    // A cell too many is caught here, since its comma stands where the bracket must be; a cell too
    // few fails in the loop at the missing comma.
    if (!r.eat(')') || !r.at_end()) return std::nullopt;
    return g;
}

bool identical(const Grid& a, const Grid& b) {
    // The sides must be compared as well: a 2 by 3 and a 3 by 2 grid can hold the same cell
    // sequence.
    return a.width_ == b.width_ && a.height_ == b.height_ && all_identical(a.cells_, b.cells_);
}

}  // namespace pelg
