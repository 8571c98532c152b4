#pragma once
// The cave's ambience (the level and the endless run's cave stage): sparkles that glint on
// the rock, and the darkness over everything with holes of light round the hero, his ghost
// and the cave's glowing things, drawn into a quarter-size surface. The darkness is lit
// before the world is drawn and folded into the pictures under it where the renderer can
// (gfx::draw_shade_begin), so that it is not drawn over the board again.
// The scene table's ambience column chooses it; the drawing reads it.
#include <vector>

#include "board/scene_life.hpp"
#include "worlds/ambient.hpp"

namespace pelg {
namespace worlds {

// The hero's light in the cave by difficulty: 1.5, 1.25, 1 and 0.6 for 1 to 4, 0 for any
// other value; the endless cave always 1.
double cave_light_scale(double difficulty, bool endless);

// The darkness away from every light: the cave's deepest violet, not black, and strong
// enough for the mood while the rock and the paths still read through it.
inline constexpr gfx::Colour cave_dark_colour = gfx::make_colour_rgb(0x0e, 0x0b, 0x14);
inline constexpr double cave_dark_strength = 0.8;

// One light of the darkness: its centre, its picture scale and its strength.
struct CaveLight {
    double x = 0, y = 0, scale = 0, strength = 0;
};
// Every light source of the cave now, with the hero's light scale.
std::vector<CaveLight> cave_lights(double hero_scale);

class CaveLife : public board::SceneLife {
public:
    // The quarter-size darkness, made with the scene, freed at its end.
    gfx::SurfaceId darkness = gfx::no_surface;

    void start(board::Controller&, board::LifeStart how) override;
    void stop() override;
    void step(board::Controller& c) override;
    void draw_before(board::Controller& c) override;
    void draw_overlay(board::Controller& c) override;

private:
    // Clears the darkness and cuts the lights out of it.
    void light_darkness();
    // The darkness as it is drawn over the view, below the status band.
    gfx::SurfaceDraw darkness_draw() const;
    bool lit_ = false;     // lit in this frame already
    bool folded_ = false;  // folded into the world drawn in this frame
};

}  // namespace worlds
}  // namespace pelg
