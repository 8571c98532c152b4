// The ruins' objects on a bare board: the fire's stages, its hits on the hero and its water
// window, the fire put out by the boss in its arena, the imps' clouds, the house walls fed
// column by column as the world brings them in, and the level itself running with every
// kind its plan names.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "abilities/shockwave.hpp"
#include "board/tile.hpp"
#include "bosses/ruins/ruins_boss.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/plan_feed.hpp"
#include "plans/recipes.hpp"
#include "progression/abilities.hpp"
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
#include "worlds/ruins/ruins_creatures.hpp"
#include "worlds/ruins/ruins_fire.hpp"
#include "worlds/ruins/ruins_houses.hpp"
#include "worlds/ruins/ruins_water.hpp"
#include "support/planned_level.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// A bare board with the statistics the tests read set to zero, since those globals outlive a
// single stage. Difficulty is fixed at 2 because the damage to the hero depends on it, and the
// blaze test works out its expected hits with the same 2.
struct RuinsStage {
    HeroStage stage;
    RuinsStage() {
        stage.lay_all("X");
        stage.step();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_fires_extinguished = g.stat_water_defeat = g.stat_furniture_destroyed = 0;
        settings_globals().difficulty = 2;
    }
    Runtime& rt() { return stage.rt(); }
    // A fire already landed on a tile, at a stage.
    RuinsFire* fire_at(int column, int row, double growth) {
        auto* f = rt().create<RuinsFire>(HeroStage::cx(column), HeroStage::cy(row));
        // A fire counts as landed once its lerp reaches 1, so this skips the fifty-frame flight.
        // The stage is set directly too: 0 is the smallest and 2 a blaze.
        f->goal_lerp = 1;
        f->growth = growth;
        return f;
    }
    // A landed drop right on a point.
    void splash_on(double x, double y) {
        auto* d = rt().create<RuinsWaterSplash>(x, y);
        // Without speed the drop stays over its point, and from height 0.1 at -1 a frame it
        // reaches the ground almost at once, so two frames are enough for the tests that use it.
        d->speed = 0;
        d->height = 0.1;
        d->z_speed = -1;
    }
};

// ---------------------------------------------------------------- the fire

TEST(RuinsFire, AThrownFireGlidesFiftyFramesOntoItsTileAndGrowsOnlyWhileInputIsOn) {
    RuinsStage s;
    auto* f = s.rt().create<RuinsFire>(HeroStage::cx(1), HeroStage::cy(3));
    f->goal_x = HeroStage::cx(3);
    f->goal_y = HeroStage::cy(3);
    f->z_speed = 5;
    // Half of the fifty frames: the fire is between columns 1 and 3 and still in the air. The next
    // 25 must put it exactly on the goal with no height left.
    s.stage.step(25);
    EXPECT_FALSE(f->landed());
    EXPECT_GT(f->height, 0) << "it hops while it flies";
    s.stage.step(25);
    ASSERT_TRUE(f->alive());
    EXPECT_TRUE(f->landed());
    EXPECT_DOUBLE_EQ(f->x, HeroStage::cx(3));
    EXPECT_DOUBLE_EQ(f->height, 0);
    // Its growth timer: nothing while input is off, then a stage a firing.
    input_globals().control = 0;
    // A timer set to 1 fires on the next frame, which saves waiting out the real interval. With
    // input off the firing must start the timer again at about 150 frames, or the fire would stop
    // growing for good after a lock.
    f->set_timer(RuinsFire::growth_timer, 1);
    s.stage.step();
    EXPECT_EQ(f->growth, 0);
    EXPECT_GE(f->timer(RuinsFire::growth_timer), 149);
    input_globals().control = 1;
    for (int stage = 1; stage <= 2; ++stage) {
        f->set_timer(RuinsFire::growth_timer, 1);
        s.stage.step();
        EXPECT_EQ(f->growth, stage);
    }
    // A blaze throws a new fire onto a free neighbour tile and stays a blaze.
    f->set_timer(RuinsFire::growth_timer, 1);
    // Long enough for the firing and the new fire's fifty-frame glide, so the second fire counted
    // here has had time to land and was not removed on landing.
    s.stage.step(60);
    EXPECT_EQ(f->growth, 2);
    EXPECT_EQ(s.rt().count(kind::ruins_fire), 2);
}

