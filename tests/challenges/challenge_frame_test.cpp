// The challenge frame: the clock's text and tint, the reward's credit with the pocket's cap,
// the purse that counts it, and a challenge played as a player meets it: the intro, the
// begin button, the end by the clock and the win and loss windows with their buttons.
#include <gtest/gtest.h>

#include <string>

#include "challenges/common/challenge.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "challenges/jewel_run/jewel_run.hpp"
#include "challenges/challenge_play.hpp"
#include "frame/message_box.hpp"
#include "frame/text_button.hpp"
#include "ids/scene_numbers.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

TEST(ChallengeClock, ShowsWholeSecondsAndHundredthsInThirtySteps) {
    struct Case {
        int frames;
        const char* text;
    };
    const Case cases[] = {
        {1200, "40:00"}, {301, "10:03"}, {300, "10:00"}, {31, "01:03"},    {30, "01:00"},
        {29, "00:97"},   {1, "00:03"},   {0, "00:00"},   {3000, "100:00"}, {3029, "100:97"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(Challenge::clock_text(c.frames), c.text);
    }
}

TEST(ChallengeClock, TurnsRedFromTenSecondsLeft) {
    EXPECT_EQ(Challenge::clock_colour(301), gfx::c_white);
    EXPECT_EQ(Challenge::clock_colour(300), gfx::c_red);
    EXPECT_EQ(Challenge::clock_colour(1), gfx::c_red);
}

TEST(ChallengeReward, FillsThePocketUpTo999AndBanksTheRest) {
    struct Case {
        double pocket, reward, pocket_after, paid, banked;
    };
    const Case cases[] = {
        {100, 75, 175, 75, 0},    // room enough
        {929, 70, 999, 70, 0},    // reaches the cap exactly
        {950, 120, 999, 49, 71},  // past the cap: the rest goes to the bank
        {999, 70, 999, 0, 70},    // a full pocket: all of it to the bank
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pocket << " + " << c.reward);
        const Challenge::Credit got = Challenge::credit(c.pocket, c.reward);
        EXPECT_EQ(got.pocket, c.pocket_after);
        EXPECT_EQ(got.paid, c.paid);
        EXPECT_EQ(got.banked, c.banked);
    }
}

// The purse counts one jewel a frame from the frame after its creation and stops at the
// cap: from 950 it needs 49 frames for 120, and a full pocket ticks once and stops.
TEST(ChallengePurse, CountsAJewelAFrameAndStopsOnceTheCountReaches999) {
    struct Case {
        double jewels, points;
        int frames_to_stop;
        double shown;
    };
    const Case cases[] = {
        {950, 120, 49, 999},
        {999, 70, 1, 999},
        {100, 3, 3, 103},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jewels << " + " << c.points);
        Game g;
        ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::main_menu; }, 800));
        auto* purse = g.rt().create<ChallengePurse>(320, 400);
        purse->jewels = c.jewels;
        purse->points = c.points;
        g.step(1);  // it arms its tick
        int frames = 0;
        while (purse->points > 0 && frames < 200) {
            g.step(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames_to_stop);
        EXPECT_EQ(purse->jewels, c.shown);
        g.step(5);
        EXPECT_EQ(purse->jewels, c.shown) << "it counts no further";
    }
}

