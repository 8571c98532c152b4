// The Horde's first form as the player meets it: the attack table, the fight going on when
// both claws break while the face is masked, the hit reaction of phase two, the legendary
// sword kept only after a victory, the poison cloud's one poisoning, the corpse flung at
// the face for 100, the scroll that the fight's kinds write in one order whatever order
// they were made in, the bounded search of the pulsar's target and its rings that wait for
// input, the walls, the developer key, and scene 32 with the face fighting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "board/board_stage.hpp"
#include "board/tile.hpp"
#include "bosses/horde/horde_boss_claws.hpp"
#include "bosses/horde/horde_boss_face.hpp"
#include "bosses/horde/horde_boss_mask.hpp"
#include "bosses/horde/horde_boss_stage.hpp"
#include "bosses/horde/horde_captives.hpp"
#include "bosses/horde/horde_demons.hpp"
#include "bosses/horde/horde_pulsar_and_poison.hpp"
#include "game/game.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "support/harness.hpp"
#include "worlds/horde/horde_walls.hpp"

namespace pelg::bosses::horde::test {
namespace {

using hero::test::HeroStage;

// The face at its place over the third row and the hero below it.
struct FaceStage : BossStage<HordeBossFace> {
    explicit FaceStage(int hero_column = 3, int hero_row = 7, const std::string& cell = "#")
        : BossStage(384, 320, hero_column, hero_row, cell) {}
};

// --- the attack table ---

TEST(HordeFaceDecisions, FollowTheAttackTableOfEachPhase) {
    struct Case {
        int phase, state;
        std::vector<int> next;  // the entries of its row, in equal shares of the roll
    };
    const Case cases[] = {
        {0, opening, {claw_slam}},
        {0, claw_slam, {poison_breath, demon_summoning, demon_summoning, wall_row}},
        {0, poison_breath, {claw_slam, demon_summoning, demon_summoning, wall_row}},
        {0, demon_summoning, {poison_breath, claw_slam, wall_row}},
        {0, wall_row, {poison_breath, demon_summoning, demon_summoning, claw_slam}},
        {0, hero_down, {hero_down}},
        {1, claw_slam, {claw_sweep, pulsar_fireball, pulsar_fireball}},
        {1, claw_sweep, {claw_slam, pulsar_fireball}},
        {1, pulsar_fireball, {claw_sweep, claw_slam, claw_slam}},
        {1, poison_breath, {claw_slam, claw_sweep, pulsar_fireball}},
        {1, hero_down, {claw_slam, claw_sweep, pulsar_fireball}},
        {2, claw_slam, {wall_row}},
        {3, hero_down, {wall_row}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phase) + "/" + std::to_string(c.state));
        const auto n = static_cast<double>(c.next.size());
        for (std::size_t i = 0; i < c.next.size(); ++i)
            EXPECT_EQ(next_state(c.phase, c.state, (static_cast<double>(i) + 0.5) / n), c.next[i]);
        EXPECT_EQ(next_state(c.phase, c.state, 0.999999), c.next.back());
    }
}

// --- both claws broken in the masked phase ---

// Breaking both chains while the face is masked (possible only within the 30-frame windows
// of that phase) frees both captives early; a claw slam chosen later throws nothing, yet
// the decisions go on, the demons come, and the face goes on to phases 1 and 2.
TEST(HordeFaceClaws, BothBrokenInTheMaskedPhaseTheFightGoesOnToPhaseOneAndTwo) {
    FaceStage s(3, 6);
    s.step();
    for (HordeBossClaw* c : claws()) c->event_user(1);
    EXPECT_EQ(s.count(kind::horde_king), 1);
    EXPECT_EQ(s.count(kind::horde_queen), 1);
    ASSERT_TRUE(claws().empty());
    s.boss->set_timer(10, -1);
    s.boss->enter(claw_slam);
    EXPECT_EQ(s.boss->state, claw_slam);
    EXPECT_GE(s.boss->timer(10), 1) << "nothing else would set the next decision";
    int summoned = 0;
    ASSERT_TRUE(s.stage.game().step_until(
        [&] {
            s.hold_hero(HeroStage::cx(3), HeroStage::cy(6));
            summoned += s.boss->state == demon_summoning ? 1 : 0;
            return summoned > 0 && s.boss->shock_num >= 2;
        },
        3000))
        << "the decisions never went on";
    EXPECT_EQ(s.boss->phase, 0) << "the shockwaves alone do not unmask it";
    for (int i = 0; i < 3; ++i) s.boss->corpse_hit();
    EXPECT_EQ(s.count(kind::horde_boss_mask_sword), 1);
    // The sword waits at (384, 672) and flies to the hero once he is near.
    ASSERT_TRUE(s.stage.game().step_until(
        [&] {
            s.hold_hero(HeroStage::cx(3), HeroStage::cy(6));
            return s.count(kind::horde_boss_mask_sword) == 0;
        },
        400));
    EXPECT_EQ(progression_globals().player_weapon, legendary_sword);
    s.step();
    EXPECT_GE(s.boss->phase, 1);
    s.step();
    EXPECT_EQ(s.boss->phase, 2) << "both shockwaves had struck already";
    EXPECT_EQ(s.boss->attack_possible, 1);
}

// --- a claw's round ---

struct ClawCase {
    int face_phase;
    int face_state;
    int window;  // frames the chain is breakable; 0: a sweep, never breakable
};

class HordeClawRound : public ::testing::TestWithParam<ClawCase> {};

// A thrown claw drops its chain, slams and stops the scroll; a slam's chain is breakable
// for 30 frames while the face is masked and for 300 later, then the claw lifts, fades
// out, wipes its chain and fades back in beside the face, which decides 90 frames later.
// A sweep's chain stays plain and is dragged off the board with its claw.
TEST_P(HordeClawRound, FliesSlamsAndComesBackToRestBesideTheFace) {
    const ClawCase c = GetParam();
    FaceStage s(0, 10);
    s.boss->set_timer(10, -1);
    s.boss->phase = c.face_phase;
    s.boss->state = c.face_state;
    s.step();
    HordeBossClaw* claw = claws()[0];
    claw->event_user(0);
    claw->height = claw_throw_height;
    claw->phase = claw_flying;
    ASSERT_TRUE(s.stage.game().step_until([&] { return claw->phase == claw_grounded; }, 400));
    EXPECT_GT(s.count(kind::horde_boss_arm) + s.count(kind::horde_boss_arm_attackable), 0) << "it trailed a chain";
    int breakable_frames = 0, swept = 0;
    ASSERT_TRUE(s.stage.game().step_until(
        [&] {
            s.hold_hero(HeroStage::cx(0), HeroStage::cy(10));
            breakable_frames += s.count(kind::horde_boss_arm_attackable) > 0 ? 1 : 0;
            swept += claw->phase == claw_sweeping ? 1 : 0;
            return claw->phase == claw_rest;
        },
        1200));
    EXPECT_NEAR(breakable_frames, c.window, 12);
    EXPECT_EQ(swept > 0, c.window == 0);
    EXPECT_EQ(s.count(kind::horde_boss_arm), 0) << "its chain is gone";
    EXPECT_EQ(s.count(kind::horde_arm_fade), 0);
    EXPECT_DOUBLE_EQ(claw->image_alpha, 1);
    EXPECT_DOUBLE_EQ(claw->x, s.boss->x - claw_dx);
    EXPECT_GE(s.boss->timer(10), 85);
}

INSTANTIATE_TEST_SUITE_P(Rounds, HordeClawRound,
                         ::testing::Values(ClawCase{0, claw_slam, masked_window}, ClawCase{1, claw_slam, later_window},
                                           ClawCase{1, claw_sweep, 0}));

// Breaking one segment of a slammed chain destroys its whole claw: the other breakable
// segments burst and the captive comes out where the claw was.
TEST(HordeClawBreak, OneBrokenSegmentDestroysTheClawAndFreesItsCaptive) {
    FaceStage s(0, 10);
    s.boss->set_timer(10, -1);
    s.boss->phase = 1;
    s.boss->state = claw_slam;
    s.step();
    HordeBossClaw* claw = claws()[1];
    claw->event_user(0);
    claw->height = claw_throw_height;
    claw->phase = claw_flying;
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.count(kind::horde_boss_arm_attackable) >= 2; }, 400));
    const double cx = claw->x, cy = claw->y;
    Entity* first = s.rt().first(kind::horde_boss_arm_attackable);
    static_cast<foes::Opponent*>(first)->energy = 0;
    s.step(2);
    EXPECT_EQ(s.count(kind::horde_boss_claw_right), 0);
    EXPECT_EQ(s.count(kind::horde_boss_arm_attackable), 0);
    ASSERT_EQ(s.count(kind::horde_queen), 1);
    const Entity* queen = s.rt().first(kind::horde_queen);
    EXPECT_NEAR(queen->x, cx, 1);
    EXPECT_NEAR(queen->y, cy, 1);
    EXPECT_EQ(s.boss->timer(10) >= 1, true) << "the other claw rests: the next decision comes";
}

