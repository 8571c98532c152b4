#pragma once
// The Horde's first form, `horde_boss_face` (319, a child of `boss`): the last boss of the
// first play-through, fought in scene 32. The face hovers over the top of the board with
// its two claws beside it (the king in the left, the queen in the right, see
// horde_boss_claws.hpp) and runs through four phases:
//
//   0 masked     only the corpses of its own demons hurt it (100 each, the third breaks
//                the mask and frees the legendary sword); claw slam, poison breath, demon
//                summoning, wall row
//   1 unmasked   from the moment the hero holds the sword: only the shockwaves of the
//                freed king and queen hurt it (150 each); slam, sweep, pulsar fireball
//   2 open       both shockwaves have struck: the hero's blows count, wall rows only
//   3 last stand energy 100 or less: wall rows, a faster scroll
//
// Its defeat leads to the fake ending (scene 37) with the hero holding the sword; a scene
// left otherwise gives him back the weapon he came with.
//
// The shared boss frame (the refused blow's flash, the contact throw, the first scream,
// the defeat's explosions and flash) is the frame's (`FramedBoss`, bosses/boss_frame.hpp);
// what it shares with the last form (the hover, the glide, the eyes, the poison breath and
// the wall row) is the face's (`HordeFace`, horde_face.hpp).
#include <cstdint>

#include "bosses/horde/horde_face.hpp"
#include "ids/bosses_kinds.hpp"

namespace pelg::bosses::horde {

// The face's states.
inline constexpr int opening = -1, claw_slam = 0, claw_sweep = 1, poison_breath = 2, demon_summoning = 3,
                     pulsar_fireball = 4, wall_row = 5, hero_down = 99;

inline constexpr double face_energy = 800;
inline constexpr double corpse_damage = 100, shock_damage = 150;
inline constexpr double last_stand_energy = 100;
inline constexpr int mask_full = 3;
// The claws hang this far beside and below the face.
inline constexpr double claw_dx = 192, claw_dy = 128;
// A claw state chosen with no claw left: the next decision comes this many frames later.
inline constexpr int no_claw_retry = 30;

// The next state of the attack table for a phase and the current state, from a roll `r`
// in 0 to 1 (equal odds among the table's entries). Phase 0 in state 99 stays 99.
int next_state(int phase, int state, double r);

// The scroll as every kind of the fight writes it: the writers of one frame (the claws,
// their chains, the captives, the shockwaves, the face) give their wish with these, and
// a hold wins over a release within the same frame whatever order the kinds run in, so
// that the board moves the same however the frame's kinds were made. Both write the
// level controller's `world_speed` at once.
void scroll_hold();
void scroll_release(double speed = 1);

class HordeBossFace : public HordeFace {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_face;
    static constexpr const char* kind_name = "horde_boss_face";

    double mask_left = mask_full;  // `mask`: pieces of the mask left
    double shock_num = 0;
    double old_weapon = 1;

    HordeBossFace();

    // A corpse hit: a piece of the mask, and at the last piece the sword (the F2 key does
    // the same with `as_key`: 50 energy, no sound, no number).
    void corpse_hit(bool as_key = false);
    // Moves to a state and runs its entry (the second half of a decision).
    void enter(int next);
    // The wall row's set-up; whether a row was found.
    bool set_up_wall_row();

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_user(int n) override;
    void on_key(const KeyEvent& k) override;
    void on_draw() override;
    void on_destroy() override;
    void on_scene_end() override;

private:
    void phase_changes();
    void hit_reaction();
    void glide();
    void down_and_revived();
    void state_work();
    void look();
    void give_back_weapon();
    void free_parts();
    bool freed_ = false;
};

// The face, when there is one.
HordeBossFace* the_face();

// The weapon the legendary sword gives, and its attack.
inline constexpr double legendary_sword = 10;
void give_weapon(double weapon);

}  // namespace pelg::bosses::horde
