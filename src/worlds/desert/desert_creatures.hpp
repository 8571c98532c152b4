#pragma once
// The desert's creatures with behaviours of their own:
//   - `enemy_mirage` (222): a foe unseen under a wavering disguise (one of two pictures,
//     one shared by both heroes, one by the hero's gender) until a fight starts; from
//     then on it stays solid, and it never casts a shadow;
//   - `enemy_armadillo` (224): a foe that, on the hero's turn in a fight, curls up with a
//     chance of 0.3 (at most one try a 60-frame window) so that his blow misses;
//   - `enemy_sandworm` (225): a foe that every 10 to 14 seconds dives: eight segments arc
//     over the board onto a free tile inside the play area, the head digs a hole there
//     (the tile becomes a crossing), the tail re-rolls the old hole's tile and surfaces
//     as a new worm. A worm once fought never dives; while input is locked its dive
//     waits, since the lock freezes its clock;
//   - `desert_sandworm` (226): one segment of a dive, hurting a hero on the ground while
//     it is low; what sets it apart from the segments of another kind of worm (its hole,
//     the worm it surfaces as, its flight, its throw) is a row of values, the desert's
//     below, so that a worm elsewhere dives with the same segment and its own row;
//   - `desert_hole` (1458): the hole a sandworm sits in.
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::board {
class Tile;
}

namespace pelg::worlds {

// Whether an enemy is in a fight: the hero's fight start stops its animation.
inline bool in_fight(const foes::Enemy& e) { return e.image_speed == 0; }

class EnemyMirage : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_mirage;
    static constexpr const char* kind_name = "enemy_mirage";
    static constexpr double no_shadow = -99999;  // the ground shadow far outside the scene

    SpriteId spr_index = no_sprite;  // the disguise
    double move = 0;                 // the wave's phase
    double image_opacity = 0.8;      // the disguise's opacity, flipped between 0.8 and 0.6

    // The disguise picture for a draw of 0 (shared) or 1 (by gender) and the hero's gender.
    static SpriteId disguise(int draw, double gender);

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class EnemyArmadillo : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_armadillo;
    static constexpr const char* kind_name = "enemy_armadillo";
    static constexpr int try_timer = 2, try_window = 60;
    static constexpr double curl_chance = 0.3;
    static constexpr double curled_frame = 4;

    void on_create() override;
    void on_step() override;
};

class EnemySandworm : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_sandworm;
    static constexpr const char* kind_name = "enemy_sandworm";
    static constexpr int dive_timer = 1;
    static constexpr int target_tries = 64;  // random draws before the full search
    static constexpr int segment_count = 8;
    static constexpr int launch_gap = 15;
    static constexpr double squash = 0.7;

    double fought = 0;  // 1 once a fight has cancelled its dives for good

    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_destroy() override;

    // One firing of the dive timer (the worm may be gone after it).
    void dive_timer_fired();
    // The dive's target: a tile with nothing rigid on its centre and its centre inside the
    // play area; random draws first, then the whole board; nothing when no tile qualifies.
    static board::Tile* dive_target();
    static bool fits_dive(const board::Tile& t);
    // A dive from (x, y) onto `target`, which a `tile_occupy` holds for it: eight segments
    // of kind `segment` (a `DesertSandworm`), the head launching a frame later, then a body
    // segment every 15 frames and the tail last, each unseen until it launches; haptic
    // effect 43. The worm that dives removes itself after.
    static void dive_onto(KindNumber segment, double x, double y, const board::Tile& target);
};

// A dive's segments: how they fly, and what they dig, leave and do to a hero.
struct SegmentRow {
    KindNumber hole;          // the hole it rises from and the head digs
    KindNumber worm;          // what the tail surfaces as
    int flight_frames;        // from its launch to its landing
    double fall;              // upward speed lost a frame
    bool dark_in_plus_game;   // its dark picture in a new game plus
    bool tail_rerolls_tile;   // the tail gives the old hole's tile a new piece as it leaves
    bool head_digs_aloud;     // the head's landing plays the jump sound again
    bool spares_a_jump;       // a jumping hero is not thrown
    HazardShares throw_harm;  // what its throw takes, by difficulty (all 0: no harm at all)
};
inline constexpr SegmentRow desert_segment{
    .hole = kind::desert_hole,
    .worm = kind::enemy_sandworm,
    .flight_frames = 100,
    .fall = 0.1,
    .dark_in_plus_game = true,
    .tail_rerolls_tile = true,
    .head_digs_aloud = true,
    .spares_a_jump = true,
    .throw_harm = standard_shares,
};

class DesertSandworm : public Entity {
public:
    static constexpr KindNumber kind_number = kind::desert_sandworm;
    static constexpr const char* kind_name = "desert_sandworm";
    static constexpr int launch_timer = 1, hit_timer = 4;
    static constexpr int flight_frames = desert_segment.flight_frames;
    static constexpr double launch_rise = 5, fall = desert_segment.fall;
    static constexpr int throw_pause = 30;
    static constexpr double throw_length = 256, throw_rise = 5;
    static constexpr double reach = 16;  // it hurts no higher than this
    static constexpr int head = 0, body = 1, tail = 2;

    double goal_tmp = 0;  // the target tile's id
    double goal_x = 0, goal_y = 0;
    double goal_lerp = 1;  // the flight's progress, 1 at rest
    double height = 0, z_speed = 0;
    double wiggle = 0;
    double birth_hole = 0;  // the hole it was made over (its id), or 0
    double launched = 0;    // 1 from its launch
    int flown = 0;          // whole frames of flight, so that the landing falls on its frame

    int role() const { return static_cast<int>(image_index); }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;

protected:
    virtual const SegmentRow& row() const { return desert_segment; }
    // Its flight of the frame, its rise and its fall, following the scroll.
    void fly();
    bool landed() const { return launched != 0 && goal_lerp >= 1; }
    // Its landing: the head digs the new hole, the tail surfaces as the new worm.
    void arrive();

private:
    void launch();
};

class DesertHole : public Entity {
public:
    static constexpr KindNumber kind_number = kind::desert_hole;
    static constexpr const char* kind_name = "desert_hole";
    static constexpr int grace_timer = 0, tile_timer = 11;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

// The sand a worm or a segment throws up: `near` pieces at x +-32, y + 16 and as many at
// x +-16, y - 0..16.
void throw_sand(double x, double y, int near);

}  // namespace pelg::worlds