// --- the hit reaction ---

// On the first frame of phase 2 the reaction runs without a new hit: the hero's fight ends
// and, fighting on the ground, he is thrown one tile back; after that only a hit brings it.
TEST(HordeFaceHitReaction, RunsOnPhaseTwosFirstFrameWithoutAHitAndThenOnEveryHit) {
    FaceStage s(3, 5, "X");  // open tiles, for the throw to land on
    s.step();
    s.boss->phase = 1;
    s.boss->mask_left = 0;
    s.boss->energy = 200;
    s.boss->shock_num = 2;
    s.hero->player_combat = 1;
    s.step();
    EXPECT_EQ(s.boss->phase, 2);
    EXPECT_EQ(s.hero->player_combat, 0) << "the fight was cancelled";
    EXPECT_EQ(s.hero->player_kick, 1) << "thrown back";
    EXPECT_DOUBLE_EQ(s.boss->old_energy, 200);
    // Landed again, fighting, and no new hit: nothing.
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.hero->player_kick == 0; }, 120));
    s.hero->player_combat = 1;
    s.step(3);
    EXPECT_EQ(s.hero->player_combat, 1);
    // A blow that lands: the reaction once more.
    s.boss->energy -= 10;
    s.step();
    EXPECT_EQ(s.hero->player_combat, 0);
    EXPECT_EQ(s.hero->player_kick, 1);
}

