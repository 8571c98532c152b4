/*
 * Sends animals in from the sides at random and keeps two background strips in step with the
 * scroll. The start sets the strips up only for an own scene, while every step writes to layers 0
 * and 1, so both must exist however the life was started.
 */
#include "worlds/forest/forest_life.hpp"

#include <cmath>

#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/forest/forest_thieves.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::forest,
                                                   [] { return std::unique_ptr<board::SceneLife>(new ForestLife); });
constexpr double bottom_strip_rise = 44;  // the bottom strip shows this much above the view's foot
}  // namespace

void ForestLife::start(board::Controller&, board::LifeStart how) {
    if (how != board::LifeStart::own_scene) return;
    const double h = rt().view().h;
    set_layer(0, "spr_forest_strip_top", 64, 16, true, false, 0, 100, true);
    set_layer(1, "spr_forest_strip_bottom", 64, 16, true, false, 0, h - bottom_strip_rise, true);
}

void ForestLife::step(board::Controller& c) {
    // A visitor comes about once in 101 frames, with equal chances for the three kinds.
    if (one_in(101)) {
        double x = 0, y = 0;
        side_edge_place(x, y);
        switch (rng().whole(0, 2)) {
        case 0:
            rt().create<ForestSquirrel>(x, y);
            break;
        case 1:
            rt().create<ForestFerret>(x, y);
            break;
        default:
            rt().create<ForestBird>(x, y);
            break;
        }
    }
    auto& layers = rt().scene_state().backgrounds;
    // The strips run against the scroll at twice its step, so a step of 1.5 gives -3; they stand
    // still when it does.
    const double speed = scrolling(c) ? -2 * scroll_step(c) : 0;
    layers[0].hspeed = layers[1].hspeed = speed;
    // Set anew each frame so that the strip keeps to the foot of a view whose height changes.
    layers[1].y = rt().view().h - bottom_strip_rise;
}

}  // namespace pelg::worlds
