#pragma once
// The ruins boss's arena and the ruins' objects the fight is made of: the two ponds
// (`ruins_pond`), whose taps splash water drops (`ruins_water_splash`) onto the resting boss;
// the wall stubs of a ruined house (`ruins_walls`) that stop a charge; the breakable walls a
// charge leaves (`ruins_wall_destructible_south`, three taps or the boss's touch), which
// break into the loot's wall debris (`wall_part`). The arena's set-up places them and the boss in the dark of the boss
// fade.
//
// The ponds, drops and walls are the ruins world's kinds (worlds/ruins/); the arena places
// them and lets the drops reach the boss.
#include "worlds/ruins/ruins_houses.hpp"
#include "worlds/ruins/ruins_water.hpp"

namespace pelg::bosses::ruins {

// The arena's places, from the view's height (the scene is 768 wide).
struct ArenaLayout {
    double boss_x = 384, boss_y = 256;
    double pond_y = 0;  // 128 x floor(view height / 128) - 320
    double pond_x[2] = {64, 704};
    double wall_y = 0;  // the row of the tile under 0.6 x the view height
    double wall_x[4] = {64, 192, 576, 704};
    double bottom_y = 0;  // the bottom row: 128 x floor(view height / 128) - 128
};
ArenaLayout arena_layout(double view_height);

// Builds the arena in the dark: the boss, the ponds and the wall stubs.
void set_up_ruins_arena();

// The ruins' objects the fight is made of are the ruins world's own.
using worlds::RuinsPond;
using worlds::RuinsWallDestructibleSouth;
using worlds::RuinsWalls;
using worlds::RuinsWaterSplash;

// Lets the ruins' water reach the boss (the boss fights' install).
void install_ruins_water();

}  // namespace pelg::bosses::ruins
