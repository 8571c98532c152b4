/*
 * Turns reals into text and back without loss through std::to_chars and std::from_chars, and
 * compares values by bit pattern or by a strict ordering.
 */
#include "platform/storage/real_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace pelg {

std::string format_real(double d) {
    // to_chars can write a sign before a NaN, so they all get one spelling here.
    if (std::isnan(d)) return "nan";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::optional<double> parse_real(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double d = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, d);
    // A leftover tail, such as the x in "5x", makes the whole text fail.
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return d;
}

bool identical(const Value& a, const Value& b) {
    if (a.is_number() != b.is_number()) return false;
    if (a.is_text()) return a.text() == b.text();
    double x = a.number(), y = b.number();
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

bool ValueOrder::operator()(const Value& a, const Value& b) const {
    if (a.is_number() != b.is_number()) return a.is_number();
    if (a.is_text()) return a.text() < b.text();
    double x = a.number(), y = b.number();
    // A NaN x goes before nothing, which makes two NaNs equivalent.
    if (std::isnan(x)) return false;
    if (std::isnan(y)) return true;
    return x < y;
}

}  // namespace pelg
