#pragma once
// What the worlds' ambience shares: the chances and places of its spawns, the scroll step
// the motions follow, the background layers it sets up, the ground it draws under the sea
// and the Horde, and the small ambient creatures that move and animate by themselves and
// go when they have left the scene or faded out.
#include <string_view>

#include "board/controller.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

// Chances per frame: one in n is a random whole number 0..n-1 being 0; a percentage is a
// random real below p / 100.
bool one_in(int n);
bool percent(double p);
// A side-edge place: x = -40 or the scene's width + 40 (one of the two at random), y a
// random real in [50, view height - 50).
void side_edge_place(double& x, double& y);
// Anywhere over the view, 50 pixels off its sides (the rain splashes and the swamp mist).
void view_place(double& x, double& y);

// The scroll step (`world_speed` + `speed_bonus`) and whether the world is scrolling.
double scroll_step(const board::Controller& c);
bool scrolling(const board::Controller& c);

// Background layer n of the running scene: its picture, tiling, place and whether it is
// drawn over the world.
void set_layer(int n, std::string_view picture, int w, int h, bool htiled, bool vtiled, double x, double y, bool front);

// Every tile's ground frame (`underlay` of its sheet) at its place, unturned and opaque: the
// ground under the sea's tiles and the Horde's, which draw only their paths themselves.
void draw_tile_grounds();

// An ambient creature or effect: it moves by its speed, animates by its picture, fades in
// and out over `fade_frames`, and removes itself once it has lived `life` frames or, after
// its first frames, stands wholly outside the scene.
class Ambient : public Entity {
public:
    double age = 0;
    double life = 600;        // frames until it fades out and goes
    double fade_frames = 10;  // frames of its fade in and its fade out
    double full_alpha = 1;

    void on_step() override;
    void on_draw() override;

protected:
    // Its picture from the ambience group (frame size and count as the art's).
    void take_picture(std::string_view name, int w, int h, int frames, double speed);
    // Flies across the view from the side it was made on, at a speed in [lo, hi).
    void cross_from_side(double lo, double hi);
    // Whether its picture lies wholly outside the scene (and a margin).
    bool outside_scene(double margin) const;
};

}  // namespace pelg::worlds
