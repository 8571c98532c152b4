// The forest boss on a small board: its counts and cadences by the health it has left,
// its cycle from the fall into the arena through goo, bombs and the jump, the shock of
// its own bomb (only while it is low), the heart thresholds and the arena's scroll after
// them, the escape from the left edge, the goo's slow and poison by difficulty, and the
// bombs bursting harmlessly at its defeat.
#include "bosses/forest/forest_boss.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/loot_kinds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_globals.hpp"
#include "board/controller.hpp"
#include "bosses/forest/forest_boss_parts.hpp"
#include "frame/frame_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "loot/jewels.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::bosses::test {
namespace {

using hero::test::HeroStage;

struct ForestStage {
    HeroStage stage;
    ForestBoss* boss = nullptr;
    ForestStage() {
        stage.lay_all("X");
        frame_globals().control = 1;
        boss = stage.rt().create<ForestBoss>(384, 384);
    }
    int count(KindNumber k) { return stage.rt().count(k); }
    // Steps until the boss stands on the ground after its fall; the frames it took.
    int land() {
        int n = 0;
        // A boss already on the ground gives 0 without a step. The limit of 200 keeps a boss that
        // never lands from hanging the test.
        while (boss->height > 0 && n < 200) {
            stage.step();
            ++n;
        }
        return n;
    }
    // A grounded, stunned boss as a bomb's shock leaves it.
    void stun() {
        // The boss is brought down first because the stun belongs to a grounded boss. The step
        // after shock() is needed as well: attack_possible turns 1 only when the boss has stepped
        // in its stunned state.
        land();
        boss->shock();
        stage.step();
    }
};

// The share is the health left, from 1 for full down to nearly nothing. Between the ends the blobs
// double from 5 to 10 and the bombs from 3 to 6, while the gaps shrink from 30 to 20 and from 90
// to 31. The functions are static, so no stage is needed.
TEST(ForestBossCounts, GooAndBombsGrowAndComeFasterAsItsHealthFalls) {
    struct Case {
        double share;
        int blobs, bombs, goo_every, bomb_every;
    };
    const Case cases[] = {{1, 5, 3, 30, 90}, {0.5, 8, 5, 25, 60}, {0.66, 7, 4, 27, 70}, {0.02, 10, 6, 20, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE("share " + std::to_string(c.share));
        EXPECT_EQ(ForestBoss::blobs_for(c.share), c.blobs);
        EXPECT_EQ(ForestBoss::bombs_for(c.share), c.bombs);
        EXPECT_EQ(ForestBoss::goo_cadence(c.share), c.goo_every);
        EXPECT_EQ(ForestBoss::bomb_cadence(c.share), c.bomb_every);
    }
}

TEST(ForestBossCycle, FallsInThenSpitsGooThrowsBombsAndJumpsUntouchable) {
    ForestStage s;
    EXPECT_EQ(s.boss->energy, 50);
    EXPECT_EQ(s.boss->state, ForestBoss::jump);
    EXPECT_EQ(s.land(), 51) << "from 512 pixels at -5";
    s.stage.step();
    // Landing armed timer 10 with the full pause, and this further step has taken one frame off
    // it.
    EXPECT_EQ(s.boss->timer(10), ForestBoss::land_pause - 1);
    EXPECT_EQ(s.count(kind::forest_boss_smoke), 5);
    // Only changes are recorded, beginning with the state the boss has now, so the fourth entry is
    // the second jump and closes one full cycle.
    std::vector<double> states{s.boss->state};
    int goo_made = 0, bombs_made = 0;
    // The same glob or bomb is visited again on each frame it lives. Remembering the ids makes
    // each one count once, however long it lasts.
    std::vector<double> seen_goo, seen_bombs;
    for (int f = 0; f < 900 && states.size() < 4; ++f) {
        s.stage.step();
        EXPECT_EQ(s.boss->attack_possible, 0) << "frame " << f;
        if (s.boss->state != states.back()) states.push_back(s.boss->state);
        s.stage.rt().each(kind::forest_boss_goo, [&](Entity& e) {
            if (std::find(seen_goo.begin(), seen_goo.end(), e.id().value()) == seen_goo.end()) {
                seen_goo.push_back(e.id().value());
                ++goo_made;
            }
        });
        s.stage.rt().each(kind::forest_boss_bomb, [&](Entity& e) {
            if (std::find(seen_bombs.begin(), seen_bombs.end(), e.id().value()) == seen_bombs.end()) {
                seen_bombs.push_back(e.id().value());
                ++bombs_made;
            }
        });
    }
    // One cycle at full health, so the totals below match blobs_for(1), which is 5, and
    // bombs_for(1), which is 3.
    EXPECT_EQ(states, (std::vector<double>{ForestBoss::jump, ForestBoss::goo, ForestBoss::bombs, ForestBoss::jump}));
    EXPECT_EQ(goo_made, 5);
    EXPECT_EQ(bombs_made, 3);
    EXPECT_GT(s.boss->height, 0) << "the jump has started";
    EXPECT_LT(s.boss->jump_lerp, 1);
}

TEST(ForestBossShock, ItsOwnBombStunsItOnlyWhileItIsLowAndInputIsOn) {
    struct Case {
        double height;
        double control;
        bool stunned;
    };
    // The height limit is strict: 47 still stuns and 48 does not. The last case is on the ground,
    // so only the missing input can prevent the stun.
    const Case cases[] = {{0, 1, true}, {47, 1, true}, {48, 1, false}, {200, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height) + " control " + std::to_string(c.control));
        ForestStage s;
        s.land();
        s.boss->height = c.height;
        s.boss->z_speed = 0;
        frame_globals().control = c.control;
        // The explosion acts while it is being created: the state is checked right after, with no
        // step between. It lies 40 pixels beside the boss, so a burst need not be centred on it.
        s.stage.rt().create<ForestBombExplosion>(s.boss->x + 40, s.boss->y);
        EXPECT_EQ(s.boss->state == ForestBoss::stunned, c.stunned);
        if (c.stunned) {
            // The stun starts at its full length and timer 10, which times the pause after a
            // landing, is stopped at -1. The boss can be attacked only from the next step on.
            EXPECT_EQ(s.boss->timer(3), ForestBoss::stun_length);
            EXPECT_EQ(s.boss->timer(10), -1);
            s.stage.step();
            EXPECT_EQ(s.boss->attack_possible, 1);
        }
    }
}

TEST(ForestBossShock, ABurstOverTheHeroHurtsHimBelow48PixelsByDifficulty) {
    struct Case {
        double difficulty, height;
        double loss;
    };
    // His full health is 40 here.
    const Case cases[] = {{1, 0, 2}, {2, 0, 4}, {3, 10, 8}, {4, 0, 12}, {4, 48, 0}};
    // The losses are shares of the full 40: 5, 10, 20 and 30 % give 2, 4, 8 and 12. A height of 10
    // is still within reach of the burst, while 48 is just out of it.
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " height " + std::to_string(c.height));
        ForestStage s;
        hero::Hero* h = s.stage.hero_at(0, 8);
        ASSERT_NE(h, nullptr);
        progression_globals().max_energy = 39;
        progression_globals().armor_strength = 1;
        // Starting at 30 leaves room for the largest loss, 12, so the hero never falls here and
        // the whole loss can be read off.
        progression_globals().energy = 30;
        frame_globals().difficulty = c.difficulty;
        h->player_height = c.height;
        s.stage.rt().create<ForestBombExplosion>(h->x, h->y);
        EXPECT_EQ(progression_globals().energy, 30 - c.loss);
    }
}

