// The sea's creatures on a bare board: the shark's hunt with both of its bounds, its
// reservation and its surfacing, the pirate ship's sideways sail, the clam's single pearl,
// the squids' ink rhythm and counter, the shard squid's shard; every sea kind on a full,
// blocked board; and the sea level itself running with every kind its plan names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "board/tile.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/plan_feed.hpp"
#include "plans/recipes.hpp"
#include "platform/runtime/kind.hpp"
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
#include "worlds/sea/sea_creatures.hpp"
#include "worlds/sea/sea_objects.hpp"
#include "support/planned_level.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// Creates sea creatures on a board of identical cells and checks where they go, what they spawn
// and which counters they change. The stage lays the board, runs one frame and then fixes the
// globals; a test adds blocks and creatures, moves the hero to a measured offset, and either calls
// a decision method directly or steps frames to watch the timers. The globals outlive a test, so
// the cases of a loop build a new stage to start from the same values. The level test at the end
// drives a real game instead of the bare stage.
struct SeaStage {
    HeroStage stage;
    explicit SeaStage(const std::string& cell = "#") {
        stage.lay_all(cell);
        // The counters are cleared after this first frame, so nothing it adds to them reaches a
        // test's expectations.
        stage.step();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_squid_defeated = g.stat_enemy_count = 0;
        settings_globals().difficulty = 2;
        // A case that wants another value sets it after building the stage, because this line
        // would overwrite an earlier one.
        worldmap_globals().newgameplus = 0;
    }
    Runtime& rt() { return stage.rt(); }
    void step(int n = 1) { stage.step(n); }
    int count(KindNumber k) { return rt().count(k); }
    // The kind number comes from T itself, which is what makes the unchecked cast below valid.
    // Callers count in cells, while create takes the pixel centre.
    template <class T>
    T* make(int column, int row) {
        return static_cast<T*>(rt().create(T::kind_number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    // Something solid on a cell (an island: a solid occupant with an outline).
    void block(int column, int row) { rt().create<SeaIsland>(HeroStage::cx(column), HeroStage::cy(row)); }
};

// ---------------------------------------------------------------- the shark's hunt

struct HuntCase {
    const char* name;
    int column, row;          // the shark's cell
    // In pixels, with y growing downward: 100, 500 puts the hero a little to the right of the
    // shark and far below it.
    double hero_dx, hero_dy;  // the hero from the shark
    std::vector<int> blocks;  // cells holding something solid, as column * 10 + row
    // 25 means column 2, row 5. -1 leaves the board whole, since values from 0 up are read as
    // cells.
    int missing_tile = -1;    // a cell without a tile, the same way
    int to_column, to_row;    // where it swims; its own cell when it stays
};

// The longer offset gives the first try, the other axis the second. With 512, 256 from cell 1, 5
// the first try is 2, 5; a block there turns the shark down to 1, 6, and a block on that cell too
// keeps it in place. A missing tile differs from a block: it ends the step without a second try,
// so 512, 100 with tile 25 gone stays although 1, 6 is free. Row 1 is closed to a first try but
// open to a second.
const HuntCase hunt_cases[] = {
    {"TowardTheHeroAcross", 1, 5, 512, 0, {}, -1, 2, 5},
    {"TowardTheHeroUp", 2, 7, 0, -640, {}, -1, 2, 6},
    {"DownWhenTheHeroIsBelow", 2, 3, 100, 500, {}, -1, 2, 4},
    {"FirstChoiceNeverIntoTheBand", 2, 2, 100, -492, {}, -1, 3, 2},
    {"SecondTryMayEnterTheBand", 2, 2, 500, -192, {32}, -1, 2, 1},
    {"SecondTryWhenBlockedAhead", 1, 5, 512, 256, {25}, -1, 1, 6},
    {"BlockedBothWaysStays", 1, 5, 512, 256, {25, 16}, -1, 1, 5},
    {"NoTileAheadEndsTheStep", 1, 5, 512, 100, {}, 25, 1, 5},
    {"AtTheRightSideNoTileAheadEndsTheStep", 5, 5, 300, 0, {}, -1, 5, 5},
    {"AtTheLeftSideNoTileAheadEndsTheStep", 0, 5, -300, 100, {}, -1, 0, 5},
    {"NotBelowTheView", 2, 8, 0, 400, {}, -1, 1, 8},
    {"WaitsWhileTheHeroIsNear", 2, 5, 200, 150, {}, -1, 2, 5},
};

TEST(EnemyShark, HuntsOneFreeCellWithATileTowardTheHeroWithinItsBounds) {
    for (const HuntCase& c : hunt_cases) {
        SCOPED_TRACE(c.name);
        SeaStage s;
        hero::Hero* h = s.stage.hero_at(0, 1);
        for (int b : c.blocks) s.block(b / 10, b % 10);
        if (c.missing_tile >= 0)
            if (board::Tile* t = s.stage.tile(c.missing_tile / 10, c.missing_tile % 10)) t->destroy();
        auto* shark = s.make<EnemyShark>(c.column, c.row);
        s.step();
        // The hero is placed after the step and hunt() follows at once, so no movement in between
        // can alter the offset. 200, 150 is then exactly 250 pixels away, near enough to make the
        // shark wait.
        h->x = shark->x + c.hero_dx;
        h->y = shark->y + c.hero_dy;
        shark->hunt();
        const bool swims = c.to_column != c.column || c.to_row != c.row;
        // goal_lerp is the finished share of a swim: 1 means at rest, and a hunt that finds a cell
        // sets it to 0.
        EXPECT_EQ(shark->goal_lerp, swims ? 0 : 1);
        if (swims) {
            EXPECT_EQ(shark->goal_x, HeroStage::cx(c.to_column));
            EXPECT_EQ(shark->goal_y, HeroStage::cy(c.to_row));
            EXPECT_NE(s.rt().at_point(shark->goal_x, shark->goal_y, kind::tile_occupy), nullptr)
                << "it reserves the tile it swims onto";
        }
    }
}

TEST(EnemyShark, SwimsFiftyFramesFreesItsReservationOnArrivalAndHuntsEveryHundredTwentyFrames) {
    SeaStage s;
    for (int row : {4, 5, 6}) s.stage.tile(5, row)->set_piece(board::straight, 90);  // not walled in
    hero::Hero* h = s.stage.hero_at(5, 5);
    auto* shark = s.make<EnemyShark>(1, 5);
    EXPECT_EQ(shark->timer(EnemyShark::hunt_timer), 90);
    // The hero is put back before each frame, so he stays four columns, 512 pixels, to the right
    // of the shark's first cell and the hunt's choice is certain to be 2, 5.
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            h->x = HeroStage::cx(5);
            h->y = HeroStage::cy(5);
            s.step();
        }
    };
    int frames = 0;
    // The limit of 200 stops the loop if the shark does not hunt; the frame count below then fails
    // instead of the test hanging.
    while (shark->goal_lerp == 1 && frames < 200) {
        step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 90, 1) << "its first hunt";
    // One frame adds 0.02, so a swim takes 1 / 0.02 = 50 frames. The loop has used the first, the
    // next 48 bring it to 0.98 with the reservation still held, and one more completes it.
    EXPECT_NEAR(shark->goal_lerp, 0.02, 1e-9) << "the hunt and the swim's first frame";
    const double gx = shark->goal_x, gy = shark->goal_y;
    EXPECT_EQ(gx, HeroStage::cx(2));
    EXPECT_EQ(s.count(kind::tile_occupy), 1);
    step(48);
    EXPECT_NE(s.rt().at_point(gx, gy, kind::tile_occupy), nullptr) << "still on its way";
    step(1);
    EXPECT_EQ(shark->x, gx);
    EXPECT_EQ(shark->y, gy);
    EXPECT_EQ(s.count(kind::tile_occupy), 0);
    // The timer restarts at 120 when the swim begins, not when it ends: 120 - 50 = 70.
    EXPECT_NEAR(shark->timer(EnemyShark::hunt_timer), 70, 1);
}

TEST(EnemyShark, SurfacesWithSixSplashesWithinTwoHundredFiftySixPixelsAndDivesAgain) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        SeaStage s;
        // Has to come before the shark is created, because the surfaced picture is already chosen
        // when make returns.
        worldmap_globals().newgameplus = plus;
        hero::Hero* h = s.stage.hero_at(0, 1);
        auto* shark = s.make<EnemyShark>(3, 6);
        const SpriteId spot = sprites().find("spr_enemy_shark_spot");
        const SpriteId up = sprites().find(plus == 1 ? "spr_dark_enemy_shark" : "spr_enemy_shark");
        EXPECT_EQ(shark->surfaced_picture, up);
        s.step();
        EXPECT_EQ(shark->sprite_index, spot);
        // The splash kind is looked up by name and may be absent. The pictures are still checked
        // then, just without the splash count.
        const KindInfo* splash = kinds().find("ruins_water_splash");
        const int before = splash ? s.count(splash->number) : 0;
        // With y equal, the distance is the x offset alone: 200 lies inside the 256 pixels, and
        // 260 further down lies just outside, so that step must bring the spot back.
        h->x = shark->x + 200;
        h->y = shark->y;
        s.step();
        EXPECT_EQ(shark->sprite_index, up);
        if (splash) {
            EXPECT_EQ(s.count(splash->number) - before, 6);
        }
        h->x = shark->x + 260;
        s.step();
        EXPECT_EQ(shark->sprite_index, spot);
    }
}

