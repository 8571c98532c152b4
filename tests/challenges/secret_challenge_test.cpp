// The secret challenge as a player meets it: the limit worked out from the hero's walking
// speed at the intro, the board and the hero still until the begin, the burn rows that make
// the ghost laugh and strike once, the time chests that add ten seconds only while the clock
// runs, the win that pays the access amount into the bank once and never again, and the two
// endings of a run (the clock and the hero's death), of which only the first is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "board/controller.hpp"
#include "board/walker.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "challenges/secret_challenge/secret_challenge.hpp"
#include "frame/message_box.hpp"
#include "frame/text_button.hpp"
#include "ids/death_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

SecretChallenge* secret() { return dynamic_cast<SecretChallenge*>(the_challenge()); }

void start(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::secret_challenge));
    ASSERT_NE(secret(), nullptr);
    ASSERT_TRUE(begin(g));
}

TEST(SecretChallengeLimit, GivesSlowerHeroesMoreTimeByTheFormula) {
    struct Case {
        double speed;
        double seconds;
    };
    // The fifteen class ranks: noble, rogue, fighter, acolyte, trickster.
    const Case cases[] = {
        {1.9, 78}, {2, 74},   {2.1, 70},  {2.2, 66},  {2.25, 64}, {2.35, 60},           {1.6, 90},
        {1.7, 86}, {1.8, 82}, {1.85, 80}, {2.05, 72}, {2.15, 68}, {2.35 * 1.01, 59.06}, {2.35 * 1.3, 31.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(SecretChallenge::limit_for_speed(c.speed), c.seconds * 30, 1e-6);
    }
}

TEST(SecretChallengeIntro, WorksOutTheLimitFromTheHeroAndHoldsTheBoardAndTheHeroTillTheBegin) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::secret_challenge));
    board::Walker* h = board::hero();
    ASSERT_NE(h, nullptr);
    SecretChallenge* c = secret();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(frame_globals().current_room, scene::secret_challenge);
    EXPECT_EQ(h->move_speed, 0);
    ASSERT_NE(board::controller(), nullptr);
    EXPECT_EQ(board::controller()->world_speed, 0);
    // The limit shown is the one the clock gets.
    const double seconds = std::floor(c->time_limit / 30);
    EXPECT_GE(seconds, 31);
    EXPECT_LE(seconds, 90);
    bool shown = false;
    g.rt().each(MessageBox::kind_number, [&](Entity& e) {
        const std::string& t = static_cast<MessageBox&>(e).text;
        if (t.find("Time Limit: " + std::to_string(static_cast<int>(seconds)) + " seconds") != std::string::npos)
            shown = true;
    });
    EXPECT_TRUE(shown);
    ASSERT_TRUE(begin(g));
    EXPECT_GT(h->move_speed, 0);
    EXPECT_NEAR(c->time_limit, SecretChallenge::limit_for_speed(h->move_speed), 1e-6);
    EXPECT_NEAR(c->timer(Challenge::timer_clock), c->time_limit, 1);
    EXPECT_EQ(board::controller()->world_speed, 1);
    EXPECT_EQ(g.rt().count(FriendlyGhost::kind_number), 1);
    EXPECT_EQ(g.rt().count(kind_number("cursor")), 1);
}

// The win's 6420 go into the bank on the first win only; the pocket, the purse and the
// list of challenges won are left as they were.
TEST(SecretChallengePayment, AWinPaysIntoTheBankOnceAndASecondWinNothing) {
    Game g;
    worldmap_globals().secret_challenge = 0;
    caravan_globals().deposit = SecretChallenge::access_amount;
    caravan_globals().jewels = 250;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 0) {
            start(g);
        } else {
            // Entered again, as a script may: the run starts afresh.
            g.script(std::to_string(g.frame() + 1) + " goto " + std::to_string(scene::secret_challenge) + "\n");
            g.step(3);
            ASSERT_TRUE(g.step_until(
                [&] {
                    return secret() && secret()->phase == Challenge::phase_intro &&
                           g.rt().count(TextButton::kind_number) > 0 && g.rt().count(kind::fade) == 0;
                },
                600));
            ASSERT_TRUE(begin(g));
        }
        secret()->success = 1;
        end_now(g);
        EXPECT_EQ(secret()->phase, Challenge::phase_over);
        EXPECT_EQ(caravan_globals().deposit, SecretChallenge::access_amount + SecretChallenge::win_payment)
            << "paid once";
        EXPECT_EQ(caravan_globals().jewels, 250);
        EXPECT_EQ(worldmap_globals().secret_challenge, 1);
        EXPECT_EQ(worldmap_globals().challenge_list.size(), 0);
        const auto* purse = static_cast<const ChallengePurse*>(g.rt().first(ChallengePurse::kind_number));
        ASSERT_NE(purse, nullptr);
        EXPECT_EQ(purse->jewels, 250);
        EXPECT_EQ(purse->points, 0);
        EXPECT_EQ(board::controller()->world_speed, 0);
        EXPECT_EQ(board::hero()->move_speed, 0);
    }
}

