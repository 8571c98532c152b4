// In the Light as a player meets it: the time and the vampire's hearts by difficulty, the
// lampposts and fences on the board, the first flight 20 frames after the begin and the
// wait after each landing, the catches by a lit lamp (once per cool-down, the flight away
// from its light) and by a landed blow, the bat that breaks off the hero's fight, the
// landing search that ends on a full board, and the win at the last heart with its fixed
// 120 jewels (the pocket's cap of 999 kept) or the loss when the clock runs out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/tile.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/in_the_light/in_the_light.hpp"
#include "frame/message_box.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/caravan_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

InTheLight* in_the_light() { return dynamic_cast<InTheLight*>(the_challenge()); }

ChallengeVampire* vampire(Game& g) {
    return static_cast<ChallengeVampire*>(g.rt().first(ChallengeVampire::kind_number));
}

ChallengeLamp* first_lamp(Game& g) { return static_cast<ChallengeLamp*>(g.rt().first(ChallengeLamp::kind_number)); }

// Runs In the Light with the hero held still.
void start(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge06));
    ASSERT_TRUE(begin(g));
    ASSERT_NE(in_the_light(), nullptr);
    the_challenge_player()->move_speed = 0;
}

// Runs until the vampire has landed and armed its next flight.
bool until_landed(Game& g) {
    return g.step_until([&] { return vampire(g) && vampire(g)->flight_pending(); }, 400);
}

// Puts the landed vampire on the tile below the first lamp, in its light.
void under_the_lamp(Game& g) {
    ChallengeLamp* lamp = first_lamp(g);
    ChallengeVampire* v = vampire(g);
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(v, nullptr);
    v->x = lamp->x;
    v->y = lamp->y + 128;
}

void tap_lamp(Game& g) {
    ChallengeLamp* lamp = first_lamp(g);
    g.tap_now(lamp->x, lamp->y);
    g.step(1);
}

TEST(InTheLightRules, TimeAndHeartsByDifficultyAndTheFirstFlightTwentyFramesAfterTheBegin) {
    struct Case {
        int difficulty;
        double frames, hearts, wait;
    };
    const Case cases[] = {{1, 2100, 3, 320}, {2, 1800, 4, 280}, {3, 1500, 5, 240}, {4, 1200, 5, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Game g;
        settings_globals().difficulty = c.difficulty;
        ASSERT_TRUE(enter_challenge(g, scene::challenge06));
        EXPECT_EQ(the_challenge()->time_limit, c.frames);
        EXPECT_EQ(in_the_light()->vampire_energy, c.hearts);
        EXPECT_EQ(the_challenge()->max_energy, c.hearts);
        ASSERT_TRUE(begin(g));
        EXPECT_EQ(the_challenge_player()->move_speed, 4);
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 1);
        the_challenge_player()->move_speed = 0;
        ASSERT_NE(vampire(g), nullptr);
        EXPECT_NEAR(vampire(g)->timer(ChallengeVampire::flight_timer), InTheLight::first_flight, 2);
        ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeBat::kind_number) == 1; }, 25));
        EXPECT_EQ(vampire(g), nullptr);
        // The hop takes 50 frames; the vampire it lands as arms its flight a frame later.
        const int took_off = g.frame();
        ASSERT_TRUE(g.step_until([&] { return vampire(g) != nullptr; }, 60));
        EXPECT_NEAR(g.frame() - took_off, 50, 1);
        EXPECT_EQ(g.rt().count(ChallengeBat::kind_number), 0);
        g.step(2);
        EXPECT_NEAR(vampire(g)->timer(ChallengeVampire::flight_timer), c.wait, 2);
    }
}

TEST(InTheLightBoard, LampsAndFencesCloseTheirTilesAndTheFencePiecesFollowTheirNeighbours) {
    Game g;
    start(g);
    EXPECT_EQ(g.rt().count(ChallengeLamp::kind_number), 2);
    EXPECT_EQ(g.rt().count(ChallengeVampire::kind_number), 1);
    int tiles = 0;
    g.rt().each(board::Tile::kind_number, [&](Entity& e) {
        ++tiles;
        EXPECT_EQ(static_cast<board::Tile&>(e).sheet, 67);
    });
    for (KindNumber k : {ChallengeLamp::kind_number, ChallengeFence::kind_number})
        g.rt().each(k, [&](Entity& e) {
            const board::Tile* t = board::tile_at(e.x, e.y);
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(t->is_closed()) << e.x << "," << e.y;
        });
    EXPECT_EQ(tiles, 42);
    // The runs: two at the left edge of row 4, two at the right edge of row 2, two inside row 7.
    struct Piece {
        double x, y, frame;
    };
    const Piece fences[] = {{64, 576, 1}, {192, 576, 2}, {576, 320, 0}, {704, 320, 1}, {192, 960, 0}, {320, 960, 2}};
    for (const Piece& p : fences) {
        SCOPED_TRACE(p.x * 10000 + p.y);
        Entity* f = g.rt().at_point(p.x, p.y, ChallengeFence::kind_number);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->image_index, p.frame);
    }
}

