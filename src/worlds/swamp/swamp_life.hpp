#pragma once
// The swamp's ambience (the level and the endless run's swamp stage): mist that rises off
// the water (5 in 100 a frame), dragonflies (two at most, 5 in 1000 a frame while fewer), the reedy borders along both sides that run with
// the scroll, the water's phase that the river and bridge pieces read (`image_add`), and
// the fog over the screen with a window round the hero, drawn into a quarter-size surface
// (opaque white) with a drifting texture (`fog_x`).
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"
#include "platform/gfx/colour.hpp"

namespace pelg {

namespace worlds {

inline constexpr int swamp_dragonfly_cap = 2;
// The fog away from the hero's window: a pale grey mist that the board reads through.
inline constexpr gfx::Colour swamp_fog_colour = gfx::make_colour_rgb(0xd8, 0xd4, 0xd9);
inline constexpr double swamp_fog_strength = 0.5;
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
