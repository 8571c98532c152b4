// Ice Skating as a player meets it: the limits by difficulty, the board's twelve fixed
// pieces round its lake, the lake cells' shores, the big jewels dropping onto the ice ever
// faster (20, 19, 18 or 17 in a run, the last too late to take), swaps refused on the lake,
// the hero sliding across it, the win at 150 points, and the README's run in which a player
// steers him onto the ice by swaps and wins.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/tile.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "challenges/ice_skating/ice_skating.hpp"
#include "frame/message_box.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/options.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"
#include "support/script_runs.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

void start_quiet(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge10));
    ASSERT_TRUE(begin(g));
    the_challenge()->set_timer(Challenge::timer_spawn, -1);
    the_challenge_player()->move_speed = 0;
}

std::string box_texts(Game& g) {
    std::string texts;
    g.rt().each(MessageBox::kind_number, [&](Entity& e) { texts += static_cast<MessageBox&>(e).text + "|"; });
    return texts;
}

board::Openings openings_at(int column, int row) {
    const board::Tile* t = board::tile_at(64 + 128.0 * column, 64 + 128.0 * row);
    return t ? t->openings() : board::Openings{};
}

ChallengeLake* lake_at(Game& g, int column, int row) {
    return static_cast<ChallengeLake*>(
        g.rt().at_point(64 + 128.0 * column, 64 + 128.0 * row, ChallengeLake::kind_number));
}

TEST(IceSkatingRules, TheLimitShrinksWithTheDifficulty) {
    const double seconds[] = {80, 70, 60, 55};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        ASSERT_TRUE(enter_challenge(g, scene::challenge10));
        EXPECT_EQ(the_challenge()->time_limit, seconds[d - 1] * 30);
    }
}

// Twelve placed pieces: ten straights at rotation 0, a tee at 90 and one at 270; in the
// scene each of those cells holds its piece, and the lake holds twelve cells.
TEST(IceSkatingBoard, TwelveFixedPiecesLieRoundALakeOfTwelveCells) {
    int straights = 0, tee90 = 0, tee270 = 0, others = 0;
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge10));
    const BoardLayout& b = ice_skating_board();
    for (std::size_t r = 0; r < b.rows.size(); ++r) {
        for (std::size_t c = 0; c < b.rows[r].size(); ++c) {
            int piece = 0;
            double rotation = 0;
            if (!cell_piece(b.rows[r][c], piece, rotation)) continue;
            if (piece == board::straight && rotation == 0) ++straights;
            else if (piece == board::tee && rotation == 90) ++tee90;
            else if (piece == board::tee && rotation == 270) ++tee270;
            else ++others;
            const board::Tile* t = board::tile_at(64 + 128.0 * c, 64 + 128.0 * r);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->piece_kind, piece);
            EXPECT_EQ(t->rotation, rotation);
        }
    }
    EXPECT_EQ(straights, 10);
    EXPECT_EQ(tee90, 1);
    EXPECT_EQ(tee270, 1);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(g.rt().count(ChallengeLake::kind_number), 12);
    g.rt().each(ChallengeLake::kind_number, [&](Entity& e) {
        const auto& l = static_cast<ChallengeLake&>(e);
        EXPECT_EQ(l.openings(), (board::Openings{true, true, true, true}));
        EXPECT_EQ(board::tile_at(l.x, l.y), &l) << "no ordinary tile under a lake cell";
    });
    ASSERT_TRUE(begin(g));
    EXPECT_EQ(the_challenge_player()->move_speed, 3.5);
}

