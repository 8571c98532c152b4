// The endless enemy stats in a running endless scene: an enemy carries its story row in
// its first frame and the endless row of its kind's stage level plus the difficulty from
// the next on, with its life bar full, its shown level the stage level and the slots the
// row does not write kept; what it gives when defeated follows from that row.
#include "foes/arcade_enemy_stats.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/controller.hpp"
#include "endless/endless_stages.hpp"
#include "foes/enemy.hpp"
#include "game/game.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/arcade_plan.hpp"
#include "platform/runtime/platform.hpp"
#include "state/endless_globals.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::foes::test {
namespace {

class ArcadeEnemyStats : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks hooks = game_hooks();
        hooks.first_scene = scene::level_arcade;
        game_ = std::make_unique<pelg::test::Game>(Options{}, std::move(hooks));
        game_->step();
    }
    // A stage of the meadows for a hero of `level` at endless difficulty `d`, and one enemy
    // of `kind` made in it, far from the hero.
    Enemy* stage_enemy(double level, double d, KindNumber kind) {
        progression_globals().level = level;
        endless_globals().arcade_difficulty = d;
        plans::generate_arcade_plan(scene::level_meadow);
        // The stage change sweeps the board first.
        while (stages() && stages()->fade_tile == 1) game_->step();
        return static_cast<Enemy*>(game_->rt().create(kind, 64, 960));
    }
    static endless::EndlessStages* stages() {
        board::Controller* c = board::controller();
        return c ? c->life<endless::EndlessStages>() : nullptr;
    }
    std::unique_ptr<pelg::test::Game> game_;
};

TEST_F(ArcadeEnemyStats, TakeTheRowOfTheKindsStageLevelPlusTheDifficultyOneFrameAfterCreation) {
    struct Case {
        const char* what;
        double hero_level, difficulty;
        KindNumber kind;
        double shown_level, attack, energy, agility, experience;
        KindNumber drop1;
        double drop1_no;
    };
    const Case cases[] = {
        {"slime, row 4", 1, 3, kind::enemy_slime, 1, 1, 15, 6, 33, kind::jewel, 6},
        {"midboss, row 10", 1, 3, kind::midboss_slime, 7, 2, 20, 12, 25, kind::middle_jewel, 4},
        {"no entry at difficulty 1, row 2", 1, 1, kind::enemy_bear, 1, 1, 10, 4, 38, kind::jewel, 4},
        {"same entry at difficulty 1, row 3", 2, 1, kind::enemy_slime, 2, 1, 12, 5, 35, kind::jewel, 5},
        {"same entry at difficulty 5, row 7", 2, 5, kind::enemy_slime, 2, 2, 15, 9, 29, kind::jewel, 9},
        {"row 41 is the last", 30, 5, kind::midboss_slime, 36, 10, 300, 32, 5, kind::big_jewel, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy* e = stage_enemy(c.hero_level, c.difficulty, c.kind);
        ASSERT_NE(e, nullptr);
        const Id id = e->id();
        // Its first frame: the story row, no stage level yet.
        EXPECT_EQ(e->arcade_level, 1);
        game_->step();
        e = static_cast<Enemy*>(game_->rt().find(id));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->level, c.shown_level);
        EXPECT_EQ(e->arcade_level, c.shown_level);
        EXPECT_EQ(e->attack, c.attack);
        EXPECT_EQ(e->energy, c.energy);
        EXPECT_EQ(e->max_energy, c.energy);
        EXPECT_EQ(e->lost_energy, c.energy);  // the life bar starts full
        EXPECT_EQ(e->agility, c.agility);
        EXPECT_EQ(e->experience, c.experience);
        EXPECT_EQ(e->item[0], c.drop1);
        EXPECT_EQ(e->item_no[0], c.drop1_no);
        e->destroy();
        game_->step();
    }
}

TEST_F(ArcadeEnemyStats, RowsFromTwentyOnKeepTheSecondDropAndEveryRowKeepsTheThird) {
    Enemy* low = stage_enemy(1, 3, kind::enemy_slime);
    ASSERT_NE(low, nullptr);
    const double third_kind = low->item[2], third_no = low->item_no[2];
    game_->step();
    EXPECT_EQ(low->item[1], kind::heart);
    EXPECT_EQ(low->item_no[1], 2);
    EXPECT_EQ(low->item[2], third_kind);
    EXPECT_EQ(low->item_no[2], third_no);
    low->destroy();

    Enemy* high = stage_enemy(20, 3, kind::enemy_slime);  // row 23
    ASSERT_NE(high, nullptr);
    const double second_kind = high->item[1], second_no = high->item_no[1];
    game_->step();
    EXPECT_EQ(high->energy, 64);
    EXPECT_EQ(high->item[0], kind::big_jewel);
    EXPECT_EQ(high->item_no[0], 7);
    EXPECT_EQ(high->item[1], second_kind);
    EXPECT_EQ(high->item_no[1], second_no);
}

TEST_F(ArcadeEnemyStats, DefeatedTheyGiveTheExperienceOfTheirEndlessRow) {
    // The slime of a level 1 hero's stage stands level with him: its row's 33 in full.
    Enemy* e = stage_enemy(1, 3, kind::enemy_slime);
    ASSERT_NE(e, nullptr);
    game_->step();
    progression_globals().experience = 0;
    e->energy = 0;
    game_->step();
    EXPECT_EQ(progression_globals().experience, 33);
}

}  // namespace
}  // namespace pelg::foes::test