// ---------------------------------------------------------------- the pirate ship

TEST(EnemyPirateShip, SailsOneCellTowardTheHerosColumnUnlessHeIsNearOrInItsColumn) {
    struct Case {
        const char* name;
        double hero_dx, hero_dy;
        int block_column;  // -1 for none
        // In pixels along x, where one cell is 128. An xscale of -1 faces right; 1 faces left and
        // is also what a ship that stays put keeps.
        double moves_by, xscale;
    };
    // 150, 150 is about 212 pixels away and holds the ship, while 400, 300 is 500 and lets it sail
    // from column 2 to column 3. The blocked case fills that same cell, and the ship then neither
    // moves its goal nor turns round.
    const Case cases[] = {{"Right", 400, 300, -1, 128, -1},
                          {"Left", -300, 300, -1, -128, 1},
                          {"SameColumn", 0, 400, -1, 0, 1},
                          {"HeroNear", 150, 150, -1, 0, 1},
                          {"Blocked", 400, 300, 3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeaStage s;
        hero::Hero* h = s.stage.hero_at(0, 1);
        if (c.block_column >= 0) s.block(c.block_column, 3);
        auto* ship = s.make<EnemyPirateShip>(2, 3);
        s.step();
        h->x = ship->x + c.hero_dx;
        h->y = ship->y + c.hero_dy;
        const double x0 = ship->x, y0 = ship->y;
        ship->decide();
        EXPECT_EQ(ship->goal_x - x0, c.moves_by);
        EXPECT_EQ(ship->goal_y, y0) << "never up or down";
        EXPECT_EQ(ship->image_xscale, c.xscale);
        if (c.moves_by != 0) {
            // Twenty frames are enough for the sail. A timer of 29 or 30 at this point shows that
            // the countdown begins on arrival; one begun at the decision would be down to about
            // 10.
            s.step(20);
            h->x = ship->x + c.hero_dx;  // he keeps his distance
            EXPECT_EQ(ship->x, x0 + c.moves_by);
            EXPECT_GE(ship->timer(EnemyPirateShip::decision_timer), 29) << "30 frames after it arrives";
            EXPECT_LE(ship->timer(EnemyPirateShip::decision_timer), 30);
        }
    }
}

TEST(EnemyPirateShip, OpensAClosedTileUnderItButLeavesAnOpenOneAsItIs) {
    SeaStage s;
    board::Tile* closed = s.stage.tile(1, 3);
    board::Tile* open = s.stage.tile(4, 3);
    // A known piece and rotation, so that both can be compared after the ship has lain over the
    // tile. The other tile keeps the closed piece the stage laid.
    open->set_piece(board::straight, 0);
    s.make<EnemyPirateShip>(1, 3);
    s.make<EnemyPirateShip>(4, 3);
    s.step(2);
    EXPECT_FALSE(closed->is_closed());
    EXPECT_EQ(open->piece_kind, board::straight);
    EXPECT_EQ(open->rotation, 0) << "not reshaped toward its neighbours";
}

// ---------------------------------------------------------------- the clam and the squids

TEST(EnemyClam, SpitsOnePearlAfterOneHundredFiftyFramesUnlessItIsFightingThen) {
    for (bool fighting : {false, true}) {
        SCOPED_TRACE(fighting);
        SeaStage s;
        s.stage.hero_at(2, 7);
        auto* clam = s.make<EnemyClam>(2, 3);
        // image_index runs in fractions, so floor gives the picture shown. The steps add up to 125
        // for the wind-up, 141 for the strike and 153 for the count, just past the spit at 150.
        s.step(125);
        EXPECT_EQ(std::floor(clam->image_index), 2) << "the wind-up";
        s.step(16);
        EXPECT_EQ(std::floor(clam->image_index), 3) << "the strike";
        if (fighting) clam->image_speed = 0;  // a fight freezes it
        s.step(12);
        EXPECT_EQ(s.count(kind::sea_pearl), fighting ? 0 : 1);
        clam->image_speed = 0.1;
        // The animation runs again here, so a clam that was fighting at frame 150 has ample time
        // to make up for the lost pearl, and must not.
        s.step(600);
        EXPECT_EQ(s.count(kind::sea_pearl), 0) << "the one pearl flew off and no second came";
    }
}

TEST(EnemySquid, InksEveryThreeHundredSixtyFramesTheShardSquidEveryTwoHundredForty) {
    struct Case {
        KindNumber kind;
        int period;
    };
    for (const Case& c : {Case{kind::enemy_squid, 360}, Case{kind::enemy_squid_e, 240}}) {
        SCOPED_TRACE(c.kind);
        SeaStage s;
        s.stage.hero_at(2, 7);
        Entity* squid = s.rt().create(c.kind, HeroStage::cx(2), HeroStage::cy(3));
        int shots = 0, frames_to_first = -1;
        // The run ends on the third shot. With a period of 360 the ink comes at frames 150, 510
        // and 870, which is 150 + 2 * 360; with 240 it comes at 150, 390 and 630.
        for (int f = 1; f <= 150 + 2 * c.period; ++f) {
            s.step();
            const int now = s.count(kind::sea_oil_shot);
            if (now > 0 && frames_to_first < 0) frames_to_first = f;
            if (now > 0) {
                ++shots;
                // The ink is removed in the frame it appears. Left flying, it would be counted as
                // another shot in the next frame.
                s.rt().each(kind::sea_oil_shot, [](Entity& e) { e.destroy(); });
            }
            // Five frames before the second shot: frame 505 for the period of 360, frame 385 for
            // 240.
            if (f == 150 + c.period - 5) {
                EXPECT_EQ(std::floor(squid->image_index), 4) << "the squirt's telegraph";
            }
        }
        EXPECT_EQ(frames_to_first, 150);
        EXPECT_EQ(shots, 3);
    }
}

TEST(EnemySquid, ABeatenSquidCountsAndTheShardSquidThrowsItsShardHoweverItGoes) {
    struct Case {
        KindNumber kind;
        bool killed;
        int counted, shards;
    };
    const Case cases[] = {{kind::enemy_squid, true, 1, 0},
                          {kind::enemy_squid, false, 0, 0},
                          {kind::enemy_squid_e, true, 1, 1},
                          {kind::enemy_squid_e, false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.killed ? " killed" : " carried off"));
        SeaStage s;
        s.stage.hero_at(0, 8);
        Entity* squid = s.rt().create(c.kind, HeroStage::cx(3), HeroStage::cy(4));
        // The id is kept because the squid is gone by the end: find(id) can then answer null,
        // whereas the pointer may no longer be read.
        const Id id = squid->id();
        s.step(2);
        // The cast relies on both kinds in the table being enemies.
        if (c.killed) static_cast<foes::Enemy*>(squid)->energy = 0;
        else s.stage.tile(3, 4)->destroy();  // its tile left the board
        s.step(2);
        EXPECT_EQ(s.rt().find(id), nullptr);
        EXPECT_EQ(levelflow_globals().stat_squid_defeated, c.counted);
        EXPECT_EQ(s.count(kind::erinnerung_shard), c.shards);
    }
}

