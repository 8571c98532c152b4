// Fire Fight as a player meets it: the fixed 45 seconds and three hearts that stay full,
// the placed walls and ponds closing their tiles, the thrown fires that never aim near the
// hero or at a taken tile, the drops that never land on a wall or a pond (and on a board
// with no free tile give up instead of drawing for ever), the fire's growth and spread, the
// water that douses it once in ten frames, the landed fire that ends the run, the win
// at 100 points paid as the points, the ruin's walls and hearth fires as laid out, and the
// README's run in which a player lays the hero's way between the fires and wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/tile.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "challenges/fire_fight/fire_fight.hpp"
#include "frame/message_box.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/options.hpp"
#include "platform/runtime/platform.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

FireFight* fire_fight() { return dynamic_cast<FireFight*>(the_challenge()); }

// Runs Fire Fight with the hero held still and both spawners off.
void start_quiet(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge05));
    ASSERT_TRUE(begin(g));
    ASSERT_NE(fire_fight(), nullptr);
    the_challenge()->set_timer(Challenge::timer_spawn, -1);
    the_challenge()->set_timer(FireFight::timer_drop, -1);
    the_challenge_player()->move_speed = 0;
}

void remove_placed_fires(Game& g) {
    g.rt().each(ChallengeFire::kind_number, [](Entity& e) { e.destroy(); });
    g.step(1);
}

using Cell = std::pair<int, int>;  // column, row

Cell cell_of(const Entity& e) { return {static_cast<int>(e.x) / 128, static_cast<int>(e.y) / 128}; }
double centre(int k) { return 64 + 128.0 * k; }

bool closed_by_piece(Game& g, int column, int row) {
    return g.rt().at_point(centre(column), centre(row), ChallengeWall::kind_number) ||
           g.rt().at_point(centre(column), centre(row), ChallengePond::kind_number);
}

// The README's Fire Fight script: the fenced block that opens with its name.
std::string readme_fire_script() {
    std::ifstream in(std::string(PELG_SOURCE_DIR) + "/README.md");
    std::string line, script;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line == "# fire_fight.txt";
        } else if (line.starts_with("```")) {
            break;
        } else if (line.find("screenshot") == std::string::npos) {
            script += line + "\n";
        }
    }
    return script;
}

std::string box_texts(Game& g) {
    std::string texts;
    g.rt().each(MessageBox::kind_number, [&](Entity& e) { texts += static_cast<MessageBox&>(e).text + "|"; });
    return texts;
}

TEST(FireFightRules, HasFortyFiveSecondsAndThreeHeartsAndTheWallsAndPondsCloseTheirTiles) {
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        ASSERT_TRUE(enter_challenge(g, scene::challenge05));
        EXPECT_EQ(the_challenge()->time_limit, 1350);
        ASSERT_TRUE(begin(g));
        EXPECT_EQ(the_challenge_player()->move_speed, 4);
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 1);
        EXPECT_EQ(the_challenge()->energy, 3);
        EXPECT_EQ(the_challenge()->max_energy, 3);
        EXPECT_GT(g.rt().count(ChallengeWall::kind_number), 0);
        EXPECT_GT(g.rt().count(ChallengePond::kind_number), 0);
        int open_under = 0, closed_free = 0;
        g.rt().each(board::Tile::kind_number, [&](Entity& e) {
            auto& t = static_cast<board::Tile&>(e);
            const bool held = g.rt().at_point(t.x, t.y, ChallengeWall::kind_number) ||
                              g.rt().at_point(t.x, t.y, ChallengePond::kind_number);
            if (held && !t.is_closed()) ++open_under;
            if (!held && t.is_closed()) ++closed_free;
        });
        EXPECT_EQ(open_under, 0) << "walls and ponds close their tiles";
        EXPECT_EQ(closed_free, 0) << "every other tile was opened at the intro";
    }
}

