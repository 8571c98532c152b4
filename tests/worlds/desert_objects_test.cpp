// The desert's creatures, hazards and objects, and its heat: the worm's dive on its
// timeline and its bounded target search, the dive's clock under a locked input, the
// mirage's reveal, the armadillo's curl, the storm's hold, the moving sand, the
// tumbleweeds, the oasis with the silent mixer, the water's cooling, the vulture, the heat's
// events at their values by difficulty with the dehydration and `stat_dehydrated`, and the
// level itself running with every kind its plan names.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "game/game.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "hero/hero_stage.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "loot/chest.hpp"
#include "plans/plan_feed.hpp"
#include "plans/recipes.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"
#include "worlds/desert/desert_creatures.hpp"
#include "worlds/desert/desert_hazards_and_objects.hpp"
#include "worlds/desert/desert_heat.hpp"
#include "worlds/desert/desert_life.hpp"
#include "support/planned_level.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// The desert level booted straight in, its quest preview tapped away, and everything the
// plan has placed taken off the board, so that a test sees only what it makes.
struct DesertLevel {
    // Held by pointer because the hooks have to name the desert as first scene before the Game is
    // built. The fixture owns it, so entity pointers taken in a test must not outlive the
    // DesertLevel that made them.
    std::unique_ptr<pelg::test::Game> game;

    // The order matters. The difficulty is set before the level start is passed, two frames then
    // let the plan place its things, and clear() removes them. Energy, hit counters and heat are
    // reset last, so nothing that happened in those opening frames leaks into a test's numbers.
    // Needs a live desert controller, since life() is dereferenced here without a check.
    explicit DesertLevel(double difficulty = 2) {
        GameHooks hooks = game_hooks();
        hooks.first_scene = scene::level_desert;
        game = std::make_unique<pelg::test::Game>(Options{}, std::move(hooks));
        settings_globals().difficulty = difficulty;
        EXPECT_TRUE(game->pass_level_start());
        game->step(2);
        clear();
        progression_globals().energy = hero::Hero::max_health();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_sandstorm_hit = g.stat_vulture_hit = g.stat_dehydrated = 0;
        life()->heat = 0;
    }
    Runtime& rt() { return game->rt(); }
    void step(int n = 1) { game->step(n); }
    void clear() {
        // Add a kind here when the plan starts placing something that could touch the hero, block
        // a tile or add to a count, because the tests below compare exact counts, such as 8
        // segments or 1 hold.
        const KindNumber gone[] = {kind::enemy,
                                   kind::block,
                                   kind::chest,
                                   kind::desert_sandstorm,
                                   kind::desert_moving_sand,
                                   kind::desert_bush,
                                   kind::desert_water,
                                   kind::desert_vulture,
                                   kind::desert_sandworm,
                                   kind::desert_hole,
                                   kind::tile_occupy};
        rt().each_entity([&](Entity& e) {
            for (KindNumber k : gone)
                if (e.is(k)) e.destroy();
        });
        // One frame runs after the sweep, so a test starts with the removals already worked
        // through.
        step();
    }
    // Null when no board controller exists or when it carries no desert life. The heat tests write
    // through the result directly, so they depend on the constructor having reached the level.
    static DesertLife* life() {
        board::Controller* c = board::controller();
        return c ? c->life<DesertLife>() : nullptr;
    }
    // Dereferences without a check: call it only while the level has its hero. It is looked up
    // anew at each call rather than kept from the start.
    static hero::Hero& hero() { return *hero::the_hero(); }
    // A tile inside the play area at least `away` pixels from the hero.
    board::Tile* tile_away_from_hero(double away) {
        // Keeps the first match and lets the sweep run on, with the `!found` test first so later
        // tiles skip the rest. The limits on x and on the distance are strict: x of exactly 128 or
        // 640 is refused. Null when no tile qualifies.
        board::Tile* found = nullptr;
        rt().each(kind::tile, [&](Entity& e) {
            auto& t = static_cast<board::Tile&>(e);
            if (!found && EnemySandworm::fits_dive(t) && t.x > 128 && t.x < 640 &&
                std::hypot(t.x - hero().x, t.y - hero().y) > away)
                found = &t;
        });
        return found;
    }
    template <class T>
    std::vector<T*> all() {
        // The cast is only sound if an entity listed under T::kind_number really is a T. The
        // vector keeps the runtime's own visiting order, which the dive test relies on to find
        // head, body and tail by index. The pointers go stale once their entities are destroyed.
        std::vector<T*> out;
        rt().each(T::kind_number, [&](Entity& e) { out.push_back(static_cast<T*>(&e)); });
        return out;
    }
};

// ---------------------------------------------------------------- the sandworm

