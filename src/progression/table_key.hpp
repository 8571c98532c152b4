#pragma once
// Game numbers used as keys into the data tables. The globals are reals; a key counts
// when it is a whole number (within the game's real tolerance) inside the table, so a
// damaged save never reads outside one.
#include <cmath>
#include <optional>

#include "platform/runtime/real.hpp"

namespace pelg::progression {

// The key as a row number from 0 to count - 1, or nothing.
inline std::optional<int> table_key(double value, int count) {
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::round(value);
    if (!real_eq(value, whole) || whole < 0 || whole >= count) return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace pelg::progression
