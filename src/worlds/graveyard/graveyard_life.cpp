/*
 * Drives the graveyard's weather and side scenery. The start call sets up three background layers
 * when the graveyard has its own scene; the step call then rolls for splashes and lightning and
 * updates the layers' movement. A lightning strike is only placed from here: the entity created
 * does its own damage and fading.
 */
#include "worlds/graveyard/graveyard_life.hpp"

#include "board/board_peers.hpp"
#include "board/tile.hpp"
#include "ids/board_kinds.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::graveyard,
                                                   [] { return std::unique_ptr<board::SceneLife>(new GraveyardLife); });
const bool splash_registered = register_kind<GraveyardRainSplash, Entity>({.groups = {kind::move}});

constexpr int strike_tries = 30;
constexpr double hero_reach = 128;
}  // namespace

void GraveyardRainSplash::on_create() {
    take_picture("spr_graveyard_rain_splash", 8, 6, 4, 0.34);
    image_index = 0;
    fade_frames = 0;
    full_alpha = 0.8;
    depth = -y;  // lower splashes in front
}

void GraveyardRainSplash::on_step() {
    Ambient::on_step();
    // Set again after the parent's step, so the draw order follows a splash whose y has changed.
    depth = -y;
}

bool strike_lightning() {
    if (rt().count(board::Tile::kind_number) == 0) return false;
    const KindNumber strike = kind::graveyard_lightning, tree = kind::graveyard_tree, lamp = kind::graveyard_lamppost;
    const KindNumber hero = board::board_peers().hero;
    // Tiles are drawn with replacement: a rejected tile uses up one try and may come up again, so
    // a false result does not prove that no tile qualified.
    for (int i = 0; i < strike_tries; ++i) {
        Entity* t = rt().random_instance(board::Tile::kind_number);
        if (!t) return false;
        if (rt().at_point(t->x, t->y, tree) || rt().at_point(t->x, t->y, lamp)) continue;
        if (rt().in_circle(t->x, t->y, hero_reach, hero)) continue;
        rt().create(strike, t->x, t->y);
        return true;
    }
    return false;
}

void GraveyardLife::start(board::Controller&, board::LifeStart how) {
    if (how == board::LifeStart::own_scene) {
        const double w = rt().scene_state().width;
        set_layer(0, "spr_graveyard_border_left", 11, 64, false, true, 0, 0, true);
        // Begins 44 in from the right edge; a scene 720 wide puts it at x 676.
        set_layer(1, "spr_graveyard_border_right", 11, 64, false, true, w - 44, 0, true);
        set_layer(2, "spr_graveyard_rain", 64, 64, true, true, 0, 0, true);
        rt().scene_state().backgrounds[2].alpha = 0.4;
    }
}

void GraveyardLife::step(board::Controller& c) {
    if (percent(40)) {
        double x = 0, y = 0;
        view_place(x, y);
        rt().create<GraveyardRainSplash>(x, y);
    }
    // The scroll test comes first, so no lightning roll is made while the board stands still.
    if (scrolling(c) && percent(0.2)) strike_lightning();
    auto& layers = rt().scene_state().backgrounds;
    layers[0].vspeed = layers[1].vspeed = scrolling(c) ? 1.5 * scroll_step(c) : 0;
    // The scroll is added to y directly because vspeed holds the rain's own fall of 14, which the
    // lines below set again.
    if (scrolling(c)) layers[2].y += scroll_step(c);
    layers[2].hspeed = -9;
    layers[2].vspeed = 14;
}

}  // namespace pelg::worlds