TEST(ForestBossHearts, BelowThirtyThreeAndSixteenAndAHalfTheStunEndsWithHeartsAndTheArenaScrolls) {
    ForestStage s;
    s.stun();
    board::Controller* c = board::controller();
    // Of the 50 points, the thresholds lie at 33 and 16.5, so 40 crosses neither. After 25 steps
    // the trail is still on its way down to 40, and meanwhile the stun timer is held at 999
    // instead of running out.
    s.boss->energy = 40;  // a hit that crosses nothing keeps it stunned while the bar drains
    s.stage.step(25);
    EXPECT_EQ(s.boss->state, ForestBoss::stunned);
    EXPECT_EQ(s.boss->timer(3), 999);
    EXPECT_EQ(s.boss->phase, 0);

    // Just under 33. The phase changes on this very step, while the end of the stun is looked for
    // two steps later.
    s.boss->energy = 32.9;
    s.stage.step();
    EXPECT_EQ(s.boss->phase, 1);
    s.stage.step(2);
    EXPECT_EQ(s.boss->state, ForestBoss::jump) << "the stun ends at once, in a jump";
    EXPECT_GT(s.boss->block, 0) << "with the white flash";
    s.stage.step(10);
    EXPECT_EQ(s.count(kind::heart), 4);
    // The controller is checked only where the stage has one; the start and end speeds below are
    // globals and are checked in either case.
    if (c) {
        EXPECT_GT(c->world_speed, 0);
        EXPECT_EQ(c->static_speed, 1);
    }
    EXPECT_DOUBLE_EQ(board_globals().world_speed_start, ForestBoss::arena_scroll);
    EXPECT_DOUBLE_EQ(board_globals().world_speed_end, ForestBoss::arena_scroll);

    // Once more below a third; after that a hit only keeps it stunned.
    s.land();
    // The jump and the scroll have moved the boss. It is put back in the middle because, this low
    // on health, it would leap out of its stun if it were near the left edge.
    s.boss->x = 384;
    s.boss->shock();
    s.boss->energy = 16.4;
    s.stage.step();
    EXPECT_EQ(s.boss->phase, 2);
    s.land();
    s.boss->x = 384;
    s.boss->shock();
    // With phase 2 reached no threshold is left, so even at 5 of 50 the phase stays and the stun
    // goes on.
    s.boss->energy = 5;
    s.stage.step(3);
    EXPECT_EQ(s.boss->phase, 2);
    EXPECT_EQ(s.boss->state, ForestBoss::stunned);
}

