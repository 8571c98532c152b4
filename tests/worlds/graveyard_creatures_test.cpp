// The graveyard's creatures on a bare board of crosses (where the hero stands still at a
// tile's centre): what each goes on doing, or stops, while it or another foe fights the
// hero; the zombie's steps; the vampire's bats and its flight; the ghost's flight and its
// lightning; and the level running with every kind its plan names.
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
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/plan_feed.hpp"
#include "plans/recipes.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/graveyard/graveyard_creatures.hpp"
#include "worlds/graveyard/graveyard_objects.hpp"
#include "support/planned_level.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// Checks how the zombie, vampire, bats and ghost decide, move and change into one another, first
// alone on a bare board and at the end in the running level. The stage lays the board, fixes
// difficulty and health and empties the sound log, so that a test counts only its own sounds.
// Tests then place creatures by column and row and either call a decision directly or step frames
// until its timer would act. A creature that changes form is destroyed and another kind takes its
// place, so the tests follow it by id or by counting kinds.
struct GraveyardStage {
    HeroStage stage;
    GraveyardStage() {
        stage.lay_all("X");
        stage.step();
        settings_globals().difficulty = 2;
        progression_globals().energy = 99;
        mixer().clear_log();
    }
    Runtime& rt() { return stage.rt(); }
    // The cast is not checked at run time: it relies on T::kind_number being the number under
    // which T itself is registered.
    template <class T>
    T* make(int column, int row) {
        return static_cast<T*>(rt().create(T::kind_number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    hero::Hero* hero(int column, int row) {
        hero::Hero* h = stage.hero_at(column, row);
        // Health is set again after the hero is placed, so a test starts from 99 whatever placing
        // him does to it.
        progression_globals().energy = 99;
        return h;
    }
    int count(KindNumber k) { return rt().count(k); }
    static int sounds(const std::string& name) {
        int n = 0;
        for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
        return n;
    }
};

// ---------------------------------------------------------------- fights

// A fight stops each foe's animation; what else stops with it is the foe's own: the
// vampire's decisions stop, a zombie's step under way, a bat's growth and the others'
// habits go on, and a foe that the hero does not fight is not held by his fight with
// another.
TEST(GraveyardFoes, AFightStopsOnlyWhatEachCreatureStopsInIt) {
    // For each case make builds the creature, act gives it its chance to go on, and ran_on tells
    // whether it did. The entity passed to ran_on may be null, since the creature can be gone by
    // then, and the cases that read it in order to prove it ran on check for that first.
    struct Case {
        const char* what;
        bool fought;  // the creature itself fights the hero (else he fights another foe)
        std::function<Entity*(GraveyardStage&)> make;
        std::function<void(GraveyardStage&, Entity&)> act;
        std::function<bool(GraveyardStage&, Entity*)> ran_on;
        bool runs_on;
    };
    const Case cases[] = {
        {"a vampire in the fight", true, [](GraveyardStage& s) { return s.make<EnemyVampire>(2, 5); },
         [](GraveyardStage&, Entity& e) { static_cast<EnemyVampire&>(e).decide(); },
         [](GraveyardStage& s, Entity* e) {
             // Either sign is enough to show that the vampire decided: a bat on the board or a
             // raised call counter. The case expects neither.
             return s.count(kind::enemy_vampire_bat) > 0 || static_cast<EnemyVampire*>(e)->bat_count > 0;
         },
         false},
        {"a vampire beside another's fight", false, [](GraveyardStage& s) { return s.make<EnemyVampire>(2, 5); },
         [](GraveyardStage&, Entity& e) { static_cast<EnemyVampire&>(e).decide(); },
         [](GraveyardStage& s, Entity*) { return s.count(kind::enemy_vampire_bat) == 1; }, true},
        {"a zombie in the fight, mid-step", true,
         [](GraveyardStage& s) {
             // The hero stands at row 3, five tiles or 640 pixels above, so the zombie has reason
             // to walk. The step begins here, before the loop marks the fight, which makes this a
             // test of a step already under way.
             auto* z = s.make<Zombie>(2, 8);
             z->decide();  // the hero is far: it sets off up toward him
             return z;
         },
         [](GraveyardStage& s, Entity&) { s.stage.step(25); },
         [](GraveyardStage&, Entity* e) {
             return e && static_cast<Zombie*>(e)->goal_lerp == 1 && e->y == HeroStage::cy(7);
         },
         true},
        {"a zombie beside another's fight", false, [](GraveyardStage& s) { return s.make<Zombie>(2, 8); },
         [](GraveyardStage& s, Entity& e) {
             static_cast<Zombie&>(e).decide();
             s.stage.step(25);
         },
         [](GraveyardStage&, Entity* e) { return e && e->y == HeroStage::cy(7); }, true},
        {"a bat in the fight", true, [](GraveyardStage& s) { return s.make<EnemyVampireBat>(2, 5); },
         [](GraveyardStage& s, Entity&) { s.stage.step(20); },
         [](GraveyardStage&, Entity* e) { return e && e->image_xscale == 1; }, true},
        {"a ghost beside another's fight", false, [](GraveyardStage& s) { return s.make<EnemyGhost>(2, 9); },
         [](GraveyardStage& s, Entity&) { s.stage.step(); },
         [](GraveyardStage& s, Entity*) { return s.count(kind::graveyard_ghost_move) == 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraveyardStage s;
        s.hero(2, 3);
        Entity* other = c.fought ? nullptr : s.make<Zombie>(5, 2);  // the foe the hero fights
        s.stage.step(2);
        Entity* foe = c.make(s);
        ASSERT_NE(foe, nullptr);
        if (!other) other = foe;
        // A still animation on the fought foe is how the test puts the fight in place. It must
        // come after the frames above and before act, so that the creature meets the fight when it
        // decides or moves.
        other->image_speed = 0;
        const Id id = foe->id();
        c.act(s, *foe);
        // The foe is looked up anew by id because act may have destroyed it, and then null is
        // handed on instead of a stale pointer.
        EXPECT_EQ(c.ran_on(s, s.rt().find(id)), c.runs_on);
        if (Entity* still = s.rt().find(other->id())) {
            EXPECT_EQ(still->image_speed, 0) << "the fought foe's animation stands still";
        }
    }
}

// ---------------------------------------------------------------- the zombie

TEST(Zombie, StepsOneTileTowardTheHeroInFiveJumpsOverTwentyFiveFramesSwayingAndHoldingItsGoal) {
    GraveyardStage s;
    s.hero(2, 2);
    auto* z = s.make<Zombie>(2, 8);
    s.stage.step(2);
    // The timer starts at 90 and two frames have passed, so about 88 is left; the bounds allow one
    // frame either way.
    EXPECT_GE(z->timer(Zombie::decide_timer), 87) << "its first decision 90 frames after it rose";
    EXPECT_LE(z->timer(Zombie::decide_timer), 89);
    z->decide();
    EXPECT_EQ(z->goal_x, HeroStage::cx(2));
    EXPECT_EQ(z->goal_y, HeroStage::cy(7)) << "up, along the larger distance";
    // The goal tile gets a marker as soon as the step is decided, so that it counts as taken while
    // the zombie is still on its way.
    EXPECT_NE(s.rt().at_point(z->goal_x, z->goal_y, kind::tile_occupy), nullptr);
    std::set<double> leans;
    // Each jump comes after 5 frames and covers a fifth of the 128 pixel tile, 25.6 pixels. After
    // the third jump goal_lerp is 0.6 and the zombie is 76.8 pixels above its start.
    for (int jump = 1; jump <= 4; ++jump) {
        s.stage.step(5);
        EXPECT_NEAR(z->goal_lerp, 0.2 * jump, 1e-9);
        EXPECT_NEAR(z->y, HeroStage::cy(8) - 128 * 0.2 * jump, 1e-6);
        leans.insert(z->image_angle);
    }
    // Four jumps leave just two different angles in the set, so the zombie leans to one side or
    // the other and is never upright between jumps.
    EXPECT_EQ(leans, (std::set<double>{-15, 15}));
    s.stage.step(5);
    EXPECT_EQ(z->goal_lerp, 1);
    EXPECT_EQ(z->y, HeroStage::cy(7));
    EXPECT_EQ(z->image_angle, 0);
    EXPECT_EQ(s.rt().at_point(z->x, z->y, kind::tile_occupy), nullptr) << "its marker goes on arrival";
    EXPECT_GE(z->timer(Zombie::decide_timer), 79);
    EXPECT_LE(z->timer(Zombie::decide_timer), 100);
}

TEST(Zombie, NeitherNearTheHeroNorBlindDoesItMoveAndABlockedWayTakesTheOtherAxis) {
    struct Case {
        const char* what;
        int hero_col, hero_row;
        bool blind, blocked;
        double goal_x, goal_y;  // none: it stays
    };
    // A case in which the zombie stays has its own starting tile, column 2 and row 8, as the goal.
    // With the hero at column 3, row 2 the distances are 128 across and 768 up, so the way up is
    // tried first and the way across only when the tombstone at row 7 blocks it.
    const Case cases[] = {
        {"the hero 256 pixels away", 2, 6, false, false, HeroStage::cx(2), HeroStage::cy(8)},
        {"blind", 2, 2, true, false, HeroStage::cx(2), HeroStage::cy(8)},
        {"up blocked, so toward the hero's side across", 3, 2, false, true, HeroStage::cx(3), HeroStage::cy(8)},
        {"free", 3, 2, false, false, HeroStage::cx(2), HeroStage::cy(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraveyardStage s;
        s.hero(c.hero_col, c.hero_row);
        if (c.blocked) s.make<BlockTombstone>(2, 7);
        auto* z = s.make<Zombie>(2, 8);
        s.stage.step(2);
        if (c.blind) z->status_blindness = 500;
        z->decide();
        // 25 frames are one whole step of five jumps, so a zombie that moves stands exactly on its
        // goal when it is compared.
        s.stage.step(25);
        EXPECT_EQ(z->x, c.goal_x);
        EXPECT_EQ(z->y, c.goal_y);
    }
}

// ---------------------------------------------------------------- the vampire

TEST(EnemyVampire, CallsBatsRightThenLeftAndFliesOffAtItsThirdDecision) {
    GraveyardStage s;
    s.hero(5, 2);
    auto* v = s.make<EnemyVampire>(2, 5);
    s.stage.step(2);
    EXPECT_GE(v->timer(EnemyVampire::decide_timer), 178);
    EXPECT_LE(v->timer(EnemyVampire::decide_timer), 240);
    v->decide();
    // The bat is there right after the decision, without a frame in between, on the tile next to
    // the vampire.
    EXPECT_NE(s.rt().at_point(HeroStage::cx(3), HeroStage::cy(5), kind::enemy_vampire_bat), nullptr);
    ASSERT_EQ(s.count(kind::summon_enemy), 1);
    EXPECT_EQ(s.rt().first(kind::summon_enemy)->y, HeroStage::cy(5) - 32);
    EXPECT_EQ(v->bat_right, 1);
    EXPECT_EQ(s.sounds("sfx_bat_scream"), 1);
    v->decide();
    EXPECT_NE(s.rt().at_point(HeroStage::cx(1), HeroStage::cy(5), kind::enemy_vampire_bat), nullptr);
    EXPECT_EQ(v->bat_left, 1);
    EXPECT_EQ(v->bat_count, 2);
    // The third decision destroys the vampire, so its id is kept beforehand and v is not read
    // afterwards.
    const Id id = v->id();
    v->decide();
    EXPECT_EQ(s.rt().find(id), nullptr);
    EXPECT_EQ(s.count(kind::graveyard_bat), 1);
    EXPECT_EQ(s.count(kind::vampire_transformation), 1);
    EXPECT_EQ(s.count(kind::enemy_vampire_bat), 2) << "its bats stay";
}

TEST(EnemyVampire, WithEverySideBlockedItFliesAtOnceAndWithFourBatsItCallsNoneButStillCounts) {
    {
        SCOPED_TRACE("every side blocked");
        GraveyardStage s;
        s.hero(5, 2);
        // These are the four neighbouring tiles: left, right, above and below. With no place for a
        // bat the first decision already turns into the flight, which otherwise comes at the
        // third.
        for (auto [c, r] : {std::pair{1, 5}, {3, 5}, {2, 4}, {2, 6}}) s.make<BlockTombstone>(c, r);
        auto* v = s.make<EnemyVampire>(2, 5);
        s.stage.step(2);
        const Id id = v->id();
        v->decide();
        EXPECT_EQ(s.rt().find(id), nullptr);
        EXPECT_EQ(s.count(kind::graveyard_bat), 1);
        EXPECT_EQ(s.sounds("sfx_vampire_scream"), 1);
    }
    {
        SCOPED_TRACE("four bats about");
        GraveyardStage s;
        s.hero(5, 2);
        for (int c = 0; c < 4; ++c) s.make<EnemyVampireBat>(c, 9);
        auto* v = s.make<EnemyVampire>(2, 5);
        s.stage.step(2);
        const Id id = v->id();
        // Both calls raise bat_count although no bat appears, because four are already on the
        // board. Without that count the vampire would never reach its third decision and fly.
        v->decide();
        v->decide();
        EXPECT_EQ(s.count(kind::enemy_vampire_bat), 4);
        EXPECT_EQ(v->bat_count, 2);
        v->decide();
        EXPECT_EQ(s.rt().find(id), nullptr) << "it flies off at its third decision";
    }
}

TEST(GraveyardBat, LandsWithinFiftyFramesAsAFreshVampireOnAFreeTileHighOnTheScreenOrWhereItStarted) {
    {
        SCOPED_TRACE("a free board");
        GraveyardStage s;
        auto* b = s.make<GraveyardBat>(2, 9);
        ASSERT_NE(b, nullptr);
        // The goal is kept between 128 and 716.8 pixels, the upper seven tenths of a 1024 pixel
        // height, though the bat starts lower down at row 9.
        EXPECT_LE(b->goal_y, 0.7 * 1024);
        EXPECT_GE(b->goal_y, 128);
        EXPECT_NE(s.rt().at_point(b->goal_x, b->goal_y, kind::tile_occupy), nullptr);
        // The goal is copied because the bat is destroyed on landing and b can't be read after
        // that.
        const double gx = b->goal_x, gy = b->goal_y;
        // After 49 frames the bat must still be flying and after 51 it must have landed, which
        // pins the flight to about 50 frames.
        s.stage.step(49);
        EXPECT_EQ(s.count(kind::graveyard_bat), 1);
        s.stage.step(2);
        EXPECT_EQ(s.count(kind::graveyard_bat), 0);
        auto* v = static_cast<EnemyVampire*>(s.rt().first(kind::enemy_vampire));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->x, gx);
        EXPECT_EQ(v->y, gy);
        EXPECT_EQ(v->bat_count, 0);
        EXPECT_EQ(v->energy, v->max_energy);
        EXPECT_EQ(s.rt().at_point(gx, gy, kind::tile_occupy), nullptr);
    }
    {
        SCOPED_TRACE("every tile taken");
        GraveyardStage s;
        // Tombstones fill the six columns and rows 1 to 11 except the bat's own tile, 65 stones in
        // all, so the search for a free goal fails and the starting tile is used.
        for (int c = 0; c < 6; ++c)
            for (int r = 1; r <= 11; ++r)
                if (!(c == 2 && r == 9)) s.make<BlockTombstone>(c, r);
        auto* b = s.make<GraveyardBat>(2, 9);
        EXPECT_EQ(b->goal_x, HeroStage::cx(2));
        EXPECT_EQ(b->goal_y, HeroStage::cy(9));
    }
}

TEST(EnemyVampireBat, FliesAtThirtyTwoPixelsAndGrowsFromAFifthOfItsSizeInSixteenFrames) {
    GraveyardStage s;
    auto* b = s.make<EnemyVampireBat>(2, 5);
    EXPECT_EQ(b->height, 32);
    EXPECT_EQ(b->image_speed, 0.2);
    EXPECT_NEAR(b->image_xscale, 0.2, 1e-9);
    // The size grows by 0.05 a frame: 0.2 + 8 × 0.05 = 0.6. It reaches 1 after 16 frames, and the
    // 18 run here show that it stops there.
    s.stage.step(8);
    EXPECT_NEAR(b->image_xscale, 0.6, 1e-9);
    s.stage.step(10);
    EXPECT_EQ(b->image_xscale, 1);
}

// ---------------------------------------------------------------- the ghost

TEST(EnemyGhost, FliesAheadOfTheHeroCallingLightningOnHimAndLandsWithTheEnergyItHad) {
    GraveyardStage s;
    hero::Hero* h = s.hero(3, 4);
    h->player_walk = 0;
    auto* g = s.make<EnemyGhost>(3, 9);
    // An odd value such as 7 shows that the energy is carried through both changes, from ghost to
    // flight and back, and not filled up anew.
    g->energy = 7;
    s.stage.step();
    ASSERT_EQ(s.count(kind::enemy_ghost), 0) << "640 pixels behind the hero, it flies";
    auto* f = static_cast<GraveyardGhostMove*>(s.rt().first(kind::graveyard_ghost_move));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->goal_x, HeroStage::cx(3));
    EXPECT_EQ(f->goal_y, HeroStage::cy(4) - 256);
    EXPECT_EQ(f->energy, 7);
    EXPECT_EQ(s.sounds("sfx_ghost_laugh"), 1);
    EXPECT_NE(s.rt().at_point(f->goal_x, f->goal_y, kind::tile_occupy), nullptr);
    int strikes = 0;
    double strike_x = 0, strike_y = 0;
    for (int i = 0; i < 52 && s.count(kind::enemy_ghost) == 0; ++i) {
        s.stage.step();
        // A bolt stays for several frames, so only its first sighting is recorded. The flight
        // still exists at that moment, which is why f may be read here: the strike comes past four
        // fifths of the way, before the landing.
        if (Entity* l = s.rt().first(kind::graveyard_lightning); l && strikes == 0) {
            ++strikes;
            strike_x = l->x;
            strike_y = l->y;
            EXPECT_GT(f->goal_lerp, 0.8);
            EXPECT_EQ(f->shadow_active, 0) << "its after-images go with the strike";
        }
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(strike_x, h->x);
    EXPECT_EQ(strike_y, h->y);
    auto* landed = static_cast<EnemyGhost*>(s.rt().first(kind::enemy_ghost));
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->x, HeroStage::cx(3));
    // Row 2 is the goal set at the start, 256 pixels or two tiles above the hero's row 4.
    EXPECT_EQ(landed->y, HeroStage::cy(2));
    EXPECT_EQ(landed->energy, 7);
    EXPECT_EQ(s.count(kind::graveyard_ghost_move), 0);
    EXPECT_EQ(s.rt().at_point(landed->x, landed->y, kind::tile_occupy), nullptr);
}

TEST(EnemyGhost, StaysWhileNearTheHeroParalysedOrAmongFiveFoesAndShowsItsStunForAllItsParalysis) {
    struct Case {
        const char* what;
        int row;
        bool paralysed;
        int other_foes;
        bool flies;
    };
    // The limit counts the ghost itself: three bats and the ghost make four foes and it flies,
    // four bats and the ghost make five and it stays.
    const Case cases[] = {{"256 pixels behind", 6, false, 0, false},
                          {"far behind", 9, false, 0, true},
                          {"paralysed", 9, true, 0, false},
                          {"with three foes about", 9, false, 3, true},
                          {"with four foes about", 9, false, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraveyardStage s;
        s.hero(3, 4)->player_walk = 0;
        for (int i = 0; i < c.other_foes; ++i) s.make<EnemyVampireBat>(i, 10);
        auto* g = s.make<EnemyGhost>(3, c.row);
        if (c.paralysed) g->status_paralysis = 300;
        s.stage.step(2);
        EXPECT_EQ(s.count(kind::graveyard_ghost_move), c.flies ? 1 : 0);
        if (c.paralysed) {
            // The timer is run out by hand while the paralysis still lasts; one frame later it
            // must be near 30 again. Reading g is fine here because a paralysed ghost did not
            // change into its flight.
            g->set_timer(foes::Enemy::paralysis_timer, 0);
            s.stage.step();
            EXPECT_GE(g->timer(foes::Enemy::paralysis_timer), 29) << "its stun mark starts again";
        }
    }
}

// ---------------------------------------------------------------- the level

TEST(GraveyardLevel, RunsTwoThousandFramesWithEveryKindItsPlanAndChestsName) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::level_graveyard));
        worldmap_globals().newgameplus = plus;
        board_globals().world_speed_start = board_globals().world_speed_end = 3;
        // The hero gets far more health than normal, renewed every 100 frames below, so that his
        // death does not end the level before the 2000 frames are over.
        progression_globals().energy = 9999;
        // The record of skipped kinds is cleared before the run, so that what the final check
        // finds there comes from this pass.
        plans::reset_skipped();
        std::set<int> named;
        pelg::test::add_plan_kinds(named);
        ASSERT_GT(named.size(), 5u);
        for (int k : plans::plus_chest_spill()) named.insert(k);
        for (int i = 0; i < 20; ++i) {
            game.step(100);
            progression_globals().energy = 9999;
        }
        EXPECT_EQ(game.rt().scene(), scene::level_graveyard);
        pelg::test::expect_kinds_exist_and_none_skipped(named);
        // These kinds are made by other objects while they act, not collected from the plan above,
        // so their registration is checked separately.
        for (KindNumber k :
             {kind::graveyard_lightning, kind::graveyard_rain_splash, kind::graveyard_bolt_burn, kind::graveyard_raven,
              kind::graveyard_bat, kind::graveyard_ghost_move, kind::vampire_transformation, kind::summon_enemy})
            EXPECT_NE(kinds().find(k), nullptr) << k;
        EXPECT_GT(board_globals().progress, 20) << "the level scrolled well on";
    }
}

}  // namespace
}  // namespace pelg::worlds::test
