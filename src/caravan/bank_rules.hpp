#pragma once
// The bank's amount entry and its two moves, apart from the site's buttons so that the
// carries and the limits can be read and tested as rules.
//
// The three digits carry asymmetrically: the units wrap through the whole amount (999 up
// gives 000), the tens carry into the hundreds only while the hundreds allow it (995 up on
// the tens gives 905), and the hundreds clamp at 0 and 9.
namespace pelg::caravan {

enum class BankButton { up = 0, down = 1, select_left = 2, select_right = 3 };

struct BankAmount {
    int digit1 = 0;     // units
    int digit2 = 0;     // tens
    int digit3 = 0;     // hundreds
    int digit_pos = 1;  // the selected digit: 0 units, 1 tens, 2 hundreds

    int value() const { return 100 * digit3 + 10 * digit2 + digit1; }
    void set(int amount);
};

// What one press of an arrow button does to the amount and the selection.
void press_bank_button(BankAmount& amount, BankButton button);

// The result of a move between the pocket and the deposit.
struct BankMove {
    double moved = 0;         // jewels that changed hands
    bool hint = false;        // the deposit now stands at exactly 7777 and the secret isle is unwon
    double counter_goal = 0;  // the value the jewel counter rolls toward afterwards
};

// Moves up to `amount` from the pocket to the deposit (at most the whole pocket).
BankMove bank_deposit(double amount);
// Moves up to `amount` from the deposit to the pocket, never filling the pocket beyond 999.
BankMove bank_withdraw(double amount);

}  // namespace pelg::caravan
