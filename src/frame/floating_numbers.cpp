/*
 * Turns an amount into a short-lived entity that moves, fades and draws itself as digit pictures.
 * The show functions create the entity and set its amount; it stays hidden until its first timer
 * fires, where the amount is judged and the entity either appears or is destroyed. After that the
 * step handler treats image_alpha as both opacity and remaining life. A score joins the endless
 * run's total in that same timer, so creating the entity is what scores.
 */
#include "frame/floating_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/endless_globals.hpp"
#include "frame/message_box.hpp"
#include "state/played_world.hpp"
#include "frame/text_button.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"

namespace pelg {

namespace {
const bool registered =
    register_kind<Damage, Entity>({.fields = {field("damage", &Damage::damage), field("color", &Damage::color)}});
// show_arcade_points sets the value through this field name, so the two must match.
const bool registered_points =
    register_kind<ArcadePoints, Entity>({.fields = {field("points", &ArcadePoints::points)}});

// The digits (8 x 12 and 11 x 15 art pixels at four times, centred).
SpriteId normal_digits() { return kit_sprite(spr_damage_digits, 32, 48, 10, 16, 24); }
SpriteId big_digits() { return kit_sprite(spr_damage_digits_big, 44, 60, 10, 20, 28); }

// The amount must be set before the timer fires: left at -1, the number would destroy itself in
// on_timer.
Damage* make_number(double x, double y, double amount, gfx::Colour colour, SpriteId digits) {
    auto* d = rt().create<Damage>(x, y);
    if (!d) return nullptr;
    d->damage = amount;
    d->color = colour;
    d->sprite_index = digits;
    return d;
}
}  // namespace

void Damage::on_create() {
    sprite_index = normal_digits();
    // The part above 1 serves as a delay: on_step takes 0.05 at a time, so 1.5 needs 10 steps to
    // reach 1, and only then does image_yscale start to shrink.
    image_alpha = 1.5;
    image_yscale = 1;
    direction = static_cast<double>(rng().whole(70, 110));
    speed = rng().real_range(7, 10);
    gravity = 0.5;
    gravity_direction = 270;
    visible = false;
    set_timer(0, 1);
}

void Damage::on_timer(int n) {
    if (n != 0) return;
    visible = true;
    // The negated test also catches NaN. It comes before the rounding, so 0.5 passes and is shown
    // as 0.
    if (!(damage > 0) || progression_globals().energy <= 0) {
        destroy();
        return;
    }
    damage = std::floor(damage);
}

void Damage::on_step() {
    if (image_alpha <= 0) {
        destroy();
        return;
    }
    image_yscale = std::min(1.0, image_alpha);
    // Back within 16 pixels above the start, falling or standing: it stops and fades.
    if (y > ystart - 16 && vspeed() >= 0) {
        // The test on vspeed keeps the number from stopping at its launch, when it is near the
        // start but moving up. A speed of 0 still meets it, so later steps come here again and
        // take more alpha.
        speed = 0;
        gravity = 0;
        image_alpha -= 0.05;
    }
}

void Damage::on_draw_overlay() {
    // Rejects NaN and negatives, and keeps the amount within the three places of the array.
    if (!(damage >= 0) || damage >= 1000) return;
    const int amount = static_cast<int>(damage);
    const SpriteInfo& info = sprites().info(sprite_index);
    const double w = info.width * info.art_scale;
    int digits[3];
    int count = 0;
    // The tests look at the whole amount, not at the digit, so 407 keeps its inner 0.
    if (amount >= 100) digits[count++] = amount / 100;
    if (amount >= 10) digits[count++] = amount / 10 % 10;
    digits[count++] = amount % 10;
    // With w = 32 and three digits, the first is centred at x - 32 and the last at x + 32.
    const double first = x - w * (count - 1) / 2;
    for (int i = 0; i < count; ++i)
        gfx::draw_sprite_ext(sprite_index, digits[i], first + w * i, y, 1, image_yscale, 0, color, image_alpha);
}

void show_damage_points(double x, double y, double amount, bool critical) {
    make_number(x, y, amount, damage_colour, critical ? big_digits() : normal_digits());
}

void show_heal_points(double x, double y, double amount) { make_number(x, y, amount, heal_colour, normal_digits()); }

void ArcadePoints::on_create() {
    sprite_index = normal_digits();
    image_alpha = 1.5;
    points = 0;
    visible = false;
    set_vspeed(-2);
    set_timer(0, 1);
}

void ArcadePoints::on_timer(int n) {
    if (n != 0) return;
    visible = true;
    // Added before the test below, so the score counts even when nothing will be shown. NaN and
    // infinity are left out, since either would spoil the running total for good.
    if (std::isfinite(points)) endless_globals().points += std::trunc(points);
    if (!(points > 0) || progression_globals().energy <= 0) {
        destroy();
        return;
    }
    if (points >= 1000) sprite_index = big_digits();
}

void ArcadePoints::on_step() {
    if (image_alpha <= 0) {
        destroy();
        return;
    }
    if (y > ystart - 32) image_alpha -= 0.1;
}

void ArcadePoints::on_draw_overlay() {
    if (!visible || !(points > 0) || points >= 100000) return;
    draw_number(sprite_index, points, x, y, colour, image_alpha);
}

void draw_number(SpriteId digits, double number, double x, double y, gfx::Colour colour, double alpha) {
    const std::string text = std::to_string(static_cast<long long>(number));
    const SpriteInfo& info = sprites().info(digits);
    const double w = info.width * info.art_scale;
    const double n = static_cast<double>(text.size());
    // For two digits and w = 32 the factors are -0.5 and 0.5, so the digits stand at x - 16 and x
    // + 16. Each character less '0' is the frame, so the number must not be negative.
    for (std::size_t i = 0; i < text.size(); ++i)
        gfx::draw_sprite_ext(digits, text[i] - '0', x + (static_cast<double>(i) + 1 - (n + 1) / 2) * w, y, 1, 1, 0,
                             colour, alpha);
}

double arcade_points_value(double points) {
    double multiplier = 1;
    // A missing kind, entity or numeric field leaves the multiplier at 1.
    if (const KindInfo* controller = kinds().find("controller")) {
        if (const Entity* c = rt().first(controller->number)) {
            if (auto m = c->get_field("arcade_multiplier"); m && m->is_number()) multiplier = m->number();
        }
    }
    // 100 points with multiplier 2 and difficulty 3 give 100 * 2 * 1.2 = 240.
    return round_nearest(points * multiplier * (1 + (endless_globals().arcade_difficulty - 1) * 0.1));
}

void show_arcade_points(double x, double y, double points) {
    if (!in_endless()) return;
    const double value = arcade_points_value(points);
    const KindInfo* kind = kinds().find("arcade_points");
    if (!kind) return;  // the endless mode's score kind is not in this build
    if (Entity* e = rt().create(kind->number, x, y)) e->set_field("points", Value(value));
}

}  // namespace pelg
