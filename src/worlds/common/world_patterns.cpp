/*
 * Carries out the hits, throws, hints and glides that the world kinds call for. Most functions act
 * at once on the entity or globals they are given and keep nothing; `TapHint` and `TileGlide` hold
 * state for their owner and need a call every frame. Hits change the energy first and then show
 * the number, flash and effect. Random offsets and throws draw from the shared generator, and
 * positions that ride the board take their movement from `scroll_motion`.
 */
#include "worlds/common/world_patterns.hpp"

#include <algorithm>
#include <cmath>

#include "state/board_globals.hpp"
#include "board/controller.hpp"
#include "board/walker.hpp"
#include "foes/enemy.hpp"
#include "frame/floating_numbers.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/hint_hand.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "platform/runtime/named.hpp"
#include "state/progression_globals.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {

constexpr double band = 256;         // the hint band's depth from the flow's edge
constexpr double status_band = 128;  // the status display's band at the top of the view

}  // namespace

double hazard_amount(double max_health, double difficulty, const HazardShares& shares) {
    // A non-finite difficulty becomes 1 before the clamp, because NaN would pass through it and
    // has no valid conversion to int. Fractions are cut: 2.7 counts as 2 and reads the share at
    // index 1.
    const int d = static_cast<int>(std::clamp(std::isfinite(difficulty) ? difficulty : 1.0, 1.0, 4.0));
    // With full health 50 and share 0.20 this gives 10; with 15 and 0.05 the floor is 0, so the
    // hero still loses 1.
    return std::max(1.0, std::floor(max_health * shares[static_cast<std::size_t>(d - 1)]));
}

bool hero_on_ground(const hero::Hero& h, double reach) { return h.player_height <= reach && h.player_jump == 0; }

double strike_hero(hero::Hero& h, const HazardShares& shares, int shake_frames, double number_lift) {
    const double amount = hazard_amount(hero::Hero::max_health(), settings_globals().difficulty, shares);
    // The energy is not held at 0 here, and nothing above asks whether the hero can be reached:
    // the caller decides that, for instance with `hero_on_ground`.
    progression_globals().energy -= amount;
    show_damage_points(h.x, h.outline_top() - number_lift, amount, false);
    if (h.hit_sparks.exists()) {
        h.hit_sparks.set_region(h.x - 32, h.x + 32, h.y - 32, h.y + 32, gfx::EmitterShape::rectangle,
                                gfx::EmitterDistribution::even);
        h.hit_sparks.burst(20);
    }
    h.tint_red = 1;
    hit_effect_at(h.x, h.y);
    if (shake_frames > 0) shake_view(shake_frames);
    audio_play_pitch("sfx_hit");
    audio_play_pitch(progression_globals().gender == 1 ? "sfx_princess_damage" : "sfx_prince_damage");
    return amount;
}

double hurt_enemy(foes::Enemy& e, double share, double at_least) {
    // The share is of the full energy, not of what is left, so repeated hits take equal amounts.
    // With 45 and 0.1 it takes 4, or 5 when `at_least` is 5.
    const double amount = std::max(at_least, std::floor(e.max_energy * share));
    e.energy -= amount;
    show_damage_points(e.x, e.bounds().top, amount, false);
    e.tint_red = 1;
    hit_effect_at(e.x, e.y);
    audio_play_pitch("sfx_hit");
    return amount;
}

void throw_with(Entity& e, const ThrowPreset& p) {
    e.direction = static_cast<double>(rng().whole(0, 359));
    e.speed = static_cast<double>(rng().whole(p.speed_from, p.speed_to));
    e.set_field("fric", Value(rng().real_range(p.fric_from, p.fric_to)));
    e.set_field("height", Value(p.height));
    // Uses the speed just drawn, so this must follow it: speed 6 with rise 1.3 gives 7.8, and
    // faster throws also fly higher.
    e.set_field("z_speed", Value(p.rise * e.speed));
}

Entity* throw_new(KindNumber kind, double x, double y, const ThrowPreset& p) {
    Entity* e = rt().create(kind, x, y);
    if (e) throw_with(*e, p);
    return e;
}

bool input_on() { return input_globals().control == 1; }

