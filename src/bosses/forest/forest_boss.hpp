#pragma once
// The forest boss, Varoviz (`forest_boss`), the giant insect of the forest's boss arena.
// It hops from tile corner to tile corner, spits goo that slows the hero and throws bombs
// with long fuses; it cannot be hurt until one of its own bombs bursts beside it while it
// is low (below 48 pixels), which stuns it for 20 seconds. Below two thirds and one third
// of its health it gives four hearts, and after the first gift the arena scrolls slowly
// to the left. Its cycle, on timer 10: goo (0), bombs (1), a jump (2), goo again; a stun
// (3) always ends in a jump; 99 while the hero lies fallen.
//
// The shared rules (the block flash, the knock-back, the stun's end, the hearts, the hero
// down, the scream, the defeat) are the boss frame's (bosses/boss_frame.hpp).
#include "bosses/boss_frame.hpp"
#include "frame/particle_presets.hpp"
#include "ids/bosses_kinds.hpp"

namespace pelg::bosses {

namespace kind_no {}

class ForestBoss : public FramedBoss {
public:
    static constexpr KindNumber kind_number = kind::forest_boss;
    static constexpr const char* kind_name = "forest_boss";

    // The states of its cycle.
    static constexpr double goo = 0, bombs = 1, jump = 2, stunned = 3;
    static constexpr double start_energy = 50;
    static constexpr double start_height = 512, start_z_speed = -5;
    static constexpr double gravity_pull = 0.2;
    static constexpr double jump_step = 0.02, slow_jump_step = 0.01;
    static constexpr int land_pause = 90, goo_pause = 10, bomb_pause = 30, revived_pause = 30;
    static constexpr int stun_length = 600;     // frames a bomb's shock lasts
    static constexpr double shock_height = 48;  // a bomb shocks it only below this
    static constexpr double escape_x = 128;     // below two thirds it jumps away from the left edge
    static constexpr double arena_scroll = 0.2;
    static constexpr double throw_offset = 112;  // goo and bombs leave its mouth this far below it

    double jump_lerp = 1;
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0;
    double blob_amount = 5;
    double bomb_amount = 3;

    ForestBoss();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_user(int n) override;
    void on_destroy() override;
    void on_scene_end() override;
    void on_draw() override;

    // Starts a jump to the lower right corner of the tile over a random cell: column
    // `first_column` to 4, row 1 to floor(view height / 128) - 3.
    void start_jump(int first_column);
    // The shock of a bomb's burst: stunned for 20 seconds, its attacks off.
    void shock();
    // The picture frame shown now (the tint's frame 4, the block flash's frame 0 over it).
    double shown_frame() const;

    // Goo globs and bombs for a share of health left (5 to 10 and 3 to 6), and their
    // cadences in frames (30 to 20 and 90 to 30).
    static int blobs_for(double share);
    static int bombs_for(double share);
    static int goo_cadence(double share);
    static int bomb_cadence(double share);

private:
    ParticleEffect barrier_;
    void step_jump(double rate);
    void step_state();
    void edge_escape();
    void phase_scroll();
};

}  // namespace pelg::bosses
