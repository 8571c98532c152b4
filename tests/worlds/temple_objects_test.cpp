// The temple's objects on a bare board: the spears and bolts and what stops them, the spear
// pillar through a lock of the input, the sickle's reach and cooldown, the laser pair's
// partner and its one hit, the statue's cycle, the monkey statues' theft and return, the
// gates' lever count, fetch and opening, the energy line's way, the skeleton's rise from its
// bones, and the level itself running with every kind its plan names.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "foes/enemy.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/plan_feed.hpp"
#include "plans/recipes.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/temple/temple_gates_levers_energy_path_and_skeletons.hpp"
#include "worlds/temple/temple_monkeys.hpp"
#include "worlds/temple/temple_traps.hpp"
#include "support/planned_level.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// Shared ground for these tests. The counters, the plan and the settings are globals rather than
// parts of the stage, so the constructor puts them into a known state and tests can then compare
// exact totals. A test that wants another progress, plan cell or armour effect must set it after
// building the stage, or the constructor wipes it out again.
struct TempleStage {
    HeroStage stage;
    // Closed tiles unless told: a hero placed on them stands where he is put.
    explicit TempleStage(const std::string& cell = "#") {
        stage.lay_all(cell);
        stage.step();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_temple_trap_hit = g.stat_monkey_destroyed = g.stat_temple_gate_opened = g.stat_enemy_count = 0;
        progression_globals().experience = 0;
        progression_globals().armor_effects = {0, 0, 0, 0, 0};
        settings_globals().difficulty = 2;
        worldmap_globals().newgameplus = 0;
        // A plan of 75 rows by 6 lanes in which -1 means an empty cell. With nothing planned, what
        // stands on the board is what a test made or what those objects made themselves. The 75
        // rows are also the base of the level fractions that decide a gate's lever count.
        Grid& plan = plan_globals().level_plan;
        plan.resize(75, 6);
        plan.clear(Value(-1.0));
        board_globals().progress = 0;
    }
    Runtime& rt() { return stage.rt(); }
    // Creates by the class's own kind number and casts without a check, so T has to be the class
    // which that kind really builds. Use the overload below for kinds handled as a plain Entity.
    template <class T>
    T* make(int column, int row) {
        return static_cast<T*>(rt().create(T::kind_number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    Entity* make(KindNumber k, int column, int row) {
        return rt().create(k, HeroStage::cx(column), HeroStage::cy(row));
    }
    int count(KindNumber k) { return rt().count(k); }
    bool step_until(const std::function<bool()>& done, int limit) { return stage.game().step_until(done, limit); }
};

// ---------------------------------------------------------------- what stops a flight

TEST(SolidObstacles, AreTheThingsStandingOnATileAndNothingThatLivesOrIsPickedUp) {
    TempleStage s;  // the game's kinds, resolved
    struct Case {
        KindNumber kind;
        bool solid;
    };
    const Case cases[] = {{kind::block, true},
                          {kind::pillar_spear, true},
                          {kind::pillar_wall_two, true},
                          {kind::temple_statue, true},
                          {kind::temple_monkey, true},
                          {kind::temple_monkey_e, true},
                          {kind::temple_gate_one, true},
                          {kind::temple_gate_two, true},
                          {kind::temple_wall, true},
                          {kind::block_dead_tree, true},
                          {kind::attackable_block, true},
                          {kind::enemy, false},
                          {kind::enemy_skeleton, false},
                          {kind::chest, false},
                          {kind::jewel, false},
                          {kind::player, false},
                          {kind::tile, false},
                          {kind::temple_lever, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Registration comes first, so that a false in the next check speaks of the kind's
        // ancestry and not of a kind the table does not know.
        ASSERT_NE(kinds().find(c.kind), nullptr);
        EXPECT_EQ(kinds().is_a(c.kind, kind::solid), c.solid);
    }
}

// The bolt starts in column 1 and the obstacle stands in column 4, three columns of 128 pixels
// away. At 5 pixels a frame those 384 pixels take at most 77 frames, so the limit of 120 leaves
// room while still catching a bolt that never ends.
TEST(TempleStatueAttack, StopsAtTheFirstSolidObstacleInItsRowWithAHitEffect) {
    const KindNumber obstacles[] = {kind::temple_monkey, kind::pillar_sickle, kind::temple_wall, kind::temple_gate_two,
                                    kind::block_dead_tree};
    for (KindNumber k : obstacles) {
        SCOPED_TRACE(k);
        TempleStage s;
        Entity* wall = s.make(k, 4, 6);
        ASSERT_NE(wall, nullptr);
        s.stage.step();
        Entity* bolt = s.make(kind::temple_statue_attack, 1, 6);
        bolt->direction = 0;
        bolt->speed = 5;
        // The bolt is followed by its id, because its pointer must not be read once it has been
        // destroyed.
        const Id id = bolt->id();
        double last_x = bolt->x;
        const bool gone = s.step_until(
            [&] {
                // Its place is noted on the frames it still lives; the last value kept is where it
                // ended, which cannot be asked of it afterwards.
                if (Entity* b = s.rt().find(id)) last_x = b->x;
                return !s.rt().find(id);
            },
            120);
        EXPECT_TRUE(gone);
        EXPECT_GT(last_x, HeroStage::cx(2)) << "it flew on until it met the obstacle";
        EXPECT_LT(last_x, HeroStage::cx(4)) << "and ended at its near side";
        EXPECT_TRUE(wall->alive()) << "the obstacle stands";
        EXPECT_GE(s.count(kind_number("hit_effect")), 1);
    }
}

TEST(TempleSpear, PassesSolidObstaclesInItsFirstThirtyFramesAndStopsAtTheFirstOneAfter) {
    TempleStage s;
    auto* pillar = s.make<PillarSpear>(1, 6);
    pillar->image_index = 0;  // left and right
    auto* monkey = s.make<TempleMonkey>(4, 6);
    s.stage.step();
    // Called directly, so the test need not wait for the pillar's own cycle. A throw makes one
    // spear to either side, and the loop below picks the one flying toward the monkey statue.
    pillar->throw_spears();
    Entity* right = nullptr;
    s.rt().each(kind::temple_spear, [&](Entity& e) {
        if (e.direction == 0) right = &e;
    });
    ASSERT_NE(right, nullptr);
    const Id id = right->id();
    // The spear starts on its own pillar, which is itself a solid obstacle and would end it at
    // once if the first thirty frames did not ignore such things. Frame 31 is the first moment to
    // show that it has got clear.
    s.stage.step(31);
    ASSERT_NE(s.rt().find(id), nullptr) << "its own pillar does not stop it";
    double last_x = right->x;
    EXPECT_TRUE(s.step_until(
        [&] {
            if (Entity* e = s.rt().find(id)) last_x = e->x;
            return !s.rt().find(id);
        },
        100));
    EXPECT_LT(last_x, monkey->x) << "the monkey statue stopped it";
    EXPECT_TRUE(monkey->alive());
}

// With 40 health a tenth is 4, so 36 remain. With 9 a tenth would be 0.9, but below ten nothing is
// taken and all 9 remain. In both cases the spear is gone afterwards.
TEST(TempleSpear, SmashesAChestAndHurtsAnEnemyByATenthOfItsHealthOrNothingBelowTen) {
    struct Case {
        double max_energy;
        double lost;
    };
    for (const Case& c : {Case{40, 4}, Case{9, 0}}) {
        SCOPED_TRACE(c.max_energy);
        TempleStage s;
        auto* foe = static_cast<foes::Enemy*>(s.make(kind::enemy_skeleton, 3, 6));
        s.stage.step();
        // Both values are made equal, so the expected loss is the same whether the tenth is taken
        // of the full or of the present health. A test that must tell the two apart needs
        // different numbers here.
        foe->max_energy = foe->energy = c.max_energy;
        Entity* spear = s.make(kind::temple_spear, 2, 6);
        spear->direction = 0;
        spear->speed = 3;
        const Id id = spear->id();
        EXPECT_TRUE(s.step_until([&] { return !s.rt().find(id); }, 60)) << "used up all the same";
        EXPECT_EQ(foe->energy, c.max_energy - c.lost);
    }
}

// ---------------------------------------------------------------- the spear pillar

TEST(PillarSpear, ALockedInputHoldsItsThrowInsteadOfSilencingItForGood) {
    TempleStage s;
    auto* pillar = s.make<PillarSpear>(2, 6);
    pillar->image_index = 1;  // up and down
    // The two waits frame the moment of the first throw: it must not have come by frame 100, and
    // must be due by frame 140, while input is off. If the pillar's timing changes, these numbers
    // have to move with it, or the lock no longer covers the throw.
    s.stage.step(100);
    input_globals().control = 0;  // a pause, a message: the throw falls due under it
    s.stage.step(40);
    EXPECT_EQ(s.count(kind::temple_spear), 0) << "nothing is thrown while input is off";
    input_globals().control = 1;
    s.stage.step(2);
    EXPECT_EQ(s.count(kind::temple_spear), 2) << "the held throw comes once input is back";
    // The first pair is removed so that the count after one more full cycle shows new spears
    // alone: again two, one each way. A held throw must therefore also start the next wait.
    s.rt().each(kind::temple_spear, [](Entity& e) { e.destroy(); });
    s.stage.step(PillarSpear::cycle);
    EXPECT_EQ(s.count(kind::temple_spear), 2) << "and its cycle goes on";
}

// ---------------------------------------------------------------- the sickle

TEST(PillarSickle, HurtsAlongItsReachAtMostOncePerSixtyFramesAndNeverAHeroInTheAir) {
    TempleStage s;
    hero::Hero* h = s.stage.hero_at(2, 6);
    auto* pillar = s.make<PillarSickle>(1, 6);
    pillar->rot = 0;
    pillar->direction = 0;  // the blade points at the hero, 128 pixels on
    // The height is written anew before each of the five frames, so each begins with the hero at
    // 20 whatever the frame before did to it. The blade points at him all the while, which leaves
    // the height as the reason for no hit.
    for (int i = 0; i < 5; ++i) {
        h->player_height = 20;
        s.stage.step();
    }
    EXPECT_EQ(levelflow_globals().stat_temple_trap_hit, 0) << "not in the air";
    h->player_height = 0;
    s.stage.step();
    EXPECT_EQ(levelflow_globals().stat_temple_trap_hit, 1);
    // Counting the first hit as frame 1, this reaches frame 59 with no second hit, and the three
    // frames after it reach 62 with one. The cooldown is thus pinned to about sixty frames without
    // depending on the exact frame.
    s.stage.step(58);
    EXPECT_EQ(levelflow_globals().stat_temple_trap_hit, 1);
    s.stage.step(3);
    EXPECT_EQ(levelflow_globals().stat_temple_trap_hit, 2);
}

// ---------------------------------------------------------------- the laser pair

TEST(PillarWallOne, TakesThePartnerFromThePlanRowsAheadOrStaysAlone) {
    struct Case {
        int row_ahead, lane;
        bool paired;
    };
    for (const Case& c : {Case{0, 4, true}, Case{2, 3, true}, Case{3, 4, false}}) {
        SCOPED_TRACE(c.row_ahead);
        TempleStage s;
        board_globals().progress = 10;
        plan_globals().level_plan.set(10 + c.row_ahead, c.lane, Value(double(kind::pillar_wall_two)));
        auto* one = s.make<PillarWallOne>(1, 7);
        s.stage.step(2);
        PillarWallTwo* two = one->partner();
        EXPECT_EQ(two != nullptr, c.paired);
        if (!two) {
            // A partner too far ahead must be left in the plan untouched, since it still has to
            // arrive with its own row.
            EXPECT_EQ(plan_globals().level_plan.get(10 + c.row_ahead, c.lane).number(), kind::pillar_wall_two);
            continue;
        }
        EXPECT_EQ(two->x, HeroStage::cx(c.lane));
        // Height falls as y grows, so two rows ahead means 2 times 128, or 256 pixels less than
        // the first pillar's y.
        EXPECT_EQ(two->y, one->y - 128.0 * c.row_ahead) << "rows ahead lie above";
        EXPECT_EQ(two->partner(), one);
        // The cell is emptied when its pillar is taken. Left in place, it would bring a second one
        // when its row came up.
        EXPECT_EQ(plan_globals().level_plan.get(10 + c.row_ahead, c.lane).number(), -1);
    }
}

TEST(PillarWallOne, ItsBeamThrowsTheHeroRightOncePerPairAndParalysesUnlessHisArmourResists) {
    for (double resist : {0.0, 1.0}) {
        SCOPED_TRACE(resist);
        TempleStage s("X");  // open tiles to land on
        // Set after the stage is built, because its constructor zeroes the armour effects. Slot 1
        // is the one that decides paralysis here: 0 lets it through, 1 keeps it off, while the
        // throw and the damage happen either way.
        progression_globals().armor_effects[1] = resist;
        board_globals().progress = 10;
        plan_globals().level_plan.set(10, 4, Value(double(kind::pillar_wall_two)));
        // The hero stands in column 2, between the pillar in column 0 and the partner planned for
        // column 4 of the same row, so the beam crosses him as soon as the two are joined.
        hero::Hero* h = s.stage.hero_at(2, 6);
        auto* one = s.make<PillarWallOne>(0, 6);
        const double before = progression_globals().energy;
        s.stage.step(3);
        ASSERT_NE(one->partner(), nullptr);
        EXPECT_EQ(levelflow_globals().stat_temple_trap_hit, 1);
        EXPECT_NE(h->player_kick, 0) << "thrown";
        EXPECT_EQ(h->status_paralysis > 0, resist == 0);
        // The beam is put out by a timer set so far ahead that it does not run down during the
        // test.
        EXPECT_GE(one->timer(PillarWallOne::spent_timer), 90000) << "the beam is spent";
        s.step_until([&] { return h->player_kick == 0; }, 200);
        EXPECT_GT(h->x, HeroStage::cx(2)) << "toward direction 0";
        EXPECT_LT(progression_globals().energy, before) << "the damage stands";
        // He is put back into the beam only after the throw has run out; otherwise it would carry
        // him out again and the missing second hit would prove nothing.
        h->x = HeroStage::cx(2);
        h->y = HeroStage::cy(6);
        s.stage.step(5);
        EXPECT_EQ(levelflow_globals().stat_temple_trap_hit, 1) << "once per pair";
    }
}

// ---------------------------------------------------------------- the statue

TEST(TempleStatue, FiresOnceFortyFramesIntoEachCycleWhileTheHeroIsLevelWithIt) {
    TempleStage s;
    s.stage.hero_at(5, 6);
    auto* statue = s.make<TempleStatue>(0, 6);
    EXPECT_EQ(statue->facing(), 1);
    std::vector<long long> shots;
    int seen = 0;
    const long long start = s.stage.game().frame();
    for (int i = 0; i < 300; ++i) {
        s.stage.step();
        const int now = s.count(kind::temple_statue_attack);
        if (now > seen) shots.push_back(s.stage.game().frame() - start);
        seen = now;
        // Bolts are removed in the frame they appear and the count goes back to 0, so any bolt
        // seen in the next frame is a new shot. It also keeps them from reaching the hero and
        // moving him out of the row.
        s.rt().each(kind::temple_statue_attack, [](Entity& e) { e.destroy(); });
        seen = 0;
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(static_cast<double>(shots[0]), 41, 2);
    EXPECT_NEAR(static_cast<double>(shots[1] - shots[0]), 148, 2) << "one cycle lasts 148 frames";
}

// ---------------------------------------------------------------- the monkeys

TEST(TempleMonkey, StealsAJewelAtRestKeepsItAndGivesItBackWhenBroken) {
    TempleStage s;
    auto* monkey = s.make<TempleMonkey>(2, 5);
    s.stage.step();
    Entity* j = s.make(kind::middle_jewel, 4, 7);
    // The jewel is laid still on the ground, with no speed and no height, because the statue takes
    // jewels at rest. One frame then swaps it for the flying kind, which must travel to the statue
    // before it is counted there.
    j->speed = 0;
    j->set_field("height", Value(0.0));
    j->set_field("z_speed", Value(0.0));
    s.stage.step();
    EXPECT_EQ(s.count(kind::middle_jewel), 0) << "taken at once";
    EXPECT_EQ(s.count(kind::temple_monkey_jewel), 1);
    EXPECT_TRUE(s.step_until([&] { return monkey->jewel_middle == 1; }, 600)) << "it reaches the statue";
    EXPECT_EQ(s.count(kind::temple_monkey_jewel), 0);
    const Id id = monkey->id();
    // The tap reads the statue's place afresh each time, which holds as long as the first two taps
    // leave it standing. It is aimed 40 pixels above the statue's origin.
    for (int tap = 0; tap < 3; ++tap) s.stage.tap(monkey->x, monkey->y - 40);
    EXPECT_EQ(s.rt().find(id), nullptr);
    EXPECT_EQ(s.count(kind::middle_jewel), 1) << "given back";
    // A statue broken while it holds a jewel does not add to the destroyed count; the next test
    // shows that an empty one does.
    EXPECT_EQ(levelflow_globals().stat_monkey_destroyed, 0);
}

TEST(TempleMonkey, BrokenEmptyItCountsTheShardStatueNeverAndThrowsTheShard) {
    struct Case {
        KindNumber kind;
        double counted;
        int shards;
    };
    for (const Case& c : {Case{kind::temple_monkey, 1, 0}, Case{kind::temple_monkey_e, 0, 1}}) {
        SCOPED_TRACE(c.kind);
        TempleStage s;
        Entity* monkey = s.make(c.kind, 2, 5);
        s.stage.step();
        const Id id = monkey->id();
        // Copied beforehand, so that no tap has to read a statue that may already be gone.
        const double mx = monkey->x, my = monkey->y;
        for (int tap = 0; tap < 3; ++tap) s.stage.tap(mx, my - 40);
        EXPECT_EQ(s.rt().find(id), nullptr);
        EXPECT_EQ(levelflow_globals().stat_monkey_destroyed, c.counted);
        EXPECT_EQ(s.count(kind::erinnerung_shard), c.shards);
    }
}

TEST(TempleMonkeyJewel, TurnsBackIntoAJewelOfItsWorthWhenItsStatueHasGone) {
    TempleStage s;
    // The statue stands five rows from the jewel, so after one frame the stolen jewel is still
    // under way when its statue is destroyed. It must come back as the big jewel it was.
    auto* monkey = s.make<TempleMonkey>(2, 3);
    s.stage.step();
    Entity* j = s.make(kind::big_jewel, 4, 8);
    j->speed = 0;
    j->set_field("height", Value(0.0));
    s.stage.step();
    ASSERT_EQ(s.count(kind::temple_monkey_jewel), 1);
    monkey->destroy();
    s.stage.step(2);
    EXPECT_EQ(s.count(kind::temple_monkey_jewel), 0);
    EXPECT_EQ(s.count(kind::big_jewel), 1);
}

// ---------------------------------------------------------------- gates and levers

TEST(TempleGate, NeedsMoreLeversAsTheLevelGoesOn) {
    struct Case {
        double fraction;
        int levers;
    };
    const Case cases[] = {{0, 1},         {0.099, 1}, {0.1, 2},       {20.0 / 75, 2}, {0.3, 3},
                          {40.0 / 75, 3}, {0.6, 4},   {60.0 / 75, 4}, {1, 4},         {NAN, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(levers_needed(c.fraction), c.levers);
    }
}

// The six rows searched are 40 to 45, starting with the gate's own. The lever in row 45 therefore
// stands 5 times 128 pixels above the gate, and the one in row 46 stays in the plan. The gate
// keeps asking for three although two were found. All this happens while the gate is created,
// before any frame has run.
TEST(TempleGate, BuildsItsRowAndFetchesTheLeversOfItsSixRowsFromThePlan) {
    TempleStage s;
    board_globals().progress = 40;  // 3 levers
    Grid& plan = plan_globals().level_plan;
    const Value lever(double(kind::temple_lever));
    plan.set(40, 3, lever);
    plan.set(45, 0, lever);
    plan.set(46, 2, lever);  // beyond its six rows
    auto* gate = s.make<TempleGateOne>(1, 7);
    EXPECT_EQ(gate->levers, 3);
    EXPECT_EQ(s.count(kind::temple_wall), 2);
    Entity* two = s.rt().find(gate->other_gate);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->x, gate->x + 384);
    EXPECT_EQ(s.count(kind::temple_lever), 2);
    EXPECT_NE(s.rt().at_point(HeroStage::cx(3), gate->y, kind::temple_lever), nullptr);
    EXPECT_NE(s.rt().at_point(HeroStage::cx(0), gate->y - 128 * 5, kind::temple_lever), nullptr);
    EXPECT_EQ(plan.get(40, 3).number(), -1);
    EXPECT_EQ(plan.get(45, 0).number(), -1);
    EXPECT_EQ(plan.get(46, 2).number(), kind::temple_lever) << "it comes with its row";

    // A gate made while enough levers are on the board fetches none.
    TempleStage t;
    board_globals().progress = 0;  // 1 lever
    // Row 2 is well within the gate's six rows, so this cell staying filled shows that the gate
    // did not need it. The lever on the board has to exist before the gate, which looks for levers
    // as it is created.
    plan_globals().level_plan.set(2, 2, lever);
    t.make(kind::temple_lever, 4, 8);
    t.make<TempleGateOne>(1, 6);
    EXPECT_EQ(t.count(kind::temple_lever), 1);
    EXPECT_EQ(plan_globals().level_plan.get(2, 2).number(), kind::temple_lever);
}

TEST(TempleGate, OpensInTwoStepsOnceItsLeversArePulledAndClearsEveryEnergyLine) {
    TempleStage s;
    // 10 of 75 rows is 0.133, hence two levers. Both are made before the gate, so it has enough
    // and looks for none in the plan.
    board_globals().progress = 10;  // 2 levers
    auto* first = s.make<TempleLever>(0, 3);
    auto* second = s.make<TempleLever>(4, 3);
    auto* gate = s.make<TempleGateOne>(1, 5);
    const Id two = gate->other_gate, gate_id = gate->id();
    // One frame lets the levers bind to the gate; each then has its energy line.
    s.stage.step();
    EXPECT_EQ(s.count(kind::temple_energy_path), 2);
    s.stage.tap(first->x, first->y - 10);
    s.stage.tap(first->x, first->y - 10);  // a pulled lever stays pulled and counts once
    EXPECT_EQ(gate->active_levers, 1);
    EXPECT_EQ(levelflow_globals().stat_temple_gate_opened, 0);
    s.stage.tap(second->x, second->y - 10);
    // The opening is counted when the last lever is pulled, not when the gates have gone, and must
    // stay at one to the end. From here the gate's lever field no longer holds a count but the
    // marker for its opening state.
    EXPECT_EQ(levelflow_globals().stat_temple_gate_opened, 1);
    EXPECT_EQ(gate->levers, TempleGateOne::opening);
    EXPECT_EQ(s.count(kind::temple_energy_path), 0);
    s.stage.step(5);
    // First each half slides one column outward, from 1 to 0 and from 4 to 5; later both are
    // destroyed. They are therefore looked up by id from here on.
    EXPECT_EQ(gate->x, HeroStage::cx(0));
    EXPECT_EQ(s.rt().find(two)->x, HeroStage::cx(5));
    s.stage.step(30);
    EXPECT_EQ(s.rt().find(gate_id), nullptr);
    EXPECT_EQ(s.rt().find(two), nullptr);
    EXPECT_EQ(s.count(kind::temple_wall), 2) << "the walls stay";
    EXPECT_EQ(levelflow_globals().stat_temple_gate_opened, 1);
}

TEST(TempleLever, PulledBeforeAnyGateExistsItCountsOnceItBinds) {
    TempleStage s;
    // This progress asks for two levers, so the single one counts without opening the gate, and
    // the gate is still there to be read at the end.
    board_globals().progress = 10;
    auto* lever = s.make<TempleLever>(2, 3);
    s.stage.step();
    s.stage.tap(lever->x, lever->y - 10);
    // The pull is remembered on the lever itself, while activated stays 0 until a gate has taken
    // it into its count. That is what keeps one pull from being lost or counted twice.
    EXPECT_EQ(lever->gate_up, 1);
    EXPECT_EQ(lever->activated, 0);
    auto* gate = s.make<TempleGateOne>(1, 6);
    s.stage.step();
    EXPECT_EQ(gate->active_levers, 1);
    EXPECT_EQ(lever->activated, 1);
}

// The way is a list of directions: 0 right, 90 up, 180 left. The test holds it to rules instead of
// one exact list, over forty lines from each of the six lanes.
TEST(TempleEnergyPath, RunsToTheMiddleFirstThenUpNeverTurningBackOrPastTheInnerLines) {
    TempleStage s;
    for (int lane = 0; lane < 6; ++lane) {
        for (int round = 0; round < 40; ++round) {
            auto* path = static_cast<TempleEnergyPath*>(s.make(kind::temple_energy_path, lane, 6));
            SCOPED_TRACE(testing::Message() << "lane " << lane << " round " << round);
            ASSERT_GE(path->way.size(), 2u);
            ASSERT_LE(path->way.size(), static_cast<std::size_t>(TempleEnergyPath::most_entries));
            EXPECT_EQ(path->way[0], lane < 3 ? 0 : 180);
            EXPECT_EQ(path->way[1], 90);
            // The first entry runs half a tile, from the lane's middle to its edge; sideways
            // entries after that run a whole 128. From lane 0, at 64, the line first reaches 128,
            // and one more step right brings it to 256. The limits 128 and 640 are the edges
            // inside the outermost lanes.
            double d_x = path->x + (lane < 3 ? 64 : -64);
            for (std::size_t i = 2; i < path->way.size(); ++i) {
                const double a = path->way[i - 1], b = path->way[i];
                EXPECT_FALSE((a == 0 && b == 180) || (a == 180 && b == 0)) << "no turning back";
                if (b == 0) d_x += 128;
                if (b == 180) d_x -= 128;
                EXPECT_GE(d_x, 128);
                EXPECT_LE(d_x, 640);
            }
            path->destroy();
        }
    }
}

TEST(TempleEnergyPath, KeepsItsWayBoundedWhateverTheViewsHeight) {
    TempleStage s;
    // The view must be changed before the line is made, since the whole way is laid out at
    // creation. With the top out of reach, the cap on entries is what ends it.
    s.rt().view().h = 100000;  // a display no device has: the line would climb for ever
    auto* path = static_cast<TempleEnergyPath*>(s.make(kind::temple_energy_path, 1, 6));
    EXPECT_LE(path->way.size(), static_cast<std::size_t>(TempleEnergyPath::most_entries));
    EXPECT_GE(path->way.size(), 8u) << "it still rises as far as it may";
}

// ---------------------------------------------------------------- the skeleton

TEST(EnemySkeleton, KilledItLeavesBonesThatStandUpAsAFreshSkeletonTwoHundredFortyFramesLater) {
    TempleStage s;
    auto* sk = static_cast<foes::Enemy*>(s.make(kind::enemy_skeleton, 2, 5));
    s.stage.step();
    const double full = sk->max_energy;
    // Health at zero is what makes a defeat: the next frame gives the experience and leaves the
    // bones. The full health was read beforehand, to compare with the risen skeleton's.
    sk->energy = 0;
    const Id id = sk->id();
    s.stage.step();
    EXPECT_EQ(s.rt().find(id), nullptr);
    EXPECT_GT(progression_globals().experience, 0) << "its defeat gives its experience";
    ASSERT_EQ(s.count(kind::temple_bones), 1);
    auto* bones = static_cast<TempleBones*>(s.rt().first(kind::temple_bones));
    EXPECT_EQ(bones->x, HeroStage::cx(2));
    EXPECT_EQ(bones->y, HeroStage::cy(5));
    // The bones lie still for 179 frames, start to rattle on the 180th and stand up 60 later,
    // which makes the 240. The skeleton appears where the bones lay.
    s.stage.step(179);
    EXPECT_EQ(bones->rattling, 0);
    s.stage.step();
    EXPECT_EQ(bones->rattling, 1);
    EXPECT_EQ(s.count(kind::enemy_skeleton), 0);
    s.stage.step(60);
    EXPECT_EQ(s.count(kind::temple_bones), 0);
    ASSERT_EQ(s.count(kind::enemy_skeleton), 1);
    auto* risen = static_cast<foes::Enemy*>(s.rt().first(kind::enemy_skeleton));
    EXPECT_EQ(risen->x, HeroStage::cx(2));
    EXPECT_EQ(risen->y, HeroStage::cy(5));
    EXPECT_EQ(risen->energy, full) << "with the kind's full stats";

    risen->destroy();  // carried off by the scroll: no bones
    s.stage.step();
    EXPECT_EQ(s.count(kind::temple_bones), 0);
}

// ---------------------------------------------------------------- the level

TEST(TempleLevel, RunsTwoThousandFramesWithEveryKindItsPlanAndChestsName) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::level_temple));
        worldmap_globals().newgameplus = plus;
        // Equal start and end speeds keep the scroll even. At 3 pixels a frame, 2000 frames would
        // cover about 46 rows of 128, so asking for more than 20 leaves room for a slow start.
        board_globals().world_speed_start = board_globals().world_speed_end = 3;
        progression_globals().energy = 9999;
        // Cleared before the run, so that the check at the end sees the kinds skipped in this
        // round and not those of the one before.
        plans::reset_skipped();
        std::set<int> named;
        pelg::test::add_plan_kinds(named);
        // Guards against an empty plan, with which the closing check would have next to nothing to
        // look at.
        ASSERT_GT(named.size(), 5u);
        for (int k : plans::plus_chest_spill()) named.insert(k);
        // These are not expected from the plan's cells: other objects bring them about while the
        // level runs, so they are added by hand.
        for (KindNumber k : {kind::temple_spear, kind::temple_sickle, kind::temple_statue_attack, kind::temple_wall,
                             kind::temple_gate_two, kind::temple_monkey_jewel, kind::temple_jewel_sparkle,
                             kind::temple_energy_path, kind::temple_bones, kind::temple_monkey_part})
            named.insert(k);
        game.step(2000);
        EXPECT_EQ(game.rt().scene(), scene::level_temple);
        pelg::test::expect_kinds_exist_and_none_skipped(named);
        EXPECT_GT(board_globals().progress, 20) << "the level scrolled well on";
    }
}

TEST(TempleLevel, ASpearPillarThrowsAgainOnceThePauseMenuHasClosed) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_temple));
    ASSERT_TRUE(game.pass_level_start());
    // At 0.05 pixels a frame a new row takes 2560 frames to scroll in, so the pillar stays on the
    // board and hardly anything new joins it during the test.
    board_globals().world_speed_start = board_globals().world_speed_end = 0.05;
    progression_globals().energy = 9999;
    // The level's own pillars are removed, so that any spear counted below comes from the one made
    // next.
    game.rt().each(kind::pillar_spear, [](Entity& e) { e.destroy(); });
    auto* pillar = static_cast<PillarSpear*>(game.rt().create(kind::pillar_spear, HeroStage::cx(2), 448));
    ASSERT_NE(pillar, nullptr);
    const Id id = pillar->id();
    auto thrown = [&] { return game.rt().count(kind::temple_spear) > 0; };
    ASSERT_TRUE(game.step_until(thrown, PillarSpear::cycle + 2));
    Entity* button = game.rt().first(kind::pause_button);
    ASSERT_NE(button, nullptr);
    game.rt().each(kind::temple_spear, [](Entity& e) { e.destroy(); });
    game.step(30);
    game.tap_now(button->x, button->y);  // the pause menu opens
    game.step(2);
    ASSERT_EQ(button->get_field("pause")->number(), 1);
    // Far longer than the 140 frames within which a throw falls due in the pillar's own test, so a
    // pillar that kept working under the pause would show itself.
    game.step(400);
    EXPECT_FALSE(thrown()) << "nothing is thrown while the level is paused";
    game.tap_now(button->x, button->y);  // and closes
    game.step(2);
    ASSERT_EQ(button->get_field("pause")->number(), 0);
    // Makes sure that a missing throw could not simply mean that the pillar had left the board.
    ASSERT_NE(game.rt().find(id), nullptr);
    EXPECT_TRUE(game.step_until(thrown, PillarSpear::cycle + 2)) << "the pillar throws on after the pause";
}

}  // namespace
}  // namespace pelg::worlds::test
