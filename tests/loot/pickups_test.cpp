// The pickup and debris parents: the throw and its bounces at their frame counts, coming
// to rest, the pull toward the hero and who may take what, the walls of the view and the
// status band, sinking at sea, the tower floor's walls and the secret boss's platform.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "state/frame_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/loot_stage.hpp"

namespace pelg::loot::test {
namespace {

// --- the throw ---

struct ArcCase {
    const char* name;
    // Kinds go by number because the two cases share no static type here; the test reaches their
    // own fields by name through `get_field` and `set_field`.
    KindNumber kind;
    double speed, lift, rise;
    int lands_on;        // the frame of the first landing
    double landing_cut;  // share of the speed kept at a landing
};

// Each case throws one thing straight up the screen on a stage without a hero, so only gravity,
// friction and the landings act on it.
class ThrowArc : public ::testing::TestWithParam<ArcCase> {};

// Steps frame by frame and spots a landing as a frame that began in the air and ended at height 0.
// The expected frame follows from moving first and applying gravity after. For the jewel the
// height after n frames is 0.1 + 9.3n - 0.2n², which is 4.7 at n = 46 and below zero at n = 47.
TEST_P(ThrowArc, LandsOnItsFrameAndBouncesLowerWithItsSpeedCut) {
    const ArcCase& c = GetParam();
    LootStage s;
    Entity* e = s.rt().create(c.kind, 384, 900);
    ASSERT_NE(e, nullptr);
    e->speed = c.speed;
    e->direction = 90;  // up the screen, far from every edge
    // Creation draws the friction, height and rise at random or from the random speed, so all are
    // overwritten to make the frame counts exact.
    e->set_field("fric", Value(0.04));
    e->set_field("height", Value(c.lift));
    e->set_field("z_speed", Value(c.rise));
    auto height = [&] { return e->get_field("height")->number(); };
    auto rise = [&] { return e->get_field("z_speed")->number(); };

    int landings = 0;
    for (int frame = 1; frame <= 400 && e->speed > 0; ++frame) {
        // Speed and height must be read before the step, since the landing changes both within the
        // frame.
        const double before = e->speed;
        const bool airborne = height() > 0;
        s.step();
        // A landing that still moves bounces (one whose friction stopped it just drops).
        if (!(airborne && height() == 0) || !(before - 0.04 > 0)) continue;
        ++landings;
        if (landings == 1) {
            EXPECT_EQ(frame, c.lands_on);
        }
        // The speed after this frame's friction, then the cut of the landing.
        EXPECT_NEAR(e->speed, (before - 0.04) * c.landing_cut, 1e-9) << "landing " << landings;
        EXPECT_LE(rise(), 5 + 1e-9);
        // The new rise comes from the speed before the cut. At its first landing the jewel has 7 -
        // 47 x 0.04 = 5.12 left, and 5.12 x 1.5 = 7.68 is capped at 5. The debris has 4 - 42 x
        // 0.04 = 2.32 and rises at 3.48.
        EXPECT_NEAR(rise(), std::min(5.0, (before - 0.04) * 1.5), 1e-9);
    }
    // The checks above run only on landings, so this keeps the test from passing when hardly a
    // bounce was seen.
    EXPECT_GE(landings, 3);
}

INSTANTIATE_TEST_SUITE_P(Loot, ThrowArc,
                         ::testing::Values(
                             // 7 x 1.3 = 9.1 up from 0.1 under gravity 0.4: down on the 47th frame.
                             ArcCase{"jewel", kind::jewel, 7, 0.1, 7 * 1.3, 47, 0.6},
                             // Debris: gravity 0.2 and no cut; 4.05 up from the ground is down on the 42nd frame.
                             ArcCase{"debris", Debris<kind::stone_part>::kind_number, 4, 0, 4.05, 42, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The throws are random, so many are drawn and each is held against the limits. Speeds are whole
// numbers with both ends allowed, while the friction stops short of its upper end. A pickup starts
// just off the ground and rises at 1.3 times its speed; debris starts on the ground and rises at
// its speed.
TEST(LootParents, CreationThrowsWithinTheirRanges) {
    LootStage s;
    for (int i = 0; i < 200; ++i) {
        auto* it = s.rt().create<Heart>(384, 600);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->speed, std::floor(it->speed));
        EXPECT_GE(it->speed, 4);
        EXPECT_LE(it->speed, 7);
        EXPECT_EQ(it->direction, std::floor(it->direction));
        EXPECT_LT(it->direction, 360);
        EXPECT_GE(it->fric, 0.04);
        EXPECT_LT(it->fric, 0.08);
        EXPECT_DOUBLE_EQ(it->height, 0.1);
        EXPECT_DOUBLE_EQ(it->z_speed, it->speed * 1.3);
        // Destroyed in each round so that the things made do not pile up on the stage.
        it->destroy();

        auto* d = s.rt().create<Debris<kind::wood_part>>(384, 600);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->speed, std::floor(d->speed));
        EXPECT_GE(d->speed, 2);
        EXPECT_LE(d->speed, 5);
        EXPECT_GE(d->fric, 0.05);
        EXPECT_LT(d->fric, 0.12);
        EXPECT_EQ(d->height, 0);
        EXPECT_EQ(d->z_speed, d->speed);
        d->destroy();
    }
}

TEST(LootParents, EveryDebrisKindIsDebrisAndRidesTheScroll) {
    LootStage s;
    // Walks the table itself, so a kind added to `debris_kinds` is tested without a change here.
    for (const DebrisKind& row : debris_kinds) {
        const KindNumber k = row.number;
        Entity* d = s.rt().create(k, 384, 600);
        ASSERT_NE(d, nullptr) << k;
        EXPECT_TRUE(d->is(kind::unobtainable)) << d->kind_info().name;
        EXPECT_TRUE(d->is(kind::move));
        EXPECT_FALSE(d->is(kind::swapable));
        EXPECT_NE(d->sprite_index, no_sprite);
    }
    auto j = ref_of(s.rt().create<Jewel>(384, 600));
    EXPECT_TRUE(j->is(kind::item) && j->is(kind::move) && j->is(kind::swapable));
}

TEST(LootParents, APickupComesToRestAndStaysThere) {
    LootStage s;
    auto j = ref_of(s.rt().create<Jewel>(384, 700));
    // A friction of 0.08 uses up a speed of 5 in at most 63 frames, and the landings cut it
    // sooner, so 300 frames leave ample time to settle.
    j->throw_up(5, 90, 0.08);
    s.step(300);
    ASSERT_TRUE(alive(j));
    EXPECT_EQ(j->speed, 0);
    EXPECT_EQ(j->height, 0);
    // The place is kept once it has settled, to show that a pickup at rest does not creep.
    const double x = j->x, y = j->y;
    s.step(60);
    EXPECT_EQ(j->x, x);
    EXPECT_EQ(j->y, y);
    EXPECT_EQ(j->magnetic, 0);  // no hero: nothing pulls it
}

// --- the pull and the taking ---

struct PullCase {
    const char* name;
    KindNumber kind;
    double dx, dy;  // from the hero's feet
    bool pulled;
};

// The cases sit just inside and just outside a reach, so a change of a few pixels in the radius or
// in the point it is measured from shows up.
class PullStart : public ::testing::TestWithParam<PullCase> {};

// One step is enough, as the pull is decided in the first frame a pickup lies still. The jewel 95
// px below his feet is 95 + 16 = 111 px from its measuring point and is pulled; at 100 px it is
// 116 px away and is not.
TEST_P(PullStart, APickupAtRestIsPulledOnlyWithinItsReach) {
    const PullCase& c = GetParam();
    LootStage s;
    hero::Hero* h = s.hero();
    Entity* e = s.rt().create(c.kind, h->x + c.dx, h->y + c.dy);
    // Creation throws the pickup, so speed, height and rise are cleared to put it at rest; one
    // still in the air would not be pulled.
    e->speed = 0;
    e->set_field("height", Value(0.0));
    e->set_field("z_speed", Value(0.0));
    s.step();
    EXPECT_EQ(e->get_field("magnetic")->number(), c.pulled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Loot, PullStart,
                         ::testing::Values(
                             // A jewel measures from the point 16 px above his feet, out to 112 px.
                             PullCase{"jewel_111_above", kind::jewel, 111, -16, true},
                             PullCase{"jewel_113_above", kind::jewel, 113, -16, false},
                             PullCase{"jewel_95_below_feet", kind::jewel, 0, 95, true},
                             PullCase{"jewel_100_below_feet", kind::jewel, 0, 100, false},
                             PullCase{"jewel_140", kind::jewel, 140, 0, false},
                             // The shard measures from his feet, out to 144 px.
                             PullCase{"shard_140", kind::erinnerung_shard, 140, 0, true},
                             PullCase{"shard_145", kind::erinnerung_shard, 145, 0, false},
                             PullCase{"heart_100", kind::heart, 100, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LootPull, APickupFarAwayWaitsUntilTheHeroComesNearThenIsPulledToHimAndTaken) {
    LootStage s;
    hero::Hero* h = s.hero();
    levelflow_globals().stat_jewel_count = 0;
    h->tmp_jewels = 0;
    auto j = ref_of(s.at_rest<Jewel>(h->x + 200, h->y));
    s.step(30);
    EXPECT_EQ(j->magnetic, 0);
    EXPECT_EQ(j->x, h->x + 200);
    // From 200 px to 100 px beside him: with the 16 px of height the distance is about 101, inside
    // the jewel's 112.
    h->x += 100;  // he comes within reach
    s.step();
    EXPECT_EQ(j->magnetic, 1);
    int frames = 0;
    // The count only bounds the loop, so a pickup that never arrives fails the checks below
    // instead of hanging the test.
    while (alive(j) && frames < 120) {
        s.step();
        ++frames;
    }
    EXPECT_FALSE(alive(j));
    EXPECT_EQ(h->tmp_jewels, 1);
}

// The pull starts while he stands on the ground and must outlast his leaving it. Without the pull,
// his height alone would rule out the taking.
TEST(LootPull, APulledPickupIsTakenEvenWhileTheHeroIsInTheAir) {
    LootStage s;
    hero::Hero* h = s.hero();
    h->tmp_jewels = 0;
    auto j = ref_of(s.at_rest<Jewel>(h->x + 60, h->y));
    s.step();
    ASSERT_EQ(j->magnetic, 1);
    h->player_height = 30;  // he is thrown up now
    for (int i = 0; i < 120 && alive(j); ++i) {
        // Set again before each step, so that he cannot come down and take the jewel as a grounded
        // hero.
        h->player_height = 30;
        s.step();
    }
    EXPECT_FALSE(alive(j));
    EXPECT_EQ(h->tmp_jewels, 1);
}

TEST(LootPull, AnAirbornePickupIsNeverPulledHoweverNearItPasses) {
    LootStage s;
    hero::Hero* h = s.hero();
    // 40 px beside him at the height of the measuring point, well within reach, so being in the
    // air is all that holds the pull back.
    auto j = ref_of(s.at_rest<Jewel>(h->x + 40, h->y - 16));
    j->z_speed = 12;  // straight up beside him
    bool airborne_seen = false;
    // The height is still 0 before the first step, so the loop also waits until the jewel has been
    // seen in the air. With a rise of 12 and gravity 0.4 it is down after about 61 frames.
    while (j->height > 0 || !airborne_seen) {
        s.step();
        if (j->height > 0) {
            airborne_seen = true;
            EXPECT_EQ(j->magnetic, 0) << "height " << j->height;
        }
        if (s.rt().frame_count() > 200) break;
    }
    s.step();
    EXPECT_EQ(j->magnetic, 1);  // and once down it is
}

struct TakeCase {
    double speed, hero_height, magnetic;
    bool takeable;
};

// Asks `takeable` directly, without a step, so the fields keep the values of the case and the
// jewel's place does not matter. Either the pull is on, whatever the speed and his height, or the
// speed is below 1 and he is on the ground. So 0.99 is taken and 1.0 is not.
TEST(LootPull, TheSharedRuleTakesWhatIsAlmostStillUnderAGroundedHeroOrWhatIsPulled) {
    LootStage s;
    hero::Hero* h = s.hero();
    auto j = ref_of(s.at_rest<Jewel>(600, 900));
    const TakeCase cases[] = {
        {0.99, 0, 0, true}, {1.0, 0, 0, false}, {0.5, 12, 0, false},
        {6, 0, 1, true},    {0.2, 12, 1, true}, {0, 0, 0, true},
    };
    for (const TakeCase& c : cases) {
        j->speed = c.speed;
        h->player_height = c.hero_height;
        j->magnetic = c.magnetic;
        EXPECT_EQ(j->takeable(*h), c.takeable) << c.speed << " " << c.hero_height << " " << c.magnetic;
    }
}

TEST(LootPull, AMovingPickupRollsOverAGroundedHeroWithoutBeingTaken) {
    LootStage s;
    hero::Hero* h = s.hero();
    h->tmp_jewels = 0;
    // Lifted by 40 it is still in the air after the step, so the pull cannot start and take it;
    // its speed of 3 is too fast for the other way of being taken.
    auto j = ref_of(s.on_hero<Jewel>(*h, 40));
    j->speed = 3;
    j->direction = 0;
    j->fric = 0;
    s.step();
    EXPECT_TRUE(alive(j));
    EXPECT_EQ(h->tmp_jewels, 0);
}

// --- the view's edges ---

TEST(LootEdges, AMovingPickupBouncesOffTheStatusBand) {
    LootStage s;
    auto j = ref_of(s.rt().create<Jewel>(384, 220));
    // Up the screen at 8 a frame, it reaches the band from 220 within some twelve frames, long
    // before it would land.
    j->throw_up(8, 90, 0.04, 40);
    j->z_speed = 20;  // high enough to stay up while it crosses the band
    bool bounced = false;
    for (int i = 0; i < 60 && !bounced; ++i) {
        s.step();
        // Upward movement is a negative `vspeed`, so the first positive value marks the bounce.
        bounced = j->vspeed() > 0;
    }
    ASSERT_TRUE(bounced);
    const PictureSize p = picture_size(j->sprite_index);
    // `y` is where the picture's origin lies, so its top edge is at `y - origin_y`; the bounce
    // leaves that edge at 129 or lower on the screen.
    EXPECT_GE(j->y, 129 + p.origin_y);
    s.step(300);
    ASSERT_TRUE(alive(j));
    EXPECT_GE(j->bounds().top, 128);
}

// At rest it has no speed to turn round, so the band must let it through. Moved 8 px a frame from
// 200, it has passed the top of the view after 26 frames, at -8.
TEST(LootEdges, ARestingPickupPushedIntoTheBandIsNotBouncedAndLeavesWithTheScroll) {
    LootStage s;
    auto j = ref_of(s.at_rest<Jewel>(384, 200));
    double last_y = j->y;
    int frames = 0;
    while (alive(j) && frames < 100) {
        j->y -= 8;  // the scroll carries it up
        s.step();
        ++frames;
        if (alive(j)) {
            EXPECT_LT(j->y, last_y);
            last_y = j->y;
        }
    }
    EXPECT_FALSE(alive(j));
    // The last place seen is above the view, so it was not lost already at the band.
    EXPECT_LT(last_y, 0);
}

TEST(LootEdges, APickupHighOverTheEdgeStaysWhileOneOnTheGroundIsLost) {
    LootStage s;
    auto high = ref_of(s.at_rest<Jewel>(384, -100));
    high->height = 300;
    high->z_speed = 10;
    auto low = ref_of(s.at_rest<Jewel>(500, -100));
    // 4 px up counts as down here: the rule for losing a pickup is not a height of exactly zero.
    low->height = 4;
    s.step();
    EXPECT_TRUE(alive(high));
    EXPECT_FALSE(alive(low));
}

TEST(LootEdges, APickupBouncesOffTheSidesWithAFifthOfItsSpeedLost) {
    LootStage s;
    auto j = ref_of(s.rt().create<Jewel>(700, 600));
    // With no friction and 200 px of height it meets the side long before it lands, so the only
    // loss of speed is the bounce's.
    j->throw_up(10, 0, 0, 200);
    j->z_speed = 0;
    for (int i = 0; i < 20 && j->hspeed() > 0; ++i) s.step();
    EXPECT_LT(j->hspeed(), 0);
    EXPECT_NEAR(j->speed, 10 * 0.8, 1e-9);
    const PictureSize p = picture_size(j->sprite_index);
    // The limit is the right edge less the picture's part beyond its origin and one pixel; the 10
    // added allows for one frame's movement.
    EXPECT_LE(j->x, 768 - p.width + p.origin_x - 1 + 10);
}

TEST(LootEdges, DebrisBouncesAtTheTopOfTheViewNotAtTheBand) {
    LootStage s;
    auto* d = s.rt().create<Debris<kind::stone_part>>(384, 120);
    d->speed = 5;
    d->direction = 90;
    d->fric = 0;
    d->height = 50;
    d->z_speed = 8;
    // The smallest top edge seen, which is the highest point on the screen; it starts huge so that
    // the first frame replaces it.
    double lowest_top = 1e9;
    bool bounced = false;
    for (int i = 0; i < 40 && !bounced; ++i) {
        s.step();
        lowest_top = std::min(lowest_top, d->bounds().top);
        bounced = d->vspeed() > 0;
    }
    ASSERT_TRUE(bounced);
    EXPECT_LT(lowest_top, 128);  // through the band
    EXPECT_LT(lowest_top, 5);    // up to the top
    EXPECT_GE(d->bounds().top, 0);
    EXPECT_NEAR(d->speed, 5 * 0.8, 1e-9);
}

// Both lie outside the view, one above and one below, and differ in height: the one in the air may
// still come back, the one on the ground cannot.
TEST(LootEdges, DebrisOnTheGroundIsLostOutsideTheViewInTheAirItStays) {
    LootStage s;
    auto up = ref_of(s.rt().create<Debris<kind::wall_part>>(384, -100));
    up->speed = 0;
    up->height = 20;
    up->z_speed = 5;
    auto down = ref_of(s.rt().create<Debris<kind::wall_part>>(384, 1200));
    down->speed = 0;
    down->height = 0;
    down->z_speed = -1;
    s.step();
    EXPECT_TRUE(alive(up));
    EXPECT_FALSE(alive(down));
}

TEST(LootEdges, PulledDebrisFollowsTheHero) {
    LootStage s;
    hero::Hero* h = s.hero();
    auto* d = s.at_rest<Debris<kind::wood_part>>(h->x + 100, h->y);
    s.step(10);
    EXPECT_EQ(d->x, h->x + 100);  // nothing in the parent pulls it
    // The parent acts on the flag but does not raise it itself: at 100 px, where a heart would be
    // pulled, the debris stayed put for ten frames.
    d->magnetic = 1;
    s.step();
    EXPECT_LT(d->x, h->x + 100);
}

// --- at sea ---

struct SeaCase {
    const char* name;
    int scene;
    // Matters only in scene 3, where 24 sinks and 15 does not. In scenes 24 and 25 a pickup sinks
    // although this is 15, and in scene 15 it stays although this is 24.
    double current_room;
    bool sinks;
};

class SeaSinking : public ::testing::TestWithParam<SeaCase> {};

TEST_P(SeaSinking, APickupLyingAtSeaIsGoneAfterTenFramesAPixelOfItsHeight) {
    const SeaCase& c = GetParam();
    LootStage s(c.scene);
    frame_globals().current_room = c.current_room;
    auto j = ref_of(s.at_rest<BigJewel>(384, 600));
    // It sinks 0.1 px a frame, so a picture 30 px high would take 300 frames; at that count it is
    // still there, and the next step removes it.
    const int frames = static_cast<int>(std::lround(picture_size(j->sprite_index).height * 10));
    s.step(frames);
    EXPECT_TRUE(alive(j));
    s.step();
    EXPECT_EQ(alive(j), !c.sinks);
}

INSTANTIATE_TEST_SUITE_P(Loot, SeaSinking,
                         ::testing::Values(SeaCase{"sea", 24, 15, true}, SeaCase{"sea_boss", 25, 15, true},
                                           SeaCase{"endless_sea", 3, 24, true}, SeaCase{"endless_meadow", 3, 15, false},
                                           SeaCase{"meadow", 15, 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LootSea, AThrownPickupStopsSinkingAndStartsAgainFromNothingWhenItLands) {
    LootStage s(24);
    auto j = ref_of(s.at_rest<Jewel>(384, 600));
    s.step(50);
    EXPECT_NEAR(j->sink, 5, 1e-9);
    // Any height above the ground takes it off the water, which clears the sinking at once.
    j->height = 0.1;
    j->z_speed = 4;
    s.step();
    EXPECT_EQ(j->sink, 0);
    while (j->height > 0) s.step();
    EXPECT_NEAR(j->sink, 0.1, 1e-9);  // the landing frame is its first at sea again
}

// --- the tower floor and the secret boss's platform ---

TEST(LootTower, ALoosePickupTurnsBackAtTheFloorsUpperWallAtFullSpeed) {
    LootStage s(31);
    auto j = ref_of(s.rt().create<Jewel>(384, 320));
    j->throw_up(6, 90, 0, 100);
    j->z_speed = 0.4;  // hovers
    // The wall is 64 px above the start, about eleven frames at 6 a frame, while the jewel stays
    // up for over twenty, so no landing cuts its speed first.
    for (int i = 0; i < 30 && j->vspeed() < 0; ++i) s.step();
    EXPECT_GT(j->vspeed(), 0);
    EXPECT_NEAR(j->speed, 6, 1e-9);
    // It may overshoot the wall at 256 by one frame's movement, 6 px, before it turns.
    EXPECT_GE(j->bounds().top, 256 - 6 - 1e-9);
}

TEST(LootTower, APulledPickupCrossesTheFloorsWall) {
    LootStage s(31);
    auto j = ref_of(s.rt().create<Jewel>(384, 280));
    j->throw_up(6, 90, 0, 100);
    j->z_speed = 0.4;
    j->magnetic = 1;  // no hero: nothing pulls, but the wall lets it through
    // Six frames at 6 px carry it from 280 to 244, past the wall at 256.
    s.step(6);
    EXPECT_LT(j->vspeed(), 0);
    EXPECT_LT(j->bounds().top, 256);
}

struct SlideCase {
    double x, y;
    double heading;  // -1: on the platform, it stays
};

// The cases cover the platform's four sides and four corners and two spots on it. Headings run
// from 0 at the right through 90 up the screen, so the upper right corner gives 45. A stage of its
// own for each case keeps the pickups apart.
TEST(LootSecretBoss, APickupOffThePlatformSlidesTowardTheWater) {
    const SlideCase cases[] = {
        {650, 640, 0},   {650, 370, 45},  {384, 350, 90},  {120, 370, 135}, {100, 640, 180},
        {120, 910, 225}, {384, 930, 270}, {650, 910, 315}, {384, 640, -1},  {500, 500, -1},
    };
    for (const SlideCase& c : cases) {
        LootStage s(33);
        auto j = ref_of(s.at_rest<Jewel>(c.x, c.y));
        s.step();
        ASSERT_TRUE(alive(j)) << c.x << "," << c.y;
        if (c.heading < 0) {
            EXPECT_EQ(j->speed, 0) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(j->direction, c.heading) << c.x << "," << c.y;
            EXPECT_NEAR(j->speed, 0.5, 1e-9);
        }
    }
}

TEST(LootSecretBoss, ASlidingPickupHopsOnTowardTheWaterAndSplashesPastTheEdge) {
    LootStage s(33);
    auto j = ref_of(s.at_rest<Jewel>(650, 640));
    double last_x = j->x;
    int frames = 0;
    while (alive(j) && frames < 200) {
        s.step();
        ++frames;
        // Once it has gone, its fields must not be read.
        if (!alive(j)) break;
        EXPECT_GE(j->x, last_x);
        // Heading 0 moves it along x alone, so `y` stays exact.
        EXPECT_EQ(j->y, 640);
        last_x = j->x;
    }
    EXPECT_FALSE(alive(j));
    EXPECT_GT(last_x, 704);  // it goes once it is down beyond the edge
    EXPECT_GT(frames, 5);
}

TEST(LootSecretBoss, APickupNearTheHeroIsPulledToHimInstead) {
    LootStage s(33);
    hero::Hero* h = s.hero();
    h->x = 704;
    h->y = 576;
    h->tmp_jewels = 0;
    // 54 px across and 40 px down from the point above his feet is about 67 px, within reach, so
    // the pull wins over the slide.
    auto j = ref_of(s.at_rest<Jewel>(650, 600));
    s.step();
    EXPECT_EQ(j->magnetic, 1);
    for (int i = 0; i < 120 && alive(j); ++i) s.step();
    EXPECT_EQ(h->tmp_jewels, 1);
}

}  // namespace
}  // namespace pelg::loot::test
