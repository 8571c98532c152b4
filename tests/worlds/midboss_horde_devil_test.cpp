// The endless run's Horde stage and its midboss devil: the stage places exactly one, in the
// midboss's band of the plan; neither stat table has its row, so the endless rule gives
// it the row of the hero's level + 6 plus the difficulty, in new game plus as well, with
// its own picture and its violet-to-black ramp; beaten, it wins the midboss quest and shows
// the midboss achievement, and a removal that is no defeat does neither.
#include "worlds/horde/midboss_horde_devil.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/controller.hpp"
#include "endless/arcade_tables.hpp"
#include "endless/endless_stages.hpp"
#include "frame/achievement_banner.hpp"
#include "ids/frame_kinds.hpp"
#include "game/game.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/arcade_plan.hpp"
#include "plans/plan_add.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/endless_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::worlds::test {
namespace {

class HordeStageMidboss : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks hooks = game_hooks();
        hooks.first_scene = scene::level_arcade;
        game_ = std::make_unique<pelg::test::Game>(Options{}, std::move(hooks));
        game_->step();
        levelflow_globals().stat_midboss_defeated = 0;
    }
    void TearDown() override { worldmap_globals().newgameplus = 0; }
    // The Horde stage for a hero of `level` at endless difficulty `d`, and its midboss made
    // in it, far from the hero.
    MidbossHordeDevil* stage_midboss(double level, double d) {
        progression_globals().level = level;
        endless_globals().arcade_difficulty = d;
        plans::generate_arcade_plan(scene::level_horde);
        while (stages() && stages()->fade_tile == 1) game_->step();
        return dynamic_cast<MidbossHordeDevil*>(game_->rt().create(kind::midboss_horde_devil, 64, 960));
    }
    // The achievement banners up for the midboss achievement.
    int banners() {
        int n = 0;
        game_->rt().each(kind::achievement, [&](Entity& e) {
            n += static_cast<AchievementBanner&>(e).achievement_id == foes::Midboss::achievement ? 1 : 0;
        });
        return n;
    }
    static endless::EndlessStages* stages() {
        board::Controller* c = board::controller();
        return c ? c->life<endless::EndlessStages>() : nullptr;
    }
    std::unique_ptr<pelg::test::Game> game_;
};

TEST_F(HordeStageMidboss, PlacesExactlyOneMidbossDevilInTheMidbossBand) {
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        rng().seed_with(static_cast<unsigned long long>(seed));
        progression_globals().level = 18;
        plans::generate_arcade_plan(scene::level_horde);
        int found = 0;
        for (int r = 0; r < plans::plan_width(); ++r)
            for (int l = 0; l < plans::plan_height(); ++l)
                if (plans::plan_cell(r, l) == kind::midboss_horde_devil) {
                    ++found;
                    EXPECT_GE(r, endless::midboss_first_row - 1);
                    EXPECT_LE(r, endless::midboss_last_row + 1);
                }
        EXPECT_EQ(found, 1);
    }
}

// Its row by difficulty, plain and in new game plus: the hero's level 18 + 6 is its shown
// level, and the endless rows 25 to 28 give the rest.
TEST_F(HordeStageMidboss, TheMidbossDevilTakesTheEndlessRowOfTheHerosLevelPlusSixOnEveryDifficulty) {
    struct Case {
        double difficulty, attack, energy, agility, experience, drop1_no;
    };
    const Case cases[] = {
        {1, 6, 85, 27, 5, 9},
        {2, 6, 100, 28, 5, 10},
        {3, 6, 120, 29, 5, 11},
        {4, 7, 200, 30, 5, 12},
    };
    for (double plus : {0.0, 1.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("new game plus " + std::to_string(plus) + ", difficulty " + std::to_string(c.difficulty));
            worldmap_globals().newgameplus = plus;
            MidbossHordeDevil* m = stage_midboss(18, c.difficulty);
            ASSERT_NE(m, nullptr);
            const Id id = m->id();
            game_->step();
            m = dynamic_cast<MidbossHordeDevil*>(game_->rt().find(id));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->level, 24);
            EXPECT_EQ(m->attack, c.attack);
            EXPECT_EQ(m->energy, c.energy);
            EXPECT_EQ(m->max_energy, c.energy);
            EXPECT_EQ(m->agility, c.agility);
            EXPECT_EQ(m->experience, c.experience);
            EXPECT_EQ(m->item[0], kind::big_jewel);
            EXPECT_EQ(m->item_no[0], c.drop1_no);
            EXPECT_EQ(m->sprite_index, sprites().find("spr_midboss_horde_devil")) << "no dark twin";
            EXPECT_EQ(m->ramp.colorOut0, horde_devil_dark);
            EXPECT_EQ(m->ramp.colorOut1, horde_devil_light);
            m->destroy();
            game_->step();
        }
    }
}

TEST_F(HordeStageMidboss, ABeatenMidbossDevilWinsTheMidbossQuestAndARemovedOneDoesNot) {
    MidbossHordeDevil* kept = stage_midboss(18, 3);
    ASSERT_NE(kept, nullptr);
    game_->step();
    kept->destroy();
    game_->step();
    EXPECT_EQ(levelflow_globals().stat_midboss_defeated, 0) << "removed with energy left";
    EXPECT_EQ(banners(), 0);

    MidbossHordeDevil* beaten = stage_midboss(18, 3);
    ASSERT_NE(beaten, nullptr);
    game_->step();
    beaten->energy = 0;
    beaten->destroy();
    EXPECT_EQ(levelflow_globals().stat_midboss_defeated, 1);
    EXPECT_EQ(banners(), 1);
}

}  // namespace
}  // namespace pelg::worlds::test
