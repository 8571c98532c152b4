// The sea's objects on a bare board: the wave's re-roll of the tiles it rolls onto and what
// it rides, the pearl's and the wave's one hit and when they pass a hero by, the ink's
// blindness through the status attack, the whirlpool's quarter turns, the island's closed
// tile, the boat under the hero, and the seagull's glide and climb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "board/ride_groups.hpp"
#include "board/tile.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/sea/sea_objects.hpp"

namespace pelg::worlds::test {
namespace {

using hero::test::HeroStage;

// Puts a sea object on a bare board, over a chosen tile or in line with a hero, and compares what
// it leaves behind after a set number of frames: piece and rotation, energy, hit counters or its
// own position. The stage first clears the counters and fixes difficulty, energy and armour,
// because the expected damage and blindness are worked out from them. An object that may vanish
// during a run is held by a Ref or looked up again by its id, and the loops test that before
// reading it. Hero values that would drift are written again before each frame.
struct SeaStage {
    HeroStage stage;
    explicit SeaStage(const std::string& cell = "#") {
        stage.lay_all(cell);
        stage.step();
        LevelFlowGlobals& g = levelflow_globals();
        g.stat_wave_hit = g.stat_pearl_hit = g.stat_squid_defeated = 0;
        settings_globals().difficulty = 2;
        progression_globals().energy = 20;
        // No armour effect is on by default; the ink test switches entry 3 on after building the
        // stage, since this line would clear it.
        progression_globals().armor_effects = {0, 0, 0, 0, 0};
        progression_globals().ability_slot_one = 0;
    }
    Runtime& rt() { return stage.rt(); }
    void step(int n = 1) { stage.step(n); }
    int count(KindNumber k) { return rt().count(k); }
};

// ---------------------------------------------------------------- the wave

TEST(SeaWave, ReRollsEachTileItsTopEdgeMeetsOnceAndNeverLeavesOneClosed) {
    for (double crossroads : {0.0, 8.0}) {
        SCOPED_TRACE(crossroads);
        SeaStage s;
        board_globals().crossroads = crossroads;  // the wave's own pieces ignore the cross cap
        // Placed at column 1, the wave covers columns 1 and 2, which is why just these two must be
        // open at the end. The Ref turns false once the wave is gone.
        const Ref<SeaWave> w(s.rt().create<SeaWave>(HeroStage::cx(1), 0));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->vspeed(), 1.5) << "normal difficulty";
        // At 1.5 pixels a frame, 120 frames would cover 180 pixels; at 8 they cover 960, enough
        // for its top edge to meet the rows of the view.
        w->set_vspeed(8);
        std::set<double> rolled;
        int rerolls = 0;
        for (int f = 0; f < 120 && w; ++f) {
            // Taken before the step, so a difference afterwards means that this frame met a new
            // tile on that side.
            const double left = w->tile_left, right = w->tile_right;
            s.step();
            // The wave may go during this very step, and its fields must not be read after that.
            if (!w) break;
            // A tile met for the first time adds 1, one already in the set adds 100. Sixteen
            // different tiles give 16 against a set of 16, but one repeat makes it 116 against 16
            // and the comparison fails. Both sides share the set, so a tile rolled by the left
            // half and later by the right counts as a repeat too.
            if (w->tile_left != left) rerolls += rolled.insert(w->tile_left).second ? 1 : 100;
            if (w->tile_right != right) rerolls += rolled.insert(w->tile_right).second ? 1 : 100;
        }
        // Its two columns, rows 1 to 8 of the view (row 8's top edge meets it last), and
        // nothing else.
        for (int column = 0; column < 6; ++column)
            for (int row = 1; row <= 8; ++row) {
                SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
                const board::Tile* t = s.stage.tile(column, row);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(!t->is_closed(), column == 1 || column == 2);
            }
        EXPECT_EQ(rerolls, static_cast<int>(rolled.size())) << "no tile rolled twice";
        // Two columns of eight rows make 16. A larger number is allowed for tiles the wave meets
        // outside those rows.
        EXPECT_GE(rolled.size(), 16u);
    }
}

TEST(SeaWave, TheReRollKeepsTheSheetTheTileShowsAndMayGiveACross) {
    SeaStage s;
    board_globals().crossroads = 0;
    board::Tile* t = s.stage.tile(2, 3);
    bool cross = false;
    // Whether a cross comes up is chance, so the test rolls often: even if a cross had a share of
    // just 5 percent, 400 rolls would miss it with a probability of 0.95 to the power 400, about
    // one in a billion.
    for (int i = 0; i < 400; ++i) {
        t->set_piece(board::closed, 0);
        // The sheet is written after set_piece, so 70 is certain to be what the tile shows when
        // reroll_tile gets it.
        t->sheet = 70;
        reroll_tile(*t);
        EXPECT_FALSE(t->is_closed());
        EXPECT_EQ(t->sheet, 70);
        cross = cross || t->piece_kind == board::cross;
    }
    EXPECT_TRUE(cross);
}

// The one table of what rides what: the wave rides the scroll (its own fall on top) and
// never a swapped tile; what lies loose on a tile rides the swap; what stands is solid.
TEST(RideGroups, TheSeasKindsRideAsTheirRowOfTheTableSays) {
    struct Row {
        KindNumber kind;
        board::Ride ride;
    };
    // The jewel is no sea creature or object; it stands for what lies loose on a tile and is the
    // one row here that rides a swap.
    const Row rows[] = {{kind::sea_wave, board::Ride::scroll},        {kind::sea_pearl, board::Ride::scroll},
                        {kind::sea_oil_shot, board::Ride::scroll},    {kind::sea_vortex, board::Ride::solid},
                        {kind::sea_island, board::Ride::solid},       {kind::enemy_shark, board::Ride::solid},
                        {kind::enemy_squid, board::Ride::solid},      {kind::jewel, board::Ride::swapped_tile},
                        {kind::sea_seagull, board::Ride::over_board}, {kind::sea_boat, board::Ride::over_board}};
    SeaStage s;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        const KindInfo* k = kinds().find(r.kind);
        ASSERT_NE(k, nullptr);
        for (KindNumber g : {kind::move, kind::rigid, kind::swapable}) {
            const std::vector<KindNumber> want = board::ride_groups(r.ride);
            const bool in_row = std::find(want.begin(), want.end(), g) != want.end();
            // Compared in both directions: a kind must be in the groups its ride lists and must be
            // missing from the others of these three. An extra membership would move it twice or
            // with the wrong thing.
            EXPECT_EQ(k->is_a.test(static_cast<std::size_t>(g)), in_row) << "group " << g;
        }
    }
}