TEST(EnemySandworm, ItsDiveRunsOnItsTimelineFromTheOldHoleToTheNewWorm) {
    DesertLevel s;
    ASSERT_NE(board::controller(), nullptr);
    board::Tile* start = s.tile_away_from_hero(300);
    ASSERT_NE(start, nullptr);
    auto* worm = s.rt().create<EnemySandworm>(start->x, start->y);
    ASSERT_NE(worm, nullptr);
    EXPECT_DOUBLE_EQ(worm->image_yscale, EnemySandworm::squash);
    // The first dive is drawn from a range, so only its bounds can be checked; the test later
    // overwrites the timer to get an exact frame.
    EXPECT_GE(worm->timer(EnemySandworm::dive_timer), 300);
    EXPECT_LE(worm->timer(EnemySandworm::dive_timer), 420);
    s.step(2);
    EXPECT_EQ(start->piece_kind, board::cross) << "its hole makes a crossing of its tile";
    // An id is kept instead of a pointer, because the hole disappears during the run and a lookup
    // by id then simply gives null.
    const Id old_hole = s.rt().first(kind::desert_hole)->id();
    // Input has to be on, since the dive timer does not count while it is locked and the dive
    // would not start.
    input_globals().control = 1;
    worm->set_timer(EnemySandworm::dive_timer, 1);
    s.step();  // frame 0 of the timeline: the timer fires
    ASSERT_EQ(s.rt().count(kind::enemy_sandworm), 0) << "the worm has dived";
    auto segments = s.all<DesertSandworm>();
    ASSERT_EQ(segments.size(), 8u);
    EXPECT_EQ(s.rt().count(kind::tile_occupy), 1) << "its target is held";
    // Role 0 is the head, 1 a body segment and 2 the tail. Eight segments give one head, six
    // bodies and one tail.
    const int roles[] = {0, 1, 1, 1, 1, 1, 1, 2};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[i]->role(), roles[i]);
        // Unseen until launched, the body and tail are not drawn yet, so their phase stands.
        if (i > 0) {
            EXPECT_DOUBLE_EQ(segments[i]->wiggle, 0.5 * i) << "each half a beat behind";
        }
        EXPECT_EQ(segments[i]->visible, i == 0);
        // Launches are staggered by 15 frames: the head's timer is 1, the next segment's 16, and
        // the tail's 1 + 15 * 7 = 106, which is the frame the loop below expects for the tail.
        EXPECT_EQ(segments[i]->timer(DesertSandworm::launch_timer), 1 + 15 * i);
    }
    const Id head = segments[0]->id(), tail = segments[7]->id();
    // goal_tmp carries the target tile's id as a plain number, so it is turned back into an Id
    // before the lookup.
    auto* target = static_cast<board::Tile*>(s.rt().find(Id::from_value(segments[0]->goal_tmp)));
    ASSERT_NE(target, nullptr);
    // The hold itself counts as rigid, so a rigid lookup at the target must return exactly that
    // hold. Any other answer would mean the worm chose an occupied tile.
    EXPECT_EQ(s.rt().at_point(target->x, target->y, kind::rigid), s.rt().first(kind::tile_occupy))
        << "nothing rigid there but the hold";
    EXPECT_GE(target->y, 128);
    EXPECT_LE(target->y, s.rt().view().h - 64);

    // Each variable keeps the first frame its event is seen, and -1 means not yet. The head
    // launches at 1 and lands at 101, a flight of 100 frames; the tail launches at 106 and by the
    // same flight lands at 206. The loop's 210 frames leave four to spare.
    int head_launch = -1, new_hole = -1, crossing = -1, old_hole_gone = -1, tail_launch = -1, new_worm = -1;
    for (int frame = 1; frame <= 210; ++frame) {
        s.step();
        // Looked up by id every frame because a segment vanishes when it lands, after which a
        // stored pointer would dangle.
        auto* h = static_cast<DesertSandworm*>(s.rt().find(head));
        auto* t = static_cast<DesertSandworm*>(s.rt().find(tail));
        if (head_launch < 0 && h && h->launched == 1) head_launch = frame;
        if (tail_launch < 0 && t && t->launched == 1) tail_launch = frame;
        if (new_hole < 0 && s.rt().at_point(target->x, target->y, kind::desert_hole)) new_hole = frame;
        if (new_hole > 0 && crossing < 0 && target->piece_kind == board::cross) crossing = frame;
        if (old_hole_gone < 0 && !s.rt().find(old_hole)) old_hole_gone = frame;
        // The old worm was already counted as gone when the dive began, so a count of one can only
        // be the worm the tail turned into.
        if (new_worm < 0 && s.rt().count(kind::enemy_sandworm) == 1) new_worm = frame;
    }
    EXPECT_EQ(head_launch, 1);
    EXPECT_EQ(new_hole, 101) << "the head lands and digs";
    EXPECT_LE(crossing, 102) << "its tile becomes a crossing one frame after the head lands";
    EXPECT_EQ(tail_launch, 106);
    EXPECT_EQ(old_hole_gone, 106) << "the tail takes the old hole with it";
    EXPECT_EQ(new_worm, 206) << "the tail lands as a new worm";
    EXPECT_EQ(s.rt().count(kind::desert_sandworm), 0);
    EXPECT_EQ(s.rt().count(kind::tile_occupy), 0) << "the hold on the target goes with the landing";
}

TEST(EnemySandworm, ItsTargetSearchIsBoundedAndFallsBackToTheOneTileThatFits) {
    HeroStage stage;
    stage.lay_all("S0");
    stage.step();
    // Every tile of the play area but one holds an oasis (a rigid block).
    board::Tile* free_tile = stage.tile(3, 6);
    ASSERT_NE(free_tile, nullptr);
    stage.rt().each(kind::tile, [&](Entity& e) {
        if (&e != free_tile) stage.rt().create<DesertOasis>(e.x, e.y);
    });
    stage.step(3);
    // Repeated twenty times so that a lucky pick cannot pass the test: each call has to end on the
    // free tile, however few tiles fit.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(EnemySandworm::dive_target(), free_tile);
    stage.rt().create<DesertOasis>(free_tile->x, free_tile->y);
    stage.step();
    EXPECT_EQ(EnemySandworm::dive_target(), nullptr) << "no tile fits: no target, and the search ends";
}

TEST(EnemySandworm, WithNoTileToGoToItStaysAndTriesAgainLater) {
    DesertLevel s;
    board::Tile* start = s.tile_away_from_hero(300);
    ASSERT_NE(start, nullptr);
    auto* worm = s.rt().create<EnemySandworm>(start->x, start->y);
    s.step(2);
    const double view_h = s.rt().view().h;
    // A target's y must lie between 128 and the view height less 64. With a height of 100 the
    // upper limit is 36, so the range is empty. The timer handler is called directly and the
    // height put back at once, so no frame runs with the shrunken view.
    s.rt().view().h = 100;  // no tile's centre lies inside the play area now
    worm->dive_timer_fired();
    s.rt().view().h = view_h;
    EXPECT_TRUE(worm->alive());
    EXPECT_EQ(s.rt().count(kind::desert_sandworm), 0);
    // A failed dive rearms with a short wait of 60 to 90 frames, not the 300 to 420 of a new worm.
    // Without rearming, the worm would never try again.
    EXPECT_GE(worm->timer(EnemySandworm::dive_timer), 60);
    EXPECT_LE(worm->timer(EnemySandworm::dive_timer), 90);
}

