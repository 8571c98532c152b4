// Worms of Mudora as a player meets it: the desert road with its three resting worms and
// three sand currents, the limits by difficulty and the slow hero with no swap cursor; the
// first dive armed at the begin; a dive's eight segments launched 15 frames apart, the
// tail surfacing as a new worm 306 frames after the dive; a worm with nowhere to dive
// resting where it is; the low segments that throw the hero unharmed; the worm fought by a
// walking hero and ended by his first landed blow; the currents; the early end the frame
// after the last worm, the win's fixed 150 jewels (and the pocket's cap), the loss when the
// clock runs out with a worm left.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/tile.hpp"
#include "board/tile_occupy.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/worms/worms.hpp"
#include "frame/message_box.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

Worms* worms() { return dynamic_cast<Worms*>(the_challenge()); }

std::vector<ChallengeWormEnemy*> resting(Game& g) {
    std::vector<ChallengeWormEnemy*> out;
    g.rt().each(ChallengeWormEnemy::kind_number,
                [&](Entity& e) { out.push_back(static_cast<ChallengeWormEnemy*>(&e)); });
    return out;
}

// Holds every resting worm in its hole: no dive timer runs.
void hold_worms(Game& g) {
    for (ChallengeWormEnemy* w : resting(g)) w->set_timer(ChallengeWormEnemy::dive_timer, -1);
}

// Enters and begins the challenge with the worms held and the hero standing.
void start_still(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge09));
    ASSERT_TRUE(begin(g));
    ASSERT_NE(worms(), nullptr);
    hold_worms(g);
    the_challenge_player()->move_speed = 0;
}

// Ends a worm as the hero's landed blow does: the squash of the struck body.
void land_blow(ChallengeWormEnemy& w) { w.image_yscale = 0.8; }

// Lets one worm dive now; the dive's target.
Entity* dive_now(Game& g, ChallengeWormEnemy& w) {
    w.set_timer(ChallengeWormEnemy::dive_timer, 1);
    g.step(1);
    return g.rt().first(kind::tile_occupy);
}

TEST(WormsBoard, HoldsTheDesertRoadThreeWormsInHolesAndThreeCurrents) {
    // The rows: 38 tiles with fixed pieces.
    std::map<std::pair<int, int>, int> pieces;
    int cells = 0;
    for (std::string_view row : worms_board().rows) {
        for (char ch : row) {
            int piece = 0;
            double rotation = 0;
            if (ch == ' ') continue;
            ++cells;
            ASSERT_TRUE(cell_piece(ch, piece, rotation)) << ch;
            ++pieces[{piece, static_cast<int>(rotation)}];
        }
    }
    EXPECT_EQ(cells, 38);
    EXPECT_EQ((pieces[{board::straight, 0}]), 5);
    EXPECT_EQ((pieces[{board::straight, 90}]), 4);
    for (int r = 0; r < 360; r += 90) {
        EXPECT_EQ((pieces[{board::curve, r}]), 3) << r;
        EXPECT_EQ((pieces[{board::tee, r}]), 2) << r;
    }
    EXPECT_EQ((pieces[{board::cross, 0}]), 9);
    // The scene lays them so, with the desert's sheet; the worms' tiles open toward their
    // free neighbours as under every foe.
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge09));
    int tiles = 0;
    g.rt().each(board::Tile::kind_number, [&](Entity& e) {
        auto& t = static_cast<board::Tile&>(e);
        ++tiles;
        EXPECT_EQ(t.sheet, 71) << "the desert's tiles";
        const auto row = static_cast<std::size_t>(t.y / 128), column = static_cast<std::size_t>(t.x / 128);
        ASSERT_LT(row, worms_board().rows.size());
        int piece = 0;
        double rotation = 0;
        ASSERT_TRUE(cell_piece(worms_board().rows[row][column], piece, rotation));
        if (g.rt().at_point(t.x, t.y, ChallengeWormEnemy::kind_number)) return;
        EXPECT_EQ(t.piece_kind, piece) << t.x << "," << t.y;
        if (piece != board::cross) {
            EXPECT_EQ(t.rotation, rotation) << t.x << "," << t.y;
        }
    });
    EXPECT_EQ(tiles, 38);
    ASSERT_EQ(resting(g).size(), 3u);
    for (ChallengeWormEnemy* w : resting(g)) {
        EXPECT_NE(g.rt().at_point(w->x, w->y, ChallengeSandHole::kind_number), nullptr) << "it sits in a hole";
        EXPECT_EQ(w->energy, 1000);
        EXPECT_EQ(w->dead, 0);
        EXPECT_EQ(w->image_angle, 0);
    }
    EXPECT_EQ(g.rt().count(ChallengeSandHole::kind_number), 3);
    EXPECT_EQ(g.rt().count(ChallengeSand::kind_number), 3);
    g.rt().each(ChallengeSand::kind_number, [](Entity& e) { EXPECT_EQ(e.image_angle, 0); });
}