TEST(ForestBossEscape, BelowTwoThirdsItJumpsFromTheLeftEdgeIntoColumnThreeOrFourEvenOutOfAStun) {
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ForestStage s;
        s.stun();
        // 30 of 50 is 60 %, under the two thirds that allow the escape. It is also under 33, so
        // the phase must be set to 1 or the first gift would end the stun instead.
        s.boss->energy = 30;
        s.boss->phase = 1;            // the gift is behind it
        frame_globals().control = 0;  // no scroll: the goal stays where it was chosen
        s.boss->x = 100;
        s.stage.step();
        EXPECT_EQ(s.boss->state, ForestBoss::jump);
        EXPECT_EQ(s.boss->timer(3), -1) << "the stun ends without its flash";
        // The two goals are 512 for column 3 and 640 for column 4. Either may come up, hence the
        // repeated trials, each on a fresh stage.
        EXPECT_TRUE(s.boss->goal_x == 64 + 128 * 3 + 64 || s.boss->goal_x == 64 + 128 * 4 + 64) << s.boss->goal_x;
    }
}

TEST(ForestBossGoo, SlowsTheGroundedHeroByDifficultyAndPoisonsOnTheHardest) {
    struct Case {
        double difficulty, slow, poison;
    };
    const Case cases[] = {{1, 60, 0}, {2, 90, 0}, {3, 120, 0}, {4, 130, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        HeroStage stage;
        stage.lay_all("X");
        frame_globals().control = 1;
        frame_globals().difficulty = c.difficulty;
        hero::Hero* h = stage.hero_at(2, 5);
        ASSERT_NE(h, nullptr);
        h->player_wait = 1;
        auto* goo = stage.rt().create<ForestBossGoo>(h->x, h->y);
        // Low enough to touch a hero on the ground, and with both speeds at 0 it stays over him
        // for the step.
        goo->height = 4;
        goo->z_speed = 0;
        goo->speed = 0;
        stage.step();
        EXPECT_EQ(h->status_slow, c.slow);
        EXPECT_EQ(h->status_slowness, goo_slowness);
        EXPECT_EQ(h->status_poison, c.poison);
        // Once it has caught the hero the glob starts to shrink, and it must not act again: on the
        // next step his status_slow may fall but not be renewed.
        EXPECT_EQ(goo->shrink, 1);
        const double slow = h->status_slow;
        stage.step();
        EXPECT_LE(h->status_slow, slow) << "it slows him once";
    }
}

TEST(ForestBossGoo, AHighGlobOrAnAirborneHeroIsLeftAlone) {
    HeroStage stage;
    stage.lay_all("X");
    frame_globals().control = 1;
    hero::Hero* h = stage.hero_at(2, 5);
    ASSERT_NE(h, nullptr);
    auto* goo = stage.rt().create<ForestBossGoo>(h->x, h->y);
    // First the glob is too high, at 12, over a hero on the ground; then it is low, at 3, under a
    // hero at 20. Each half breaks one condition only. The same glob serves for both, since a miss
    // does not use it up.
    goo->height = 12;
    goo->z_speed = 0;
    goo->speed = 0;
    goo->set_timer(0, 100);
    stage.step();
    EXPECT_EQ(h->status_slow, 0);
    goo->height = 3;
    h->player_height = 20;
    stage.step();
    EXPECT_EQ(h->status_slow, 0);
    EXPECT_EQ(goo->shrink, 0);
}

TEST(ForestBossDefeat, BombsLyingOnTheBoardBurstHarmlesslyAtOnce) {
    ForestStage s;
    s.stun();
    hero::Hero* h = s.stage.hero_at(0, 8);
    ASSERT_NE(h, nullptr);
    // The bombs lie right on the hero, so a burst that hurt him would show as less than 5.
    progression_globals().energy = 5;
    for (int i = 0; i < 2; ++i) s.stage.rt().create<ForestBossBomb>(h->x, h->y);
    s.stage.step();
    // Exactly 0 already counts as defeat. Within the one step that follows both bombs turn into
    // explosions and timer 6 starts at the full defeat_length.
    s.boss->energy = 0;
    s.stage.step();
    EXPECT_EQ(s.count(kind::forest_boss_bomb), 0);
    EXPECT_EQ(s.count(kind::forest_bomb_explosion), 2);
    EXPECT_EQ(progression_globals().energy, 5);
    EXPECT_EQ(s.boss->timer(6), defeat_length);
}

}  // namespace
}  // namespace pelg::bosses::test

