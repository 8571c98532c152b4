/*
 * Runs the scripted services through the same interfaces their callers use. One object is seen
 * from two sides: t queues outcomes and reads back what was recorded, while s makes the calls.
 * Store, advert, log-in and score answers travel through the shared reply queue, so a test scripts
 * first, calls, steps the clock and then looks up arrivals by request number. Share endings are
 * polled through finished instead, and haptics and device facts are read directly.
 */
#include "platform/services/scripted.hpp"

#include <gtest/gtest.h>

#include "frame_clock.hpp"
#include "platform/services/services.hpp"

namespace pelg::services::test {
namespace {

using testing::FrameClock;

class Scripted : public ::testing::Test {
protected:
    Scripted() : t(make_scripted_services()), s(t.services), clock(*s.queue) {}
    // Members are built in the order declared here: s refers into t, and clock takes its queue
    // from s, so t has to stay first.
    ScriptedServices t;
    Services& s;
    FrameClock clock;
};

TEST_F(Scripted, StoreAnswersAsScriptedInOrderThenAsAWorkingStore) {
    // Outcomes are used up in call order. The first purchase takes this one and is cancelled at
    // frame 5; the second finds the script empty and succeeds after kScriptedDelay. The two
    // consume calls follow the same pattern.
    t.store->push_purchase(PurchaseStatus::cancelled, 5);
    t.store->push_consume(false, 1);
    int cancelled = s.store->purchase("pelgarune_jewel01", "");
    int bought = s.store->purchase("pelgarune_jewel02", "");
    int not_consumed = s.store->consume("pelgarune_jewel02");
    int consumed = s.store->consume("pelgarune_jewel02");
    EXPECT_TRUE(s.queue->advance(0).empty());
    clock.run(6);

    EXPECT_EQ(clock.arrived(cancelled), 5);
    EXPECT_EQ(clock.text(cancelled, "status"), "cancelled");
    EXPECT_EQ(clock.arrived(bought), kScriptedDelay);
    EXPECT_EQ(clock.text(bought, "status"), "purchased");
    EXPECT_EQ(clock.arrived(not_consumed), 1);
    EXPECT_EQ(clock.number(not_consumed, "consumed"), 0);
    EXPECT_EQ(clock.number(consumed, "consumed"), 1);
    // The reply carries a purchase number, which is the key for looking up the details; even a
    // cancelled purchase keeps its record.
    auto details = s.store->purchase_details(static_cast<int>(clock.number(cancelled, "purchase")));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->status, PurchaseStatus::cancelled);
    EXPECT_EQ(details->product, "pelgarune_jewel01");

