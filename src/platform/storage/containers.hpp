#pragma once
// The game's containers: a map, a list and a grid of values, each with a one-line text
// form that reads back into an equal container (the save file stores them that way).
//
// The text form is printable ASCII on one line and never holds a double quote or a
// backslash, so it passes through the INI document unescaped:
//   map   M('LEVEL':5,'NAME':'Ann%27s')     keys and values, in key order
//   list  L(1,-0,'x',inf,nan)
//   grid  G(3,2:0*5,'x')                    width, height, then the cells row by row;
//                                           "v*n" stands for n cells of v
// A number is its shortest exact digits ("0.1", "-0", "1e+21", "inf", "-inf", "nan");
// a text is quoted with ' and every byte outside printable ASCII, and ' % " \, is
// written as %HH. The first letter says which container it is, so a map's text never
// reads as a list. Reading is strict (no blanks, no trailing text) and bounded: a grid
// holds at most Grid::kMaxCells cells.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/real_text.hpp"
#include "platform/storage/value.hpp"

namespace pelg {

// A source of random whole numbers from lo to hi, both included.
using RandomInt = std::function<int(int lo, int hi)>;

class Map {
public:
    using Storage = std::map<Value, Value, ValueOrder>;

    // Sets the value of a key, adding the key when it is new.
    void set(const Value& key, Value value);
    // The value of a key, or the fallback when the key is absent.
    Value get(const Value& key, const Value& fallback = Value()) const;
    // The stored value, or null when the key is absent.
    const Value* find(const Value& key) const;
    bool exists(const Value& key) const;
    // Removes a key; false when it was absent.
    bool erase(const Value& key);
    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    // In key order: numbers first (ascending), then texts (bytewise).
    Storage::const_iterator begin() const { return entries_.begin(); }
    Storage::const_iterator end() const { return entries_.end(); }

    std::string write() const;
    static std::optional<Map> read(std::string_view text);

    // Equal keys with equal values (values compared with ==, so NaN is unequal to itself).
    friend bool operator==(const Map&, const Map&) = default;
    // The same keys and values to the last bit (see identical for values).
    friend bool identical(const Map& a, const Map& b);

private:
    Storage entries_;
};

class List {
public:
    List() = default;
    explicit List(std::vector<Value> values) : values_(std::move(values)) {}

    void add(Value value);
    // Inserts before position pos (0 to size); out of range: nothing happens, false.
    bool insert(int pos, Value value);
    // Removes the entry at index; out of range: nothing happens, false.
    bool remove(int index);
    // Replaces the entry at index; out of range: nothing happens, false.
    bool set(int index, Value value);
    // The index of the first entry equal (==) to the value, or -1.
    int find_index(const Value& value) const;
    // The entry at index, or 0 when out of range.
    Value find_value(int index) const;
    int size() const { return static_cast<int>(values_.size()); }
    bool empty() const { return values_.empty(); }
    void clear() { values_.clear(); }
    // Puts the entries in a random order drawn from random(lo, hi); a value outside the
    // asked range is clamped into it.
    void shuffle(const RandomInt& random);
    // Numbers before texts, numbers by value (NaN last), texts bytewise; equal entries
    // keep their order. Descending is the exact reverse of that order.
    void sort(bool ascending = true);

    const std::vector<Value>& values() const { return values_; }
    std::vector<Value>::const_iterator begin() const { return values_.begin(); }
    std::vector<Value>::const_iterator end() const { return values_.end(); }

    std::string write() const;
    static std::optional<List> read(std::string_view text);

    friend bool operator==(const List&, const List&) = default;
    friend bool identical(const List& a, const List& b);

private:
    std::vector<Value> values_;
};

class Grid {
public:
    // The largest number of cells a grid holds.
    static constexpr long long kMaxCells = 1LL << 20;

    Grid() = default;
    // A grid of 0s; a negative or too large size gives an empty grid.
    Grid(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Changes the size, keeping every cell that is inside both the old and the new size;
    // new cells hold 0. A negative or too large size changes nothing and gives false.
    bool resize(int width, int height);
    // The cell at (x, y), or 0 outside the grid.
    Value get(int x, int y) const;
    // Writes a cell; outside the grid nothing happens.
    void set(int x, int y, Value value);
    // Adds to a cell: a number to a number, a text appended to a text; a value of the
    // other kind, or a cell outside the grid, leaves the grid unchanged.
    void add(int x, int y, const Value& value);
    // Sets every cell to the value.
    void clear(const Value& value);
    // Whether a cell equal (==) to the value lies in the region between the corners
    // (x1, y1) and (x2, y2), both included, in any order, clipped to the grid.
    bool value_exists(int x1, int y1, int x2, int y2, const Value& value) const;
    // The first such cell, looking row by row from the top, left to right in a row.
    std::optional<std::pair<int, int>> value_position(int x1, int y1, int x2, int y2, const Value& value) const;

    std::string write() const;
    static std::optional<Grid> read(std::string_view text);

    friend bool operator==(const Grid&, const Grid&) = default;
    friend bool identical(const Grid& a, const Grid& b);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Value> cells_;  // row by row
};

}  // namespace pelg