// --- the sword ---

struct SwordCase {
    bool victory;
    double weapon_after;
};

class HordeSword : public ::testing::TestWithParam<SwordCase> {};

// The sword makes the hero's weapon 10; he keeps it only when the face is beaten: a scene
// left with the face alive gives him back the weapon he came with.
TEST_P(HordeSword, GivesWeaponTenKeptOnlyAfterAVictory) {
    FaceStage s(3, 6);
    s.boss->old_weapon = 3;
    s.step();
    for (int i = 0; i < 3; ++i) s.boss->corpse_hit();
    ASSERT_TRUE(s.stage.game().step_until(
        [&] {
            s.hold_hero(HeroStage::cx(3), HeroStage::cy(6));
            return s.count(kind::horde_boss_mask_sword) == 0;
        },
        400));
    EXPECT_EQ(progression_globals().player_weapon, legendary_sword);
    EXPECT_DOUBLE_EQ(progression_globals().weapon_attack, 15);
    if (GetParam().victory) {
        s.boss->energy = 0;
        ASSERT_TRUE(s.stage.game().step_until([&] { return the_face() == nullptr; }, 400));
        ASSERT_TRUE(s.stage.game().step_until([&] { return s.rt().scene() == scene::story_fake_ending; }, 600));
    } else {
        s.stage.game().script(std::to_string(s.stage.game().frame() + 1) + " goto 11\n");
        ASSERT_TRUE(s.stage.game().step_until([&] { return s.rt().scene() == scene::world_map; }, 600));
    }
    EXPECT_EQ(progression_globals().player_weapon, GetParam().weapon_after);
}

