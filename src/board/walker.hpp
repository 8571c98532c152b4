#pragma once
// A walker: an entity that walks the board from tile centre to tile centre by itself
// (the hero, the last-wish ghost, the challenge hero, the tower's mirror self). The board
// reads and writes these fields when a swap changes the way under a walker, and hops him
// back with `bump_back` when the tile he is entering no longer lets him in.
//
// One walker, several policies: the step choice (`step_choice`, `get_new_goal`), the
// throw (`kick_back`), the bump (`bump_back`), the flight arc and the tap rules live here
// and act on the walker that runs them. A walker kind derives from this class, tunes the
// rules with its `WalkPolicy` and gives them its combat check and its fight's end.
#include <vector>

#include "platform/runtime/entity.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::board {

class Tile;

// How one kind of walker differs from the others.
struct WalkPolicy {
    // A walker with 0 exits who is boxed in by the board's edges and indestructible
    // blocks is thrown toward the middle of the view (while input is on).
    bool walled_in_throw = true;
    // The step choice moves the scene's marker (the swap input reads it as the walker's
    // next tile).
    bool moves_marker = true;
};

class Walker : public Entity {
public:
    // His step: he stands between his walk start `old_x`, `old_y` (the centre of the cell
    // he comes from) and his goal `goal_x`, `goal_y` by `move_lerp` (0 at the start,
    // 1 at the goal).
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0;
    double move_lerp = 0;
    double move_speed = 0;       // pixels a frame along a 128-pixel step
    double status_slowness = 1;  // factor on the speed: 0 halts him
    double new_direction = 0;    // heading 0, 90, 180 or 270
    double old_direction = 0;
    double player_walk = 1;  // 1 while he is left to walk, 0 while the player has halted him
    double player_wait = 0;  // 1 while he waits at a junction
    double move_check = 0;   // 1 while his ways have been seen empty
    double player_ice = 0;   // 1 while he slides over an ice sheet
    // His open ways, headings in the order 0, 90, 180, 270 (the swap may put his heading
    // first and the way back after it).
    std::vector<double> player_movement;
    // The fight: 1 while fighting, and the opponent.
    double player_combat = 0;
    Ref<Entity> player_enemy;
    // Flight: 1 during a knock-back, a bump, a jump.
    double player_kick = 0, player_bump = 0, player_jump = 0;
    double player_height = 0;  // height above the ground
    double z_speed = 0;        // vertical speed of a flight, upward positive
    // A flight goes from `player_old_x`, `player_old_y` to `player_land_x`,
    // `player_land_y` (-1 when none) by `player_land` (0 to 1).
    double player_old_x = 0, player_old_y = 0, player_land_x = -1, player_land_y = -1;
    double player_land = 0;
    double kick_damage = 0;  // taken when a throw lands
    // His marker: on the centre of the tile he heads for, or on his own while he waits.
    Ref<Entity> marker;

    WalkPolicy policy;

    bool flying() const { return player_kick != 0 || player_bump != 0 || player_jump != 0; }

    // The step choice at his tile (`step_choice` for the walkers that walk by the rules).
    virtual void find_path() { step_choice(); }
    // Ends his fight and forgets his opponent.
    virtual void cancel_fight() {
        player_combat = 0;
        player_enemy.reset();
    }
    // The combat check that ends each step choice: whether his next tile holds an
    // opponent. Without a fight of his own he only drops a pending cancel.
    virtual void check_for_events();

    // Rebuilds `player_movement` from the openings round him, picks his heading or makes
    // him wait, moves the marker, throws him when he is walled in, then runs the combat
    // check. Without a tile under him it does nothing at all.
    void step_choice();
    // `find_path`, then the next step: its start becomes the previous goal (from_goal) or
    // his position (from_here, which wins), its goal the centre of the neighbour in
    // `new_direction` (his position when there is none), its fraction 0.
    void get_new_goal(bool from_goal, bool from_here);
    // Puts his marker on a point (when he has one and his policy moves it).
    void place_marker(double px, double py);
    // The flight arc of one frame: progress by `rate`, both end points shifted by `shift`
    // along the flow, position, height and the bounce.
    void flight_arc(double rate, double shift_x, double shift_y);

    // Whether the tile under his position has a neighbour he may step to in a heading
    // (inside the play area, not held by a block or a blocking boss, open both ways).
    bool exit_open(const Tile& here, double heading) const;
    // Whether he is boxed in on all four sides (the walled-in test).
    bool walled_in(const Tile& here) const;
};

// The fields above by name, for a walker kind's registration.
std::vector<FieldAccess> walker_fields();

// The axis heading nearest an angle in [0, 360): 0, 90, 180 or 270; a boundary angle
// goes to the next heading counterclockwise (45 gives 90, 315 gives 0).
double normalize_angle(double angle);
// The point `length` pixels from (x, y) in a heading (counterclockwise, y down).
double lengthdir_x(double length, double heading);
double lengthdir_y(double length, double heading);
// The heading from one point to another, in [0, 360).
double point_direction(double x1, double y1, double x2, double y2);

// The throw's candidate search tries at most this many tiles.
inline constexpr int kick_back_tries = 400;
// Throws one walker `length` pixels toward `direction` onto the nearest usable tile (the
// bounded candidate search); `damage` is taken on landing, `z_speed` is the upward speed
// at the start. A walker already thrown, jumping or bumping is left alone, and so is one
// for whom no tile was found. Whether he was thrown.
bool kick_back(Walker& w, double length, double direction, double damage, double z_speed);
// The same for every walker of a kind.
void kick_back(double length, double direction, double damage, double z_speed, KindNumber who);

// Makes every walker of the kind `who` that is not already bumping hop back to the
// centre of the tile he came from, with vertical speed 2 and no damage: his waiting and
// fight end and his timers 0 and 1 stop. The hop itself is his own step's flight.
void bump_back(KindNumber who);
// The same for the hero.
void bump_back();
// One walker.
void bump_back(Walker& w);

// The first walker of a kind, or nothing.
Walker* first_walker(KindNumber who);
// The hero (`player`), or nothing.
Walker* hero();

}  // namespace pelg::board