TEST(EnemySandworm, ALockedInputFreezesItsDiveInsteadOfDisarmingIt) {
    DesertLevel s;
    board::Tile* start = s.tile_away_from_hero(300);
    ASSERT_NE(start, nullptr);
    auto* worm = s.rt().create<EnemySandworm>(start->x, start->y);
    const Id id = worm->id();
    s.step(2);
    worm->set_timer(EnemySandworm::dive_timer, 5);
    input_globals().control = 0;
    // Sixty frames are far more than the five left on the timer, so a clock that went on counting
    // would have fired long before the check.
    s.step(60);
    ASSERT_NE(s.rt().find(id), nullptr);
    EXPECT_EQ(worm->timer(EnemySandworm::dive_timer), 5) << "its clock stands while input is locked";
    input_globals().control = 1;
    // Five frames use up the timer and the sixth leaves room for the dive to show. The worm is
    // looked up by id because its pointer is no longer valid by then.
    s.step(6);
    EXPECT_EQ(s.rt().find(id), nullptr) << "and runs out once input is back";
    EXPECT_EQ(s.rt().count(kind::desert_sandworm), 8);
}

TEST(EnemySandworm, OnceFoughtItNeverDivesAndAHaltedWorldPutsTheDiveOff) {
    DesertLevel s;
    board::Tile* start = s.tile_away_from_hero(300);
    auto* worm = s.rt().create<EnemySandworm>(start->x, start->y);
    s.step(2);
    // An image_speed of 0 is how a creature shows that it is in a fight. One step in that state
    // must disarm the timer, which then reads -1.
    worm->image_speed = 0;  // a fight started
    s.step();
    EXPECT_EQ(worm->timer(EnemySandworm::dive_timer), -1);
    worm->image_speed = 0.1;  // the hero fled
    // The handler is called by hand after the fight has been broken off. The worm must still
    // refuse to dive, so the refusal has to rest on a memory of the fight and not on the current
    // image_speed.
    worm->dive_timer_fired();
    EXPECT_TRUE(worm->alive());
    EXPECT_EQ(s.rt().count(kind::desert_sandworm), 0);

    // A second worm is needed because the first has fought and would refuse for that reason. This
    // one has not, so only the halted world can hold it back, and its dive is postponed instead of
    // cancelled.
    auto* other = s.rt().create<EnemySandworm>(start->x + 128, start->y);
    s.step();
    board::controller()->world_speed = 0;
    other->dive_timer_fired();
    EXPECT_TRUE(other->alive());
    EXPECT_GE(other->timer(EnemySandworm::dive_timer), 60);
    EXPECT_LE(other->timer(EnemySandworm::dive_timer), 90);
}

TEST(EnemySandworm, ItsDeathTakesItsHoleButItsDiveLeavesIt) {
    DesertLevel s;
    board::Tile* start = s.tile_away_from_hero(300);
    auto* worm = s.rt().create<EnemySandworm>(start->x, start->y);
    s.step(2);
    ASSERT_EQ(s.rt().count(kind::desert_hole), 1);
    // Energy is taken to zero before destroy(), which makes this a death. A diving worm also
    // disappears, but its hole stays until the tail launches, as the timeline test shows.
    worm->energy = 0;
    worm->destroy();
    s.step();
    EXPECT_EQ(s.rt().count(kind::desert_hole), 0);
    EXPECT_EQ(start->piece_kind, board::cross) << "the tile keeps its crossing";
}

TEST(DesertSandworm, HurtsAHeroOnTheGroundOnlyWhileLowAndOncePerThirtyFrames) {
    struct Case {
        const char* what;
        double height, hero_height, jump;
        bool throws;
    };
    // The first row sits exactly on the limit: a height of 16 still hits and 17 misses. Each other
    // row changes one condition, so a failure names the rule that broke.
    const Case cases[] = {{"low, hero on the ground", 16, 0, 0, true},
                          {"higher than 16", 17, 0, 0, false},
                          {"hero jumping", 0, 0, 1, false},
                          {"hero in the air", 0, 20, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesertLevel s(3);
        hero::Hero& h = DesertLevel::hero();
        auto* seg = s.rt().create<DesertSandworm>(h.x, h.y);
        ASSERT_NE(seg, nullptr);
        seg->height = c.height;
        h.player_height = c.hero_height;
        h.player_jump = c.jump;
        seg->on_collision(h);
        EXPECT_EQ(h.player_kick != 0, c.throws);
        EXPECT_EQ(seg->timer(DesertSandworm::hit_timer) == 30, c.throws);
        if (c.throws) {
            // At difficulty 3 the throw costs a fifth of full health with a floor of 1. Full
            // health of 12 would give 2.4, kept as a fraction, while 4 would give 0.8, raised to
            // 1.
            EXPECT_DOUBLE_EQ(h.kick_damage, std::max(1.0, hero::Hero::max_health() * 0.2)) << "not rounded";
            // The kick is cleared by hand so that a second throw would show. No frame has passed,
            // so the hit timer still stands at 30 and must block it.
            h.player_kick = 0;
            seg->on_collision(h);
            EXPECT_EQ(h.player_kick, 0) << "the cooldown holds it back";
        }
    }
}

// ---------------------------------------------------------------- the mirage and the armadillo

TEST(EnemyMirage, IsUnseenUntilItsFirstFightAndSolidForGoodAfterIt) {
    DesertLevel s;
    board::Tile* t = s.tile_away_from_hero(300);
    auto* m = s.rt().create<EnemyMirage>(t->x, t->y);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->image_alpha, 0);
    EXPECT_EQ(m->shadow_y, EnemyMirage::no_shadow);
    // Which disguise it takes is left to chance, so both are accepted. The second argument is 0 in
    // each, matching the hero this level starts with.
    EXPECT_TRUE(m->spr_index == EnemyMirage::disguise(0, 0) || m->spr_index == EnemyMirage::disguise(1, 0));
    s.step(5);
    EXPECT_EQ(m->image_alpha, 0) << "disguised";
    m->image_speed = 0;  // a fight
    s.step();
    EXPECT_EQ(m->image_alpha, 1);
    // The fight ends without a death. The five frames that follow would hide the mirage again if
    // its alpha simply followed image_speed.
    m->image_speed = 0.1;  // broken off
    s.step(5);
    EXPECT_EQ(m->image_alpha, 1) << "it stays solid";
    EXPECT_EQ(m->shadow_y, EnemyMirage::no_shadow) << "and casts no shadow even now";
}

TEST(EnemyMirage, ItsSecondDisguiseFollowsTheHerosGender) {
    EXPECT_EQ(EnemyMirage::disguise(0, 0), EnemyMirage::disguise(0, 1)) << "one shared by both heroes";
    EXPECT_NE(EnemyMirage::disguise(1, 0), EnemyMirage::disguise(1, 1));
    EXPECT_NE(EnemyMirage::disguise(1, 0), EnemyMirage::disguise(0, 0));
    for (int d : {0, 1})
        for (double g : {0.0, 1.0}) EXPECT_TRUE(sprites().valid(EnemyMirage::disguise(d, g)));
}

