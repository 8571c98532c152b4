/*
 * Drives a queue that holds service replies until their frame is reached. A delay counts from the
 * frame last given to advance, and advance returns what has come due, so the tests post, move the
 * frame on and compare the types that come out. FrameClock does the stepping where the frame of
 * each arrival matters.
 */
#include "platform/services/reply_queue.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "frame_clock.hpp"

namespace pelg::services::test {
namespace {

using testing::FrameClock;

ServiceReply named(std::string type, int request = -1) {
    ServiceReply r;
    r.service = "test";
    r.type = std::move(type);
    r.request = request;
    return r;
}

std::vector<std::string> types(const std::vector<ServiceReply>& replies) {
    std::vector<std::string> out;
    for (const auto& r : replies) out.push_back(r.type);
    return out;
}

TEST(ReplyQueue, AReplyNeverComesDueInTheFrameItWasPostedIn) {
    ReplyQueue q;
    q.advance(10);
    // Delays of 0 and -5 both act as one frame: posted at 10, due at 11.
    q.post(named("zero"), 0);
    q.post(named("negative"), -5);
    EXPECT_TRUE(q.advance(10).empty()) << "advancing to the same frame again must not deliver";
    EXPECT_EQ(types(q.advance(11)), (std::vector<std::string>{"zero", "negative"}));
    EXPECT_EQ(q.waiting(), 0u);
}

TEST(ReplyQueue, RepliesArriveAfterTheirDelayEarliestFirstTiesInPostingOrder) {
    ReplyQueue q;
    FrameClock clock(q);
    clock.step();  // frame 1
    // Posted at frame 1, so b1 is due at 2 and a3 and c3 at 4.
    q.post(named("a3"), 3);
    q.post(named("b1"), 1);
    q.post(named("c3"), 3);
    clock.step();            // frame 2
    q.post(named("d2"), 2);  // due at 4, after a3 and c3 (due at 4 too, posted earlier)
    clock.run(5);

    std::vector<std::pair<std::int64_t, std::string>> got;
    for (const auto& a : clock.arrivals()) got.emplace_back(a.frame, a.reply.type);
    EXPECT_EQ(got, (std::vector<std::pair<std::int64_t, std::string>>{{2, "b1"}, {4, "a3"}, {4, "c3"}, {4, "d2"}}));
}

TEST(ReplyQueue, AJumpOfSeveralFramesDeliversEverythingDueInOrder) {
    ReplyQueue q;
    // The jump to 20 passes delays 5 and 1, sorted by due frame rather than posting order; the
    // delay of 50 keeps waiting.
    q.post(named("late"), 5);
    q.post(named("early"), 1);
    q.post(named("never"), 50);
    EXPECT_EQ(types(q.advance(20)), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(q.waiting(), 1u);
}

TEST(ReplyQueue, TheClockNeverRunsBackwards) {
    ReplyQueue q;
    q.advance(100);
    // The step back is ignored, so x is due at 100 + 2 = 102 and not at 5.
    q.advance(3);
    EXPECT_EQ(q.frame(), 100);
    q.post(named("x"), 2);
    EXPECT_TRUE(q.advance(101).empty());
    EXPECT_EQ(types(q.advance(102)), (std::vector<std::string>{"x"}));
}

TEST(ReplyQueue, AHugeDelayDoesNotOverflowTheDueFrame) {
    ReplyQueue q;
    q.advance(INT_MAX);
    // The due frame is twice INT_MAX, which an int cannot hold, so the sum has to be made in 64
    // bits.
    q.post(named("far"), INT_MAX);
    EXPECT_TRUE(q.advance(static_cast<std::int64_t>(INT_MAX) * 2 - 1).empty());
    EXPECT_EQ(q.advance(static_cast<std::int64_t>(INT_MAX) * 2).size(), 1u);
}

}  // namespace
}  // namespace pelg::services::test
