/*
 * Holds the things the last boss throws and the crystal scene that closes its defeat. The spawns,
 * goo, flames and oil reuse other bosses' parts and override the places where owner, target or
 * strength differ; those that need the boss look it up through `the_last_boss`. The ink functions
 * work on the boss's own surface and timers. In the defeat the shards rise, stop and home in on a
 * point above the hero, where the first to arrive creates the crystal and the later ones raise its
 * count. At twelve the crystal forms, draws the Horde's face into itself and loads the ending.
 */
#include "bosses/horde/horde_last_parts.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/scene_life.hpp"
#include "bosses/horde/horde_last_boss.hpp"
#include "bosses/sea/sea_boss.hpp"
#include "combat/status.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/message_line.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/colour.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"

namespace pelg::bosses::horde {

namespace {

// Each registration is called before `&& ok` is evaluated, so one failure does not skip the kinds
// after it. Inherited members are named through the class that declares them.
const bool registered = [] {
    bool ok = register_kind<HordeLastBossEnemySpawn, Entity>(
        {.fields = {field("goal_x", &HordeBossEnemySpawn::goal_x), field("goal_y", &HordeBossEnemySpawn::goal_y),
                    field("goal_lerp", &HordeBossEnemySpawn::goal_lerp),
                    field("height", &HordeBossEnemySpawn::height)}});
    ok = register_kind<HordeLastBossSpawnEffect, Entity>(
             {.fields = {field("boss_id", &HordeEnemySpawnEffect::boss_id)}}) &&
         ok;
    ok = register_kind<EnemyHordeDevil, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    ok = register_kind<HordeGoo, loot::Unobtainable>(
             {.collides = {kind::player},
              .fields = {field("shrink", &ForestBossGoo::shrink), field("status_attack", &HordeGoo::status_attack),
                         field("status_attack_chance", &HordeGoo::status_attack_chance),
                         field("status_attack_length", &HordeGoo::status_attack_length)}}) &&
         ok;
    ok = register_kind<HordeFlamethrow, Entity>({.fields = {field("dir", &ruins::RuinsBossFlamethrow::dir),
                                                            field("flames", &ruins::RuinsBossFlamethrow::flames)}}) &&
         ok;
    ok = register_kind<HordeFlame, Entity>(
             {.fields = {field("lngth", &ruins::RuinsBossFlame::lngth), field("dir", &ruins::RuinsBossFlame::dir)}}) &&
         ok;
    ok = register_kind<HordeOil, Entity>(
             {.fields = {field("goal_x", &sea::SeaBossOil::goal_x), field("goal_y", &sea::SeaBossOil::goal_y),
                         field("goal_lerp", &sea::SeaBossOil::goal_lerp)}}) &&
         ok;
    ok = register_kind<HordeCrystalShard, Entity>(
             {.fields = {field("phase", &HordeCrystalShard::phase), field("y_start", &HordeCrystalShard::y_start)}}) &&
         ok;
    ok = register_kind<HordeCrystal, Entity>(
             {.fields = {field("crystal", &HordeCrystal::crystal), field("phase", &HordeCrystal::phase),
                         field("bg_alpha", &HordeCrystal::bg_alpha), field("horde_lerp1", &HordeCrystal::horde_lerp1),
                         field("horde_lerp2", &HordeCrystal::horde_lerp2)}}) &&
         ok;
    return ok;
}();

SpriteId shard_picture() { return sprites().get("spr_ending_shards", 16, 16, 12); }
SpriteId crystal_picture() { return sprites().get("spr_ending_crystal", 32, 48, 3); }
SpriteId shine_picture() { return sprites().get("spr_title_shine", 32, 32, 1); }
SpriteId wipe_picture() { return sprites().get("spr_sea_boss_wipe", 32, 32, 1); }

// Turns a difficulty into a table index from 0 to 3: 2.4 rounds to 2 and gives 1, while 0 and 7
// are held to 0 and 3.
int difficulty_slot(double difficulty) { return static_cast<int>(std::clamp(std::round(difficulty), 1.0, 4.0)) - 1; }

}  // namespace

// --- the twins ---

const foes::Opponent* HordeLastBossEnemySpawn::thrower() const { return the_last_boss(); }

// The devil appears at the spawn's goal, not at the place the spawn has reached.
void HordeLastBossEnemySpawn::become_foe() { rt().create<EnemyHordeDevil>(goal_x, goal_y); }

const foes::Opponent* HordeLastBossSpawnEffect::followed() const { return the_last_boss(); }

const foes::FoeLook& EnemyHordeDevil::look() const { return foes::foe_look(kind::enemy_horde_devil); }

// --- the goo ---

GooTerms goo_terms(double difficulty) {
    // One row per difficulty from 1 to 4, with each column rising from row to row.
    static constexpr GooTerms terms[4] = {{0.5, 0.4, 100}, {0.75, 0.5, 150}, {1, 0.8, 200}, {1.5, 1, 250}};
    return terms[difficulty_slot(difficulty)];
}

void HordeGoo::on_create() {
    ForestBossGoo::on_create();
    const GooTerms t = goo_terms(settings_globals().difficulty);
    // The roll is both the status the glob carries and the index of its duration.
    status_attack = static_cast<double>(rng().whole(0, 3));
    status_attack_chance = t.chance;
    // Seconds times the difficulty's factor, turned into frames at 30 a second. With a factor of
    // 0.4, five seconds would come to 60 frames.
    status_attack_length = goo_status_seconds[static_cast<std::size_t>(status_attack)] * t.length_factor * 30;
}

void HordeGoo::on_collision(Entity& other) {
    // A glob still at `reach` or higher passes over the hero, and one that has begun to shrink is
    // spent.
    if (!other.is(kind::player) || input_globals().control != 1 || height >= reach || shrink != 0) return;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    // A hero who is jumping or off the ground is not caught, and the glob stays for a later
    // contact.
    if (!h || h->player_height != 0 || h->player_jump != 0) return;
    // The slowing depends on the class picture; the status check, the sound, the message and the
    // shrinking follow either way. `slow_frames` is read at contact, while the status values were
    // fixed at creation.
    if (h->shows_class_picture()) {
        h->status_slow = goo_terms(settings_globals().difficulty).slow_frames;
        h->status_slowness = horde_goo_slowness;
    }
    // The status goes through the hero's armour and Purification like a foe's blow.
    foes::Opponent glob;
    // The check takes an opponent, so a temporary one carries the glob's three values into it and
    // is gone when the function returns.
    glob.status_attack = status_attack;
    glob.status_attack_chance = status_attack_chance;
    glob.status_attack_length = status_attack_length;
    combat::check_status_attack(glob, *h, 0);
    audio_play("sfx_bad_status", 0.5);
    play_haptic(43);
    show_line(convert_string(text_get("SE_slowed")), gfx::c_white);
    // Marks the glob as used, which makes the first test above reject any further contact.
    shrink = 1;
}

// --- the flamethrower ---

int flame_direction(double boss_x, double roll) {
    const auto pick = [roll](std::initializer_list<int> options) {
        const auto n = static_cast<long long>(options.size());
        // A roll of 1 would point past the list, so the index is held to the last option.
        const long long i = std::clamp(static_cast<long long>(std::floor(roll * static_cast<double>(n))), 0LL, n - 1);
        return *(options.begin() + i);
    };
    // Five bands, centred on x 128, 256, 384, 512 and 640. The outer ones turn inward, the inner
    // ones choose by roll, and an x outside the bands gives 0. At x 256 a roll of 0.6 gives
    // floor(1.2) = 1, the second option, direction 1.
    if (boss_x > 112 && boss_x < 144) return 1;
    if (boss_x > 240 && boss_x < 272) return pick({0, 1});
    if (boss_x > 368 && boss_x < 400) return pick({-1, 0, 1});
    if (boss_x > 496 && boss_x < 528) return pick({0, -1});
    if (boss_x > 624 && boss_x < 656) return -1;
    return 0;
}

void HordeFlamethrow::on_create() {
    RuinsBossFlamethrow::on_create();
    const HordeLastBoss* b = the_last_boss();
    // The aim is set after the base's creation has run. Without a boss its own x serves, which is
    // where the boss created it.
    aim(flame_direction(b ? b->x : x, rng().real()));
}

// The inherited flamethrower gets its flames through this override, so they are of the Horde's
// kind.
ruins::RuinsBossFlame* HordeFlamethrow::make_flame(double fx, double fy) { return rt().create<HordeFlame>(fx, fy); }

// --- the ink ---

void HordeOil::paint_landed() {
    HordeLastBoss* b = the_last_boss();
    if (!b) return;
    // The layer is a quarter of the view's size, so positions are divided by 4: a blob landing at
    // (320, 400) is painted at (80, 100).
    sea::paint_on_ink_layer(b->ink, sprite_index, image_index, x / 4, y / 4, 1, image_angle, image_alpha,
                            gfx::Blend::normal);
}

void start_ink(HordeLastBoss& b) {
    // Ink left from an earlier attack is wiped before the new one starts. The first blob follows
    // when timer 8 runs out after 20 frames.
    sea::clear_ink_layer(b.ink);
    b.ink_alpha = 1;
    b.oil_angle = static_cast<double>(rng().whole(0, 359));
    b.set_timer(8, 20);
}

void throw_ink_blob(HordeLastBoss& b) {
    // Returning here leaves timer 8 unset, so the chain of throws ends until `start_ink` arms it
    // again. Otherwise the next try comes 40 frames later.
    if (rt().count(kind::horde_oil) >= 3 || b.timer(10) >= 1) return;
    sea::throw_ink_blob(b, kind::horde_oil, b.oil_angle);
    b.set_timer(8, 40);
}

void draw_ink(HordeLastBoss& b) { sea::ink_layer_overlay(b, b.ink, b.ink_alpha, kind::horde_oil, wipe_picture()); }

void free_ink(HordeLastBoss& b) { board::free_surface(b.ink); }

// --- the shards ---

void launch_crystal_shard(double hx, double hy, int k) {
    auto* s = rt().create<HordeCrystalShard>(hx, hy - 24);
    if (!s) return;
    s->image_index = std::clamp(k, 0, 11);
    // Eight directions for twelve shards: shard 9 gets 405 - 360 = 45 degrees, the same as shard
    // 1, and differs from it in picture and launch time.
    s->direction = std::fmod(45.0 * k, 360.0);
    s->speed = shard_speed;
    // The reference for the height at which the shard stops, 256 above it. Shard 2 (90 degrees)
    // stops beyond 384 above the hero's y, shard 6 (270 degrees) beyond 128, so they come to rest
    // at different heights.
    s->y_start = hy - 128 * std::sin(s->direction * std::numbers::pi / 180);
}

void HordeCrystalShard::on_create() {
    sprite_index = shard_picture();
    image_speed = 0;
    gravity = shard_gravity;
    // 90 degrees is up, so even a shard launched downward turns and climbs past its height.
    gravity_direction = 90;
    phase = 0;
    depth = -20000;
    audio_play("sfx_arcanyme_impact", 0.5);
}

void HordeCrystalShard::on_step() {
    if (phase == 0) {
        // Past its height the shard loses a fifth of its speed per step; below 0.05 it is stopped
        // outright, since the multiplication alone would not reach 0, and phase 1 begins.
        if (y < y_start - 256 && speed > 0) {
            gravity = 0;
            speed *= 0.8;
            if (speed < 0.05) {
                speed = 0;
                phase = 1;
            }
        }
        return;
    }
    const hero::Hero* h = hero::the_hero();
    if (!h) return;
    const double gx = h->x, gy = h->y - crystal_lift;
    // Aimed anew on each step, so the shard follows a hero who moves.
    direction = direction_360(x, y, gx, gy);
    // The floor of 0.1 sets the resting shard going; then it gains a fifth per step (0.1, 0.12,
    // 0.144) up to 16.
    speed = std::min(16.0, std::max(0.1, 1.2 * speed));
    if (std::hypot(gx - x, gy - y) > crystal_reach) return;
    // A new crystal already starts its count at 1 for the shard that made it, so only later
    // arrivals add to it.
    if (auto* c = static_cast<HordeCrystal*>(rt().first(kind::horde_crystal))) c->crystal += 1;
    else rt().create<HordeCrystal>(gx, gy);
    // Looked up again, so that the sparkles also reach a crystal created just above.
    if (auto* c = static_cast<HordeCrystal*>(rt().first(kind::horde_crystal))) {
        c->sparkles.set_region(x - 16, x + 16, y - 40, y - 8, gfx::EmitterShape::ellipse,
                               gfx::EmitterDistribution::even);
        c->sparkles.burst(15);
    }
    if (hero::Hero* hh = hero::the_hero()) hh->tint_red = 1;
    audio_play("sfx_arcanyme_impact", 0.5);
    destroy();
}

void HordeCrystalShard::on_draw() { gfx::draw_sprite_ext(sprite_index, image_index, x, y, 2, 2, 0, gfx::c_white, 1); }

// --- the crystal ---

void HordeCrystal::on_create() {
    // A generator of its own for the trembling and the flicker, so drawing takes no numbers from
    // the shared `rng()`.
    looks_.seed_with(static_cast<std::uint64_t>(id().value()));
    crystal = 1;
    phase = 0;
    col_lerp = col_add = 0;
    bg_alpha = crystal_alpha = 0;
    horde_lerp1 = horde_lerp2 = 0;
    sprite_index = crystal_picture();
    image_speed = 0;
    image_index = 0;
    depth = -21000;
    sparkles = particle_erinnerung(*this);
    shader_color_setup(ramp, gfx::make_colour_rgb(255, 0, 0), gfx::make_colour_rgb(255, 255, 0));
    if (HordeLastBoss* b = the_last_boss()) {
        boss_x = b->x;
        boss_y = b->y;
        // The boss stops drawing itself but stays in the scene, because `on_draw` still calls its
        // `draw_face`.
        b->visible = false;
    }
    // Corners run clockwise from the top left. The face starts as a 256 square around the boss and
    // ends as a 128 square around the crystal.
    constexpr double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        old_x[i] = boss_x + 128 * sx[i];
        old_y[i] = boss_y + 128 * sy[i];
        new_x[i] = x + 64 * sx[i];
        new_y[i] = y + 64 * sy[i];
        corner_x[i] = corner_y[i] = 0;
    }
}

