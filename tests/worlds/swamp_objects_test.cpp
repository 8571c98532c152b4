// The swamp's kinds on a bare board in the swamp: the river's shapes and the three ways a
// bridge moves on and off the water, the siren's note, the mud creature's surfacing, the
// puddles, the willows' taps, the dragonfly and the mist, and the level itself running
// with every kind its plan names.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "board/cursor.hpp"
#include "board/tile.hpp"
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
#include "worlds/swamp/swamp_creatures.hpp"
#include "worlds/swamp/swamp_objects_and_ambience.hpp"
#include "worlds/swamp/swamp_river_and_bridges.hpp"
#include "support/planned_level.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// The tests lay river pieces, bridges and creatures on a full board of tiles, step the game and
// read what has become of them. River pieces made with make shape themselves a frame later from
// their neighbours, while those from river() keep the angle and bend they are given, which the
// bridge tests rely on. Bridges are moved by scripted drags, so those tests go through the same
// input path as play. Input control, difficulty and the counters are globals that the constructor
// resets after its first step. The last test runs the real level from the menu and uses none of
// this.
struct SwampStage {
    HeroStage stage{1024, scene::level_swamp};
    SwampStage() {
        stage.lay_all("S90");
        stage.rt().create<board::Cursor>(0, 0);
        stage.step();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_siren_charmed = g.stat_mudmonster_defeated = g.stat_midboss_defeated = 0;
        settings_globals().difficulty = 2;
    }
    Runtime& rt() { return stage.rt(); }
    template <class T>
    T* make(int column, int row) {
        return static_cast<T*>(rt().create(T::kind_number, HeroStage::cx(column), HeroStage::cy(row)));
    }
    // Angle 0 is a river running sideways, 270 one running upright. The shape timer must be
    // stopped before the next step, or the piece would replace the given angle and bend with what
    // its neighbours suggest.
    TileRiver* river(int column, int row, double angle, double bend = 0) {
        auto* r = make<TileRiver>(column, row);
        r->rotation = angle;
        r->bend = bend;
        r->set_timer(TileRiver::shape_timer, -1);  // laid by hand: no shaping
        return r;
    }
    // bridge_paths comes last because the openings follow from the state just written. Without the
    // call the tile would keep the openings it got when it was created, whatever its new angle.
    TileBridge* bridge(int column, int row, double angle, bool on_river) {
        auto* b = make<TileBridge>(column, row);
        b->rotation = angle;
        b->on_river = on_river ? 1 : 0;
        b->bridge_paths();
        return b;
    }
    // The script line starts with the current frame number, so the drag begins at once rather than
    // at a fixed time. The six steps play it to its end, so the caller can check the result
    // straight away.
    void drag(int c1, int r1, int c2, int r2) {
        std::ostringstream s;
        s << stage.game().frame() << " drag " << HeroStage::cx(c1) << " " << HeroStage::cy(r1) << " "
          << HeroStage::cx(c2) << " " << HeroStage::cy(r2) << " 4\n";
        stage.game().script(s.str());
        stage.step(6);
    }
    int count(KindNumber k) { return rt().count(k); }
};

// The letters come in the fixed order right, up, left, down, so the results can be compared as
// text: an upright passage is UD, a sideways one RL and a crossing RULD.
std::string openings(const board::Tile& t) {
    std::string s;
    if (t.open_right) s += 'R';
    if (t.open_up) s += 'U';
    if (t.open_left) s += 'L';
    if (t.open_down) s += 'D';
    return s;
}

// ---------------------------------------------------------------- the river's shapes

