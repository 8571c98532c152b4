/*
 * Checks the angle helpers against small tables of inputs and expected degrees: wrapping into [0,
 * 360), directions between two points in both ranges, snapping to the four axis headings, the gap
 * between two angles, and the x and y parts of a length in a heading. Angles are in degrees, with
 * 90 pointing up while y grows downwards. Comparisons are exact except where sine and cosine leave
 * rounding behind.
 */
#include "platform/runtime/angles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pelg::test {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(Angles, WrappingGivesZeroUpToBelowThreeHundredSixty) {
    const struct {
        double in, out;
    } cases[] = {{0, 0},    {359.5, 359.5}, {360, 0},          {-90, 270},
                 {450, 90}, {-360, 0},      {-720.25, 359.75}, {1e-300, 1e-300}};
    // -720.25 needs three full turns added: -720.25 + 1080 = 359.75, which a double holds exactly,
    // so plain equality will do.
    for (const auto& c : cases) EXPECT_EQ(wrap_360(c.in), c.out) << c.in;
    // A remainder a hair below zero would round up to 360 itself: it is 0 instead.
    EXPECT_EQ(wrap_360(-1e-300), 0);
    EXPECT_EQ(wrap_360(inf), inf);
    EXPECT_TRUE(std::isnan(wrap_360(std::nan(""))));
}

TEST(Angles, DirectionsRunCounterclockwiseWithYGrowingDown) {
    const struct {
        double dx, dy, d360, d180;
    } cases[] = {{1, 0, 0, 0},    {0, -1, 90, 90},    {-1, 0, 180, -180}, {0, 1, 270, -90},
                 {1, -1, 45, 45}, {-1, -1, 135, 135}, {-1, 1, 225, -135}, {1, 1, 315, -45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // The start point is off the origin, so a result that ignored it would fail.
        EXPECT_EQ(direction_360(10, 20, 10 + c.dx, 20 + c.dy), c.d360);
        EXPECT_EQ(direction_pm180(10, 20, 10 + c.dx, 20 + c.dy), c.d180);
    }
}

TEST(Angles, TheDirectionToThePointItselfIsZeroAndAHairBelowTheAxisWrapsToZero) {
    EXPECT_EQ(direction_360(5, 5, 5, 5), 0);
    // -0.0 equals 0 in a comparison, so the sign bit needs a check of its own.
    EXPECT_FALSE(std::signbit(direction_360(5, 5, 5, 5)));
    EXPECT_EQ(direction_pm180(5, 5, 5, 5), 0);
    // Straight left: -180 as atan2 gives it, 180 in [0, 360); a hair above the axis it is 180.
    EXPECT_EQ(direction_pm180(0, 0, -1, 0), -180);
    EXPECT_EQ(direction_360(0, 0, -1, 0), 180);
    EXPECT_EQ(direction_pm180(0, 1e-300, -1, 0), 180);
    // A point a hair below the axis to the right: just under 360 turns into [0, 360) as 0.
    const double d = direction_360(0, 0, 1e300, 1e-20);
    EXPECT_GE(d, 0);
    EXPECT_LT(d, 360);
}

TEST(Angles, AxisHeadingsSnapWithBoundariesGoingCounterclockwise) {
    const struct {
        double angle, heading;
    } cases[] = {{0, 0},       {44.9, 0}, {45, 90},   {134.9, 90}, {135, 180},   {224.9, 180}, {225, 270},
                 {314.9, 270}, {315, 0},  {359.9, 0}, {-45, 0},    {-45.1, 270}, {405, 90},    {720, 0}};
    // A boundary belongs to the heading after it: -45 is 315 and snaps to 0, while -45.1 is 314.9
    // and still gives 270.
    for (const auto& c : cases) EXPECT_EQ(axis_heading_360(c.angle), c.heading) << c.angle;
    EXPECT_EQ(axis_heading_360(std::nan("")), 270);
    EXPECT_EQ(axis_heading_360(inf), 0);
}

TEST(Angles, TheGapBetweenTwoAnglesGoesTheShortWayRound) {
    const struct {
        double a, b, gap;
    } cases[] = {{0, 0, 0}, {10, 350, 20}, {350, 10, 20}, {0, 180, 180}, {180, 0, 180}, {90, 270, 180}, {359, 0, 1}};
    // 10 and 350 differ by 340, so the short way is 360 - 340 = 20.
    for (const auto& c : cases) EXPECT_EQ(gap_180(c.a, c.b), c.gap) << c.a << " " << c.b;
}

TEST(Angles, LengthsInAHeadingPointUpForNinetyDegrees) {
    EXPECT_DOUBLE_EQ(lengthdir_x(128, 0), 128);
    // The sine and cosine of a rounded multiple of pi can miss zero slightly, and EXPECT_DOUBLE_EQ
    // allows almost nothing near zero.
    EXPECT_NEAR(lengthdir_y(128, 0), 0, 1e-12);
    EXPECT_NEAR(lengthdir_x(128, 90), 0, 1e-12);
    EXPECT_DOUBLE_EQ(lengthdir_y(128, 90), -128);
    EXPECT_DOUBLE_EQ(lengthdir_x(128, 180), -128);
    EXPECT_DOUBLE_EQ(lengthdir_y(128, 270), 128);
}

}  // namespace
}  // namespace pelg::test
