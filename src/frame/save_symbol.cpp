/*
 * Shows a short-lived animated picture in a screen corner. Creation arms one timer with a random
 * length, the steps make the animation stutter, and the timer removes the entity.
 */
#include "frame/save_symbol.hpp"

#include <cmath>

#include "platform/gfx/renderer.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {
const bool registered = register_kind<SaveSymbol, Entity>();
}  // namespace

void SaveSymbol::on_create() {
    sprite_index = sprites().get("spr_save_symbol", 16, 16, 4);
    image_speed = kAnimationSpeed;
    set_timer(kLifeTimer, static_cast<double>(rng().whole(kShortestLife, kLongestLife)));
}

void SaveSymbol::on_step() {
    // Dropping the fraction costs half a picture frame at most: at speed 0.5 an index of 3.5 goes
    // back to 3.
    if (rng().real() < kStutterChance) image_index = std::floor(image_index);
}

void SaveSymbol::on_timer(int n) {
    if (n == kLifeTimer) destroy();
}

void SaveSymbol::on_draw_overlay() {
    gfx::SpriteDraw d;
    d.sprite = sprite_index;
    d.frame = image_index;
    d.x = kCornerOffset;
    d.y = rt().view().h - kCornerOffset;
    d.xscale = kScale;
    d.yscale = kScale;
    d.tint = gfx::c_white;
    d.alpha = 1;
    gfx::renderer().draw_sprite(d);
}

}  // namespace pelg
