#include "ids/kind_ranges.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace pelg::ids::test {
namespace {

using kind::kind_range_of;
using kind::kind_ranges;

// Every kind and group this build registers, the game's and the tests' stand-ins alike,
// takes its number from one of the blocks.
TEST(KindRanges, EveryRegisteredKindLiesInABlock) {
    ASSERT_FALSE(kinds().numbers().empty());
    for (KindNumber n : kinds().numbers()) {
        const KindInfo* info = kinds().find(n);
        ASSERT_NE(info, nullptr);
        EXPECT_NE(kind_range_of(n), nullptr) << "kind " << n << " `" << info->name << "` lies in no block";
    }
}

TEST(KindRanges, TheBlocksAreInOrderWithoutOverlapAndTheTestsAreAboveTheGame) {
    for (std::size_t i = 0; i < std::size(kind_ranges); ++i) {
        SCOPED_TRACE(std::string(kind_ranges[i].owner));
        EXPECT_LE(kind_ranges[i].first, kind_ranges[i].last);
        if (i > 0) {
            EXPECT_LT(kind_ranges[i - 1].last, kind_ranges[i].first);
        }
    }
    EXPECT_EQ(kind_ranges[0].owner, "texts");
    EXPECT_EQ(kind_ranges[0].first, 0);
    EXPECT_EQ(kind_ranges[std::size(kind_ranges) - 1].owner, "tests");
    EXPECT_LT(kind_ranges[std::size(kind_ranges) - 1].last, max_kinds);
    EXPECT_EQ(kind_range_of(-1), nullptr);
    EXPECT_EQ(kind_range_of(max_kinds), nullptr);
}

// The group headers as written: each number is the texts' or lies in a block of the
// header's own subsystem, and no number or name is given twice across the headers (two
// headers that gave one number twice would build, and only clash once both kinds exist).
TEST(KindRanges, EachGroupHeaderNumbersItsKindsFromItsOwnBlocksAndNoneTwice) {
    const std::filesystem::path dir = std::filesystem::path(PELG_SOURCE_DIR) / "src" / "ids";
    const std::regex header(R"((\w+)_kinds\.hpp)");
    const std::regex line(R"(^inline constexpr KindNumber (\w+) = (\d+);)");
    std::map<KindNumber, std::string> by_number;
    std::map<std::string, std::string> by_name;
    int headers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        std::smatch h;
        if (!std::regex_match(file, h, header)) continue;
        ++headers;
        const std::string group = h[1];
        std::ifstream in(entry.path());
        std::string text;
        int numbered = 0;
        while (std::getline(in, text)) {
            std::smatch m;
            if (!std::regex_search(text, m, line)) continue;
            ++numbered;
            const std::string name = m[1];
            const KindNumber n = std::stoi(m[2]);
            const std::string where = file + ": " + name + " = " + std::to_string(n);
            const kind::KindRange* r = kind_range_of(n);
            ASSERT_NE(r, nullptr) << where << " lies in no block";
            EXPECT_TRUE(r->owner == "texts" || r->owner == group) << where << " lies in the block of " << r->owner;
            EXPECT_NE(r->owner, "tests") << where;
            auto [at, fresh] = by_number.emplace(n, where);
            EXPECT_TRUE(fresh) << where << " takes the number of " << at->second;
            auto [named, new_name] = by_name.emplace(name, where);
            EXPECT_TRUE(new_name) << where << " takes the name of " << named->second;
        }
        EXPECT_GT(numbered, 0) << file;
    }
    EXPECT_GE(headers, 10);
}

}  // namespace
}  // namespace pelg::ids::test
