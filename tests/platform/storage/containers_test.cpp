/*
 * Pins down how Map, List and Grid treat awkward input: numbers mixed with texts, NaN, negative
 * zero, indexes out of range and regions that leave the grid. Each test builds its own containers
 * and judges them through their public calls, so the tests can run in any order. Bad arguments are
 * expected to show up as false, zero or a given fallback, with the container left as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/storage/containers.hpp"

namespace pelg::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Copies the keys in the order the map's own iteration yields them, so that a test can check the
// order by position.
std::vector<Value> keys_of(const Map& m) {
    std::vector<Value> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
}

TEST(Map, IteratesNumbersThenTextsInOrderWhateverTheInsertionOrder) {
    Map m;
    for (Value k : {Value("b"), Value(2), Value("a"), Value(kNaN), Value(-5), Value(""), Value(0)}) m.set(k, 1);
    std::vector<Value> keys = keys_of(m);
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys[0], Value(-5));
    EXPECT_EQ(keys[1], Value(0));
    EXPECT_EQ(keys[2], Value(2));
    // NaN is unequal even to itself, so comparing with Value(kNaN) would fail on the right key as
    // well.
    EXPECT_TRUE(std::isnan(keys[3].number()));
    EXPECT_EQ(keys[4], Value(""));
    EXPECT_EQ(keys[5], Value("a"));
    EXPECT_EQ(keys[6], Value("b"));
}

TEST(Map, SetReplacesGetFallsBackEraseRemoves) {
    Map m;
    m.set("LEVEL", 3);
    m.set("LEVEL", 4);
    m.set(-0.0, "zero");  // 0 and -0 are one key
    // Three calls to set leave two entries, because the second "LEVEL" replaced the first.
    EXPECT_EQ(m.size(), 2);
    EXPECT_EQ(m.get("LEVEL"), Value(4));
    EXPECT_EQ(m.get(0.0), Value("zero"));
    EXPECT_EQ(m.get("MISSING"), Value(0));
    EXPECT_EQ(m.get("MISSING", "ERROR"), Value("ERROR"));
    EXPECT_FALSE(m.exists(Value(4)));  // values are not keys
    EXPECT_TRUE(m.erase("LEVEL"));
    EXPECT_FALSE(m.erase("LEVEL"));
    EXPECT_FALSE(m.exists("LEVEL"));
    m.set(kNaN, 1);
    m.set(kNaN, 2);  // a NaN key is found again
    EXPECT_EQ(m.get(kNaN), Value(2));
}

TEST(List, OutOfRangeIndexesChangeNothing) {
    List l;
    l.add(1);
    l.add(2);
    // The list holds two values here. insert takes 0 up to the size, so 3 is refused and 2
    // appends, while remove and set need an element that exists.
    EXPECT_FALSE(l.insert(-1, 9));
    EXPECT_FALSE(l.insert(3, 9));
    EXPECT_TRUE(l.insert(2, 3));  // at the end
    EXPECT_TRUE(l.insert(0, 0));
    EXPECT_FALSE(l.remove(4));
    EXPECT_FALSE(l.remove(-1));
    EXPECT_FALSE(l.set(4, 9));
    EXPECT_EQ(l, List({0, 1, 2, 3}));
    // A read outside the list gives 0, which the result alone cannot tell from a stored 0.
    EXPECT_EQ(l.find_value(4), Value(0));
    EXPECT_EQ(l.find_value(-1), Value(0));
    EXPECT_TRUE(l.remove(1));
    EXPECT_EQ(l, List({0, 2, 3}));
}

TEST(List, FindIndexGivesTheFirstMatchOrMinusOne) {
    List l({Value(5), Value("5"), Value(5), Value(kNaN)});
    EXPECT_EQ(l.find_index(5), 0);
    EXPECT_EQ(l.find_index("5"), 1);
    EXPECT_EQ(l.find_index(6), -1);
    EXPECT_EQ(l.find_index(kNaN), -1);  // NaN equals nothing
}

TEST(List, SortsMixedValuesInBothDirections) {
    List l({Value("b"), Value(3), Value(kNaN), Value(-1), Value("a"), Value(3.0), Value(-0.0)});
    l.sort(true);
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l.find_value(0), Value(-1));
    EXPECT_EQ(l.find_value(1), Value(0));
    EXPECT_EQ(l.find_value(2), Value(3));
    EXPECT_EQ(l.find_value(3), Value(3));
    EXPECT_TRUE(std::isnan(l.find_value(4).number()));
    EXPECT_EQ(l.find_value(5), Value("a"));
    EXPECT_EQ(l.find_value(6), Value("b"));
    // Descending is the exact mirror of ascending: of seven values, NaN moves from index 4 to 6 -
    // 4 = 2.
    l.sort(false);
    EXPECT_EQ(l.find_value(0), Value("b"));
    EXPECT_TRUE(std::isnan(l.find_value(2).number()));
    EXPECT_EQ(l.find_value(6), Value(-1));
}

TEST(List, ShuffleIsAPermutationEvenWithABadRandomSource) {
    std::vector<Value> start;
    for (int i = 0; i < 20; ++i) start.emplace_back(i);
    unsigned state = 12345;
    // The unsigned arithmetic may wrap, and the shift drops the low bits, which repeat quickly in
    // this kind of generator. The state is captured by reference, so copies of fair all advance
    // the same sequence, and the fixed seed makes each run alike.
    RandomInt fair = [&](int lo, int hi) {
        state = state * 1103515245u + 12345u;
        return lo + static_cast<int>((state >> 8) % static_cast<unsigned>(hi - lo + 1));
    };
    // Answers outside the range it was asked for: bounds 0 and 19 give 1000, bounds 0 and 18 give
    // -1000.
    RandomInt wild = [](int lo, int hi) { return (lo + hi) % 2 ? 1000 : -1000; };
    for (const RandomInt& random : {fair, wild}) {
        List l(start);
        l.shuffle(random);
        std::vector<Value> got = l.values();
        // The start values ascend, so sorting restores them exactly if no value was lost or
        // doubled.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, start);
    }
    List l(start);
    l.shuffle(fair);
    // A shuffle that did nothing would pass the loop above; this catches it.
    EXPECT_NE(l.values(), start);
}

TEST(Grid, ResizeKeepsTheOverlapAndFillsWithZero) {
    Grid g(3, 2);
    g.set(0, 0, "a");
    g.set(2, 1, 5);
    g.set(1, 1, 7);
    // From 3 by 2 to 2 by 3: column 2 is cut, taking the 5 with it, and row 2 is new.
    ASSERT_TRUE(g.resize(2, 3));
    EXPECT_EQ(g.get(0, 0), Value("a"));
    EXPECT_EQ(g.get(1, 1), Value(7));
    EXPECT_EQ(g.get(2, 1), Value(0));  // outside now
    EXPECT_EQ(g.get(1, 2), Value(0));  // new
    ASSERT_TRUE(g.resize(3, 3));
    EXPECT_EQ(g.get(2, 1), Value(0));  // cut cells do not come back
    EXPECT_FALSE(g.resize(-1, 3));
    EXPECT_FALSE(g.resize(1 << 11, 1 << 10));
    EXPECT_EQ(g.width(), 3);
    EXPECT_EQ(g.get(0, 0), Value("a"));
}

TEST(Grid, OutsideReadsGiveZeroAndOutsideWritesAreIgnored) {
    Grid g(2, 2);
    g.clear(4);
    // In the last pair, y times the width of 2 is already 2^31, one more than a 32-bit int holds,
    // so the bounds must be checked before any index is worked out in int.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1 << 30, 1 << 30}}) {
        g.set(x, y, 9);
        g.add(x, y, 1);
        EXPECT_EQ(g.get(x, y), Value(0));
    }
    // Comparing whole grids also catches a write that lands in another cell, as (2, 0) would
    // become (0, 1) in a row-by-row layout without a check on x.
    Grid expected(2, 2);
    expected.clear(4);
    EXPECT_EQ(g, expected);
    EXPECT_EQ(Grid(-3, 2).width(), 0);
}

TEST(Grid, AddSumsNumbersAppendsTextsAndIgnoresMixedKinds) {
    Grid g(2, 1);
    g.set(1, 0, "ab");
    g.add(0, 0, 2.5);
    g.add(0, 0, 1);
    g.add(1, 0, "c");
    // A text added to a number, or a number to a text, leaves the cell alone: 2.5 + 1 stays 3.5.
    g.add(0, 0, "x");
    g.add(1, 0, 3);
    EXPECT_EQ(g.get(0, 0), Value(3.5));
    EXPECT_EQ(g.get(1, 0), Value("abc"));
}

TEST(Grid, FindsAValueInAClippedRegionGivenByAnyTwoCorners) {
    Grid g(4, 4);
    g.set(3, 1, 8);
    g.set(1, 2, 8);
    // Both cells hold 8. Row 1 is searched before row 2, so (3, 1) wins despite its larger x; the
    // next region covers only x 0 to 2 and leaves (1, 2).
    EXPECT_EQ(g.value_position(0, 0, 3, 3, 8), (std::pair{3, 1}));  // row by row
    EXPECT_EQ(g.value_position(2, 3, 0, 0, 8), (std::pair{1, 2}));  // corners swapped
    EXPECT_TRUE(g.value_exists(-10, -10, 10, 10, 8));               // clipped
    EXPECT_FALSE(g.value_exists(0, 0, 2, 1, 8));
    // Unset cells hold 0, so a region pushed back onto the corner cell instead of being left empty
    // would wrongly find one.
    EXPECT_FALSE(g.value_exists(5, 5, 9, 9, 0));  // wholly outside
    EXPECT_FALSE(Grid().value_exists(0, 0, 0, 0, 0));
}

}  // namespace
}  // namespace pelg::test