TEST(FireFightFires, AThrownFireAimsAtAFreeTileAwayFromTheHeroAndTheSpawnerWaitsLongerEarly) {
    Game g;
    start_quiet(g);
    remove_placed_fires(g);
    ChallengePlayer* p = the_challenge_player();
    for (int i = 0; i < 200; ++i) {
        double x = 0, y = 0;
        if (!FireFight::fire_goal(x, y)) continue;
        EXPECT_GT(std::hypot(x - p->x, y - p->y), FireFight::hero_distance);
        EXPECT_EQ(g.rt().at_point(x, y, ChallengeWall::kind_number), nullptr);
        EXPECT_EQ(g.rt().at_point(x, y, ChallengePond::kind_number), nullptr);
    }
    // 7 frames for each second left, at least 60.
    the_challenge()->set_timer(Challenge::timer_clock, 900);
    the_challenge()->set_timer(Challenge::timer_spawn, 1);
    g.step(1);
    EXPECT_NEAR(the_challenge()->timer(Challenge::timer_spawn), 7 * 899 / 30.0, 1);
    the_challenge()->set_timer(Challenge::timer_clock, 200);
    the_challenge()->set_timer(Challenge::timer_spawn, 1);
    g.step(1);
    EXPECT_EQ(the_challenge()->timer(Challenge::timer_spawn), 60);
}

// With every tile taken by a fire no thrown fire finds a goal in its 30 draws: it goes at once.
TEST(FireFightFires, OnABoardFullOfFiresAThrownFireFindsNoGoalAndGoes) {
    Game g;
    start_quiet(g);
    g.rt().each(board::Tile::kind_number, [&](Entity& t) {
        if (!g.rt().at_point(t.x, t.y, ChallengeFire::kind_number)) g.rt().create<ChallengeFire>(t.x, t.y);
    });
    const int before = g.rt().count(ChallengeFire::kind_number);
    double x = 0, y = 0;
    EXPECT_FALSE(FireFight::fire_goal(x, y));
    the_challenge()->set_timer(Challenge::timer_spawn, 1);
    g.step(1);
    EXPECT_EQ(g.rt().count(ChallengeFire::kind_number), before);
}

TEST(FireFightDrops, ComeFasterAsTheClockRunsDownAndLessOftenOnHarderDifficulties) {
    struct Case {
        double difficulty, frames_left, gap;
    };
    const Case cases[] = {{1, 30, 16}, {2, 30, 18}, {3, 30, 20}, {4, 30, 22}, {2, 600, 28}, {1, 1350, 58.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty * 10000 + c.frames_left);
        EXPECT_NEAR(FireFight::drop_gap(c.difficulty, c.frames_left), c.gap, 1e-9);
    }
}

