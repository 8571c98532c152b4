/*
 * Plays out a captive's end: it drops to height 0, waits, fades out while taking on its own
 * colour, and on its last step puts a shockwave in its place. The shockwave grows, throws one
 * spark off its rim per growing step, strikes the face when the rim meets it, and then fades. The
 * two share the hold on the scroll: the captive calls scroll_hold on every step of its life, and
 * the matching release comes when the shockwave has faded. The king and the queen run the same
 * code and differ in sprite and colour.
 */
#include "bosses/horde/horde_captives.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bosses/horde/horde_boss_face.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/sound.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::bosses::horde {

namespace {

std::vector<FieldAccess> captive_fields() {
    return {field("height", &HordeCaptive::height), field("fade", &HordeCaptive::fade)};
}

const bool registered = [] {
    // The register call stands before `&& ok` in the lines below, so a failed registration does
    // not keep the later kinds from being registered.
    bool ok = register_kind<HordeKing, Entity>({.fields = captive_fields()});
    ok = register_kind<HordeQueen, Entity>({.fields = captive_fields()}) && ok;
    ok = register_kind<HordeBossShockwave, Entity>({.fields = {field("radius", &HordeBossShockwave::radius),
                                                               field("shock_alpha", &HordeBossShockwave::shock_alpha),
                                                               field("second_color", &HordeBossShockwave::second_color),
                                                               field("shock_hit", &HordeBossShockwave::shock_hit)}}) &&
         ok;
    ok = register_kind<HordeBossShockwaveSpark, Entity>() && ok;
    return ok;
}();

SpriteId spark_picture() { return sprites().get("spr_horde_boss_shockwave_spark", 8, 8, 4); }

// A colour mixed with white by `amount` (1 white, 0 the colour).
gfx::Colour toward_white(gfx::Colour c, double amount) {
    // Works on the three bytes separately, so their order does not matter. The king's 65280
    // (0x00FF00) at 0.5 gives 0x80FF80: the full byte stays 255 and each zero byte becomes 127.5,
    // rounded to 128.
    const double t = std::clamp(amount, 0.0, 1.0);
    gfx::Colour out = 0;
    for (int shift : {0, 8, 16}) {
        const double v = static_cast<double>((c >> shift) & 0xFFu);
        out |= static_cast<gfx::Colour>(std::lround(v + (255 - v) * t)) << shift;
    }
    return out;
}

}  // namespace

void HordeCaptive::on_create() {
    sprite_index = kind() == kind::horde_king ? sprites().get("spr_horde_king", 16, 24, 4)
                                              : sprites().get("spr_horde_queen", 16, 24, 4);
    image_index = 2;
    image_speed = 0;
    height = 32;
    fade = 0;
    // The fall takes 32 steps, so the captive has stood for a while before timer 0 starts the
    // fade.
    set_timer(0, 60);
}

void HordeCaptive::on_timer(int n) {
    if (n == 0) fade = 1;
}

void HordeCaptive::on_step() {
    depth = -y - 100;  // in front of the board it stands on
    height = std::max(0.0, height - 1);
    scroll_hold();
    if (height <= 0) {
        // Once landed it loops over frames 2 and 3, about 10 steps on each; frames 0 and 1 are not
        // shown.
        image_index += 0.1;
        if (image_index >= 4) image_index = 2;
    }
    image_index = std::max(2.0, image_index);
    if (fade == 1) {
        image_alpha -= 0.01;
        // The alpha doubles as the share of white: near 1 the tint is almost white, and as the
        // captive vanishes the tint reaches its own colour.
        image_blend = toward_white(colour(), image_alpha);
    }
    if (image_alpha <= 0) {
        auto* w = rt().create<HordeBossShockwave>(x, y);
        // The shockwave's on_create puts queen_colour here, so the captive's colour has to be set
        // after the creation.
        w->second_color = colour();
        destroy();
    }
}

void HordeCaptive::on_draw() {
    gfx::draw_sprite_ext(sprite_index, std::max(2.0, std::floor(image_index)), x, y - height, 1, 1, 0, image_blend,
                         image_alpha);
}

// --- the shockwave ---

void HordeBossShockwave::on_create() {
    radius = 2;
    shock_alpha = 0.6;
    second_color = queen_colour;
    shock_hit = 0;
    depth = -40000;
}

void HordeBossShockwave::on_step() {
    if (radius <= shock_reach) {
        // Growth is by a tenth, so it is slow at first and fast at the end: from 2 it passes 1400
        // on the 69th step, at about 1436, and the fade starts on the step after.
        radius *= 1.1;
        const double a = static_cast<double>(rng().whole(0, 359));
        const double r = a * std::numbers::pi / 180;
        if (auto* s = rt().create<HordeBossShockwaveSpark>(x + radius * std::cos(r), y - radius * std::sin(r)))
            s->image_angle = a;
        HordeBossFace* f = the_face();
        if (f && shock_hit == 0) {
            // Tests the one rim point that lies on the line from the centre to the face against
            // the face's bounds. The y difference is negated because screen y grows downward while
            // the angle turns upward, which is also why py subtracts the sine.
            const double d = std::atan2(-(f->y - y), f->x - x);
            const double px = x + radius * std::cos(d), py = y - radius * std::sin(d);
            const Bounds b = f->bounds();
            if (px >= b.left && px <= b.right && py >= b.top && py <= b.bottom) {
                f->shock_num += 1;
                f->energy -= shock_damage;
                f->tint_red = 1;
                show_damage_points(f->x, f->y - f->height, shock_damage, true);
                audio_play("sfx_last_boss_groan");
                // The rim can stay inside the bounds for several steps; this mark keeps the later
                // ones from dealing the damage again.
                shock_hit = 1;
            }
        }
        return;
    }
    shock_alpha -= 0.02;
    if (shock_alpha < 0) {
        scroll_release();
        destroy();
    }
}

void HordeBossShockwave::on_draw() {
    const double a = gfx::draw_get_alpha();
    gfx::draw_set_alpha(std::max(0.0, shock_alpha));
    gfx::draw_circle_colour(x, y, radius, gfx::c_white, static_cast<gfx::Colour>(second_color), false);
    gfx::draw_set_alpha(a);
}

void HordeBossShockwaveSpark::on_create() {
    sprite_index = spark_picture();
    image_speed = 0.25;
    image_angle = static_cast<double>(rng().whole(0, 359));
    depth = -40001;
}

}  // namespace pelg::bosses::horde