TEST(RiverShape, FollowsTheFirstMatchingRowOfLeftRightAndBelow) {
    struct Row {
        bool left, right, down;
        double bend, angle;
    };
    const Row rows[] = {{true, true, false, 0, 0},   {true, true, true, 0, 0},    {true, false, true, 1, 180},
                        {true, false, false, 1, 90}, {false, true, true, 1, 270}, {false, true, false, 1, 0},
                        {false, false, true, 0, 270}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.left << r.right << r.down);
        // 123 is the angle the piece had before. No row expects it back, so a result of 123 would
        // show that no row of the table had matched.
        const RiverShape s = river_shape(r.left, r.right, r.down, 123);
        EXPECT_EQ(s.bend, r.bend);
        EXPECT_EQ(s.angle, r.angle);
    }
    const RiverShape alone = river_shape(false, false, false, 270);
    EXPECT_EQ(alone.bend, 0);
    EXPECT_EQ(alone.angle, 270) << "a piece with no neighbour keeps its angle";
}

// Traced by the shape rules: lane 0 has the board's side at its left and a piece at its right, so
// it is straight at 0. Lane 2 has only a left neighbour and bends at 90. Lane 5 has the board's
// side at its right and water below, which gives the bend at 270.
TEST(TileRiver, ShapesItselfAFrameLaterFromItsNeighboursTheSidesAndAnOnRiverBridgeBelow) {
    SwampStage s;
    // A river entering at the left side, bending up at lane 2 where the row above is never
    // looked at; a piece in the rightmost lane with only a bridge on the water below it.
    auto* first = s.make<TileRiver>(0, 5);
    auto* second = s.make<TileRiver>(1, 5);
    auto* bend = s.make<TileRiver>(2, 5);
    // The bridge stands for water only because on_river is set. It has to be there before the step
    // in which the piece above it looks down.
    s.bridge(5, 6, 90, true);
    auto* edge = s.make<TileRiver>(5, 5);
    // Checked before any step: the piece has not looked at its neighbours yet. The delay lets a
    // whole row be created first, so that no piece misses a neighbour made after it.
    EXPECT_EQ(first->bend, 0);
    s.stage.step();
    EXPECT_EQ(first->bend, 0);
    EXPECT_EQ(first->rotation, 0) << "the left side counts as river";
    EXPECT_EQ(second->rotation, 0);
    EXPECT_EQ(bend->bend, 1);
    EXPECT_EQ(bend->rotation, 90) << "only a left neighbour: it turns up";
    EXPECT_EQ(edge->bend, 1);
    EXPECT_EQ(edge->rotation, 270) << "the right side and the bridge on the water below";
}

// The river piece lies on top of a tile and depends on it. Once that tile is destroyed the piece
// finds nothing beneath it and removes itself within two steps, so no water is left hanging where
// a row has gone.
TEST(TileRiver, HoldsTheCellShutAndGoesOnceItsTileHasGone) {
    SwampStage s;
    auto* r = s.river(2, 5, 0);
    const Id id = r->id();
    s.stage.step();
    EXPECT_NE(s.rt().at_point(r->x, r->y, kind::rigid), nullptr) << "a rigid occupant";
    s.stage.tile(2, 5)->destroy();
    s.stage.step(2);
    EXPECT_EQ(s.rt().find(id), nullptr);
}

// ---------------------------------------------------------------- the three transfers

TEST(TileBridge, ANewBridgeTakesTheTilesPlaceAndOpensUpAndDown) {
    SwampStage s;
    const int tiles = s.count(board::Tile::kind_number);
    auto* b = s.make<TileBridge>(3, 4);
    s.stage.step();
    EXPECT_EQ(s.count(board::Tile::kind_number), tiles) << "one tile in the cell, the bridge";
    EXPECT_EQ(board::tile_at(b->x, b->y), b);
    EXPECT_EQ(b->rotation, 270);
    EXPECT_EQ(openings(*b), "UD");
    EXPECT_EQ(b->on_river, 0);
}

