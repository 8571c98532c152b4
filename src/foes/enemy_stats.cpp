#include "foes/enemy_stats.hpp"

namespace pelg::foes {

// The tables are not filled yet: every number is without a row.
bool set_enemy_stats(Opponent&, KindNumber) { return false; }
bool set_dark_enemy_stats(Opponent&, KindNumber) { return false; }

}  // namespace pelg::foes