TEST(RuinsFire, AFireLandingOnAnotherIsRemovedAndOneFlyingIntoABlockBurnsOut) {
    RuinsStage s;
    s.fire_at(2, 4, 0);
    auto* twin = s.rt().create<RuinsFire>(HeroStage::cx(2), HeroStage::cy(4));
    const Id twin_id = twin->id();
    // One frame more than the glide. The twin has no goal of its own set and stays over its tile,
    // where it meets the fire that already burns there and gives way to it.
    s.stage.step(51);
    EXPECT_EQ(s.rt().find(twin_id), nullptr);
    s.rt().create<RuinsPond>(HeroStage::cx(4), HeroStage::cy(6));
    auto* thrown = s.rt().create<RuinsFire>(HeroStage::cx(3), HeroStage::cy(6));
    // The pond in column 4 stands between the start in column 3 and the goal in column 5, so the
    // flight has to cross it.
    thrown->goal_x = HeroStage::cx(5);
    thrown->goal_y = HeroStage::cy(6);
    const Id thrown_id = thrown->id();
    // Fewer than the fifty frames of a full flight, so the fire can only have gone out on the way
    // and not on landing. The one fire left is the first, in column 2.
    s.stage.step(40);
    EXPECT_EQ(s.rt().find(thrown_id), nullptr);
    EXPECT_EQ(s.rt().count(kind::ruins_fire), 1);
}

TEST(RuinsFire, ABlazeUnderAWaitingHeroHitsHimOnThreeFramesAndIsGoneWhateverTheInputLock) {
    RuinsStage s;
    hero::Hero* h = s.stage.hero_at(2, 5);
    ASSERT_NE(h, nullptr);
    // The hero must stand still, or he could walk off the tile before all three hits have landed.
    h->set_motion(0, 0);
    h->speed = 0;
    // Full health leaves room for three hits, and the locked input below shows that the lock does
    // not shield him from a fire.
    progression_globals().energy = hero::Hero::max_health();
    input_globals().control = 0;
    RuinsFire* f = s.fire_at(2, 5, 2);
    const Id id = f->id();
    const double before = progression_globals().energy;
    // A blaze has the stages 2, 1 and 0 to lose, which matches one hit on each of three frames;
    // after the third the fire is gone, so it is looked up by id.
    s.stage.step(3);
    EXPECT_EQ(s.rt().find(id), nullptr);
    // The size of one hit comes from the same function the hazards use, with full health and the
    // stage's difficulty 2, so the test holds when the shares are tuned.
    const double each = hazard_amount(hero::Hero::max_health(), 2, fire_shares);
    EXPECT_DOUBLE_EQ(progression_globals().energy, before - 3 * each);
}

TEST(RuinsFire, AJumpingHeroPassesOverItAndTheFireKeepsItsStage) {
    RuinsStage s;
    hero::Hero* h = s.stage.hero_at(2, 5);
    ASSERT_NE(h, nullptr);
    const double before = progression_globals().energy;
    RuinsFire* f = s.fire_at(2, 5, 2);
    h->player_jump = 1;
    h->player_height = 30;
    s.stage.step();
    // Set again before the second frame so that he is in the air on both, whatever his own step
    // did to the jump. On the ground this blaze would cost him energy on each frame.
    h->player_jump = 1;
    h->player_height = 30;
    s.stage.step();
    EXPECT_TRUE(f->alive());
    EXPECT_EQ(f->growth, 2);
    EXPECT_DOUBLE_EQ(progression_globals().energy, before);
}