// A laid bridge turns to a quarter turn beyond the river's angle: 0 gives 90 with openings up and
// down, 270 gives 360 with openings left and right. The river piece is taken in by the bridge and
// lives on only as its on_river state. When the bridge leaves, a straight piece has to lie in its
// old cell again. In the last two cases nothing may change at all, neither place nor angle nor
// openings.
TEST(TileBridge, TheSwapsThreeTransfersLayMoveAndLiftABridgeWithoutLosingTheRiver) {
    // The dragged bridge (on a river or not, at an angle), what the target cell holds, and
    // what follows: the bridge's place, angle, openings and state, and where river lies.
    enum class Target { straight_river, bent_river, plain_tile, bridge };
    struct Case {
        const char* what;
        bool on_river;
        double bridge_angle;
        Target target;
        double river_angle;
        bool swaps;
        double angle_after;
        const char* openings_after;
        double on_river_after;
        bool river_at_old_cell, river_at_target;
    };
    const Case cases[] = {
        {"A: laid across a sideways river", false, 270, Target::straight_river, 0, true, 90, "UD", 1, false, false},
        {"A: laid across an upright river", false, 270, Target::straight_river, 270, true, 360, "RL", 1, false, false},
        {"B: moved from river to river", true, 90, Target::straight_river, 270, true, 360, "RL", 1, true, false},
        {"C: lifted off onto land", true, 90, Target::plain_tile, 0, true, 90, "UD", 0, true, false},
        {"never onto a bend", false, 270, Target::bent_river, 0, false, 270, "UD", 0, false, true},
        {"never onto a bridge", false, 270, Target::bridge, 0, false, 270, "UD", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwampStage s;
        // The bridge's own cell: on a river it crossed it there, so the river ran sideways
        // under a bridge at 90 and upright under one at 0 or 180.
        auto* b = s.bridge(1, 5, c.bridge_angle, c.on_river);
        TileRiver* target_river = nullptr;
        switch (c.target) {
        case Target::straight_river:
            target_river = s.river(4, 5, c.river_angle);
            break;
        case Target::bent_river:
            target_river = s.river(4, 5, c.river_angle, 1);
            break;
        case Target::plain_tile:
            break;
        case Target::bridge:
            s.bridge(4, 5, 90, false);
            break;
        }
        // The reference lets the test ask after the drag whether this very piece still exists. In
        // a move from river to river it must be carried to the old cell, not deleted and replaced
        // by a new one.
        const Ref<Entity> river_ref(target_river);
        s.stage.step();
        s.drag(1, 5, 4, 5);
        s.stage.step(2);  // a river made where the bridge was shapes itself a frame later
        const double at_x = c.swaps ? HeroStage::cx(4) : HeroStage::cx(1);
        EXPECT_EQ(b->x, at_x);
        // Both angles are folded to one turn, because 360 and 0 are the same position and the
        // bridge may carry either.
        EXPECT_EQ(std::fmod(b->rotation, 360), std::fmod(c.angle_after, 360)) << b->rotation;
        EXPECT_EQ(openings(*b), c.openings_after);
        EXPECT_EQ(b->on_river, c.on_river_after);
        board::RiverPiece* old_cell = board::river_at(HeroStage::cx(1), HeroStage::cy(5));
        EXPECT_EQ(old_cell != nullptr, c.river_at_old_cell);
        EXPECT_EQ(board::river_at(HeroStage::cx(4), HeroStage::cy(5)) != nullptr, c.river_at_target);
        if (old_cell) {
            EXPECT_EQ(old_cell->bend, 0) << "straight";
            // The bridge lay at 90, across a sideways river, so the piece under it must be at 0 or
            // 180. In the river to river case the moved piece stood upright at 270 before, so this
            // also shows that it was turned to fit its new cell.
            EXPECT_EQ(std::fmod(old_cell->rotation, 180), 0) << "it runs under where the bridge lay: sideways";
            const board::Tile* under = board::tile_at(old_cell->x, old_cell->y);
            ASSERT_NE(under, nullptr);
            // river_at and tile_at look at two layers of the same cell. The river needs a tile
            // beneath it, or it would remove itself, and that tile must be a plain one and not a
            // second bridge.
            EXPECT_EQ(under->kind(), board::Tile::kind_number) << "over a plain tile";
            EXPECT_EQ(under->height, 0);
        }
        if (c.target == Target::straight_river && c.on_river) {
            EXPECT_TRUE(river_ref) << "the target's river piece itself moved to the old cell";
        }
    }
}

// The river runs sideways in both target cells, so the cells beside them in the same row are the
// ones that matter. (3,5) has a bridge next to it at (4,5) and refuses; (2,7) has none and
// accepts.
TEST(TileBridge, NeverBesideAnotherBridgeAlongTheRiverAndSplashesOncePerPlacement) {
    SwampStage s;
    auto* b = s.bridge(1, 3, 270, false);
    s.river(3, 5, 0);
    s.bridge(4, 5, 90, true);  // beside it along the sideways river
    s.river(2, 7, 0);
    s.stage.step();
    s.drag(1, 3, 3, 5);
    EXPECT_EQ(b->on_river, 0) << "beside another bridge along the river";
    // The refused bridge has to be back in its first cell, since the next drag picks it up from
    // there.
    EXPECT_EQ(b->x, HeroStage::cx(1));
    s.drag(1, 3, 2, 7);
    EXPECT_EQ(b->on_river, 1);
    // splash_sound is a mark that the splash for this placement has been made. It stays at 1 while
    // the bridge lies on the water and goes back to 0 when it is lifted off, which allows the next
    // splash.
    EXPECT_EQ(b->splash_sound, 1);
    // Off the water and back: a new placement splashes again.
    s.drag(2, 7, 2, 3);
    EXPECT_EQ(b->on_river, 0);
    EXPECT_EQ(b->splash_sound, 0);
    // The river left behind at (2,7) is shaped a frame later. It has no neighbours, so it keeps
    // its straight angle and can take the bridge a second time.
    s.stage.step(2);
    s.drag(2, 3, 2, 7);
    EXPECT_EQ(b->on_river, 1);
    EXPECT_EQ(b->splash_sound, 1);
}

// ---------------------------------------------------------------- the siren and her note

TEST(EnemySiren, SingsOnlyWithInputOnAndOutsideAFightAndKeepsItsRhythm) {
    for (bool fighting : {false, true}) {
        SCOPED_TRACE(fighting);
        SwampStage s;
        auto* siren = s.make<EnemySiren>(2, 4);
        EXPECT_EQ(siren->timer(EnemySiren::song_timer), EnemySiren::first_song);
        EXPECT_EQ(siren->shadow_y, 32);
        s.stage.step();
        int notes = 0;
        for (int song = 0; song < 40; ++song) {
            if (fighting) siren->image_speed = 0;
            siren->set_timer(EnemySiren::song_timer, 1);
            s.stage.step();
            EXPECT_EQ(siren->timer(EnemySiren::song_timer), EnemySiren::song_every);
            notes = s.count(kind::siren_note);
        }
        if (fighting) {
            EXPECT_EQ(notes, 0);
        } else {
            // Forty beats at about three in ten give 12 notes on average. The limits of 4 and 24
            // are wide because the draw is random. A note moves only 2 pixels a frame, so the
            // early ones are still in the scene when they are counted.
            EXPECT_GT(notes, 3) << "about three in ten chances sing";
            EXPECT_LT(notes, 25);
        }
    }
}

// The charm and the end of the note belong together: either the touch is counted and the note is
// gone, or neither. Each failing case breaks one condition, and height and jump are separate ones,
// so a hero who has started his jump but is still at height 0 is passed as well.
TEST(SirenNote, PassesAnAirborneHeroAndCountsEveryTouchOnTheGround) {
    struct Case {
        const char* what;
        double height, jump, control;
        bool charms;
    };
    const Case cases[] = {{"on the ground", 0, 0, 1, true},
                          {"in the air", 20, 0, 1, false},
                          {"jumping", 0, 1, 1, false},
                          {"input off", 0, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwampStage s;
        hero::Hero* h = s.stage.hero_at(2, 5);
        s.stage.step();
        h->player_height = c.height;
        h->player_jump = c.jump;
        input_globals().control = c.control;
        auto* n = static_cast<SirenNote*>(s.rt().create(kind::siren_note, h->x, h->y));
        ASSERT_NE(n, nullptr);
        // The length is fixed when the note is made and comes from the difficulty, which is 2 on
        // this stage.
        EXPECT_EQ(n->status_attack_length, 270);
        const Id id = n->id();
        s.stage.step();
        h->player_height = c.height;
        h->player_jump = c.jump;
        EXPECT_EQ(levelflow_globals().stat_siren_charmed, c.charms ? 1 : 0);
        EXPECT_EQ(s.rt().find(id) == nullptr, c.charms);
    }
}

TEST(SirenNote, SwingsFortyDegreesAboutItsCourseAtItsSpeed) {
    SwampStage s;
    auto* n = static_cast<SirenNote*>(s.rt().create(kind::siren_note, 300, 300));
    double lo = 1e9, hi = -1e9;
    for (int f = 0; f < 40; ++f) {
        s.stage.step();
        double d = n->direction - n->dir_save;
        // remainder folds the difference into -180 to 180. With a course of 10 and a direction of
        // 330 the plain difference is 320, which becomes the true swing of -40.
        d = std::remainder(d, 360);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        EXPECT_EQ(n->speed, 2);
    }
    // Forty frames take in both ends of the swing, so the largest and smallest differences must
    // come within half a degree of 40 on each side. The speed is checked every frame because
    // turning must not change it.
    EXPECT_NEAR(hi, 40, 0.5);
    EXPECT_NEAR(lo, -40, 0.5);
    EXPECT_EQ(charm_length(1), 180);
    EXPECT_EQ(charm_length(4), 540);
    EXPECT_EQ(charm_length(9), 540) << "held within the table";
}

// ---------------------------------------------------------------- the mud creature

TEST(EnemySwampCreature, SurfacesNearerThanTwoHundredEightyPixelsAtMostOnceInThirtyFrames) {
    struct Case {
        double distance;
        bool shown;
    };
    const Case cases[] = {{0, true}, {279.9, true}, {280, false}, {400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SwampStage s;
        hero::Hero* h = s.stage.hero_at(0, 3);
        auto* mud = s.make<EnemySwampCreature>(0, 3);
        EXPECT_FALSE(mud->visible) << "it starts hidden in the mud";
        // A shadow this far away is never in view, so it cannot give the hidden creature away.
        EXPECT_EQ(mud->shadow_y, -99999);
        mud->y = h->y + c.distance;
        mud->x = h->x;
        s.stage.step();
        // Hero and creature may both move in the first step, so the distance is set up again
        // before the second. Without this the case at 279.9 could drift over the line.
        h->x = mud->x;
        h->y = mud->y - c.distance;
        s.stage.step();
        EXPECT_EQ(mud->visible, c.shown);
        EXPECT_EQ(s.count(kind::swamp_mud_part), c.shown ? 10 : 0);
        if (c.shown) {
            // The creature may have come up in the first of the two steps, so its thirty frames
            // can already be down by two.
            EXPECT_GE(mud->timer(EnemySwampCreature::turn_timer), 28);
            EXPECT_LT(mud->image_yscale, 1) << "squashed as it surfaces";
        }
    }
}

// The hero stands at 280 in even frames and 279 in odd ones, so the creature has a reason to turn
// in every frame. Only the turn timer holds it back: 90 frames divided by 30 allow three turns at
// most, and at least two must come or it would be stuck.
TEST(EnemySwampCreature, AtTheEdgeOfItsReachItTurnsOnlyOnceInThirtyFramesAndCountsOnlyItsDefeat) {
    SwampStage s;
    hero::Hero* h = s.stage.hero_at(2, 3);
    auto* mud = s.make<EnemySwampCreature>(2, 3);
    s.stage.step();
    ASSERT_TRUE(mud->visible);
    int turns = 0;
    bool was = mud->visible;
    for (int f = 0; f < 90; ++f) {
        // The hero steps across the line every frame.
        h->x = mud->x;
        h->y = mud->y - (f % 2 == 0 ? 280 : 279);
        s.stage.step();
        if (mud->visible != was) ++turns;
        was = mud->visible;
    }
    EXPECT_LE(turns, 3);
    EXPECT_GE(turns, 2);
    // Without energy the creature ends in its own step and counts as beaten. The second one is
    // destroyed with its energy intact and leaves the counter at 1.
    mud->energy = 0;
    s.stage.step(2);
    EXPECT_EQ(levelflow_globals().stat_mudmonster_defeated, 1);
    auto* other = s.make<EnemySwampCreature>(4, 6);
    other->destroy();
    EXPECT_EQ(levelflow_globals().stat_mudmonster_defeated, 1) << "a removal is no defeat";
}

// Visibility alone decides whether contact hurts. The hero stands right on the creature, which
// would normally bring it up at once, so the turn timer is set to 30 to keep it in the state the
// case asks for. The hit is read from player_kick.
TEST(EnemySwampCreature, HiddenItCannotHurtTheHeroByContactShownItCan) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        SwampStage s;
        hero::Hero* h = s.stage.hero_at(2, 5);
        s.stage.step();
        progression_globals().energy = 100;
        auto* mud = s.make<EnemySwampCreature>(2, 5);
        mud->visible = shown;
        mud->set_timer(EnemySwampCreature::turn_timer, 30);  // no turn while the hero stands on it
        mud->x = h->x;
        mud->y = h->y;
        s.stage.step();
        EXPECT_EQ(h->player_kick != 0, shown) << "thrown back only by a creature that is up";
    }
}

// ---------------------------------------------------------------- puddles and willows

TEST(SwampPuddle, MakesItsCellACrossingAndSlowsAWaderByEachPuddle) {
    SwampStage s;
    hero::Hero* h = s.stage.hero_at(2, 5);
    s.stage.step();
    auto* one = s.make<SwampPuddle>(2, 5);
    s.rt().create(kind::swamp_puddle, h->x + 8, h->y);
    // Its creature, if any, stays out of the way.
    s.rt().each(kind::enemy_swamp_creature, [](Entity& e) { e.destroy(); });
    s.stage.step(2);
    EXPECT_EQ(s.stage.tile(2, 5)->piece_kind, board::cross);
    EXPECT_EQ(openings(*s.stage.tile(2, 5)), "RULD");
    h->status_slowness = 0.8;
    s.stage.step();
    EXPECT_NEAR(h->status_slowness, 0.796, 1e-9) << "two puddles at once";
    EXPECT_EQ(h->status_slow, 15);
    // One puddle alone would take this to 0.199, below the limit, so it is held at 0.2, and the
    // second puddle must not push it lower.
    h->status_slowness = 0.201;
    s.stage.step();
    EXPECT_NEAR(h->status_slowness, 0.2, 1e-9) << "down to a fifth of his pace, no lower";
    // In a spell pose (any picture but his own) the mud leaves his pace alone.
    h->sprite_index = sprites().get("spr_swamp_mud_part", 8, 8, 1);
    h->status_slowness = 0.9;
    h->status_slow = 0;
    s.stage.step();
    EXPECT_EQ(h->status_slow, 0);
    (void)one;
}

// The first tap opens a window and the willow counts the taps in it. Every tap is worth one jewel,
// and only more than ten add the four middle jewels, so 10 and 11 are the two sides of that limit.
// Sixty frames later the window has closed and the willow is locked.
TEST(SwampWillow, ElevenTapsInTheWindowGiveElevenJewelsAndFourMiddleJewelsTenGiveTen) {
    for (int taps : {10, 11}) {
        SCOPED_TRACE(taps);
        SwampStage s;
        auto* w = s.make<SwampWillow>(2, 4);
        s.stage.step(3);
        for (int i = 0; i < taps; ++i) s.stage.tap(w->x, w->y - 40);
        EXPECT_EQ(w->push_no, taps);
        s.stage.step(60);
        EXPECT_EQ(w->locked, 1);
        EXPECT_EQ(s.count(kind::jewel), taps);
        EXPECT_EQ(s.count(kind::middle_jewel), taps > 10 ? 4 : 0);
        s.stage.tap(w->x, w->y - 40);
        EXPECT_EQ(s.count(kind::jewel), taps) << "a locked willow gives nothing";
    }
}

// With seven taps the willow is tapped three more times after its window has closed. Seven and
// three would be ten, more than enough if taps were added up over time, so the missing shard shows
// that only those within one window count.
TEST(SwampWillowE, EightTapsInTheWindowReleaseTheShardSevenNeverDo) {
    for (int taps : {7, 8}) {
        SCOPED_TRACE(taps);
        SwampStage s;
        auto* w = s.make<SwampWillowE>(2, 4);
        s.stage.step(3);
        for (int i = 0; i < taps; ++i) s.stage.tap(w->x, w->y - 40);
        s.stage.step(60);
        for (int i = 0; i < 3; ++i) s.stage.tap(w->x, w->y - 40);
        s.stage.step(60);
        // Exactly one: the three later taps must not bring a second shard after the first has been
        // given.
        EXPECT_EQ(s.count(kind::erinnerung_shard), taps >= 8 ? 1 : 0);
        EXPECT_EQ(s.count(kind::middle_jewel), 0);
    }
}

// The tap must leave no trace: if it opened the window, the willow would lock itself with nothing
// given as soon as the window closed. A timer of -1 is one that is not running.
TEST(SwampWillow, TappedWithInputOffDoesNothingAtAll) {
    SwampStage s;
    auto* w = s.make<SwampWillow>(2, 4);
    s.stage.step(3);
    input_globals().control = 0;
    s.stage.tap(w->x, w->y - 40);
    EXPECT_EQ(w->push_no, 0);
    EXPECT_EQ(w->image_speed, 0);
    EXPECT_EQ(w->timer(SwampWillow::window_timer), -1);
}

// The removed one comes first, while the counter must still be 0. The other then loses its energy
// and ends in its own step, which marks the defeat. Fields are reached by name here because both
// are held as plain entities.
TEST(MidbossSiren, ItsDefeatMarksTheMidbossAsBeatenButARemovalDoesNot) {
    SwampStage s;
    Entity* m = s.rt().create(kind::midboss_siren, HeroStage::cx(2), HeroStage::cy(4));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->get_field("shadow_y")->number(), 32);
    s.rt().create(kind::midboss_siren, HeroStage::cx(4), HeroStage::cy(4))->destroy();
    EXPECT_EQ(levelflow_globals().stat_midboss_defeated, 0);
    m->set_field("energy", Value(0.0));
    s.stage.step(2);
    EXPECT_EQ(levelflow_globals().stat_midboss_defeated, 1);
}

