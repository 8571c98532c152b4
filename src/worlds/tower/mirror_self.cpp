/*
 * Lets a mirror send out a walking double of the hero, and runs that double until it disappears.
 * The mirror makes a double when the hero stands close to it on the ground, holds a reference to
 * it and stays lit while it lives. The double starts off opposite to the hero's direction and
 * walks from tile to tile with the board's walker code, its step handling arrival, walking,
 * waiting and the bump hop before the touches. Most of its ends go through `vanish`, which leaves
 * a short fading effect behind, and `end_mirror_selves` ends the doubles and stops the mirrors
 * together.
 */
#include "worlds/tower/mirror_self.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/board_geometry.hpp"
#include "board/ride_groups.hpp"
#include "board/tile.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    bool ok = register_kind<TowerMirror, Entity>(
        {.groups = board::ride_groups(board::Ride::solid),
         .fields = {field("mirror_inst", &TowerMirror::mirror_inst), field("mirror_alpha", &TowerMirror::mirror_alpha),
                    field("mirror_end", &TowerMirror::mirror_end)}});
    std::vector<FieldAccess> fields = board::walker_fields();
    fields.push_back(field("arrow_image", &TowerMirrorPlayer::arrow_image));
    fields.push_back(field("player_image", &TowerMirrorPlayer::player_image));
    // The registration stands left of `&& ok`, so an earlier failure can't short-circuit it away.
    ok = register_kind<TowerMirrorPlayer, Entity>(
             {.groups = board::ride_groups(board::Ride::scroll), .fields = std::move(fields)}) &&
         ok;
    ok = register_kind<TowerMirrorVanish, Entity>({.fields = {field("phaser", &TowerMirrorVanish::phaser)}}) && ok;
    return ok;
}();

// The mirror self's see-through cyan.
constexpr gfx::Colour mirror_cyan = 16776960;
constexpr double self_alpha = 0.6;

// The centre of the tile a step ahead of a point, or the point itself.
void goal_ahead(board::Walker& w) {
    const double px = w.x + lengthdir_x(board::cell_size, w.new_direction);
    const double py = w.y + lengthdir_y(board::cell_size, w.new_direction);
    if (const board::Tile* t = board::tile_at(px, py)) {
        w.goal_x = t->x;
        w.goal_y = t->y;
    } else {
        // With no tile ahead the goal is the start, so the walker stays put while its `move_lerp`
        // runs to 1, and the arrival code then picks the next goal.
        w.goal_x = w.x;
        w.goal_y = w.y;
    }
}

}  // namespace

// ---------------------------------------------------------------- the mirror

void TowerMirror::on_create() {
    sprite_index = sprites().get("spr_tower_mirror", 32, 48, 2);
    image_speed = 0;
    image_index = 0;
    depth = -y + 10;  // behind whoever stands at it, its mirror self first
    set_timer(0, 2);
}

// Lays a cross under the mirror, then works out the tile's paths again; that order makes them
// follow the new piece. With no tile here nothing changes.
void TowerMirror::on_timer(int n) {
    if (n != 0) return;
    if (board::Tile* t = board::tile_at(x, y)) {
        t->set_piece(board::cross, 0);
        board::tile_get_paths(*t);
    }
}

void TowerMirror::on_step() {
    // The lit frame fades in or out by 0.1 a step, so a full change takes about ten steps. A
    // reference whose double is gone is dropped here, which also lets the checks below make a new
    // one in this same step. Once `mirror_end` is 1 the mirror stays lit but makes no more.
    if (mirror_inst || mirror_end == 1) {
        mirror_alpha = std::min(1.0, mirror_alpha + 0.1);
        if (mirror_inst && !mirror_inst.get()) mirror_inst.reset();
    } else {
        mirror_inst.reset();
        mirror_alpha = std::max(0.0, mirror_alpha - 0.1);
    }
    hero::Hero* h = hero::the_hero();
    if (!h || mirror_inst || mirror_end != 0 || !input_on() || h->player_height != 0) return;
    if (!rt().overlaps(*this, *h) || std::hypot(h->x - x, h->y - y) >= reach) return;
    if (Entity* self = rt().create(kind::tower_mirror_player, x, y)) mirror_inst = Ref<Entity>(self);
    audio_play_pitch("sfx_mirror_spawn");
    play_haptic(37);
}

