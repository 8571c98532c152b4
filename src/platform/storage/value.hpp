#pragma once
// A game value: a 64-bit real or a text, as the containers, the save file and the
// global state table hold them.
#include <compare>
#include <string>
#include <string_view>
#include <variant>

namespace pelg {

class Value {
public:
    Value() : v_(0.0) {}
    Value(double d) : v_(d) {}
    Value(int i) : v_(static_cast<double>(i)) {}
    Value(long long i) : v_(static_cast<double>(i)) {}
    Value(bool b) : v_(b ? 1.0 : 0.0) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}

    bool is_number() const { return std::holds_alternative<double>(v_); }
    bool is_text() const { return std::holds_alternative<std::string>(v_); }

    // The number, or 0 for a text.
    double number() const { return is_number() ? std::get<double>(v_) : 0.0; }
    // The text, or an empty text for a number.
    const std::string& text() const {
        static const std::string empty;
        return is_text() ? std::get<std::string>(v_) : empty;
    }

    // Numbers order before texts; numbers by value, texts bytewise.
    friend bool operator==(const Value&, const Value&) = default;
    friend std::strong_ordering operator<=>(const Value& a, const Value& b) {
        if (a.is_number() != b.is_number())
            return a.is_number() ? std::strong_ordering::less : std::strong_ordering::greater;
        if (a.is_number()) {
            double x = a.number(), y = b.number();
            if (x < y) return std::strong_ordering::less;
            if (y < x) return std::strong_ordering::greater;
            return std::strong_ordering::equal;
        }
        int c = a.text().compare(b.text());
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    std::variant<double, std::string> v_;
};

}  // namespace pelg