// A whole run's drops, the first 40 frames after the begin and then ever faster: 52 on easy
// (260 points offered against the 100 needed), 48, 44 and 40 on the harder difficulties, about
// two in five of them in the last 12 seconds.
TEST(FireFightDrops, AWholeRunOffersFewerJewelsOnHarderDifficulties) {
    struct Case {
        int difficulty, drops, late;
    };
    const Case cases[] = {{1, 52, 22}, {2, 48, 20}, {3, 44, 18}, {4, 40, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Game g;
        settings_globals().difficulty = c.difficulty;
        ASSERT_TRUE(enter_challenge(g, scene::challenge05));
        ASSERT_TRUE(begin(g));
        // No fires and the hero out of the way: every drop stays where it fell.
        the_challenge()->set_timer(Challenge::timer_spawn, -1);
        remove_placed_fires(g);
        the_challenge_player()->destroy();
        Challenge* ch = the_challenge();
        int drops = 0, late = 0, seen = 0;
        const bool over = g.step_until(
            [&] {
                if (ch->phase == Challenge::phase_over) return true;
                const int now = g.rt().count(ChallengeDropJewel::kind_number);
                if (now > seen) {
                    drops += now - seen;
                    if (ch->timer(Challenge::timer_clock) <= 12 * 30) late += now - seen;
                }
                seen = now;
                return false;
            },
            1400);
        ASSERT_TRUE(over);
        EXPECT_EQ(drops, c.drops);
        EXPECT_EQ(late, c.late);
    }
}

TEST(FireFightDrops, NeverLandOnAWallOrAPondAndFallWithinTwentyFourPixelsOfTheirTile) {
    Game g;
    start_quiet(g);
    for (int i = 0; i < 60; ++i) {
        the_challenge()->set_timer(FireFight::timer_drop, 1);
        g.step(1);
    }
    int drops = 0;
    g.rt().each(ChallengeDropJewel::kind_number, [&](Entity& j) {
        ++drops;
        const board::Tile* t =
            board::tile_at(std::round(j.x / 128 - 0.5) * 128 + 64, std::round(j.y / 128 - 0.5) * 128 + 64);
        ASSERT_NE(t, nullptr);
        EXPECT_LE(std::abs(j.x - t->x), 24);
        EXPECT_LE(std::abs(j.y - t->y), 24);
        EXPECT_EQ(g.rt().at_point(t->x, t->y, ChallengeWall::kind_number), nullptr);
        EXPECT_EQ(g.rt().at_point(t->x, t->y, ChallengePond::kind_number), nullptr);
    });
    EXPECT_GT(drops, 30);
}

// A board whose every tile holds a pond has no place for a drop: the search stops after its
// bound and the order of the board, no jewel comes and the drops stay armed.
TEST(FireFightDrops, OnABoardFullOfPondsTheSearchGivesUpAndNoJewelDrops) {
    Game g;
    start_quiet(g);
    g.rt().each(board::Tile::kind_number, [&](Entity& t) {
        if (!g.rt().at_point(t.x, t.y, ChallengePond::kind_number) &&
            !g.rt().at_point(t.x, t.y, ChallengeWall::kind_number))
            g.rt().create<ChallengePond>(t.x, t.y);
    });
    g.step(1);
    double x = 0, y = 0;
    EXPECT_FALSE(FireFight::drop_place(x, y));
    the_challenge()->set_timer(FireFight::timer_drop, 1);
    g.step(1);
    EXPECT_EQ(g.rt().count(ChallengeDropJewel::kind_number), 0);
    EXPECT_GT(the_challenge()->timer(FireFight::timer_drop), 0);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_running);
}

TEST(FireFightFires, GrowWhileInputIsOnAndABlazeSpreadsToANeighbourTile) {
    Game g;
    start_quiet(g);
    remove_placed_fires(g);
    auto* f = g.rt().create<ChallengeFire>(576, 320);
    const Id id = f->id();
    g.step(51);
    ASSERT_TRUE(f->landed());
    f->set_timer(ChallengeFire::growth_timer, 1);
    g.step(1);
    EXPECT_EQ(f->growth, 1);
    EXPECT_GE(f->timer(ChallengeFire::growth_timer), 149);
    EXPECT_LE(f->timer(ChallengeFire::growth_timer), 210);
    f->growth = 2;
    f->set_timer(ChallengeFire::growth_timer, 1);
    g.step(1);
    ASSERT_EQ(g.rt().count(ChallengeFire::kind_number), 2);
    ChallengeFire* child = nullptr;
    g.rt().each(ChallengeFire::kind_number, [&](Entity& e) {
        if (e.id() != id) child = static_cast<ChallengeFire*>(&e);
    });
    ASSERT_NE(child, nullptr);
    EXPECT_NEAR(std::max(std::abs(child->goal_x - 576), std::abs(child->goal_y - 320)), 128, 0.5);
    EXPECT_EQ(child->z_speed, 5 - 0.2);
    // With input off a fire neither grows nor spreads.
    input_globals().control = 0;
    f->set_timer(ChallengeFire::growth_timer, 1);
    g.step(1);
    EXPECT_EQ(g.rt().count(ChallengeFire::kind_number), 2);
}