INSTANTIATE_TEST_SUITE_P(Ends, HordeSword, ::testing::Values(SwordCase{true, 10}, SwordCase{false, 3}));

// --- the poison cloud ---

TEST(HordePoisonCloud, PoisonsTheHeroOncePerCloudForTheDifficultysLength) {
    for (const double difficulty : {1.0, 4.0}) {
        SCOPED_TRACE(difficulty);
        FaceStage s(3, 6);
        settings_globals().difficulty = difficulty;
        s.boss->set_timer(10, -1);
        const double hx = HeroStage::cx(3), hy = HeroStage::cy(6);
        s.rt().create<HordePoisonCloud>(hx, hy)->speed = 2;  // still drifting: it can poison
        int poisonings = 0;
        double length = 0;
        for (int i = 0; i < 30; ++i) {
            Entity* cloud = s.rt().first(kind::horde_poison_cloud);
            if (!cloud) break;
            s.hold_hero(hx, hy);
            cloud->x = hx;
            cloud->y = hy - 32;
            s.step();
            if (s.hero->status_poison > 0) {
                ++poisonings;
                length = std::max(length, s.hero->status_poison);
                s.hero->status_poison = 0;
            }
        }
        EXPECT_EQ(poisonings, 1);
        EXPECT_NEAR(length, poison_frames(difficulty), 2);
        // A second cloud poisons again; a jumping hero is spared.
        auto* second = s.rt().create<HordePoisonCloud>(hx, hy);
        s.hero->status_immunity = 0;
        s.hero->player_jump = 1;
        s.hold_hero(hx, hy);
        second->x = hx;
        second->y = hy - 32;
        s.step();
        EXPECT_EQ(s.hero->status_poison, 0);
        ASSERT_EQ(s.count(kind::horde_poison_cloud), 1);
        s.hero->player_jump = 0;
        s.hero->player_height = 0;
        s.hero->status_immunity = 0;
        s.hold_hero(hx, hy);
        second->x = hx;
        second->y = hy - 32;
        s.step();
        EXPECT_GT(s.hero->status_poison, 0);
    }
    settings_globals().difficulty = 3;
}

// --- the corpse ---

