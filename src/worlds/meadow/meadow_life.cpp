/*
 * Sends butterflies across the view at random and scrolls the two side strips. MeadowLife::step
 * advances bg_pos on the controller, and draw reads it back for both strips. The spawn and strip
 * functions are free functions, so they can be used without a MeadowLife.
 */
#include "worlds/meadow/meadow_life.hpp"

#include <cmath>

#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::meadow,
                                                   [] { return std::unique_ptr<board::SceneLife>(new MeadowLife); });
const bool butterfly_registered = register_kind<Butterfly, Entity>();

// One strip tiled downwards over x0 .. x0 + width, all 1408 pixels of the scene, shifted down by `offset`.
void draw_strip(std::string_view name, int art_w, double x0, double width, double offset) {
    const SpriteId s = sprites().get(name, art_w, 32, 1);
    if (!sprites().valid(s)) return;
    gfx::draw_sprite_tiled_area(s, 0, x0, offset, x0, 0, x0 + width, 1408);
}
}  // namespace

void Butterfly::on_create() {
    take_picture("spr_butterfly", 9, 8, 2, 0.25);
    image_blend =
        rng().choose({gfx::c_white, gfx::make_colour_rgb(0xff, 0xf0, 0x8a), gfx::make_colour_rgb(0xc4, 0x86, 0xd9)});
    cross_from_side(1, 2);
    depth = -2000;
    life = 1200;
    // A random starting phase keeps butterflies from bobbing in step.
    wobble = rng().real(360);
}

void Butterfly::on_step() {
    wobble += 9;
    // The sine is added to y as a speed of at most 1.5 pixels a step; at 9 degrees a step one full
    // wave takes 40 steps.
    y += std::sin(wobble * M_PI / 180) * 1.5;
    Ambient::on_step();
}

void spawn_butterflies() {
    if (!one_in(101)) return;
    double x = 0, y = 0;
    side_edge_place(x, y);
    rt().create<Butterfly>(x, y);
}

void draw_meadow_strips(double bg_pos) {
    draw_strip("spr_meadow_strip_left", 6, 0, 24, bg_pos);
    draw_strip("spr_meadow_strip_right", 6, 744, 24, 64 + bg_pos);
}

void MeadowLife::step(board::Controller& c) {
    spawn_butterflies();
    // Position 126 plus a step of 5 becomes 3. The wrap at 128 is a whole number of repeats of the
    // 32-row art, so the pattern does not jump.
    if (scrolling(c)) c.bg_pos = std::fmod(c.bg_pos + scroll_step(c), 128);
}

void MeadowLife::draw(board::Controller& c) { draw_meadow_strips(c.bg_pos); }

}  // namespace pelg::worlds