void TowerMirror::on_draw() {
    gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, gfx::c_white, 1);
    if (mirror_alpha > 0) gfx::draw_sprite_ext(sprite_index, 1, x, y, 1, 1, 0, gfx::c_white, mirror_alpha);
}

// ---------------------------------------------------------------- the mirror self

TowerMirrorPlayer::TowerMirrorPlayer() {
    // The hero's outline.
    mask.shape = Mask::Shape::rectangle;
    mask.left = -20;
    mask.right = 20;
    mask.top = -48;
    mask.bottom = 0;
    policy.walled_in_throw = false;
    policy.moves_marker = false;
    policy.taps = board::mirror_self_taps;
}

// Turns the hero's directions by half a circle: 270 becomes 450, wrapped to 90, which gives
// picture frame 7 * 90 / 90 = 7. The first leg goes straight ahead to the next tile without
// reading the exits, so `goal_ahead` has to come after the direction is set.
void TowerMirrorPlayer::on_create() {
    if (hero::Hero* h = hero::the_hero()) {
        old_direction = wrap_360(h->old_direction + 180);
        new_direction = wrap_360(h->new_direction + 180);
        move_speed = h->move_speed;
    }
    sprite_index = hero::Hero::class_picture();
    image_speed = 0;
    image_index = 7 * new_direction / 90;
    image_blend = mirror_cyan;
    image_alpha = self_alpha;
    old_x = x;
    old_y = y;
    goal_ahead(*this);
    move_lerp = 0;
    player_land_x = player_land_y = -1;
    set_timer(0, grace_frames);
}

// One or two exits end the waiting. With none, the double vanishes if it is walled in, but not
// while input is locked. Since this can destroy it, the step tests `alive()` after `get_new_goal`.
void TowerMirrorPlayer::find_path() {
    const board::Tile* here = board::tile_at(x, y);
    if (!here) return;
    step_choice();
    const std::size_t n = player_movement.size();
    if (n == 1 || n == 2) player_wait = 0;
    if (n == 0 && input_on() && walled_in(*here)) vanish(false);
}

// The effect starts with its own picture; `with_looks` replaces that with the double's present
// frame, after creation so that it isn't overwritten. The `alive()` test keeps a second call from
// leaving a second effect.
void TowerMirrorPlayer::vanish(bool with_looks) {
    if (!alive()) return;
    if (auto* v = rt().create<TowerMirrorVanish>(x, y)) {
        if (with_looks) {
            v->sprite_index = sprite_index;
            v->image_index = image_index;
            v->depth = depth;
        }
    }
    destroy();
}