void HordeCrystal::place_corners() {
    for (std::size_t i = 0; i < 4; ++i) {
        // The first two corners are the top edge and the last two the bottom. The bottom moves at
        // twice the rate, arriving after 34 steps against 67, so the face is drawn out before its
        // top follows.
        const double t = i < 2 ? horde_lerp1 : horde_lerp2;
        corner_x[i] = old_x[i] + (new_x[i] - old_x[i]) * t;
        corner_y[i] = old_y[i] + (new_y[i] - old_y[i]) * t;
    }
}

void HordeCrystal::on_step() {
    // The pulse swings from 0 to 1 and back in 20 steps.
    col_lerp = std::abs(std::sin(std::numbers::pi * col_add));
    col_add += 0.05;
    // The twelfth shard starts the animation; its end, in `on_animation_end`, leads on to phase 2.
    if (phase == 0 && crystal > 11) {
        phase = 1;
        audio_play("sfx_arcanyme_complete", 0.5);
        image_speed = 0.02;
    }
    if (phase == 1) {
        crystal_alpha = std::min(1.0, crystal_alpha + 0.1);
        bg_alpha = std::min(1.0, bg_alpha + 0.01);
        const int f = whole_as<int>(std::floor(image_index));
        // `sounded` keeps the last frame announced, so each new picture is heard once although it
        // lasts many steps.
        if (f >= 1 && sounded < f) {
            sounded = f;
            audio_play("sfx_crystal_hit");
        }
    } else if (phase == 2) {
        horde_lerp1 = std::min(1.0, horde_lerp1 + 0.015);
        horde_lerp2 = std::min(1.0, horde_lerp2 + 0.03);
        place_corners();
        play_haptic(75);
        if (horde_lerp1 >= 1) {
            load_new_room(scene::ending);
            // Phase 3 has no branch of its own, which keeps the ending from being loaded a second
            // time.
            phase = 3;
        }
    }
}

