#pragma once
// The boss arena set-up (`prepare_boss_fight`): run once by the boss fade, in its first
// frame, while the screen is black. It turns the start board of the forest's, the ruins'
// and the sea's boss scenes into a still arena: no quests, fresh counters, a new random
// piece on every tile put back on its cell, no scroll, the arena Horde on all four sides
// in place of the edge Horde, the hero on a crossing low in the view, and the boss with
// its props. The bosses are made by their kinds' names, so a boss whose kind this build
// lacks leaves its arena empty.
#include <string>
#include <vector>

namespace pelg::bosses {

// One arena: where the hero stands (his row a share of the view's height) and what is
// made after him, in order.
struct ArenaThing {
    std::string kind;
    double x = 0, y = 0;
};
struct ArenaRow {
    int scene = -1;
    double hero_row_factor = 0.7;
    std::vector<ArenaThing> bosses;
};
// The arena of a scene, or nothing for a scene that is no story boss arena.
const ArenaRow* arena_row(int scene);

// The hero's place in an arena for a view height and row factor: x 448 and the centre of
// the row floor(view height / 128 x factor).
struct ArenaSpot {
    double x, y;
};
ArenaSpot arena_hero_spot(double view_height, double factor);

// The set-up, for the scene that runs now. Scenes without a row get the board's part
// only (quests, counters, tiles, scroll, Horde).
void prepare_boss_fight();

}  // namespace pelg::bosses