// ---------------------------------------------------------------- a full, blocked board

// Every cell holds something solid and every tile is closed: nothing the sea makes may
// search for ever for a free cell. The hunters stay, the waves open what they roll over.
TEST(SeaKinds, RunOnAFullBlockedBoardWithoutEndlessSearches) {
    // An endless search would show as a test that hangs in step(700), not as a failed comparison.
    SeaStage s;
    board_globals().crossroads = 0;
    s.stage.hero_at(0, 8);
    // Six columns by eight rows, less the hero's cell, make 47 islands. They are laid before the
    // creatures, so the cells around the shark and beside the ship are taken before either decides
    // for the first time.
    for (int column = 0; column < 6; ++column)
        for (int row = 1; row <= 8; ++row)
            if (column != 0 || row != 8) s.block(column, row);
    auto* shark = s.make<EnemyShark>(2, 4);
    auto* ship = s.make<EnemyPirateShip>(4, 2);
    s.make<EnemyClam>(1, 2);
    s.make<EnemySquid>(3, 6);
    s.make<EnemySquidE>(5, 5);
    s.rt().create<SeaVortex>(HeroStage::cx(1), HeroStage::cy(6));
    s.rt().create<SeaWave>(HeroStage::cx(2), HeroStage::cy(1));
    s.rt().create<SeaSeagull>(300, 1400);
    const double sx = shark->x, sy = shark->y, px = ship->x;
    // Reaches past the shark's first hunt at 90, the clam's spit at 150 and the plain squid's
    // second ink at 510, so a search started by one of these falls within the run.
    s.step(700);
    EXPECT_EQ(shark->x, sx);
    EXPECT_EQ(shark->y, sy);
    EXPECT_EQ(ship->x, px);
    // A hunt that finds no cell must not leave a reservation behind.
    EXPECT_EQ(s.count(kind::tile_occupy), 0);
}

