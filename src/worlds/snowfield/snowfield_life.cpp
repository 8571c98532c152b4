/*
 * Draws and advances the snowfield's ambience: footprints, drifting snow layers, the hero's
 * reflection and the darkness. `start` prepares the layers and a small surface, `step` moves the
 * snow and drops prints as separate entities that fade by themselves, and `stop` frees the
 * surface. `draw` and `draw_overlay` share that one surface, which works because each clears it,
 * fills it and paints it on the screen at four times its size before returning.
 */
#include "worlds/snowfield/snowfield_life.hpp"

#include <algorithm>
#include <cmath>

#include "state/board_globals.hpp"
#include "board/board_peers.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "state/plan_globals.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/snowfield/snow_build_up.hpp"

namespace pelg::worlds {

namespace {
const bool registered = board::register_scene_life(board::Ambience::snowfield,
                                                   [] { return std::unique_ptr<board::SceneLife>(new SnowfieldLife); });
const bool footstep_registered = register_kind<SnowfieldFootstep, Entity>(
    {.groups = {kind::move},
     .fields = {field("img_alpha", &SnowfieldFootstep::img_alpha), field("height", &SnowfieldFootstep::height)}});

constexpr gfx::Colour reflection_teal = gfx::make_colour_rgb(0, 128, 128);
constexpr double foot_apart = 8;  // a print lies this far to the side of his way

// A footprint beside the hero: `side` +90 for the left foot, -90 for the right.
void make_footprint(const board::Walker& hero, double side, double frame) {
    // Angles run counterclockwise while y grows downward, hence the subtracted sine. A hero
    // walking right (direction 0) with side +90 gets a print 8 pixels above his point, which is
    // his left.
    const double a = (hero.new_direction + side) * M_PI / 180;
    auto* print = rt().create<SnowfieldFootstep>(hero.x + std::cos(a) * foot_apart, hero.y - std::sin(a) * foot_apart);
    if (!print) return;
    print->image_angle = hero.new_direction;
    print->image_index = frame;
}
}  // namespace

void SnowfieldFootstep::on_create() {
    sprite_index = sprites().get("spr_snowfield_footstep", 6, 4, 2);
    image_speed = 0;
    img_alpha = 5;
    height = 0;
    depth = 19000;  // on the snow, under everything that stands on it
}

void SnowfieldFootstep::on_step() {
    // `img_alpha` starts at 5 and serves as a countdown, the part above 1 being time at full
    // opacity. The small threshold below is there because repeated subtraction of 0.05 need not
    // land exactly on 0.
    image_alpha = std::min(1.0, img_alpha);
    img_alpha -= 0.05;
    if (img_alpha <= 0.00001) destroy();
}

void SnowfieldFootstep::on_draw() {
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, image_angle, gfx::c_white, image_alpha);
}

double snowfield_darkness(double progress, double level_length) {
    // Written as a negation so that a NaN length is refused along with zero and negative ones,
    // before the division. Progress 50 of 200 gives 0.125.
    if (!(level_length > 0)) return 0;
    return std::clamp(0.5 * progress / level_length, 0.0, 0.5);
}

void SnowfieldLife::start(board::Controller&, board::LifeStart how) {
    last_foot_frame_ = -1;
    if (how == board::LifeStart::own_scene) {
        // A surface left from an earlier start is released first, or its id would be overwritten
        // and the surface lost.
        board::free_surface(mirror);
        mirror = board::cleared_surface(gfx::c_white, 0);
        SceneDef& s = rt().scene_state();
        const char* pictures[3] = {"spr_snow_light", "spr_snow_medium", "spr_snow_heavy"};
        const double drift[3] = {1, 2, 4};
        for (int i = 0; i < 3; ++i) {
            set_layer(i, pictures[i], 64, 64, true, true, 0, 0, true);
            s.backgrounds[i].alpha = 0;
            s.backgrounds[i].hspeed = -drift[i];
            s.backgrounds[i].vspeed = drift[i];
        }
    }
}

void SnowfieldLife::stop() { board::free_surface(mirror); }

