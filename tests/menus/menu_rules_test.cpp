// The rules of the menus that are plain numbers: what a slot card shows, how the pages
// turn, and how each options arrow steps its value.
#include <gtest/gtest.h>

#include <string>

#include "menus/options_controls.hpp"
#include "menus/save_slots.hpp"
#include "menus/title.hpp"
#include "support/harness.hpp"

namespace pelg::menus::test {
namespace {

TEST(SlotCardFigures, PlayTimeShowsHoursAndMinutesOfThirtyFramesASecond) {
    // A minute is 1800 frames and part minutes are dropped: 1799 still shows 00:00, and 117000 /
    // 1800 = 65 minutes shows 01:05. Anything past 99:59, such as 150 hours, stays there, and a
    // negative count shows as zero.
    struct Case {
        double frames;
        const char* shown;
    } cases[] = {{0, "00:00"},
                 {1799, "00:00"},
                 {1800, "00:01"},
                 {117000, "01:05"},
                 {107999, "00:59"},
                 {108000, "01:00"},
                 {30.0 * 3600 * 99 + 30 * 60 * 59, "99:59"},
                 {30.0 * 3600 * 150, "99:59"},
                 {-5, "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(play_time_text(c.frames), c.shown);
    }
}

TEST(SlotCardFigures, MoneyIsPocketAndDepositCappedAtFiveDigits) {
    EXPECT_EQ(card_money(0, 0), 0);
    EXPECT_EQ(card_money(120, 30), 150);
    EXPECT_EQ(card_money(99999, 0), 99999);
    // The sum is 100000, one more than five digits can show, so it is held at 99999.
    EXPECT_EQ(card_money(60000, 40000), 99999);
    EXPECT_EQ(padded(card_money(7, 0), 5), "00007");
    EXPECT_EQ(padded(3, 2), "03");
}

TEST(SlotCardFigures, HeartsAreOnePerTwoPointsWithTheHalfAndHoldAtTheSixteenTheCardHas) {
    // A health of 31 gives 15 full hearts and a half. 33 would be 16 and a half, but there is no
    // room after the sixteenth, so the half is dropped too.
    struct Case {
        double health;
        int full;
        bool half;
    } cases[] = {{0, 0, false},   {1, 0, true},    {6, 3, false},   {31, 15, true},
                 {32, 16, false}, {33, 16, false}, {40, 16, false}, {64, 16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        const CardHearts h = card_hearts(c.health);
        EXPECT_EQ(h.full, c.full);
        EXPECT_EQ(h.half, c.half);
    }
}

TEST(SlotCardFigures, PortraitFrameGroupsThePrinceFirstThenThePrincess) {
    // The hero number counts class * 6 + 3 for the princess + rank; the frame counts 15 for the
    // princess + class * 3 + rank. So 26 is class 4, prince, rank 2, and gives 12 + 2 = 14.
    EXPECT_EQ(portrait_frame(0), 0);  // noble prince, first rank
    EXPECT_EQ(portrait_frame(2), 2);
    EXPECT_EQ(portrait_frame(3), 15);  // noble princess
    EXPECT_EQ(portrait_frame(6), 3);   // rogue prince
    EXPECT_EQ(portrait_frame(29), 29);
    EXPECT_EQ(portrait_frame(26), 14);
}

TEST(SlotPages, PagesWrapAndShowThreeSlotsEach) {
    EXPECT_EQ(turn_page(0, -1), 2);
    EXPECT_EQ(turn_page(2, 1), 0);
    EXPECT_EQ(turn_page(1, 1), 2);
    // Pages and places count from 0 but slots from 1: page 2, place 2 is 2 * 3 + 2 + 1 = 9.
    EXPECT_EQ(slot_of(0, 0), 1);
    EXPECT_EQ(slot_of(2, 0), 7);
    EXPECT_EQ(slot_of(2, 2), 9);
}

TEST(OptionsArrows, VolumesStepAmongSixLevelsAndLandExactlyOnTheEnds) {
    double v = 1;
    // Five steps of 0.2 must end at exactly 0. Taking 0.2 off a double again and again would leave
    // a tiny remainder, so each step has to land on its level.
    for (int i = 0; i < 5; ++i) v = step_volume(v, -1);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(step_volume(0, -1), 0.0);
    for (int i = 0; i < 5; ++i) v = step_volume(v, 1);
    EXPECT_EQ(v, 1.0);
    EXPECT_EQ(step_volume(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(step_volume(0.4, 1), 0.6);
}

TEST(OptionsArrows, DifficultyCyclesThreeOrWithHarderFour) {
    // Levels count from 1. The fourth exists only with harder, so a step right from 3 wraps to 1
    // without it and goes on to 4 with it.
    struct Case {
        int from, dir;
        bool harder;
        int to;
    } cases[] = {{3, 1, false, 1}, {1, -1, false, 3}, {2, 1, false, 3}, {4, 1, true, 1},
                 {1, -1, true, 4}, {3, 1, true, 4},   {4, -1, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.dir > 0 ? " right" : " left") + (c.harder ? " harder" : ""));
        EXPECT_EQ(step_difficulty(c.from, c.dir, c.harder), c.to);
    }
}

TEST(OptionsArrows, LanguageCyclesOverTheFourCodes) {
    // Positions count from 0 in the order en, de, es, fr, and wrap at both ends.
    struct Case {
        int from, dir, to;
        const char* code;
    } cases[] = {{3, 1, 0, "en"}, {0, -1, 3, "fr"}, {0, 1, 1, "de"}, {1, 1, 2, "es"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int p = step_language(c.from, c.dir, 4);
        EXPECT_EQ(p, c.to);
        EXPECT_EQ(language_code(p), c.code);
        // Code and position must undo each other, or a stored code would bring up another
        // language.
        EXPECT_EQ(language_position(c.code), c.to);
    }
    EXPECT_EQ(language_name_key("fr"), "OP_francais");
    // An unknown code falls back to the English name.
    EXPECT_EQ(language_name_key("xx"), "OP_english");
}

TEST(TitlePaths, EachPathRunsFromItsStartToItsEndAndTheCrystalEndsAtFullSize) {
    for (const TitlePath* p : {&pa_big_jewel(), &pa_sword_fly()}) {
        double pos = 0;
        int frames = 0;
        // The limit ends the loop for a path that never arrives, and the check on frames then
        // fails instead of the test hanging.
        while (pos < 1 && frames < 1000) {
            pos = p->advance(pos, 30);
            ++frames;
        }
        // Exactly 1, so the last step must stop at the end and not run past it.
        EXPECT_EQ(pos, 1.0);
        EXPECT_LT(frames, 1000);
    }
    EXPECT_EQ(pa_big_jewel().at(1).factor, 100);
    double dir = -1;
    pa_sword_fly().at(1, &dir);
    EXPECT_NEAR(dir, 0, 3);  // it comes to rest pointing right
}

}  // namespace
}  // namespace pelg::menus::test
