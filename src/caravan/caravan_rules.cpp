/*
 * Holds the caravan's money rules, the royal discount and the number of sites on offer. A purchase
 * is checked with affordable() and taken by pay(), which works out both balances in pay_from()
 * before storing them. pay() neither applies the discount nor saves, so callers do both through
 * discounted_price() and save_after_purchase().
 */
#include "caravan/caravan_rules.hpp"

#include <cmath>

#include "caravan/caravan_frame.hpp"
#include "state/caravan_globals.hpp"
#include "caravan/trainer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "state/progression_globals.hpp"
#include "worldmap/world_map_progress.hpp"
#include "platform/runtime/real.hpp"

namespace pelg::caravan {

int last_site() {
    const services::Services& s = platform_services();
    // Without a device service the full row of sites is offered, as on Android and desktop; other
    // systems end at the bank.
    if (!s.device) return site_jeweler;
    const services::Os os = s.device->os();
    return os == services::Os::android || os == services::Os::desktop ? site_jeweler : site_bank;
}

Funds pay_from(double jewels, double deposit, double s) {
    Funds f{jewels, deposit, 0};
    // The pocket pays first and the deposit covers the rest: 30 and 200 with a price of 50 leave 0
    // and 180, and the goal is 180. A pocket of exactly s is emptied too, so the goal becomes the
    // deposit. Nothing here stops the deposit from going negative; pay() checks beforehand.
    if (f.jewels > s) {
        f.jewels -= s;
        f.goal = f.jewels;
    } else {
        f.deposit -= s - f.jewels;
        f.jewels = 0;
        f.goal = f.deposit;
    }
    // This matters when s is negative and adds jewels, or the pocket started too full: the excess
    // goes to the deposit and none is lost.
    if (f.jewels > pocket_limit) {
        f.deposit += f.jewels - pocket_limit;
        f.jewels = pocket_limit;
        f.goal = f.jewels;
    }
    return f;
}

bool affordable(double price) {
    const CaravanGlobals& g = caravan_globals();
    return g.jewels + g.deposit >= price;
}

bool pay(double s) {
    CaravanGlobals& g = caravan_globals();
    if (!affordable(s)) return false;
    const Funds f = pay_from(g.jewels, g.deposit, s);
    g.jewels = f.jewels;
    g.deposit = f.deposit;
    // The balances are already stored here, so the buttons refresh against the new sums, and
    // payment also works with no runtime.
    if (has_runtime()) {
        if (CaravanJewels* counter = the_counter()) counter->jewels_goal = f.goal;
        refresh_trainer_buttons();
    }
    return true;
}

double royal_discount_percent(double level) {
    // Levels outside the range or with a fraction give no discount instead of reaching the ability
    // lookup.
    if (level < 1 || level > progression::ability_top_level || level != std::floor(level)) return 0;
    const auto e = progression::get_ability_effect(progression::kRoyalDiscount, level);
    return e ? e->value1 : 0;
}

bool royal_discount_active() {
    return progression_globals().ability_slot_three == static_cast<double>(progression::kRoyalDiscount);
}

double discount_price(double price, double percent) {
    const long long p = whole_of(std::round(price));
    const long long d = whole_of(std::round(percent));
    if (p <= 0 || d <= 0) return static_cast<double>(p);
    // Adding 99 rounds the discount up to a whole jewel: 10 percent of 45 is 4.5, taken as (450 +
    // 99) / 100 = 5, so the price is 40.
    return static_cast<double>(p - (p * d + 99) / 100);
}

double discounted_price(double price) {
    if (!royal_discount_active()) return price;
    return discount_price(price, royal_discount_percent(progression_globals().ability_level_three));
}

bool save_after_purchase() { return worldmap::save_with_symbol(); }

}  // namespace pelg::caravan