void HordeCrystal::on_animation_end() {
    if (phase != 1) return;
    // Cancels the boss's pending defeat timer, so `defeat_timer` does not run on while the crystal
    // closes the scene.
    if (HordeLastBoss* b = the_last_boss()) b->set_timer(5, -1);
    audio_play("sfx_last_boss_death", 0.5);
    image_speed = 0;
    // Holds the last of the three pictures.
    image_index = 2;
    phase = 2;
}

void HordeCrystal::on_draw() {
    const View v = rt().view();
    if (phase >= 1) {
        // The backdrop: the night of the crystal, deep violet to black.
        const double a = gfx::draw_get_alpha();
        gfx::draw_set_alpha(bg_alpha);
        gfx::draw_rectangle_colour(v.x, v.y, v.x + v.w, v.y + v.h, gfx::make_colour_rgb(40, 8, 60),
                                   gfx::make_colour_rgb(40, 8, 60), gfx::make_colour_rgb(4, 0, 10),
                                   gfx::make_colour_rgb(4, 0, 10), false);
        gfx::draw_set_alpha(a);
    }
    const HordeLastBoss* b = the_last_boss();
    // Until the crystal is complete the hidden boss's face is drawn from here, over the backdrop;
    // in phase 2 the stretched face takes its place.
    if (phase < 2 && b) b->draw_face();
    if (phase == 2) {
        // The Horde's dying face stretched onto its quadrilateral, each corner trembling
        // on its own, through the crystal's ramp where shaders are on.
        constexpr double u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
        gfx::QuadCorner q[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const double tx = looks_.real_range(-8, 8), ty = looks_.real_range(-8, 8);
            q[i] = {corner_x[i] + tx, corner_y[i] + ty, u[i], v[i], gfx::c_white, 1};
        }
        const bool shaded = settings_globals().shader_enabled == 1;
        if (shaded) shader_ramp_select(ramp);
        gfx::draw_sprite_corners(horde_last_face(), 3, q);
        if (shaded) gfx::shader_reset();
    }
}