// Five drops in one ten-frame window take one stage; a blaze needs three windows, and only
// the last drop counts as a fire put out.
TEST(RuinsFire, WaterTakesOneStageAWindowAndOnlyTheLastCounts) {
    RuinsStage s;
    RuinsFire* f = s.fire_at(3, 4, 2);
    const Id id = f->id();
    for (int window = 0; window < 3; ++window) {
        SCOPED_TRACE(window);
        // The position is read before any frame runs. That matters in the last window, where these
        // drops put the fire out and its pointer must not be used afterwards.
        for (int i = 0; i < 5; ++i) s.splash_on(f->x, f->y);
        s.stage.step(2);
        if (window < 2) {
            EXPECT_EQ(s.rt().count(kind::ruins_water_splash), 0) << "every drop on a burning fire is used up";
            ASSERT_TRUE(f->alive());
            // The stage goes from 2 to 1 in the first window and to 0 in the second. Five drops
            // that each took a stage would have put the fire out at once.
            EXPECT_EQ(f->growth, 1 - window);
            EXPECT_EQ(levelflow_globals().stat_fires_extinguished, 0);
        }
        // With the two frames above this makes twelve, so the ten-frame window has closed and the
        // next drops can take a stage again.
        s.stage.step(10);
    }
    EXPECT_EQ(s.rt().find(id), nullptr);
    EXPECT_EQ(levelflow_globals().stat_fires_extinguished, 1);
}

TEST(RuinsFire, ItHealsAFireDemonAndGoesOutOnAnImpNeitherCountingAsPutOut) {
    RuinsStage s;
    auto* demon =
        static_cast<EnemyFireDemon*>(s.rt().create(kind::enemy_fire_demon, HeroStage::cx(1), HeroStage::cy(3)));
    ASSERT_NE(demon, nullptr);
    // Energy is set low so that a heal shows as anything above 1. The fire pays for it with one
    // stage, from 1 to 0, and burns on.
    demon->energy = 1;
    RuinsFire* f = s.fire_at(1, 3, 1);
    s.stage.step();
    EXPECT_GT(demon->energy, 1);
    EXPECT_DOUBLE_EQ(demon->tint_red, 1);
    EXPECT_EQ(f->growth, 0);
    auto* imp = s.rt().create(kind::enemy_horde_imp, HeroStage::cx(4), HeroStage::cy(3));
    ASSERT_NE(imp, nullptr);
    // Only the id is kept, because the imp puts this fire out within one frame although it is a
    // full blaze; a demon takes just a single stage.
    const Id on_imp = s.fire_at(4, 3, 2)->id();
    s.stage.step();
    EXPECT_EQ(s.rt().find(on_imp), nullptr);
    EXPECT_EQ(levelflow_globals().stat_fires_extinguished, 0);
}

TEST(RuinsWaterSplash, AFifthOfAFireCreaturesHealthAndADefeatByWaterCounts) {
    RuinsStage s;
    Entity* hound = s.rt().create(kind::enemy_hellhound, HeroStage::cx(2), HeroStage::cy(6));
    auto* foe = dynamic_cast<foes::Enemy*>(hound);
    ASSERT_NE(foe, nullptr);
    // A fifth of 10 is 2, so the first drop takes the energy from 3 to 1 and must not count. The
    // second takes the last of it, and that defeat is the one counted.
    foe->max_energy = 10;
    foe->energy = 3;
    s.splash_on(foe->x, foe->y);
    s.stage.step(2);
    EXPECT_DOUBLE_EQ(foe->energy, 1);
    EXPECT_EQ(levelflow_globals().stat_water_defeat, 0);
    // Aimed at where the hound is now, since it may have moved during the two frames before.
    s.splash_on(foe->x, foe->y);
    s.stage.step(2);
    EXPECT_EQ(levelflow_globals().stat_water_defeat, 1);
}

