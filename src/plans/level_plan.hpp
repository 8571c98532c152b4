#pragma once
namespace pelg::plans {
void generate_level_plan();
}  // namespace pelg::plans
