#include "worlds/dark_forest/dark_forest_life.hpp"

#include <cmath>

#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(
    board::Ambience::dark_forest, [] { return std::unique_ptr<board::SceneLife>(new DarkForestLife); });
const bool firefly_registered = register_kind<ForestFirefly, Entity>();
}  // namespace

void ForestFirefly::on_create() {
    take_picture("spr_forest_firefly", 5, 5, 2, 0.1);
    cross_from_side(0.5, 1.2);
    depth = -5000;
    life = 1500;
    fade_frames = 30;
    turn = rng().real(360);
}

void ForestFirefly::on_step() {
    turn += rng().real_range(-8, 12);
    y += std::sin(turn * M_PI / 180) * 0.8;
    full_alpha = 0.7 + 0.3 * std::sin(age * 0.15);
    Ambient::on_step();
}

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
    layers[0].vspeed = layers[1].vspeed = scrolling(c) ? 2 * scroll_step(c) : 0;
}

}  // namespace pelg::worlds
