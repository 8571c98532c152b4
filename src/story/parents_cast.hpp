#pragma once
// The cast of the parents' two talks, the fake ending (scene 37) and the refusal before
// the Horde (scene 38), which share it:
//   ending_king, ending_queen  the king and the queen: fade in from nothing showing their
//                              rest frame 3; talk while their timer 0 runs (60 frames from
//                              their line's start, cleared by the next press); with `fade` 1
//                              they fade out and stay
//   ending_horde_boss          the Horde's face looming behind them at twice its size,
//                              through the colour ramp; shown up to half opacity while
//                              `show_boss` is 1, fading away at 0
//   ending_crystal_shards      a ring of the shards found so far (`num`, the size of
//                              `erinnerung`), each on its own orbit and spin
//   ending_background          the hall's tiled floor, its frames blending into each other
#include <vector>

#include "frame/colour_ramp.hpp"
#include "ids/story_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::story {

// What the king and the queen share.
class ParentFigure : public Entity {
public:
    static constexpr int talk_timer = 0;
    static constexpr int talk_frames = 60;
    static constexpr double rest_frame = 3, first_talk_frame = 2;
    static constexpr double talk_speed = 0.2;
    static constexpr double fade_in = 0.025, fade_out = 0.01;

    double fade = 0;

    // Talks for the length of a line.
    void start_talking() { set_timer(talk_timer, talk_frames); }
    void stop_talking() { set_timer(talk_timer, -1); }
    bool talking() const { return timer(talk_timer) > 0; }

    void on_create() override;
    void on_step() override;

protected:
    virtual const char* picture_name() const = 0;
};

class EndingKing : public ParentFigure {
public:
    static constexpr KindNumber kind_number = kind::ending_king;
    static constexpr const char* kind_name = "ending_king";

protected:
    const char* picture_name() const override { return "spr_father_king"; }
};

class EndingQueen : public ParentFigure {
public:
    static constexpr KindNumber kind_number = kind::ending_queen;
    static constexpr const char* kind_name = "ending_queen";

protected:
    const char* picture_name() const override { return "spr_mother_queen"; }
};

class EndingHordeBoss : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ending_horde_boss;
    static constexpr const char* kind_name = "ending_horde_boss";
    static constexpr int blink_timer = 0;
    static constexpr int blink_frames = 30;
    static constexpr double top_alpha = 0.5, alpha_step = 0.005;
    static constexpr double phase_divisor = 5000;

    double show_boss = 1;
    ColourRamp ramp;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
};

class EndingCrystalShards : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ending_crystal_shards;
    static constexpr const char* kind_name = "ending_crystal_shards";
    static constexpr int shard_pictures = 12;
    static constexpr double fade_out = 0.01;

    double num = 0;
    double fade = 0;
    std::vector<double> shard_id, shard_rot, shard_dist, shard_dir, shard_rot_plus;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class EndingBackground : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ending_background;
    static constexpr const char* kind_name = "ending_background";
    static constexpr double frame_speed = 0.05, fade_out = 0.01;
    static constexpr double drawing_depth = 10000;  // under everything

    double fade = 0;
    double frame_pos = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// Where a shard of the ring stands: the centre plus `dist` along `rot` degrees
// (counterclockwise, y down).
struct ShardSpot {
    double x, y;
};
ShardSpot shard_spot(double cx, double cy, double rot, double dist);

}  // namespace pelg::story
