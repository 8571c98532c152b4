/*
 * Checks that a scene table puts a scene together from its declaration and separately added parts,
 * whatever their order of arrival. `part` makes a part with one placement, whose kind number shows
 * in kinds_of where the part ended up, and with creation code that can log its owner. Rank sets
 * the order of the parts, then the owner's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/scene.hpp"

namespace pelg::test {
namespace {

// Without a log the part gets no creation code. The lambda keeps its own copy of `owner` but a
// bare pointer to the log, so the log has to live as long as the code may run.
ScenePart part(std::string owner, int rank, KindNumber kind, std::vector<std::string>* log = nullptr) {
    ScenePart p;
    p.owner = owner;
    p.rank = rank;
    p.layout.push_back(Placement{kind, 0, 0, 0, {}});
    if (log) p.creation_code = [log, owner] { log->push_back(owner); };
    return p;
}

std::vector<KindNumber> kinds_of(const SceneDef& s) {
    std::vector<KindNumber> out;
    for (const Placement& p : s.layout) out.push_back(p.kind);
    return out;
}

// A scene put together from its own layout and two parts, registered in every order:
// its placements and creation code come out the same.
TEST(SceneTable, PartsFollowTheScenesOwnLayoutByRankWhateverOrderTheyRegisterIn) {
    for (int order = 0; order < 6; ++order) {
        SceneTable table;
        std::vector<std::string> log;
        auto declare = [&] {
            SceneDef s;
            s.number = 7;
            s.layout = {Placement{1, 0, 0, 0, {}}};
            s.creation_code = [&log] { log.push_back("own"); };
            EXPECT_TRUE(table.add(std::move(s)));
        };
        auto late = [&] { table.add_part(7, part("arena", 20, 3, &log)); };
        auto early = [&] { table.add_part(7, part("board", 10, 2, &log)); };
        // The 3 * 2 * 1 = 6 orders; the table and the log are new in each round.
        const std::vector<std::function<void()>> steps[] = {
            {declare, early, late}, {declare, late, early}, {early, declare, late},
            {late, declare, early}, {early, late, declare}, {late, early, declare},
        };
        for (const auto& step : steps[order]) step();
        const SceneDef* s = table.find(7);
        ASSERT_NE(s, nullptr) << order;
        EXPECT_EQ(kinds_of(*s), (std::vector<KindNumber>{1, 2, 3})) << order;
        ASSERT_TRUE(s->creation_code) << order;
        s->creation_code();
        EXPECT_EQ(log, (std::vector<std::string>{"own", "board", "arena"})) << order;
    }
}

TEST(SceneTable, EqualRanksGoByOwnerAndAPartAloneDeclaresNothing) {
    SceneTable table;
    // "plans" is added first yet has to come second: at the equal rank of 10, "board" sorts before
    // it.
    table.add_part(4, part("plans", 10, 6));
    table.add_part(4, part("board", 10, 5));
    EXPECT_EQ(table.find(4), nullptr);
    EXPECT_EQ(table.undeclared_with_parts(), std::vector<int>{4});
    EXPECT_TRUE(table.numbers().empty());
    SceneDef s;
    s.number = 4;
    EXPECT_TRUE(table.add(s));
    // A number can be declared once; the second add is refused.
    EXPECT_FALSE(table.add(s));
    ASSERT_NE(table.find(4), nullptr);
    EXPECT_EQ(kinds_of(*table.find(4)), (std::vector<KindNumber>{5, 6}));
    EXPECT_TRUE(table.undeclared_with_parts().empty());
    EXPECT_EQ(table.numbers(), std::vector<int>{4});
}

}  // namespace
}  // namespace pelg::test
