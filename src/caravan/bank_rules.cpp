/*
 * Turns arrow presses into a three-digit amount and moves jewels between the two balances in
 * caravan_globals(). A press changes just the BankAmount handed in. Both moves first limit the
 * amount, then shift the same figure from one balance to the other, and finish() reports on the
 * balances as they stand afterwards.
 */
#include "caravan/bank_rules.hpp"

#include <algorithm>
#include <cmath>

#include "state/caravan_globals.hpp"
#include "caravan/payment.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::caravan {

void BankAmount::set(int amount) {
    // The remainder of a negative number is negative or zero in C++, so 1000 is added before the
    // second %: -1 becomes 999, and 1000 becomes 0.
    amount = ((amount % 1000) + 1000) % 1000;
    digit3 = amount / 100;
    digit2 = amount / 10 % 10;
    digit1 = amount % 10;
}

void press_bank_button(BankAmount& a, BankButton button) {
    switch (button) {
    case BankButton::select_left:
        a.digit_pos = (a.digit_pos + 1) % 3;
        return;
    case BankButton::select_right:
        // Adding 2 is one step back modulo 3 without going below zero: from the units (0) it lands
        // on the hundreds (2).
        a.digit_pos = (a.digit_pos + 2) % 3;
        return;
    case BankButton::up:
        if (a.digit_pos == 0) {
            a.set(a.value() + 1);
        } else if (a.digit_pos == 1) {
            if (a.digit2 < 9) {
                ++a.digit2;
            } else {
                a.digit2 = 0;
                if (a.digit3 < 9) ++a.digit3;
            }
        } else {
            a.digit3 = std::min(a.digit3 + 1, 9);
        }
        return;
    case BankButton::down:
        if (a.digit_pos == 0) {
            a.set(a.value() - 1);
        } else if (a.digit_pos == 1) {
            if (a.digit2 > 0) {
                --a.digit2;
            } else {
                // With no hundreds to borrow from, the tens still wrap: 005 becomes 095, while 105
                // also becomes 095.
                a.digit2 = 9;
                if (a.digit3 > 0) --a.digit3;
            }
        } else {
            a.digit3 = std::max(a.digit3 - 1, 0);
        }
        return;
    }
}

namespace {

BankMove finish(double moved) {
    BankMove m;
    m.moved = moved;
    m.counter_goal = counter_goal();
    const double deposit = caravan_globals().deposit;
    // This looks at the deposit after the move, so a move of 0 jewels can report the hint too.
    m.hint =
        std::lround(worldmap_globals().secret_challenge) == 0 && std::abs(deposit - secret_access_amount) < 0.00001;
    return m;
}

}  // namespace

BankMove bank_deposit(double amount) {
    CaravanGlobals& g = caravan_globals();
    const double moved = std::max(0.0, std::min(amount, g.jewels));
    g.jewels -= moved;
    g.deposit += moved;
    return finish(moved);
}

BankMove bank_withdraw(double amount) {
    CaravanGlobals& g = caravan_globals();
    // With 950 in the pocket a request for 100 is cut to 49. A pocket already above 999 makes the
    // amount negative, which the max below turns into no move.
    if (g.jewels + amount > 999) amount = 999 - g.jewels;
    const double moved = std::max(0.0, std::min(amount, g.deposit));
    g.deposit -= moved;
    g.jewels += moved;
    return finish(moved);
}

}  // namespace pelg::caravan
