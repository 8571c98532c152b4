#pragma once
// The caravan's paying rule and royal discount, as every selling site applies them: a price
// is tested against the pocket and the deposit together, paid from the pocket first and the
// rest from the deposit, and lowered by the royal discount while Royal Discount sits in the
// third ability slot. Money moves in whole jewels only.
#include <functional>

namespace pelg::caravan {

// What the money sites reach of the caravan frame and its other sites, filled by them from
// their `install()`; each slot does nothing while empty (a site tested on its own).
struct PaymentPeers {
    // Points the jewel counter at `goal`; `roll_now` starts its roll at once.
    std::function<void(double goal, bool roll_now)> set_counter_goal;
    // The trainer's pay buttons judge their enabled state again.
    std::function<void()> refresh_trainer;
    // The merchant works out the trade-in values of the worn weapon and armor again.
    std::function<void()> refresh_trade_in;
};
PaymentPeers& payment_peers();
// Tells the frame and the other sites that the funds changed, the counter now aiming at `goal`.
void funds_changed(double goal, bool roll_now = false);

// The royal discount in percent: value one of ability 2 at `ability_level_three` while
// `ability_slot_three` is 2, else 0 (a level outside 1 to 10 gives 0).
int royal_discount_percent();
// A table price less the discount rounded up to whole jewels: P - ceil(P x d / 100).
int discounted_price(int price, int discount_percent);
// The same with the hero's discount now.
int discounted_price(int price);

// The site title banner every site draws in the world layer at the top of its band: four
// pieces of the message line at x 44 to 236 of the band, y 68, the title centred at x 140.
void draw_site_banner(double band_x, const char* title_key);

// A site's keeper behind the counter of her or his stall: the keeper's feet at (x, y), the
// stall's front over the lower half. `site` is 0 the enchantress, 1 the bank, 2 the jeweler.
void draw_keeper(int site, double x, double y);

// Whether the pocket and the deposit together cover `price`.
bool affordable(double price);

// Pays `sum` (which may be below 0 at the merchant) by the paying rule and returns the
// value the jewel counter rolls toward: the pocket, or the deposit when the pocket is empty.
double pay(double sum);

// The value the jewel counter shows for the funds now: the pocket, or the deposit when the
// pocket is empty.
double counter_goal();

}  // namespace pelg::caravan
