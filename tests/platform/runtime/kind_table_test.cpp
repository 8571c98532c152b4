#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::test {
namespace {

KindInfo group_info(KindNumber n, std::string name) {
    KindInfo info;
    info.number = n;
    info.name = std::move(name);
    info.is_group = true;
    return info;
}

// A taken number or name stops the program and names both kinds; the same kind again is
// only refused.
TEST(KindTableDeathTest, ATakenNumberOrNameStopsTheProgramWithBothNames) {
#if !defined(PELG_LOUD_REGISTRATION)
    GTEST_SKIP() << "a release build refuses quietly";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    KindTable table;
    ASSERT_TRUE(table.add(group_info(7, "lantern")));
    EXPECT_FALSE(table.add(group_info(7, "lantern")));
    EXPECT_DEATH(table.add(group_info(7, "lamp")), "kind 7 `lamp`: the number is taken by `lantern`");
    EXPECT_DEATH(table.add(group_info(8, "lantern")), "kind 8 `lantern`: the name is taken by kind 7");
    EXPECT_DEATH(table.add(group_info(max_kinds, "far")), "`far` is out of range");
    ASSERT_NE(table.find("lantern"), nullptr);
    EXPECT_EQ(table.find("lantern")->number, 7);
    EXPECT_EQ(table.find(8), nullptr);
}

int first_way() { return 1; }
int other_way() { return 2; }

// A subsystem's install fills its slots; installing again at the next boot is no clash, but
// another filler of the same slot is, with the slot's name.
TEST(HookSlotDeathTest, ASlotFilledTwiceStopsTheProgramWithItsName) {
#if !defined(PELG_LOUD_REGISTRATION)
    GTEST_SKIP() << "a release build keeps the first quietly";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int (*pointer)() = nullptr;
    std::function<int()> function;
    EXPECT_TRUE(fill_slot(pointer, &first_way, "test pointer"));
    EXPECT_TRUE(fill_slot(pointer, &first_way, "test pointer"));
    EXPECT_TRUE(fill_slot(function, &first_way, "test function"));
    EXPECT_TRUE(fill_slot(function, &first_way, "test function"));
    EXPECT_DEATH(fill_slot(pointer, &other_way, "test pointer"), "the hook test pointer is filled twice");
    EXPECT_DEATH(fill_slot(function, &other_way, "test function"), "the hook test function is filled twice");
    EXPECT_EQ(pointer(), 1);
    EXPECT_EQ(function(), 1);
}

}  // namespace
}  // namespace pelg::test
