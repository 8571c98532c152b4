#pragma once
// The swamp's ambience (the level and the endless run's swamp stage): mist that rises off
// the water, dragonflies (two at most), the reedy borders along both sides that run with
// the scroll, the water's phase that the river and bridge pieces read (`image_add`), and
// the fog over the screen with a window round the hero, drawn into a quarter-size surface
// (opaque white) with a drifting texture (`fog_x`).
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/ambient.hpp"

namespace pelg {

namespace worlds {

// A wisp of mist: it swells in, drifts and fades away where it rose.
class SwampMist : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::swamp_mist;
    static constexpr const char* kind_name = "swamp_mist";
    void on_create() override;
};

// A dragonfly darting across the view in short straight dashes.
class SwampDragonfly : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::swamp_dragonfly;
    static constexpr const char* kind_name = "swamp_dragonfly";
    void on_create() override;
    void on_step() override;
};

inline constexpr int swamp_dragonfly_cap = 2;
inline constexpr int swamp_water_cycle = 40;  // frames of one cycle of `image_add` (0 to below 2)

class SwampLife : public board::SceneLife {
public:
    double image_add = 0, fog_x = 0;
    gfx::SurfaceId fog = gfx::no_surface;

    void start(board::Controller&, board::LifeStart how) override;
    void stop() override;
    void step(board::Controller& c) override;
    void draw_overlay(board::Controller& c) override;
    double* number_field(std::string_view name) override;

private:
    int water_frame_ = 0;  // frames into the water's cycle: `image_add` is a whole count of frames
};

}  // namespace worlds
}  // namespace pelg