TEST(HordeEnemyCorpse, FlungAtTheFaceItCostsOneHundredAndAPieceOfTheMask) {
    struct Case {
        int demon_column;
        bool hits;
    };
    for (const Case c : {Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE(c.demon_column);
        FaceStage s(c.demon_column == 0 ? 0 : 3, 8);
        s.boss->set_timer(10, -1);
        s.boss->x = 448;
        s.boss->ystart = s.boss->y;
        s.step();
        auto* demon = s.rt().create<EnemyHordeDemon>(HeroStage::cx(c.demon_column), HeroStage::cy(6));
        s.step();
        demon->energy = 0;
        ASSERT_TRUE(s.stage.game().step_until([&] { return s.count(kind::horde_enemy_corpse) == 1; }, 60));
        s.stage.game().step_until([&] { return s.count(kind::horde_enemy_corpse) == 0; }, 90);
        EXPECT_EQ(s.boss->energy, c.hits ? 700 : 800);
        EXPECT_EQ(s.boss->mask_left, c.hits ? 2 : 3);
        EXPECT_EQ(s.count(kind::horde_boss_mask_piece), c.hits ? 1 : 0);
    }
}

TEST(HordeEnemyCorpse, TurnsTowardTheFaceByAtMostThirtyDegrees) {
    EXPECT_DOUBLE_EQ(corpse_direction(90, 100), 100);
    EXPECT_DOUBLE_EQ(corpse_direction(90, 150), 120);
    EXPECT_DOUBLE_EQ(corpse_direction(350, 10), 10);
    EXPECT_DOUBLE_EQ(corpse_direction(10, 300), 340);
}

// The mask's break kills every demon at once, without corpses.
TEST(HordeFaceMask, ItsBreakKillsTheDemonsWithoutCorpsesAndFreesTheSword) {
    FaceStage s(0, 9);
    s.boss->set_timer(10, -1);
    s.step();
    s.rt().create<EnemyHordeDemon>(HeroStage::cx(4), HeroStage::cy(6));
    s.rt().create<EnemyHordeDemon>(HeroStage::cx(5), HeroStage::cy(6));
    s.step(2);
    for (int i = 0; i < 3; ++i) s.boss->corpse_hit();
    s.step(2);
    EXPECT_EQ(s.count(kind::enemy_horde_demon), 0);
    EXPECT_EQ(s.count(kind::horde_enemy_corpse), 0);
    EXPECT_EQ(s.count(kind::horde_boss_mask_sword), 1);
    EXPECT_EQ(s.boss->energy, 500);
    EXPECT_EQ(s.boss->state, claw_slam);
}

// --- the pulsar ---

// With the hero far below every tile no random draw can qualify: the search gives up after
// its draws and takes the tile nearest to him instead of drawing for ever.
TEST(HordePulsarTarget, IsBoundedAndFallsBackToTheTileNearestTheHero) {
    FaceStage s(3, 6);
    double gx = 0, gy = 0;
    ASSERT_TRUE(pulsar_target(gx, gy));
    EXPECT_GT(gy, s.hero->y - 128);
    s.hero->x = HeroStage::cx(2);
    s.hero->y = 5000;
    ASSERT_TRUE(pulsar_target(gx, gy));
    EXPECT_DOUBLE_EQ(gx, HeroStage::cx(2));
    EXPECT_DOUBLE_EQ(gy, HeroStage::cy(11));
}

// A ring whose frame falls while input is off runs as soon as input is back, instead of
// being lost: the hero beside the landing tile is still thrown toward it.
TEST(HordePulsarImpact, ARingWhoseFrameFallsWhileInputIsOffRunsWhenInputComesBack) {
    FaceStage s(4, 7, "X");
    s.boss->set_timer(10, -1);
    s.step();
    s.rt().create<HordePulsarImpact>(HeroStage::cx(3), HeroStage::cy(7));
    input_globals().control = 0;
    s.step(25);
    EXPECT_EQ(s.hero->player_kick, 0);
    input_globals().control = 1;
    s.step();
    EXPECT_EQ(s.hero->player_kick, 1);
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.count(kind::horde_pulsar_impact) == 0; }, 60));
}

TEST(HordePulsarFireball, SealsTheTileItLandsOnAfterOneHundredFrames) {
    FaceStage s(3, 6);
    s.boss->set_timer(10, -1);
    s.step();
    auto* f = s.rt().create<HordePulsarFireball>(384, 370);
    const double gx = f->goal_x, gy = f->goal_y;
    EXPECT_GT(gy, s.hero->y - 128);
    s.step(99);
    EXPECT_EQ(s.count(kind::horde_pulsar_fireball), 1);
    s.step();
    EXPECT_EQ(s.count(kind::horde_pulsar_fireball), 0);
    EXPECT_TRUE(board::tile_at(gx, gy)->is_closed());
    EXPECT_EQ(s.count(kind::horde_pulsar_impact), 1);
}

// --- the scroll's writers ---

// A grounded claw holds the scroll every frame while a shockwave that has faded lets it
// run: on a frame when both write, the hold wins, whichever of them was made first.
TEST(HordeScrollWriters, KeepOneOrderWhateverOrderTheKindsWereMade) {
    for (const bool claw_first : {true, false}) {
        SCOPED_TRACE(claw_first);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::level_horde));
        HordeBossFace* face = the_face();
        ASSERT_NE(face, nullptr);
        face->set_timer(10, -1);
        for (HordeBossClaw* c : claws()) c->destroy();
        auto make_claw = [&] {
            auto* c = game.rt().create<HordeBossClawLeft>(192, 448);
            c->phase = claw_grounded;
            c->height = 0;
        };
        auto make_wave = [&] {
            auto* w = game.rt().create<HordeBossShockwave>(384, 640);
            w->radius = shock_reach + 1;
            w->shock_alpha = 0.01;
            w->shock_hit = 1;
        };
        if (claw_first) {
            make_claw();
            make_wave();
        } else {
            make_wave();
            make_claw();
        }
        game.step();
        EXPECT_EQ(game.rt().count(kind::horde_boss_shockwave), 0);
        EXPECT_EQ(board::controller()->world_speed, 0);
    }
}

