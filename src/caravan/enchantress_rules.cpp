#include "caravan/enchantress_rules.hpp"

#include <cmath>

#include "caravan/caravan_rules.hpp"

namespace pelg::caravan {

int strength_percent(double strength) { return static_cast<int>(std::lround(100 * strength)); }

bool strength_full(double strength) { return strength_percent(strength) >= 100; }

int enchant_table_price(double strength) { return 50 + 10 * strength_percent(strength); }

int enchant_price(double strength) {
    if (strength_full(strength)) return -1;
    return static_cast<int>(discounted_price(enchant_table_price(strength)));
}

}  // namespace pelg::caravan