    t.store->set_available(false);
    EXPECT_FALSE(s.store->available());
    // Calls made through s are logged, while scripting calls such as push_purchase and
    // set_available are not.
    EXPECT_EQ(t.store->calls(), (std::vector<std::string>{"purchase pelgarune_jewel01", "purchase pelgarune_jewel02",
                                                          "consume pelgarune_jewel02", "consume pelgarune_jewel02",
                                                          "purchase_details 0", "available"}));
}

TEST_F(Scripted, AdvertsKeepTheirIdentifiersOutOfTheLog) {
    s.adverts->start("app-1234", "zone-5678", "");
    t.adverts->push_show(false, 4);
    int refused = s.adverts->show_rewarded("zone-5678");
    int shown = s.adverts->show_rewarded("zone-5678");
    clock.run(5);
    EXPECT_EQ(clock.number(refused, "shown"), 0);
    EXPECT_EQ(clock.arrived(refused), 4);
    EXPECT_EQ(clock.number(shown, "shown"), 1);
    EXPECT_EQ(t.adverts->started_app(), "app-1234");
    EXPECT_EQ(t.adverts->shown_zones(), (std::vector<std::string>{"zone-5678", "zone-5678"}));
    // The log holds bare call names here, unlike the store's, which adds the product. The
    // identifiers are read through started_app and shown_zones.
    EXPECT_EQ(t.adverts->calls(), (std::vector<std::string>{"start", "show_rewarded", "show_rewarded"}));
}

TEST_F(Scripted, GameServicesAreLoggedInOnlyOnceASuccessfulLogInArrives) {
    t.game_services->push_login(false, 2);
    int failed = s.game_services->log_in();
    clock.run(3);
    EXPECT_EQ(clock.text(failed, "status"), "failed");
    EXPECT_FALSE(s.game_services->logged_in());
    // A score posted while logged out still gets a request number and an answer, with the status
    // not_logged_in.
    int early = s.game_services->post_score("AM_leaderboard", 10);

    // Called at frame 3 with a delay of 3, this log-in arrives at frame 6. At frame 5 the state is
    // still logged out, because it changes with the reply and not with the call.
    t.game_services->push_login(true, 3);
    s.game_services->log_in();
    clock.run(2);
    EXPECT_FALSE(s.game_services->logged_in());
    clock.run(1);
    EXPECT_TRUE(s.game_services->logged_in());
    // One outcome is queued, so the score of 20 fails and the score of 30 falls back to ok.
    t.game_services->push_score("failed");
    int refused = s.game_services->post_score("AM_leaderboard", 20);
    int posted = s.game_services->post_score("AM_leaderboard", 30);
    s.game_services->report_achievement("ACH_FOREST_BOSS", 100);
    clock.run(3);
    EXPECT_EQ(clock.text(early, "status"), "not_logged_in");
    EXPECT_EQ(clock.text(refused, "status"), "failed");
    EXPECT_EQ(clock.text(posted, "status"), "ok");
    ASSERT_EQ(t.game_services->achievements().size(), 1u);
    EXPECT_EQ(t.game_services->achievements()[0].id, "ACH_FOREST_BOSS");
    EXPECT_EQ(t.game_services->achievements()[0].percent, 100);
    // Two log-ins and three scores make five.
    EXPECT_EQ(clock.arrivals().size(), 5u) << "an achievement report is not answered";
}

TEST_F(Scripted, ShareEndsAsScriptedAndFinishesOncePerShare) {
    // A refused launch is reported at once by the return value and is not recorded in launched(),
    // which later holds two entries.
    t.share->push_launch(false);
    s.share->begin();
    s.share->attach_picture("screenshot_results.png");
    s.share->set_target(kShareTwitter);
    EXPECT_FALSE(s.share->launch()) << "the device is not logged in to the network";

    // An ending gives the completed flag, the frames to wait, and optionally another target with
    // its name. Without a target, the one chosen before launch is reported, here Facebook.
    t.share->push_ending({false, 3, std::nullopt, ""});
    t.share->push_ending({true, 1, 42, "AirDrop"});
    for (int target : {kShareFacebook, kShareMail}) {
        s.share->begin();
        s.share->attach_text("text " + std::to_string(target));
        s.share->set_target(target);
        ASSERT_TRUE(s.share->launch());
    }
    std::vector<std::tuple<std::int64_t, bool, int, std::string>> seen;
    for (int i = 0; i < 6; ++i) {
        clock.step();
        // Each true result moves on to the next ending, and the getters then describe that one, so
        // they are read inside the loop. Both shares start at frame 0; the second has a wait of 1
        // but is seen at frame 3, behind the first, so one frame yields two endings.
        while (s.share->finished())
            seen.emplace_back(clock.frame(), s.share->completed(), s.share->target(), s.share->target_name());
    }
    EXPECT_EQ(seen, (std::vector<std::tuple<std::int64_t, bool, int, std::string>>{
                        {3, false, kShareFacebook, "Facebook"}, {3, true, 42, "AirDrop"}}));
    ASSERT_EQ(t.share->launched().size(), 2u);
    // The record keeps the target asked for, although the ending reported 42.
    EXPECT_EQ(t.share->launched()[1].text, "text 4");
    EXPECT_EQ(t.share->launched()[1].target, kShareMail);
}

TEST_F(Scripted, HapticsAndDeviceFacts) {
    s.haptics->play(1);
    clock.run(2);
    s.haptics->play(89);
    // Each event is stamped with the frame it was played in: 0 before any step, 2 after two.
    EXPECT_EQ(s.haptics->played(), (std::vector<HapticEvent>{{0, 1}, {2, 89}}));
    EXPECT_EQ(t.haptics->calls(), (std::vector<std::string>{"play 1", "play 89"}));

    // Facts set through t show through s at once, without a clock step.
    t.device->set_os(Os::android);
    t.device->set_locale("fr", "CA");
    t.device->set_display(1080, 1920);
    t.device->set_network(false);
    EXPECT_EQ(s.device->os(), Os::android);
    EXPECT_EQ(s.device->language(), "fr");
    EXPECT_EQ(s.device->region(), "CA");
    EXPECT_EQ(s.device->display_width(), 1080);
    EXPECT_EQ(s.device->display_height(), 1920);
    EXPECT_FALSE(s.device->network_connected());
}

}  // namespace
}  // namespace pelg::services::test
