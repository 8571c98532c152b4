#include "worlds/forest/forest_life.hpp"

#include <cmath>

#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::forest, [] {
    return std::unique_ptr<board::SceneLife>(new ForestLife);
});
const bool kinds_registered = [] {
    bool ok = register_kind<ForestSquirrel, Entity>();
    ok = register_kind<ForestFerret, Entity>() && ok;
    return register_kind<ForestBird, Entity>() && ok;
}();

constexpr double bottom_strip_rise = 44;  // the bottom strip shows this much above the view's foot
}  // namespace

void ForestSquirrel::on_create() {
    take_picture("spr_forest_squirrel", 12, 10, 2, 0.2);
    cross_from_side(2, 3);
    set_vspeed(0);
    depth = -2000;
}

void ForestSquirrel::on_step() {
    hop += 12;
    y -= std::sin(hop * M_PI / 180) * 2;
    Ambient::on_step();
}

void ForestFerret::on_create() {
    take_picture("spr_forest_ferret", 14, 8, 2, 0.3);
    cross_from_side(3, 4.5);
    set_vspeed(0);
    depth = -2000;
}

void ForestBird::on_create() {
    take_picture("spr_forest_bird", 12, 10, 2, 0.25);
    cross_from_side(4, 6);
    set_vspeed(rng().real_range(-1, -0.3));
    depth = -5000;
}

void ForestLife::start(board::Controller&, board::LifeStart how) {
    if (how != board::LifeStart::own_scene) return;
    const double h = rt().view().h;
    set_layer(0, "spr_forest_strip_top", 64, 16, true, false, 0, 100, true);
    set_layer(1, "spr_forest_strip_bottom", 64, 16, true, false, 0, h - bottom_strip_rise, true);
}

void ForestLife::step(board::Controller& c) {
    if (one_in(101)) {
        double x = 0, y = 0;
        side_edge_place(x, y);
        switch (rng().whole(0, 2)) {
            case 0: rt().create<ForestSquirrel>(x, y); break;
            case 1: rt().create<ForestFerret>(x, y); break;
            default: rt().create<ForestBird>(x, y); break;
        }
    }
    auto& layers = rt().scene_state().backgrounds;
    const double speed = scrolling(c) ? -2 * scroll_step(c) : 0;
    layers[0].hspeed = layers[1].hspeed = speed;
    layers[1].y = rt().view().h - bottom_strip_rise;
}

}  // namespace pelg::worlds