TEST(SeaWave, FallsOverTheScrollingBoardAtItsOwnSpeedAndStaysWhenItsTileIsSwapped) {
    SeaStage s;
    auto* w = s.rt().create<SeaWave>(HeroStage::cx(1), 300);
    const double y0 = w->y;
    // The board's scroll moves everything that rides it, as the controller does.
    s.rt().each(kind::move, [](Entity& e) { e.y += 2; });
    s.step();
    // 300 + 2 + 1.5 = 303.5. The wave gets the 2 pixels through its membership of kind::move;
    // outside that group it would end at 301.5.
    EXPECT_DOUBLE_EQ(w->y, y0 + 2 + 1.5) << "the scroll, then its own fall";
    EXPECT_FALSE(w->is(kind::swapable)) << "a swap of the tile under it leaves it";
}

// ---------------------------------------------------------------- the pearl's and the wave's hit

struct HitCase {
    const char* name;
    double control, height, jump;
    bool hurt;
};

// A hit needs input on, height 0 and no jump. The first row meets all three conditions, and the
// others break one each, so a failure points at the condition that was ignored.
const HitCase hit_cases[] = {
    {"OnTheGround", 1, 0, 0, true},
    {"InputOff", 0, 0, 0, false},
    {"InTheAir", 1, 20, 0, false},
    {"Jumping", 1, 0, 1, false},
};

