/*
 * Prices an enchantment step from the rounded percentage: 0.35 counts as 35, so 50 + 10 x 35 = 400
 * before the discount.
 */
#include "caravan/enchantress_rules.hpp"

#include <algorithm>
#include <cmath>

#include "caravan/caravan_rules.hpp"
#include "platform/runtime/real.hpp"

namespace pelg::caravan {

int strength_percent(double strength) {
    return static_cast<int>(std::clamp<long long>(whole_of(std::round(100 * strength)), -1000000000, 1000000000));
}

bool strength_full(double strength) { return strength_percent(strength) >= 100; }

int enchant_table_price(double strength) { return 50 + 10 * strength_percent(strength); }

int enchant_price(double strength) {
    // Fullness uses the same rounding, so 0.996 is already full and gets no price.
    if (strength_full(strength)) return -1;
    return static_cast<int>(discounted_price(enchant_table_price(strength)));
}

}  // namespace pelg::caravan
