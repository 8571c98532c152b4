#pragma once
// The game's angles: degrees, counterclockwise, with y growing down the screen. Every helper
// that gives an angle says its range in its name: `_360` is [0, 360), `_pm180` is from -180 to
// 180 as atan2 gives it, and `_180` is a gap from 0 to 180.
#include <cmath>
#include <numbers>

namespace pelg {

// Degrees from radians, rounded as the game always has: times 180, then over pi.
inline double degrees_of(double radians) { return radians * 180 / std::numbers::pi; }

// An angle brought into [0, 360); a value that is not finite comes back as it is.
inline double wrap_360(double degrees) {
    if (!std::isfinite(degrees)) return degrees;
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360;
    if (a >= 360) a = 0;  // a tiny negative remainder rounds up to 360 itself
    return a;
}

// The direction from one point to another from -180 to 180, as atan2 gives it: straight left
// is -180 (the height difference is -0 there), and from a point to itself it is -0.
inline double direction_pm180(double x1, double y1, double x2, double y2) {
    return degrees_of(std::atan2(-(y2 - y1), x2 - x1));
}

// The direction from one point to another in [0, 360); from a point to itself, 0.
inline double direction_360(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    return wrap_360(direction_pm180(x1, y1, x2, y2));
}

// The axis heading nearest an angle of any range: 0, 90, 180 or 270; a boundary angle goes to
// the next heading counterclockwise (45 gives 90, 315 gives 0). An angle that is not a number
// gives 270, an infinite one 0.
inline double axis_heading_360(double degrees) {
    const double a = wrap_360(degrees);
    if (a < 45 || a >= 315) return 0;
    if (a < 135) return 90;
    if (a < 225) return 180;
    return 270;
}

// How far apart two angles of [0, 360) are, the short way round: [0, 180].
inline double gap_180(double a, double b) { return std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0); }

// The point `length` pixels from the origin in a heading.
inline double lengthdir_x(double length, double heading) { return length * std::cos(heading * std::numbers::pi / 180); }
inline double lengthdir_y(double length, double heading) {
    return -length * std::sin(heading * std::numbers::pi / 180);
}

// Turns the point (x, y) about the origin counterclockwise on the screen (y grows downward) by
// `degrees`, as pictures are turned; no turn gives the point back exactly.
inline void turn_on_screen(double x, double y, double degrees, double& out_x, double& out_y) {
    if (degrees == 0) {
        out_x = x;
        out_y = y;
        return;
    }
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    out_x = x * c + y * s;
    out_y = -x * s + y * c;
}

}  // namespace pelg