// A splash on the ground takes one stage off a fire and is spent; within the fire's 10-frame
// guard a splash is spent without effect; at stage 0 a splash puts it out.
TEST(FireFightWater, DousesAFireOneStageAtATimeWithTenFramesBetween) {
    Game g;
    start_quiet(g);
    remove_placed_fires(g);
    auto* f = g.rt().create<ChallengeFire>(576, 320);
    f->growth = 2;
    const Id id = f->id();
    g.step(51);
    auto splash = [&] {
        auto* w = g.rt().create<ChallengeWater>(576, 320);
        w->speed = 0;
        w->z_speed = -1;
        g.step(1);
    };
    splash();
    EXPECT_EQ(f->growth, 1);
    EXPECT_EQ(g.rt().count(ChallengeWater::kind_number), 0);
    splash();
    EXPECT_EQ(f->growth, 1) << "the guard holds";
    g.step(10);
    splash();
    EXPECT_EQ(f->growth, 0);
    g.step(10);
    splash();
    EXPECT_EQ(g.rt().find(id), nullptr);
}

TEST(FireFightWater, APondThrowsThreeSplashesAndRipplesOnlyWhenItsSoundIsNotPlaying) {
    Game g;
    start_quiet(g);
    ChallengePond* pond = nullptr;
    g.rt().each(ChallengePond::kind_number, [&](Entity& e) {
        if (!pond) pond = static_cast<ChallengePond*>(&e);
    });
    ASSERT_NE(pond, nullptr);
    const double px = pond->x, py = pond->y;
    g.tap_now(px, py);
    g.step(1);
    EXPECT_EQ(g.rt().count(ChallengeWater::kind_number), 3);
    EXPECT_EQ(pond->touched, 1);
    EXPECT_EQ(pond->timer(0), 60);
    g.step(5);
    mixer().clear_log();
    g.tap_now(px, py);
    g.step(1);
    EXPECT_EQ(g.rt().count(ChallengeWater::kind_number), 6);
    int splashes = 0;
    for (const audio::PlayRecord& r : mixer().log()) splashes += r.name == "sfx_water_splash" ? 1 : 0;
    EXPECT_EQ(splashes, 0) << "no new sound while it plays";
    EXPECT_LT(pond->timer(0), 60) << "no new ripple";
}

TEST(FireFightFires, OnlyALandedFireEndsTheRunWithThePointsSoFarAndTheHeartsStayFull) {
    struct Case {
        const char* what;
        int frames_before_touch;
        bool ends;
    };
    const Case cases[] = {{"in flight", 10, false}, {"landed", 51, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start_quiet(g);
        remove_placed_fires(g);
        ChallengePlayer* p = the_challenge_player();
        // It glides in place on a far tile, then is set onto the hero's place as it stands.
        auto* f = g.rt().create<ChallengeFire>(576, 320);
        const Id id = f->id();
        g.step(c.frames_before_touch);
        ASSERT_NE(g.rt().find(id), nullptr);
        f->x = f->x_start = f->goal_x = p->x;
        f->y = f->y_start = f->goal_y = p->y;
        the_challenge()->points = 40;
        g.step(2);
        EXPECT_EQ(the_challenge()->phase == Challenge::phase_over, c.ends);
        EXPECT_EQ(g.rt().find(id) == nullptr, c.ends) << "a fire that strikes the hero goes";
        EXPECT_EQ(the_challenge()->energy, 3);
    }
}

TEST(FireFightRules, AHundredPointsWinAndPayThePointsUpToThePocketsCap) {
    struct Case {
        double points, pocket;
        bool win;
        double after, banked;
    };
    const Case cases[] = {{100, 300, true, 400, 0}, {99, 300, false, 300, 0}, {120, 950, true, 999, 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        Game g;
        start_quiet(g);
        caravan_globals().jewels = c.pocket;
        caravan_globals().deposit = 0;
        worldmap_globals().challenge_list.clear();
        the_challenge()->points = c.points;
        end_now(g);
        EXPECT_EQ(caravan_globals().jewels, c.after);
        EXPECT_EQ(caravan_globals().deposit, c.banked);
        EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(5.0)) >= 0, c.win);
        EXPECT_EQ(g.rt().count(ChallengeDropJewel::kind_number), 0);
    }
}

