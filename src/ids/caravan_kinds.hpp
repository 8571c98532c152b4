#pragma once
// Kind numbers of the caravan's frame, its merchant, trainer, enchantress, bank and jeweler.
// Each kind has its number here and nowhere else; the ranges the numbers come from are in
// `ids/kind_ranges.hpp`.
#include "platform/runtime/kind.hpp"

namespace pelg::kind {

inline constexpr KindNumber caravan_controller = 2000;
inline constexpr KindNumber caravan_jewels = 2001;
inline constexpr KindNumber caravan_leave = 2002;
inline constexpr KindNumber caravan_arrow_left = 2003;
inline constexpr KindNumber caravan_arrow_right = 2004;
inline constexpr KindNumber caravan_help = 2005;
inline constexpr KindNumber caravan_tutorial = 2006;
inline constexpr KindNumber caravan_merchant_controller = 2010;
inline constexpr KindNumber caravan_merchant_weapon = 2011;
inline constexpr KindNumber caravan_merchant_armor = 2012;
inline constexpr KindNumber caravan_merchant_buy = 2013;
inline constexpr KindNumber caravan_merchant_sold_out = 2014;
inline constexpr KindNumber caravan_trainer_controller = 2020;
inline constexpr KindNumber caravan_trainer_buy = 2021;
inline constexpr KindNumber caravan_enchantress_controller = 2041;
inline constexpr KindNumber caravan_enchantress_choice = 2042;
inline constexpr KindNumber caravan_enchantress_buy = 2043;
inline constexpr KindNumber caravan_bank_controller = 2050;
inline constexpr KindNumber caravan_bank_buttons = 2051;
inline constexpr KindNumber caravan_bank_deposit = 2052;
inline constexpr KindNumber caravan_bank_withdraw = 2053;
inline constexpr KindNumber caravan_jewelry_controller = 2060;
inline constexpr KindNumber caravan_jewelry_button = 2061;
inline constexpr KindNumber jewelry_videoad = 2062;
inline constexpr KindNumber caravan_iap_jewel = 2063;
inline constexpr KindNumber caravan_jewelry_safe = 2064;

}  // namespace pelg::kind