TEST(WormsRules, LimitsByDifficultyASlowHeroNoCursorAndTheFirstDiveArmedAtTheBegin) {
    const double limits[] = {80, 70, 60, 50};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        ASSERT_TRUE(enter_challenge(g, scene::challenge09));
        EXPECT_EQ(the_challenge()->time_limit, limits[d - 1] * 30);
        ASSERT_TRUE(begin(g));
        EXPECT_EQ(the_challenge_player()->move_speed, 2);
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 0) << "no swapping here";
        EXPECT_EQ(the_challenge()->timer(Challenge::timer_spawn), -1) << "no spawner";
        for (ChallengeWormEnemy* w : resting(g)) {
            // The begin's draw, one of 30, 60, 90 or 120 frames, has run a frame or two.
            const int left = w->timer(ChallengeWormEnemy::dive_timer);
            EXPECT_GE(left, 20);
            EXPECT_LE(left, 120);
        }
    }
}

TEST(WormsRules, ARestLastsByDifficultyAndAnUnknownDifficultyReadsAsTwo) {
    struct Case {
        double difficulty, lo, hi;
    };
    const Case cases[] = {{1, 180, 240}, {2, 120, 180}, {3, 90, 180}, {4, 60, 120}, {0, 120, 180}, {9, 120, 180}};
    Game g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        double lo = 1e9, hi = -1e9;
        for (int i = 0; i < 500; ++i) {
            const double f = ChallengeWormEnemy::rest_frames(c.difficulty);
            EXPECT_EQ(f, std::floor(f));
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

// A worm that surfaces while a window shows takes no dive: it waits, and after the end
// for good.
TEST(WormsRules, AWormSurfacingUnderAWindowWaitsWithoutADive) {
    Game g;
    start_still(g);
    end_now(g);
    ASSERT_GT(g.rt().count(MessageBox::kind_number), 0);
    auto* w = g.rt().create<ChallengeWormEnemy>(448, 832);
    ASSERT_NE(w, nullptr);
    g.step(3);
    EXPECT_EQ(w->timer(ChallengeWormEnemy::dive_timer), -1);
}

TEST(WormsDive, EightSegmentsLaunchFifteenFramesApartAndTheTailSurfacesAsANewWorm) {
    Game g;
    start_still(g);
    ChallengeWormEnemy* w = resting(g).front();
    const double hole_x = w->x, hole_y = w->y;
    Entity* target = dive_now(g, *w);
    ASSERT_NE(target, nullptr) << "the target tile is held for the landing";
    const double gx = target->x, gy = target->y;
    EXPECT_NE(board::tile_at(gx, gy), nullptr);
    EXPECT_EQ(resting(g).size(), 2u) << "the worm left without a defeat";
    EXPECT_NE(g.rt().at_point(hole_x, hole_y, ChallengeSandHole::kind_number), nullptr) << "its hole stays";
    ASSERT_EQ(g.rt().count(ChallengeWorm::kind_number), 8);
    int heads = 0, tails = 0, shown = 0;
    g.rt().each(ChallengeWorm::kind_number, [&](Entity& e) {
        auto& s = static_cast<ChallengeWorm&>(e);
        heads += s.role() == ChallengeWorm::head;
        tails += s.role() == ChallengeWorm::tail;
        shown += s.visible ? 1 : 0;
        EXPECT_EQ(s.goal_x, gx);
        EXPECT_EQ(s.goal_y, gy);
    });
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(tails, 1);
    EXPECT_EQ(shown, 1) << "only the head shows before the launches";
    // The launches, one every 15 frames from the head's: the tail's at frame 106 of the dive.
    int frames = 1;
    int launched_at_91 = 0;
    while (frames < 106) {
        g.step(1);
        ++frames;
        if (frames == 92) {
            g.rt().each(ChallengeWorm::kind_number,
                        [&](Entity& e) { launched_at_91 += static_cast<ChallengeWorm&>(e).launched != 0; });
        }
    }
    EXPECT_EQ(launched_at_91, 7);
    EXPECT_NE(g.rt().at_point(hole_x, hole_y, ChallengeSandHole::kind_number), nullptr);
    g.step(1);
    EXPECT_EQ(g.rt().at_point(hole_x, hole_y, ChallengeSandHole::kind_number), nullptr)
        << "the tail's launch closes the old hole";
    // The head lands at frame 201 with a new hole; the flight rises to about 250 pixels.
    double highest = 0;
    while (frames < 300 && g.rt().count(ChallengeWorm::kind_number) > 0) {
        g.rt().each(ChallengeWorm::kind_number,
                    [&](Entity& e) { highest = std::max(highest, static_cast<ChallengeWorm&>(e).height); });
        g.step(1);
        ++frames;
        if (frames == 202) {
            EXPECT_NE(g.rt().at_point(gx, gy, ChallengeSandHole::kind_number), nullptr);
        }
        EXPECT_EQ(resting(g).size(), 2u) << frames;
    }
    EXPECT_NEAR(highest, 250, 3);
    g.step(8);
    EXPECT_EQ(g.rt().count(ChallengeWorm::kind_number), 0);
    ASSERT_EQ(resting(g).size(), 3u) << "the tail surfaced";
    EXPECT_EQ(g.rt().count(kind::tile_occupy), 0) << "the landing freed the tile";
    EXPECT_EQ(g.rt().count(ChallengeSandHole::kind_number), 3);
    bool surfaced = false;
    for (ChallengeWormEnemy* n : resting(g)) surfaced = surfaced || (n->x == gx && n->y == gy);
    EXPECT_TRUE(surfaced);
}

// The target is drawn among the tiles with nothing solid on them; on a board whose every
// tile holds something solid the draw is bounded and the worm rests where it is, to try
// again after another rest.
TEST(WormsDive, OnAFullBoardTheWormRestsWhereItIsAndTriesAgainLater) {
    Game g;
    start_still(g);
    g.rt().each(board::Tile::kind_number, [&](Entity& t) {
        if (!g.rt().at_point(t.x, t.y, kind::rigid)) g.rt().create<board::TileOccupy>(t.x, t.y);
    });
    const int held = g.rt().count(kind::tile_occupy);
    ChallengeWormEnemy* w = resting(g).front();
    const Id id = w->id();
    w->set_timer(ChallengeWormEnemy::dive_timer, 1);
    g.step(1);
    ASSERT_NE(g.rt().find(id), nullptr) << "it stays down";
    EXPECT_EQ(g.rt().count(ChallengeWorm::kind_number), 0);
    EXPECT_EQ(g.rt().count(kind::tile_occupy), held);
    EXPECT_GE(w->timer(ChallengeWormEnemy::dive_timer), 110) << "its next try after a rest";
    // One tile freed: the next try finds it.
    Entity* free_hold = nullptr;
    g.rt().each(kind::tile_occupy, [&](Entity& e) {
        if (!free_hold && !g.rt().at_point(e.x, e.y, ChallengeWormEnemy::kind_number) &&
            !g.rt().at_point(e.x, e.y, kind::challenge_player))
            free_hold = &e;
    });
    ASSERT_NE(free_hold, nullptr);
    const double fx = free_hold->x, fy = free_hold->y;
    free_hold->destroy();
    g.step(1);
    w->set_timer(ChallengeWormEnemy::dive_timer, 1);
    g.step(1);
    EXPECT_EQ(g.rt().find(id), nullptr);
    EXPECT_EQ(g.rt().count(ChallengeWorm::kind_number), 8);
    bool aimed = true;
    g.rt().each(ChallengeWorm::kind_number, [&](Entity& e) {
        aimed = aimed && static_cast<ChallengeWorm&>(e).goal_x == fx && static_cast<ChallengeWorm&>(e).goal_y == fy;
    });
    EXPECT_TRUE(aimed);
}

// A hero who walks onto a hole within 106 frames of its dive meets the segments still
// waiting there: thrown 256 pixels without harm, and not again for 30 frames.
TEST(WormsSegments, ALowSegmentThrowsTheHeroUnharmedAndNotAgainForThirtyFrames) {
    Game g;
    start_still(g);
    ChallengeWormEnemy* w = resting(g).front();
    const double hx = w->x, hy = w->y;
    ASSERT_NE(dive_now(g, *w), nullptr);
    ChallengePlayer* p = the_challenge_player();
    const double health = g.global("energy").number();
    p->x = p->old_x = p->goal_x = hx;
    p->y = p->old_y = p->goal_y = hy;
    g.step(2);
    EXPECT_EQ(p->player_kick, 1) << "thrown by the waiting segments";
    int paused = 0;
    g.rt().each(ChallengeWorm::kind_number,
                [&](Entity& e) { paused += e.timer(ChallengeWorm::throw_timer) > 0 ? 1 : 0; });
    EXPECT_GE(paused, 1);
    EXPECT_EQ(g.global("energy").number(), health) << "no harm";
    // High in the air a segment throws no one.
    g.step(60);
    ChallengeWorm* head = nullptr;
    g.rt().each(ChallengeWorm::kind_number, [&](Entity& e) {
        auto& s = static_cast<ChallengeWorm&>(e);
        if (s.role() == ChallengeWorm::head) head = &s;
    });
    ASSERT_NE(head, nullptr);
    ASSERT_GT(head->height, ChallengeWorm::reach);
    ASSERT_EQ(p->player_kick, 0) << "he has landed";
    p->x = p->old_x = p->goal_x = head->x;
    p->y = p->old_y = p->goal_y = head->y;
    g.step(1);
    EXPECT_EQ(p->player_kick, 0);
}

// The hero walks into a resting worm and fights it: while fought it never dives, and his
// first landed blow ends it with no experience and no drops; his fight ends with it.
TEST(WormsFight, AWalkingHerosFirstLandedBlowEndsTheWormAndItNeverDivesWhileFought) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge09));
    ASSERT_TRUE(begin(g));
    hold_worms(g);
    ChallengePlayer* p = the_challenge_player();
    // From the start he walks round the bottom corner and up to the cross at (192, 704).
    ASSERT_TRUE(g.step_until([&] { return p->player_wait == 1; }, 400));
    ASSERT_NEAR(p->x, 192, 4.5);
    ASSERT_EQ(p->y, 704);
    g.tap_now(192, 576);
    ASSERT_TRUE(g.step_until([&] { return p->player_wait == 1 && std::abs(p->y - 576) < 4.5; }, 200));
    ChallengeWormEnemy* w = nullptr;
    for (ChallengeWormEnemy* r : resting(g))
        if (r->x == 320 && r->y == 576) w = r;
    ASSERT_NE(w, nullptr) << "the worm on the cross to his right";
    const Id id = w->id();
    const double experience = g.global("experience").number();
    const int pickups = g.rt().count(kind_number("jewel"));
    g.tap_now(320, 576);
    ASSERT_TRUE(g.step_until([&] { return p->player_combat != 0; }, 120));
    w->set_timer(ChallengeWormEnemy::dive_timer, 5);
    g.step(1);
    if (g.rt().find(id)) {
        EXPECT_EQ(w->timer(ChallengeWormEnemy::dive_timer), -1) << "no dive while fought";
    }
    ASSERT_TRUE(g.step_until([&] { return !g.rt().find(id); }, 900));
    EXPECT_EQ(g.rt().at_point(320, 576, ChallengeSandHole::kind_number), nullptr) << "its hole went with it";
    EXPECT_EQ(g.rt().count(ChallengeWorm::kind_number), 0) << "it never dived";
    EXPECT_EQ(p->player_combat, 0);
    EXPECT_EQ(g.global("experience").number(), experience);
    EXPECT_EQ(g.rt().count(kind_number("jewel")), pickups);
    EXPECT_EQ(resting(g).size(), 2u);
}

