#pragma once
// A walker: an entity that walks the board from tile centre to tile centre by itself
// (the hero, the last-wish ghost, the challenge hero, the tower's mirror self). The board
// reads and writes these fields when a swap changes the way under a walker, and hops him
// back with `bump_back` when the tile he is entering no longer lets him in.
//
// One walker, several policies: the step choice (`step_choice`, `get_new_goal`), the
// throw (`kick_back`), the bump (`bump_back`), the flight arc and the tap rules
// (walker_taps.cpp) live here and act on the walker that runs them. A walker kind derives
// from this class, tunes the rules with its `WalkPolicy` and gives them its combat check,
// its fight's end and, where it has them, its flight request and its jump.
#include <vector>

#include "platform/runtime/angles.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::board {

class Tile;

// How one kind of walker takes the player's taps. The rules are the same for every walker:
// his step records a press, and the release tries in order the pick of an exit while he
// waits, the resume or turn along his line while he is stopped, the tap on him and the
// swipe in a fight. These are the points where the kinds part ways.
struct TapPolicy {
    // His chest point stands this far above his feet. A press this close to it is on him;
    // a release this close to it, after a press on him, is a tap on him.
    double chest_lift = 24;
    double press_reach = 64;
    double tap_reach = 60;
    // The resume along his line measures the tap ahead against the tile this far ahead.
    double line_lookahead = 127;
    // A press is recorded only while input is on (`control` 1).
    bool press_needs_input = true;
    // No press is recorded while he is thrown or jumping.
    bool press_refused_in_flight = true;
    // No press is recorded while his outline overlaps an ice block.
    bool press_refused_in_ice_block = true;
    // The pick at a junction rebuilds his exits before it tests the tapped heading; else
    // it tests the list as last built.
    bool pick_rebuilds_exits = true;
    // The tapped tile must lie where it lay when the frame began: the two tiles of a swap
    // made under the finger do not steer him.
    bool tile_must_rest = false;
    // The pick, and the resume at a tile centre, run the step choice with the new heading
    // and start the step from there (`get_new_goal(false, false)`). Else the pick sets the
    // goal itself (and runs the combat check) and the resume keeps the step he had.
    bool redirect_replans = false;
    // After the pick or the resume, a block or a low foe on the tile ahead hops him back.
    bool redirect_bump_test = true;
    // While he slides on ice (a lake cell) a tap on him neither stops nor starts him.
    bool ice_blocks_tap_on_him = true;
    // During a fight a swipe from him toward an open side asks for a flight.
    bool swipe_asks_flight = true;
};

// The hero (`player`): input lock, flights and ice blocks hold the press back; the pick
// rebuilds his exits; the pick and the resume end in the bump test; swipes ask for flights.
inline constexpr TapPolicy hero_taps{};
// The last-wish ghost: taps whatever the input lock; the pick and the resume re-run his
// step choice and test nothing ahead; he never fights, so no swipe.
inline constexpr TapPolicy ghost_taps{.press_needs_input = false,
                                      .press_refused_in_flight = false,
                                      .press_refused_in_ice_block = false,
                                      .redirect_replans = true,
                                      .redirect_bump_test = false,
                                      .swipe_asks_flight = false};
// The challenge hero: the press is held back only while he is thrown; the pick tests his
// exits as last built; a swapped tile does not steer him; the resume measures against the
// tile a full step ahead; no bump test after a redirect; no flight.
inline constexpr TapPolicy challenge_hero_taps{.line_lookahead = 128,
                                               .press_needs_input = false,
                                               .press_refused_in_ice_block = false,
                                               .pick_rebuilds_exits = false,
                                               .tile_must_rest = true,
                                               .redirect_replans = true,
                                               .redirect_bump_test = false,
                                               .swipe_asks_flight = false};
// The tower's mirror self: every press is recorded; the pick tests his exits as last
// built; a swapped tile does not steer him; no bump test after a redirect; nothing holds
// back a tap on him (he never slides); no flight.
inline constexpr TapPolicy mirror_self_taps{.press_needs_input = false,
                                            .press_refused_in_flight = false,
                                            .press_refused_in_ice_block = false,
                                            .pick_rebuilds_exits = false,
                                            .tile_must_rest = true,
                                            .redirect_replans = true,
                                            .redirect_bump_test = false,
                                            .ice_blocks_tap_on_him = false,
                                            .swipe_asks_flight = false};

// How one kind of walker differs from the others.
struct WalkPolicy {
    // A walker with 0 exits who is boxed in by the board's edges and indestructible
    // blocks is thrown toward the middle of the view (while input is on).
    bool walled_in_throw = true;
    // The step choice moves the scene's marker (the swap input reads it as the walker's
    // next tile).
    bool moves_marker = true;
    // How he takes taps.
    TapPolicy taps = hero_taps;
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
    // The press record: where the current press began, the tile under that point, and 1
    // in `player_pressed` while that press began on him (the release clears it).
    double player_pressed = 0, press_x = 0, press_y = 0;
    Ref<Entity> press_tile;
    // A press that began this frame, waiting for his step to record it.
    bool press_pending = false;
    double pending_x = 0, pending_y = 0;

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
    // Whether a heading is in his exits list.
    bool has_exit(double heading) const;

    // --- taps (walker_taps.cpp) ---
    // A press anywhere is kept for his step, which records it with `record_press`.
    void on_screen_pressed(const TouchEvent& e) override;
    // The release: the tap rules, tuned by `policy.taps`. A hidden walker takes none.
    void on_screen_released(const TouchEvent& e) override;
    // Records the press that began this frame, when his tap policy lets it through.
    void record_press();
    // The fading arrow that confirms a heading, `distance` pixels from his feet.
    void confirm_arrow(double heading, double distance = 80) const;
    // The test after a redirect: a block, or an enemy or boss lower than 16, on the tile
    // 62 pixels ahead hops him back. `block_on_tile`: a block counts anywhere on that
    // tile (else within the 124-pixel square round its centre).
    void bump_test(bool block_on_tile);

protected:
    // A press has just been recorded (the hero's jump may start from it).
    virtual void press_recorded() {}
    // A swipe during a fight asks for a flight toward an open heading.
    virtual void request_flight(double /*heading*/) {}
};

// The fields above by name, for a walker kind's registration.
std::vector<FieldAccess> walker_fields();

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
// fight end and his timers 0 and 1 stop. The fight ends by its fields alone (no
// `cancel_fight`): the opponent's animation is left as it is. The hop itself is his own
// step's flight.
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
