#include "plans/level_plan.hpp"
namespace pelg::plans {
void generate_level_plan() {}
}  // namespace pelg::plans
