// The tower floors' cracks as the player meets them in scene 31: on every floor in every turn
// and mirror the spread shows every crack from the border inward, ends, and gives input
// back; a crack cut off from the border never holds the floor's input.
#include <gtest/gtest.h>

#include "board/controller.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/tower_floors.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "worlds/tower/tower_floor_features.hpp"

namespace pelg::worlds::test {
namespace {

class TowerCrackSpread : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.goto_from_menu(scene::level_tower)); }
    // Builds a floor and runs it until its spread is over and input is back; whether that
    // came within the longest spread a 6 x 6 floor can have.
    bool build_and_spread(int floor, int turn, int mirror, bool cut_off_crack = false) {
        board_globals().progress = floor;
        plans::build_tower_floor(turn, mirror);
        if (cut_off_crack) game.rt().create(kind::tower_crack, 320, 576);
        progression_globals().energy = hero::Hero::max_health();
        const int longest = 20 + 15 * 36 + 2;
        return game.step_until(
            [] {
                const board::Controller* c = board::controller();
                return c && c->timer(2) <= 0 && c->cracks_spreading == 0 && input_globals().control == 1;
            },
            longest);
    }
    int cracks(bool shown) {
        int n = 0;
        game.rt().each(kind::tower_crack, [&](Entity& e) {
            if (static_cast<TowerCrack&>(e).shown() == shown) ++n;
        });
        return n;
    }
    pelg::test::Game game;
};

TEST_F(TowerCrackSpread, ShowsEveryCrackOfEveryFloorAndGivesInputBack) {
    int floors_with_cracks = 0;
    for (int floor = 0; floor < plans::tower_floor_count; ++floor)
        for (int turn = 0; turn < 4; ++turn)
            for (int mirror = 0; mirror < 3; ++mirror) {
                SCOPED_TRACE(testing::Message() << "floor " << floor << " turn " << turn << " mirror " << mirror);
                ASSERT_TRUE(build_and_spread(floor, turn, mirror));
                EXPECT_EQ(cracks(false), 0) << "every crack is linked to the border";
                if (turn == 0 && mirror == 0 && cracks(true) > 0) ++floors_with_cracks;
            }
    EXPECT_GE(floors_with_cracks, 5);
}

TEST_F(TowerCrackSpread, ACrackCutOffFromTheBorderStaysHiddenAndInputComesBack) {
    ASSERT_TRUE(build_and_spread(0, 0, 0, true));
    EXPECT_EQ(cracks(false), 1);
    EXPECT_EQ(cracks(true), 0);
}

}  // namespace
}  // namespace pelg::worlds::test