// ---------------------------------------------------------------- the level

TEST(SeaLevel, RunsTwoThousandFramesWithEveryKindItsPlanAndChestsName) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::level_sea));
        worldmap_globals().newgameplus = plus;
        board_globals().world_speed_start = board_globals().world_speed_end = 3;
        // Enough energy that hits taken during 2000 frames do not end the run early.
        progression_globals().energy = 9999;
        // Cleared before the run, so that the check for skipped kinds speaks of this round and not
        // of the one before.
        plans::reset_skipped();
        std::set<int> named;
        pelg::test::add_plan_kinds(named);
        // Guards the check at the end, which would prove little with a nearly empty plan. Being a
        // set, named also absorbs kinds that the plan, the chests and the list below share.
        ASSERT_GT(named.size(), 5u);
        for (int k : plans::plus_chest_spill()) named.insert(k);
        for (int k : {kind::sea_boat, kind::sea_pearl, kind::sea_oil_shot, kind::sea_seagull, kind::sea_chest})
            named.insert(k);
        EXPECT_EQ(game.rt().count(kind::sea_boat), 1);
        game.step(2000);
        EXPECT_EQ(game.rt().scene(), scene::level_sea);
        pelg::test::expect_kinds_exist_and_none_skipped(named);
        EXPECT_GE(board_globals().progress, 20) << "the level scrolled well on";
        EXPECT_EQ(game.rt().count(kind::sea_boat), 1);
    }
}

}  // namespace
}  // namespace pelg::worlds::test
