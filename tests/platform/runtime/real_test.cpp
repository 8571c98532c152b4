#include <gtest/gtest.h>

#include "platform/runtime/real.hpp"

namespace pelg::test {
namespace {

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

TEST(Real, RoundingUsesThePlainDoubleProduct) {
    EXPECT_EQ(round_up(50 * 1.1), 56);
    EXPECT_EQ(round_up(100 * 1.1), 111);
}

}  // namespace
}  // namespace pelg::test