TEST(EnemyArmadillo, CurlsAtMostOnceAWindowOnTheHerosTurnAndUncurlsWhenItEnds) {
    DesertLevel s;
    board::Tile* t = s.tile_away_from_hero(300);
    auto* a = s.rt().create<EnemyArmadillo>(t->x, t->y);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shadow_y, 8);
    hero::Hero& h = DesertLevel::hero();
    int curls = 0;
    const int tries = 300;
    // Each round restores every condition for a try: fighting, uncurled, no window running, no
    // hero pause and the hero's turn. Without the reset, the 60 frame window from the first round
    // would block all the others.
    for (int i = 0; i < tries; ++i) {
        a->image_speed = 0;
        a->evade = 0;
        a->set_timer(EnemyArmadillo::try_timer, 0);
        h.set_timer(0, 0);
        h.combat_player_attack = 1;
        a->on_step();
        EXPECT_EQ(a->timer(EnemyArmadillo::try_timer), 60) << "the window starts whatever the outcome";
        if (a->evade == 1) {
            ++curls;
            EXPECT_EQ(a->image_index, EnemyArmadillo::curled_frame);
        }
    }
    // The outcome is random, so the count is only held between 60 and 120 of 300, a band centred
    // on 90, or three in ten. Narrowing it would make the test fail now and then by chance.
    EXPECT_GT(curls, tries * 0.2);
    EXPECT_LT(curls, tries * 0.4);

    struct Case {
        const char* what;
        bool fighting, heros_turn, window, hero_pause;
    };
    // Each row breaks exactly one of the four conditions that the loop above kept satisfied.
    const Case no_try[] = {{"not fighting", false, true, false, false},
                           {"the foe's turn", true, false, false, false},
                           {"within its window", true, true, true, false},
                           {"in the hero's pause", true, true, false, true}};
    for (const Case& c : no_try) {
        SCOPED_TRACE(c.what);
        a->evade = 0;
        a->image_speed = c.fighting ? 0 : 0.1;
        h.combat_player_attack = c.heros_turn ? 1 : 0;
        a->set_timer(EnemyArmadillo::try_timer, c.window ? 30 : 0);
        h.set_timer(0, c.hero_pause ? 10 : 0);
        a->on_step();
        EXPECT_EQ(a->evade, 0);
        // on_step() is called directly and no frame runs, so a window of 30 must still read 30.
        // Where none was running the timer must read -1, which shows that a refused try does not
        // open a window.
        EXPECT_EQ(a->timer(EnemyArmadillo::try_timer), c.window ? 30 : -1) << "no try, no window";
    }
    // The last row above left the armadillo fighting, so the change of turn is what has to end the
    // curl here.
    a->evade = 1;
    h.combat_player_attack = 0;
    a->on_step();
    EXPECT_EQ(a->evade, 0) << "the curl ends with the hero's turn";
}

// ---------------------------------------------------------------- the sandstorm

TEST(DesertSandstorm, HoldsTheHeroWithTwoTicksAndSeventeenTurnsThenThrowsHimWithAFifthOfWhatIsLeft) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "input locked during the hold" : "input on");
        DesertLevel s(2);
        hero::Hero& h = DesertLevel::hero();
        // The storm seizes only a hero who is on the ground and neither rising nor jumping, so all
        // three values are set before the contact. The storm's own speed is then zeroed so it
        // cannot drift off him.
        h.player_height = 0;
        h.z_speed = 0;
        h.player_jump = 0;
        auto* storm = s.rt().create<DesertSandstorm>(h.x, h.y);
        ASSERT_NE(storm, nullptr);
        storm->speed = 0;
        storm->on_collision(h);
        ASSERT_TRUE(storm->holding());
        EXPECT_EQ(levelflow_globals().stat_sandstorm_hit, 1);
        // Input is locked only after the seizure, since a locked input would prevent it. Both
        // passes must give the same numbers, so the hold has to run on regardless of the lock.
        if (locked) input_globals().control = 0;
        const double tick = hazard_amount(hero::Hero::max_health(), 2, DesertSandstorm::tick_shares);
        double energy = progression_globals().energy;
        const double start_energy = energy;
        int ticks = 0, turns = 0;
        double facing = h.new_direction;
        // The hold lasts 180 frames: these 179 must all still hold him, and the single step after
        // the loop must release him.
        for (int i = 0; i < 179; ++i) {
            s.step();
            ASSERT_TRUE(storm->holding()) << i;
            // A tick is recognised as any drop in energy. The heat cannot add one: from 0, at a
            // rise of 0.5, 180 frames bring it to 90 at most, far below the 2400 where it costs
            // energy.
            if (progression_globals().energy < energy) ++ticks;
            energy = progression_globals().energy;
            if (h.new_direction != facing) ++turns;
            facing = h.new_direction;
            EXPECT_EQ(h.player_kick, 1);
        }
        EXPECT_EQ(ticks, 2);
        EXPECT_EQ(start_energy - energy, 2 * tick);
        EXPECT_EQ(turns, 17);
        EXPECT_GT(h.player_height, 48) << "he hovers in the storm";
        EXPECT_EQ(levelflow_globals().stat_sandstorm_hit, 1) << "the ticks raise no counter";
        s.step();
        EXPECT_FALSE(storm->holding());
        // The share is taken from the energy left after both ticks, not from full health. With 80
        // left the throw costs 16, and with 3 left the floor of 1 applies.
        EXPECT_DOUBLE_EQ(h.kick_damage, std::max(1.0, energy / 5)) << "a fifth of what he has left, unrounded";
        EXPECT_GT(h.z_speed, 2.5) << "thrown up at 3, less his own fall in this frame";
    }
}

