// The enemy parent on a board with the real hero: experience by level difference, the
// stomp and the knock-back on contact, a defeat (counters, experience and its floating
// number, drops, the burst) against removals that are not defeats, the midboss quest in
// every world, a kind without a row, and the plans feeding the foes of the first worlds.
#include <gtest/gtest.h>

#include <memory>

#include "hero/hero.hpp"
#include "state/board_globals.hpp"
#include "board/tile.hpp"
#include "hero/level_up.hpp"
#include "foes/enemy.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/enemy_stats.hpp"
#include "state/settings_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "game/game.hpp"
#include "hero/hero_stage.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/jewels.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/scoped_tables.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::foes::test {
namespace {

using hero::test::HeroStage;

// A foe with no row of its own.
class RowlessFoe : public Enemy {
public:
    static constexpr KindNumber kind_number = 9195;
    static constexpr const char* kind_name = "test_rowless_foe";
};
const bool rowless_registered = register_kind<RowlessFoe, Enemy>();

struct Gain {
    double enemy_level, hero_level, experience, expected;
};

TEST(EnemyExperience, TheGainFollowsTheLevelDifference) {
    const Gain cases[] = {{8, 5, 30, 120}, {3, 5, 30, 10}, {5, 5, 30, 30}, {1, 20, 30, 1}, {4, 5, 5, 2}};
    for (const Gain& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemy " << c.enemy_level << " hero " << c.hero_level);
        EXPECT_EQ(experience_gain(c.enemy_level, c.hero_level, c.experience), c.expected);
    }
}

// The hero standing still on a board of crosses at column 2, row 5, with a foe two
// columns to his right, out of his reach.
class EnemyStage : public testing::Test {
protected:
    void SetUp() override {
        stage_ = std::make_unique<HeroStage>();
        stage_->lay_all("X");
        hero_ = stage_->hero_at(2, 5);
        ASSERT_NE(hero_, nullptr);
        hero_->move_speed = 0;
        settings_globals().difficulty = 3;
        ProgressionGlobals& p = progression_globals();
        p.level = 1;
        p.experience = 0;
        levelflow_globals().stat_enemy_count = 0;
        levelflow_globals().stat_midboss_defeated = 0;
    }
    Enemy* foe(KindNumber number, int column = 4, int row = 5) {
        return static_cast<Enemy*>(rt().create(number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    Runtime& rt() { return stage_->rt(); }
    int pickups(KindNumber k) { return rt().count(k); }

    std::unique_ptr<HeroStage> stage_;
    hero::Hero* hero_ = nullptr;
};

TEST_F(EnemyStage, ADefeatCountsGivesExperienceWithItsNumberDropsAndEndsTheFight) {
    Enemy* e = foe(91);  // the slime: level 1, 30 experience, 3 jewels and 2 hearts
    ASSERT_NE(e, nullptr);
    stage_->step();
    hero_->player_combat = 1;
    hero_->player_enemy = e;
    const double killed = lifetime_globals().overall_enemies_killed;
    const Id id = e->id();
    e->energy = 0;
    stage_->step();
    EXPECT_EQ(rt().find(id), nullptr);
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 1);
    EXPECT_EQ(lifetime_globals().overall_enemies_killed, killed + 1);
    EXPECT_EQ(progression_globals().experience, 30);
    EXPECT_EQ(pickups(kind::jewel), 3);
    EXPECT_EQ(pickups(kind::heart), 2);
    EXPECT_EQ(hero_->player_combat, 0);
    auto* n = static_cast<Experience*>(rt().first(kind::experience));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->experience, 30);
    // It shows itself a frame later and is gone 40 drawn frames after that.
    stage_->step();
    EXPECT_TRUE(n->visible);
    stage_->step(38);
    EXPECT_EQ(rt().count(kind::experience), 1);
    stage_->step(3);
    EXPECT_EQ(rt().count(kind::experience), 0);
}

TEST_F(EnemyStage, AGainOfNothingShowsNoNumberButStillCountsAndDrops) {
    progression_globals().level = 40;  // the slime's 30 x 1/40 floors to 0
    Enemy* e = foe(91);
    stage_->step();
    e->energy = -3;
    stage_->step();
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 1);
    EXPECT_EQ(progression_globals().experience, 0);
    EXPECT_EQ(rt().count(kind::experience), 0);
    EXPECT_EQ(pickups(kind::jewel), 3);
}

TEST_F(EnemyStage, ARemovalThatIsNotADefeatGivesNothing) {
    for (const char* how : {"destroyed by other code", "its tile left the board"}) {
        SCOPED_TRACE(how);
        Enemy* e = foe(94);  // a midboss, so that the quest counter would show a defeat too
        stage_->step();
        const Id id = e->id();
        if (std::string(how) == "destroyed by other code") e->destroy();
        else if (board::Tile* t = board::tile_at(e->x, e->y)) t->destroy();
        stage_->step();
        EXPECT_EQ(rt().find(id), nullptr);
        EXPECT_EQ(levelflow_globals().stat_enemy_count, 0);
        EXPECT_EQ(levelflow_globals().stat_midboss_defeated, 0);
        EXPECT_EQ(progression_globals().experience, 0);
        EXPECT_EQ(rt().count(kind::experience), 0);
        EXPECT_EQ(pickups(kind::jewel) + pickups(kind::heart), 0);
    }
}

TEST_F(EnemyStage, EveryMidbossWinsTheMidbossQuestWhenDefeated) {
    // The midbosses' experience lifts the hero past level 8: no class change may suspend the stage.
    ::pelg::test::Scoped<hero::level_up_hooks> no_class_change(hero::LevelUpHooks{});
    for (KindNumber m : midboss_numbers) {
        SCOPED_TRACE(testing::Message() << "midboss " << m);
        levelflow_globals().stat_midboss_defeated = 0;
        Enemy* e = foe(m);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(dynamic_cast<Midboss*>(e), nullptr);
        stage_->step();
        e->energy = 0;
        stage_->step();
        EXPECT_EQ(levelflow_globals().stat_midboss_defeated, 1);
        rt().each(kind::enemy, [](Entity& x) { x.destroy(); });
        rt().each(kind::item, [](Entity& x) { x.destroy(); });
        stage_->step();
    }
}

TEST_F(EnemyStage, AJumpingHeroStompsAFifthOffAndAgainOnlyOnceTheRedHasFaded) {
    Enemy* e = foe(113);  // 25 energy: a stomp takes 5
    stage_->step();
    hero_->player_jump = 1;
    hero_->player_height = 20;
    e->on_collision(*hero_);
    EXPECT_EQ(e->energy, 20);
    EXPECT_EQ(e->tint_red, 1);
    e->on_collision(*hero_);
    EXPECT_EQ(e->energy, 20) << "still red";
    stage_->step(20);
    EXPECT_EQ(e->tint_red, 0);
    hero_->player_jump = 1;  // his own step moves him through his jump meanwhile
    hero_->player_height = 20;
    e->on_collision(*hero_);
    EXPECT_EQ(e->energy, 15);

    stage_->step(20);
    hero_->player_jump = 1;
    hero_->player_height = 49;  // too high to stomp
    e->on_collision(*hero_);
    EXPECT_EQ(e->energy, 15);
}

TEST_F(EnemyStage, AWeakFoeTakesNothingFromAStompButTurnsRed) {
    Enemy* e = foe(91);
    stage_->step();
    e->energy = e->max_energy = 4;
    hero_->player_jump = 1;
    hero_->player_height = 10;
    e->on_collision(*hero_);
    EXPECT_EQ(e->energy, 4);
    EXPECT_EQ(e->tint_red, 1);
}

TEST_F(EnemyStage, AGroundedHeroIsThrownBackButNotByAFoeHighUp) {
    Enemy* e = foe(91, 3, 5);
    stage_->step();
    e->height = 64;
    e->on_collision(*hero_);
    EXPECT_EQ(hero_->player_kick, 0);
    e->height = 0;
    e->on_collision(*hero_);
    EXPECT_EQ(hero_->player_kick, 1);
    EXPECT_EQ(hero_->kick_damage, contact_damage(hero::Hero::max_health(), 3));
    EXPECT_EQ(e->energy, e->max_energy) << "a knock-back is no stomp";
}

TEST(EnemyContact, TheKnockBackCostsAShareOfFullHealthByDifficulty) {
    EXPECT_EQ(contact_damage(24, 1), 1);
    EXPECT_EQ(contact_damage(24, 4), 7);
    EXPECT_EQ(contact_damage(40, 3), 8);
    EXPECT_EQ(contact_damage(40, 9), 1);
}

TEST_F(EnemyStage, AKindWithoutARowKeepsTheStartValuesAndFallsInItsFirstStep) {
    auto* e = static_cast<Enemy*>(rt().create(RowlessFoe::kind_number, HeroStage::cx(4), HeroStage::cy(5)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->level, 1);
    EXPECT_EQ(e->energy, 0);
    EXPECT_EQ(e->max_energy, 1);
    EXPECT_EQ(e->item_no[0], 0);
    stage_->step();
    EXPECT_EQ(rt().count(RowlessFoe::kind_number), 0);
    EXPECT_EQ(rt().count(kind::experience), 0);
}

TEST_F(EnemyStage, TheZombieTakesOneOfItsTwoLooksAndTheRowOfThatLook) {
    for (int i = 0; i < 12; ++i) {
        Enemy* z = foe(169);
        const bool plain = sprites().info(z->sprite_index).name == spr_enemy_zombie;
        SCOPED_TRACE(plain ? "plain" : "sick");
        EXPECT_EQ(z->energy, plain ? 20 : 25);
        EXPECT_EQ(z->lost_energy, z->energy);
        z->destroy();
    }
}

TEST_F(EnemyStage, TheLifeBarSitsAwayFromTheHeroUnlessThatSideIsTooNear) {
    // Hero below: above unless that is near the band; hero above: below unless near the bottom.
    EXPECT_EQ(life_bar_y(600, 700, true, 64, 0, 1024), 600 - 64 - 24);
    EXPECT_EQ(life_bar_y(200, 700, true, 64, 0, 1024), 200 + 24);
    EXPECT_EQ(life_bar_y(600, 500, true, 64, 0, 1024), 600 + 24);
    EXPECT_EQ(life_bar_y(950, 500, true, 64, 0, 1024), 950 - 64 - 24);
}

// A midboss drawn as its own creature wears its own dark twin in new game plus, not the
// dark twin of the foe it leads (which its row names); the others keep their row's.
TEST_F(EnemyStage, InNewGamePlusAMidbossWearsItsOwnDarkTwin) {
    struct Case {
        KindNumber number;
        const char* picture;
    };
    const Case cases[] = {{kind::midboss_slime, "spr_dark_midboss_slime"},
                          {kind::midboss_wolf, "spr_dark_midboss_wolf"},
                          {kind::midboss_spider, "spr_dark_midboss_spider"},
                          {kind::midboss_toad, "spr_dark_midboss_toad"},
                          {kind::enemy_slime, "spr_dark_enemy_slime"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        worldmap_globals().newgameplus = 1;
        Enemy* e = foe(c.number);
        worldmap_globals().newgameplus = 0;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(sprites().info(e->sprite_index).name, c.picture);
        Enemy* plain = foe(c.number, 6);
        EXPECT_EQ(sprites().info(plain->sprite_index).name, foe_look(c.number).picture);
        e->destroy();
        plain->destroy();
    }
}

TEST_F(EnemyStage, InNewGamePlusAZombieCarriesOneAuraAndLeavesNoneBehind) {
    worldmap_globals().newgameplus = 1;
    Enemy* z = foe(169);
    worldmap_globals().newgameplus = 0;
    EXPECT_TRUE(z->partSys_dark_enemy.exists());
    EXPECT_EQ(sprites().info(z->sprite_index).name.rfind("spr_dark_enemy_zombie", 0), 0u);
    z->destroy();
    EXPECT_FALSE(z->partSys_dark_enemy.exists());
}

// The first worlds' plans create their foes by number once the rows scroll in.
class FedFoes : public testing::TestWithParam<int> {};

TEST_P(FedFoes, ALevelOfTheFirstWorldsFeedsFoesOfItsOwnTable) {
    GameHooks hooks = game_hooks();
    hooks.first_scene = GetParam();
    pelg::test::Game game(Options{}, std::move(hooks));
    Runtime& rt = game.rt();
    game.step();
    ASSERT_TRUE(game.pass_level_start());
    const bool fed = game.step_until([&] { return rt.count(kind::enemy) > 0; }, 3000);
    ASSERT_TRUE(fed) << "no foe within 3000 frames";
    rt.each(kind::enemy, [&](Entity& e) {
        SCOPED_TRACE(e.kind_info().name);
        EXPECT_TRUE(has_story_row(e.kind()));
        EXPECT_GT(static_cast<Enemy&>(e).max_energy, 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Worlds, FedFoes, testing::Values(15, 16, 18),
                         [](const testing::TestParamInfo<int>& i) { return "Scene" + std::to_string(i.param); });

}  // namespace
}  // namespace pelg::foes::test
