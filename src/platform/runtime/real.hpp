#pragma once
// Comparisons of game reals. A stepped fraction (0.1 a frame) must count as reaching
// its threshold on the frame it does on paper, so every comparison the game makes
// between reals allows a tolerance of 0.00001.
#include <cmath>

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

}  // namespace pelg