TEST(DesertSandstorm, SeizesOnlyAHeroOnTheGroundWithInputOn) {
    struct Case {
        const char* what;
        double height, z_speed, jump, control;
        bool seized;
    };
    // The first row meets every condition and each later one breaks a single condition. Rising is
    // separate from height: a hero still at 0 but with upward speed is already out of reach.
    const Case cases[] = {{"on the ground", 0, 0, 0, 1, true},
                          {"in mid-air", 10, 0, 0, 1, false},
                          {"rising", 0, 1, 0, 1, false},
                          {"jumping", 0, 0, 1, 1, false},
                          {"input locked", 0, 0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesertLevel s;
        hero::Hero& h = DesertLevel::hero();
        auto* storm = s.rt().create<DesertSandstorm>(h.x, h.y);
        h.player_height = c.height;
        h.z_speed = c.z_speed;
        h.player_jump = c.jump;
        // Set to 1 beforehand so that the check for a broken off fight has something to see.
        h.player_combat = 1;
        input_globals().control = c.control;
        storm->on_collision(h);
        EXPECT_EQ(storm->holding(), c.seized);
        EXPECT_EQ(levelflow_globals().stat_sandstorm_hit, c.seized ? 1 : 0);
        if (c.seized) {
            EXPECT_EQ(h.player_combat, 0) << "the seizure breaks off his fight";
        }
    }
}

TEST(DesertSandstorm, DriftsAcrossTheScrollAndBurstsChestsItPasses) {
    DesertLevel s;
    // The storm reads the scroll direction when it is created, so the direction is changed between
    // the two storms. In both cases the drift must be at right angles to it, to either side.
    board_globals().world_direction = 0;
    auto* storm = s.rt().create<DesertSandstorm>(300, 500);
    EXPECT_TRUE(storm->direction == 90 || storm->direction == 270);
    EXPECT_EQ(storm->speed, DesertSandstorm::drift);
    board_globals().world_direction = 90;
    auto* other = s.rt().create<DesertSandstorm>(300, 500);
    EXPECT_TRUE(other->direction == 0 || other->direction == 180);
    Entity* chest = s.rt().create(kind::chest, 300, 500);
    ASSERT_NE(chest, nullptr);
    storm->on_collision(*chest);
    s.step(2);
    EXPECT_EQ(s.rt().count(kind::chest), 0);
    EXPECT_TRUE(storm->alive()) << "the storm goes on";
}

TEST(DesertSandstorm, BreaksOneChainOfADarkChestAFrameUntilItComesFree) {
    DesertLevel s;
    board::Tile* t = s.tile_away_from_hero(300);
    auto* chest = static_cast<loot::ChestDarkLocked*>(s.rt().create(kind::chest_dark_locked, t->x, t->y));
    ASSERT_NE(chest, nullptr);
    s.step(3);
    auto* storm = s.rt().create<DesertSandstorm>(t->x, t->y);
    // Kept in place so that it stays in contact with the chest during the frames that follow.
    storm->speed = 0;
    const double chains = chest->chain_strength;
    ASSERT_GT(chains, 0);
    storm->on_collision(*chest);
    EXPECT_EQ(chest->chain_strength, chains - 1) << "one chain for one frame of contact";
    // At one chain a frame, the limit of 30 frames is enough for up to 30 chains. Once the chains
    // are gone the locked kind is replaced by the plain dark chest, which the next wait follows
    // until it is opened too.
    EXPECT_TRUE(s.game->step_until([&] { return s.rt().count(kind::chest_dark_locked) == 0; }, 30))
        << "the storm goes on striking until the dark chest is free";
    EXPECT_TRUE(s.game->step_until([&] { return s.rt().count(kind::chest_dark) == 0; }, 30))
        << "and spills the freed chest";
    EXPECT_TRUE(storm->alive());
}

// ---------------------------------------------------------------- the moving sand

TEST(DesertMovingSand, SpeedsAHeroWithItUpToTwiceAndSlowsOneAgainstItToAFifth) {
    struct Case {
        double current, heading;
        double from, after;  // his slowness before and after one frame's contact
    };
    // One frame's contact shifts the factor by 0.02, and a higher value means a faster hero. With
    // the current 1 becomes 1.02 and 1.99 stops at 2; against it 1 becomes 0.98, and 0.21 would
    // reach 0.19 but stops at 0.2. Headings at right angles change nothing.
    const Case cases[] = {{0, 0, 1, 1.02},      {0, 0, 1.99, 2}, {90, 270, 1, 0.98},
                          {90, 270, 0.21, 0.2}, {180, 90, 1, 1}, {270, 0, 1, 1}};
    DesertLevel s;
    hero::Hero& h = DesertLevel::hero();
    auto* sand = s.rt().create<DesertMovingSand>(h.x, h.y);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " " + std::to_string(c.heading) + " " + std::to_string(c.from));
        sand->image_angle = c.current;
        h.new_direction = c.heading;
        h.status_slowness = c.from;
        h.status_slow = 0;
        h.player_height = 0;
        h.player_jump = 0;
        sand->on_collision(h);
        EXPECT_NEAR(h.status_slowness, c.after, 1e-9);
        // The slow status is raised only when the factor really changed, so a crosswise current
        // must leave it at 0.
        EXPECT_EQ(h.status_slow, c.after == c.from ? 0 : 1);
    }
    h.player_jump = 1;
    h.new_direction = sand->image_angle = 0;
    h.status_slowness = 1;
    sand->on_collision(h);
    EXPECT_EQ(h.status_slowness, 1) << "a jump carries him over it";
}

// ---------------------------------------------------------------- the tumbleweeds

TEST(DesertBush, ATappedTumbleweedBurstsIntoBigJewelsTheCarrierIntoTheShard) {
    for (KindNumber k : {kind::desert_bush, kind::desert_bush_e}) {
        SCOPED_TRACE(k);
        DesertLevel s;
        board_globals().world_direction = 0;
        auto* bush = static_cast<DesertBush*>(s.rt().create(k, 0, 0));
        ASSERT_NE(bush, nullptr);
        // The position passed to create() is ignored: the tumbleweed picks its own entry edge from
        // the scroll direction and its own height, which is why 0, 0 will do.
        EXPECT_EQ(bush->x, -64) << "it rolls in from the left when the world flows right";
        EXPECT_GT(bush->hspeed(), 0);
        EXPECT_GE(bush->ystart, 384);
        EXPECT_LE(bush->ystart, s.rt().view().h - 256);
        // Time to roll in from x = -64, so that the tap lands on the visible board.
        s.step(40);
        const Id id = bush->id();
        ASSERT_NE(s.rt().find(id), nullptr);
        const double bx = bush->x, by = bush->y;
        // The tumbleweed moves on during the frame that handles the tap, so the tap is aimed one
        // frame's travel ahead.
        s.game->tap_now(bx + bush->hspeed(), by);
        s.step(3);
        EXPECT_EQ(s.rt().find(id), nullptr);
        if (k == kind::desert_bush) {
            // The jewels come by way of an emitter, so either the emitter or the jewels it has
            // already released count as a burst.
            EXPECT_EQ(s.rt().count(kind::item_emitter) + s.rt().count(kind::big_jewel) > 0, true);
            EXPECT_EQ(s.rt().count(kind::erinnerung_shard), 0);
        } else {
            EXPECT_EQ(s.rt().count(kind::erinnerung_shard), 1);
        }
    }
}

