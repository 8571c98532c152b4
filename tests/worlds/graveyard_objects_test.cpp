// The graveyard's fixtures and weather on a bare board of crosses: the hazards' shares by
// difficulty and their input rules, the lightning's work at its spot, the tombstones'
// zombies, the fence's pieces, the lamppost's light and the raven.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foes/enemy.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/graveyard/graveyard_creatures.hpp"
#include "worlds/graveyard/graveyard_objects.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// Checks the graveyard's raven, lightning, tombstones, fence, lamppost and rain splash on a bare
// board. The stage sets difficulty, full health, armor and the counters, which are globals that
// would otherwise carry values over from an earlier test. Tests place objects by column and row or
// at the hero's own spot, then compare health, counters and the objects left on the board. Some
// effects happen during creation and others need a frame, so the order of create, step and check
// matters.
struct GraveyardStage {
    HeroStage stage;
    GraveyardStage() {
        stage.lay_all("X");
        stage.step();
        settings_globals().difficulty = 2;
        // With 24 points and no armor the loss of health is the hazard's bare share, which the
        // tables below count on.
        progression_globals().max_energy = 24;
        progression_globals().armor_strength = 0;
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_zombies_freed = g.stat_vampire_light = g.stat_raven_attacked = 0;
        mixer().clear_log();
    }
    Runtime& rt() { return stage.rt(); }
    template <class T>
    T* make(int column, int row) {
        return static_cast<T*>(rt().create(T::kind_number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    hero::Hero* hero(int column, int row) {
        hero::Hero* h = stage.hero_at(column, row);
        // A hero who walked would leave the spot at which the tests aim their hazards.
        h->player_walk = 0;
        progression_globals().energy = 24;
        return h;
    }
    int count(KindNumber k) { return rt().count(k); }
};

// ---------------------------------------------------------------- the hazards

TEST(GraveyardHazards, TheRavenAndTheLightningTakeTheirOwnSharesOfFullHealthByDifficulty) {
    struct Case {
        double difficulty;
        double raven, lightning;  // of 24 points: 5/10/20/30 and 5/10/15/30 percent, floored, at least 1
    };
    // At difficulty 3 the raven takes 20 percent of 24, which is 4.8 and so 4 points, while the
    // lightning takes 15 percent, 3.6 and so 3. At difficulty 1 both take 1.2, floored to 1.
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 4, 3}, {4, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        {
            GraveyardStage s;
            settings_globals().difficulty = c.difficulty;
            hero::Hero* h = s.hero(2, 5);
            s.stage.step();
            s.rt().create<GraveyardRaven>(h->x, h->y);
            s.stage.step();
            EXPECT_EQ(progression_globals().energy, 24 - c.raven);
            EXPECT_EQ(levelflow_globals().stat_raven_attacked, 1);
        }
        {
            GraveyardStage s;
            settings_globals().difficulty = c.difficulty;
            hero::Hero* h = s.hero(2, 5);
            s.stage.step();
            // The bolt strikes while it is being created, so health is compared without a step;
            // the raven above needs a frame to touch the hero.
            auto* bolt = s.rt().create<GraveyardLightning>(h->x, h->y);
            EXPECT_EQ(progression_globals().energy, 24 - c.lightning);
            EXPECT_EQ(bolt->hit_hero, 1) << "the bolt turns green";
            EXPECT_EQ(s.count(kind::graveyard_bolt_burn), 0) << "a strike on the hero leaves no scorch mark";
        }
    }
}

TEST(GraveyardHazards, NeitherStrikesWhileInputIsOffAndARavenThatTouchedTheHeroThenNeverStrikes) {
    GraveyardStage s;
    hero::Hero* h = s.hero(2, 5);
    s.stage.step();
    input_globals().control = 0;
    auto* raven = s.rt().create<GraveyardRaven>(h->x, h->y);
    s.rt().create<GraveyardLightning>(h->x, h->y);
    s.stage.step();
    EXPECT_EQ(progression_globals().energy, 24);
    // The touch is used up even though input was off and no health was lost. That is why the raven
    // does nothing below, when it is put back on the hero with input on.
    EXPECT_EQ(raven->activated, 1);
    input_globals().control = 1;
    raven->x = h->x;
    raven->y = h->y;
    raven->speed = 0;
    s.stage.step();
    EXPECT_EQ(progression_globals().energy, 24) << "only its first touch may strike";
    EXPECT_EQ(levelflow_globals().stat_raven_attacked, 0);
}

// ---------------------------------------------------------------- the lightning

TEST(GraveyardLightning, ScorchesBareGroundCracksATombstoneWithoutFreeingAZombieAndHurtsAFoe) {
    {
        SCOPED_TRACE("bare ground");
        GraveyardStage s;
        s.rt().create<GraveyardLightning>(HeroStage::cx(2), HeroStage::cy(5));
        EXPECT_EQ(s.count(kind::graveyard_bolt_burn), 1);
        auto* bolt = static_cast<GraveyardLightning*>(s.rt().first(kind::graveyard_lightning));
        // The length is the height of the spot in pieces of 128 pixels, rounded up so that the
        // bolt reaches it: a spot at y 700 gives 5.47 and so 6.
        EXPECT_EQ(bolt->length, std::ceil(HeroStage::cy(5) / 128));
        s.stage.step(19);
        EXPECT_EQ(s.count(kind::graveyard_lightning), 1);
        s.stage.step(2);
        EXPECT_EQ(s.count(kind::graveyard_lightning), 0) << "it fades in 20 frames";
        EXPECT_EQ(s.rt().scene_state().backgrounds[2].alpha, 0.4) << "the rain layer settles at 0.4";
    }
    {
        SCOPED_TRACE("tombstones");
        int broken = 0;
        // A stone broken by taps frees a zombie just some of the time, so a single break without
        // one would prove little; the strike is therefore repeated on 30 fresh stages.
        for (int i = 0; i < 30; ++i) {
            GraveyardStage s;
            auto* stone = s.make<BlockTombstone>(2, 5);
            stone->image_index = 2;  // nearly broken: any hit breaks it
            const Id id = stone->id();
            s.rt().create<GraveyardLightning>(stone->x, stone->y);
            broken += s.rt().find(id) ? 0 : 1;
            EXPECT_EQ(s.count(kind::graveyard_bolt_burn), 0) << "a block at the spot: no scorch mark";
            EXPECT_EQ(s.count(kind::enemy_zombie), 0);
            EXPECT_EQ(levelflow_globals().stat_zombies_freed, 0);
        }
        EXPECT_EQ(broken, 30);
    }
    {
        SCOPED_TRACE("a foe");
        GraveyardStage s;
        auto* v = s.make<EnemyVampire>(2, 5);
        v->max_energy = v->energy = 40;
        s.rt().create<GraveyardLightning>(v->x, v->y);
        EXPECT_EQ(v->energy, 40 - 18) << "45 percent of its full energy";
    }
}

// ---------------------------------------------------------------- the tombstones

TEST(BlockTombstone, BrokenByTapsItFreesAZombieAboutOnceInThreeAndCountsEach) {
    GraveyardStage s;
    // The seed is fixed so that the number of zombies is the same on every run. 60 stones at one
    // in three give about 20, and the bounds of 8 and 32 leave wide room around that.
    rng().seed_with(7);
    for (int round = 0; round < 10; ++round) {
        for (int c = 0; c < 6; ++c) {
            auto* stone = s.make<BlockTombstone>(c, 3);
            for (int tap = 0; tap < 3; ++tap) stone->on_pressed(TouchEvent{});
        }
        // The freed zombies are removed after each round and a frame is run, so that they are not
        // about when the next row of stones is laid.
        s.rt().each(kind::enemy_zombie, [](Entity& z) {
            z.destroy();
            return true;
        });
        s.stage.step();
    }
    const double freed = levelflow_globals().stat_zombies_freed;
    EXPECT_GE(freed, 8);
    EXPECT_LE(freed, 32);
    EXPECT_EQ(s.count(kind::block_tombstone), 0) << "the third tap of each broke it";
}

TEST(BlockTombstone, AFreedZombieRisesAtSevenTenthsOfItsHeightWhereTheStoneStood) {
    GraveyardStage s;
    // Freeing is a matter of chance, so stones are broken on the same tile until a zombie appears,
    // at most 60 times. No frame runs afterwards, so the zombie is seen just as it was made,
    // before it can move or grow.
    for (int tries = 0; tries < 60 && s.count(kind::enemy_zombie) == 0; ++tries) {
        auto* stone = s.make<BlockTombstone>(2, 5);
        for (int tap = 0; tap < 3; ++tap) stone->on_pressed(TouchEvent{});
    }
    const Entity* z = s.rt().first(kind::enemy_zombie);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->x, HeroStage::cx(2));
    EXPECT_EQ(z->y, HeroStage::cy(5));
    EXPECT_NEAR(z->image_yscale, 0.7, 1e-9);
    EXPECT_EQ(levelflow_globals().stat_zombies_freed, 1);
}

// ---------------------------------------------------------------- the fence

TEST(GraveyardFence, PicksItsEndOrMiddlePieceFromItsNeighboursInTheRow) {
    struct Case {
        const char* what;
        std::vector<int> columns;
        std::vector<double> frames;
    };
    // Piece 0 is the left end, 1 the middle, and 2 the right end or a lone segment. At the right
    // edge, column 5, the last segment takes the middle piece as if the fence went on beyond the
    // board; the left edge has no such rule, and a lone segment there gets 2.
    const Case cases[] = {{"a run of three", {1, 2, 3}, {0, 1, 2}},
                          {"a lone segment", {2}, {2}},
                          {"a run to the right edge", {4, 5}, {0, 1}},
                          {"alone at the left edge", {0}, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraveyardStage s;
        std::vector<GraveyardFence*> fences;
        for (int col : c.columns) fences.push_back(s.make<GraveyardFence>(col, 5));
        // The pieces are read after the whole run stands and two frames have passed, because a
        // segment made first has no right neighbour yet.
        s.stage.step(2);
        for (std::size_t i = 0; i < fences.size(); ++i) EXPECT_EQ(fences[i]->image_index, c.frames[i]) << i;
    }
}

// ---------------------------------------------------------------- the lamppost

TEST(GraveyardLamppost, ItsLightTakesOneGhostWhileItStaysAndEndsVampiresOneAfterAnother) {
    GraveyardStage s;
    auto* lamp = s.make<GraveyardLamppost>(2, 5);
    auto* first = s.make<EnemyGhost>(1, 5);
    auto* second = s.make<EnemyGhost>(3, 5);
    s.make<EnemyVampire>(2, 4);
    s.make<EnemyVampire>(1, 6);
    s.make<EnemyVampire>(3, 6);
    s.stage.step(2);
    // This tap goes through the game's own input at the lamp's position, unlike the direct
    // on_pressed calls in the tests below, and needs a few frames to arrive.
    s.stage.tap(lamp->x, lamp->y);
    s.stage.step(3);
    ASSERT_TRUE(lamp->lit());
    s.stage.step(20);
    EXPECT_GT(first->status_paralysis, 0);
    EXPECT_EQ(second->status_paralysis, 0) << "the other ghost is left alone while the first stays inside";
    EXPECT_EQ(s.count(kind::enemy_vampire), 0);
    EXPECT_EQ(levelflow_globals().stat_vampire_light, 3);
    // 3, 20 and 100 frames make 123 since the tap, just past the 120 for which the lamp stays lit.
    s.stage.step(100);
    EXPECT_FALSE(lamp->lit()) << "out again after 120 frames";
}

TEST(GraveyardLamppost, WarmsTheHeroWithARegenerationByDifficultyAndKeepsEveryStatusOff) {
    for (auto [difficulty, frames] : {std::pair{1.0, 400.0}, {2.0, 320.0}, {3.0, 250.0}, {4.0, 130.0}}) {
        SCOPED_TRACE(difficulty);
        GraveyardStage s;
        settings_globals().difficulty = difficulty;
        hero::Hero* h = s.hero(2, 6);
        auto* lamp = s.make<GraveyardLamppost>(2, 5);
        s.stage.step(2);
        input_globals().control = 1;
        lamp->on_pressed(TouchEvent{});
        s.stage.step();
        // A frame has run since the lamp was lit, so the regeneration may already have counted
        // down a little from its full length.
        EXPECT_LE(h->status_regena, frames);
        EXPECT_GE(h->status_regena, frames - 2);
        // The ailments are given while the light is already on the hero, which shows that it goes
        // on clearing them and does not do so just once when lit.
        h->status_poison = 100;
        h->status_blindness = 100;
        s.stage.step(2);
        EXPECT_EQ(h->status_poison, 0);
        EXPECT_EQ(h->status_blindness, 0);
        EXPECT_GT(h->status_immunity, 0);
    }
}

TEST(GraveyardLamppost, OnlyATapWithInputOnLightsItAndATapWhileLitDoesNothing) {
    GraveyardStage s;
    auto* lamp = s.make<GraveyardLamppost>(2, 5);
    s.stage.step(2);
    input_globals().control = 0;
    lamp->on_pressed(TouchEvent{});
    EXPECT_FALSE(lamp->lit());
    input_globals().control = 1;
    lamp->on_pressed(TouchEvent{});
    EXPECT_TRUE(lamp->lit());
    s.stage.step(60);
    lamp->on_pressed(TouchEvent{});
    // About 60 of the 120 frames are left at this point; a second lighting would have put the
    // timer back to 120.
    EXPECT_LE(lamp->timer(0), 61) << "a tap while lit does not light it longer";
}

// ---------------------------------------------------------------- the raven

TEST(GraveyardRaven, RisesWhenTheHeroComesNearThenDivesAtHimAndATapSendsItOff) {
    {
        SCOPED_TRACE("the hero near");
        GraveyardStage s;
        settings_globals().difficulty = 4;
        hero::Hero* h = s.hero(2, 6);
        GraveyardRaven* raven = nullptr;
        // Not every tree has a raven, so trees are made and destroyed again until one does. The
        // last tree is kept, since the raven belongs to it.
        for (int i = 0; i < 200 && !raven; ++i) {
            auto* tree = s.make<GraveyardTree>(2, 5);
            raven = static_cast<GraveyardRaven*>(tree->raven.get());
            if (!raven) tree->destroy();
        }
        ASSERT_NE(raven, nullptr);
        EXPECT_EQ(raven->y, HeroStage::cy(5) - 40);
        EXPECT_EQ(std::fabs(raven->x - HeroStage::cx(2)), 24);
        s.stage.step();
        EXPECT_EQ(raven->phase, 1);
        EXPECT_TRUE(s.stage.game().step_until([&] { return raven->phase == 2; }, 80));
        // The two bounds together mean that the climb ends on the first frame past 96 pixels, with
        // an overshoot of no more than 2.
        EXPECT_LT(raven->y, HeroStage::cy(5) - 96) << "it rose more than 96 pixels over its tree";
        EXPECT_GE(raven->y, HeroStage::cy(5) - 98);
        // Phase 2 lasts a single frame, in which the raven turns to the hero and sets its diving
        // speed.
        s.stage.step();
        EXPECT_EQ(raven->phase, 3);
        EXPECT_EQ(raven->speed, 12);
        EXPECT_EQ(raven->image_xscale, h->x < raven->x ? -1 : 1);
    }
    {
        SCOPED_TRACE("a tap on it");
        GraveyardStage s;
        // This raven has no tree and no hero near it, so its flight can come from the tap alone.
        auto* raven = s.rt().create<GraveyardRaven>(HeroStage::cx(2), HeroStage::cy(5));
        raven->on_pressed(TouchEvent{});
        s.stage.step();
        EXPECT_EQ(raven->fly_off, 1);
        EXPECT_EQ(raven->speed, 12);
        EXPECT_TRUE(raven->direction == 45 || raven->direction == 135) << raven->direction;
        EXPECT_EQ(raven->phase, 0) << "it never dives";
    }
}

// ---------------------------------------------------------------- the rain

TEST(GraveyardRainSplash, CarriesItsOwnNumberAndDrawsLowerSplashesInFront) {
    GraveyardStage s;
    const KindInfo* info = kinds().find(185);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "graveyard_rain_splash");
    Entity* high = s.rt().create(185, 300, 300);
    Entity* low = s.rt().create(185, 300, 700);
    s.stage.step();
    ASSERT_TRUE(high && low);
    // A smaller depth is drawn later and so in front: the splash at y 700 covers the one at y 300.
    EXPECT_LT(low->depth, high->depth);
}

}  // namespace
}  // namespace pelg::worlds::test
