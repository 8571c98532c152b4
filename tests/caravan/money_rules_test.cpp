/*
 * Checks the money arithmetic straight through the rule functions, with no scene or input
 * involved. The digit tests press buttons on a BankAmount of their own, while the deposit,
 * withdrawal and price tests first write the shared globals, then call a rule and read back both
 * its result and the globals it changed. Since those globals outlive a test, the fixture resets
 * them on both sides of each one. Most cases are table rows, so a new rule is usually a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "caravan/bank_rules.hpp"
#include "state/caravan_globals.hpp"
#include "caravan/enchantress_rules.hpp"
#include "caravan/payment.hpp"
#include "game/game_state.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::caravan::test {
namespace {

// Resets before and after, so a test starts from known globals and leaves none of its jewels or
// abilities to the tests that follow, including those outside this fixture.
class Money : public ::testing::Test {
protected:
    void SetUp() override { reset_game_state(); }
    void TearDown() override { reset_game_state(); }
    static void funds(double pocket, double deposit) {
        caravan_globals().jewels = pocket;
        caravan_globals().deposit = deposit;
    }
    static void discount_level(double level) {
        progression_globals().ability_slot_three = 2;
        progression_globals().ability_level_three = level;
    }
};

// ---- the bank's digits

struct DigitCase {
    int before;
    int digit_pos;
    BankButton button;
    int after;
};

class BankDigits : public ::testing::TestWithParam<DigitCase> {};

// The value is set before the position, and one press is made per case, so each row shows a single
// carry or borrow.
TEST_P(BankDigits, CarryOnlyAsFarAsTheirDigitAllows) {
    const DigitCase& c = GetParam();
    BankAmount a;
    a.set(c.before);
    a.digit_pos = c.digit_pos;
    press_bank_button(a, c.button);
    EXPECT_EQ(a.value(), c.after);
    EXPECT_EQ(a.digit_pos, c.digit_pos) << "up and down never move the selection";
}

constexpr int units = 0, tens = 1, hundreds = 2;

// At the tens, 90 up carries to 100, but 995 up gives 905: the hundreds are already 9, so the tens
// wrap alone. Likewise 5 down gives 95, with no hundred to borrow from. At the units the whole
// number wraps, 999 to 0 and back. The hundreds stop at their ends, so 950 up and 50 down change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Bank, BankDigits,
    ::testing::Values(DigitCase{995, tens, BankButton::up, 905}, DigitCase{5, tens, BankButton::down, 95},
                      DigitCase{90, tens, BankButton::up, 100}, DigitCase{100, tens, BankButton::down, 90},
                      DigitCase{994, tens, BankButton::up, 904}, DigitCase{43, tens, BankButton::up, 53},
                      DigitCase{99, units, BankButton::up, 100}, DigitCase{999, units, BankButton::up, 0},
                      DigitCase{0, units, BankButton::down, 999}, DigitCase{100, units, BankButton::down, 99},
                      DigitCase{950, hundreds, BankButton::up, 950}, DigitCase{50, hundreds, BankButton::down, 50},
                      DigitCase{250, hundreds, BankButton::up, 350}, DigitCase{250, hundreds, BankButton::down, 150}));

// A fresh amount starts on the tens with value 0, and moving the selection must leave that value
// alone.
TEST(BankSelection, WalksLeftAndRightRoundTheThreeDigits) {
    BankAmount a;
    EXPECT_EQ(a.digit_pos, tens);
    const int left[] = {hundreds, units, tens};
    for (int want : left) {
        press_bank_button(a, BankButton::select_left);
        EXPECT_EQ(a.digit_pos, want);
    }
    const int right[] = {units, hundreds, tens};
    for (int want : right) {
        press_bank_button(a, BankButton::select_right);
        EXPECT_EQ(a.digit_pos, want);
    }
    EXPECT_EQ(a.value(), 0);
}

// ---- deposit and withdraw

struct MoveCase {
    const char* name;
    bool withdraw;
    double amount, pocket, deposit;
    // In these rows the counter goal is the pocket after the move, or the bank's deposit when that
    // pocket is empty.
    double moved, pocket_after, deposit_after, counter;
};

// A withdrawal moves the least of the amount asked, the room left below 999 and the deposit:
// asking 500 with 700 in the pocket moves 999 - 700 = 299. None of the rows ends on 7777, so no
// hint is expected.
TEST_F(Money, DepositAndWithdrawMoveAtMostWhatThePocketAndItsLimitAllow) {
    const MoveCase cases[] = {
        {"deposit more than the pocket", false, 250, 100, 0, 100, 0, 100, 100},
        {"deposit part of the pocket", false, 40, 100, 10, 40, 60, 50, 60},
        {"deposit nothing", false, 0, 100, 10, 0, 100, 10, 100},
        {"withdraw beyond the pocket's 999", true, 500, 700, 1000, 299, 999, 701, 999},
        {"withdraw into a full pocket", true, 300, 999, 1000, 0, 999, 1000, 999},
        {"withdraw more than the deposit", true, 300, 0, 120, 120, 120, 0, 120},
        {"withdraw nothing from an empty pocket", true, 0, 0, 50, 0, 0, 50, 50},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        funds(c.pocket, c.deposit);
        const BankMove m = c.withdraw ? bank_withdraw(c.amount) : bank_deposit(c.amount);
        EXPECT_DOUBLE_EQ(m.moved, c.moved);
        EXPECT_DOUBLE_EQ(caravan_globals().jewels, c.pocket_after);
        EXPECT_DOUBLE_EQ(caravan_globals().deposit, c.deposit_after);
        EXPECT_DOUBLE_EQ(m.counter_goal, c.counter);
        EXPECT_FALSE(m.hint);
    }
}

// The hint looks at the deposit after the move, from either side: 7377 + 400 and 7877 - 100 both
// land on 7777.
TEST_F(Money, AMoveThatLeavesExactly7777InTheBankHintsOnlyWhileTheSecretIsleIsUnwon) {
    funds(500, 7377);
    EXPECT_TRUE(bank_deposit(400).hint);
    funds(100, 7877);
    EXPECT_TRUE(bank_withdraw(100).hint);
    funds(100, 7777);
    EXPECT_TRUE(bank_deposit(0).hint) << "a move that ends on 7777 hints, even of nothing";
    worldmap_globals().secret_challenge = 1;
    funds(500, 7377);
    EXPECT_FALSE(bank_deposit(400).hint);
}

// ---- the enchantress's prices

TEST_F(Money, AnEnchantmentCostsFiftyAndTenPerPercentUntilTheStrengthIsFull) {
    struct Case {
        double strength;
        int level;  // of the royal discount, 0 for none
        int price;
    };
    // Half strength costs 50 + 50 * 10 = 550, and level 10 takes a quarter off: 412.5, paid as
    // 412. A full strength has no price and gives -1, and 0.999999 already counts as full.
    const Case cases[] = {{0, 0, 50},     {0.05, 0, 100},  {0.15, 0, 200}, {0.5, 0, 550}, {0.95, 0, 1000},
                          {0.5, 10, 412}, {0.95, 10, 750}, {1, 0, -1},     {1, 10, -1},   {0.999999, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.strength) + " at discount level " + std::to_string(c.level));
        // Without a discount the slot is emptied but the level stays at 1, so a level alone must
        // not lower the price.
        progression_globals().ability_slot_three = c.level ? 2 : 0;
        progression_globals().ability_level_three = c.level ? c.level : 1;
        EXPECT_EQ(enchant_price(c.strength), c.price);
    }
    // Twenty steps of 0.05 from nothing reach full without drifting past it.
    double s = 0;
    int steps = 0;
    // A step of 0.05 has no exact binary form, so the sum can miss 1 by a hair and fullness needs
    // a tolerance. The bound of 40 ends the loop if full is never reached.
    while (!strength_full(s) && steps < 40) {
        s += enchant_step;
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(strength_percent(s), 100);
}

}  // namespace
}  // namespace pelg::caravan::test