TEST(SecretChallengeEnd, ALossShowsTryAgainAndPaysNothing) {
    Game g;
    caravan_globals().deposit = SecretChallenge::access_amount;
    start(g);
    end_now(g);
    EXPECT_EQ(caravan_globals().deposit, SecretChallenge::access_amount);
    EXPECT_EQ(worldmap_globals().secret_challenge, 0);
    EXPECT_EQ(g.rt().count(TextButton::kind_number), 2);
    EXPECT_EQ(g.rt().count(ChallengePurse::kind_number), 0);
}

int game_overs(Game& g) { return g.rt().count(kind::story_game_over); }

// The hero's death and the clock both end a run: whichever comes first is the ending shown,
// and the other adds no second set of buttons (nor, for a death after the end, takes the
// pocket).
TEST(SecretChallengeEnd, OfTheDeathAndTheClockOnlyTheFirstEndingIsShown) {
    {
        SCOPED_TRACE("the death first");
        Game g;
        start(g);
        progression_globals().energy = 0;
        ASSERT_TRUE(g.step_until([&] { return game_overs(g) > 0; }, 120));
        const int buttons = g.rt().count(TextButton::kind_number);
        EXPECT_EQ(buttons, 2);
        end_now(g);
        g.step(2);
        EXPECT_EQ(secret()->phase, Challenge::phase_over);
        EXPECT_EQ(g.rt().count(TextButton::kind_number), buttons);
        EXPECT_EQ(g.rt().count(MessageBox::kind_number), 0) << "no header of a second ending";
    }
    {
        SCOPED_TRACE("the clock first");
        Game g;
        start(g);
        caravan_globals().jewels = 250;
        end_now(g);
        const int buttons = g.rt().count(TextButton::kind_number);
        EXPECT_EQ(buttons, 2);
        progression_globals().energy = 0;
        g.step(120);
        EXPECT_EQ(game_overs(g), 0);
        EXPECT_EQ(g.rt().count(TextButton::kind_number), buttons);
        EXPECT_EQ(caravan_globals().jewels, 250);
    }
}

TEST(SecretChallengeGhost, ABurnRowScrollingInMakesTheGhostCastAndStrikeEachMarkOnce) {
    Game g;
    start(g);
    g.rt().each(ChallengeLightningBurn::kind_number, [](Entity& e) { e.destroy(); });
    auto* high = g.rt().create<ChallengeLightningBurn>(320, 100);  // not yet in the play area
    auto* low = g.rt().create<ChallengeLightningBurn>(192, 400);
    g.step(1);
    EXPECT_EQ(high->active, 0);
    EXPECT_EQ(low->active, 1);
    auto* ghost = static_cast<FriendlyGhost*>(g.rt().first(FriendlyGhost::kind_number));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->cast, 1);
    // The counter climbs by a tenth a frame: the strike at 3, the cast over at 6.
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(ChallengeLightning::kind_number) > 0; }, 40));
    EXPECT_TRUE(low->visible);
    EXPECT_FALSE(high->visible);
    EXPECT_EQ(g.rt().count(ChallengeLightning::kind_number), 1);
    const auto* bolt = static_cast<const ChallengeLightning*>(g.rt().first(ChallengeLightning::kind_number));
    EXPECT_EQ(bolt->length, std::ceil(400 / 128.0));
    ASSERT_TRUE(g.step_until([&] { return ghost->cast == 0; }, 40));
    EXPECT_EQ(g.rt().count(ChallengeLightning::kind_number), 0) << "a bolt lasts 20 frames";
    // A mark already struck never makes it cast again.
    g.step(5);
    EXPECT_EQ(ghost->cast, 0);
    // The ghost bobs between y 208 and 224 at x 192.
    double top = 1e9, bottom = -1e9;
    for (int i = 0; i < 40; ++i) {
        g.step(1);
        top = std::min(top, ghost->y);
        bottom = std::max(bottom, ghost->y);
        EXPECT_EQ(ghost->x, 192);
    }
    EXPECT_NEAR(top, 208, 0.5);
    EXPECT_NEAR(bottom, 224, 0.5);
}

TEST(SecretChallengeChest, AddsTenSecondsWhileTheClockRunsAndNothingAfterTheEnd) {
    struct Case {
        const char* what;
        bool after_end;
    };
    const Case cases[] = {{"running", false}, {"after the end", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        start(g);
        board::Walker* h = board::hero();
        h->move_speed = 0;
        g.rt().each(TimeChest::kind_number, [](Entity& e) { e.destroy(); });
        auto* chest = g.rt().create<TimeChest>(h->x, h->y);
        ASSERT_NE(chest, nullptr);
        if (c.after_end) end_now(g);
        const int buttons = g.rt().count(TextButton::kind_number);
        const Id id = chest->id();
        chest->x = h->x;
        chest->y = h->y;
        g.step(1);
        EXPECT_EQ(chest->active, 1) << "the hero's touch opens it";
        const double clock = secret()->timer(Challenge::timer_clock);
        ASSERT_TRUE(g.step_until([&] { return g.rt().find(id) == nullptr; }, 60));
        EXPECT_EQ(g.rt().count(TimeBonus::kind_number), 1);
        if (c.after_end) {
            EXPECT_LT(secret()->timer(Challenge::timer_clock), 1);
            g.step(3);
            EXPECT_EQ(g.rt().count(TextButton::kind_number), buttons) << "no second end window";
        } else {
            EXPECT_GT(secret()->timer(Challenge::timer_clock), clock + 250);
        }
    }
}

}  // namespace
}  // namespace pelg::challenges::test
