// The hero in the air: the throw, the bump and the jump along their arcs with their
// landings, the Jump ability's start, and the Horde's catch (a hand, the view's edge and
// the desert's top band).
#include <algorithm>
#include <cmath>
#include <optional>

#include "board/board_geometry.hpp"
#include "state/board_globals.hpp"
#include "board/board_groups.hpp"
#include "board/controller.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "frame/floating_numbers.hpp"
#include "state/played_world.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/sound.hpp"
#include "hero/hero_parts.hpp"
#include "ids/board_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"

namespace pelg::hero {

const KindNumber PlayerSpeed::kind_number = kind::player_speed;

const KindNumber ArrowEffect::kind_number = kind::arrow_effect;

namespace {

// The scroll's shift of a flight this frame, along the flow.
void flow_shift(bool only_when_level_scrolls, double& dx, double& dy) {
    BoardGlobals& g = board_globals();
    // The shift is zeroed before the tests, so each early return leaves the flight without drift.
    // The throw and the bump also ask that the level itself scrolls; the jump drifts whenever the
    // controller moves.
    dx = dy = 0;
    const board::Controller* c = board::controller();
    if (!c || c->world_speed <= 0) return;
    if (only_when_level_scrolls && real_eq(g.world_speed_start + g.world_speed_end, 0)) return;
    const double s = c->world_speed + c->speed_bonus;
    dx = lengthdir_x(s, g.world_direction);
    dy = lengthdir_y(s, g.world_direction);
    // A cosine of 90 degrees is not exactly 0 in floating point, so the tiny rest is removed to
    // keep a flight from creeping sideways.
    if (std::fabs(dx) < 1e-9) dx = 0;
    if (std::fabs(dy) < 1e-9) dy = 0;
}

void hurt_voice() { audio_play(progression_globals().gender == 1 ? "sfx_princess_damage" : "sfx_prince_damage"); }

// Puts him on the centre of the tile under him, or on the landing point without one.
void settle_on_tile(Hero& h) {
    // The tile is looked up where he has come down, and its centre wins over the planned landing
    // point. The landing point must be read before it is reset to -1 below.
    if (const board::Tile* t = board::tile_at(h.x, h.y)) {
        h.x = t->x;
        h.y = t->y;
    } else {
        h.x = h.player_land_x;
        h.y = h.player_land_y;
    }
    h.player_land_x = h.player_land_y = -1;
    h.player_height = h.z_speed = 0;
}

const char* jump_picture(double player) {
    switch (static_cast<int>(player)) {
    case 7:
        return "spr_thief_male_jump";
    case 10:
        return "spr_thief_female_jump";
    case 8:
        return "spr_ninja_male_jump";
    case 11:
        return "spr_ninja_female_jump";
    default:
        // Other classes have no jump picture; `try_jump` then leaves his current one in place.
        return nullptr;
    }
}

}  // namespace

void Hero::flights() {
    double dx = 0, dy = 0;
    // The throw.
    if (player_kick == 1) {
        // A throw outranks a bump. Clearing it here also keeps the bump block from running in the
        // step where the throw lands and `player_kick` returns to 0.
        player_bump = 0;
        if (timer(4) > 1) set_timer(4, 1);
        flow_shift(true, dx, dy);
        flight_arc(0.02, dx, dy);
        if (real_ge(player_land, 1)) {
            // He is put on his cell before `get_new_goal`, so the next goal is sought from where
            // he really stands.
            settle_on_tile(*this);
            player_wait = 1;
            player_kick = 0;
            get_new_goal(false, true);
            if (board::Controller* c = board::controller()) c->set_timer(0, 5);
            // The landing costs energy only while input is on, but the sound and haptics come
            // either way. Nothing stops the energy at 0 here; `on_step` reads the result on the
            // next step.
            if (input_globals().control == 1) {
                progression_globals().energy -= kick_damage;
                show_damage_points(x, outline_top(), kick_damage, false);
            }
            play_haptic(47);
            audio_play("sfx_hit");
            hurt_voice();
        }
    }
    // The bump.
    if (player_bump == 1 && player_kick == 0 && player_jump == 0) {
        flow_shift(true, dx, dy);
        flight_arc(0.05, dx, dy);
        if (real_ge(player_land, 1)) {
            settle_on_tile(*this);
            player_bump = 0;
            get_new_goal(false, true);
        }
    }
    // The jump.
    if (player_jump == 1) {
        const double value = ability_value_1(jump_ability);
        flow_shift(false, dx, dy);
        flight_arc(0.01 * std::max(value, 1.0), dx, dy);
        // Below `dash_level` the jump picture has two frames, one rising and one falling. From
        // that level on he keeps his walking frames, faces from take-off to landing, and leaves an
        // after-image on each step of the flight.
        if (progression_globals().ability_level_two < dash_level) {
            image_index = z_speed > 0 ? 0 : 1;
        } else {
            new_direction = axis_heading_360(direction_360(player_old_x, player_old_y, player_land_x, player_land_y));
            image_index = facing_block(new_direction) + player_image + 1;
            make_after_image(*this);
        }
        if (real_ge(player_land, 1)) {
            // Unlike the throw and the bump, the jump ends on its own landing point, not on a tile
            // looked up beneath him.
            x = player_land_x;
            y = player_land_y;
            player_land_x = player_land_y = -1;
            // This lifts the reservation `try_jump` placed on the landing tile. It removes each
            // `tile_occupy` found in the 32 by 32 square, not just his own.
            for (Entity* o : rt().all_in_rectangle(x - 16, y - 16, x + 16, y + 16, kind::tile_occupy)) o->destroy();
            player_height = z_speed = 0;
            player_jump = 0;
            // A bump that was under way when he took off ends with the jump: he stands on
            // a cell, never hopping toward a cleared landing point.
            player_bump = 0;
            player_wait = 1;
            show_class_picture();
            get_new_goal(false, true);
        }
    }
}

bool try_jump(Hero& h, double px, double py) {
    ProgressionGlobals& g = progression_globals();
    // All refusals come before the first change, so a false result leaves the hero, the button and
    // the fight as they were. A jump needs the ability in slot two, a pressed button that is not
    // cooling down, a press below the status band, an open tile and nothing rigid at its centre.
    if (g.ability_slot_two != jump_ability) return false;
    Entity* button = nullptr;
    if (const KindInfo* k = kinds().find("hud_skill_button")) button = rt().first(k->number);
    if (!button || button->timer(0) >= 1) return false;
    const auto pressed = button->get_field("pressed");
    if (!pressed || pressed->number() != 1) return false;
    if (py <= board::status_band) return false;
    const board::Tile* t = board::tile_at(px, py);
    if (!t || t->piece_kind >= board::closed) return false;
    if (rt().at_point(t->x, t->y, kind::rigid)) return false;

    // The cooldown starts at take-off, not at landing. `on_create` set its length as 30 frames per
    // unit of the ability's second value, so a value of 10 gives 300 frames.
    button->set_timer(0, g.ability_cooldown);
    rt().each(kind::message_line, [](Entity& m) { m.set_timer(0, 1); });
    // The fight is called off before the jump's state is written, so the cancel hook still sees
    // him as he was in the fight.
    if (h.player_combat == 1) h.cancel_fight();
    h.player_old_x = h.x;
    h.player_old_y = h.y;
    h.player_jump = 1;
    // A bump under way ends here (its landing would be cleared by the jump's).
    h.player_bump = 0;
    h.player_land_x = t->x;
    h.player_land_y = t->y;
    h.player_land = 0;
    // A stronger ability crosses faster in `flights` and so gets less lift here: a value of 3
    // gives a rate of 0.03 and a starting `z_speed` of 4.
    h.z_speed = 7 - ability_value_1(jump_ability);
    h.player_wait = 0;
    h.player_combat = 0;
    h.player_enemy.reset();
    // The pending swing and after-image are dropped, so neither fires in mid-air.
    h.set_timer(0, -1);
    h.set_timer(1, -1);
    // The landing tile is marked as taken for the length of the flight; the landing in `flights`
    // removes the mark.
    rt().create(kind::tile_occupy, t->x, t->y);
    audio_play("sfx_jump");
    if (g.ability_level_two < dash_level) {
        if (const char* name = jump_picture(g.player)) h.sprite_index = sprites().get(name, 64, 64, 2);
    }
    return true;
}

// --- the Horde's catch ---

double horde_share(double difficulty) {
    if (real_eq(difficulty, 1)) return 0.05;
    if (real_eq(difficulty, 2)) return 0.1;
    if (real_eq(difficulty, 3)) return 0.2;
    if (real_eq(difficulty, 4)) return 0.3;
    return 0;
}

bool horde_catch(Hero& h) {
    // Being caught again during a throw is not counted twice, though the kick is still requested.
    if (h.player_kick == 0) levelflow_globals().stat_caught_horde += 1;
    const double share = horde_share(settings_globals().difficulty);
    const double back = wrap_360(board_globals().world_direction + 180);
    // The tutorial throws him back without damage. Elsewhere the cost is a share of full health
    // but at least 1: with 100 health, difficulty 3 costs 20, and a difficulty outside 1 to 4
    // costs 1.
    if (rt().scene() == scene::level_tutorial) return board::kick_back(h, rt().view().h * 0.5, back, 0, 5);
    const double length =
        board::flows_sideways(board_globals().world_direction) ? 0.5 * rt().scene_state().width : 0.5 * rt().view().h;
    return board::kick_back(h, length, back, std::max(1.0, Hero::max_health() * share), 5);
}

void Hero::on_view_boundary() {
    // Whatever his energy: a fallen hero at the edge is still the Horde's.
    if (visible) horde_catch(*this);
}

void Hero::top_band_catch() {
    const int s = rt().scene();
    if (s != scene::level_desert && !in_endless()) return;
    // The top of his outline is tested, not his feet, so he is caught as soon as his head enters
    // the status band.
    if (bounds().top < board::status_band) horde_catch(*this);
}

// --- after-images ---

void make_after_image(const Hero& h) {
    auto* a = rt().create<PlayerSpeed>(h.x, h.y);
    if (!a) return;
    // The look is copied, height included, so the image stays as he was at that moment while he
    // moves on. The greater depth puts it behind him.
    a->sprite_index = h.sprite_index;
    a->image_index = h.image_index;
    a->image_speed = 0;
    a->image_blend = h.image_blend;
    a->player_height = h.player_height;
    a->depth = h.depth + 1;
    a->set_timer(0, 10);
}

void PlayerSpeed::on_step() {
    // Opacity falls by 0.1 a step, in pace with the ten-frame timer; whichever runs out first
    // removes the image.
    image_alpha -= 0.1;
    if (timer(0) < 1 || image_alpha <= 0) destroy();
}

void PlayerSpeed::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    const double grow = player_height * 0.01;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - player_height, 1 + grow, 1 + grow, 0, image_blend,
                         image_alpha);
}

