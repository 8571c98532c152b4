/*
 * Moves, measures and hurts on behalf of the ability effects. A homing shot calls `home_in()` once
 * per step; that builds on `motion_add()` and `cap_speed()`, and its result tells the caller when
 * to burst. Damage goes through `strike()`, which places its number with `outline_top()`.
 */
#include "abilities/effect_support.hpp"

#include <algorithm>
#include <cmath>

#include "frame/floating_numbers.hpp"
#include "frame/sound.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::abilities {

SpriteId picture(std::string_view name, int width, int height, int frames) {
    return sprites().get(name, width, height, frames);
}

// The push is added as a vector, so one across the flight turns the entity and one along it speeds
// it up.
void motion_add(Entity& e, double heading, double amount) {
    e.set_motion(e.hspeed() + lengthdir_x(amount, heading), e.vspeed() + lengthdir_y(amount, heading));
}

void cap_speed(Entity& e, double cap) {
    if (e.speed > cap) e.speed = cap;
}

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

bool home_in(Entity& shot, Ref<Entity>& target, double& steer, double steer_cap, double arrival) {
    if (Entity* t = target.get()) {
        motion_add(shot, direction_360(shot.x, shot.y, t->x, t->y), steer);
        steer = std::min(steer + 0.01, steer_cap);
        cap_speed(shot, 8);
        return distance(shot.x, shot.y, t->x, t->y) < arrival;
    }
    // A step that starts without a target only picks one and adds no push. Bosses are not looked
    // for, so with no enemy about `target` stays empty and the result is false.
    Entity* nearest = rt().nearest(shot.x, shot.y, kind::enemy);
    target = Ref<Entity>(nearest);
    return nearest && distance(shot.x, shot.y, nearest->x, nearest->y) < arrival;
}

double outline_top(const Entity& e) {
    const Bounds b = e.bounds();
    return b.type == Bounds::Type::none ? e.y : b.top;
}

void strike(foes::Opponent& o, double amount, bool critical) {
    // Nothing stops the energy at zero here.
    o.energy -= amount;
    show_damage_points(o.x, outline_top(o), amount, critical);
    audio_play_pitch("sfx_hit");
}

bool foes_left() { return rt().count(kind::enemy) > 0 || rt().count(kind::boss) > 0; }

}  // namespace pelg::abilities
