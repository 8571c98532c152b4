#pragma once
// Numbers as text, exactly: the shortest digits that read back as the same 64-bit real,
// and the reading of such a text. Shared by the INI document and the containers' text form.
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/value.hpp"

namespace pelg {

// The shortest text that reads back bit-exact: "5", "0.1", "-0", "1e+21", "5e-324";
// infinities as "inf" and "-inf", any NaN as "nan".
std::string format_real(double d);

// Reads a whole text as a number (no surrounding blanks, no leading "+"): what
// format_real writes, and also plain decimals such as "1.000000" or ".5", "infinity" and
// "nan". Nothing when the text is not a number or lies outside the range of a real.
std::optional<double> parse_real(std::string_view text);

// The same value to the last bit, except that every NaN is the same as every other NaN.
// Unlike ==, this tells -0 from 0 and finds a NaN equal to itself.
bool identical(const Value& a, const Value& b);

// A total order on values for sorting and map keys: numbers before texts, numbers by
// value with every NaN after every other number (0 and -0 are one key), texts bytewise.
struct ValueOrder {
    bool operator()(const Value& a, const Value& b) const;
};

}  // namespace pelg
