#pragma once
// The Horde's last form, `horde_last_boss` (345, a child of `boss`): the last boss of new
// game plus, fought in scene 32 when `newgameplus` is 1. A huge dark face hovers at y 320
// over a board that flows down toward the hero, gliding between three columns. It has no
// protected phase: every blow hurts it, and every blow ends the hero's fight and throws
// him one tile back. Its attacks are chosen on timer 10 from a table per phase:
//
//   0 wall row      a sweep of lightning from its eyes raises last-form walls
//   1 devils        glowing spawns that become devils (horde_last_parts.hpp)
//   2 pulsar        the first form's pulsar fireball
//   3 poison breath forty clouds, then a quiet second
//   4 goo, 5 flamethrower, 6 ink
//
// Three energy thresholds (350, 200, 100) raise the phase: the board scrolls faster and
// the face glides more often; from phase 3 on it repeats the attack it had. Its defeat
// launches twelve crystal shards from the hero, which gather into the crystal that
// absorbs the Horde and leads to the ending (horde_last_parts.hpp).
//
// The hover, the glide, the eyes, the poison breath and the wall row are the face's, as
// the first form has them (`HordeFace`, horde_face.hpp).
#include <array>
#include <vector>

#include "bosses/horde/horde_face.hpp"
#include "ids/bosses_kinds.hpp"
#include "platform/gfx/renderer.hpp"

namespace pelg::bosses::horde {

// The last form's states.
inline constexpr int last_opening = -1, last_wall_row = 0, last_devils = 1, last_pulsar = 2, last_poison = 3,
                     last_goo = 4, last_flamethrower = 5, last_ink = 6, last_hero_down = 99, last_defeated = 100;

inline constexpr double last_energy = 500;
inline constexpr double last_y = 320;
inline constexpr int last_lanes = lanes;
// The phases' thresholds: phase n + 1 is entered at or below `last_thresholds[n]`.
inline constexpr std::array<double, 3> last_thresholds{350, 200, 100};
// The glide's step: 50 steps, the last drawn at 49 / 50 of the way.
inline constexpr double last_glide_step = 0.02;
// The defeat's clock (timer 6) and the shards' launch: at 400, 390, ..., 290 frames left.
inline constexpr int last_defeat_clock = 450, first_shard_left = 400, shard_every = 10, shard_count = 12;

// The candidates of the decision table for a phase (0 to 2) and the current state; an
// empty list keeps the state as it is. Phase 3 has no table: the state stays.
std::vector<int> last_candidates(int phase, int state);
// The next state for a phase and state from a roll `r` in 0 to 1 (equal odds among the
// candidates, a repeated candidate that much more likely).
int last_next_state(int phase, int state, double r);
// The phase after one step's check: at most one rise.
int last_phase_after(int phase, double energy);
// The range of the pause between glides for a phase, in whole seconds.
std::array<int, 2> last_glide_pause(int phase);

class HordeLastBoss : public HordeFace {
public:
    static constexpr KindNumber kind_number = kind::horde_last_boss;
    static constexpr const char* kind_name = "horde_last_boss";

    double eye_alpha = 1;
    double groaned = 0;                    // 1 once the first groan has played
    gfx::SurfaceId ink = gfx::no_surface;  // the ink layer, a quarter of the view
    double ink_alpha = 1;
    double oil_angle = 0;
    int shards_launched = 0;  // crystal shards sent out by the defeat, 0 to 12

    HordeLastBoss();

    // The face's frame, the dying face once its energy is gone.
    int shown_frame() const override;
    // Moves to a state and starts its attack (the second half of a decision).
    void enter(int next);
    // The wall row's search and flags; whether a row was found.
    bool set_up_wall_row();
    // Draws the face (eye glow, pupils, picture, dying glow) at its place; the crystal
    // draws it so once the boss is hidden.
    void draw_face() const;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_user(int n) override;
    void on_key(const KeyEvent& k) override;
    void on_draw() override;
    void on_draw_overlay() override;
    void on_destroy() override;
    void on_scene_end() override;

private:
    void phase_changes();
    void hit_reaction();
    void glide();
    void state_work();
    void look();
    void launch_shards();
    void free_parts();
};

// The last form's face picture (four frames: calm, breath, fierce, hurt or dying).
SpriteId horde_last_face();

// The last form, when there is one.
HordeLastBoss* the_last_boss();

}  // namespace pelg::bosses::horde