// ---------------------------------------------------------------- dragonflies and mist

TEST(SwampDragonfly, DartsInFromItsSideAndIsRemovedOutsideTheViewOnlyAfterItsGrace) {
    SwampStage s;
    auto* d = static_cast<SwampDragonfly*>(s.rt().create(kind::swamp_dragonfly, -40, 500));
    const Id id = d->id();
    EXPECT_EQ(d->goal_x, 216);
    EXPECT_TRUE(d->image_angle == 0 || d->image_angle == 270);
    s.stage.step(20);
    EXPECT_EQ(d->x, 216) << "a dart takes twenty frames";
    EXPECT_GE(d->timer(SwampDragonfly::rest_timer), 40);
    d->x = -200;
    // Start and goal are moved along with the position, so that a later dart has no old course to
    // carry it back into view.
    d->old_x = d->goal_x = -200;
    s.stage.step(5);
    EXPECT_NE(s.rt().find(id), nullptr) << "within its grace";
    d->set_timer(SwampDragonfly::grace_timer, -1);
    s.stage.step(2);
    EXPECT_EQ(s.rt().find(id), nullptr);
    // The four diagonals are the borders between the poses, and each goes to the lower one: 45 to
    // 0, 135 to 90, 225 to 180 and 315 to 270.
    EXPECT_EQ(dragonfly_pose(45), 0);
    EXPECT_EQ(dragonfly_pose(135), 90);
    EXPECT_EQ(dragonfly_pose(225), 180);
    EXPECT_EQ(dragonfly_pose(315), 270);
}

