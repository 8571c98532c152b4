#pragma once
// Comparisons of game reals. A stepped fraction (0.1 a frame) must count as reaching
// its threshold on the frame it does on paper, so every comparison the game makes
// between reals allows a tolerance of 0.00001.
#include <cmath>
#include <limits>
#include <type_traits>

namespace pelg {

inline constexpr double real_tolerance = 0.00001;

inline bool real_eq(double a, double b) { return std::fabs(a - b) < real_tolerance; }
inline bool real_ne(double a, double b) { return !real_eq(a, b); }
inline bool real_lt(double a, double b) { return a < b - real_tolerance; }
inline bool real_gt(double a, double b) { return a > b + real_tolerance; }
inline bool real_le(double a, double b) { return !real_gt(a, b); }
inline bool real_ge(double a, double b) { return !real_lt(a, b); }

// Rounding of game numbers rounds the plain double product: 50 x 1.1 rounds up to 56.
inline double round_up(double v) { return std::ceil(v); }
// Nearest whole number, halves away from zero.
inline double round_nearest(double v) { return std::round(v); }

// A real as a whole number for counting or showing: held within the range of `long long`
// first (NaN gives 0), so that no stored or computed amount overflows the conversion.
inline long long whole_of(double v) {
    if (!(v == v)) return 0;
    constexpr double lo = -9.2e18, hi = 9.2e18;  // within what a long long holds
    return static_cast<long long>(v < lo ? lo : v > hi ? hi : v);
}

// A real as a whole number of an integer type: `whole_of`, then held within that type's
// range, so that a field written by name (a script's create) never overflows it.
template <class T>
T whole_as(double v) {
    static_assert(std::is_integral_v<T>);
    const long long w = whole_of(v);
    if constexpr (std::is_signed_v<T>) {
        if (w < static_cast<long long>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
        if (w > static_cast<long long>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    } else {
        if (w < 0) return 0;
        if (static_cast<unsigned long long>(w) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
    }
    return static_cast<T>(w);
}

}  // namespace pelg