namespace pelg::bosses::test {
namespace {

// The jump's goal is the lower right corner of the tile over a random cell; where no tile
// lies there (a board scrolled or torn open), it falls back on the cell itself and never
// searches on.
TEST(ForestBossJump, WithoutATileOverTheCellTheGoalIsTheCellsOwnCorner) {
    // With no tiles laid, the lookup under the chosen cell finds nothing, so each trial takes the
    // fallback.
    HeroStage stage;  // no board at all
    auto* boss = stage.rt().create<ForestBoss>(384, 384);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        boss->start_jump(1);
        EXPECT_EQ(boss->jump_lerp, 0);
        // Cell corners lie on multiples of 128, the same grid as the corners of an unscrolled
        // tile. The range is 256 to 640 across and 256 to 768 down, as 128 * (8 - 3) + 128 is 768.
        // The cell is random, so twenty trials sample it.
        EXPECT_EQ(static_cast<int>(boss->goal_x) % 128, 0);
        EXPECT_EQ(static_cast<int>(boss->goal_y) % 128, 0);
        EXPECT_GE(boss->goal_x, 256);
        EXPECT_LE(boss->goal_x, 640);
        EXPECT_GE(boss->goal_y, 256);
        EXPECT_LE(boss->goal_y, 128 * (1024 / 128 - 3) + 128);
    }
}

}  // namespace
}  // namespace pelg::bosses::test
