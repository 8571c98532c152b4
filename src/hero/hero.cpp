/*
 * Runs the hero's life in a level: setup, a fixed sequence of blocks each step, timer events, the
 * fall and drawing. The progression globals hold his energy, class and abilities, while his own
 * fields hold poses, clocks and flights, so a change in the globals takes effect the next time a
 * block reads it. A step starts with the energy test: at 0 or below only the fall runs, otherwise
 * the blocks run in order, and later ones rely on what earlier ones left. Fighting, companions and
 * status effects enter through hooks that may be empty, so the calls test them first. Some fades
 * and picture clocks advance while drawing, not in the step.
 */
#include "hero/hero.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/board_geometry.hpp"
#include "state/board_globals.hpp"
#include "board/board_groups.hpp"
#include "board/board_peers.hpp"
#include "board/controller.hpp"
#include "board/horde.hpp"
#include "board/marker.hpp"
#include "board/scene_facts.hpp"
#include "board/tile.hpp"
#include "state/caravan_globals.hpp"
#include "frame/achievements.hpp"
#include "state/played_world.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero_parts.hpp"
#include "hero/hero_walker.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "progression/hero_index.hpp"
#include "progression/hero_stats.hpp"
#include "state/progression_globals.hpp"

namespace pelg::hero {

const KindNumber Hero::kind_number = kind::player;

using board::cell_size;

namespace {

// The walker's fields come first and the hero's own are appended, so both can be reached by name
// through one table. A new member that other code looks up by name needs a row here.
std::vector<FieldAccess> hero_fields() {
    std::vector<FieldAccess> f = board::walker_fields();
    const std::vector<FieldAccess> own = {
        field("combat_player_attack", &Hero::combat_player_attack),
        field("paralysis_check", &Hero::paralysis_check),
        field("ability_counter_attack", &Hero::ability_counter_attack),
        field("combat_flee", &Hero::combat_flee),
        field("combat_flee_dir", &Hero::combat_flee_dir),
        field("slash_direction", &Hero::slash_direction),
        field("weapon_sprite", &Hero::weapon_sprite),
        field("weapon_effect", &Hero::weapon_effect),
        field("player_image", &Hero::player_image),
        field("arrow_image", &Hero::arrow_image),
        field("flee_arrow_image", &Hero::flee_arrow_image),
        field("status_poison", &Hero::status_poison),
        field("status_poison_show", &Hero::status_poison_show),
        field("status_paralysis", &Hero::status_paralysis),
        field("status_confusion", &Hero::status_confusion),
        field("status_blindness", &Hero::status_blindness),
        field("status_slow", &Hero::status_slow),
        field("status_regena", &Hero::status_regena),
        field("status_regena_show", &Hero::status_regena_show),
        field("status_immunity", &Hero::status_immunity),
        field("tint_red", &Hero::tint_red),
        field("health_shift", &Hero::health_shift),
        field("low_health_color", &Hero::low_health_color),
        field("ability_holy_shield_alpha", &Hero::ability_holy_shield_alpha),
        field("tmp_jewels", &Hero::tmp_jewels),
        field("started_with_zero", &Hero::started_with_zero),
        field("got_max_jewels", &Hero::got_max_jewels),
        field("tmp_crystal", &Hero::tmp_crystal),
        field("crystal_id", &Hero::crystal_id),
        field("progress", &Hero::progress),
        field("progress_alpha", &Hero::progress_alpha),
        field("progress_face", &Hero::progress_face),
        field("death_alarm", &Hero::death_alarm),
        field("level_up", &Hero::level_up),
        field("class", &Hero::class_text),
        field("move_id", &Hero::move_id),
        field("button_text", &Hero::button_text),
    };
    f.insert(f.end(), own.begin(), own.end());
    return f;
}

const bool registered = [] {
    // Registration runs while the program's static data is initialised. The parts are registered
    // even when the hero's own registration fails, because the call stands to the left of `&& ok`.
    bool ok = register_kind<Hero, Entity>({.groups = {kind::rigid, kind::move}, .fields = hero_fields()});
    ok = register_parts() && ok;
    return ok;
}();

// A hand of the Horde that touches the hero catches him while input is on.
bool hand_catches_hero(Entity& e, board::HordlingHand&) {
    // An entity that is not a Hero gives null here and counts as not caught. With input off the
    // test stops before `horde_catch`, so neither the statistic nor the throw happens.
    auto* h = dynamic_cast<Hero*>(&e);
    return h && input_globals().control == 1 && horde_catch(*h);
}

}  // namespace

void install() { fill_slot(board::horde_hooks().catch_hero, &hand_catches_hero, "horde catch_hero"); }

HeroHooks& hero_hooks() {
    // The table is built on the first call, so code that runs during static initialisation can
    // already fill hooks without depending on the order of source files.
    static HeroHooks h;
    return h;
}

// The cast is unchecked: it relies on kind `player` being registered for Hero alone. Callers must
// expect null when there is no runtime or no hero in the scene.
Hero* the_hero() { return has_runtime() ? static_cast<Hero*>(rt().first(kind::player)) : nullptr; }

board::Walker* hero_walker() { return the_hero(); }

bool exists_named(const char* name) {
    // A name that no kind carries answers false, the same as a known kind with no instance, so
    // callers can ask about kinds that may not be registered.
    const KindNumber k = kind_number(name);
    return k != no_kind && has_runtime() && rt().count(k) > 0;
}

double ability_value_1(double ability) { return progression::ability_e1(ability); }
double ability_value_2(double ability) { return progression::ability_e2(ability); }

void advance_clock(double& clock, double rate, double wrap) {
    clock += rate;
    // Repeated additions of 0.2 drift slightly off the whole numbers, so a value that is nearly
    // whole is snapped to it; otherwise a frame could change or wrap one tick late. The wrap goes
    // to 0 and drops any remainder. With rate 0.2 and wrap 4 a cycle takes 20 calls; with rate 0.5
    // and wrap 2 the values run 0, 0.5, 1, 1.5, 0.
    const double whole = std::round(clock);
    if (real_eq(clock, whole)) clock = whole;
    if (real_ge(clock, wrap)) clock = 0;
}

gfx::Colour mix_colour(gfx::Colour a, gfx::Colour b, double t) {
    // Values of `t` outside 0 to 1 are clamped, so a channel can't leave the range between its two
    // ends. Halfway from white to red, green is 255 - 127.5 = 127.5, which rounds to 128, while
    // red stays 255.
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * t)); };
    return gfx::make_colour_rgb(ch(gfx::colour_get_red(a), gfx::colour_get_red(b)),
                                ch(gfx::colour_get_green(a), gfx::colour_get_green(b)),
                                ch(gfx::colour_get_blue(a), gfx::colour_get_blue(b)));
}