void SnowfieldLife::step(board::Controller& c) {
    auto& layers = rt().scene_state().backgrounds;
    const double drift[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        // While the board scrolls, the layers are carried along with it on top of their own drift.
        if (scrolling(c)) layers[i].y += scroll_step(c);
        layers[i].hspeed = -drift[i];
        layers[i].vspeed = drift[i];
    }
    snow_build_up_step();
    board::Walker* hero = board::hero();
    // The snow above moves and builds up even with no hero; only the footprints need one.
    if (!hero) return;
    const bool walking = hero->player_walk == 1 && hero->player_wait == 0 && hero->player_height <= 0;
    const bool on_ice = rt().at_point(hero->x, hero->y, board::board_peers().ice_sheet) != nullptr;
    // Reduces the picture number to a place within a run of seven frames: 9.4 becomes 9, then 2,
    // which is the right foot's print.
    const double foot = std::fmod(std::floor(hero->image_index), 7);
    // One picture frame can last several steps, so a print is made only when the foot frame
    // changes; otherwise prints would pile up.
    if (walking && !on_ice && foot != last_foot_frame_) {
        if (foot == 0) make_footprint(*hero, 90, 0);
        else if (foot == 2) make_footprint(*hero, -90, 1);
    }
    // Recorded even when he stands still or is on ice, so a foot frame that began there leaves no
    // late print once he is back on snow.
    last_foot_frame_ = foot;
}

void SnowfieldLife::draw(board::Controller&) {
    if (!board::surface_ready(mirror, gfx::c_white, 0)) return;
    board::Walker* hero = board::hero();
    if (!gfx::surface_set_target(mirror)) return;
    gfx::draw_clear_alpha(gfx::c_white, 0);
    if (hero && sprites().valid(hero->sprite_index)) {
        const double h = hero->player_height;
        // Positions and scales are divided by 4 for the small surface, and the negative y scale
        // turns him upside down. Height moves the reflection down and enlarges it: at height 20
        // the x scale is 1.2 / 4 = 0.3.
        gfx::draw_sprite_ext(hero->sprite_index, hero->image_index, hero->x / 4, (hero->y + h) / 4, (1 + h / 100) / 4,
                             -(hero->image_yscale + h / 100) / 4, hero->image_angle, reflection_teal, 0.5);
    }
    // Drawing the ordinary tiles subtractively cuts their shapes out of the reflection, so it
    // remains over the ice sheets, which are skipped.
    gfx::draw_set_blend_mode(gfx::Blend::subtractive);
    const KindNumber ice = board::board_peers().ice_sheet;
    rt().each<board::Tile>([&](board::Tile& t) {
        if (t.is(ice)) return;
        const SpriteId s = board::tile_sheet_sprite(t.sheet);
        if (sprites().valid(s)) gfx::draw_sprite_ext(s, 9, t.x / 4, t.y / 4, 0.25, 0.25, 0, gfx::c_black, 1);
    });
    // Blend mode and target are restored before the surface is drawn, or the result would be
    // subtracted or land on the surface itself.
    gfx::draw_set_blend_mode(gfx::Blend::normal);
    gfx::surface_reset_target();
    gfx::draw_surface_ext(mirror, 0, 0, 4, 4, 0, gfx::c_white, 1);
}

void SnowfieldLife::draw_overlay(board::Controller&) {
    if (!board::surface_ready(mirror, gfx::c_white, 0)) return;
    const double d = snowfield_darkness(board_globals().progress, plan_globals().level_plan.width());
    if (!gfx::surface_set_target(mirror)) return;
    // The surface is filled with black at the darkness's strength, and the lights are then
    // subtracted from it as holes.
    gfx::draw_clear_alpha(gfx::c_black, d);
    const SpriteId light = sprites().get("spr_snowfield_fire_light", 96, 96, 1);
    if (sprites().valid(light)) {
        gfx::draw_set_blend_mode(gfx::Blend::subtractive);
        rt().each(board::board_peers().campfire, [&](Entity& fire) {
            gfx::draw_sprite_ext(light, 0, fire.x / 4, fire.y / 4, 1, 1, 0, gfx::c_black, 1);
        });
        // The campfire light is not scaled down for the small surface, so it appears at four times
        // its picture's size; the hero's appears at twice. His has strength `d`, so it grows with
        // the darkness it clears.
        if (board::Walker* hero = board::hero())
            gfx::draw_sprite_ext(light, 0, hero->x / 4, hero->y / 4, 0.5, 0.5, 0, gfx::c_black, d);
        gfx::draw_set_blend_mode(gfx::Blend::normal);
    }
    board::clear_status_band();
    gfx::surface_reset_target();
    gfx::draw_surface_ext(mirror, 0, 0, 4, 4, 0, gfx::c_white, 1);
}

}  // namespace pelg::worlds
