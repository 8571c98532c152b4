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
// The spear pillar, the sickle pillar and the statue take what sets one temple's traps apart
// from another's as a row of values (the world's rows are below); a kind that lays the same
// traps out elsewhere derives from them with its own row, and the spear, the blade and the
// bolt with their own touch.
#include <array>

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

// What a spear pillar throws, and when.
struct SpearPillarRow {
    int first_throw;          // frames from its making to the first throw
    int period;               // frames between throws
    bool either_axis;         // its look (frame 0 or 1, so its axis) at equal odds, else frame 1
    bool pair;                // a spear each way along its axis, else one straight down
    KindNumber spear;         // what it throws
    double spear_speed;       // pixels a frame
    const char* sound;        // the throw's sound, or none
    bool holds_while_locked;  // a locked input holds the throw until input is back
};
inline constexpr SpearPillarRow temple_spear_pillar{
    .first_throw = 120,
    .period = 120,
    .either_axis = true,
    .pair = true,
    .spear = kind::temple_spear,
    .spear_speed = 3,
    .sound = "sfx_arrow_shot",
    .holds_while_locked = true,
};

class PillarSpear : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::pillar_spear;
    static constexpr const char* kind_name = "pillar_spear";
    static constexpr int cycle = temple_spear_pillar.period;
    static constexpr double spear_speed = temple_spear_pillar.spear_speed;
    static constexpr double spear_rise = 32;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

    // Throws the spears of its row: the pair of its axis, or the one straight down.
    void throw_spears();

protected:
    virtual const SpearPillarRow& row() const { return temple_spear_pillar; }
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

protected:
    // What touching `other` does, once its grace has run out (`stops`) or before; true when
    // the spear is used up by it.
    virtual bool touch(Entity& other, bool stops);
};

// How a sickle pillar's blade turns.
struct SicklePillarRow {
    KindNumber blade;                    // the blade it makes
    double turn;                         // degrees a frame, before the difficulty's factor
    bool either_way;                     // either way at equal odds, else counterclockwise
    std::array<double, 4> turn_factors;  // by difficulty 1 to 4
    bool wraps;                          // its direction kept below a full turn
};
inline constexpr SicklePillarRow temple_sickle_pillar{
    .blade = kind::temple_sickle,
    .turn = 2,
    .either_way = true,
    .turn_factors = sickle_turn_factors,
    .wraps = false,
};

class PillarSickle : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::pillar_sickle;
    static constexpr const char* kind_name = "pillar_sickle";
    static constexpr double turn = temple_sickle_pillar.turn;
    static constexpr double blade_rise = 22;

    double rot = turn;  // degrees a frame
    Id sickle;          // its blade

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

protected:
    virtual const SicklePillarRow& row() const { return temple_sickle_pillar; }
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

protected:
    // The far end of its reach, along its direction.
    Point tip() const;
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

// A statue's cycle and its bolt.
struct StatueRow {
    std::array<int, 5> waits;  // frames each of its five frames lasts in a cycle
    // A cycle starts while the hero is level with it, and runs from that very frame; else
    // one starts by itself, and its first frame only wakes the statue.
    bool wakes_for_hero;
    bool holds_while_locked;            // a locked input holds its cycle
    KindNumber bolt;                    // what it fires
    std::array<double, 4> bolt_speeds;  // pixels a frame, by difficulty 1 to 4
};
inline constexpr StatueRow temple_statue_row{
    .waits = {10, 30, 3, 90, 15},
    .wakes_for_hero = true,
    .holds_while_locked = true,
    .bolt = kind::temple_statue_attack,
    .bolt_speeds = bolt_speeds,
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
    int frame_wait(int frame) const;
    double facing() const { return image_xscale < 0 ? -1 : 1; }

protected:
    virtual const StatueRow& row() const { return temple_statue_row; }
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

protected:
    // The sound it leaves the statue with, or none.
    virtual const char* shot_sound() const { return "sfx_statue_shot"; }
    // What touching `other` does; true when the bolt is used up by it.
    virtual bool touch(Entity& other);
};

}  // namespace pelg::worlds