// --- the picture ---

Hero::Hero() {
    // His outline: the body standing on his feet at (x, y).
    mask.shape = Mask::Shape::rectangle;
    mask.left = -20;
    mask.right = 20;
    mask.top = -48;
    mask.bottom = 0;
    move_lerp = 1;
    // He begins at half, and with the default status ticks this climbs by 0.05 a step, reaching 1
    // after ten steps.
    status_slowness = 0.5;
    low_health_color = gfx::c_white;
    policy.taps = board::hero_taps;
}

SpriteId Hero::class_picture() {
    const std::string_view name = progression::hero_picture_name(progression_globals().player);
    // `shows_class_picture` compares against this result, so the fallback for an empty name also
    // keeps that test meaningful when the index names no picture.
    return sprites().get(name.empty() ? "spr_noble_male" : name, 64, 64, 28);
}

bool Hero::lies_down() const { return board::hero_lies_down(*this); }

double Hero::facing_block(double heading) {
    const int side = board::side_of(axis_heading_360(heading));
    // A negative side falls back to the first block instead of giving a negative frame. Side 2
    // gives 14, the first of its seven frames.
    return 7.0 * std::max(0, side);
}

double Hero::max_health() {
    progression::HeroStats s;
    s.max_energy = progression_globals().max_energy;
    s.armor_strength = progression_globals().armor_strength;
    return progression::get_max_health(s);
}

double Hero::outline_top() const { return bounds().top; }

// --- creation ---

