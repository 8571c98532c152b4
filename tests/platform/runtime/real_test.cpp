/*
 * Checks how reals behave at their edges: comparisons that forgive the error of repeated addition,
 * a round_up that forgives nothing, and writes of doubles into integer fields. The last test
 * drives FieldAccess, Id::from_value and set_field from one table, so the three routes meet the
 * same inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/entity.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/real.hpp"

namespace pelg::test {
namespace {

// Ten additions of 0.1 give 0.9999999999999999 in doubles, so a plain >= would need an eleventh
// step.
TEST(Real, FractionGrownByTenthsReachesOneOnTheTenthStep) {
    double f = 0;
    int steps = 0;
    while (!real_ge(f, 1.0)) {
        f += 0.1;
        ++steps;
    }
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(real_eq(f, 1.0));
    EXPECT_FALSE(real_lt(f, 1.0));
}

// 50 * 1.1 is 55.00000000000001 as a double, so the result is 56 and not 55.
TEST(Real, RoundingUsesThePlainDoubleProduct) {
    EXPECT_EQ(round_up(50 * 1.1), 56);
    EXPECT_EQ(round_up(100 * 1.1), 111);
}

// An entity with fields of the integer types kinds hold (a direction, a colour).
struct Counted : Entity {
    int dir = 0;
    std::uint32_t colour = 0;
    long long count = 0;
};

TEST(Real, AFieldOrIdWrittenFromAnyRealHoldsItWithinItsType) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double written;
        int dir;
        std::uint32_t colour;
        long long count;
        std::uint64_t id;
    };
    // The fraction is cut towards zero, and a value past a field's range stops at its end: 5e9 in
    // an int gives the largest int. Ids differ: -2.5 and 1e300 give 0, not the nearest id.
    const Case cases[] = {
        {3.7, 3, 3, 3, 3},
        {-2.5, -2, 0, -2, 0},
        {1e300, std::numeric_limits<int>::max(), 0xFFFFFFFFu, 9200000000000000000LL, 0},
        {-1e300, std::numeric_limits<int>::min(), 0, -9200000000000000000LL, 0},
        {5e9, std::numeric_limits<int>::max(), 0xFFFFFFFFu, 5000000000LL, 5000000000ULL},
        {inf, std::numeric_limits<int>::max(), 0xFFFFFFFFu, 9200000000000000000LL, 0},
        {nan, 0, 0, 0, 0},
    };
    const FieldAccess dir = field("dir", &Counted::dir);
    const FieldAccess colour = field("colour", &Counted::colour);
    const FieldAccess count = field("count", &Counted::count);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Counted e;
        dir.set(e, Value(c.written));
        colour.set(e, Value(c.written));
        count.set(e, Value(c.written));
        EXPECT_EQ(e.dir, c.dir);
        EXPECT_EQ(e.colour, c.colour);
        EXPECT_EQ(e.count, c.count);
        EXPECT_EQ(Id::from_value(c.written).v, c.id);
        // The built-in colour of a picture is held the same way.
        ASSERT_TRUE(e.set_field("image_blend", Value(c.written)));
        EXPECT_EQ(e.image_blend, c.colour);
    }
}

}  // namespace
}  // namespace pelg::test