// The ponds answer taps whatever the input lock: during the intro they already throw water.
TEST(FireFightWater, APondThrowsWaterDuringTheIntroToo) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge05));
    ASSERT_EQ(input_globals().control, 0);
    ChallengePond* pond = nullptr;
    g.rt().each(ChallengePond::kind_number, [&](Entity& e) {
        if (!pond) pond = static_cast<ChallengePond*>(&e);
    });
    ASSERT_NE(pond, nullptr);
    g.tap_now(pond->x, pond->y);
    g.step(1);
    EXPECT_EQ(g.rt().count(ChallengeWater::kind_number), 3);
    EXPECT_EQ(the_challenge()->phase, Challenge::phase_intro);
}

// The ruin's walls take the frames of their list and the placed fires the stages of theirs, in the
// order they stand on the board (row by row from the top, each row from the left).
TEST(FireFightLayout, ThePlacedWallsAndFiresTakeTheirFramesAndStagesInPlacementOrder) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge05));
    std::vector<std::pair<Cell, double>> walls, fires;
    g.rt().each(ChallengeWall::kind_number, [&](Entity& e) { walls.push_back({cell_of(e), e.image_index}); });
    g.rt().each(ChallengeFire::kind_number, [&](Entity& e) {
        fires.push_back({cell_of(e), static_cast<ChallengeFire&>(e).growth});
    });
    auto in_board_order = [](const auto& a, const auto& b) {
        return a.first.second != b.first.second ? a.first.second < b.first.second : a.first.first < b.first.first;
    };
    std::sort(walls.begin(), walls.end(), in_board_order);
    std::sort(fires.begin(), fires.end(), in_board_order);
    const double frames[] = {6, 4, 6, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                             4, 4, 4, 4, 4, 1, 2, 2, 2, 2, 3, 4, 4, 4, 4, 5, 6, 6};
    const double stages[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 0, 1, 1, 0, 1};
    ASSERT_FALSE(walls.empty());
    ASSERT_FALSE(fires.empty());
    ASSERT_LE(walls.size(), std::size(frames));
    ASSERT_LE(fires.size(), std::size(stages));
    for (std::size_t i = 0; i < walls.size(); ++i) EXPECT_EQ(walls[i].second, frames[i]) << "wall " << i;
    for (std::size_t i = 0; i < fires.size(); ++i) EXPECT_EQ(fires[i].second, stages[i]) << "fire " << i;
}