TEST(InTheLightLamp, ALitLampCatchesTheVampireOnceAndHeFliesOutOfItsBox) {
    Game g;
    start(g);
    ASSERT_TRUE(until_landed(g));
    under_the_lamp(g);
    const double hearts = in_the_light()->vampire_energy;
    tap_lamp(g);
    ChallengeLamp* lamp = first_lamp(g);
    EXPECT_TRUE(lamp->lit());
    g.step(1);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts - 1);
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeBat::kind_number) == 1; }, 3));
    // The cool-down covered the frame in which he still stood there.
    EXPECT_EQ(in_the_light()->vampire_energy, hearts - 1);
    auto* bat = static_cast<ChallengeBat*>(g.rt().first(ChallengeBat::kind_number));
    EXPECT_EQ(bat->near_lamp, 1);
    EXPECT_FALSE(std::fabs(bat->goal_x - lamp->x) < ChallengeBat::lamp_box_x &&
                 std::fabs(bat->goal_y - lamp->y) < ChallengeBat::lamp_box_y);
    // A second tap on the lit lamp does nothing; it goes dark after its 120 frames.
    const double lit_left = lamp->timer(0);
    tap_lamp(g);
    EXPECT_EQ(lamp->timer(0), lit_left - 1);
    ASSERT_TRUE(g.step_until([&] { return !lamp->lit(); }, 121));
}

TEST(InTheLightLamp, AJustLandedVampireLosesAHeartWithoutFlyingAndTheLampCatchesAgainAfterItsRest) {
    Game g;
    start(g);
    ASSERT_TRUE(until_landed(g));
    // Landed this frame: his flight is not armed yet.
    ChallengeVampire* v = vampire(g);
    v->set_timer(ChallengeVampire::flight_timer, -1);
    v->set_timer(ChallengeVampire::arm_timer, 30);
    under_the_lamp(g);
    const double hearts = in_the_light()->vampire_energy;
    tap_lamp(g);
    ASSERT_TRUE(g.step_until([&] { return in_the_light()->vampire_energy == hearts - 1; }, 2));
    g.step(ChallengeLamp::rest_frames - 1);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts - 1);
    EXPECT_EQ(vampire(g), v) << "he does not fly";
    g.step(2);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts - 2);
}

TEST(InTheLightLamp, AnswersTapsDuringTheIntroAndAfterTheEnd) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge06));
    tap_lamp(g);
    EXPECT_TRUE(first_lamp(g)->lit());
    ASSERT_TRUE(begin(g));
    end_now(g);
    ASSERT_EQ(the_challenge()->phase, Challenge::phase_over);
    g.step(130);
    EXPECT_FALSE(first_lamp(g)->lit());
    tap_lamp(g);
    EXPECT_TRUE(first_lamp(g)->lit());
}

TEST(InTheLightBlow, ASquashCountsOnlyWhileTheFlightIsArmed) {
    Game g;
    start(g);
    ASSERT_TRUE(until_landed(g));
    const double hearts = in_the_light()->vampire_energy;
    ChallengeVampire* v = vampire(g);
    v->set_timer(ChallengeVampire::flight_timer, 1);  // about to fly: a blow now counts nothing
    v->image_yscale = 0.8;
    g.step(1);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts);
    ASSERT_TRUE(until_landed(g));
    vampire(g)->image_yscale = 0.6;
    g.step(1);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts - 1);
    EXPECT_TRUE(g.step_until([&] { return g.rt().count(ChallengeBat::kind_number) == 1; }, 2));
}

