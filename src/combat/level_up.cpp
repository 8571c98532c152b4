#include "combat/level_up.hpp"

namespace pelg::combat {

// Levels are not counted yet.
void check_level_up() {}

}  // namespace pelg::combat
