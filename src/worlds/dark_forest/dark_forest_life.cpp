/*
 * Registers a maker for the forest's ambience, then places the borders and feeds in fireflies. The
 * borders are set up only when the ambience starts in its own scene, while the step runs the same
 * way for every start.
 */
#include "worlds/dark_forest/dark_forest_life.hpp"

#include "platform/runtime/runtime.hpp"
#include "worlds/ambient.hpp"
#include "worlds/dark_forest/forest_firefly.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(
    board::Ambience::dark_forest, [] { return std::unique_ptr<board::SceneLife>(new DarkForestLife); });
}  // namespace

void DarkForestLife::start(board::Controller&, board::LifeStart how) {
    if (how != board::LifeStart::own_scene) return;
    set_layer(0, "spr_dark_forest_border_left", 20, 64, false, true, 0, 0, true);
    set_layer(1, "spr_dark_forest_border_right", 20, 64, false, true, rt().scene_state().width - 80, 0, true);
}

void DarkForestLife::step(board::Controller& c) {
    if (percent(0.6)) {
        double x = 0, y = 0;
        side_edge_place(x, y);
        rt().create<ForestFirefly>(x, y);
    }
    auto& layers = rt().scene_state().backgrounds;
    // Set anew every frame, so the borders stop as soon as the scroll does.
    layers[0].vspeed = layers[1].vspeed = scrolling(c) ? 2 * scroll_step(c) : 0;
}

}  // namespace pelg::worlds
