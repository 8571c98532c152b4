#pragma once
// What both forms of the Horde's face share (`HordeFace`, the parent class of
// `horde_boss_face` and `horde_last_boss`): the face that hovers over the board and
// glides between three columns, its smoke, its eyes that follow the hero, the blows that
// end his fight and throw him back, the poison breath, and the wall row: the search for
// a row of tiles free of walls, the lanes marked on it and the sweep of lightning from
// the eyes that raises a wall on each marked lane.
//
// Each form keeps its own differences: its energy and phases, its attack table, its
// pictures and their size, which walls it raises and how its fight ends.
#include <array>
#include <vector>

#include "bosses/boss_frame.hpp"
#include "frame/particle_presets.hpp"
#include "platform/gfx/colour.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/random.hpp"

namespace pelg::board {
class Tile;
}

namespace pelg::bosses::horde {

inline constexpr int lanes = 6;
// The wall row's sweep: 4 pixels a frame across the board, a lane each 128 pixels.
inline constexpr double wall_sweep_end = 770, wall_sweep_step = 4;
// The height the face is fought at: low enough to be fought from beside it, high enough
// to free its tiles.
inline constexpr double face_height = 9;

class HordeFace : public FramedBoss {
public:
    double old_energy = 0;
    double goal_lerp = 1, old_x = 384, goal_x = 384;
    double move_active = 1;
    std::array<double, lanes> put_wall{};
    double wall_counter = 0;
    double wall_tile = 0;  // the id of the tile whose row takes the walls; 0 for none
    double wall_y = 0;     // that tile's y when it was last seen
    double show_lightning = 0;
    double image_id = 0, image_add = 0, image_spd = 0.05;
    double eye_follow = 1, eye_x = 50, eye_y = -12;
    double alt_height = 23;
    double wave = 0;

    ParticleEffect smoke;

    // The picture's frame: two pictures (calm, fierce) of two frames each.
    virtual int shown_frame() const;

protected:
    // The create's shared part: `start_energy` as energy, full and last seen, the glide
    // at rest, no walls, the calm picture, the first decision in 90 frames and the thin
    // smoke around the face.
    void start_face(double start_energy);
    // Keeps the smoke around the face.
    void follow_smoke();
    // The hover: the fighting height and the up and down of the drawn face.
    void hover();
    // A blow taken since the last step ends the hero's fight, throws him one tile back
    // where he fought on the ground, and groans.
    void react_to_blows();
    // The glide's pause (timer 1) once a glide has ended, `lo` to `hi` whole seconds.
    void plan_glide(int lo, int hi);
    // One frame of a glide under way; `fiftieths` counts the way in whole fiftieths.
    void glide_step(bool fiftieths);
    // Timer 1: a glide toward one of the three columns.
    void begin_glide();

    // The wall row's search: the first row from y 448 down with no wall of `wall_kind`
    // in the band around it, above the hero; none where the board ends first.
    struct WallRow {
        board::Tile* tile = nullptr;
        bool walk_ran_out = false;  // the walk's bound was reached with walls still in the band
    };
    WallRow find_wall_row(KindNumber wall_kind) const;
    // Three or four of the six lanes marked on the row, the sweep at its start.
    void mark_wall_lanes(const board::Tile& row);
    // No row: no lane marked, the next decision in 10 frames.
    void no_wall_row();
    // User event 2, each lane the sweep reaches: the marked lanes from there on take a
    // wall, a cloud (`cloud_name`) or a crystal one, and the lightning grows.
    void place_walls(const char* cloud_name, const char* crystal_name);
    // A frame of the wall row: the sweep, its lanes, the lightning and its sound.
    void sweep_lightning();
    // A frame of the poison breath: a cloud every third frame of the breath's first two
    // seconds (timer 10 above 60).
    void breathe_poison();
    void stop_bolt_sound();

    // The fierce look of a throw (the second picture, still) and the breath's (the first
    // picture's second frame, still).
    void fierce_look();
    void breath_look();
    // The hurt look while the red tint lasts; whether it is shown.
    bool hurt_look();
    // The picture's animation and the eyes' place on its frame.
    void animate();

    // Drawing, at the face's place and `scale`: the shadow under the hover, the glow
    // behind the eye holes, the pupils looking toward the hero, and the lightning from
    // the eyes to the wall row's tile while it shows.
    void draw_hover_shadow(SpriteId shadow, double scale, double alpha) const;
    void draw_eye_glow(gfx::Colour colour, double alpha, double scale) const;
    void draw_pupils(double scale, double alpha) const;
    void draw_lightning(double scale);

    // The smoke freed and the lanes cleared.
    void free_face_parts();

private:
    Random bolt_looks_;  // the bolts' turns, drawn anew each frame
};

// The framed boss's fields and the face's by name, for a form's registration (the eyes'
// place is left to the form that shows it).
std::vector<FieldAccess> horde_face_fields();

}  // namespace pelg::bosses::horde
