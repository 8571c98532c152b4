/*
 * Gives the goo globs, bombs, bursts and smoke puffs their behaviour from creation to removal. A
 * glob or bomb starts at height 32, leaves roughly toward the hero and keeps its height apart from
 * its ground position. Once it has landed, timer 1 measures how long it lies: a glob then shrinks
 * away, while a bomb is destroyed, and its destruction creates the burst. The burst does all its
 * work in its creation event, so the boss and the hero are each tested once, and it reaches the
 * boss through `shock()`.
 */
#include "bosses/forest/forest_boss_parts.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/walker.hpp"
#include "bosses/forest/forest_boss.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses {

namespace {

constexpr double flight_gravity = 0.2;
constexpr double landing_height = 5;
constexpr double speed_cap = 15;
constexpr double on_ground_depth = 4000;  // a lying glob under everything on the board

const bool registered = [] {
    bool ok = register_kind<ForestBossGoo, loot::Unobtainable>(
        {.collides = {kind::player}, .fields = {field("shrink", &ForestBossGoo::shrink)}});
    // The call stands before `&& ok`, so a failed registration cannot short-circuit the later
    // ones.
    ok = register_kind<ForestBossBomb, loot::Unobtainable>(
             {.groups = {kind::swapable}, .fields = {field("flash", &ForestBossBomb::flash)}}) &&
         ok;
    ok = register_kind<ForestBombExplosion, Entity>() && ok;
    ok = register_kind<ForestBossSmoke, Entity>() && ok;
    return ok;
}();

// The direction toward the hero, spread by up to 45 degrees either way (any direction
// without a hero).
double toward_hero_spread(double x, double y) {
    const double spread = static_cast<double>(rng().whole(-45, 45));
    if (const hero::Hero* h = hero::the_hero()) return direction_360(x, y, h->x, h->y) + spread;
    return static_cast<double>(rng().whole(0, 359));
}

void draw_lifted(const Entity& e, SpriteId shadow, double height, double frame) {
    gfx::draw_sprite(shadow, 0, e.x, e.y);
    // Height 100 adds 0.5 to both scales, so the picture swells as it rises while its shadow stays
    // on the ground point at a fixed size.
    const double grow = 0.005 * height;
    gfx::draw_sprite_ext(e.sprite_index, frame, e.x, e.y - height, e.image_xscale + grow, e.image_yscale + grow,
                         e.image_angle, e.image_blend, e.image_alpha);
}

}  // namespace

double goo_slow_for(double difficulty) {
    // Rounding comes before the clamp: 2.6 becomes 3 and reads index 2, 120 frames, while 0 or 7
    // takes the first or last entry instead of leaving the array.
    const int d = static_cast<int>(std::clamp(std::round(difficulty), 1.0, 4.0));
    return goo_slow_frames[static_cast<std::size_t>(d - 1)];
}

// --- the goo glob ---

void ForestBossGoo::on_create() {
    Unobtainable::on_create();
    sprite_index = sprites().get("spr_forest_boss_goo", 5, 5, 3);
    direction = toward_hero_spread(x, y);
    const Spit how = spit();
    speed = static_cast<double>(rng().whole(how.slowest, how.fastest));
    fric = rng().real_range(0.05, 0.1);
    height = 32;
    // Faster globs also fly higher: speed 10 with a rise of 1.2 starts at 12 upward and, losing
    // 0.2 a step, peaks after about 60 steps.
    z_speed = speed * how.rise;
    image_speed = 0.2;
    shrink = 0;
    set_timer(0, 30);
    if (how.sound_over_sound || !mixer().is_playing("sfx_spit_goo")) audio_play("sfx_spit_goo");
}

double ForestBossGoo::ground_depth() const { return on_ground_depth; }

void ForestBossGoo::on_step() {
    speed = speed > 0.01 ? std::max(0.0, speed - fric) : 0;
    depth = height > 0 ? air_depth() : ground_depth();
    height += z_speed;
    z_speed -= flight_gravity;
    height = std::max(0.0, height);
    speed = std::min(speed, speed_cap);
    // Landing waits for timer 0 from the creation event. Starting timer 1 inside closes this
    // branch again, so the lying time is not restarted on each step.
    if (shrink == 0 && height <= landing_height && timer(0) < 1 && timer(1) < 1) {
        // Flight keeps the picture below 2, so the squash happens only at touchdown; the line
        // further down restores 0.1 a step, from 0.6 to full in four steps.
        if (std::floor(image_index) != 2) image_yscale = 0.6;
        speed = 0;
        image_speed = 0;
        image_index = 2;
        set_timer(1, lie_frames);
    }
    // Returning early keeps the spring-back below from undoing the vertical shrink. From scale 1
    // the glob is gone after about 20 steps.
    if (shrink == 1) {
        image_xscale -= 0.05;
        image_yscale -= 0.05;
        if (image_xscale <= 0) destroy();
        return;
    }
    image_yscale = std::min(1.0, image_yscale + 0.1);
    if (timer(1) < 1) image_index = std::fmod(std::max(0.0, image_index), 2.0);
}

