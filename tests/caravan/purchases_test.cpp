#include "caravan/purchases.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/services/scripted.hpp"
#include "platform/services/services.hpp"

namespace pelg::caravan::test {
namespace {

using services::PurchaseStatus;

// A listener on the scripted services; the test moves the clock and says whether an adventure
// is in play (the caravan or the map running, or the main menu after leaving them).
class Listener : public ::testing::Test {
protected:
    Listener() : t(services::make_scripted_services()) { restart(); }

    // A new start of the program: a listener of its own, the same store.
    void restart() { listener = std::make_unique<Purchases>(ports()); }

    Purchases::Ports ports() {
        Purchases::Ports p;
        p.store = t.services.store.get();
        p.adverts = t.services.adverts.get();
        p.device = t.services.device.get();
        p.zone = "zone";
        p.in_adventure = [this] { return adventure; };
        p.book = [this](const Credit& c) {
            booked.push_back(c);
            if (c.pack < 0) ++videos;
            if (!c.token.empty()) written.insert(c.token);
        };
        // The save as stored: what `book` wrote reaches storage unless the test says not.
        p.credited = [this](const std::string& token) { return recorded.count(token) > 0; };
        p.forget = [this](const std::string& token) { recorded.erase(token); };
        p.stored = [this] {
            if (!storage_works) return false;
            recorded.insert(written.begin(), written.end());
            written.clear();
            return true;
        };
        p.videos_watched = [this] { return videos; };
        p.now = [this] { return frame; };
        return p;
    }

    // Runs frames, handing every reply to the listener (and keeping them for repeats).
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            for (const ServiceReply& r : t.services.queue->advance(++frame)) {
                seen.push_back(r);
                listener->on_reply(r);
            }
        }
    }
    int total() const {
        int sum = 0;
        for (const Credit& c : booked) sum += c.jewels;
        return sum;
    }
    std::vector<ServiceReply> replies_of(const std::string& type) const {
        std::vector<ServiceReply> out;
        for (const ServiceReply& r : seen)
            if (r.type == type) out.push_back(r);
        return out;
    }

    services::ScriptedServices t;
    std::unique_ptr<Purchases> listener;
    bool adventure = true;
    double videos = 0;
    long long frame = 0;
    std::vector<Credit> booked;
    std::vector<ServiceReply> seen;
    std::set<std::string> written, recorded;  // tokens booked; tokens booked and stored
    bool storage_works = true;
};

TEST_F(Listener, ABoughtPackIsConsumedAndCreditedOnceEvenWhenItsRepliesComeTwice) {
    ASSERT_TRUE(listener->buy(3));
    run(10);
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].pack, 3);
    EXPECT_EQ(booked[0].jewels, 9999);
    for (const ServiceReply& r : seen) listener->on_reply(r);  // the store says it all again
    run(10);
    EXPECT_EQ(total(), 9999);
    EXPECT_TRUE(t.store->unconsumed().empty());
}

TEST_F(Listener, APurchaseAnsweredAfterTheCaravanHasEndedStillCreditsOnceAndNotAgainOnTheNextStart) {
    t.store->push_purchase(PurchaseStatus::purchased, 40);
    ASSERT_TRUE(listener->buy(1));
    run(5);  // the player leaves the caravan for the map long before the store answers
    EXPECT_TRUE(booked.empty());
    run(60);
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].jewels, 2500);

    restart();
    listener->look_up();
    run(20);
    EXPECT_EQ(booked.size(), 1u) << "the consumed unit is not found again";
}

TEST_F(Listener, AUnitLeftUnconsumedByAnEarlierRunIsCreditedOnceAtTheNextAdventure) {
    t.store->add_owned("pelgarune_jewel02");
    t.store->add_owned("pelgarune_jewel02");
    t.store->add_owned("pelgarune_jewel01");
    t.store->add_owned("some_other_product");
    adventure = false;  // start-up: no slot is being played yet
    listener->look_up();
    run(10);
    EXPECT_TRUE(booked.empty());
    EXPECT_EQ(t.store->unconsumed().size(), 4u) << "nothing is consumed before a slot is played";

    adventure = true;
    listener->look_up();
    listener->look_up();  // the caravan looks again while the consumes are under way
    EXPECT_EQ(listener->consumes_under_way(), 3u);
    run(10);
    EXPECT_EQ(total(), 2500 + 2500 + 1000);
    listener->look_up();
    run(10);
    EXPECT_EQ(total(), 6000);
}

TEST_F(Listener, APurchaseAnsweredOutsideAnAdventureStaysInTheStoreUntilTheNextLookUp) {
    t.store->push_purchase(PurchaseStatus::purchased, 30);
    listener->buy(0);
    adventure = false;  // the player went on to the main menu
    run(40);
    EXPECT_TRUE(booked.empty());
    restart();  // and quit; the next run finds the unit
    listener->look_up();
    run(5);
    adventure = true;
    listener->look_up();
    run(5);
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].jewels, 1000);
}