TEST(WormsCurrents, SpeedAHeroWithThemUpToTwiceSlowOneAgainstToAFifthAndLeaveOneAcross) {
    struct Case {
        const char* what;
        double heading, height, slowness_after;
    };
    const Case cases[] = {
        {"with it", 0, 0, 2},
        {"with it, in the air", 0, 40, 2},
        {"against it", 180, 0, 0.2},
        {"across it", 90, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start_still(g);
        Entity* sand = g.rt().first(ChallengeSand::kind_number);
        ASSERT_NE(sand, nullptr);
        ChallengePlayer* p = the_challenge_player();
        for (int i = 0; i < 80; ++i) {
            p->x = p->old_x = p->goal_x = sand->x;
            p->y = p->old_y = p->goal_y = sand->y;
            p->new_direction = c.heading;
            p->player_height = c.height;
            g.step(1);
        }
        EXPECT_NEAR(p->status_slowness, c.slowness_after, 1e-9);
    }
}

// Every worm gone, none in the air: the end comes in the next frame, a win paid the fixed
// 150 jewels whatever the score, into the pocket up to 999 and the rest into the bank.
TEST(WormsEnd, TheLastWormGoneEndsTheRunNextFrameAsAWinOfOneHundredFifty) {
    struct Case {
        double pocket, paid, banked;
    };
    const Case cases[] = {{300, 150, 0}, {900, 99, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pocket);
        Game g;
        caravan_globals().jewels = c.pocket;
        const double deposit = caravan_globals().deposit;
        start_still(g);
        std::vector<ChallengeWormEnemy*> ws = resting(g);
        ASSERT_EQ(ws.size(), 3u);
        for (std::size_t i = 0; i + 1 < ws.size(); ++i) land_blow(*ws[i]);
        g.step(3);
        EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
        EXPECT_EQ(the_challenge()->points, 0) << "the score shows 0 throughout";
        land_blow(*ws.back());
        g.step(1);
        ASSERT_EQ(g.rt().count(ChallengeWormEnemy::kind_number), 0) << "the blow's frame ends the worm";
        // The controller, stepping before the worms, sees the board empty in the next frame
        // and brings the end in the frame after.
        g.step(1);
        EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
        EXPECT_EQ(the_challenge()->timer(Challenge::timer_clock), 1);
        g.step(1);
        EXPECT_EQ(the_challenge()->phase, Challenge::phase_over);
        EXPECT_EQ(the_challenge()->reward_paid, c.paid);
        EXPECT_EQ(the_challenge()->reward_banked, c.banked);
        EXPECT_EQ(the_challenge()->points, c.paid);
        EXPECT_EQ(caravan_globals().jewels, c.pocket + c.paid);
        EXPECT_EQ(caravan_globals().deposit, deposit + c.banked);
        EXPECT_GE(worldmap_globals().challenge_list.find_index(Value(9.0)), 0);
    }
}

// The last resting worm defeated while another flies ends nothing: the flying worm counts
// until its tail lands, and the worm it makes must be defeated too.
TEST(WormsEnd, AWormInTheAirKeepsTheRunGoingUntilItLandsAndIsDefeated) {
    Game g;
    start_still(g);
    std::vector<ChallengeWormEnemy*> ws = resting(g);
    ASSERT_EQ(ws.size(), 3u);
    ASSERT_NE(dive_now(g, *ws[0]), nullptr);
    land_blow(*ws[1]);
    land_blow(*ws[2]);
    g.step(3);
    EXPECT_EQ(g.rt().count(ChallengeWormEnemy::kind_number), 0);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeWormEnemy::kind_number) == 1; }, 320));
    g.step(30);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
    hold_worms(g);
    land_blow(*resting(g).front());
    g.step(2);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
    g.step(1);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_over);
    EXPECT_EQ(the_challenge()->reward_paid, 150);
}