// The shores of the scene's lake (three rows by four) and of lakes laid by the test.
TEST(IceSkatingLake, EachCellShowsTheCornersAndEdgesOfItsShore) {
    using Flags = std::array<double, 8>;
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge10));
    EXPECT_EQ(lake_at(g, 2, 4)->shore, Flags{}) << "inside: only the ice";
    EXPECT_EQ(lake_at(g, 1, 3)->shore, (Flags{0, 0, 0, 1, 0, 0, 0, 0})) << "the upper left corner";
    EXPECT_EQ(lake_at(g, 2, 3)->shore, (Flags{0, 0, 1, 0, 0, 0, 0, 0})) << "the upper edge";
    EXPECT_EQ(lake_at(g, 4, 4)->shore, (Flags{1, 0, 0, 0, 0, 0, 0, 0})) << "the right edge";
    EXPECT_EQ(lake_at(g, 4, 5)->shore, (Flags{0, 0, 0, 0, 0, 0, 0, 1})) << "the lower right corner";

    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> cells;  // the first is the one looked at
        Flags flags;
    };
    const Case cases[] = {
        {"a single cell: four corners, no edge", {{0, 0}}, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"the left end of a row strip: its two left corners", {{0, 0}, {1, 0}, {2, 0}}, {0, 0, 0, 1, 0, 1, 0, 0}},
        {"the middle of a row strip: both edges meet nothing", {{1, 0}, {0, 0}, {2, 0}}, {0, 0, 1, 0, 0, 0, 1, 0}},
        {"the top of a column strip: its two upper corners", {{0, 0}, {0, 1}}, {0, 1, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ChallengeLake*> made;
        for (const auto& cell : c.cells)
            made.push_back(g.rt().create<ChallengeLake>(3000 + 128.0 * cell[0], 3000 + 128.0 * cell[1]));
        g.step(2);
        EXPECT_EQ(made[0]->shore, c.flags);
        for (ChallengeLake* l : made) l->destroy();
        g.step(1);
    }
}

// Drops: the first 30 frames after the begin, then ever faster, all onto the lake with the
// big jewel's look; a run sees 20, 19, 18 or 17, and the last comes too late to be taken.
TEST(IceSkatingDrops, ARunSeesTwentyNineteenEighteenOrSeventeenDropsOntoTheIce) {
    const int drops[] = {20, 19, 18, 17};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        ASSERT_TRUE(enter_challenge(g, scene::challenge10));
        ASSERT_TRUE(begin(g));
        ChallengePlayer* p = the_challenge_player();
        p->move_speed = 0;
        p->x = -500;  // he takes none
        Challenge* c = the_challenge();
        ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeDropJewel::kind_number) > 0; }, 40));
        EXPECT_EQ(c->timer(Challenge::timer_clock), c->time_limit - 30);
        const int first_gap = c->timer(Challenge::timer_spawn);
        EXPECT_NEAR(first_gap, 4 * (c->time_limit / 30 - 1), 1);
        ASSERT_TRUE(g.step_until([&] { return c->timer(Challenge::timer_clock) <= 1; }, 3000));
        EXPECT_EQ(g.rt().count(ChallengeDropJewel::kind_number), drops[d - 1]);
        const double worth = ChallengeDropJewel::big_worth;
        g.rt().each(ChallengeDropJewel::kind_number, [&](Entity& e) {
            auto& j = static_cast<ChallengeDropJewel&>(e);
            EXPECT_EQ(j.worth(), worth);
            const Entity* cell = g.rt().nearest(j.x, j.y, ChallengeLake::kind_number);
            ASSERT_NE(cell, nullptr);
            EXPECT_LE(std::abs(j.x - cell->x), 24);
            EXPECT_LE(std::abs(j.y - cell->y), 24);
        });
        double lowest_last = 0;
        g.rt().each(ChallengeDropJewel::kind_number, [&](Entity& e) {
            lowest_last = std::max(lowest_last, static_cast<ChallengeDropJewel&>(e).height);
        });
        EXPECT_GE(lowest_last, ChallengeDropJewel::reach_height) << "the last drop is still out of reach";
        g.step(2);
        EXPECT_EQ(g.rt().count(ChallengeDropJewel::kind_number), 0) << "the end removes the jewels";
        EXPECT_EQ(c->timer(Challenge::timer_spawn), -1);
    }
}

TEST(IceSkatingDrops, DropsComeEveryFourTimesTheSecondsLeftAndAtLeastEveryTwoSeconds) {
    struct Case {
        double seconds_left, gap;
    };
    const Case cases[] = {{79, 316}, {54, 216}, {16, 64}, {15, 60}, {5, 60}, {0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds_left);
        EXPECT_EQ(IceSkating::drop_gap(c.seconds_left * 30), c.gap);
    }
}

// A tap on a lake cell picks nothing up; a drag from a tile onto the lake or from the lake
// onto a tile swaps nothing.
TEST(IceSkatingLake, NoSwapPicksUpALakeCellOrDropsATileOntoOne) {
    Game g;
    start_quiet(g);
    const board::Tile* above = board::tile_at(320, 320);
    ASSERT_NE(above, nullptr);
    ChallengeLake* ice = lake_at(g, 2, 3);
    struct Drag {
        const char* what;
        int x1, y1, x2, y2;
    };
    const Drag drags[] = {{"a tile onto the lake", 320, 320, 320, 448},
                          {"the lake onto a tile", 320, 448, 320, 320},
                          {"the lake onto the lake", 320, 448, 448, 448},
                          {"a tap on the lake", 320, 448, 320, 448}};
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        g.script(std::to_string(g.frame() + 1) + " drag " + std::to_string(d.x1) + " " + std::to_string(d.y1) + " " +
                 std::to_string(d.x2) + " " + std::to_string(d.y2) + " 6\n");
        g.step(40);
        EXPECT_EQ(board::tile_at(320, 320), above);
        EXPECT_EQ(above->y, 320);
        EXPECT_EQ(lake_at(g, 2, 3), ice);
        EXPECT_EQ(ice->x, 320);
        EXPECT_EQ(ice->y, 448);
    }
    // An ordinary swap beside the lake still works.
    const board::Tile* left = board::tile_at(64, 192);
    const board::Tile* right = board::tile_at(192, 192);
    g.script(std::to_string(g.frame() + 1) + " drag 64 192 192 192 6\n");
    g.step(40);
    EXPECT_EQ(board::tile_at(64, 192), right);
    EXPECT_EQ(board::tile_at(192, 192), left);
}