// Credit durably first, consume after: the unit's credit is in storage before its consume is
// asked, whatever the consume then does.
TEST_F(Listener, APurchaseIsCreditedAndStoredBeforeItsConsumeIsAsked) {
    t.store->push_consume(true, 20);
    listener->buy(2);
    run(4);  // the purchase reply has come, the consume is under way
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].jewels, 5000);
    EXPECT_EQ(recorded.count(booked[0].token), 1u);
    EXPECT_EQ(listener->consumes_under_way(), 1u);
    adventure = false;
    run(30);
    EXPECT_EQ(total(), 5000);
    EXPECT_TRUE(t.store->unconsumed().empty());
    EXPECT_TRUE(recorded.empty()) << "a consumed unit's token is let go";
}

TEST_F(Listener, AConsumeLeftUndoneIsDoneAtTheNextStartWithoutCreditingAgain) {
    t.store->push_consume(false);  // the consume never happens (a kill, a store that failed)
    listener->buy(3);
    run(10);
    ASSERT_EQ(total(), 9999);
    ASSERT_EQ(t.store->unconsumed().size(), 1u);
    restart();
    listener->look_up();
    run(10);
    EXPECT_EQ(total(), 9999);
    EXPECT_TRUE(t.store->unconsumed().empty());
    restart();
    listener->look_up();
    run(10);
    EXPECT_EQ(total(), 9999);
}

TEST_F(Listener, ACreditThatNeverReachedStorageIsNotConsumedAndIsCreditedOnceAtTheNextStart) {
    storage_works = false;
    listener->buy(1);
    run(10);
    EXPECT_EQ(t.store->unconsumed().size(), 1u) << "no consume without the credit in storage";
    // The run ends (killed) with the credit only in memory: the next one finds the unit.
    booked.clear();
    written.clear();
    storage_works = true;
    restart();
    listener->look_up();
    run(10);
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(total(), 2500);
    EXPECT_TRUE(t.store->unconsumed().empty());
}

TEST_F(Listener, FailedCancelledAndForeignPurchasesCreditNothing) {
    t.store->push_purchase(PurchaseStatus::cancelled);
    t.store->push_purchase(PurchaseStatus::failed);
    listener->buy(0);
    listener->buy(1);
    run(10);
    EXPECT_TRUE(booked.empty());
    EXPECT_FALSE(listener->buy(4));
    EXPECT_FALSE(listener->buy(-1));
    t.store->set_available(false);
    EXPECT_FALSE(listener->buy(0));
    // A consume the listener never asked for credits nothing.
    ServiceReply stray{std::string(services::kStoreService), "consume", 999, {}};
    stray.data["product"] = std::string("pelgarune_jewel04");
    stray.data["consumed"] = true;
    listener->on_reply(stray);
    EXPECT_TRUE(booked.empty());
}

TEST_F(Listener, OneVideoAtATimeAndADuplicatedRewardPaysOnce) {
    EXPECT_EQ(listener->ask_video(), VideoAsk::asked);
    EXPECT_EQ(listener->ask_video(), VideoAsk::under_way);
    EXPECT_EQ(t.adverts->shown_zones().size(), 1u);
    run(5);
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].pack, -1);
    EXPECT_EQ(booked[0].jewels, video_reward);
    for (const ServiceReply& r : replies_of("finished")) listener->on_reply(r);
    EXPECT_EQ(booked.size(), 1u);
    EXPECT_EQ(listener->ask_video(), VideoAsk::asked) << "the next video may be asked for";
}

TEST_F(Listener, TheVideoLimitIsJudgedWhenTheRewardArrives) {
    videos = 9;
    EXPECT_EQ(listener->ask_video(), VideoAsk::asked);
    videos = 10;  // a level's end or another path reached the limit meanwhile
    run(5);
    EXPECT_TRUE(booked.empty());
    EXPECT_FALSE(listener->video_under_way());
    EXPECT_EQ(listener->ask_video(), VideoAsk::limit_reached);
}

TEST_F(Listener, AVideoThatIsNeverAnsweredKeepsOthersBackOnlyForAWhile) {
    t.adverts->push_show(true, static_cast<int>(video_patience) + 100);
    EXPECT_EQ(listener->ask_video(), VideoAsk::asked);
    run(static_cast<int>(video_patience));
    EXPECT_EQ(listener->ask_video(), VideoAsk::under_way);
    run(2);
    EXPECT_EQ(listener->ask_video(), VideoAsk::asked);
    run(200);  // the second video's reply, and the late first one
    ASSERT_EQ(booked.size(), 1u) << "the reply that came too late pays nothing";
}

TEST_F(Listener, AnUnshownVideoPaysNothingAndFreesTheButton) {
    t.adverts->push_show(false);
    listener->ask_video();
    run(5);
    EXPECT_TRUE(booked.empty());
    EXPECT_FALSE(listener->video_under_way());
}

TEST_F(Listener, AnOfflineDeviceAsksForNoVideo) {
    t.device->set_network(false);
    EXPECT_EQ(listener->ask_video(), VideoAsk::offline);
    EXPECT_TRUE(t.adverts->shown_zones().empty());
}

}  // namespace
}  // namespace pelg::caravan::test
