#pragma once
// The two stairs of every tower floor and the cage on a shut exit. Both stairs are tiles
// with a single opening of their own, toward the middle of the field from the quarter they
// stand in (their user event 0 works frame and opening out again); the swap never moves
// them. The exit stairs start the floor change when the hero stands on their centre; while
// caged they have no opening, and the cage marker on them sinks the cage once the floor's
// exit mission is met.
#include "board/tile.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::worlds {

// The exit missions: 0 no enemy and no hopping eye left, 1 every button down, 2 every tesla
// ball lit, 3 no enemy left.
enum class ExitMission : int { clear_floor = 0, buttons = 1, tesla_balls = 2, no_enemies = 3 };
// The mission of a floor index: 1 on floors 1, 4, 7 and 8, 2 on 9 to 11, 3 on 13, else 0.
ExitMission exit_mission(int floor_index);
// Whether the mission is met on the floor as it stands now (a mission over a kind the floor
// holds none of is met at once).
bool exit_mission_met(ExitMission m);

class TowerStairsDown : public board::Tile {
public:
    static constexpr KindNumber kind_number = kind::tower_stairs_down;
    static constexpr const char* kind_name = "tower_stairs_down";
    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;
    void draw_carried(double, double) const override {}
};

class TowerStairsUp : public board::Tile {
public:
    static constexpr KindNumber kind_number = kind::tower_stairs_up;
    static constexpr const char* kind_name = "tower_stairs_up";
    static constexpr double cage_depth = 68;  // the cage's back and front sink at most this far

    double activated = 0;  // 1 once the hero has set the floor change off here
    double cage = 0;       // 1 while caged: no opening at all
    double cage_down = 0;  // 1 while the cage sinks
    double cage_sink = 0;  // pixels sunk

    TowerStairsUp();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;
    void draw_carried(double, double) const override {}
};

class TowerStairsUpLocked : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_stairs_up_locked;
    static constexpr const char* kind_name = "tower_stairs_up_locked";
    double mission = 0;
    double activated = 0;  // 1 once the mission is met; never 0 again
    double destroy_sent = 0;

    TowerStairsUpLocked();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

}  // namespace pelg::worlds