void Hero::on_create() {
    ProgressionGlobals& g = progression_globals();
    // 1. The endless run's hero stands on a straight along the flow.
    if (in_endless()) {
        // The piece is changed only if there is a tile under him; its turn is 0 for a sideways
        // flow and 90 for an upright one.
        if (board::Tile* t = board::tile_at(x, y))
            t->set_piece(board::straight, board::flows_sideways(board_globals().world_direction) ? 0 : 90);
        move_id = record_playtime = record_points = 0;
        record_level = g.level;
        class_text = progression::class_name(g.player, [](std::string_view key) { return text_get(key); });
        record_attack = g.player_attack;
        record_weapon_attack = g.weapon_attack;
        record_armor = g.armor_strength;
        record_energy = g.max_energy;
        // This is recorded before step 11 caps `max_energy`, so the record can hold a higher
        // figure than `max_health` returns afterwards.
        record_max_energy = max_health();
        start_class = end_class = g.player;
    }
    // 2.
    new_direction = old_direction = wrap_360(board_globals().world_direction + 180);
    // He faces against the flow: with a `world_direction` of 90 the heading is 270. The heading
    // must be set before the frame is picked from it.
    image_index = facing_block(new_direction);
    // 3. Full health (before the cap of step 11).
    player_movement.clear();
    g.energy = g.max_energy + g.armor_strength;
    // 4.
    old_x = goal_x = x;
    old_y = goal_y = y;
    progress_face = g.gender;
    // 5.
    g.ability_cooldown = ability_value_2(g.ability_slot_two) * 30;
    // 6.
    shader_color_setup(ramp, gfx::Colour(16769024), gfx::c_white);
    // 7.
    tmp_jewels = caravan_globals().jewels;
    // This remembers how he entered the scene, because `tmp_jewels` changes during play and
    // `purse` later needs to know whether he started with nothing.
    started_with_zero = caravan_globals().jewels == 0 ? 1 : 0;
    // 8.
    // The scene's one marker of his next tile (the swap input reads it).
    Entity* m = rt().first(board::Marker::kind_number);
    // A marker already in the scene is reused, which keeps it to one even if a hero is created
    // again.
    if (!m) m = rt().create<board::Marker>(x, y);
    marker = m;
    find_path();
    // 9.
    image_speed = 0;
    show_class_picture();
    move_speed = hero_speed();
    if (hero_hooks().weapon_sprite) hero_hooks().weapon_sprite(*this);
    // 10.
    if (hero_hooks().bring_companions) hero_hooks().bring_companions(*this);
    // 11.
    g.max_energy = std::min(g.max_energy, progression::kMaxEnergyCap);
    // 12.
    shard_sparkle = particle_erinnerung(*this);
}

double hero_speed() {
    progression::SpeedBasis b;
    b.player = progression_globals().player;
    b.ability_slot_three = progression_globals().ability_slot_three;
    b.speed_boost_percent = progression::ability_e1(progression::kSpeedBoostAbility);
    // Without a runtime the scene counts as 0, so the speed can still be worked out outside a
    // running game.
    b.scene = has_runtime() ? rt().scene() : 0;
    return progression::get_player_speed(b);
}

void Hero::on_scene_start() { hit_sparks = particle_hit(*this); }

// The two effects are made at different moments, one at creation and one at scene start, but both
// are released here together with the choices left from this scene.
void Hero::on_scene_end() {
    hit_sparks.free();
    shard_sparkle.free();
    player_movement.clear();
}

// --- the step ---

void Hero::on_step() {
    // Damage dealt by a later block is noticed here on the following step, not at once. While
    // energy stays at 0 or below no other block runs, so timers and looks that depend on those
    // blocks stand still.
    if (progression_globals().energy <= 0) {
        fall();
        return;
    }
    // Depth is set before the visibility test, so a hidden hero keeps his place in the drawing
    // order although the rest of his step is skipped.
    depth = -y;  // 1
    if (!visible) return;
    energy_upkeep();                                                  // 2
    purse();                                                          // 3
    choice_at_centre();                                               // 4
    walk();                                                           // 5
    re_path();                                                        // 6
    ice_sheet_test();                                                 // 7
    waiting();                                                        // 8
    if (hero_hooks().fight_turns) hero_hooks().fight_turns(*this);    // 9
    flee_pose();                                                      // 10
    walk_animation();                                                 // 11
    tint_and_pulse();                                                 // 12
    flights();                                                        // 13
    after_images();                                                   // 14
    // A squashed picture recovers by 0.05 a step and stops at 1: from 0.5 it takes ten steps.
    image_yscale = std::min(1.0, image_yscale + 0.05);                // 15
    if (hero_hooks().status_ticks) hero_hooks().status_ticks(*this);  // 16
    else default_status_ticks(*this);
    ice_block();       // 17
    record_press();    // 18
    top_band_catch();  // 19
    // The shining armor's glints come and go here and not in the draw, so the game's dice
    // fall the same whether frames are drawn or not.
    if (progression_globals().player_armor == 20 && rng().real() < 0.05)
        create_named("cave_sparkle", x + rng().real_range(-32, 32), y + rng().real_range(-48, 16));
}

