/*
 * Runs the endless scene: it holds one life object per world ambience and passes each step and
 * draw call to the one that matches the current room. Over that it lays the stage change, a black
 * cover driven by `fade_tile` and `fade_tile_alpha`: it closes, switch_biome swaps the board's
 * look under it in the frame it is full, and it opens again. start has to run first, since it
 * builds the lives and the order of the levels; the other methods find no life without it.
 */
#include "endless/endless_stages.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "endless/stage_sweep.hpp"
#include "frame/scene_change.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/frame_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::endless {

namespace {
// The constant is there for its initializer, which registers the factory during start-up without a
// call from anywhere else.
const bool registered = board::register_scene_life(board::Ambience::endless,
                                                   [] { return std::unique_ptr<board::SceneLife>(new EndlessStages); });

// The worlds whose stages keep an ambience, in the order they start.
constexpr board::Ambience stage_ambiences[] = {
    board::Ambience::meadow, board::Ambience::forest,    board::Ambience::cave,   board::Ambience::dark_forest,
    board::Ambience::ruins,  board::Ambience::graveyard, board::Ambience::swamp,  board::Ambience::sea,
    board::Ambience::desert, board::Ambience::snowfield, board::Ambience::temple, board::Ambience::horde};
}  // namespace

// All worlds are built and started here, once, and not again at a stage change, so a world's state
// lasts between its stages. An ambience for which make_scene_life gives nothing is left out, and
// its stages then run without a life.
void EndlessStages::start(board::Controller& c, board::LifeStart) {
    worlds_.clear();
    for (board::Ambience a : stage_ambiences) {
        if (auto w = board::make_scene_life(a)) {
            w->start(c, board::LifeStart::endless_stage);
            worlds_.push_back({a, std::move(w)});
        }
    }
    arcade_multiplier = 1;
    fade_tile = 0;
    // A full cover with `fade_tile` at 0 means opening, so the first stage comes out of black over
    // ten steps.
    fade_tile_alpha = 1;
    tile_sprite = board::meadow_sheet;
    change_arcade_level = 0;
    level_order_marker = 0;
    first_lightning = 0;
    level_order = make_level_order(frame_globals().current_room);
}

// The stopped lives stay in the list until the next start clears it.
void EndlessStages::stop() {
    for (auto& w : worlds_) w.life->stop();
    level_order.clear();
}

// Looks the life up afresh from the current room at each call, so a new room counts from the next
// call on. Null means an unknown room, the tower or an ambience without a life, and every caller
// tests for it.
board::SceneLife* EndlessStages::biome_life() const {
    // The tower's stages keep no ambience of their own in the endless run.
    const board::SceneFacts* f = board::scene_facts(frame_globals().current_room);
    if (!f || f->scene == scene::level_tower) return nullptr;
    for (const Biome& b : worlds_)
        if (b.ambience == f->ambience) return b.life.get();
    return nullptr;
}

void EndlessStages::step(board::Controller& c) {
    // The opening strike of a graveyard stage, outside the view: it only flashes and rumbles.
    if (real_eq(frame_globals().current_room, scene::level_graveyard) && first_lightning == 0) {
        const KindNumber strike = kind_number("graveyard_lightning");
        if (strike != no_kind) rt().create(strike, -128, -128);
        // Spent even when the strike's kind does not exist, so the lookup is not repeated every
        // frame.
        first_lightning = 1;
    }
    // The world steps before the stage change, so the fade moves the layers' opacity from what the
    // world's rules set in this frame.
    if (board::SceneLife* life = biome_life()) life->step(c);
    change_stage();
}