TEST(ChallengeFrame, TheIntroShowsTitleDescriptionAndBeginAndHoldsInputUntilBegin) {
    Game g;
    settings_globals().difficulty = 1;
    ASSERT_TRUE(enter_challenge(g, scene::challenge01));
    Challenge* c = the_challenge();
    EXPECT_EQ(c->phase, Challenge::phase_intro);
    EXPECT_EQ(input_globals().control, 0);
    EXPECT_EQ(c->time_limit, 40 * 30);
    std::string texts;
    g.rt().each(MessageBox::kind_number, [&](Entity& e) { texts += static_cast<MessageBox&>(e).text + "|"; });
    EXPECT_NE(texts.find("Jewel Run|"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Time Limit: 40 seconds"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("<TIME>"), std::string::npos);
    EXPECT_EQ(c->timer(Challenge::timer_clock), -1) << "no clock before the start";

    ASSERT_TRUE(begin(g));
    EXPECT_EQ(input_globals().control, 1);
    EXPECT_EQ(g.rt().count(MessageBox::kind_number), 0);
    EXPECT_EQ(g.rt().count(TextButton::kind_number), 0);
    EXPECT_GT(c->timer(Challenge::timer_clock), 40 * 30 - 3);
    EXPECT_EQ(the_challenge_player()->move_speed, 4);
    EXPECT_EQ(g.rt().count(kind_number("cursor")), 1);
}

// The clock's firing ends it: input off, the hero stopped, the jewels on the board gone;
// a win pays into the pocket and the bank and adds the challenge to the list; a loss
// changes neither and offers "Try Again", which starts the scene afresh.
TEST(ChallengeFrame, TheEndWindowsPayAWinAndOfferTryAgainAfterALoss) {
    struct Case {
        double points;
        double pocket;
        bool win;
        double pocket_after, deposit_after;
    };
    const Case cases[] = {
        {50, 300, true, 350, 0},
        {49, 300, false, 300, 0},
        {75, 999, true, 999, 75},
        {120, 950, true, 999, 71},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.points << " points, " << k.pocket << " in the pocket");
        Game g;
        ASSERT_TRUE(enter_challenge(g, scene::challenge01));
        ASSERT_TRUE(begin(g));
        caravan_globals().jewels = k.pocket;
        caravan_globals().deposit = 0;
        worldmap_globals().challenge_list.clear();
        g.step(200);
        ASSERT_GT(g.rt().count(ChallengeDropJewel::kind_number), 0);
        Challenge* c = the_challenge();
        c->points = k.points;
        end_now(g);
        EXPECT_EQ(c->phase, Challenge::phase_over);
        EXPECT_EQ(input_globals().control, 0);
        EXPECT_EQ(the_challenge_player()->move_speed, 0);
        EXPECT_EQ(g.rt().count(ChallengeDropJewel::kind_number), 0);
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 0);
        EXPECT_EQ(caravan_globals().jewels, k.pocket_after);
        EXPECT_EQ(caravan_globals().deposit, k.deposit_after);
        EXPECT_EQ(worldmap_globals().challenge_list.size(), k.win ? 1 : 0);
        std::string captions;
        g.rt().each(TextButton::kind_number, [&](Entity& e) { captions += static_cast<TextButton&>(e).text + "|"; });
        std::string texts;
        g.rt().each(MessageBox::kind_number, [&](Entity& e) { texts += static_cast<MessageBox&>(e).text + "|"; });
        if (k.win) {
            EXPECT_EQ(captions, "World Map|");
            EXPECT_NE(texts.find("You did it!"), std::string::npos);
            EXPECT_NE(texts.find("Jewels Collected: " + std::to_string(static_cast<int>(k.points))), std::string::npos)
                << texts;
            auto* purse = static_cast<ChallengePurse*>(g.rt().first(ChallengePurse::kind_number));
            ASSERT_NE(purse, nullptr);
            if (k.pocket + k.points <= 999) {
                EXPECT_EQ(purse->jewels + purse->points, k.pocket + k.points) << "it counts from the pocket before";
            }
            g.step(200);
            EXPECT_EQ(purse->jewels, k.pocket_after) << "and shows the pocket after";
        } else {
            EXPECT_NE(captions.find("Try Again|"), std::string::npos);
            EXPECT_NE(captions.find("World Map|"), std::string::npos);
            EXPECT_NE(texts.find("Challenge failed..."), std::string::npos);
            EXPECT_EQ(g.rt().count(ChallengePurse::kind_number), 0);
            // Try Again: the same scene from creation, its intro and full limit again.
            g.step(2);
            g.tap_now(384, 0.4 * g.rt().view().h);
            const Id first = c->id();
            ASSERT_TRUE(g.step_until([&] { return the_challenge() && the_challenge()->id() != first; }, 200));
            ASSERT_TRUE(g.step_until([&] { return g.rt().count(TextButton::kind_number) > 0; }, 200));
            EXPECT_EQ(g.rt().scene(), scene::challenge01);
            EXPECT_EQ(the_challenge()->phase, Challenge::phase_intro);
            EXPECT_EQ(caravan_globals().jewels, k.pocket);
        }
    }
}

// The clock and the score are gone from the frame the end fires, and an early end asked
// for while the clock holds 1 frame or less moves nothing.
TEST(ChallengeFrame, AnEarlyEndComesOnTheNextFrameAndTheClockStopsWithIt) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge01));
    ASSERT_TRUE(begin(g));
    Challenge* c = the_challenge();
    c->set_timer(Challenge::timer_clock, 1);
    g.step(1);
    EXPECT_EQ(c->phase, Challenge::phase_over);
    EXPECT_EQ(c->timer(Challenge::timer_clock), -1);
    EXPECT_EQ(c->timer(Challenge::timer_spawn), -1) << "the spawner stops with the end";
}

TEST(ChallengeFrame, InNewGamePlusAChallengeBecomesTheRoomTheMapContinuesFrom) {
    Game g;
    worldmap_globals().newgameplus = 1;
    frame_globals().current_room = scene::level_meadow;
    ASSERT_TRUE(enter_challenge(g, scene::challenge01));
    EXPECT_EQ(frame_globals().current_room, scene::challenge01);
}

}  // namespace
}  // namespace pelg::challenges::test
