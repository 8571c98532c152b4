// The caravan's formulas as tables: the paying rule (pocket first, then the deposit, and
// a refund that overflows the pocket into the deposit), the royal discount, the merchant's
// trade-in value and its offer tiers, the help page's value lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "state/caravan_globals.hpp"
#include "caravan/caravan_help.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/merchant.hpp"
#include "state/progression_globals.hpp"

namespace pelg::caravan::test {
namespace {

struct PayCase {
    double jewels, deposit, s;
    double jewels_after, deposit_after, goal;
};

TEST(CaravanPayingRule, ThePocketPaysFirstTheDepositTheRestAndARefundOverflowsIntoTheDeposit) {
    const PayCase cases[] = {
        {120, 500, 120, 0, 500, 500},  // a pocket holding exactly the price is emptied
        {100, 500, 300, 0, 300, 300},  // the deposit pays what the pocket lacks
        {121, 500, 120, 1, 500, 1},    // strictly more than the price: the pocket alone
        {0, 100, 100, 0, 0, 0},        // pocket 0, deposit 100, a 213 weapon for a 113 trade-in
        {950, 0, -23, 973, 0, 973},    // a 113 trade-in for a 90 weapon
        {990, 0, -23, 999, 14, 999},   // the refund past 999 goes to the deposit
        {999, 40, -1, 999, 41, 999},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.jewels) + " + " + std::to_string(c.deposit) + " pays " + std::to_string(c.s));
        const Funds f = pay_from(c.jewels, c.deposit, c.s);
        EXPECT_DOUBLE_EQ(f.jewels, c.jewels_after);
        EXPECT_DOUBLE_EQ(f.deposit, c.deposit_after);
        EXPECT_DOUBLE_EQ(f.goal, c.goal);
    }
}

TEST(CaravanPayingRule, APaymentTheFundsDoNotCoverChangesNothing) {
    CaravanGlobals& g = caravan_globals();
    const CaravanGlobals before = g;
    g.jewels = 100;
    g.deposit = 50;
    EXPECT_FALSE(pay(151));
    EXPECT_EQ(g.jewels, 100);
    EXPECT_EQ(g.deposit, 50);
    EXPECT_TRUE(pay(150));
    EXPECT_EQ(g.jewels, 0);
    EXPECT_EQ(g.deposit, 0);
    g = before;
}

TEST(CaravanRoyalDiscount, APriceLosesItsDiscountRoundedUpToWholeJewels) {
    struct Case {
        double price, percent, paid;
    };
    const Case cases[] = {{270, 8, 248}, {720, 12, 633}, {150, 7, 139}, {720, 25, 540},
                          {100, 0, 100}, {0, 25, 0},     {1, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " at " + std::to_string(c.percent) + " %");
        EXPECT_EQ(discount_price(c.price, c.percent), c.paid);
    }
    const double by_level[] = {0, 5, 6, 7, 8, 10, 12, 14, 17, 21, 25, 0};
    for (int level = 0; level <= 11; ++level) EXPECT_EQ(royal_discount_percent(level), by_level[level]) << level;
}

TEST(CaravanRoyalDiscount, AppliesOnlyWhileRoyalDiscountSitsInSlotThree) {
    ProgressionGlobals& p = progression_globals();
    const ProgressionGlobals before = p;
    p.ability_slot_three = 4;
    p.ability_level_three = 4;
    EXPECT_EQ(discounted_price(270), 270);
    p.ability_slot_three = 2;
    EXPECT_EQ(discounted_price(270), 248);
    p.ability_level_three = 6;
    EXPECT_EQ(discounted_price(720), 633);
    p = before;
}

TEST(MerchantTradeIn, IsHalfThePricePlusTwelveAndAHalfJewelsForEachFivePercentRoundedUp) {
    struct Case {
        double price;
        progression::EffectStrengths effects;
        double value;
    };
    const Case cases[] = {
        {150, {0, 0.15, 0, 0, 0}, 113},  // ceil(75 + 37.5)
        {150, {0, 0.25, 0, 0, 0}, 138},  // the same weapon enchanted to 25 %
        {90, {0, 0, 0, 0, 0}, 45},      {51, {0, 0, 0, 0, 0}, 26},
        {0, {1, 1, 1, 1, 1}, 1250},     {50, {0.05, 0, 0, 0, 0.05}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(trade_in_value(c.price, c.effects), c.value);
    }
}

TEST(MerchantOffers, TheTierFollowsTheLastSceneFinishedAndNewGamePlusOffersTheTop) {
    struct Case {
        double room;
        bool ngp;
        int weapons, armor;
    };
    const Case cases[] = {{15, false, 1, 1},  {16, false, 2, 2},  {17, false, 2, 2},  {18, false, 2, 3},
                          {19, false, 2, 3},  {20, false, 3, 4},  {21, false, 3, 4},  {22, false, 4, 6},
                          {23, false, 4, 6},  {24, false, 5, 8},  {25, false, 5, 8},  {26, false, 6, 10},
                          {27, false, 6, 10}, {28, false, 7, 12}, {29, false, 7, 12}, {31, false, 7, 14},
                          {36, false, 7, 14}, {32, false, 7, 17}, {13, false, 1, 1},  {30, false, 1, 1},
                          {15, true, 7, 17},  {25, true, 7, 17},  {15.5, false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + (c.ngp ? " new game plus" : ""));
        EXPECT_EQ(offer_start(c.room, c.ngp, weapon_side), c.weapons);
        EXPECT_EQ(offer_start(c.room, c.ngp, armor_side), c.armor);
    }
}

TEST(MerchantGlide, TheCardsGoalLiesAboveTheArrivalLineOnEveryViewHeight) {
    for (double h : {480.0, 800.0, 906.0, 907.0, 1024.0, 1366.0, 2000.0}) {
        SCOPED_TRACE(h);
        EXPECT_LT(glide_goal_y(h), arrival_line_y(h));
        // A card from the third row passes the line within a bounded number of fifths.
        double y = offer_row_y(h, 2);
        int frames = 0;
        while (y >= arrival_line_y(h) && frames < 100) {
            y -= (y - glide_goal_y(h)) / 5;
            ++frames;
        }
        EXPECT_LT(frames, 20);
    }
    EXPECT_DOUBLE_EQ(glide_goal_y(1024), 236);  // on the tall views the card glides toward y 236
}

TEST(CaravanHelpPage, TheTrainersLinesFollowTheSlotsWithEmptyLinesBeforeSlotTwoAndThree) {
    // Without a text table the labels and the texts read as their keys' placeholders; the
    // shape is what matters: "#" before each line of slot one, "##" before a later
    // slot's first line and "#" before its second.
    const std::string one = trainer_help_lines(1, 0, 0);
    EXPECT_EQ(std::count(one.begin(), one.end(), '#'), 2);
    EXPECT_EQ(one.rfind("##", std::string::npos), std::string::npos);
    const std::string lucky = trainer_help_lines(1, 0, 24);  // Lucky Devil: one line, after an empty one
    EXPECT_EQ(lucky.substr(one.size(), 2), "##");
    EXPECT_EQ(std::count(lucky.begin() + static_cast<long>(one.size()), lucky.end(), '#'), 2);
    const std::string charge = trainer_help_lines(1, 12, 0);  // Charge: the cooldown line only
    EXPECT_EQ(std::count(charge.begin() + static_cast<long>(one.size()), charge.end(), '#'), 2);
    const std::string full = trainer_help_lines(1, 3, 9);
    EXPECT_EQ(std::count(full.begin(), full.end(), '#'), 2 + 3 + 3);
}

}  // namespace
}  // namespace pelg::caravan::test
