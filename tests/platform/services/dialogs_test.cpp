/*
 * Exercises the dialog service from request to reply without a real window. Each test builds a
 * service set, wraps its reply queue in a FrameClock and makes its requests between steps; the
 * clock then advances the queue frame by frame and records the frame in which each reply came. The
 * expected frame numbers therefore follow from the delays set in desktop() and from the frame at
 * which a call was made. Blocking text and number entries bypass the queue and return their value
 * directly.
 */
#include <gtest/gtest.h>

#include "frame_clock.hpp"
#include "platform/services/queued_dialogs.hpp"
#include "platform/services/scripted.hpp"
#include "platform/services/services.hpp"

namespace pelg::services::test {
namespace {

using testing::FrameClock;

// The frame numbers in the tests rest on these delays: a headless message closes after 5 frames,
// and an answered question replies after 2. Changing either shifts the expected arrivals.
DesktopOptions desktop(bool headless) {
    DesktopOptions o;
    o.language = "en";
    o.headless = headless;
    o.reply_delay = 2;
    o.message_frames = 5;
    return o;
}

TEST(HeadlessDialogs, MessagesCloseByThemselvesOneAfterAnother) {
    auto s = make_desktop_services(desktop(true));
    FrameClock clock(*s.queue);
    // Both messages are requested at frame 0, but the second starts its five frames when the first
    // closes, so they arrive at 5 and 5 + 5 = 10.
    int first = s.dialogs->show_message("No internet connection!");
    int second = s.dialogs->show_message("Store is not available.");
    ASSERT_TRUE(s.dialogs->pending());
    EXPECT_EQ(s.dialogs->pending()->kind, DialogKind::message);
    EXPECT_EQ(s.dialogs->pending()->text, "No internet connection!");
    clock.run(5);
    EXPECT_EQ(clock.arrived(first), 5);
    EXPECT_EQ(clock.reply_to(first)->type, "message_closed");
    ASSERT_TRUE(s.dialogs->pending());
    EXPECT_EQ(s.dialogs->pending()->request, second) << "the second message shows once the first has closed";
    clock.run(5);
    EXPECT_EQ(clock.arrived(second), 10);
    EXPECT_FALSE(s.dialogs->pending());
    EXPECT_FALSE(s.dialogs->answer_pending(true)) << "nothing is open";
}

TEST(HeadlessDialogs, QuestionsTakeTheAnswersGivenAheadInOrderThenNo) {
    auto s = make_desktop_services(desktop(true));
    FrameClock clock(*s.queue);
    s.dialogs->push_answer_yes_no(true);
    s.dialogs->push_answer_yes_no(false);
    s.dialogs->push_answer_yes_no(true);
    std::vector<int> asked;
    // All four questions are queued before a frame runs, so the three prepared answers have to be
    // matched by order alone.
    for (int i = 0; i < 4; ++i) asked.push_back(s.dialogs->ask_yes_no("Do you want to quit the game?"));
    clock.run(20);
    std::vector<double> answers;
    for (int id : asked) {
        ASSERT_NE(clock.reply_to(id, "dialog"), nullptr);
        EXPECT_EQ(clock.reply_to(id)->type, "answer");
        // A reply without a "yes" field gives NaN, which equals nothing, so the comparison below
        // would fail instead of reading it as no.
        answers.push_back(clock.number(id, "yes"));
    }
    EXPECT_EQ(answers, (std::vector<double>{1, 0, 1, 0})) << "the fourth has no answer given: no";
}

TEST(HeadlessDialogs, TextAndNumberEntriesTakeTheTextAnswersInOrderElseTheDefault) {
    auto s = make_desktop_services(desktop(true));
    // Text and number entries draw on one shared queue, so these four answers serve the first four
    // calls below, whichever kind each call is.
    s.dialogs->push_text_answer("forest");
    s.dialogs->push_text_answer(" 12.5 ");
    s.dialogs->push_text_answer("twelve");
    s.dialogs->push_text_answer("");
    EXPECT_EQ(s.dialogs->enter_text("Enter a new level", ""), "forest");
    EXPECT_EQ(s.dialogs->enter_number("How many?", 3), 12.5);
    // The refused "twelve" is still used up; otherwise the next call would return it.
    EXPECT_EQ(s.dialogs->enter_number("How many?", 3), 3) << "a text that is no number gives the default";
    EXPECT_EQ(s.dialogs->enter_text("Enter a new player code [CLASS, AB02, AB03]", "0,0,0"), "")
        << "an empty answer is an answer";
    EXPECT_EQ(s.dialogs->enter_text("Enter a new player code [CLASS, AB02, AB03]", "0,0,0"), "0,0,0");
    EXPECT_FALSE(s.dialogs->pending()) << "blocking entries are never left open";
}

TEST(Dialogs, BlockingEntriesExistOnTheDesktopBuildOnly) {
    for (Os os : {Os::android, Os::ios}) {
        auto o = desktop(true);
        o.os = os;
        auto s = make_desktop_services(o);
        // An answer is ready, so an empty result shows that the entry itself is refused on this
        // system.
        s.dialogs->push_text_answer("forest");
        EXPECT_FALSE(s.dialogs->enter_text("Enter a new level", "")) << os_name(os);
        EXPECT_FALSE(s.dialogs->enter_number("n", 1)) << os_name(os);
    }
}

TEST(NumberAnswer, ReadsOnlyAFiniteDecimalNumber) {
    struct Case {
        const char* text;
        std::optional<double> want;
    };
    // Space around the number is allowed, but the rest must be read whole: "12abc" fails although
    // it starts with 12. "1e999" is well formed but overflows a double to infinity.
    for (const auto& c : std::vector<Case>{{"42", 42},
                                           {"-3.25", -3.25},
                                           {" 7\n", 7},
                                           {"1e3", 1000},
                                           {"", std::nullopt},
                                           {"12abc", std::nullopt},
                                           {"inf", std::nullopt},
                                           {"nan", std::nullopt},
                                           {"1e999", std::nullopt},
                                           {"0x10", std::nullopt},
                                           {"--1", std::nullopt}})
        EXPECT_EQ(parse_number_answer(c.text), c.want) << '"' << c.text << '"';
}

TEST(WindowedDialogs, WaitForThePlayerAndKeepTheirOrder) {
    auto s = make_desktop_services(desktop(false));
    FrameClock clock(*s.queue);
    int message = s.dialogs->show_message("Share completed successfully with Twitter.");
    int question = s.dialogs->ask_yes_no("Do you want to quit the game?");
    // Fifty frames is far beyond the 5 after which a headless message closes.
    clock.run(50);
    EXPECT_TRUE(clock.arrivals().empty()) << "a windowed dialog waits for the player";
    EXPECT_EQ(s.dialogs->pending()->request, message);

    EXPECT_TRUE(s.dialogs->answer_pending(false));
    // The reply is still on its way until the next step, and a second answer must not fall through
    // to the question waiting behind.
    EXPECT_FALSE(s.dialogs->answer_pending(false)) << "the message is already closing";
    clock.step();
    EXPECT_EQ(clock.arrived(message), 51);
    ASSERT_TRUE(s.dialogs->pending());
    EXPECT_EQ(s.dialogs->pending()->kind, DialogKind::yes_no);
    EXPECT_EQ(s.dialogs->pending()->text, "Do you want to quit the game?");

    EXPECT_TRUE(s.dialogs->answer_pending(true));
    clock.step();
    EXPECT_EQ(clock.arrived(question), 52);
    EXPECT_EQ(clock.number(question, "yes"), 1);
    EXPECT_FALSE(s.dialogs->pending());
}

TEST(WindowedDialogs, AnAnswerGivenWhileAQuestionIsOpenAnswersIt) {
    auto s = make_desktop_services(desktop(false));
    FrameClock clock(*s.queue);
    int question = s.dialogs->ask_yes_no("Do you want to quit the game?");
    clock.run(3);
    // Given at frame 3, the answer arrives after the reply delay of 2, at frame 5.
    s.dialogs->push_answer_yes_no(true);
    clock.run(5);
    ASSERT_NE(clock.reply_to(question), nullptr);
    EXPECT_EQ(clock.number(question, "yes"), 1);
    EXPECT_EQ(clock.arrived(question), 5);

    // The answer went to that question and is not left over for the next one.
    s.dialogs->ask_yes_no("Again?");
    // Five frames exceed the reply delay, so a leftover answer would have closed this question by
    // now.
    clock.run(5);
    EXPECT_TRUE(s.dialogs->pending());
}

TEST(ScriptedDialogs, FeedTheQuestionsInOrderAndFallBackToNo) {
    auto t = make_scripted_services();
    FrameClock clock(*t.services.queue);
    t.services.dialogs->push_answer_yes_no(true);
    int a = t.services.dialogs->ask_yes_no("first");
    int b = t.services.dialogs->ask_yes_no("second");
    clock.run(10);
    EXPECT_EQ(clock.number(a, "yes"), 1);
    EXPECT_EQ(clock.number(b, "yes"), 0);
    // Calls made through the services appear in this log in order, with the prepared answer
    // written as a word.
    EXPECT_EQ(t.dialogs->calls(),
              (std::vector<std::string>{"push_answer_yes_no yes", "yes_no first", "yes_no second"}));
}

}  // namespace
}  // namespace pelg::services::test
