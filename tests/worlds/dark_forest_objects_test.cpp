// The dark forest's objects on a bare board: the wisp's jumps and its vanishing, the vine's
// growth and its stop rules, the flower's vine, the red eyes' place and catch, the hole's
// shadow and fog, and the level itself running with every kind its plan names.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/plan_feed.hpp"
#include "plans/recipes.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/dark_forest/dark_forest_objects.hpp"
#include "worlds/dark_forest/forest_firefly.hpp"
#include "worlds/dark_forest/forest_hole.hpp"
#include "worlds/dark_forest/thorny_vines.hpp"
#include "worlds/dark_forest/will_o_wisp.hpp"
#include "support/planned_level.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

struct DarkForestStage {
    HeroStage stage;
    DarkForestStage() {
        stage.lay_all("S90");
        stage.step();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_eyes_touched = g.stat_vines_destroyed = g.stat_shadows_defeated = g.stat_enemy_count = 0;
        progression_globals().experience = 0;
        settings_globals().difficulty = 2;
    }
    Runtime& rt() { return stage.rt(); }
    template <class T>
    T* make(int column, int row) {
        return static_cast<T*>(rt().create(T::kind_number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    int count(KindNumber k) { return rt().count(k); }
};

// ---------------------------------------------------------------- the will-o-wisp

TEST(EnemyWillOWisp, JumpsAsOftenAsItHasTeleportsThenVanishesAtTheNextFiringWithoutExperience) {
    DarkForestStage s;
    auto* wisp = s.make<EnemyWillOWisp>(2, 5);
    ASSERT_NE(wisp, nullptr);
    EXPECT_GE(wisp->teleports, 3);
    EXPECT_LE(wisp->teleports, 6);
    EXPECT_GE(wisp->timer(EnemyWillOWisp::teleport_timer), 480);
    EXPECT_LE(wisp->timer(EnemyWillOWisp::teleport_timer), 640);
    s.stage.step(2);
    wisp->teleports = 3;
    const Id id = wisp->id();
    for (int jump = 1; jump <= 3; ++jump) {
        SCOPED_TRACE(jump);
        wisp->set_timer(EnemyWillOWisp::teleport_timer, 1);
        s.stage.step();
        ASSERT_NE(s.rt().find(id), nullptr);
        EXPECT_EQ(wisp->teleports, 3 - jump);
        EXPECT_GE(wisp->timer(EnemyWillOWisp::teleport_timer), 239);
        EXPECT_LE(wisp->timer(EnemyWillOWisp::teleport_timer), 480);
        const board::Tile* t = board::tile_at(wisp->x, wisp->y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(wisp->x, t->x) << "it lands on a tile's centre";
        EXPECT_EQ(wisp->y, t->y);
        EXPECT_GE(wisp->y, 128) << "under the status band";
        EXPECT_LT(wisp->y, 1024);
    }
    wisp->set_timer(EnemyWillOWisp::teleport_timer, 1);
    s.stage.step();
    EXPECT_EQ(s.rt().find(id), nullptr) << "the fourth firing ends it";
    EXPECT_EQ(progression_globals().experience, 0);
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 0);
    EXPECT_EQ(s.count(kind::jewel) + s.count(kind::heart), 0) << "and it leaves no loot";
}

TEST(EnemyWillOWisp, OnlyBothConfusionAndParalysisOrAFightKeepItFromJumping) {
    struct Case {
        const char* what;
        double confusion, paralysis;
        bool fighting;
        bool jumps;
    };
    const Case cases[] = {{"free", 0, 0, false, true},
                          {"confused only", 500, 0, false, true},
                          {"paralysed only", 0, 500, false, true},
                          {"confused and paralysed", 500, 500, false, false},
                          {"in a fight", 0, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DarkForestStage s;
        auto* wisp = s.make<EnemyWillOWisp>(2, 5);
        s.stage.step(2);
        wisp->teleports = 4;
        wisp->status_confusion = c.confusion;
        wisp->status_paralysis = c.paralysis;
        if (c.fighting) wisp->image_speed = 0;
        wisp->set_timer(EnemyWillOWisp::teleport_timer, 1);
        s.stage.step();
        EXPECT_EQ(wisp->teleports, c.jumps ? 3 : 4);
        if (c.paralysis > 0) {
            EXPECT_GE(wisp->timer(foes::Enemy::paralysis_timer), 29) << "its stun mark shows";
        }
    }
}

TEST(EnemyWillOWisp, NeverJumpsOntoATileWhereSomethingRigidStands) {
    DarkForestStage s;
    // Everything but one tile holds a dead tree (a rigid block); the wisp stands on the free one.
    for (int col = 0; col < 6; ++col)
        for (int row = 2; row <= 8; ++row)
            if (!(col == 2 && row == 5)) s.make<BlockDeadTree>(col, row);
    auto* wisp = s.make<EnemyWillOWisp>(3, 1);  // under the status band, off the play area
    s.stage.step(3);
    wisp->teleports = 6;
    for (int i = 0; i < 5; ++i) {
        wisp->set_timer(EnemyWillOWisp::teleport_timer, 1);
        s.stage.step();
        const bool on_free = wisp->x == HeroStage::cx(2) && wisp->y == HeroStage::cy(5);
        const bool stayed = wisp->x == HeroStage::cx(3) && wisp->y == HeroStage::cy(1);
        EXPECT_TRUE(on_free || stayed) << wisp->x << " " << wisp->y;
    }
}

// ---------------------------------------------------------------- the vines

TEST(ForestVineCrawler, NeverTurnsUpWithinTwoHundredFiftySixPixelsUnderTheBand) {
    struct Case {
        double old_dir;
        std::set<double> allowed;
    };
    const Case cases[] = {{0, {0, 270}}, {180, {180, 270}}, {90, {0, 180}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old_dir);
        DarkForestStage s;
        std::set<double> seen;
        for (int round = 0; round < 30; ++round) {
            auto* piece = s.make<EnemyThornyVine>(2, 3);  // y 320, above 384
            piece->angle = c.old_dir;
            auto* crawler = s.make<ForestVineCrawler>(2, 3);
            crawler->moved = 1;
            crawler->steps = 6;
            crawler->grow();
            auto* tip =
                static_cast<EnemyThornyVine*>(s.rt().at_point(crawler->x, crawler->y, kind::enemy_thorny_vine, piece));
            ASSERT_NE(tip, nullptr);
            seen.insert(tip->angle);
            EXPECT_EQ(tip->base, vine_tip);
            const bool turned = tip->angle != c.old_dir;
            EXPECT_EQ(piece->base, turned ? vine_corner : vine_straight);
            if (turned) {
                EXPECT_EQ(piece->angle, corner_angle(c.old_dir, tip->angle));
            }
            s.rt().each(kind::enemy_thorny_vine, [](Entity& e) { e.destroy(); });
            crawler->destroy();
            s.stage.step();
        }
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST(ForestVineCrawler, ACornerTakesItsAngleFromTheTurn) {
    struct Case {
        double from, to, corner;
    };
    const Case cases[] = {{0, 90, 90},     {0, 270, 180}, {90, 180, 180}, {90, 0, 270},
                          {180, 270, 270}, {180, 90, 0},  {270, 0, 0},    {270, 180, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_EQ(corner_angle(c.from, c.to), c.corner);
    }
}

// How a vine ends: a flower of its own at its end tile, or none where one stands already.
// `before` runs before growth firing n (from 1) with the stage and the vine's flower.
struct StopCase {
    const char* what;
    std::function<void(DarkForestStage&, EnemyMoonlightFlower&, int n)> before;
    double steps;
    int firings;        // growth firings until it has gone
    int flowers_after;  // flowers on the board at the end
    int pieces_after;   // vine pieces at the end
};

TEST(ForestVineCrawler, StopsAtItsStepsWhenBlockedOrStrayedAndLeavesOneFlowerAtItsEnd) {
    const StopCase cases[] = {
        {"its steps run out", [](DarkForestStage&, EnemyMoonlightFlower&, int) {}, 3, 3, 2, 4},
        {"blocked all round: it ends at once on the flower's tile, which keeps its one flower",
         [](DarkForestStage& s, EnemyMoonlightFlower&, int n) {
             if (n == 1)
                 for (auto [c, r] : {std::pair{1, 5}, {3, 5}, {2, 4}, {2, 6}}) s.make<BlockDeadTree>(c, r);
         },
         6, 1, 1, 1},
        {"more than 512 pixels from its living flower",
         [](DarkForestStage&, EnemyMoonlightFlower& f, int n) {
             if (n == 2) f.y = HeroStage::cy(10);
         },
         6, 2, 2, 3},
        {"its flower killed after it left the flower's tile: it grows on to its full length",
         [](DarkForestStage&, EnemyMoonlightFlower& f, int n) {
             if (n == 2) f.destroy();
         },
         6, 6, 1, 6},
        {"its flower killed while it is on the flower's tile: it goes at its next firing, leaving no flower",
         [](DarkForestStage&, EnemyMoonlightFlower& f, int n) {
             if (n == 1) f.destroy();
         },
         6, 1, 0, 0},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        DarkForestStage s;
        auto* flower = s.make<EnemyMoonlightFlower>(2, 5);
        const Id flower_id = flower->id();
        s.stage.step(3);
        ASSERT_EQ(s.count(kind::forest_vine_crawler), 1) << "the flower sends out one vine";
        auto* crawler = static_cast<ForestVineCrawler*>(s.rt().first(kind::forest_vine_crawler));
        crawler->steps = c.steps;
        s.stage.step(5);
        ASSERT_EQ(s.count(kind::enemy_thorny_vine), 1) << "the bud";
        auto* bud = static_cast<EnemyThornyVine*>(s.rt().first(kind::enemy_thorny_vine));
        bud->angle = 0;  // it grows to the right, away from the band
        const Id id = crawler->id();
        int firings = 0;
        while (s.rt().find(id) && firings < 10) {
            ++firings;
            if (s.rt().find(flower_id)) c.before(s, *flower, firings);
            s.stage.step();
            if (!s.rt().find(id)) break;
            crawler->set_timer(ForestVineCrawler::growth_timer, 1);
            s.stage.step();
        }
        EXPECT_EQ(firings, c.firings);
        EXPECT_EQ(s.count(kind::enemy_moonlight_flower), c.flowers_after);
        EXPECT_EQ(s.count(kind::enemy_thorny_vine), c.pieces_after);
        s.rt().each(kind::enemy_moonlight_flower, [&](Entity& e) {
            if (e.id() != flower_id) {
                EXPECT_EQ(e.get_field("vine")->number(), 0) << "an end flower grows no vine";
            }
        });
    }
}

TEST(EnemyMoonlightFlower, GrowsNoVineWhenInputIsLockedOrItIsAVinesEnd) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        DarkForestStage s;
        input_globals().control = locked ? 0 : 1;
        auto* f = s.make<EnemyMoonlightFlower>(2, 5);
        if (!locked) f->vine = 0;
        EXPECT_EQ(f->image_yscale, 0.5) << "it grows in from half its height";
        s.stage.step(3);
        EXPECT_EQ(s.count(kind::forest_vine_crawler), 0);
    }
}

TEST(EnemyThornyVine, ItsEndInAFightCountsAVineButNoDefeatedFoeAndGivesNothing) {
    DarkForestStage s;
    hero::Hero* h = s.stage.hero_at(2, 8);
    auto* piece = s.make<EnemyThornyVine>(2, 5);
    s.stage.step(2);
    h->player_combat = 1;
    h->player_enemy = Ref<Entity>(piece->id());
    piece->energy = 0;
    const Id id = piece->id();
    s.stage.step();
    EXPECT_EQ(s.rt().find(id), nullptr);
    EXPECT_EQ(levelflow_globals().stat_vines_destroyed, 1);
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 0);
    EXPECT_EQ(progression_globals().experience, 0);
    EXPECT_EQ(h->player_combat, 0) << "the hero's fight ends";
    EXPECT_EQ(s.count(kind::jewel) + s.count(kind::heart), 0);
}

// ---------------------------------------------------------------- the red eyes

TEST(ForestRedEyes, OpenAwayFromTheHeroAndRigidThingsAndCloseWithinSeventyFrames) {
    DarkForestStage s;
    hero::Hero* h = s.stage.hero_at(2, 3);
    s.make<BlockDeadTree>(1, 2);
    s.make<BlockDeadTree>(4, 6);
    s.stage.step(3);
    for (int i = 0; i < 40; ++i) {
        auto* eyes = s.rt().create<ForestRedEyes>(0, 0);
        EXPECT_GT(std::hypot(eyes->x - h->x, eyes->y - h->y), ForestRedEyes::hero_distance);
        EXPECT_EQ(s.rt().at_point(eyes->x, eyes->y, kind::rigid), nullptr);
        eyes->destroy();
    }
    auto* eyes = s.rt().create<ForestRedEyes>(0, 0);
    const Id id = eyes->id();
    EXPECT_TRUE(s.stage.game().step_until([&] { return !s.rt().find(id); }, 80));
    EXPECT_GE(s.stage.game().frame(), 60) << "it stays open a while";
    EXPECT_EQ(levelflow_globals().stat_eyes_touched, 0);
}

TEST(ForestRedEyes, CaughtTheySpillThirtyJewelsTheCarrierTheShardInsteadAndBothCountOnce) {
    struct Case {
        KindNumber kind;
        int jewels, shards;
    };
    for (const Case& c : {Case{kind::forest_red_eyes, 30, 0}, Case{kind::forest_red_eyes_e, 0, 1}}) {
        SCOPED_TRACE(c.kind);
        DarkForestStage s;
        Entity* eyes = s.rt().create(c.kind, 0, 0);
        const Id id = eyes->id();
        s.stage.step(10);
        input_globals().control = 0;
        s.stage.tap(eyes->x, eyes->y);
        EXPECT_EQ(levelflow_globals().stat_eyes_touched, 0) << "a tap while input is locked does nothing";
        input_globals().control = 1;
        s.stage.tap(eyes->x, eyes->y);
        s.stage.tap(eyes->x, eyes->y);
        EXPECT_EQ(levelflow_globals().stat_eyes_touched, 1);
        EXPECT_TRUE(s.stage.game().step_until([&] { return !s.rt().find(id); }, 70));
        EXPECT_EQ(s.count(kind::jewel), c.jewels);
        EXPECT_EQ(s.count(kind::erinnerung_shard), c.shards);
    }
}

// ---------------------------------------------------------------- the hole and its fog

TEST(ForestHole, SendsNoShadowWhileEveryNeighbourIsBlockedOrClosedThenOneOnceOneFreesUp) {
    DarkForestStage s;
    auto* hole = s.make<ForestHole>(2, 5);
    std::vector<Entity*> trees;
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
            if (dc != 0 || dr != 0) trees.push_back(s.make<BlockDeadTree>(2 + dc, 5 + dr));
    s.stage.step(3);
    EXPECT_EQ(s.stage.tile(2, 5)->is_closed(), true) << "a hole closes its tile";
    hole->set_timer(ForestHole::shadow_timer, 1);
    s.stage.step();
    EXPECT_EQ(s.count(kind::enemy_shadow), 0);
    EXPECT_EQ(hole->timer(ForestHole::shadow_timer), ForestHole::shadow_retry) << "it tries again in 60 frames";
    // The tree above goes; its tile stays closed, so still no way out there.
    trees[3]->destroy();
    s.stage.step();
    s.stage.tile(2, 4)->set_piece(board::closed, 0);
    s.stage.step(60);
    EXPECT_EQ(s.count(kind::enemy_shadow), 0);
    s.stage.tile(2, 4)->set_piece(board::straight, 90);
    s.stage.step(61);
    ASSERT_EQ(s.count(kind::enemy_shadow), 1);
    const Entity* shadow = s.rt().first(kind::enemy_shadow);
    EXPECT_EQ(shadow->x, HeroStage::cx(2));
    EXPECT_EQ(shadow->y, HeroStage::cy(4));
    EXPECT_LT(shadow->image_alpha, 0.2) << "it fades in";
    s.stage.step(400);
    EXPECT_EQ(s.count(kind::enemy_shadow), 1) << "a hole sends one shadow only";
    EXPECT_EQ(shadow->image_alpha, 1);
}

TEST(ForestHole, BreathesFogOnlyWhileInputIsOn) {
    DarkForestStage s;
    auto* hole = s.make<ForestHole>(2, 5);
    input_globals().control = 0;
    s.stage.step(200);
    EXPECT_EQ(s.count(kind::forest_fog), 0);
    input_globals().control = 1;
    hole->set_timer(ForestHole::fog_timer, 1);
    s.stage.step();
    ASSERT_EQ(s.count(kind::forest_fog), 1);
    const Entity* fog = s.rt().first(kind::forest_fog);
    EXPECT_LE(std::hypot(fog->x - hole->x, fog->y - hole->y), 64 * std::sqrt(2.0) + 0.001);
}

TEST(ForestFog, AtTheHardestDifficultyItsStatusAlwaysLandsAndOnlyOncePerCloud) {
    DarkForestStage s;
    settings_globals().difficulty = 4;
    progression_globals().armor_effects = {0, 0, 0, 0, 0};
    hero::Hero* h = s.stage.hero_at(2, 6);
    s.stage.step();
    auto* fog = s.rt().create<ForestFog>(h->x, h->y);
    const int status = static_cast<int>(fog->status_attack);
    ASSERT_GE(status, 0);
    ASSERT_LE(status, 3);
    constexpr double seconds[] = {9, 15, 18, 15};
    EXPECT_EQ(fog->status_attack_length, seconds[status] * 1.5 * 30);
    EXPECT_EQ(fog->status_attack_chance, 1);
    s.stage.step();
    EXPECT_EQ(fog->touched, 1);
    double* counters[] = {&h->status_poison, &h->status_paralysis, &h->status_confusion, &h->status_blindness};
    EXPECT_GT(*counters[status], 0);
    *counters[status] = 0;
    s.stage.step(20);
    EXPECT_EQ(*counters[status], 0) << "a cloud gives its status once";
    const Id id = fog->id();
    EXPECT_TRUE(s.stage.game().step_until([&] { return !s.rt().find(id); }, 200));
    EXPECT_GE(s.stage.game().frame(), 170) << "a cloud lives about 181 frames";
}

TEST(EnemyShadow, CountsWhenDefeatedButNotWhenItLeavesTheBoard) {
    DarkForestStage s;
    auto* gone = s.make<EnemyShadow>(2, 5);
    s.stage.step();
    gone->destroy();  // scrolled away
    EXPECT_EQ(levelflow_globals().stat_shadows_defeated, 0);
    auto* beaten = s.make<EnemyShadow>(3, 5);
    s.stage.step();
    beaten->energy = 0;
    const Id id = beaten->id();
    s.stage.step();
    EXPECT_EQ(s.rt().find(id), nullptr);
    EXPECT_EQ(levelflow_globals().stat_shadows_defeated, 1);
    EXPECT_EQ(levelflow_globals().stat_enemy_count, 1) << "a shadow is a defeated foe like any other";
}

// ---------------------------------------------------------------- the firefly

TEST(ForestFirefly, FliesInFromItsSideAndGoesOutsideTheSceneOnlyAfterItsGrace) {
    for (double start_x : {-40.0, 808.0}) {
        SCOPED_TRACE(start_x);
        DarkForestStage s;
        auto* fly = s.rt().create<ForestFirefly>(start_x, 500);
        EXPECT_EQ(fly->heading, start_x < 0 ? 0 : 180);
        EXPECT_GE(fly->speed, 2);
        EXPECT_LT(fly->speed, 3);
        fly->speed = 0;  // it waits outside the scene
        const Id id = fly->id();
        s.stage.step(89);
        EXPECT_NE(s.rt().find(id), nullptr) << "not before its grace has run out";
        s.stage.step(3);
        EXPECT_EQ(s.rt().find(id), nullptr);
    }
}

// ---------------------------------------------------------------- the level

TEST(DarkForestLevel, RunsTwoThousandFramesWithEveryKindItsPlanAndChestsName) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::level_dark_forest));
        worldmap_globals().newgameplus = plus;
        board_globals().world_speed_start = board_globals().world_speed_end = 3;
        progression_globals().energy = 9999;
        plans::reset_skipped();
        std::set<int> named;
        pelg::test::add_plan_kinds(named);
        ASSERT_GT(named.size(), 5u);
        for (int k : plans::plus_chest_spill()) named.insert(k);
        game.step(2000);
        EXPECT_EQ(game.rt().scene(), scene::level_dark_forest);
        pelg::test::expect_kinds_exist_and_none_skipped(named);
        EXPECT_GT(board_globals().progress, 20) << "the level scrolled well on";
    }
}

}  // namespace
}  // namespace pelg::worlds::test