namespace {
// The cover by one tenth up or down, kept on whole tenths so that it takes whole frames.
double tenth_up(double v) { return std::min(1.0, std::round(v * 10 + 1) / 10); }
// 0.3 becomes round(2) / 10 = 0.2. Plain steps of 0.1 gather rounding errors and could miss the
// end by a hair, which would cost an eleventh frame.
double tenth_down(double v) { return std::max(0.0, std::round(v * 10 - 1) / 10); }
// A layer's opacity by 0.1, from wherever its world's own rules left it; ten steps from
// one end reach the other exactly.
constexpr double layer_snap = 1e-9;
double layer_up(double a) { return a + 0.1 > 1 - layer_snap ? 1.0 : a + 0.1; }
// A layer at 0.25 goes to 0.15, then 0.05, then 0. The snap also catches a remainder just above 0
// left by rounding.
double layer_down(double a) { return a - 0.1 < layer_snap ? 0.0 : a - 0.1; }

// A tile's user event that gives it the stage's sheet.
constexpr int reskin_event = 5;

// A layer's picture, as large as the art of its world draws it.
void set_layer(int n, std::string_view picture, int w, int h, bool htiled, bool vtiled, double x, double y) {
    // Opacity, visibility and foreground are left as they are, so after switch_biome the new
    // picture starts unseen and the opening brings it in. `n` must be an existing layer, as
    // nothing checks it.
    Background& b = rt().scene_state().backgrounds[static_cast<std::size_t>(n)];
    b.sprite = sprites().get(picture, w, h, 1);
    b.htiled = htiled;
    b.vtiled = vtiled;
    b.x = x;
    b.y = y;
}
}  // namespace

// `fade_tile` at 1 closes the cover by a tenth per step; at 0 any cover left opens, and with none
// left nothing happens. Setting it to 1 halfway through an opening turns the cover round from
// where it stands.
void EndlessStages::change_stage() {
    // 1. The stage end, once no class change of the same level-up is on screen.
    if (change_arcade_level == 1 && count_named("class_change_arcade") == 0) {
        const KindNumber end = kind_number("arcade_stage_end");
        if (end != no_kind) rt().create(end, 0, 0);
        change_arcade_level = 0;
    }
    auto& layers = rt().scene_state().backgrounds;
    if (fade_tile == 1) {
        // 2. Closing; the switch in the frame the cover is full.
        for (Background& b : layers) b.alpha = layer_down(b.alpha);
        fade_tile_alpha = tenth_up(fade_tile_alpha);
        if (fade_tile_alpha >= 1) {
            // The room is read only now, so it must name the new biome by the frame the cover is
            // full. Opening begins with the next step.
            switch_biome(frame_globals().current_room);
            fade_tile = 0;
        }
    } else if (fade_tile_alpha > 0) {
        // 3. Opening.
        for (Background& b : layers) b.alpha = layer_up(b.alpha);
        fade_tile_alpha = tenth_down(fade_tile_alpha);
    }
}

// The order matters: the reset of layers and colour would wipe what set_biome_layers puts there,
// so that call comes after it.
void switch_biome(double biome) {
    sweep_occupants();
    rt().each<board::Tile>([](board::Tile& t) { t.event_user(reskin_event); });
    SceneDef& s = rt().scene_state();
    for (Background& b : s.backgrounds) b = Background{.alpha = 0, .visible = true, .foreground = true};
    s.colour = gfx::c_black;
    s.draw_colour = false;
    sweep_leftovers();
    set_biome_layers(biome);
}