void Hero::energy_upkeep() {
    ProgressionGlobals& g = progression_globals();
    // Rounding down comes before the lower limit. An energy of 0.5 becomes 0 and leads to the fall
    // on the next step, unless one of these three scenes-within-the-level exists, in which case it
    // is held at 1.
    g.energy = std::floor(g.energy);
    g.energy = std::min(g.energy, max_health());
    if (exists_named("level_start") || exists_named("level_end") || exists_named("arcade_stage_end"))
        g.energy = std::max(g.energy, 1.0);
}

void Hero::purse() {
    // The cap is applied before the test, so 1005 becomes 999 and still counts as full.
    // `got_max_jewels` then keeps the achievement from being shown again on later steps.
    tmp_jewels = std::min(tmp_jewels, purse_cap);
    if (started_with_zero == 1 && got_max_jewels == 0 && tmp_jewels >= purse_cap) {
        show_achievement(purse_achievement);
        got_max_jewels = 1;
    }
}

void Hero::walk_animation() {
    // Throws, jumps and the Charge (timer 4) choose their own frames, so the walking frames must
    // keep out while any of them lasts.
    if (player_kick == 0 && player_jump == 0 && timer(4) < 1) {
        if (player_wait == 0 && player_combat == 0 && input_globals().control == 1) {
            // At sea and on ice the cycle holds its position, but the facing is still applied.
            // Elsewhere a cycle takes 20 steps; facing block 7 with a `player_image` of 2.4 shows
            // index 9.4.
            if (rt().scene() != scene::level_sea && player_ice == 0) {
                advance_clock(player_image, 0.2, 4);
            }
            image_index = facing_block(new_direction) + player_image;
        }
        // Standing still overrides the walking frame chosen just above, so this test has to come
        // after it.
        if (player_walk == 0) image_index = facing_block(new_direction);
    }
}

void Hero::tint_and_pulse() {
    // The tint.
    image_blend = status_poison > 0 ? gfx::Colour(65280) : gfx::c_white;
    // A hit's red replaces the poison green instead of blending with it, because the mix starts
    // from white. A full tint of 1 fades out in 20 steps.
    if (tint_red > 0) image_blend = mix_colour(gfx::c_white, gfx::c_red, tint_red);
    tint_red = std::clamp(tint_red - 0.05, 0.0, 1.0);

    // The low-health pulse.
    const double full = max_health();
    // The threshold looks at `max_energy` alone, but the lack is measured against full health with
    // armor. With `max_energy` 90, armor 10 and energy 20, the limit is 29.97 and the lack is 0.8,
    // so the shift grows 0.16 a step and wraps on the 13th. The test on `full` keeps the division
    // from meeting zero.
    if (progression_globals().energy <= progression_globals().max_energy * 0.333 && full > 0) {
        const double lack = 1 - progression_globals().energy / full;
        health_shift += lack * 0.2;
        // Back to 0 once past 2: reaching 2 exactly on paper does not wrap yet.
        if (real_gt(health_shift, 2)) health_shift = 0;
        // The sine makes the colour swing: shift 0 is half red, 0.5 is full red and 1.5 is white.
        low_health_color = mix_colour(gfx::c_white, gfx::c_red, (1 + std::sin(health_shift * std::numbers::pi)) / 2);
        // The shift is exactly 0 only on the step where it wraps, so in a fight the sound plays
        // once per pulse. Both the pulse rate and the pitch rise with the lack; a lack of 0.8
        // gives pitch 1.4.
        if (player_combat == 1 && health_shift == 0) {
            mixer().set_pitch("sfx_low_health", 1 + lack * 0.5);
            audio_play("sfx_low_health", 0.5);
        }
    } else {
        health_shift = 0;
        low_health_color = gfx::c_white;
    }

    // The shard glow.
    const int t9 = timer(9);
    if (t9 > 30 && shard_sparkle.exists()) {
        const Bounds b = bounds();
        const double reach = std::max(32.0, 32 + player_height * 0.01);
        const double top = b.top - 16 - player_height, bottom = b.bottom + 16 - player_height;
        // The timer counts down, so the sparkling line rises: at 60 it lies at the bottom, at 45
        // halfway, and it nears the top as 30 approaches. Both ends are lifted by `player_height`
        // to follow him in the air.
        const double line = top + (bottom - top) * ((t9 - 30) / 30.0);
        shard_sparkle.set_region(x - reach, x + reach, line - 8, line + 8, gfx::EmitterShape::rectangle,
                                 gfx::EmitterDistribution::even);
        shard_sparkle.burst(1);
        // This runs last in the block and so overrides the poison and damage tints while the glow
        // lasts.
        image_blend = mix_colour(gfx::c_white, gfx::c_red, t9 / 60.0);
    }
}

