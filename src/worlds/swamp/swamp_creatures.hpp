#pragma once
// The swamp's creatures with a behaviour of their own:
//   - `enemy_siren` (188): a foe that gets a chance (3 in 10) to sing a charm note at the
//     hero 5 frames after it appears and then every 210 frames, while input is on and it
//     is not fighting;
//   - `siren_note` (189): the charm note, a slow missile that swings 40 degrees either side
//     of its course toward the hero; touching him on the ground with input on it tries its
//     confusion on him, counts `stat_siren_charmed` whatever his armour makes of it, and
//     goes;
//   - `enemy_swamp_creature` (192): the mud creature in a puddle, shown (drawn, and able to
//     hurt by contact) only while the hero is nearer than 280 pixels, switching at most
//     once every 30 frames with a burst of mud; its defeat counts
//     `stat_mudmonster_defeated`.
// The swamp midboss (`midboss_siren`, 193) is a row of the swamp's foe table (swamp_foes.cpp):
// a plain midbosses' fighter.
#include "foes/enemy.hpp"
#include "foes/opponent.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::worlds {

class EnemySiren : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_siren;
    static constexpr const char* kind_name = "enemy_siren";
    static constexpr int song_timer = 1;
    static constexpr int first_song = 5, song_every = 210;
    static constexpr double song_chance = 0.3;
    static constexpr double note_above = 24;
    static constexpr double shadow_below = 32;

    void on_create() override;
    void on_timer(int n) override;
};

// The confusion a note brings by difficulty (1 to 4), in frames; a difficulty outside
// 1 to 4 counts as the nearest of them.
double charm_length(double difficulty);

class SirenNote : public foes::Opponent {
public:
    static constexpr KindNumber kind_number = kind::siren_note;
    static constexpr const char* kind_name = "siren_note";
    static constexpr double flight_speed = 2;
    static constexpr double swing = 40;         // degrees either side of its course
    static constexpr double swing_rate = 0.05;  // of `rot` a frame: one swing in 40 frames
    static constexpr int aim_spread = 30;

    double dir_save = 0;  // the course chosen at creation
    double rot = 0;       // the swing's phase

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override { destroy(); }
};

class EnemySwampCreature : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_swamp_creature;
    static constexpr const char* kind_name = "enemy_swamp_creature";
    static constexpr double reach = 280;  // it is up while the hero is nearer than this
    static constexpr int turn_timer = 5, turn_wait = 30;
    static constexpr double squash = 0.7;
    static constexpr int mud_parts = 10;

    void on_create() override;
    void on_step() override;
    void on_destroy() override;

    // Shows or hides it with its burst of mud and splash; a squash when it surfaces.
    void surface(bool up);
};

}  // namespace pelg::worlds