// --- the walls ---

TEST(HordeWall, ChoosesItsPieceFromTheCloudWallsBesideIt) {
    using worlds::HordeWall;
    EXPECT_EQ(HordeWall::piece_for(false, false), HordeWall::single);
    EXPECT_EQ(HordeWall::piece_for(false, true), HordeWall::left_end);
    EXPECT_EQ(HordeWall::piece_for(true, true), HordeWall::middle);
    EXPECT_EQ(HordeWall::piece_for(true, false), HordeWall::right_end);
    HeroStage stage;
    stage.lay_all("S90");
    stage.hero_at(0, 9);
    std::vector<HordeWall*> row;
    for (int col = 1; col <= 3; ++col)
        row.push_back(stage.rt().create<HordeWall>(HeroStage::cx(col), HeroStage::cy(4)));
    auto* lone = stage.rt().create<HordeWall>(HeroStage::cx(5), HeroStage::cy(6));
    stage.step(2);
    EXPECT_EQ(row[0]->piece, HordeWall::left_end);
    EXPECT_EQ(row[1]->piece, HordeWall::middle);
    EXPECT_EQ(row[2]->piece, HordeWall::right_end);
    EXPECT_EQ(lone->piece, HordeWall::single);
    EXPECT_EQ(stage.tile(4, 4)->blocked, 1) << "the tiles around it are kept free";
    EXPECT_DOUBLE_EQ(lone->image_yscale, 0.2 + 0.1 * 2);
}

TEST(HordeCrystalWall, BreaksOnTheThirdTapAndCountsOnce) {
    HeroStage stage;
    stage.lay_all("S90");
    stage.hero_at(0, 9);
    input_globals().control = 1;
    levelflow_globals().stat_crystal_wall_destroyed = 0;
    auto* w = stage.rt().create<worlds::HordeCrystalWall>(HeroStage::cx(3), HeroStage::cy(5));
    stage.step();
    for (int i = 0; i < 2; ++i) {
        stage.tap(w->x, w->y);
        stage.step(2);
    }
    ASSERT_EQ(stage.rt().count(kind::horde_crystal_wall), 1);
    EXPECT_EQ(w->image_index, 2);
    stage.tap(w->x, w->y);
    stage.step(2);
    EXPECT_EQ(stage.rt().count(kind::horde_crystal_wall), 0);
    EXPECT_EQ(levelflow_globals().stat_crystal_wall_destroyed, 1);
}

// A wall made on the hero goes at once and takes back the lightning the face granted it.
TEST(HordeWall, MadeOnTheHeroItGoesAndGivesBackItsLightning) {
    FaceStage s(2, 5);
    s.boss->show_lightning = 64;
    s.rt().create<worlds::HordeWall>(HeroStage::cx(2), HeroStage::cy(5));
    EXPECT_EQ(s.count(kind::horde_wall), 0);
    EXPECT_DOUBLE_EQ(s.boss->show_lightning, 32);
}

// --- the developer key ---

TEST(HordeFaceKeys, F2BreaksAMaskPieceOnTheDesktopBuildOnly) {
    press_f2_on_each_build<HordeBossFace>(384, 320, [](const HordeBossFace& face, bool desktop) {
        EXPECT_EQ(face.mask_left, desktop ? 2 : 3);
        EXPECT_EQ(face.energy, desktop ? 750 : 800);
    });
}

// --- scene 32 ---

TEST(HordeScene, TheFaceFightsOverTheBoardInItsOwnArt) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_horde));
    HordeBossFace* face = the_face();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(claws().size(), 2u);
    EXPECT_FALSE(sprites().info(face->sprite_index).placeholder);
    game.step();
    EXPECT_EQ(face->height, face_height);
    ASSERT_TRUE(game.step_until([&] { return face->state == claw_slam; }, 120)) << "the first decision throws";
    EXPECT_EQ(face->move_active, 0);
}

}  // namespace
}  // namespace pelg::bosses::horde::test