// ---------------------------------------------------------------- the boss's arena

TEST(RuinsFire, TheRuinsBossPutsOutTheFiresItTouchesAndAllAtItsDefeat) {
    RuinsStage s;
    auto* boss = s.rt().create<bosses::ruins::RuinsBoss>(HeroStage::cx(3), HeroStage::cy(3));
    ASSERT_NE(boss, nullptr);
    const Id under = s.fire_at(3, 3, 1)->id();
    // Far from the boss, to show that his touch puts out only the fires he stands on and not the
    // whole arena.
    const Id away = s.fire_at(0, 8, 1)->id();
    s.stage.step();
    EXPECT_EQ(s.rt().find(under), nullptr);
    EXPECT_NE(s.rt().find(away), nullptr);
    // A landing beside the boss wakes no fire demon.
    for (int i = 0; i < 40; ++i) {
        // Forty landings spread over six columns and three rows give a fire demon many chances to
        // appear, so a count of 0 means more than it would after a single landing. The 55 frames
        // that follow cover the whole glide.
        auto* f = s.rt().create<RuinsFire>(HeroStage::cx(i % 6), HeroStage::cy(6 + (i / 6) % 3));
        f->goal_x = f->x;
    }
    s.stage.step(55);
    EXPECT_EQ(s.rt().count(kind::enemy_fire_demon), 0);
    // No frame runs between this call and the count, so the fires must go out within the call
    // itself, wherever on the board they burn.
    boss->on_user(1);
    EXPECT_EQ(s.rt().count(kind::ruins_fire), 0);
}

TEST(RuinsFire, TheBossFlamesLeaveLandedFiresAndNeverTwoOnATile) {
    RuinsStage s;
    s.rt().create<bosses::ruins::RuinsBoss>(HeroStage::cx(0), HeroStage::cy(1));
    for (int col = 0; col < 6; ++col)
        for (int row = 4; row <= 7; ++row)
            for (int twice = 0; twice < 2; ++twice)
                if (Entity* f = s.rt().create(kind::ruins_boss_flame, HeroStage::cx(col), HeroStage::cy(row))) {
                    // The flame is moved off the centre before it goes, so the fire it leaves has
                    // to find the tile's centre itself and cannot just copy the position.
                    f->x = HeroStage::cx(col) + 10;  // it burns off its tile's centre
                    f->y = HeroStage::cy(row) - 6;
                    f->destroy();
                }
    const int fires = s.rt().count(kind::ruins_fire);
    EXPECT_GT(fires, 0);
    // Six columns by four rows are 24 tiles with up to two flames each. More than 24 fires would
    // mean two on one tile; the lower bound is only 1, because not each flame has to leave a fire.
    EXPECT_LE(fires, 24);
    s.rt().each(kind::ruins_fire, [](Entity& e) {
        auto& f = static_cast<RuinsFire&>(e);
        EXPECT_TRUE(f.landed());
        // Centres lie at 64 plus a multiple of 128, so column 3 is at 448 and leaves 0. A fire
        // left at the flame's own 458 would leave 10.
        EXPECT_DOUBLE_EQ(std::fmod(f.x - 64, 128), 0) << "on its tile's centre";
    });
}