TEST(DesertBushE, RollingOutUntappedItTakesTheShardWithIt) {
    DesertLevel s;
    board_globals().world_direction = 0;
    auto* bush = s.rt().create<DesertBushE>(0, 0);
    ASSERT_NE(bush, nullptr);
    const Id id = bush->id();
    // The id is watched instead of the pointer, which is invalid as soon as the tumbleweed is
    // destroyed. The limit of 600 frames turns one that never leaves into a failure instead of an
    // endless loop.
    EXPECT_TRUE(s.game->step_until([&] { return s.rt().find(id) == nullptr; }, 600)) << "it leaves the view";
    EXPECT_GT(s.game->frame(), 60);
    EXPECT_EQ(s.rt().count(kind::erinnerung_shard), 0) << "no shard is left behind";
}

// ---------------------------------------------------------------- the oasis and the heat

TEST(DesertOasis, ItsSplashRestartsOnlyOnceTheSilentMixerSaysItsSoundHasEnded) {
    DesertLevel s;
    board::Tile* t = s.tile_away_from_hero(256);
    auto* oasis = s.rt().create<DesertOasis>(t->x, t->y);
    s.step(3);
    // The splash is gated on this sound, so the test first makes sure it is not already playing
    // from something else.
    ASSERT_FALSE(mixer().is_playing("sfx_water_splash"));
    s.game->tap_now(oasis->x, oasis->y);
    s.step(2);
    EXPECT_TRUE(mixer().is_playing("sfx_water_splash")) << "the headless mixer keeps the sound playing for its length";
    EXPECT_EQ(oasis->touched, 1);
    EXPECT_EQ(s.rt().count(kind::desert_water), DesertOasis::drops);
    const int ripple = oasis->timer(DesertOasis::ripple_timer);
    EXPECT_GT(ripple, 50);
    s.step(2);
    s.game->tap_now(oasis->x, oasis->y);
    s.step(2);
    EXPECT_EQ(s.rt().count(kind::desert_water), 2 * DesertOasis::drops) << "drops come with every tap";
    // Two idle steps and two around the second tap make four frames, so a ripple left alone has
    // lost exactly 4. A restart would have put it back near its full length.
    EXPECT_EQ(oasis->timer(DesertOasis::ripple_timer), ripple - 4) << "the ripple did not restart";
    ASSERT_TRUE(s.game->step_until([] { return !mixer().is_playing("sfx_water_splash"); }, 300));
    // The result is not checked here because the next line judges the outcome. The sound may
    // outlast the ripple, in which case this returns at once.
    s.game->step_until([&] { return oasis->touched == 0; }, 120);
    EXPECT_EQ(oasis->touched, 0) << "the ripple calms after its 60 frames";
    s.game->tap_now(oasis->x, oasis->y);
    s.step(2);
    EXPECT_EQ(oasis->touched, 1) << "with the sound over, a tap splashes again";
    EXPECT_GT(oasis->timer(DesertOasis::ripple_timer), 50);
}

TEST(DesertWater, EachDropTakesTheHeatDownByItsDifficultyAndLiftsOnlyTheStatusesBelowTheirMarks) {
    struct Case {
        double difficulty, heat;
        double left;
        bool confused, slowed;
    };
    // One drop removes 750, 600, 450 or 200 at difficulties 1 to 4, so 2402 at difficulty 2 leaves
    // 1802. The statuses go by what is left: confusion is lifted at 1652 but not at 1802, and
    // slowness at 2202 but not at 2500. The last row shows that the heat may go below zero.
    const Case cases[] = {{1, 2402, 1652, false, false}, {2, 2402, 1802, true, false}, {3, 2402, 1952, true, false},
                          {4, 2402, 2202, true, false},  {4, 2700, 2500, true, true},  {4, 100, -100, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + " " + std::to_string(c.heat));
        DesertLevel s(c.difficulty);
        hero::Hero& h = DesertLevel::hero();
        DesertLevel::life()->heat = c.heat;
        h.status_confusion = h.status_slow = 500;
        auto* drop = s.rt().create<DesertWater>(h.x, h.y);
        // Height 0 puts the drop at ground level, where it meets the hero instead of passing above
        // him.
        drop->height = 0;
        drop->on_collision(h);
        EXPECT_EQ(DesertLevel::life()->heat, c.left);
        EXPECT_EQ(h.status_confusion > 0, c.confused);
        EXPECT_EQ(h.status_slow > 0, c.slowed);
        EXPECT_FALSE(drop->alive());
    }
}

struct HeatEvent {
    int frame;
    std::string key;
};

// Runs the heat from 0 over `frames` scrolling frames at a rise; the frames of its events.
std::vector<HeatEvent> heat_run(double rise, int frames, double& heat) {
    std::vector<HeatEvent> out;
    std::string text;
    heat = 0;
    for (int f = 1; f <= frames; ++f) {
        // The heat is passed by reference and carries over from frame to frame, and the caller
        // gets its final value the same way. A frame without an event returns an empty key, so
        // only events are recorded.
        const HeatFrame h = step_desert_heat(heat, text, true, rise);
        if (!h.message_key.empty()) out.push_back({f, h.message_key});
    }
    return out;
}