// The hero walks into the vampire: the fight starts, his first blow lands and squashes it,
// which is a catch, and the bat that rises breaks the fight off and sends him on.
TEST(InTheLightBlow, TheHeroFightingTheVampireCatchesHimAndTheBatSendsHimOn) {
    Game g;
    start(g);
    ASSERT_TRUE(until_landed(g));
    ChallengePlayer* p = the_challenge_player();
    ChallengeVampire* v = vampire(g);
    v->set_timer(ChallengeVampire::flight_timer, 200);
    const double hearts = in_the_light()->vampire_energy;
    // His row: a road leading left into the vampire, shut to his right.
    const double row = p->y;
    for (double x : {64.0, 192.0, 320.0}) board::tile_at(x, row)->set_piece(board::straight, 0);
    board::tile_at(448, row)->set_piece(board::closed, 0);
    v->x = 192;
    v->y = row;
    ASSERT_EQ(p->x, 320);
    p->move_speed = 4;
    bool fought = false;
    for (int i = 0; i < 200 && in_the_light()->vampire_energy == hearts; ++i) {
        g.step(1);
        fought = fought || p->player_combat != 0;
    }
    EXPECT_TRUE(fought);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts - 1);
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeBat::kind_number) == 1; }, 3));
    g.step(1);
    EXPECT_EQ(p->player_combat, 0);
    EXPECT_LT(p->move_lerp, 1);
}

// The vampire landing on the hero's tile outside a fight throws him off, unharmed.
TEST(InTheLightBlow, TheHeroTouchingTheVampireOutsideAFightIsThrownOffUnharmed) {
    Game g;
    start(g);
    ASSERT_TRUE(until_landed(g));
    ChallengePlayer* p = the_challenge_player();
    const double health = progression_globals().energy;
    const double hearts = in_the_light()->vampire_energy;
    vampire(g)->x = p->x;
    vampire(g)->y = p->y;
    g.step(2);
    EXPECT_NE(p->player_kick, 0);
    EXPECT_EQ(p->player_combat, 0);
    EXPECT_EQ(progression_globals().energy, health);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts);
}

// On a board where every tile holds something rigid, the landing search gives up after its
// draws and the board's search in order, and the bat lands back where it rose.
TEST(InTheLightBat, OnAFullBoardTheLandingSearchEndsAndTheBatLandsWhereItRose) {
    Game g;
    start(g);
    g.rt().each(ChallengeVampire::kind_number, [](Entity& e) { e.destroy(); });
    g.step(1);
    g.rt().each(board::Tile::kind_number, [&](Entity& t) {
        if (!g.rt().at_point(t.x, t.y, kind::rigid)) g.rt().create<ChallengeFence>(t.x, t.y);
    });
    auto* bat = g.rt().create<ChallengeBat>(448, 704);
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(bat->goal_x, 448);
    EXPECT_EQ(bat->goal_y, 704);
    // One free tile left: the search finds it.
    g.rt().each(ChallengeFence::kind_number, [&](Entity& f) {
        if (f.x == 64 && f.y == 832) f.destroy();
    });
    g.step(1);
    auto* other = g.rt().create<ChallengeBat>(448, 704);
    EXPECT_EQ(other->goal_x, 64);
    EXPECT_EQ(other->goal_y, 832);
}

TEST(InTheLightBat, NeverLandsOnARigidTileNorInTheLampsBoxWhenItRoseNearIt) {
    Game g;
    start(g);
    const ChallengeLamp* lamp = first_lamp(g);
    for (int i = 0; i < 100; ++i) {
        auto* near = g.rt().create<ChallengeBat>(lamp->x + 128, lamp->y);
        auto* far = g.rt().create<ChallengeBat>(704, 960);
        ASSERT_EQ(near->near_lamp, 1);
        ASSERT_EQ(far->near_lamp, 0);
        for (const ChallengeBat* b : {near, far}) {
            // Nothing rigid there but the bat's own landing marker.
            for (const Entity* e : g.rt().all_at_point(b->goal_x, b->goal_y, kind::rigid))
                EXPECT_EQ(e->kind(), kind::tile_occupy);
            EXPECT_NE(board::tile_at(b->goal_x, b->goal_y), nullptr);
        }
        EXPECT_FALSE(std::fabs(near->goal_x - lamp->x) < ChallengeBat::lamp_box_x &&
                     std::fabs(near->goal_y - lamp->y) < ChallengeBat::lamp_box_y);
        near->destroy();
        far->destroy();
        g.rt().each(kind::tile_occupy, [](Entity& m) { m.destroy(); });
    }
}