TEST(SwampMist, FadesInAndOutOverAboutTwoHundredFrames) {
    SwampStage s;
    const Id id = s.rt().create(kind::swamp_mist, 300, 300)->id();
    int frames = 0;
    // The mist is looked up by id every frame because it removes itself. The limit of 400 makes a
    // mist that never ends fail the test below instead of looping forever.
    while (s.rt().find(id) && frames < 400) {
        s.stage.step();
        ++frames;
    }
    EXPECT_GE(frames, 198);
    EXPECT_LE(frames, 203);
}

// ---------------------------------------------------------------- a full board

TEST(SwampKinds, OnABoardWithNoFreeCellEveryKindStillEndsItsFrame) {
    // Every cell shut by a river piece or a willow, a bridge with no straight river free
    // to take it, and every creature and object of the swamp on top: none of them looks
    // for a free place, so every frame ends.
    SwampStage s;
    hero::Hero* h = s.stage.hero_at(2, 5);
    for (int col = 0; col < 6; ++col)
        for (int row = 1; row <= 11; ++row) {
            if (col == 2 && row == 5) continue;
            if ((col + row) % 2 == 0) s.river(col, row, 0, 1);
            else s.make<SwampWillow>(col, row);
        }
    for (int k = 0; k < 4; ++k) {
        s.make<EnemySiren>(k, 3);
        s.make<EnemySwampCreature>(k, 7);
        s.make<SwampPuddle>(k, 8);
        s.rt().create(kind::swamp_dragonfly, -40, 200 + 100.0 * k);
        s.rt().create(kind::swamp_mist, 100 + 100.0 * k, 400);
    }
    s.rt().create(kind::siren_note, h->x + 200, h->y);
    for (int f = 0; f < 300; ++f) {
        s.rt().each(kind::enemy_siren, [](Entity& e) {
            // This makes every siren due in every frame, so four sirens have up to 1200 chances to
            // sing on the full board. A timer that is stopped or already at 1 is left as it is.
            if (e.timer(EnemySiren::song_timer) > 1) e.set_timer(EnemySiren::song_timer, 1);
        });
        s.stage.step();
    }
    EXPECT_EQ(s.stage.game().rt().scene(), scene::level_swamp);
    EXPECT_GT(s.count(kind::tile_river), 20);
}