// Each placed fire burns in a hearth of the ruin: the hero can never step onto it (its four
// sides are walls, ponds or the board's edge), and of its eight neighbours only one, the
// hearth's mouth, is open floor, with a pond beside it from which water reaches it. Its spreads
// go out on the walls and ponds or land in the mouth, never anywhere else.
TEST(FireFightLayout, APlacedFireSpreadsOnlyIntoItsHearthsMouthBesideAPond) {
    Game g;
    start_quiet(g);
    std::vector<Cell> hearths;
    g.rt().each(ChallengeFire::kind_number, [&](Entity& e) { hearths.push_back(cell_of(e)); });
    ASSERT_GE(hearths.size(), 2u);
    auto on_board = [](int c, int r) { return c >= 0 && c < 6 && r >= 1 && r <= 7; };
    for (const auto& [c, r] : hearths) {
        SCOPED_TRACE(testing::Message() << "fire at column " << c << ", row " << r);
        std::vector<Cell> open;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) {
                if ((dc == 0 && dr == 0) || !on_board(c + dc, r + dr)) continue;
                const bool closed = closed_by_piece(g, c + dc, r + dr);
                if (dc == 0 || dr == 0) {
                    EXPECT_TRUE(closed) << "a side open toward " << dc << "," << dr;
                }
                if (!closed) open.push_back({c + dc, r + dr});
            }
        ASSERT_EQ(open.size(), 1u) << "one mouth";
        const Cell mouth = open[0];
        bool pond_beside = false;
        for (int side = 0; side < 4; ++side) {
            const int pc = mouth.first + (side == 0) - (side == 2), pr = mouth.second + (side == 3) - (side == 1);
            pond_beside |= on_board(pc, pr) && g.rt().at_point(centre(pc), centre(pr), ChallengePond::kind_number);
        }
        EXPECT_TRUE(pond_beside) << "a pond beside the mouth";
    }
    // Thirty spreads of each: every new fire goes out where it lands or burns in the mouth.
    remove_placed_fires(g);
    for (const auto& [c, r] : hearths) {
        SCOPED_TRACE(testing::Message() << "fire at column " << c << ", row " << r);
        auto* f = g.rt().create<ChallengeFire>(centre(c), centre(r));
        f->growth = 2;
        const Id id = f->id();
        g.step(51);
        ASSERT_NE(g.rt().find(id), nullptr);
        std::set<Cell> landed;
        int out = 0;
        for (int i = 0; i < 30; ++i) {
            f->set_timer(ChallengeFire::growth_timer, 1);
            g.step(52);
            bool burns = false;
            g.rt().each(ChallengeFire::kind_number, [&](Entity& e) {
                if (e.id() == id) return;
                landed.insert(cell_of(e));
                burns = true;
                e.destroy();
            });
            out += burns ? 0 : 1;
            g.step(1);
        }
        EXPECT_LE(landed.size(), 1u);
        EXPECT_GT(out, 0) << "most go out on the walls and ponds";
        f->destroy();
        g.step(1);
    }
}

// The README's run as a player plays it, from the main menu with seed 3 on easy: the begin, swaps
// that lay the hero's way between the fires, taps that pick his turns and taps on the ponds that
// put out the fires beside them. He gathers the hundred points, the run is won and pays the pocket.
TEST(FireFightPlay, TheReadmeRunLaysTheHerosWayBetweenTheFiresAndWins) {
    const std::string script = readme_fire_script();
    ASSERT_NE(script.find("goto 43"), std::string::npos) << script;
    ASSERT_NE(script.find("drag"), std::string::npos);
    EXPECT_EQ(script.find("create"), std::string::npos) << "a player makes nothing";
    std::string fields;  // every `set` but the difficulty's is a field set
    for (std::size_t at = script.find(" set "); at != std::string::npos; at = script.find(" set ", at + 1))
        if (script.compare(at, 17, " set difficulty 1") != 0) fields += script.substr(at, 20) + "|";
    EXPECT_EQ(fields, "") << "a player sets nothing but the difficulty";
    Options o;
    o.seed = 3;
    Game g(o);
    worldmap_globals().challenge_list.clear();
    g.script(script);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::challenge05 && the_challenge(); }, 400));
    const double pocket = caravan_globals().jewels;
    Challenge* c = the_challenge();
    ASSERT_TRUE(g.step_until([&] { return c->phase == Challenge::phase_over; }, 2000));
    EXPECT_GE(c->points, FireFight::target);
    EXPECT_NE(box_texts(g).find("You did it!"), std::string::npos) << box_texts(g);
    EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(5.0)), 0);
    EXPECT_EQ(caravan_globals().jewels, pocket + c->points) << "the reward is in the pocket";
}

}  // namespace
}  // namespace pelg::challenges::test