TEST(WormsEnd, TheClockRunningOutWithAWormLeftIsALoss) {
    Game g;
    caravan_globals().jewels = 300;
    start_still(g);
    land_blow(*resting(g).front());
    g.step(2);
    the_challenge()->set_timer(Challenge::timer_clock, 3);
    g.step(4);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_over);
    EXPECT_EQ(the_challenge()->reward_paid, 0);
    EXPECT_EQ(the_challenge()->points, 0);
    EXPECT_EQ(caravan_globals().jewels, 300);
    EXPECT_LT(worldmap_globals().challenge_list.find_index(Value(9.0)), 0);
}

// The board never scrolls: the sand the dives throw up is kept to the newest 48 pieces,
// through the run and after its end.
TEST(WormsSand, TheThrownSandKeepsToTheNewestFortyEightPieces) {
    Game g;
    start_still(g);
    g.step(2);
    std::vector<Id> made;
    for (int i = 0; i < 100; ++i)
        if (Entity* e = g.rt().create(kind::desert_sand_part, 384, 600)) made.push_back(e->id());
    ASSERT_EQ(made.size(), 100u);
    g.step(1);
    EXPECT_EQ(g.rt().count(kind::desert_sand_part), Worms::sand_cap);
    for (std::size_t i = made.size() - Worms::sand_cap; i < made.size(); ++i)
        EXPECT_NE(g.rt().find(made[i]), nullptr) << i;
    end_now(g);
    for (int i = 0; i < 20; ++i) g.rt().create(kind::desert_sand_part, 384, 600);
    g.step(1);
    EXPECT_EQ(g.rt().count(kind::desert_sand_part), Worms::sand_cap);
}

// The desert done, its challenge icon beside it is offered on the world map: a tap walks the
// figure to it and a second enters Worms of Mudora; won, its World Map button leads back.
TEST(WormsEntry, ItsWorldMapIconEntersItAndItsWorldMapButtonLeadsBack) {
    Game g;
    ASSERT_TRUE(enter_from_map(g, scene::level_desert, scene::challenge09));
    ASSERT_TRUE(begin(g));
    hold_worms(g);
    for (ChallengeWormEnemy* w : resting(g)) land_blow(*w);
    ASSERT_TRUE(g.step_until([&] { return the_challenge()->phase == Challenge::phase_over; }, 5));
    EXPECT_GE(worldmap_globals().challenge_list.find_index(Value(9.0)), 0);
    g.step(3);
    g.tap_now(384, 0.85 * g.rt().view().h);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map; }, 400));
}

}  // namespace
}  // namespace pelg::challenges::test