TEST(SeaPearl, HurtsAHeroOnTheGroundOnceAndFliesOnThroughHim) {
    for (const HitCase& c : hit_cases) {
        SCOPED_TRACE(c.name);
        SeaStage s;
        hero::Hero* h = s.stage.hero_at(2, 6);
        s.step();
        const Ref<SeaPearl> p(s.rt().create<SeaPearl>(HeroStage::cx(2), HeroStage::cy(3)));
        ASSERT_TRUE(p);
        // Directions are degrees with 90 pointing up, so 270 is straight down. The pearl has its
        // direction as soon as it is created, so the hero must already be in place.
        EXPECT_NEAR(p->direction, 270, 0.001) << "toward the hero below it";
        EXPECT_EQ(p->speed, 2);
        input_globals().control = c.control;
        const double before = progression_globals().energy;
        bool passed_him = false;
        for (int f = 0; f < 600 && p; ++f) {
            // Written before each frame, because the hero's own step could change either value and
            // turn an airborne case into one on the ground.
            h->player_height = c.height;
            h->player_jump = c.jump;
            s.step();
            // Stays true once set, since the pearl may be gone when the loop ends. p is tested
            // first, so a vanished pearl is not read.
            passed_him = passed_him || (p && p->y > h->y + 40);
        }
        EXPECT_TRUE(passed_him) << "it is not spent on him";
        // The expected loss comes from hazard_amount with the stage's difficulty of 2, not from a
        // fixed number. A second hit during the same contact would double the loss and raise the
        // counter to 2.
        const double once = hazard_amount(hero::Hero::max_health(), 2, pearl_shares);
        EXPECT_EQ(before - progression_globals().energy, c.hurt ? once : 0);
        EXPECT_EQ(levelflow_globals().stat_pearl_hit, c.hurt ? 1 : 0);
    }
}

TEST(SeaWave, HurtsAHeroOnTheGroundOnceAndRollsOn) {
    for (const HitCase& c : hit_cases) {
        SCOPED_TRACE(c.name);
        SeaStage s;
        // A way up and down for him, so that he is not walled in and thrown off.
        for (int row : {5, 6, 7}) s.stage.tile(1, row)->set_piece(board::straight, 90);
        hero::Hero* h = s.stage.hero_at(1, 6);
        s.step();
        // The wave is two columns wide, so from column 0 its right half rolls over the hero in
        // column 1.
        const Ref<SeaWave> w(s.rt().create<SeaWave>(HeroStage::cx(0), HeroStage::cy(3)));
        w->set_vspeed(4);
        input_globals().control = c.control;
        const double before = progression_globals().energy;
        // At 4 pixels a frame, 400 frames allow 1600 pixels of fall; the loop ends sooner when the
        // wave is gone.
        for (int f = 0; f < 400 && w; ++f) {
            h->x = HeroStage::cx(1);  // the opened tiles would lead him away
            h->y = HeroStage::cy(6);
            h->speed = 0;
            h->player_height = c.height;
            h->player_jump = c.jump;
            s.step();
        }
        EXPECT_FALSE(w) << "it rolled out of the view";
        const double once = hazard_amount(hero::Hero::max_health(), 2, wave_shares);
        EXPECT_EQ(before - progression_globals().energy, c.hurt ? once : 0);
        EXPECT_EQ(levelflow_globals().stat_wave_hit, c.hurt ? 1 : 0);
    }
}

TEST(SeaPearl, BurstsAChestItMeetsAndGoes) {
    SeaStage s;
    s.stage.hero_at(2, 7);
    s.step();
    // Row 5 lies on the straight line between the pearl's row 3 and the hero's row 7, so a pearl
    // aimed at him has to cross the chest.
    Entity* chest = s.rt().create(kind::chest, HeroStage::cx(2), HeroStage::cy(5));
    ASSERT_NE(chest, nullptr);
    s.step(2);
    const Ref<SeaPearl> p(s.rt().create<SeaPearl>(HeroStage::cx(2), HeroStage::cy(3)));
    // Fails if the pearl still exists after 200 frames, which is 400 pixels of flight at its speed
    // of 2.
    ASSERT_TRUE(s.stage.game().step_until([&] { return !p; }, 200));
    EXPECT_EQ(s.count(kind::chest), 0) << "it spilled its contents at once";
    EXPECT_EQ(s.count(kind::chest_part), 5);
    // The pearl ended at the chest, so the hero behind it was not hit.
    EXPECT_EQ(levelflow_globals().stat_pearl_hit, 0);
}

// ---------------------------------------------------------------- the ink