void ForestBossGoo::on_timer(int n) {
    if (n == 1) shrink = 1;
}

void ForestBossGoo::on_collision(Entity& other) {
    // Because a shrinking glob is ignored, setting `shrink` at the end of this method lets one
    // glob slow the hero at most once.
    if (other.kind() != kind::player || height >= reach || shrink != 0) return;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || h->player_height != 0 || h->player_jump != 0 || !h->shows_class_picture()) return;
    const double difficulty = settings_globals().difficulty;
    h->status_slow = goo_slow_for(difficulty);
    h->status_slowness = goo_slowness;
    if (std::round(difficulty) >= 4) h->status_poison = goo_poison_frames;
    audio_play("sfx_bad_status");
    show_line(convert_string(text_get("SE_slowed")));
    play_haptic(43);
    shrink = 1;
}

void ForestBossGoo::on_draw() { draw_lifted(*this, sprites().get("spr_shadow_small", 8, 4, 1), height, image_index); }

// --- the bomb ---

void ForestBossBomb::on_create() {
    Unobtainable::on_create();
    sprite_index = sprites().get("spr_forest_boss_bomb", 8, 12, 4);
    direction = toward_hero_spread(x, y);
    speed = static_cast<double>(rng().whole(7, 11));
    fric = rng().real_range(0.05, 0.1);
    height = 32;
    z_speed = speed * 1.3;
    image_speed = 0.2;
    flash = 0;
    set_timer(0, 30);
    audio_play("sfx_spit_bomb");
}

void ForestBossBomb::on_step() {
    Unobtainable::on_step();
    // The base step can end the bomb, and no fuse may be set on a dead one.
    if (!alive()) return;
    if (!lit() && height <= landing_height && timer(0) < 1) {
        speed = 0;
        set_timer(1, fuse_frames);
    }
    if (lit() && timer(1) < 120) {
        image_speed = 0.33;
        // The flashing quickens from 0.2 to 0.7 a step in the last 60 frames. Negative sine values
        // are cut to 0, so half of each cycle stays white; at a sine of 1, green and blue reach 0
        // and the bomb is pure red.
        flash += timer(1) < 60 ? 0.7 : 0.2;
        const double red = std::max(0.0, std::sin(flash / std::numbers::pi));
        const int gb = static_cast<int>(std::lround(255 * (1 - red)));
        image_blend = gfx::make_colour_rgb(255, gb, gb);
    }
}

void ForestBossBomb::on_timer(int n) {
    if (n == 1) destroy();
}

void ForestBossBomb::on_destroy() {
    // The burst hangs on destruction rather than on the fuse, so a bomb destroyed in another way
    // bursts as well.
    if (has_runtime()) rt().create<ForestBombExplosion>(x, y);
}

void ForestBossBomb::on_draw() { draw_lifted(*this, sprites().get("spr_shadow_small", 8, 4, 1), height, image_index); }

// --- the burst ---

void ForestBombExplosion::on_create() {
    sprite_index = sprites().get("spr_forest_bomb_explosion", 16, 16, 6);
    image_speed = 0.5;
    image_xscale = image_yscale = 4;
    depth = -y - 100;
    audio_play("sfx_explosion");
    play_haptic(75);
    // With any other control value the burst is only picture, sound and haptics.
    if (input_globals().control != 1) return;
    rt().each(kind::forest_boss, [this](Entity& e) {
        auto& boss = static_cast<ForestBoss&>(e);
        if (boss.energy > 0 && boss.height < blast_height && Runtime::overlaps(*this, boss)) boss.shock();
    });
    hero::Hero* h = hero::the_hero();
    if (h && h->player_height < blast_height && Runtime::overlaps(*this, *h))
        worlds::strike_hero(*h, worlds::standard_shares, 5);
}

// --- the landing's smoke ---

void ForestBossSmoke::on_create() {
    sprite_index = sprites().get("spr_forest_boss_smoke", 8, 8, 1);
    image_speed = 0;
    depth = -y - 10;
    speed = rng().real_range(1, 3);
    // Measured from the boss to the puff, so the puffs spread outward from the landing.
    if (const Entity* boss = rt().first(kind::forest_boss)) direction = direction_360(boss->x, boss->y, x, y);
    else direction = static_cast<double>(rng().whole(0, 359));
}

void ForestBossSmoke::on_step() {
    // From full opacity a puff lasts about 50 steps.
    image_alpha -= 0.02;
    image_angle -= 2;
    if (image_alpha < 0) destroy();
}

}  // namespace pelg::bosses
