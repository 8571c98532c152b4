#pragma once
// The temple's traps, which hurt the hero as he walks past (each hit raises
// `stat_temple_trap_hit`):
//   - `pillar_spear` (259): a tile-closing pillar that throws two spears every 120 frames,
//     left and right (frame 0) or up and down (frame 1);
//   - `temple_spear` (260): a flying spear; it passes through the solid obstacles for its
//     first 30 frames and stops at the first one after that;
//   - `pillar_sickle` (261): a tile-closing pillar whose blade (`temple_sickle`, 262)
//     sweeps around it, hurting along its 192-pixel reach at most once per 60 frames;
//   - `pillar_wall_one` (263) and `pillar_wall_two` (264): a laser pair joined by a beam
//     that throws the hero toward direction 0 and paralyses him, once per pair;
//   - `temple_statue` (270): a statue in an edge lane that fires a bolt
//     (`temple_statue_attack`, 271) along its row when the hero comes level with it.
// A pause, a message or any other lock of the input holds the pillar's and the statue's
// clocks: what falls due while input is off waits for it to come back, so no trap is
// disarmed by a pause.
#include "foes/enemy.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

// The shares and speeds of the traps by difficulty 1 to 4.
inline constexpr HazardShares sickle_shares{0.05, 0.10, 0.15, 0.20};
inline constexpr HazardShares spear_shares{0.05, 0.10, 0.20, 0.30};
inline constexpr HazardShares laser_shares{0.10, 0.20, 0.30, 0.40};
inline constexpr HazardShares bolt_shares{0.10, 0.15, 0.25, 0.30};
inline constexpr std::array<double, 4> sickle_turn_factors{0.5, 0.75, 1, 1.25};
inline constexpr std::array<double, 4> bolt_speeds{2, 3.5, 5, 7};

// The entry of a difficulty table for the present difficulty (outside 1 to 4 the nearest).
double by_difficulty(const std::array<double, 4>& table);

// A trap's hit on the hero: haptic effect 43, the hazard hit with its shares and 5 frames of
// shake, and `stat_temple_trap_hit` + 1.
void trap_hits_hero(hero::Hero& h, const HazardShares& shares);

// A spear's or bolt's hit on an enemy: floor(share x `max_energy`) off it (nothing under
// the share's threshold), its number, 20 hit sparks around it, its red flash, a hit effect
// and `sfx_hit`.
void trap_hits_enemy(foes::Enemy& e, double share);

class PillarSpear : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::pillar_spear;
    static constexpr const char* kind_name = "pillar_spear";
    static constexpr int cycle = 120;
    static constexpr double spear_speed = 3;
    static constexpr double spear_rise = 32;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

    // Throws the pair of spears of its axis.
    void throw_spears();
};

class TempleSpear : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_spear;
    static constexpr const char* kind_name = "temple_spear";
    static constexpr int grace = 30;  // frames before the solid obstacles stop it
    static constexpr double side_margin = 64;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override { destroy(); }
    void on_draw() override;
};

class TempleSickle;

class PillarSickle : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::pillar_sickle;
    static constexpr const char* kind_name = "pillar_sickle";
    static constexpr double turn = 2;
    static constexpr double blade_rise = 22;

    double rot = turn;  // degrees a frame
    Id sickle;          // its blade

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
};

class TempleSickle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_sickle;
    static constexpr const char* kind_name = "temple_sickle";
    static constexpr double reach = 192;
    static constexpr int cooldown = 60;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}  // its pillar draws it
};

class PillarWallTwo;

class PillarWallOne : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::pillar_wall_one;
    static constexpr const char* kind_name = "pillar_wall_one";
    static constexpr int search_timer = 1, spent_timer = 0;
    static constexpr int rows_ahead = 3;  // its row and the two after it
    static constexpr double spent = 99000;
    static constexpr double beam_rise = 64;
    static constexpr double second_line = 12;
    static constexpr double paralysis_frames = 300;

    Id other_pillar;
    double alpha = 0, alpha_add = 0;
    double texture_ani = 0, img_id = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_outside_view() override;
    void on_draw() override;

    PillarWallTwo* partner() const;
    // The partner search: the first 264 of the plan in its row and the two ahead.
    void find_partner();
    // The beam's one hit, when it touches the hero on the ground.
    void beam_check();
};

class PillarWallTwo : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::pillar_wall_two;
    static constexpr const char* kind_name = "pillar_wall_two";

    Id other_pillar;
    double alpha = 0, alpha_add = 0;

    void on_create() override;
    void on_step() override;
    void on_outside_view() override;
    void on_draw() override;

    PillarWallOne* partner() const;
};

class TempleStatue : public board::Block {
public:
    static constexpr KindNumber kind_number = kind::temple_statue;
    static constexpr const char* kind_name = "temple_statue";
    static constexpr double level_reach = 128;
    static constexpr double muzzle = 120;
    static constexpr int fire_frame = 2;

    double attack = 0;  // 1 while a firing cycle runs

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;

    // How long each of its five frames lasts in a cycle.
    static int frame_wait(int frame);
    double facing() const { return image_xscale < 0 ? -1 : 1; }
};

class TempleStatueAttack : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_statue_attack;
    static constexpr const char* kind_name = "temple_statue_attack";

    void on_create() override;
    void on_collision(Entity& other) override;
    void on_view_boundary() override;
    void on_outside_view() override { destroy(); }
    void on_draw() override;
};

}  // namespace pelg::worlds