// ---------------------------------------------------------------- the level

TEST(SwampLevel, RunsTwoThousandFramesWithEveryKindItsPlanAndChestsName) {
    for (double plus : {0.0, 1.0}) {
        SCOPED_TRACE(plus);
        pelg::test::Game game;
        // Set before the level is entered, so it already holds while the level is being built and
        // its plan made.
        worldmap_globals().newgameplus = plus;
        ASSERT_TRUE(game.goto_from_menu(scene::level_swamp));
        board_globals().world_speed_start = board_globals().world_speed_end = 6;
        progression_globals().energy = 9999;
        plans::reset_skipped();
        std::set<int> named;
        pelg::test::add_plan_kinds(named);
        // The set started empty, so at least six kinds must come from the plan itself. The chest
        // kinds are added after this check and cannot make up for a short plan.
        ASSERT_GT(named.size(), 5u);
        EXPECT_TRUE(named.count(kind::tile_river));
        EXPECT_TRUE(named.count(kind::tile_bridge));
        for (int k : plans::plus_chest_spill()) named.insert(k);
        int most_rivers = 0;
        // The rivers are counted in every frame because they come and go with the scrolling. The
        // highest number shows that they arrived, and the number left at the end that they were
        // removed again and did not pile up over 2000 frames.
        for (int f = 0; f < 2000; ++f) {
            game.step();
            most_rivers = std::max(most_rivers, game.rt().count(kind::tile_river));
        }
        EXPECT_EQ(game.rt().scene(), scene::level_swamp);
        pelg::test::expect_kinds_exist_and_none_skipped(named);
        EXPECT_GT(most_rivers, 5) << "the rivers came in";
        EXPECT_LT(game.rt().count(kind::tile_river), 40) << "and went with their rows";
        EXPECT_GT(board_globals().progress, 20) << "the level scrolled well on";
    }
}

}  // namespace
}  // namespace pelg::worlds::test