// --- status looks ---

void draw_status_looks(Hero& h) {
    if (settings_globals().shader_enabled == 1 && sprites().valid(h.sprite_index)) {
        // The first row that applies: its ramp, and the unit its phase runs in.
        struct Row {
            gfx::Colour from, to;
            double phase_divisor;  // milliseconds per unit of the phase
        };
        std::optional<Row> row;
        // The order decides which look wins when several apply: poison hides the others, but only
        // while `status_poison_show` is also running.
        if (h.status_poison > 0 && h.status_poison_show > 0) row = Row{43520, 65280, 1000};
        else if (h.timer(6) >= 1) row = Row{65535, 4235519, 1000};
        else if (h.status_regena_show > 0) row = Row{16769024, 16777215, 1000};
        else if (h.timer(8) >= 1) row = Row{255, 128, 3000};
        if (row) {
            // The picture once more, where and as large as the plain one, through the ramp.
            shader_change_color_range(h.ramp, row->from, row->to);
            gfx::texture_set_interpolation(false);
            shader_ramp_select(h.ramp, 1, 1, row->phase_divisor);
            const double grow = h.player_height * 0.01;
            gfx::draw_sprite_ext(h.sprite_index, h.image_index, h.x, h.y - h.player_height, h.image_xscale + grow,
                                 h.image_yscale + grow, h.image_angle, h.image_blend, h.image_alpha);
            // The shader is switched off again at once, so the status pictures below and later
            // drawing keep their own colours.
            gfx::shader_reset();
        }
    }
    if (h.timer(6) >= 1) {
        // These clocks advance with each draw: the paralysis and confusion pictures take 20 draws
        // for a cycle, the blindness picture 32.
        advance_clock(h.status_paralysis_index, 0.2, 4);
        gfx::draw_sprite(sprites().get("spr_paralysis", 32, 32, 4), h.status_paralysis_index, h.x, h.y);
    }
    if (h.status_blindness > 0) {
        advance_clock(h.status_blindness_index, 0.125, 4);
        gfx::draw_sprite(sprites().get("spr_blindness", 32, 32, 4), h.status_blindness_index, h.x, h.y);
    }
    if (h.status_confusion > 0) {
        advance_clock(h.status_confusion_index, 0.2, 4);
        gfx::draw_sprite(sprites().get("spr_confusion", 32, 32, 4), h.status_confusion_index, h.x, h.y);
    }
}

bool register_parts() {
    bool ok = register_kind<ArrowEffect, Entity>();
    // The second registration stands before `&& ok`, so it is carried out even when the first has
    // failed, and the result still reports the failure.
    ok = register_kind<PlayerSpeed, Entity>({.fields = {field("player_height", &PlayerSpeed::player_height)}}) && ok;
    return ok;
}

}  // namespace pelg::hero
