#pragma once
// The level-up check, run as the hero right after experience was added to the global
// `experience`: full hundreds become levels, the stats are recomputed, the message bar
// tells the gains, the health fills, and a class change or the level-up effect follows.
namespace pelg::combat {

void check_level_up();

}  // namespace pelg::combat
