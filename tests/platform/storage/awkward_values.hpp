/*
 * Builds lists of texts and numbers, and one that joins them, for tests that write values out and
 * read them back. Each call returns a fresh vector that the caller may change.
 */
#pragma once
// Values that tend to break text forms: every character the formats give a meaning to,
// bytes outside printable ASCII, and reals at the edges of what a double holds.
#include <limits>
#include <string>
#include <vector>

#include "platform/storage/value.hpp"

namespace pelg::test {

inline std::vector<Value> awkward_texts() {
    using namespace std::string_literals;
    // The s suffix matters: it keeps all ten bytes of "nul\0inside", where a plain literal would
    // stop after "nul".
    return {
        ""s,
        " "s,
        "  padded  "s,
        "="s,
        "a=b=c"s,
        "\"quoted\""s,
        "\""s,
        "'"s,
        "it's"s,
        "#"s,
        ";"s,
        "; not a comment"s,
        "[Section]"s,
        "\\"s,
        "\\n"s,
        "C:\\path\\"s,
        "line\nbreak"s,
        "\r\n"s,
        "\r"s,
        "\ttab"s,
        "nul\0inside"s,
        "\0"s,
        "\x01\x1f\x7f"s,
        "caf\xC3\xA9"s,
        "\xE6\x97\xA5\xE6\x9C\xAC"s,
        "\xF0\x9F\x92\x8E"s,
        "\xFF\xFE broken utf-8 \xC3"s,
        "%"s,
        "%41"s,
        "%zz"s,
        ","s,
        ":"s,
        ")"s,
        "*"s,
        "M()"s,
        "L(1)"s,
        "G(1,1:0)"s,
        "5"s,
        "0101"s,
        "-0"s,
        "nan"s,
        "inf"s,
        "ERROR"s,
    };
}

inline std::vector<Value> awkward_numbers() {
    using L = std::numeric_limits<double>;
    // Plain == is a weak check for some of these: NaN differs from itself, and -0.0 equals 0.0.
    // The literal 9007199254740993.0 is 2^53 + 1, which a double rounds to 9007199254740992.
    return {
        0.0,
        -0.0,
        1.0,
        -1.0,
        0.1,
        1.0 / 3.0,
        2.0 / 3.0,
        1e21,
        1e-7,
        123456789012345678.0,
        9007199254740993.0,
        L::max(),
        L::lowest(),
        L::min(),
        L::denorm_min(),
        -L::denorm_min(),
        L::epsilon(),
        L::infinity(),
        -L::infinity(),
        L::quiet_NaN(),
        54000.0,
        -4.0,
    };
}

inline std::vector<Value> awkward_values() {
    std::vector<Value> all = awkward_numbers();
    // Moving is fine because the temporary vector lives until the loop ends and nothing else uses
    // it.
    for (Value& t : awkward_texts()) all.push_back(std::move(t));
    return all;
}

}  // namespace pelg::test