TEST(RuinsKinds, TheRuinsKindsCarryTheirOwnNumbers) {
    // Plan cells hold kinds as plain numbers, so these must stay tied to their names: a shifted
    // number would put a different object on the board.
    struct Case {
        KindNumber number;
        const char* name;
    };
    static constexpr Case cases[] = {
        {149, "enemy_horde_imp"},
        {150, "enemy_horde_imp_e"},
        {151, "horde_imp_spawn"},
        {152, "enemy_fire_demon"},
        {153, "enemy_hellhound"},
        {154, "midboss_fire_demon"},
        {155, "ruins_fire"},
        {156, "ruins_water_splash"},
        {157, "ruins_pond"},
        {158, "ruins_walls"},
        {159, "ruins_wall_destructible_north"},
        {160, "ruins_wall_destructible_south"},
        {162, "block_chair"},
        {163, "block_table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kind_number(c.name), c.number);
    }
}

// ---------------------------------------------------------------- the imps

TEST(HordeImpSpawn, AnImpOfTheRuinsWaitsHiddenUntilItsCloudArrivesFromTheRightEdge) {
    // The stage is opened as the ruins scene because the cloud depends on it: on a stage without
    // that scene a plain imp is visible at once, as the next test shows.
    HeroStage stage(1024, scene::level_ruins);
    stage.lay_all("X");
    stage.step();
    auto* imp = stage.rt().create(kind::enemy_horde_imp, HeroStage::cx(1), HeroStage::cy(4));
    ASSERT_NE(imp, nullptr);
    EXPECT_FALSE(imp->visible);
    auto* cloud = static_cast<HordeImpSpawn*>(stage.rt().first(kind::horde_imp_spawn));
    ASSERT_NE(cloud, nullptr);
    EXPECT_DOUBLE_EQ(cloud->x, stage.rt().scene_state().width);
    EXPECT_LE(std::abs(cloud->y - imp->y), 128);
    // The cloud needs about fifty frames to arrive. Checks at 49 and 51 leave a frame on either
    // side, and the cloud starts to fade once the imp is shown.
    stage.step(49);
    EXPECT_FALSE(imp->visible);
    stage.step(2);
    EXPECT_TRUE(imp->visible);
    EXPECT_EQ(cloud->fade, 1);
    stage.step(12);
    EXPECT_EQ(stage.rt().count(kind::horde_imp_spawn), 0) << "the cloud fades out";
}

TEST(HordeImpSpawn, ElsewhereAnImpIsThereAtOnceButTheShardImpStillComesInItsCloud) {
    RuinsStage s;
    auto* imp = s.rt().create(kind::enemy_horde_imp, HeroStage::cx(1), HeroStage::cy(4));
    ASSERT_NE(imp, nullptr);
    EXPECT_TRUE(imp->visible);
    EXPECT_EQ(s.rt().count(kind::horde_imp_spawn), 0);
    auto* carrier = s.rt().create(kind::enemy_horde_imp_e, HeroStage::cx(3), HeroStage::cy(4));
    ASSERT_NE(carrier, nullptr);
    EXPECT_FALSE(carrier->visible);
    EXPECT_EQ(s.rt().count(kind::horde_imp_spawn), 1);
    // Its cloud only fades when the imp is gone before it arrives.
    carrier->destroy();
    s.stage.step(51);
    auto* cloud = static_cast<HordeImpSpawn*>(s.rt().first(kind::horde_imp_spawn));
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->fade, 1);
}

// ---------------------------------------------------------------- the houses