TEST(DesertHeat, ItsEventsFallOnTheirValuesAtEveryDifficulty) {
    struct Case {
        double difficulty, rise;
    };
    // These rises are exact in binary, so every sum hits its mark without rounding and the event
    // frames can be compared for equality.
    const Case cases[] = {{1, 0.25}, {2, 0.5}, {3, 1}, {4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        HeroStage stage;
        stage.lay_all("S90");
        hero::Hero* h = stage.hero_at(2, 5);
        ASSERT_NE(h, nullptr);
        stage.step();
        levelflow_globals().stat_dehydrated = 0;
        progression_globals().energy = 1000;
        EXPECT_EQ(heat_rise(c.difficulty, false), c.rise);
        // An event pushes the heat 2 past its mark, so the next mark, 600 further on, is 598 away.
        // At difficulty 2 the first event falls on frame 600 / 0.5 = 1200 and the next ones 1196
        // apart. After a dehydration the heat stands at 2402 and climbs to its ceiling of 2700,
        // which is 298, or 596 frames.
        const int first = static_cast<int>(600 / c.rise), step = static_cast<int>(598 / c.rise);
        const int again = static_cast<int>(298 / c.rise);
        double heat = 0;
        // The run stops on the very frame of the sixth event: three warnings and three
        // dehydrations. A late event would be missing from the list, and the size check would
        // catch it.
        const auto events = heat_run(c.rise, first + 3 * step + 2 * again, heat);
        ASSERT_EQ(events.size(), 6u);
        const HeatEvent want[] = {
            {first, "LV_heat02"},   {first + step, "LV_heat03"},    {first + 2 * step, "LV_heat04"},
            {first + 3 * step, ""}, {first + 3 * step + again, ""}, {first + 3 * step + 2 * again, ""}};
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(events[i].frame, want[i].frame);
            if (!want[i].key.empty()) {
                EXPECT_EQ(events[i].key, want[i].key);
            } else {
                // The first seven characters are the fixed prefix and the rest is the message
                // number, so a key ending in 07 reads as 7. Numbers below 5 belong to the warnings
                // and must not appear for a dehydration.
                EXPECT_EQ(events[i].key.substr(0, 7), "LV_heat");
                EXPECT_GE(std::stoi(events[i].key.substr(7)), 5) << "one of the six sighs";
            }
        }
        EXPECT_EQ(levelflow_globals().stat_dehydrated, 3);
        EXPECT_EQ(progression_globals().energy, 997) << "one point a dehydration, whatever the difficulty";
        EXPECT_EQ(h->status_confusion, heat_status_frames);
        EXPECT_EQ(h->status_slow, heat_status_frames);
        EXPECT_EQ(h->status_slowness, heat_slowness);
    }
    // Difficulties outside 1 to 4 give no rise at all, so the heat stands still for them.
    EXPECT_EQ(heat_rise(0, false), 0);
    EXPECT_EQ(heat_rise(5, false), 0);
    EXPECT_EQ(heat_rise(3, true), 1) << "the endless run's desert rises by one";
}

TEST(DesertHeat, AMarkReachedThroughASumOfFractionsStillFires) {
    HeroStage stage;
    stage.lay_all("S90");
    stage.hero_at(2, 5);
    stage.step();
    double heat = 0;
    for (int i = 0; i < 6000; ++i) heat += 0.1;  // a heat stepped in tenths
    ASSERT_NE(heat, heat_thirsty) << "the sum lies a hair off the mark";
    std::string text;
    // The world is halted and the rise is 0, so the event can only come from the starting value
    // being close enough to the mark. An exact comparison would miss it, and the warning would
    // never be shown.
    const HeatFrame f = step_desert_heat(heat, text, false, 0);
    EXPECT_EQ(f.message_key, "LV_heat02");
    EXPECT_FALSE(text.empty());
    EXPECT_NEAR(heat, heat_thirsty + heat_event_step, 1e-6);
}

TEST(DesertHeat, StandsStillWhileTheWorldDoesAndHoldsToItsLimits) {
    HeroStage stage;
    stage.lay_all("S90");
    hero::Hero* h = stage.hero_at(2, 5);
    stage.step();
    std::string text;
    double heat = 500;
    step_desert_heat(heat, text, false, 2);
    EXPECT_EQ(heat, 500);
    heat = -500;
    // Even in a halted world the limits and marks are still tested; only the rise is left out. The
    // heat is first brought up to its floor, which is itself a mark, and the event then pushes it
    // past so that the message does not repeat every frame.
    EXPECT_EQ(step_desert_heat(heat, text, false, 2).message_key, "LV_heat01") << "held at its floor: refreshed";
    EXPECT_EQ(heat, heat_floor + heat_event_step);
    // 2699 plus a rise of 2 passes the ceiling of 2700, which counts as a dehydration and sends
    // the heat back.
    heat = 2699;
    levelflow_globals().stat_dehydrated = 0;
    EXPECT_TRUE(step_desert_heat(heat, text, true, 2).dehydrated) << "at its ceiling it falls back to 2400";
    EXPECT_EQ(heat, heat_dehydrated + heat_event_step);
    EXPECT_EQ(levelflow_globals().stat_dehydrated, 1);
    // A hero in a jump picture is hurt but not slowed.
    h->status_slow = 0;
    // The dehydration looks at the sprite the hero has at that moment. The status was cleared just
    // before because the previous dehydration in this test can have set it, and a leftover value
    // would hide the result.
    h->sprite_index = sprites().get("spr_shadow_small", 16, 8, 1);
    heat = 2399;
    step_desert_heat(heat, text, true, 1);
    EXPECT_EQ(levelflow_globals().stat_dehydrated, 2);
    EXPECT_EQ(h->status_slow, 0);
    // A value that is not a number fails every comparison, so limits alone would let it through
    // and it would spoil each later sum. It has to be caught on its own and reset.
    heat = std::nan("");
    step_desert_heat(heat, text, false, 1);
    EXPECT_EQ(heat, 0) << "a heat that is no number starts again from nothing";
}

TEST(DesertHeat, RisesInTheLevelAndDehydratesTheHeroThere) {
    DesertLevel s(2);
    ASSERT_NE(DesertLevel::life(), nullptr);
    input_globals().control = 1;
    board::controller()->world_speed = 1;
    // Half a degree short of the mark: at difficulty 2 one frame adds 0.5 and reaches 2400
    // exactly. The heat then moves on by 2 to 2402.
    DesertLevel::life()->heat = 2399.5;
    const double energy = progression_globals().energy;
    s.step();
    EXPECT_EQ(levelflow_globals().stat_dehydrated, 1);
    EXPECT_EQ(progression_globals().energy, energy - 1);
    EXPECT_EQ(DesertLevel::life()->heat, 2402);
    EXPECT_EQ(s.game->rt().first(kind::controller)->get_field("heat")->number(), 2402) << "the trace reads it so";
}

// ---------------------------------------------------------------- the direction trap

