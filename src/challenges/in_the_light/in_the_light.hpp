#pragma once
// In the Light, challenge 06 (`challenge06`, scene 44, beside the graveyard): a vampire sits
// on the graveyard's board and every few seconds turns into a bat, flies to another tile
// and turns back. The player catches him by steering the hero into him (a landed blow) or
// by lighting a lamppost while he stands in its light; each catch takes one of his 3 to 5
// hearts and makes him fly at once. The last heart won before the clock runs out wins the
// fixed 120 jewels.
//
//   - `challenge_vampire` (469): the graveyard vampire's looks and fights, never defeated
//     by energy; it arms its flight a frame after it lands unless a window is shown.
//   - `challenge_bat`: the vampire in flight, a 50-frame hop to a free tile (away from the
//     lamp when it took off near one), breaking off the hero's fight as it goes.
//   - `challenge_lamp`: a graveyard lamppost that any tap lights for 120 frames, whatever
//     the input lock; its light catches the vampire, then rests 10 frames.
//   - `challenge_fence`: a graveyard fence piece, end or middle by its neighbours.
#include "challenges/common/challenge.hpp"
#include "foes/enemy.hpp"
#include "worlds/graveyard/graveyard_creatures.hpp"
#include "worlds/graveyard/graveyard_objects.hpp"

namespace pelg::challenges {

class InTheLight : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge06;
    static constexpr const char* kind_name = "challenge06";
    static constexpr double prize = 120;
    static constexpr int first_flight = 20;  // frames from the begin to the vampire's first flight

    double vampire_energy = 0;  // the vampire's hearts left

    InTheLight();

    void on_create() override;

    // The vampire's hearts at a difficulty (1 to 4; anything else reads as 2).
    static double hearts_for(double difficulty);
    // One catch: a heart less.
    void catch_vampire() { vampire_energy -= 1; }

protected:
    bool won() const override { return vampire_energy <= 0; }
    double reward() const override { return prize; }
    double result_number() const override { return prize; }
    double hearts_shown() const override { return vampire_energy; }
    void removals() override;
    void own_start() override;
};

class ChallengeVampire : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::challenge_vampire;
    static constexpr const char* kind_name = "challenge_vampire";
    static constexpr int flight_timer = 1, arm_timer = 2;
    static constexpr double shadow_below = 8;

    // The frames between landing and flying at a difficulty (1 to 4; else as 2).
    static double wait_for(double difficulty);
    // Whether its flight is armed for a later frame (a catch then makes it fly at once).
    bool flight_pending() const { return timer(flight_timer) > 1; }
    // It flies in the next frame.
    void fly_next() { set_timer(flight_timer, 1); }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent&) override {}
    void on_destroy() override;
};

class ChallengeBat : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_bat;
    static constexpr const char* kind_name = "challenge_bat";
    // The lamp's box that a flight from near it lands outside: half-widths.
    static constexpr double lamp_box_x = 280, lamp_box_y = 192;
    // The landing tile is drawn at most this often; then the tiles are searched in order,
    // and on a board with no fitting tile the bat lands back on the tile it rose from (its
    // own point when it stands on none).
    static constexpr int landing_tries = 100;

    double start_x = 0, start_y = 0;
    double goal_x = 0, goal_y = 0, goal_lerp = 0, height = 0, z_speed = 0;
    double near_lamp = 0;  // 1 when the flight began inside the lamp's box
    double lamp_x = 0, lamp_y = 0;

    // Whether a tile centre is a landing place for this flight.
    bool fits(double tx, double ty) const;
    // The landing point: see `landing_tries`.
    void choose_landing(double& gx, double& gy) const;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

private:
    worlds::Flight flight_;
    Ref<Entity> marker_;
    void sync();
    void free_the_hero() const;
};

class ChallengeLamp : public worlds::GraveyardLamppost {
public:
    static constexpr KindNumber kind_number = kind::challenge_lamp;
    static constexpr const char* kind_name = "challenge_lamp";
    static constexpr int rest_timer = 1, rest_frames = 10;
    // The half-axes of the light that catches the vampire.
    static constexpr double light_x = 240, light_y = 144;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;
};

class ChallengeFence : public worlds::GraveyardFence {
public:
    static constexpr KindNumber kind_number = kind::challenge_fence;
    static constexpr const char* kind_name = "challenge_fence";
};

const ChallengeRules& in_the_light_rules();

}  // namespace pelg::challenges
