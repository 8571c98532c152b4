#pragma once
// The frame of the parents' two talks, the fake ending (scene 37, `ending_player`) and
// the refusal before the Horde (scene 38, `boss_deny_player`): the scene's controller is
// the figure of the hero himself, standing at 60 % of the view's height and facing up to
// the king and the queen. Each scene is a straight run of phases driven by its timer 0
// (which moves `phase` on by one when it fires) and by screen presses while a line waits;
// a scene's script (the two files beside this one) says what each phase does.
//
// Both scenes: `current_room` becomes 32, as if the Horde's scene had been entered; the
// Horde's smoke drifts over the whole view until the dialogue ends; music track 10
// loops; the view tilts by a random whole angle of -2 to 2 degrees every frame while
// `shake` is 1; both leave for the world map (which saves on entry).
#include <string>

#include "frame/particle_presets.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::story {

class ParentFigure;

class ParentsTalk : public Entity {
public:
    static constexpr int phase_timer = 0, place_timer = 1, walk_timer = 2;
    static constexpr int opening_frames = 45;
    static constexpr int music_track = 10;
    static constexpr double hero_height_share = 0.6;
    static constexpr double parents_height_share = 0.4, box_height_share = 0.75;
    static constexpr double king_x = 256, queen_x = 512;
    static constexpr double box_x = 160, box_width = 8, box_height = 3;
    static constexpr double smoke_depth = 100;
    // The hero's facings in his picture: 7 frames each.
    static constexpr double face_right = 0, face_up = 7, face_left = 14, face_down = 21;

    double phase = 0;
    double shake = 0;
    Ref<Entity> msg_box;

    ParticleEffect smoke;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_scene_end() override;
    void on_destroy() override;

protected:
    enum class Speaker { king, queen };
    // The scene's script: what entering a phase does (it may move on at once), whether a
    // phase waits for a press, the last phase in which the smoke drifts, the walks.
    virtual void enter(int phase) = 0;
    virtual bool waits(int phase) const = 0;
    virtual int last_smoke_phase() const = 0;
    virtual bool starts_visible() const = 0;
    virtual void walk() {}

    // Moves on by one phase and runs its entry.
    void next_phase();
    // The king and the queen, fading in at 40 % of the view's height.
    void make_parents();
    // The box with a line, or the next line written into it; the speaker talks.
    void show_line(const std::string& key, Speaker who);
    // The parents, the floor and the shard ring fade out; the box closes.
    void close_dialogue();
    // The downhill walk of the scene's end while timer 2 runs: 3 pixels a frame, his
    // facing-down walk from 21.8 by 0.17 a frame, over again after frame 27.
    void walk_down();
    void stop_parents_talking();
    bool princess() const;
    // The number of shards found (the size of `erinnerung`).
    static double shards_found();
};

}  // namespace pelg::story
