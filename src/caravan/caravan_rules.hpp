#pragma once
// The rules every selling site of the caravan shares: the order of the sites, the paying
// rule (the pocket first, then the bank deposit) and the royal discount. The merchant, the
// trainer and the enchantress price and pay through these, so that the pocket and the
// deposit only ever change by whole jewels and the same price is shown, tested and paid.
namespace pelg::caravan {

inline constexpr double site_width = 768;  // one site fills one screen width
inline constexpr int site_enchantress = 1;
inline constexpr int site_trainer = 2;
inline constexpr int site_merchant = 3;  // every visit starts here
inline constexpr int site_bank = 4;
inline constexpr int site_jeweler = 5;
inline constexpr double pocket_limit = 999;

// The left edge of a site's band in the scene: site n begins at n x 768.
constexpr double band_left(int site) { return site * site_width; }

// The last site the arrows reach: the jeweler on Android and on the desktop test build,
// the bank on other systems.
int last_site();

// The funds before or after a payment, and the value the jewel counter rolls to.
struct Funds {
    double jewels = 0;
    double deposit = 0;
    double goal = 0;
};

// The paying rule on plain numbers. When the pocket holds more than s it pays s alone;
// otherwise it pays what it holds and the deposit the rest (a pocket holding exactly s is
// emptied and the deposit stays). A negative s, a refund, fills the pocket, and what would
// carry it over 999 goes to the deposit. The goal is the pocket, or the deposit after the
// second branch.
Funds pay_from(double jewels, double deposit, double s);

// Whether the pocket and the deposit together cover a price.
bool affordable(double price);

// Pays s from the hero's `jewels` and `deposit` by the paying rule and turns the jewel
// counter toward the new goal; afterwards every trainer button judges its state again. A
// payment the funds do not cover changes nothing and gives false, so the deposit never
// goes below 0.
bool pay(double s);

// The royal discount's percentage at a level of ability 2 (5 at level 1 to 25 at level
// 10; 0 outside), and whether it applies now (Royal Discount in slot three).
double royal_discount_percent(double level);
bool royal_discount_active();

// A price less its discount rounded up to whole jewels, P - ceil(P x d / 100), worked
// out on whole numbers.
double discount_price(double price, double percent);
// A table price as the sites show and charge it: discounted while the royal discount
// applies, at the current `ability_level_three`.
double discounted_price(double price);

// Saves the game after a purchase or a credit and shows the save symbol only when the
// write reached storage; whether it did.
bool save_after_purchase();

}  // namespace pelg::caravan