TEST(RuinsWalls, TheFirstConditionThatHoldsGivesTheFrame) {
    // The order of the conditions matters because the richer cases contain the poorer ones: right,
    // up and below together make a bottom left corner, though right and below alone make a top
    // edge. With no neighbour at all the last frame is the fallback.
    struct Case {
        WallNeighbours n;
        int frame;
    };
    const Case cases[] = {
        {{.right = true, .down = true, .up = true, .below = true}, wall_top_left},
        {{.right = true, .up = true, .below = true}, wall_bottom_left},
        {{.right = true, .below = true}, wall_top_edge},
        {{.right = true}, wall_bottom_edge},
        {{.down = true, .up = true, .interior_right = true}, wall_left_side},
        {{.down = true, .up = true}, wall_right_side},
        {{.down = true, .below = true}, wall_top_right},
        {{.below = true}, wall_bottom_right},
        {{}, wall_bottom_right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(wall_frame(c.n), c.frame);
    }
}

// A house fed to the board as the world brings it in: its rightmost column first, each
// column two frames after the one to its right. Every segment ends with the frame of its
// place, and the floor under the top edge shows the interior sheet.
TEST(RuinsWalls, AHouseFedColumnByColumnGivesEachSegmentTheFrameOfItsPlace) {
    struct House {
        int columns, rows;
        std::vector<std::vector<int>> frames;  // by row, then column from the left; -1 none
    };
    // In the house two lanes high the middle segment of the upper row takes frame 3, the same as
    // the corner beside it, because it too has a wall right under it. From three lanes up an inner
    // column has floor there instead and gets frame 2.
    const House houses[] = {
        {4, 4, {{3, 2, 2, 1}, {4, -1, -1, 0}, {4, -1, -1, 0}, {5, 6, 6, 7}}},
        {3, 2, {{3, 3, 1}, {5, 5, 7}}},  // two lanes high: no top edge, so no floor or door
        {2, 3, {{3, 1}, {3, 0}, {5, 7}}},
    };
    for (const House& h : houses) {
        SCOPED_TRACE(h.columns * 10 + h.rows);
        RuinsStage s;
        std::vector<std::vector<Id>> made(h.rows, std::vector<Id>(h.columns));
        for (int col = h.columns - 1; col >= 0; --col) {
            for (int row = 0; row < h.rows; ++row) {
                // Only the outline is built. Inner cells keep an empty id, and the -1 entries in
                // the table send them to the floor check instead of the wall check.
                const bool border = row == 0 || row == h.rows - 1 || col == 0 || col == h.columns - 1;
                if (!border) continue;
                made[row][col] = s.rt().create<RuinsWalls>(HeroStage::cx(col), HeroStage::cy(row + 2))->id();
            }
            // Its set-up, and nothing of its second frame (so that no wall turns breakable yet).
            s.stage.step();
            // The openings timer is switched off between the two frames. If it fired, a segment
            // could become a door or a breakable wall and would no longer match the table.
            for (int row = 0; row < h.rows; ++row)
                if (Entity* w = s.rt().find(made[row][col])) w->set_timer(RuinsWalls::openings_timer, -1);
            s.stage.step();
        }
        for (int row = 0; row < h.rows; ++row)
            for (int col = 0; col < h.columns; ++col) {
                if (h.frames[row][col] < 0) {
                    EXPECT_TRUE(real_eq(s.stage.tile(col, row + 2)->sheet, ruins_interior_sheet)) << "floor";
                    continue;
                }
                SCOPED_TRACE(row * 10 + col);
                Entity* w = s.rt().find(made[row][col]);
                // Checked only after the whole house stands: a segment is fed before the column to
                // its left exists, so its frame can be final only once that neighbour has come.
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(static_cast<int>(w->image_index), h.frames[row][col]);
                EXPECT_TRUE(s.stage.tile(col, row + 2)->is_closed());
            }
    }
}

TEST(RuinsWalls, ASideWallOfThreeOrMoreCellsGetsADoorAndAStubKeepsItsFrame) {
    RuinsStage s;
    // A side wall of four cells, the two in the middle being the candidates for the door. The
    // openings timer is left running here, and three frames take the wall past it.
    for (int row = 0; row < 4; ++row) s.rt().create<RuinsWalls>(HeroStage::cx(5), HeroStage::cy(row + 2));
    s.stage.step(3);
    EXPECT_EQ(s.rt().count(kind::ruins_walls), 3) << "one of the middle two became a door";
    int doors = 0;
    for (int row = 1; row <= 2; ++row) {
        const board::Tile* t = s.stage.tile(5, row + 2);
        // Either middle cell may be the door, so the test looks for the one without a wall and
        // checks that its tile is now a straight path with the interior sheet.
        if (!s.rt().at_point(t->x, t->y, kind::ruins_walls)) {
            ++doors;
            EXPECT_EQ(t->piece_kind, board::straight);
            EXPECT_TRUE(real_eq(t->sheet, ruins_interior_sheet));
        }
    }
    EXPECT_EQ(doors, 1);
    // The stub stands alone, and a wall with no neighbours would work out to the bottom right
    // frame. Keeping the bottom edge shows that its frame is not worked out again.
    RuinsWalls* stub = place_wall_stub(HeroStage::cx(1), HeroStage::cy(8));
    s.stage.step(3);
    ASSERT_TRUE(stub->alive());
    EXPECT_EQ(static_cast<int>(stub->image_index), wall_bottom_edge);
}

TEST(BlockFurniture, AChairOrTableBrokenByTapsCountsAsDestroyedFurniture) {
    for (KindNumber k : {kind::block_chair, kind::block_table}) {
        SCOPED_TRACE(k);
        // A new stage for each piece sets the counter back to zero, so both the chair and the
        // table must count exactly 1.
        RuinsStage s;
        Entity* piece = s.rt().create(k, HeroStage::cx(2), HeroStage::cy(3));
        const Id id = piece->id();
        s.stage.step(3);
        // The third tap breaks the piece, and its position is not read again after that; the
        // lookup goes by id.
        for (int i = 0; i < 3; ++i) {
            s.stage.tap(piece->x, piece->y);
            s.stage.step(2);
        }
        EXPECT_EQ(s.rt().find(id), nullptr);
        EXPECT_EQ(levelflow_globals().stat_furniture_destroyed, 1);
    }
}

TEST(BlockFurniture, ShoutsBlastBreaksItAndThatCountsAsDestroyedFurnitureToo) {
    RuinsStage s;
    progression_globals().ability_slot_two = progression::kShout;
    progression_globals().ability_level_two = 1;
    const Id chair = s.rt().create(kind::block_chair, 384, 512)->id();
    const Id table = s.rt().create(kind::block_table, 256, 512)->id();
    s.stage.step(3);
    // The blast is created directly, without a tap on the ability, midway between the two pieces
    // and 64 from each. One blast has to break both and count both, hence the 2.
    s.rt().create(abilities::Shockwave::kind_number, 320, 512);
    s.stage.step(2);
    EXPECT_EQ(s.rt().find(chair), nullptr);
    EXPECT_EQ(s.rt().find(table), nullptr);
    EXPECT_EQ(levelflow_globals().stat_furniture_destroyed, 2);
}

// ---------------------------------------------------------------- the level

TEST(RuinsLevel, RunsTwoThousandFramesWithEveryKindItsPlanAndChestsName) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        pelg::test::Game game;
        ASSERT_TRUE(game.goto_from_menu(scene::level_ruins));
        worldmap_globals().newgameplus = plus;
        // Start and end speed are the same, so the board scrolls steadily, and the large energy
        // keeps hits from ending the run before the 2000 frames are over.
        board_globals().world_speed_start = board_globals().world_speed_end = 3;
        progression_globals().energy = 9999;
        // Clears the record of skipped kinds after the level has been entered, so that the check
        // at the end speaks for the frames run from here on.
        plans::reset_skipped();
        std::set<int> named;
        pelg::test::add_plan_kinds(named);
        // A plan that named almost nothing would let the final check pass without proving
        // anything.
        ASSERT_GT(named.size(), 5u);
        // The kinds that chests spill are not in the plan's cells, so they are added by hand to be
        // checked with the rest.
        for (int k : plans::plus_chest_spill()) named.insert(k);
        game.step(2000);
        EXPECT_EQ(game.rt().scene(), scene::level_ruins);
        pelg::test::expect_kinds_exist_and_none_skipped(named);
        // Kinds enter as the board scrolls, so a run that stood still would skip nothing and prove
        // little. The scene check above likewise rules out a run that left the level early.
        EXPECT_GT(board_globals().progress, 20) << "the level scrolled well on";
    }
}

}  // namespace
}  // namespace pelg::worlds::test