void TowerMirrorPlayer::on_step() {
    depth = -y;
    // When the hero's energy is gone the double goes at once, with no effect.
    if (progression_globals().energy <= 0) {
        destroy();
        return;
    }
    const bool input = input_on();
    // Arrival at a tile centre.
    if (player_wait == 0 && player_walk == 1 && move_lerp >= 1 && input && move_speed > 0) {
        if (rt().at_point(x, y, kind::block)) {
            vanish(false);
            return;
        }
        set_timer(0, -1);
        get_new_goal(true, false);
        if (!alive()) return;
    }
    // Walking its leg.
    if (input && player_wait == 0 && player_walk == 1 && move_lerp <= 1 && move_speed > 0) {
        // The position is taken from `move_lerp` before it advances. At a speed of a sixteenth of
        // a cell it grows by 0.0625 and reaches 1 after 16 steps; the cap at 1 keeps the double
        // from passing its goal, and the arrival branch above picks it up on the next step.
        x = old_x + (goal_x - old_x) * move_lerp;
        y = old_y + (goal_y - old_y) * move_lerp;
        move_lerp = std::min(1.0, move_lerp + move_speed / board::cell_size);
    }
    // Waiting: it reads its exits every frame and sets off when a swap gives it a way.
    if (player_wait == 1) {
        // Drawing caps this at frame 7, so the arrow plays for about 18 steps, then holds its last
        // frame until the count wraps at 15.
        arrow_image = std::fmod(arrow_image + 0.4, 15);
        player_walk = 1;
        get_new_goal(false, true);
        if (!alive()) return;
    }
    if (player_walk == 0) arrow_image = std::fmod(arrow_image + 0.4, 15);
    if (player_wait == 0 && input) {
        // Four walking frames of about five steps each, added to the first frame of the direction,
        // which lies seven frames on for every quarter turn.
        player_image += 0.2;
        if (player_image >= 4) player_image = 0;
        image_index = 7 * new_direction / 90 + std::floor(player_image);
    }
    if (player_walk == 0) image_index = 7 * new_direction / 90;
    // The bump hop.
    if (player_bump == 1) {
        flight_arc(0.05, 0, 0);
        // Landing snaps to the centre of the tile below, so the next leg starts from there, and
        // clears the flight values before a new goal is sought.
        if (player_land >= 1) {
            if (const board::Tile* t = board::tile_at(x, y)) {
                x = t->x;
                y = t->y;
            }
            player_land_x = player_land_y = -1;
            player_height = 0;
            z_speed = 0;
            player_bump = 0;
            get_new_goal(false, true);
            if (!alive()) return;
        }
    }
    record_press();
    // Touches: the hero, and any enemy, once the grace is over.
    if (!grace_over()) return;
    hero::Hero* h = hero::the_hero();
    // A hero in the air passes over the double, and a locked input holds this touch off. The enemy
    // test below has neither condition and leaves the count alone.
    if (h && input && h->player_height == 0 && rt().overlaps(*this, *h)) {
        levelflow_globals().stat_mirrored_self_touched += 1;
        vanish(true);
        return;
    }
    if (rt().meeting(*this, x, y, kind::enemy)) vanish(true);
}

void TowerMirrorPlayer::on_draw() {
    // Height only changes the drawing: at 50 the picture stands 50 pixels higher and 1.5 times as
    // large, while `x` and `y` stay on the ground.
    const double grow = 1 + 0.01 * player_height;
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x, y - player_height, grow, grow, 0, mirror_cyan, self_alpha);
    if (player_wait == 1 || player_walk == 0) {
        const SpriteId arrow = sprites().get("spr_arrow", 32, 32, 8);
        for (double d : player_movement)
            gfx::draw_sprite_ext(arrow, std::min(arrow_image, 7.0), x + lengthdir_x(64, d), y + lengthdir_y(64, d), 1,
                                 1, d, gfx::c_white, 1);
    }
}

// ---------------------------------------------------------------- its vanishing

void TowerMirrorVanish::on_create() {
    sprite_index = sprites().get("spr_tower_mirror_vanish", 32, 48, 1);
    image_speed = 0;
    image_index = 0;
    depth = -y;
    image_blend = mirror_cyan;
    phaser = 0.1;
    audio_play("sfx_sword_beam");
}

void TowerMirrorVanish::on_step() {
    // `phaser` grows from 0.1 by a fifth a step and passes 4 on the 21st, where the width falls
    // below 0 and the effect ends, about 2.4 times its height. The cosine makes it flicker: it is
    // unseen while `phaser` is between about 0.67 and 1.33, then shows again around 2.
    phaser *= 1.2;
    image_alpha = std::max(0.0, 0.3 * (0.5 + std::cos(std::numbers::pi * phaser)));
    image_yscale = 1 + 0.35 * phaser;
    image_xscale = 1 - 0.25 * phaser;
    if (image_xscale < 0) destroy();
}

void TowerMirrorVanish::on_draw() {
    if (image_alpha > 0 && sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, mirror_cyan, image_alpha);
}

// Ends the doubles with their own looks, then marks the mirrors so that a hero still standing at
// one doesn't bring out another.
void end_mirror_selves() {
    rt().each(kind::tower_mirror_player, [](Entity& e) {
        if (auto* m = dynamic_cast<TowerMirrorPlayer*>(&e)) m->vanish(true);
    });
    rt().each(kind::tower_mirror, [](Entity& e) {
        if (auto* m = dynamic_cast<TowerMirror*>(&e)) m->mirror_end = 1;
    });
}

}  // namespace pelg::worlds
