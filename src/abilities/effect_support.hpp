#pragma once
// What the ability effects share: their pictures by name, the depth of what flies in
// front of the board, a push toward a point, and the damage an effect deals to a foe.
#include <string_view>

#include "foes/opponent.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::abilities {

// A picture of this folder: the atlas's, or a placeholder of that size (a build without
// the art still runs).
SpriteId picture(std::string_view name, int width, int height, int frames);

// Flying effects are drawn in front of the board, the lower ones nearer.
inline double front_depth(double y) { return -(7000 + y); }

// Adds a push of `amount` toward a heading to the entity's motion.
void motion_add(Entity& e, double heading, double amount);
// Keeps the entity's speed at most `cap`.
void cap_speed(Entity& e, double cap);
// One frame of a homing shot: a push of `steer` toward its target, the steer growing by
// 0.01 up to `steer_cap`, the speed held to 8; a target that has gone is replaced by the
// nearest enemy. Whether the shot has come within `arrival` of its target.
bool home_in(Entity& shot, Ref<Entity>& target, double& steer, double steer_cap, double arrival);
// The distance between two points.
double distance(double x1, double y1, double x2, double y2);

// A foe loses `amount` and shows it as a damage number at its top; `sfx_hit` plays.
void strike(foes::Opponent& o, double amount, bool critical = false);
// The top edge of an entity's outline (its position when it has none).
double outline_top(const Entity& e);

// Whether the running scene holds any enemy or boss.
bool foes_left();

}  // namespace pelg::abilities
