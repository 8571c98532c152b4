#pragma once
// The snowfield's ambience (the level and the endless run's snowfield stage): the hero's
// footprints in the snow, its three snow layers drifting down and left (hidden at first;
// the snow build-up shows them, snow_build_up.hpp), the hero's reflection on the ice sheets, and the darkness
// that deepens toward the level's end, cleared round the campfires; the reflection and the
// darkness are drawn into one quarter-size surface in turn.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/ambient.hpp"

namespace pelg {

namespace worlds {

// A footprint in the snow (frame 0 the left foot, 1 the right), turned to the hero's
// walking direction; it stays fully visible for 80 frames, fades out over 20 and goes.
class SnowfieldFootstep : public Entity {
public:
    static constexpr KindNumber kind_number = kind::snowfield_footstep;
    static constexpr const char* kind_name = "snowfield_footstep";
    double img_alpha = 5;  // its opacity is this, at most 1
    double height = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// The snowfield's darkness at a level fraction (`progress` / level length): none at the
// start, half at the end.
double snowfield_darkness(double progress, double level_length);

class SnowfieldLife : public board::SceneLife {
public:
    gfx::SurfaceId mirror = gfx::no_surface;

    void start(board::Controller&, board::LifeStart how) override;
    void stop() override;
    void step(board::Controller& c) override;
    void draw(board::Controller& c) override;
    void draw_overlay(board::Controller& c) override;

private:
    double last_foot_frame_ = -1;  // the hero's frame within his facing when a print was last made
};

}  // namespace worlds
}  // namespace pelg