void shake_view(int frames) {
    if (board::Controller* c = board::controller()) c->set_timer(0, frames);
}

void hit_effect_at(double x, double y) { create_named("hit_effect", x, y); }

void hit_effect_near(double x, double y) {
    hit_effect_at(x + rng().real_range(-24, 24), y + rng().real_range(-24, 24));
}

Point centre_of(const Entity& e) {
    const Bounds b = e.bounds();
    if (b.type == Bounds::Type::none) return {e.x, e.y};
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

double shape_distance(const Entity& a, const Entity& b) {
    const Bounds p = a.bounds(), q = b.bounds();
    if (p.type == Bounds::Type::none || q.type == Bounds::Type::none) return std::hypot(a.x - b.x, a.y - b.y);
    // A gap is negative where the boxes overlap on that axis, and the 0 removes it. Gaps of 4
    // across and 3 down give a distance of 5.
    const double dx = std::max({0.0, p.left - q.right, q.left - p.right});
    const double dy = std::max({0.0, p.top - q.bottom, q.top - p.bottom});
    return std::hypot(dx, dy);
}

void accelerate_toward(Entity& e, double tx, double ty, double rate) {
    const double heading = direction_360(e.x, e.y, tx, ty);
    // Adds to the present motion and sets no top speed, so repeated calls keep building it up.
    e.set_motion(e.hspeed() + lengthdir_x(rate, heading), e.vspeed() + lengthdir_y(rate, heading));
}

bool in_hint_band(double x, double y) {
    // The direction a script may have set to anything: held within a whole number first.
    const long long flow = whole_of(board_globals().world_direction);
    const View& v = rt().view();
    switch (flow) {
    case 0:
        return x > rt().scene_state().width - band;
    case 90:
        // The status display covers the first 128 pixels, so the band is measured from below it
        // and ends at 384.
        return y < status_band + band;
    case 180:
        return x < band;
    case 270:
        return y > v.h - band;
    default:
        return false;
    }
}

void TapHint::step(const Entity& owner, bool wanted, int mode) {
    if (finger_tip != 0 || !wanted || !in_hint_band(owner.x, owner.y)) return;
    // Marked before the hand is made, so a failed creation is not tried again. Until this point an
    // unwanted or distant owner leaves the hint ready for later.
    finger_tip = 1;
    auto* hand = rt().create<TutorialFinger>(owner.x, owner.y);
    if (!hand) return;
    hand->mode = mode;
    if (Entity* tile = board_tile_at(owner.x, owner.y)) hand->tile_id = tile->id();
}

void TileGlide::start(double x, double y, double goal_x, double goal_y, bool hop) {
    from_x = x;
    from_y = y;
    to_x = goal_x;
    to_y = goal_y;
    fraction = 0;
    if (hop) z_speed = 5;
}

void TileGlide::step(Entity& e, double scroll_x, double scroll_y) {
    // The hop runs apart from the glide because it lasts slightly longer: from 5, losing 0.2 a
    // frame, it peaks near 65 and lands after about 51 frames, against 50 for the glide.
    if (height > 0 || z_speed > 0) {
        height = std::max(0.0, height + z_speed);
        z_speed -= 0.2;
        if (height == 0) z_speed = 0;
    }
    if (!gliding()) return;
    // Both ends move with the board; shifting only the goal would bend the path and leave the
    // start behind.
    from_x += scroll_x;
    from_y += scroll_y;
    to_x += scroll_x;
    to_y += scroll_y;
    fraction = std::min(1.0, fraction + 0.02);
    // Fifty additions of 0.02 may stop just short of 1 through rounding; this snaps them to the
    // end so that `gliding()` turns false on time.
    if (fraction > 1 - 0.00001) fraction = 1;
    e.x = from_x + (to_x - from_x) * fraction;
    e.y = from_y + (to_y - from_y) * fraction;
}

Point scroll_motion() {
    const board::Controller* c = board::controller();
    // Without a controller nothing scrolls, so callers can add the result without a check.
    if (!c) return {0, 0};
    const double step = c->scroll_to_come();
    if (step == 0) return {0, 0};
    const double flow = board_globals().world_direction;
    return {lengthdir_x(step, flow), lengthdir_y(step, flow)};
}

}  // namespace pelg::worlds
