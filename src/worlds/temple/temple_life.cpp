/*
 * Scrolls the strips along both edges of the board and darkens its outer sides. step() moves a
 * vertical offset kept in the controller, and draw() tiles both strips from it. The shade is
 * handled in two halves of a frame: draw_before() offers it for folding and notes the answer, and
 * draw_overlay() then closes that fold or paints the same two rectangles itself.
 */
#include "worlds/temple/temple_life.hpp"

#include <cmath>

#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/ambient.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::temple,
                                                   [] { return std::unique_ptr<board::SceneLife>(new TempleLife); });

constexpr double strip_width = 48;
constexpr double shade_width = 256;
constexpr gfx::Colour shade_grey = gfx::make_colour_rgb(128, 128, 128);
}  // namespace

void TempleLife::step(board::Controller& c) {
    // The offset wraps at 256, so 250 plus a step of 10 gives 4.
    if (scrolling(c)) c.bg_pos = std::fmod(c.bg_pos + scroll_step(c), 256);
}

void TempleLife::draw(board::Controller& c) {
    const double w = rt().scene_state().width;
    const SpriteId left = sprites().get("spr_temple_strip_left", 12, 32, 1);
    const SpriteId right = sprites().get("spr_temple_strip_right", 12, 32, 1);
    if (sprites().valid(left)) gfx::draw_sprite_tiled_area(left, 0, 0, c.bg_pos, 0, 0, strip_width, 1408);
    if (sprites().valid(right))
        gfx::draw_sprite_tiled_area(right, 0, w - strip_width, c.bg_pos, w - strip_width, 0, w, 1408);
}

namespace {
// The shade of each side, drawn in the subtractive mode: darkest at the outer edge.
void side_shades(gfx::RectDraw (&out)[2]) {
    const double w = rt().scene_state().width, h = rt().view().h;
    // Black subtracts nothing, so each shade fades out 256 pixels in from its edge.
    out[0] =
        gfx::rectangle_colour_record(0, 128, shade_width, h, shade_grey, gfx::c_black, gfx::c_black, shade_grey, false);
    out[1] = gfx::rectangle_colour_record(w - shade_width, 128, w, h, gfx::c_black, shade_grey, shade_grey,
                                          gfx::c_black, false);
}
}  // namespace

void TempleLife::draw_before(board::Controller&) {
    gfx::ShadeLayer layer;
    layer.kind = gfx::ShadeLayer::Kind::rects;
    layer.overlay_w = rt().view().w;
    layer.overlay_h = rt().view().h;
    layer.rect_count = 2;
    side_shades(layer.rects);
    folded_ = gfx::draw_shade_begin(layer);
}

void TempleLife::draw_overlay(board::Controller&) {
    // The flag is cleared as it is read, so a frame without a new draw_before() cannot close a
    // fold that was never opened.
    const bool folded = folded_;
    folded_ = false;
    if (folded && gfx::draw_shade_end()) return;
    gfx::RectDraw shades[2];
    side_shades(shades);
    gfx::draw_set_blend_mode(gfx::Blend::subtractive);
    for (const gfx::RectDraw& r : shades) gfx::draw_record(r);
    // Without this reset, whatever is drawn next would be subtracted too.
    gfx::draw_set_blend_mode(gfx::Blend::normal);
}

}  // namespace pelg::worlds
