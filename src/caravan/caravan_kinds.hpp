#pragma once
// The kind numbers of the caravan's frame, its merchant and its trainer (2000 to 2039).
// The enchantress, the bank and the jeweler take theirs from 2040 on.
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

}  // namespace pelg::kind