void set_biome_layers(double biome) {
    using namespace scene;
    SceneDef& s = rt().scene_state();
    // Casting NaN or an infinity to int is undefined, so these become -1, which falls to the
    // default and adds nothing.
    const int b = std::isfinite(biome) ? static_cast<int>(biome) : -1;
    switch (b) {
    case level_forest:
        set_layer(0, "spr_forest_strip_top", 64, 16, true, false, 0, 128);
        set_layer(1, "spr_forest_strip_bottom", 64, 16, true, false, 128, 0);
        break;
    case level_dark_forest:
        set_layer(0, "spr_dark_forest_border_left", 20, 64, false, true, 0, 0);
        set_layer(1, "spr_dark_forest_border_right", 20, 64, false, true, 688, 0);
        break;
    case level_graveyard:
        set_layer(0, "spr_graveyard_border_left", 11, 64, false, true, 0, 0);
        set_layer(1, "spr_graveyard_border_right", 11, 64, false, true, 724, 0);
        set_layer(2, "spr_graveyard_rain", 64, 64, true, true, 0, 0);
        break;
    case level_swamp:
        set_layer(0, "spr_swamp_border_left", 11, 64, false, true, 0, 0);
        set_layer(1, "spr_swamp_border_right", 11, 64, false, true, 724, 0);
        break;
    case level_sea:
        s.colour = sea_background;
        s.draw_colour = true;
        // The opening raises the opacity of every layer, so hiding them is what keeps them off the
        // plain sea colour.
        for (Background& l : s.backgrounds) l.visible = false;
        break;
    case level_snowfield:
        set_layer(0, "spr_snow_light", 64, 64, true, true, 0, 0);
        set_layer(1, "spr_snow_medium", 64, 64, true, true, 0, 0);
        set_layer(2, "spr_snow_heavy", 64, 64, true, true, 0, 0);
        break;
    case level_horde:
        if (const KindNumber ground = kind_number("horde_tile_background"); ground != no_kind)
            rt().create(ground, 0, 0);
        break;
    default:
        break;
    }
}

void EndlessStages::draw_before(board::Controller& c) {
    if (board::SceneLife* life = biome_life()) life->draw_before(c);
}

void EndlessStages::draw_under(board::Controller& c) {
    if (board::SceneLife* life = biome_life()) life->draw_under(c);
}

void EndlessStages::draw(board::Controller& c) {
    if (board::SceneLife* life = biome_life()) life->draw(c);
    // The stage change's black cover, over the biome's drawing.
    draw_fade_layer(fade_tile_alpha);
}

void EndlessStages::draw_overlay(board::Controller& c) {
    if (board::SceneLife* life = biome_life()) life->draw_overlay(c);
}

// Own names are looked up first, then all worlds in their starting order, not just the current
// one, and the first match wins. A pointer into a world is dead once start rebuilds the list.
double* EndlessStages::number_field(std::string_view name) {
    if (name == "arcade_multiplier") return &arcade_multiplier;
    if (name == "tile_sprite") return &tile_sprite;
    if (name == "change_arcade_level") return &change_arcade_level;
    if (name == "fade_tile") return &fade_tile;
    if (name == "fade_tile_alpha") return &fade_tile_alpha;
    if (name == "first_lightning") return &first_lightning;
    // The biomes' own fields (the swamp's water, the sea's shift, the desert's heat, ...).
    for (const Biome& b : worlds_)
        if (double* v = b.life->number_field(name)) return v;
    return nullptr;
}

// The other worlds come in random order and the current one last, so it does not return before the
// rest have had their turn: from the meadow, twelve shuffled keys and then the meadow's. A room
// that is none of these gives all thirteen shuffled.
List make_level_order(double current_room) {
    using namespace scene;
    static constexpr struct {
        int scene;
        const char* key;
    } biomes[] = {
        {level_meadow, "WM_levelmeadow"}, {level_forest, "WM_levelforest"},
        {level_cave, "WM_levelcave"},     {level_dark_forest, "WM_levelhaunted"},
        {level_ruins, "WM_levelruins"},   {level_graveyard, "WM_levelgraveyard"},
        {level_swamp, "WM_levelswamp"},   {level_sea, "WM_levelsea"},
        {level_desert, "WM_leveldesert"}, {level_snowfield, "WM_levelsnowfield"},
        {level_temple, "WM_leveltemple"}, {level_tower, "WM_leveltower"},
        {level_horde, "WM_levelhorde"},
    };
    std::vector<std::string> others;
    std::string current;
    for (const auto& b : biomes) {
        if (real_eq(current_room, b.scene)) current = b.key;
        else others.emplace_back(b.key);
    }
    rng().shuffle(others);
    List out;
    for (const std::string& k : others) out.add(Value(k));
    if (!current.empty()) out.add(Value(current));
    return out;
}

}  // namespace pelg::endless
