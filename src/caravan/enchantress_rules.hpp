#pragma once
// What an enchantment costs and how far a strength may grow: the enchantress raises one
// status effect of the worn weapon or armor by 5 points per purchase, up to 100 %.
namespace pelg::caravan {

inline constexpr double enchant_step = 0.05;

// A strength (0 to 1) in whole percent, rounded.
int strength_percent(double strength);
// Whether a strength has reached 100 %.
bool strength_full(double strength);
// The table price of the next step from `strength`: 50 + 10 x the strength in percent.
int enchant_table_price(double strength);
// The price charged, after the royal discount now in force; -1 for a full strength.
int enchant_price(double strength);

}  // namespace pelg::caravan