void Hero::after_images() {
    // Walking: neither waiting nor fighting nor stopped, with a speed and input on (the quest
    // preview and the level end hold him with speed 0 and input off).
    const bool on_ground_walking =
        player_wait == 0 && player_combat == 0 && player_walk == 1 && move_speed > 0 && input_globals().control == 1;
    if (progression_globals().ability_slot_three == 9 && timer(1) < 1 && on_ground_walking && player_height == 0 &&
        !flying())
        set_timer(1, 5);
    // During the Charge the picture has two frames a facing, not seven, so side 1 starts at index
    // 2. This frame stays in place because `walk_animation` skips its work while timer 4 runs.
    if (timer(4) >= 1 && progression_globals().ability_slot_two == 12) {
        if (timer(1) < 1 && on_ground_walking) set_timer(1, 5);
        if (rt().scene() != scene::level_sea) {
            advance_clock(player_image, 0.5, 2);
            image_index = 2 * (board::side_of(axis_heading_360(new_direction))) + player_image;
        }
        player_walk = 1;
        // The timer is cut to 1, not switched off, so that its handler still runs and restores
        // speed, picture and haptics.
        if (player_wait == 1 && timer(4) > 1) set_timer(4, 1);
        play_haptic(49);
    }
    // Regeneration keeps its timer armed: E2(16) x 30 frames between two heals.
    if (progression_globals().ability_slot_three == 16 && timer(10) < 1 && hero_hooks().regeneration)
        set_timer(10, std::max(1.0, ability_value_2(16) * 30));
}

void default_status_ticks(Hero& h) {
    // The slowness recovers only once the slow count has run out, starting on the step after it
    // reaches 0. The class picture comes back at that last count, unless he is lying down, whose
    // picture must stay.
    if (h.status_slow > 0) {
        h.status_slow -= 1;
        if (h.status_slow <= 0 && !h.shows_class_picture() && !h.lies_down()) h.show_class_picture();
    } else {
        h.status_slowness = std::min(1.0, h.status_slowness + 0.05);
    }
}

void Hero::fall() {
    // The step's slow recovery of `image_yscale` is not reached for a fallen hero, so a squash is
    // undone here at once.
    image_yscale = 1;
    if (exists_named("level_end") || exists_named("arcade_stage_end")) return;
    // `on_step` comes here on each step while his energy stays at 0 or below, so the hook must
    // cope with repeated calls. The tombstone is set after it and replaces a picture the hook may
    // have chosen.
    if (hero_hooks().death) hero_hooks().death(*this);
    set_timer(0, -1);
    sprite_index = sprites().get("spr_tombstone", 64, 64, 1);
}

// --- timers and events ---

void Hero::on_timer(int n) {
    switch (n) {
    case 0:
        if (hero_hooks().next_swing) hero_hooks().next_swing(*this);
        break;
    case 1:
        make_after_image(*this);
        break;
    case 4:
        // Speed is worked out afresh instead of being put back from a saved value, so changes made
        // during the Charge are respected.
        move_speed = hero_speed();
        show_class_picture();
        image_index = facing_block(new_direction) + player_image;
        stop_haptic();  // the Charge's rumble ends with it
        break;
    case 7:
        get_new_goal(false, true);
        break;
    case 10:
        if (hero_hooks().regeneration) hero_hooks().regeneration(*this);
        break;
    default:
        break;
    }
}

void Hero::on_user(int n) {
    if (n == 0 && hero_hooks().blow) hero_hooks().blow(*this);
    if ((n == 9 || n == 10) && hero_hooks().game_over_event) hero_hooks().game_over_event(*this, n);
}

