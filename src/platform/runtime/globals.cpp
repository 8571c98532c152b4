/*
 * Looks up globals by name in one sorted map and reads or writes them through the closures stored
 * with each entry. Text from a script is parsed and range-checked before it reaches the setter,
 * while a direct set skips both. A check can only be attached to a name already added, and adding
 * that name again drops it.
 */
#include "platform/runtime/globals.hpp"

#include <charconv>
#include <cmath>

namespace pelg {

void GlobalTable::add_container(std::string name, std::function<std::size_t()> size) {
    GlobalAccess a;
    // The size is asked for at each read, so what the callable refers to must outlive the entry.
    a.get = [size = std::move(size)] { return Value(static_cast<double>(size())); };
    a.container = true;
    entries_[std::move(name)] = std::move(a);
}

std::optional<Value> GlobalTable::get(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.get();
}

bool GlobalTable::set(std::string_view name, const Value& v) {
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.set) return false;
    it->second.set(v);
    return true;
}

bool GlobalTable::set_check(std::string_view name, std::function<bool(double)> check) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    it->second.check = std::move(check);
    return true;
}

bool GlobalTable::set_from_text(std::string_view name, std::string_view text, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    auto it = entries_.find(name);
    if (it == entries_.end()) return refuse("there is no such global");
    if (!it->second.set) return refuse("it cannot be written");
    // The current value's kind picks the branch; flags read as 1 or 0, so they take numbers too.
    if (it->second.get().is_number()) {
        double d = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
        // The whole text must parse: "12x" stops at the x and is refused, as is an empty text.
        if (ec != std::errc() || p != text.data() + text.size()) return refuse("it takes a number");
        // from_chars accepts "inf" and "nan", so they are stopped here.
        if (!std::isfinite(d)) return refuse("it takes a finite number");
        if (it->second.check && !it->second.check(d)) return refuse("the value is out of its range");
        it->second.set(Value(d));
    } else {
        it->second.set(Value(std::string(text)));
    }
    return true;
}

std::vector<std::string> GlobalTable::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : entries_) out.push_back(k);
    return out;
}

std::string GlobalTable::format_number(double d) {
    // Whole values print without exponent, 100000 as "100000"; the bound keeps the cast within
    // long long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
        return std::string(buf, p);
    }
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, p);
}

GlobalTable& globals() {
    static GlobalTable table;
    return table;
}

}  // namespace pelg
