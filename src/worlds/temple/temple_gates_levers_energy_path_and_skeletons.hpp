#pragma once
// The temple's gate rows and its skeletons:
//   - `temple_gate_one` (273): the left half of a gate, in lane 1 of its row; it builds the
//     row (a wall in each edge lane, the right half three lanes on), needs 1 to 4 levers by
//     the level's progress, fetches the levers of the six rows from its own onward out of
//     the plan at once, and opens in two steps 30 frames apart once enough are pulled
//     (`stat_temple_gate_opened`);
//   - `temple_gate_two` (274): the right half; `temple_wall` (272): an edge lane's wall,
//     which stays when the gate has gone;
//   - `temple_lever` (275): a lever pulled by a tap, counted once at the gate nearest to it
//     when it first finds one;
//   - `temple_energy_path` (1491): the glowing line from a lever up (or down) to the gate
//     row, gone when any gate opens;
//   - `enemy_skeleton` (254): a foe that leaves its bones when killed;
//   - `temple_bones` (1492): those bones, which lie still 180 frames, rattle 60 and stand
//     up as a fresh skeleton.
#include <vector>

#include "board/block.hpp"
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "loot/pickups.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

// Levers a gate needs at the level fraction f = progress / plan width.
int levers_needed(double fraction);

class TempleGateOne : public board::Block {
public:
    static constexpr KindNumber kind_number = kind::temple_gate_one;
    static constexpr const char* kind_name = "temple_gate_one";
    static constexpr double opening = 100;  // `levers` once the gate has begun to open
    static constexpr int fetch_rows = 6;
    static constexpr double step_width = 128;

    Id other_gate;
    double levers = 1;
    double active_levers = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

    // Brings the levers of its row and the five ahead onto the board, when fewer levers
    // are there than it needs.
    void fetch_levers();
};

class TempleGateTwo : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_gate_two;
    static constexpr const char* kind_name = "temple_gate_two";
    void on_create() override;
    void on_draw() override;
};

class TempleWall : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_wall;
    static constexpr const char* kind_name = "temple_wall";
    void on_create() override;
    void on_outside_view() override;
    void on_draw() override;
};

class TempleLever : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_lever;
    static constexpr const char* kind_name = "temple_lever";

    Id gate;
    double bound = 0;  // 1 once it has taken its gate
    double gate_up = 0;
    double activated = 0;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;
};

class TempleEnergyPath : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_energy_path;
    static constexpr const char* kind_name = "temple_energy_path";
    static constexpr int most_entries = 64;

    std::vector<double> way;  // one heading a segment
    double gate_y = 0;
    double has_gate = 0;  // 0 while no gate row is on the board
    double end_id = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Lays the line's headings from its position (a lever at a lane's centre).
    void build_way();
};

class EnemySkeleton : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_skeleton;
    static constexpr const char* kind_name = "enemy_skeleton";

    void on_create() override;
    void on_timer(int n) override;
    void on_destroy() override;
};

class TempleBones : public loot::Unobtainable {
public:
    static constexpr KindNumber kind_number = kind::temple_bones;
    static constexpr const char* kind_name = "temple_bones";
    static constexpr int still_frames = 180, rattle_frames = 60;

    double rattling = 0;  // 1 once the first wait is over

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_outside_view() override { destroy(); }
    void on_draw() override;
};

}  // namespace pelg::worlds
