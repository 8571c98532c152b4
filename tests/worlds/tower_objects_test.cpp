// The tower's pieces on a bare board: the buttons held by the hero and his mirror self, the
// crack's picture table and the items it swallows, the spike trap's cycle and cooldown, the
// crawling bolt and what stops it, the eyes that change kind by the tile sheet they land on,
// the winged knight's landing with its bolts, the mirror self's tap rules, its vanishing
// when walled in and one tap that steers several walkers, and the tesla spark's exit rule.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/tower/mirror_self.hpp"
#include "worlds/tower/tesla_coil_ball_and_spark.hpp"
#include "worlds/tower/tower_enemies.hpp"
#include "worlds/tower/tower_floor_features.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

struct TowerStage {
    HeroStage stage;
    explicit TowerStage(const std::string& cell = "#") {
        stage.lay_all(cell);
        stage.step();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_crawling_bolt_hit = g.stat_mirrored_self_touched = g.stat_electro_ball_hit = 0;
        settings_globals().difficulty = 2;
        worldmap_globals().newgameplus = 0;
        progression_globals().energy = 20;
    }
    Runtime& rt() { return stage.rt(); }
    template <class T>
    T* make(int column, int row) {
        return static_cast<T*>(rt().create(T::kind_number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    int count(KindNumber k) { return rt().count(k); }
    // Whether an entity is still there (a removed one's pointer is not to be read).
    bool live(const Entity* e) { return rt().find(e->id()) != nullptr; }
    bool live(Id id) { return rt().find(id) != nullptr; }
    bool step_until(const std::function<bool()>& done, int limit) { return stage.game().step_until(done, limit); }
    // Puts a walker on a cell's centre with his step done there.
    void put(board::Walker& w, int column, int row) {
        w.x = w.old_x = w.goal_x = HeroStage::cx(column);
        w.y = w.old_y = w.goal_y = HeroStage::cy(row);
        w.move_lerp = 1;
    }
    // A mirror self on a cell's centre heading one way, its leg done (the next frame runs
    // its exit rule there).
    TowerMirrorPlayer* self_at(int column, int row, double heading, double speed = 4) {
        auto* m = make<TowerMirrorPlayer>(column, row);
        m->old_direction = m->new_direction = heading;
        m->move_speed = speed;
        m->old_x = m->goal_x = m->x;
        m->old_y = m->goal_y = m->y;
        m->move_lerp = 1;
        m->player_wait = 0;
        return m;
    }
};

// ---------------------------------------------------------------- buttons

TEST(TowerButton, StaysDownOnlyWhileTroddenUntilLeftWhileAllAreDown) {
    TowerStage s;
    auto* a = s.make<TowerButton>(1, 5);
    auto* b = s.make<TowerButton>(4, 5);
    hero::Hero* h = s.stage.hero_at(1, 5);
    s.stage.step(3);
    EXPECT_TRUE(a->down()) << "the hero on the ground presses it";
    EXPECT_FALSE(b->down());
    // Off again while the other is up: it pops up.
    s.put(*h, 2, 12);  // off the buttons, where no tile lies
    s.stage.step(2);
    EXPECT_FALSE(a->down());
    EXPECT_FALSE(all_buttons_down());

    // The mirror self holds one while the hero holds the other: both down at once; as soon
    // as one is left they stay down, and the mirror self vanishes.
    auto* mirror = s.make<TowerMirror>(3, 7);
    const Id self = s.self_at(4, 5, 90, 0)->id();
    s.put(*h, 1, 5);
    s.stage.step(2);
    EXPECT_TRUE(a->down());
    EXPECT_TRUE(b->down());
    EXPECT_TRUE(all_buttons_down());
    s.put(*h, 2, 12);  // off the buttons, where no tile lies
    s.stage.step(2);
    EXPECT_TRUE(a->down());
    EXPECT_TRUE(b->down());
    EXPECT_EQ(a->success, 1);
    EXPECT_FALSE(s.live(self));
    EXPECT_EQ(s.count(kind::tower_mirror_vanish), 1);
    EXPECT_EQ(mirror->mirror_end, 1);
    s.stage.step(3);
    EXPECT_TRUE(b->down()) << "left after the success, it stays down";
    EXPECT_EQ(b->success, 1);
}

TEST(TowerButton, AnAirborneHeroClicksItWithoutPressingIt) {
    TowerStage s;
    auto* a = s.make<TowerButton>(2, 5);
    hero::Hero* h = s.stage.hero_at(2, 5);
    h->player_height = 20;
    s.stage.step(2);
    EXPECT_FALSE(a->down());
    h->player_height = 0;
    s.stage.step();
    EXPECT_TRUE(a->down());
}

// ---------------------------------------------------------------- cracks

TEST(TowerCrack, PicturesFollowTheTableOfConnectedSides) {
    struct Case {
        bool r, u, l, d;
        int frame;
        bool mirrored;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1, false}, {1, 0, 0, 0, 0, true},   {0, 1, 0, 0, 2, false},  {0, 0, 1, 0, 0, false},
        {0, 0, 0, 1, 1, false}, {1, 1, 0, 0, 5, false},  {1, 0, 1, 0, 4, false},  {1, 0, 0, 1, 8, false},
        {0, 1, 1, 0, 6, false}, {0, 1, 0, 1, 3, false},  {0, 0, 1, 1, 7, false},  {1, 1, 1, 0, 12, false},
        {1, 1, 0, 1, 9, false}, {1, 0, 1, 1, 11, false}, {0, 1, 1, 1, 10, false}, {1, 1, 1, 1, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << c.u << c.l << c.d);
        const CrackPicture p = crack_picture(c.r, c.u, c.l, c.d);
        EXPECT_EQ(p.frame, c.frame);
        EXPECT_EQ(p.mirrored, c.mirrored);
    }
}

TEST(TowerCrack, ClosesItsCellAndSwallowsItemsThatSlideOverItNearTheGround) {
    struct Case {
        double height;
        bool swallowed;
    };
    for (const Case& c : {Case{0, true}, Case{7.5, true}, Case{8, false}, Case{30, false}}) {
        SCOPED_TRACE(c.height);
        TowerStage s("X");
        auto* crack = s.make<TowerCrack>(2, 5);
        s.stage.step(3);
        EXPECT_TRUE(s.stage.tile(2, 5)->is_closed()) << "a cracked cell is never walked";
        EXPECT_FALSE(crack->shown()) << "hidden until the spread shows it";
        Entity* jewel = s.rt().create(kind::jewel, crack->x + 10, crack->y);
        ASSERT_NE(jewel, nullptr);
        jewel->set_field("height", Value(c.height));
        jewel->set_field("z_speed", Value(0.0));
        const Id id = jewel->id();
        s.stage.step();
        EXPECT_EQ(s.rt().find(id) == nullptr, c.swallowed);
        EXPECT_EQ(s.count(kind::tower_jewel_fall), c.swallowed ? 1 : 0);
        if (!c.swallowed) continue;
        // It shrinks into the crack over 20 frames.
        s.stage.step(19);
        EXPECT_EQ(s.count(kind::tower_jewel_fall), 1);
        s.stage.step(2);
        EXPECT_EQ(s.count(kind::tower_jewel_fall), 0);
    }
}

// ---------------------------------------------------------------- spikes

TEST(TowerSpikes, HurtTheGroundedHeroOnceInSixtyFramesWhileFullyOutWhateverTheInputLock) {
    TowerStage s;
    auto* spikes = s.make<TowerSpikes>(2, 5);
    hero::Hero* h = s.stage.hero_at(2, 5);
    input_globals().control = 0;
    s.stage.step(3);
    EXPECT_TRUE(s.stage.tile(2, 5)->openings() == (board::Openings{true, true, true, true}));
    const double before = progression_globals().energy;
    s.stage.step(38);
    EXPECT_NEAR(spikes->image_index, 2, 1e-9) << "out 30 frames after creation, in 10 frames";
    EXPECT_LT(progression_globals().energy, before);
    const double once = progression_globals().energy;
    s.stage.step(50);
    EXPECT_EQ(progression_globals().energy, once) << "the cooldown";
    s.stage.step(15);
    EXPECT_LT(progression_globals().energy, once);
    // A jumping hero is not hurt.
    const double twice = progression_globals().energy;
    h->player_jump = 1;
    s.stage.step(70);
    EXPECT_EQ(progression_globals().energy, twice);
}

// ---------------------------------------------------------------- the crawling bolt

TEST(TowerLightning, StopsAtTheFirstSolidObstacleAndSparesTheHeroInItsFirstTwentyFrames) {
    TowerStage s;
    Entity* wall = s.rt().create(kind::block_stone, HeroStage::cx(4), HeroStage::cy(5));
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(wall->is(kind::solid));
    auto* bolt = s.make<TowerLightning>(1, 5);
    bolt->launch(0);
    const Id id = bolt->id();
    double last_x = bolt->x;
    EXPECT_TRUE(s.step_until(
        [&] {
            if (Entity* b = s.rt().find(id)) last_x = b->x;
            return !s.rt().find(id);
        },
        120));
    EXPECT_GT(last_x, HeroStage::cx(2));
    EXPECT_LT(last_x, HeroStage::cx(4));
    EXPECT_TRUE(wall->alive());

    // Over the hero while young it does nothing; once older, one touch hurts once and ends it.
    s.stage.hero_at(2, 7);
    s.stage.step();
    const double full = progression_globals().energy;
    auto* young = s.make<TowerLightning>(2, 7);
    young->launch(0);
    young->speed = 0;
    const Id young_id = young->id();
    s.stage.step(10);
    EXPECT_EQ(progression_globals().energy, full);
    ASSERT_NE(s.rt().find(young_id), nullptr);
    young->set_timer(0, -1);
    s.stage.step();
    EXPECT_EQ(s.rt().find(young_id), nullptr);
    EXPECT_LT(progression_globals().energy, full);
    EXPECT_EQ(levelflow_globals().stat_crawling_bolt_hit, 1);
}

// ---------------------------------------------------------------- eyes and knights

TEST(TowerEyes, TakeTheKindOfTheTileSheetTheyLandOn) {
    // A demon eye placed on a light tile is an angel eye from its second frame.
    {
        TowerStage s("X");
        s.stage.tile(2, 5)->sheet = tower_light_sheet;
        s.make<EnemyDemonEye>(2, 5);
        s.stage.step(2);
        EXPECT_EQ(s.count(kind::enemy_demon_eye), 0);
        EXPECT_EQ(s.count(kind::enemy_angel_eye), 1);
    }
    struct Case {
        KindNumber from;
        double sheet;
        KindNumber lands_as;
    };
    const Case cases[] = {{kind::enemy_angel_eye, tower_dark_sheet, kind::enemy_demon_eye},
                          {kind::enemy_demon_eye, tower_light_sheet, kind::enemy_angel_eye},
                          {kind::enemy_angel_eye, 1, kind::enemy_angel_eye}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        TowerStage s("X");
        for (int col = 0; col < 6; ++col)
            for (int row = 1; row <= 11; ++row) s.stage.tile(col, row)->sheet = c.sheet;
        s.stage.tile(2, 5)->sheet = tower_dark_sheet + tower_light_sheet - c.sheet;  // its own cell differs
        auto* eye = static_cast<foes::Enemy*>(s.rt().create(c.from, HeroStage::cx(2), HeroStage::cy(5)));
        s.stage.step(2);
        ASSERT_TRUE(s.live(eye));
        eye->energy = 3;
        eye->set_timer(EnemyEye::hop_timer, 1);
        const Id eye_id = eye->id();
        s.stage.step(2);
        EXPECT_FALSE(s.live(eye_id));
        ASSERT_EQ(s.count(kind::tower_eye_move), 1);
        EXPECT_EQ(s.count(kind::tile_occupy), 1) << "its goal is reserved";
        s.stage.step(51);
        EXPECT_EQ(s.count(kind::tower_eye_move), 0);
        EXPECT_EQ(s.count(kind::tile_occupy), 0);
        ASSERT_EQ(s.count(c.lands_as), 1);
        auto* landed = static_cast<foes::Enemy*>(s.rt().first(c.lands_as));
        EXPECT_EQ(landed->energy, 3) << "its energy goes with it";
        EXPECT_NEAR(std::hypot(landed->x - HeroStage::cx(2), landed->y - HeroStage::cy(5)), 128, 1e-6);
    }
}

TEST(TowerWingedKnight, TakesOffOnlyWithInputOnAndLandsAwayFromTheHeroWithFourBolts) {
    TowerStage s("X");
    hero::Hero* h = s.stage.hero_at(0, 4);
    auto* knight = s.make<EnemyWingedKnight>(2, 5);
    s.stage.step(2);
    knight->energy = 9;
    input_globals().control = 0;
    knight->set_timer(EnemyWingedKnight::take_off, 1);
    s.stage.step(2);
    ASSERT_TRUE(s.live(knight)) << "with input off it stays on the ground";
    input_globals().control = 1;
    knight->set_timer(EnemyWingedKnight::take_off, 1);
    const Id knight_id = knight->id();
    s.stage.step(2);
    EXPECT_FALSE(s.live(knight_id));
    ASSERT_EQ(s.count(kind::tower_winged_knight), 1);
    ASSERT_TRUE(s.step_until([&] { return s.count(kind::enemy_winged_knight) == 1; }, 80));
    EXPECT_EQ(s.count(kind::tower_winged_knight), 0);
    auto* landed = static_cast<EnemyWingedKnight*>(s.rt().first(kind::enemy_winged_knight));
    EXPECT_EQ(landed->energy, 9);
    EXPECT_GT(std::hypot(landed->x - h->x, landed->y - h->y), 144);
    EXPECT_EQ(std::fmod(landed->x - 64, 128), 0) << "on a cell centre";
    EXPECT_EQ(s.count(kind::tower_lightning), 4);
    double headings = 0;
    s.rt().each(kind::tower_lightning, [&](Entity& b) {
        EXPECT_NEAR(std::hypot(b.x - landed->x, b.y - landed->y), TowerLightning::bolt_speed, 1e-6)
            << "set off from its centre";
        headings += b.direction;
    });
    EXPECT_EQ(headings, 0 + 90 + 180 + 270);
}

// ---------------------------------------------------------------- the mirror self

struct TapCase {
    const char* name;
    const char* cell;  // the board's piece
    double heading;
    std::function<void(TowerStage&, TowerMirrorPlayer&)> set_up;
    double tap_dx, tap_dy;  // from its feet
    double wait, walk, new_direction;
};

class MirrorSelfTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(MirrorSelfTap, FollowsItsRules) {
    const TapCase& c = GetParam();
    TowerStage s(c.cell);
    TowerMirrorPlayer* m = s.self_at(2, 6, c.heading);
    const Id id = m->id();
    s.stage.step();
    ASSERT_TRUE(s.live(id));
    c.set_up(s, *m);
    ASSERT_TRUE(s.live(id));
    s.stage.tap(m->x + c.tap_dx, m->y + c.tap_dy);
    s.stage.step();
    ASSERT_TRUE(s.live(id));
    EXPECT_EQ(m->player_wait, c.wait);
    EXPECT_EQ(m->player_walk, c.walk);
    EXPECT_EQ(m->new_direction, c.new_direction);
}

void waits_at_junction(TowerStage&, TowerMirrorPlayer& m) { ASSERT_EQ(m.player_wait, 1); }
void walks_mid_leg(TowerStage& s, TowerMirrorPlayer& m) {
    s.stage.step(10);
    ASSERT_GT(m.move_lerp, 0);
}
void stopped_mid_leg(TowerStage& s, TowerMirrorPlayer& m) {
    walks_mid_leg(s, m);
    s.stage.tap(m.x, m.y - 24);
    ASSERT_EQ(m.player_walk, 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, MirrorSelfTap,
                         ::testing::Values(
                             // A: at a junction a tap on a neighbouring exit 32 to 192 pixels away sends it there.
                             TapCase{"PicksAnExitAtAJunction", "X", 90, waits_at_junction, 128, 0, 0, 1, 0},
                             TapCase{"IgnoresATapTooFarAway", "X", 90, waits_at_junction, 256, 0, 1, 1, 90},
                             TapCase{"IgnoresATapOnItsOwnTile", "X", 90, waits_at_junction, 20, 0, 1, 1, 90},
                             // C: a tap on it stops it and a second sets it walking.
                             TapCase{"StopsWhenTappedOnItself", "S90", 90, walks_mid_leg, 0, -24, 0, 0, 90},
                             TapCase{"WalksAgainWhenTappedWhileStopped", "S90", 90, stopped_mid_leg, 0, -24, 0, 1, 90},
                             // B: a stopped self is sent back along its line by a tap behind it.
                             TapCase{"TurnsBackAlongItsLine", "S90", 90, stopped_mid_leg, 0, 100, 0, 1, 270},
                             TapCase{"IgnoresATapOffItsLine", "S90", 90, stopped_mid_leg, 100, 0, 0, 0, 90}),
                         [](const ::testing::TestParamInfo<TapCase>& i) { return std::string(i.param.name); });

TEST(MirrorSelf, VanishesWalledInButWaitsWhereASwapMayOpenAWay) {
    struct Case {
        int row;
        bool vanishes;
    };
    // Its curve opens up and left: in the top corner both lead off the board; lower down the
    // way up leads into a closed tile.
    for (const Case& c : {Case{1, true}, Case{5, false}}) {
        SCOPED_TRACE(c.row);
        TowerStage s;
        s.stage.tile(0, c.row)->set_piece(board::curve, 90);
        board::tile_get_paths(*s.stage.tile(0, c.row));
        TowerMirrorPlayer* m = s.self_at(0, c.row, 90);
        const Id id = m->id();
        s.stage.step(2);
        EXPECT_EQ(s.live(id), !c.vanishes);
        EXPECT_EQ(s.count(kind::tower_mirror_vanish), c.vanishes ? 1 : 0);
        if (!c.vanishes && s.live(id)) {
            EXPECT_EQ(m->player_wait, 1);
        }
    }
}

TEST(MirrorSelf, OneTapSteersTheHeroAndTheMirrorSelfAlike) {
    TowerStage s("X");
    hero::Hero* h = s.stage.hero_at(1, 6);
    TowerMirrorPlayer* m = s.self_at(3, 6, 90);
    ASSERT_TRUE(s.step_until([&] { return h->player_wait == 1 && m->player_wait == 1; }, 20));
    // Between them: 128 pixels right of the hero and left of the self.
    s.stage.tap(HeroStage::cx(2), HeroStage::cy(6));
    s.stage.step();
    EXPECT_EQ(h->new_direction, 0);
    EXPECT_EQ(h->player_wait, 0);
    EXPECT_EQ(m->new_direction, 180);
    EXPECT_EQ(m->player_wait, 0);
}

TEST(MirrorSelf, IsMadeOnceByTheMirrorAndVanishesAtTheHerosTouchAfterItsGrace) {
    TowerStage s("X");
    auto* mirror = s.make<TowerMirror>(2, 6);
    hero::Hero* h = s.stage.hero_at(2, 6);
    s.stage.step(3);
    ASSERT_EQ(s.count(kind::tower_mirror_player), 1);
    s.stage.step(3);
    EXPECT_EQ(s.count(kind::tower_mirror_player), 1) << "one at a time";
    EXPECT_GT(mirror->mirror_alpha, 0);
    auto* m = static_cast<TowerMirrorPlayer*>(s.rt().first(kind::tower_mirror_player));
    EXPECT_EQ(levelflow_globals().stat_mirrored_self_touched, 0) << "within its grace a touch does nothing";
    m->set_timer(0, -1);
    m->x = h->x;
    m->y = h->y;
    const Id id = m->id();
    s.stage.step();
    EXPECT_FALSE(s.live(id));
    EXPECT_EQ(levelflow_globals().stat_mirrored_self_touched, 1);
}

// ---------------------------------------------------------------- the tesla spark

TEST(TeslaSpark, TakesASingleExitBackOnlyWhileYoungAndIgnoresBlocks) {
    {
        // A straight up-down with only the way down open: back the way it came.
        TowerStage s;
        s.stage.tile(2, 5)->set_piece(board::straight, 90);
        s.stage.tile(2, 6)->set_piece(board::straight, 90);
        for (auto* t : {s.stage.tile(2, 5), s.stage.tile(2, 6)}) board::tile_get_paths(*t);
        auto* spark = s.make<TowerTeslaSpark>(2, 5);  // heading up, as the world flows down
        ASSERT_TRUE(spark->alive());
        EXPECT_TRUE(spark->young());
        EXPECT_EQ(spark->new_direction, 270) << "young, it goes back along its single exit";
        spark->set_timer(0, -1);
        spark->new_direction = 90;
        const Id id = spark->id();
        spark->find_path();
        s.stage.step();
        EXPECT_FALSE(s.live(id)) << "older, a single exit that is not straight on ends it";
    }
    {
        // A block ahead does not close its way: it sets off and dies arriving there.
        TowerStage s("S90");
        Entity* rock = s.rt().create(kind::block_stone, HeroStage::cx(2), HeroStage::cy(4));
        ASSERT_NE(rock, nullptr);
        auto* spark = s.make<TowerTeslaSpark>(2, 5);
        ASSERT_TRUE(spark->alive());
        EXPECT_EQ(spark->player_movement, (std::vector<double>{90, 270}));
        spark->set_timer(0, -1);
        spark->new_direction = 90;
        spark->find_path();
        EXPECT_EQ(spark->new_direction, 90);
        spark->move_lerp = 1;
        s.stage.step();
        const Id id = spark->id();
        double last_y = spark->y;
        EXPECT_TRUE(s.step_until(
            [&] {
                if (Entity* e = s.rt().find(id)) last_y = e->y;
                return !s.rt().find(id);
            },
            40));
        EXPECT_NEAR(last_y, HeroStage::cy(4), 128.0 / 32) << "it ended on the block's cell";
    }
}

TEST(TeslaCoil, SendsItsSparkOutOfItsInwardOpeningAndTheSparkLightsABall) {
    EXPECT_EQ(inward_heading(64, 320), 270);
    EXPECT_EQ(inward_heading(64, 960), 0);
    EXPECT_EQ(inward_heading(704, 320), 180);
    EXPECT_EQ(inward_heading(704, 960), 90);
    TowerStage s("S0");
    auto* coil = s.make<TowerTeslaCoil>(0, 6);  // lower left: its outlet points right
    auto* ball = s.make<TowerTeslaBall>(3, 6);
    s.stage.step(3);
    EXPECT_TRUE(s.stage.tile(0, 6)->opens(board::side_right));
    EXPECT_FALSE(s.stage.tile(0, 6)->opens(board::side_left));
    coil->set_timer(0, 1);
    s.stage.step(2);
    ASSERT_EQ(s.count(kind::tower_tesla_spark), 1);
    EXPECT_FALSE(all_balls_lit());
    ASSERT_TRUE(s.step_until([&] { return ball->lit(); }, 3 * 32 + 10));
    EXPECT_TRUE(all_balls_lit());
    s.stage.step();
    EXPECT_EQ(s.count(kind::tower_tesla_spark), 0) << "spent on the ball";
}

}  // namespace
}  // namespace pelg::worlds::test
