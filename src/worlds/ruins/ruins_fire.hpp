#pragma once
// The ruins' spreading fire (`ruins_fire`, 155): thrown from the walls of flame, from a
// grown fire or laid by the plan, it glides onto its tile over 50 frames (a hop while it
// flies), lands on the tile's centre and then grows from a flicker (stage 0) to a blaze
// (stage 2), which throws a new fire onto a free neighbour tile every 150 to 210 frames
// while input is on. A landing may wake a fire demon instead; a fire landing where another
// burns is removed. Once landed it heals the fire demons it touches, goes out on an imp or a
// chest (which it burns open) and burns a hero on the ground whatever the input lock,
// losing a stage each time. Only water (the pond's splash) counts as putting it out, and a
// splash then leaves it alone for 10 frames (timer 1).
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

// The fire's share of the hero's full health at difficulty 1 to 4.
inline constexpr HazardShares fire_shares{0.025, 0.05, 0.10, 0.20};

class RuinsFire : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ruins_fire;
    static constexpr const char* kind_name = "ruins_fire";
    static constexpr int growth_timer = 0, water_timer = 1;
    static constexpr int water_window = 10;
    static constexpr int spread_tries = 30;
    static constexpr double duplicate_reach = 8;
    static constexpr double demon_chance = 0.05;
    static constexpr double hero_reach = 16;  // the highest a hero it burns may be
    static constexpr double glide_rate = 0.02;

    double growth = 0;  // stage 0, 1 or 2
    double goal_x = 0, goal_y = 0;
    double goal_lerp = 0;  // 0 to 1; 1 once landed
    double height = 0, z_speed = 0;
    double start_x = 0, start_y = 0;  // where its glide began

    bool landed() const { return goal_lerp >= 1; }

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

    // Loses one stage, or at stage 0 goes out. Whether it is still burning.
    bool lose_stage();
    // Water on it: while its water window is shut, one stage less (or out, which counts as
    // extinguished) and the window opens for 10 frames. Whether the water acted.
    bool take_water();
    // The fire at a full blaze throws a new one onto a free neighbour tile (30 draws).
    void spread();

private:
    void glide();
    void land();
    void touch_what_it_meets();
    void leave_if_gone();
};

}  // namespace pelg::worlds