TEST(DesertDirectionChange, TurnsTheScrollOnceAndIsGoneAtItsFirstStep) {
    DesertLevel s;
    board_globals().world_direction = 0;
    // Both directions start at 0 so that the turn shows. The trap acts while it is being created,
    // which is why the new direction is read before any frame has run.
    board::controller()->new_world_direction = 0;
    auto* trap = s.rt().create<DesertDirectionChange>(300, 500);
    ASSERT_NE(trap, nullptr);
    EXPECT_FALSE(trap->visible);
    const double next = board::controller()->new_world_direction;
    EXPECT_TRUE(next == 90 || next == 270) << next;
    s.step();
    EXPECT_EQ(s.rt().count(kind::desert_direction_change), 0);
}

// ---------------------------------------------------------------- the cactus and the vulture

TEST(DesertCactus, PerchesAVultureByHowManyThereAreAndNeverAFourth) {
    EXPECT_EQ(DesertCactus::perch_chance(0), 0.8);
    EXPECT_EQ(DesertCactus::perch_chance(1), 0.5);
    EXPECT_EQ(DesertCactus::perch_chance(2), 0.3);
    EXPECT_EQ(DesertCactus::perch_chance(3), 0);
    DesertLevel s;
    // Three vultures, the number at which the chance falls to 0, are placed far off the board. No
    // frame is stepped afterwards, so none can leave and free a place while the cacti are made.
    for (int i = 0; i < 3; ++i) s.rt().create<DesertVulture>(-500, -500);
    // A grid of six columns spaced 128 apart: the cactus at i = 19 stands at x = 192, y = 704.
    // Twenty attempts make a stray perch very likely to show if the limit failed.
    for (int i = 0; i < 20; ++i) s.rt().create<DesertCactus>(64 + 128 * (i % 6), 320 + 128 * (i / 6));
    EXPECT_EQ(s.rt().count(kind::desert_vulture), 3);
    EXPECT_EQ(s.rt().count(kind::desert_cactus), 20) << "cacti still appear";
}

TEST(DesertVulture, TightensItsCircleOnlyWhileTheHeroStandsAndItsHitIgnoresHisHeight) {
    DesertLevel s;
    hero::Hero& h = DesertLevel::hero();
    auto* v = s.rt().create<DesertVulture>(h.x + 100, h.y);
    ASSERT_NE(v, nullptr);
    s.step();
    EXPECT_EQ(v->active, 1) << "it rises when the hero comes within 256 pixels";
    // The circle is tested at full height and with a radius of 200 set by hand, so that the result
    // does not depend on how far the climb had got.
    v->height = s.rt().view().h + 400;  // at the top
    v->lngth = 200;
    h.player_walk = 1;
    h.player_wait = 0;
    v->on_step();
    EXPECT_EQ(v->lngth, 200) << "never while he walks";
    // The radius shrinks by 1 for each step the hero stands still, so two steps take 200 to 198.
    h.player_walk = 0;
    v->on_step();
    v->on_step();
    EXPECT_EQ(v->lngth, 198);
    const double energy = v->energy;
    v->on_pressed(TouchEvent{});
    EXPECT_EQ(v->energy, energy) << "a tap on an active vulture does nothing";

    // The vulture comes down to 30 while the hero is at 60 and jumping, a state in which the
    // worm's segments and the storm leave him alone. The vulture must hit him all the same.
    v->height = 30;
    h.player_height = 60;  // high in the air: a ground hazard would miss him
    h.player_jump = 1;
    const double before = progression_globals().energy;
    input_globals().control = 1;
    v->on_collision(h);
    EXPECT_EQ(v->fly_away, 1);
    EXPECT_LT(progression_globals().energy, before);
    EXPECT_EQ(levelflow_globals().stat_vulture_hit, 1);
}

TEST(DesertVulture, FourTapsWhilePerchedChaseItAway) {
    DesertLevel s;
    // Placed well outside the 256 pixels at which it would rise at the hero, so it stays perched
    // and the taps count.
    auto* v = s.rt().create<DesertVulture>(-400, 300);
    for (int i = 0; i < 3; ++i) v->on_pressed(TouchEvent{});
    EXPECT_EQ(v->fly_away, 0);
    v->on_pressed(TouchEvent{});
    EXPECT_EQ(v->fly_away, 1);
    // Chasing it away only raises the flag; speed and direction are set in the next step. The
    // direction is drawn at random within 30 degrees either side of 90, so only its bounds are
    // checked.
    v->on_step();
    EXPECT_EQ(v->speed, 8);
    EXPECT_GE(v->direction, 60);
    EXPECT_LE(v->direction, 120);
    EXPECT_GE(v->image_index, 1) << "it flies with its wings, never perched";
}

// ---------------------------------------------------------------- the level

TEST(DesertLevel, RunsTwoThousandFramesWithEveryKindItsPlanAndChestsName) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        // This test builds its own Game and enters through the menu, because the DesertLevel
        // fixture would clear away the very things the plan is meant to place.
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::level_desert));
        worldmap_globals().newgameplus = plus;
        board_globals().world_speed_start = board_globals().world_speed_end = 3;
        progression_globals().energy = 9999;
        // The record of skipped kinds is emptied before each pass, so that what is checked at the
        // end comes from this run alone.
        plans::reset_skipped();
        std::set<int> named;
        pelg::test::add_plan_kinds(named);
        ASSERT_GT(named.size(), 5u);
        for (int k : plans::plus_chest_spill()) named.insert(k);
        std::set<int> seen;
        for (int f = 0; f < 2000; ++f) {
            game.step();
            // Refilled every frame so that the hazards cannot use up the hero's energy and end the
            // level before the 2000 frames are over. The scene check after the loop depends on it.
            progression_globals().energy = 9999;
            for (KindNumber k : {kind::desert_sandworm, kind::desert_hole, kind::desert_water, kind::desert_vulture})
                if (game.rt().count(k) > 0) seen.insert(k);
        }
        EXPECT_EQ(game.rt().scene(), scene::level_desert);
        pelg::test::expect_kinds_exist_and_none_skipped(named);
        EXPECT_TRUE(seen.count(kind::desert_hole)) << "the worms dig their holes";
        EXPECT_GT(board_globals().progress, 20) << "the level scrolled well on";
    }
}

}  // namespace
}  // namespace pelg::worlds::test