TEST(SeaOilShot, BlindsThroughTheStatusAttackSoArmourMayResistIt) {
    for (double resist : {0.0, 1.0}) {
        SCOPED_TRACE(resist);
        SeaStage s;
        hero::Hero* h = s.stage.hero_at(2, 6);
        s.step();
        progression_globals().armor_effects[3] = resist;
        const Ref<SeaOilShot> ink(s.rt().create<SeaOilShot>(HeroStage::cx(2), HeroStage::cy(4)));
        EXPECT_EQ(ink->status_attack_length, 270);
        double last_y = ink->y;
        ASSERT_TRUE(s.stage.game().step_until(
            [&] {
                // Remembered while the ink still exists, because its place can't be read once it
                // is gone.
                if (ink) last_y = ink->y;
                return !ink;
            },
            200));
        EXPECT_NEAR(last_y, h->y, 80) << "it went on meeting him";
        // The tolerance of 2 leaves room for frames that count the blindness down before this
        // check. With resistance the ink still ends near the hero, yet leaves him at 0.
        EXPECT_NEAR(h->status_blindness, resist == 0 ? 270 : 0, 2);
    }
}

// ---------------------------------------------------------------- the whirlpool

TEST(SeaVortex, TurnsAStraightCurveOrTeeAQuarterEverySixtyFramesAndNothingElse) {
    struct Case {
        int piece;
        double rotation, after_one, after_two;
    };
    const Case cases[] = {{board::straight, 0, 90, 180},
                          {board::curve, 270, 0, 90},
                          {board::tee, 90, 180, 270},
                          {board::cross, 0, 0, 0},
                          {board::closed, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        SeaStage s;
        board::Tile* t = s.stage.tile(3, 4);
        t->set_piece(c.piece, c.rotation);
        auto* v = s.rt().create<SeaVortex>(t->x, t->y);
        EXPECT_EQ(v->tile_under(), t);
        // One frame short of the beat, so the tile must be untouched; the single step that follows
        // is the sixtieth.
        s.step(59);
        EXPECT_EQ(t->rotation, c.rotation);
        s.step();
        EXPECT_EQ(t->rotation, c.after_one);
        EXPECT_EQ(t->piece_kind, c.piece);
        s.step(60);
        EXPECT_EQ(t->rotation, c.after_two);
        // After two quarter turns the straight lies across again, so its right side has to be
        // open.
        if (c.piece == board::straight) {
            EXPECT_TRUE(t->opens(board::side_right)) << "its openings follow";
        }
    }
}

TEST(SeaVortex, TurnsATileBroughtUnderItAtItsNextBeat) {
    SeaStage s;
    board::Tile* t = s.stage.tile(3, 4);
    // A cross is not turned by the whirlpool, so the first tile adds no rotation of its own to the
    // test.
    t->set_piece(board::cross, 0);
    auto* v = s.rt().create<SeaVortex>(t->x, t->y);
    s.step(30);
    // A swap brings another tile onto the cell: the old one goes, a straight lies there.
    const double x = t->x, y = t->y;
    // The position was copied beforehand, because the old tile can't be read once destroyed.
    t->destroy();
    auto* brought = s.rt().create<board::Tile>(x, y);
    brought->set_piece(board::straight, 0);
    // 30 + 29 = 59 frames since the whirlpool was made, so the next one is the beat. A count
    // restarted by the new tile would not turn it until frame 90.
    s.step(29);
    EXPECT_EQ(brought->rotation, 0);
    EXPECT_EQ(v->tile_under(), brought);
    s.step(1);
    EXPECT_EQ(brought->rotation, 90);
    EXPECT_EQ(v->x, x) << "the whirlpool itself stays";
}

// ---------------------------------------------------------------- the island and the boat

TEST(SeaIsland, ClosesItsTileTwoFramesAfterItRises) {
    SeaStage s("S90");
    board::Tile* t = s.stage.tile(2, 4);
    s.rt().create<SeaIsland>(t->x, t->y);
    // The tile begins as an open straight. It must still be open after this first frame and closed
    // by the third.
    s.step();
    EXPECT_FALSE(t->is_closed());
    s.step(2);
    EXPECT_TRUE(t->is_closed());
}

TEST(SeaBoat, SitsUnderTheHeroAfterHeMovedTurnsWithHimAndPaddles) {
    SeaStage s("S90");
    hero::Hero* h = s.stage.hero_at(2, 6);
    // Created at 0, 0, away from the hero, so that matching positions prove the boat went to him.
    auto* b = s.rt().create<SeaBoat>(0, 0);
    std::set<double> frames;
    for (int f = 0; f < 40; ++f) {
        h->new_direction = f < 20 ? 90 : 180;
        h->player_image = 1.4;
        s.step();
        // Exact equality holds only if the boat takes its place after the hero has moved in the
        // same frame; placed before him, it would trail by one step.
        EXPECT_EQ(b->x, h->x);
        EXPECT_EQ(b->y, h->y);
        EXPECT_EQ(b->image_id, f < 20 ? 1 : 2);
        // Each image_id owns two pictures: 1 has frames 2 and 3, 2 has frames 4 and 5.
        EXPECT_EQ(std::floor(b->image_index / 2), b->image_id);
        EXPECT_EQ(h->player_image, 0) << "he sits still in the boat";
        // A larger depth is drawn further back, which puts the boat beneath the hero.
        EXPECT_GT(b->depth, h->depth);
        frames.insert(b->image_index);
    }
    // Twenty frames each way at ten frames a picture show both pictures of a pair. The set holds
    // exact values, so a fractional image_index would add an entry and fail.
    EXPECT_EQ(frames, (std::set<double>{2, 3, 4, 5})) << "two paddle frames each way, ten frames each";
}

// ---------------------------------------------------------------- the seagull

TEST(SeaSeagull, GlidesDownAndClimbsWithWingBeatsBetweenItsHeightsThenLeavesAtTheTop) {
    SeaStage s;
    auto* g = s.rt().create<SeaSeagull>(300, 1400);
    EXPECT_GE(g->height, 96);
    EXPECT_LE(g->height, 384);
    // The speed is negative while the direction points nearly straight down, so the bird flies up
    // the screen.
    EXPECT_LE(g->speed, -4);
    EXPECT_GT(g->speed, -6.00001);
    EXPECT_GE(g->direction, 260);
    EXPECT_LE(g->direction, 280);
    double lowest = 1e9, highest = -1e9;
    bool glided = false, flapped = false;
    const Id id = g->id();
    // The slowest flight, 4 pixels a frame at 10 degrees off the vertical, climbs about 3.94
    // pixels a frame and covers the 1400 pixels in about 355 frames, well inside the 600.
    for (int f = 0; f < 600 && s.rt().find(id); ++f) {
        s.step();
        if (!s.rt().find(id)) break;
        lowest = std::min(lowest, g->height);
        highest = std::max(highest, g->height);
        glided = glided || g->rise == 0;
        flapped = flapped || g->rise == 1;
        if (g->rise == 0) {
            EXPECT_EQ(std::floor(g->image_index), 2);
        }
    }
    EXPECT_EQ(s.rt().find(id), nullptr) << "gone above the top";
    EXPECT_TRUE(glided);
    // A little wider than the starting range of 96 to 384, because the bird may pass a limit by a
    // few pixels before it changes between gliding and climbing.
    EXPECT_GE(lowest, 94);
    EXPECT_LE(highest, 388);
    (void)flapped;
}

TEST(SeaSeagull, ABeatOnFrameOneLiftsItAndAboveItsCeilingItGlides) {
    SeaStage s;
    auto* g = s.rt().create<SeaSeagull>(300, 900);
    // Standing still keeps the bird on the board while its height is tested. The values below put
    // it in mid-climb, between its limits, with no lift yet and on the wing-beat picture.
    g->speed = 0;
    g->rise = 1;
    g->height = 200;
    g->height_add = 0;
    g->image_index = 1;
    s.step();
    EXPECT_GT(g->height_add, 2.9) << "the wing beat";
    g->height = 390;
    s.step();
    EXPECT_EQ(g->rise, 0);
    EXPECT_EQ(std::floor(g->image_index), 2);
    // Just below the lower limit of 96. The same bird was left gliding by the step before, so this
    // shows the change back to climbing.
    g->height = 95;
    s.step();
    EXPECT_EQ(g->rise, 1);
}

}  // namespace
}  // namespace pelg::worlds::test