void Hero::check_for_events() {
    // With no hook to settle the matter, the cancelled mark is cleared here so that it does not
    // linger.
    if (hero_hooks().check_for_events) hero_hooks().check_for_events(*this);
    else frame_globals().combat_cancelled = 0;
}

void Hero::cancel_fight() {
    // The hook runs first, while `player_combat` and `player_enemy` still describe the fight it
    // has to break off.
    if (hero_hooks().cancel_attack) hero_hooks().cancel_attack(*this);
    player_combat = 0;
    player_enemy.reset();
}

// --- drawing ---

void Hero::on_draw() {
    ProgressionGlobals& g = progression_globals();
    const int scene = rt().scene();
    const bool sea = scene == scene::level_sea || scene == scene::level_sea_boss || scene == scene::challenge08 ||
                     (in_endless() && played_world() == scene::level_sea);
    if (!sea) gfx::draw_sprite(sprites().get("spr_shadow_small", 48, 16, 1), 0, x, y);
    const bool fighting = player_combat == 1 && g.energy > 0;
    // The pose is brought up to date before `weapon_shown` is worked out and the weapon drawn, so
    // both use this frame's values.
    if (fighting && hero_hooks().weapon_pose) hero_hooks().weapon_pose(*this);
    const bool weapon_shown = fighting && combat_flee == 0 && shows_class_picture() && weapon_sprite != no_sprite;
    const bool facing_away = axis_heading_360(new_direction) == 90;
    auto draw_weapon = [&] {
        gfx::draw_sprite_ext(weapon_sprite, g.player_weapon, x + weapon_x_lerp, y + weapon_y_lerp - weapon_hand_lift, 1,
                             1, weapon_a_lerp, gfx::c_white, 1);
    };
    // Facing away, the weapon is drawn before the body and is covered by it; in other facings it
    // is drawn after the body and the status looks, on top of them.
    if (weapon_shown && facing_away) draw_weapon();

    // Height enlarges him as if he came closer: at 100 both scales gain 1. The shadow stays at his
    // ground point, which shows the distance.
    const double grow = player_height * 0.01;
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x, y - player_height, image_xscale + grow, image_yscale + grow,
                             image_angle, image_blend, image_alpha);
    if (g.player_armor == 20)
        gfx::draw_sprite(sprites().get("spr_player_shine", 32, 32, 1), 0, x, y - player_height - 16);
    draw_status_looks(*this);
    if (weapon_shown && !facing_away) draw_weapon();
    if (fighting && combat_flee == 1) {
        gfx::draw_sprite_ext(sprites().get("spr_arrow", 32, 32, 8), flee_arrow_image,
                             x + lengthdir_x(64, combat_flee_dir), y + lengthdir_y(64, combat_flee_dir), 1, 1,
                             combat_flee_dir, gfx::c_white, 1);
    }
    // The shield grows and fades by 0.1 a draw while timer 5 runs or has ended, so it takes ten
    // draws either way. The one value serves as both its size and its opacity.
    ability_holy_shield_alpha = std::clamp(ability_holy_shield_alpha + (timer(5) >= 1 ? 0.1 : -0.1), 0.0, 1.0);
    if (ability_holy_shield_alpha > 0)
        gfx::draw_sprite_ext(sprites().get("spr_holy_shield", 64, 64, 1), 0, x, y, ability_holy_shield_alpha,
                             ability_holy_shield_alpha, 0, gfx::c_white, ability_holy_shield_alpha);
    const bool in_ice_block = rt().at_point(x, y, board::board_peers().ice_block) != nullptr;
    // The arrows show the ways he may choose, and only while he stands on the ground, alive and
    // outside an ice block. The frame is held at 7, the last of the eight.
    if ((player_wait == 1 || player_walk == 0) && g.energy > 0 && player_height == 0 && !in_ice_block) {
        const SpriteId arrow = sprites().get("spr_arrow", 32, 32, 8);
        for (double d : player_movement)
            gfx::draw_sprite_ext(arrow, std::min(arrow_image, 7.0), x + lengthdir_x(64, d), y + lengthdir_y(64, d), 1,
                                 1, d, gfx::c_white, 1);
    }
}

void Hero::on_draw_overlay() {
    if (hero_hooks().status_display) hero_hooks().status_display(*this);
}

}  // namespace pelg::hero
