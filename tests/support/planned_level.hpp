#pragma once
// What a played level's plan names, and the check that every one of those kinds exists
// and was never skipped: the worlds' whole-level tests share them.
#include <gtest/gtest.h>

#include <set>

#include "plans/plan_feed.hpp"
#include "platform/runtime/kind.hpp"
#include "state/plan_globals.hpp"

namespace pelg::test {

// Adds every kind number the current level plan holds.
inline void add_plan_kinds(std::set<int>& named) {
    const Grid& plan = plan_globals().level_plan;
    for (int col = 0; col < plan.width(); ++col)
        for (int lane = 0; lane < plan.height(); ++lane)
            if (plan.get(col, lane).is_number() && plan.get(col, lane).number() >= 0)
                named.insert(static_cast<int>(plan.get(col, lane).number()));
}

// Every named kind is registered and the plan skipped none of them.
inline void expect_kinds_exist_and_none_skipped(const std::set<int>& named) {
    for (int k : named) {
        SCOPED_TRACE(k);
        EXPECT_NE(kinds().find(static_cast<KindNumber>(k)), nullptr);
        EXPECT_EQ(plans::skipped_count(k), 0);
    }
}

}  // namespace pelg::test