TEST(InTheLightEnd, TheLastHeartWinsOneHundredAndTwentyJewelsUpToTheCap) {
    struct Case {
        double pocket, paid, banked;
    };
    const Case cases[] = {{300, 120, 0}, {950, 49, 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pocket);
        Game g;
        caravan_globals().jewels = c.pocket;
        const double deposit = caravan_globals().deposit;
        start(g);
        ASSERT_TRUE(until_landed(g));
        in_the_light()->vampire_energy = 1;
        under_the_lamp(g);
        tap_lamp(g);
        ASSERT_TRUE(g.step_until([&] { return vampire(g) == nullptr; }, 3));
        EXPECT_EQ(g.rt().count(ChallengeBat::kind_number), 0) << "no bat at the last heart";
        EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
        g.step(2);
        ASSERT_EQ(the_challenge()->phase, Challenge::phase_over);
        EXPECT_EQ(the_challenge()->reward_paid, c.paid);
        EXPECT_EQ(the_challenge()->reward_banked, c.banked);
        EXPECT_EQ(caravan_globals().jewels, c.pocket + c.paid);
        EXPECT_EQ(caravan_globals().deposit, deposit + c.banked);
        EXPECT_TRUE(worldmap_globals().challenge_list.find_index(Value(6.0)) >= 0);
    }
}

TEST(InTheLightEnd, TheClockRunningOutWithHeartsLeftLosesAndVampireAndBatVanishInSwirls) {
    Game g;
    caravan_globals().jewels = 300;
    start(g);
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeBat::kind_number) == 1; }, 25));
    g.rt().create<ChallengeVampire>(704, 960);
    const int swirls = g.rt().count(kind::vampire_transformation);
    end_now(g);
    ASSERT_EQ(the_challenge()->phase, Challenge::phase_over);
    EXPECT_EQ(g.rt().count(ChallengeVampire::kind_number), 0);
    EXPECT_EQ(g.rt().count(ChallengeBat::kind_number), 0);
    EXPECT_GE(g.rt().count(kind::vampire_transformation), swirls + 2);
    EXPECT_EQ(g.rt().count(kind_number("cursor")), 0);
    EXPECT_EQ(the_challenge()->reward_paid, 0);
    EXPECT_EQ(caravan_globals().jewels, 300);
    EXPECT_FALSE(worldmap_globals().challenge_list.find_index(Value(6.0)) >= 0);
}

// A vampire that lands while the intro box shows waits unarmed; in a lit lamp's light he
// loses a heart every 10 frames without flying.
TEST(InTheLightIntro, AnUnarmedVampireInTheLightLosesAHeartEveryTenFrames) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge06));
    ASSERT_GT(g.rt().count(MessageBox::kind_number), 0);
    g.rt().each(ChallengeVampire::kind_number, [](Entity& e) { e.destroy(); });
    ChallengeLamp* lamp = first_lamp(g);
    auto* v = g.rt().create<ChallengeVampire>(lamp->x, lamp->y + 128);
    g.step(3);
    EXPECT_FALSE(v->flight_pending());
    const double hearts = in_the_light()->vampire_energy;
    tap_lamp(g);
    ASSERT_TRUE(g.step_until([&] { return in_the_light()->vampire_energy == hearts - 1; }, 2));
    g.step(ChallengeLamp::rest_frames * 2);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts - 3);
    g.step(ChallengeLamp::rest_frames - 1);
    EXPECT_EQ(in_the_light()->vampire_energy, hearts - 3);
    EXPECT_EQ(vampire(g), v);
}

// The README's runs, as the command line plays them with --seed 3: on easy three lamp taps,
// each while the vampire stands beside the lamp, win; the begin alone loses.
constexpr const char* readme_win =
    "50 set difficulty 1\n60 goto 44\n61 wait-scene 44\n30 tap 384 891\n105 tap 576 832\n530 tap 192 192\n"
    "955 tap 576 832\n";
constexpr const char* readme_loss = "60 goto 44\n61 wait-scene 44\n30 tap 384 891\n";

TEST(InTheLightScript, TheReadmeLampTapsWinOnEasyAndTheBeginAloneLoses) {
    struct Case {
        const char* script;
        bool win;
        double jewels;
    };
    const Case cases[] = {{readme_win, true, 420}, {readme_loss, false, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        Options o;
        o.seed = 3;
        Game g(o);
        g.script(c.script);
        ASSERT_TRUE(g.step_until(
            [&] { return g.rt().scene() == scene::challenge06 && the_challenge() && the_challenge()->phase == 1; },
            2600));
        EXPECT_EQ(in_the_light()->vampire_energy <= 0, c.win);
        EXPECT_EQ(caravan_globals().jewels, c.jewels);
        EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(6.0)) >= 0, c.win);
    }
}

}  // namespace
}  // namespace pelg::challenges::test
