#pragma once
// A walker: an entity that walks the board from tile centre to tile centre by itself
// (the hero, the last-wish ghost, the challenge hero). The board reads and writes these
// fields when a swap changes the way under a walker, and hops him back with `bump_back`
// when the tile he is entering no longer lets him in. The walkers' own kinds derive from
// this class and give it their step choice and their fight.
#include <vector>

#include "platform/runtime/entity.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::board {

class Walker : public Entity {
public:
    // His step: he stands between his walk start `old_x`, `old_y` (the centre of the cell
    // he comes from) and his goal `goal_x`, `goal_y` by `move_lerp` (0 at a tile centre).
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0;
    double move_lerp = 0;
    double new_direction = 0;  // heading 0, 90, 180 or 270
    double old_direction = 0;
    double player_walk = 1;  // 1 while he is left to walk, 0 while the player has halted him
    double player_wait = 0;  // 1 while he waits at a junction
    // His open ways, headings in the order 0, 90, 180, 270 (the swap may put his heading
    // first and the way back after it).
    std::vector<double> player_movement;
    // Flight: 1 during a knock-back, a bump, a jump.
    double player_kick = 0, player_bump = 0, player_jump = 0;
    double player_height = 0;  // height above the ground
    double z_speed = 0;        // vertical speed of a flight
    // A bump hops from `player_old_x`, `player_old_y` to `player_land_x`, `player_land_y`.
    double player_old_x = 0, player_old_y = 0, player_land_x = -1, player_land_y = -1;
    // His marker: on the centre of the tile he heads for, or on his own while he waits.
    Ref<Entity> marker;

    // The step choice at his tile: rebuilds `player_movement` from the openings around
    // him and heads for his next tile. A walker without one keeps his ways.
    virtual void find_path() {}
    // Ends his fight and forgets his opponent.
    virtual void cancel_fight() {}
};

// The fields above by name, for a walker kind's registration.
std::vector<FieldAccess> walker_fields();

// Makes every walker of the kind `who` that is not already bumping hop back to the
// centre of the tile he came from, with vertical speed 2 and no damage: his waiting and
// fight end and his timers 0 and 1 stop. The hop itself is his own step's flight.
void bump_back(KindNumber who);
// The same for the hero.
void bump_back();

// The first walker of a kind, or nothing.
Walker* first_walker(KindNumber who);
// The hero (`player`), or nothing.
Walker* hero();

}  // namespace pelg::board