// On the ice the hero slides straight on: set going right on the lake's middle row he
// crosses it without a stop and is off the ice at its far side.
TEST(IceSkatingLake, TheHeroSlidesStraightAcrossTheIce) {
    Game g;
    start_quiet(g);
    ChallengePlayer* p = the_challenge_player();
    p->x = p->goal_x = p->old_x = 192;
    p->y = p->goal_y = p->old_y = 576;
    p->new_direction = 0;
    p->move_lerp = 1;
    p->player_wait = 0;
    p->player_walk = 1;
    p->move_speed = 3.5;
    double y_min = p->y, y_max = p->y;
    bool iced = false;
    const bool crossed = g.step_until(
        [&] {
            y_min = std::min(y_min, p->y);
            y_max = std::max(y_max, p->y);
            iced = iced || p->player_ice == 1;
            return p->x >= 704;
        },
        200);
    EXPECT_TRUE(crossed) << p->x;
    EXPECT_TRUE(iced);
    EXPECT_EQ(y_min, 576);
    EXPECT_EQ(y_max, 576);
}

// Eight big jewels (160) win and pay 160; seven (140) lose and pay nothing.
TEST(IceSkatingEnd, EightBigJewelsWinAndSevenLose) {
    for (int jewels : {8, 7}) {
        SCOPED_TRACE(jewels);
        Game g;
        start_quiet(g);
        caravan_globals().jewels = 900;
        caravan_globals().deposit = 0;
        worldmap_globals().challenge_list.clear();
        ChallengePlayer* p = the_challenge_player();
        for (int i = 0; i < jewels; ++i) {
            auto* j = g.rt().create<ChallengeDropJewel>(p->x, p->y);
            j->make_big();
            const Id id = j->id();
            ASSERT_TRUE(g.step_until([&] { return g.rt().find(id) == nullptr; }, 80));
        }
        EXPECT_EQ(the_challenge()->points, 20.0 * jewels);
        end_now(g);
        const std::string texts = box_texts(g);
        if (jewels == 8) {
            EXPECT_NE(texts.find("Jewels Collected: 160"), std::string::npos) << texts;
            EXPECT_EQ(caravan_globals().jewels, 999);
            EXPECT_EQ(caravan_globals().deposit, 61);
            EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(10.0)), 0);
        } else {
            EXPECT_NE(texts.find("Challenge failed..."), std::string::npos) << texts;
            EXPECT_EQ(caravan_globals().jewels, 900);
            EXPECT_EQ(worldmap_globals().challenge_list.size(), 0);
        }
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 0);
    }
}

// The README's run as a player plays it, from the main menu with seed 3: the begin, five
// swaps that turn the lane's left end down the board's edge onto the lake and lead the hero
// round its lower rows, and taps at the crossing where he then waits. He slides along all
// three rows of the ice, and the jewels he takes there win the run and pay the pocket.
TEST(IceSkatingPlay, TheReadmeRunSteersTheHeroOntoTheIceByTheSwapsAndWins) {
    const std::string script = pelg::test::readme_script("Ice Skating (scene 48)", true);
    ASSERT_NE(script.find("goto 48"), std::string::npos) << script;
    ASSERT_NE(script.find("drag"), std::string::npos);
    EXPECT_EQ(script.find("create"), std::string::npos) << "a player makes nothing";
    EXPECT_EQ(script.find(" set "), std::string::npos) << "a player sets no field";
    Options o;
    o.seed = 3;
    Game g(o);
    g.script(script);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::challenge10 && the_challenge(); }, 400));
    g.step(3);
    // The random pieces the swaps bring in, as seed 3 deals them: a changed deal says so here
    // rather than as a lost run.
    using O = board::Openings;
    EXPECT_EQ(openings_at(0, 1), (O{.right = true, .down = true})) << "the curve for the lane's left end";
    EXPECT_EQ(openings_at(2, 1), (O{true, true, true, true})) << "the crossing for the lake's left shore";
    EXPECT_EQ(openings_at(5, 6), (O{.up = true, .down = true})) << "the straight for the board's left edge";
    EXPECT_EQ(openings_at(0, 5), O{}) << "the closed tile under the left tee";
    EXPECT_EQ(openings_at(5, 5), (O{.up = true, .left = true, .down = true})) << "the way off the lake's right end";
    const double pocket = caravan_globals().jewels;
    Challenge* c = the_challenge();

    std::set<int> rows_slid;
    const bool over = g.step_until(
        [&] {
            if (const ChallengePlayer* p = the_challenge_player(); p && p->player_ice == 1)
                rows_slid.insert(static_cast<int>(p->y / 128));
            return c->phase == Challenge::phase_over;
        },
        3000);
    ASSERT_TRUE(over);
    EXPECT_EQ(rows_slid, (std::set<int>{3, 4, 5})) << "he slides along each row of the lake";
    EXPECT_GE(c->points, 150);
    EXPECT_NE(box_texts(g).find("You did it!"), std::string::npos) << box_texts(g);
    EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(10.0)), 0);
    EXPECT_EQ(caravan_globals().jewels, pocket + c->points) << "the reward is in the pocket";
    EXPECT_EQ(caravan_globals().deposit, 0);
}

}  // namespace
}  // namespace pelg::challenges::test