void HordeCrystal::on_draw_overlay() {
    const View v = rt().view();
    // The overlay uses view coordinates, so the view's corner is taken off here and for the hero
    // below.
    const double sx = x - v.x, sy = y - v.y;
    // White toward red by the pulse.
    const int gb = static_cast<int>(std::lround(255 * (1 - std::clamp(col_lerp, 0.0, 1.0))));
    const gfx::Colour rim = gfx::make_colour_rgb(255, gb, gb);
    const double a = gfx::draw_get_alpha();
    if (phase == 0) {
        for (int i = 0; i < 5; ++i) {
            gfx::draw_set_alpha(0.2 * i);
            // The glow grows with the shards gathered: with 6, the radius is 31.8 plus a flicker,
            // which may be larger for the later, more opaque circles.
            const double r = crystal * 5.3 + static_cast<double>(looks_.whole(0, 5 + 2 * i));
            gfx::draw_circle_colour(sx, sy, r, gfx::c_white, rim, false);
        }
    } else {
        // The two shines turn opposite ways, 2.25 and 3 degrees a step. At pulse 0 only the larger
        // shows; at pulse 1 both stand at 0.3.
        gfx::draw_sprite_ext(shine_picture(), 0, sx, sy, 4, 4, 45 * col_add, gfx::c_white, 0.3 * col_lerp);
        gfx::draw_sprite_ext(shine_picture(), 0, sx, sy, 6, 6, -60 * col_add, gfx::c_white, 1 - 0.7 * col_lerp);
        gfx::draw_sprite_ext(sprite_index, image_index, sx, sy, 2, 2, 0, gfx::c_white, crystal_alpha);
    }
    // Puts back the alpha the circles changed, before the hero is drawn.
    gfx::draw_set_alpha(a);
    if (const hero::Hero* h = hero::the_hero()) {
        // Drawn once more so that the hero stands in front of the crystal's light. The horizontal
        // scale is multiplied to keep its sign: facing left at height 50 gives -1.5, where adding
        // would give -0.5.
        gfx::draw_sprite_ext(h->sprite_index, h->image_index, h->x - v.x, h->y - v.y - h->player_height,
                             h->image_xscale * (1 + h->player_height / 100), h->image_yscale + h->player_height / 100,
                             h->image_angle, h->image_blend, h->image_alpha);
    }
}

}  // namespace pelg::bosses::horde
