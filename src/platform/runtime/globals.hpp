#pragma once
// The name-to-field table of the global state: every global that the game declares is
// listed here by name, so the automation interface and the tests can read and write
// any of them ("set control 0", "--trace-globals control,progress").
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/storage/value.hpp"

namespace pelg {

struct GlobalAccess {
    std::function<Value()> get;
    std::function<void(const Value&)> set;  // empty for read-only entries (containers)
    bool container = false;                 // a container reads as its size
    std::function<bool(double)> check;      // the values a number may take when written by name
};

class GlobalTable {
public:
    // A number, flag or text field of the state record.
    template <class T>
    void add(std::string name, T* field) {
        GlobalAccess a;
        if constexpr (std::is_same_v<T, bool>) {
            a.get = [field] { return Value(*field ? 1.0 : 0.0); };
            a.set = [field](const Value& v) { *field = v.number() != 0; };
        } else if constexpr (std::is_arithmetic_v<T>) {
            a.get = [field] { return Value(static_cast<double>(*field)); };
            a.set = [field](const Value& v) { *field = static_cast<T>(v.number()); };
        } else {
            static_assert(std::is_same_v<T, std::string>, "a global is a number, a flag or a text");
            a.get = [field] { return Value(*field); };
            a.set = [field](const Value& v) { *field = v.is_text() ? v.text() : format_number(v.number()); };
        }
        entries_[std::move(name)] = std::move(a);
    }
    // A container field: reads as its size.
    void add_container(std::string name, std::function<std::size_t()> size);

    bool has(std::string_view name) const { return entries_.count(std::string(name)) > 0; }
    std::optional<Value> get(std::string_view name) const;
    // The values a number global may take when written from a text (the automation's
    // `set`): the same ranges the game holds its stored values to. False for an unknown name.
    bool set_check(std::string_view name, std::function<bool(double)> check);
    // Writes a global from a text as the script gives it: a number where the global is a
    // number, else the text. False, with the reason in `why` when given, for an unknown or
    // read-only name, a text that is no number for a number, a number that is not finite,
    // or one outside the global's range (see set_check); the global is then unchanged.
    bool set_from_text(std::string_view name, std::string_view text, std::string* why = nullptr);
    bool set(std::string_view name, const Value& v);
    std::vector<std::string> names() const;
    void clear() { entries_.clear(); }

    static std::string format_number(double d);

private:
    std::map<std::string, GlobalAccess, std::less<>> entries_;
};

GlobalTable& globals();

}  // namespace pelg
