/*
 * Carries a demon from its throw to its corpse. A spawn picks a tile below the boss, marks it with
 * a tile_occupy, and bounces toward it while a timer records its trail; on arrival it creates the
 * demon, clears the mark and destroys itself. The demon fades in, reshapes the tile it stands on
 * when its tile timer runs out, and on its destruction leaves a corpse if it was beaten. The
 * corpse takes its course once, from where the hero and the face are at that moment. Boss, foe,
 * look and remains are reached through virtual methods, so a twin kind can reuse the same flow.
 */
#include "bosses/horde/horde_demons.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "bosses/horde/horde_boss_face.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/class_change.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses::horde {

namespace {

const bool registered = [] {
    bool ok = register_kind<HordeBossEnemySpawn, Entity>(
        {.fields = {field("old_x", &HordeBossEnemySpawn::old_x), field("old_y", &HordeBossEnemySpawn::old_y),
                    field("goal_x", &HordeBossEnemySpawn::goal_x), field("goal_y", &HordeBossEnemySpawn::goal_y),
                    field("goal_lerp", &HordeBossEnemySpawn::goal_lerp), field("height", &HordeBossEnemySpawn::height),
                    field("z_speed", &HordeBossEnemySpawn::z_speed), field("hue", &HordeBossEnemySpawn::hue)}});
    ok = register_kind<HordeEnemySpawnEffect, Entity>({.fields = {field("boss_id", &HordeEnemySpawnEffect::boss_id),
                                                                  field("hue", &HordeEnemySpawnEffect::hue)}}) &&
         ok;
    ok = register_kind<EnemyHordeDemon, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    ok = register_kind<HordeEnemyCorpse, Entity>(
             {.fields = {field("height", &HordeEnemyCorpse::height), field("z_speed", &HordeEnemyCorpse::z_speed)}}) &&
         ok;
    return ok;
}();

constexpr foes::FoeLook demon_look{kind::enemy_horde_demon, "enemy_horde_demon", "spr_enemy_horde_demon"};
constexpr gfx::Colour purple = 8388736;

SpriteId flare_picture() { return sprites().get("spr_horde_enemy_spawn_flare", 32, 32, 6); }
SpriteId core_picture() { return sprites().get("spr_horde_enemy_spawn_core", 32, 32, 6); }
SpriteId medium_shadow() { return sprites().get("spr_horde_boss_shadow_medium", 32, 8, 1); }

// Whether a member of the `rigid` group stands on a point.
bool rigid_at(double px, double py) { return rt().at_point(px, py, kind::rigid) != nullptr; }

// Shows a fractional frame as a blend of two: 2.25 draws frame 2 at alpha 0.75 and frame 3 at
// 0.25. The caller has to keep `frame` below the last frame's number, or frame `now + 1` would not
// exist.
void draw_cross_faded(SpriteId s, double frame, double x, double y, gfx::Colour tint) {
    const double now = std::floor(frame);
    const double t = frame - now;
    gfx::draw_sprite_ext(s, now, x, y, 1, 1, 0, tint, 1 - t);
    if (t > 0) gfx::draw_sprite_ext(s, now + 1, x, y, 1, 1, 0, tint, t);
}

}  // namespace

// The 540 keeps the fmod argument positive for directions from 0 to 360, so the difference comes
// out as the shorter way round. With d 100 and f 20 it is 80, cut to 30, and the result is 70.
// With d 350 and f 20 it is -30, and the result is 20: within 30 degrees the corpse flies exactly
// along `f`.
double corpse_direction(double d, double f) {
    double delta = std::fmod(d - f + 540.0, 360.0) - 180.0;  // into -180 .. below 180
    delta = std::clamp(delta, -30.0, 30.0);
    return wrap_360(d - delta);
}

void open_downward(int& kind, double& rotation, int roll) {
    // Rounded to whole degrees so that a small floating error in the rotation does not miss the
    // comparisons below. A piece and rotation matching none of the cases is left as it is.
    const int rot = static_cast<int>(std::lround(wrap_360(rotation)));
    if (kind == board::straight && (rot == 0 || rot == 180)) {
        kind = board::tee;
        rotation = 270;
    } else if (kind == board::curve && rot == 0) {
        kind = board::tee;
        rotation = 0;
    } else if (kind == board::curve && rot == 90) {
        kind = board::tee;
        rotation = 180;
    } else if (kind == board::tee && rot == 90) {
        kind = board::cross;
        rotation = 0;
    } else if (kind == board::closed) {
        static constexpr int pieces[6][2] = {{0, 90}, {1, 180}, {1, 270}, {2, 0}, {2, 180}, {2, 270}};
        // The roll counts for a closed tile alone and is clamped to the table: a roll of 4 gives
        // piece 2 at rotation 180.
        const int i = std::clamp(roll, 0, 5);
        kind = pieces[i][0];
        rotation = pieces[i][1];
    }
}

// --- the spawn ---

const foes::Opponent* HordeBossEnemySpawn::thrower() const { return the_face(); }

void HordeBossEnemySpawn::become_foe() { rt().create<EnemyHordeDemon>(goal_x, goal_y); }

void HordeBossEnemySpawn::on_create() {
    old_x = x;
    old_y = y;
    goal_lerp = 0;
    z_speed = 5;
    hue = static_cast<double>(rng().whole(0, 255));
    const foes::Opponent* b = thrower();
    height = b ? b->height : 0;
    // The whole trail starts at the spawn's own place; left at zero, it would be drawn as a line
    // from the view's corner until ten points had been recorded.
    prev_x.fill(x);
    prev_y.fill(y);
    prev_h.fill(height);
    depth = -30000;
    const Entity* h = rt().first(kind::player);
    bool found = false;
    if (b) {
        // Draws random points 256 to 384 pixels from the boss. Angles from 180 to 359 have a sine
        // of zero or less, so subtracting it puts the point level with the boss or below: 270
        // degrees and 300 pixels land 300 straight down. A try is dropped if there is no tile, if
        // something rigid stands on it, or if it is within 128 pixels of the player.
        for (int i = 0; i < spawn_candidates && !found; ++i) {
            const double d = static_cast<double>(rng().whole(180, 359)) * std::numbers::pi / 180;
            const double l = static_cast<double>(rng().whole(256, 384));
            const board::Tile* t = board::tile_at(b->x + l * std::cos(d), b->y - l * std::sin(d));
            if (!t || rigid_at(t->x, t->y)) continue;
            if (h && std::hypot(t->x - h->x, t->y - h->y) <= 128) continue;
            goal_x = t->x;
            goal_y = t->y;
            found = true;
        }
    }
    // Without a boss, or after 100 failed tries, the spawn gives up before it has marked a tile or
    // started its trail timer.
    if (!found) {
        destroy();
        return;
    }
    rt().create(kind::tile_occupy, goal_x, goal_y);
    set_timer(0, 2);
}

void HordeBossEnemySpawn::on_timer(int n) {
    if (n != 0) return;
    // Runs from the oldest point to the newest, so each value is copied on before it is
    // overwritten. With a point every 2 frames, the ten points cover about the last 20 frames of
    // flight.
    for (int i = trail_points - 1; i >= 1; --i) {
        prev_x[static_cast<std::size_t>(i)] = prev_x[static_cast<std::size_t>(i - 1)];
        prev_y[static_cast<std::size_t>(i)] = prev_y[static_cast<std::size_t>(i - 1)];
        prev_h[static_cast<std::size_t>(i)] = prev_h[static_cast<std::size_t>(i - 1)];
    }
    prev_x[0] = x;
    prev_y[0] = y;
    prev_h[0] = height;
    set_timer(0, 2);
}

void HordeBossEnemySpawn::on_step() {
    hue = std::fmod(hue + 5, 255.0);
    if (goal_lerp < 1) {
        if (const board::Controller* c = board::controller(); c && c->world_speed > 0) {
            const worlds::Point m = worlds::scroll_motion();
            // Both ends of the flight move with the scrolling board, so the path between them
            // stays in place over its tiles and still ends on the chosen one.
            old_x += m.x;
            old_y += m.y;
            goal_x += m.x;
            goal_y += m.y;
        }
        // A step of 0.01 makes the flight 100 steps long, however far away the goal is.
        goal_lerp = std::min(1.0, goal_lerp + 0.01);
        x = old_x + (goal_x - old_x) * goal_lerp;
        y = old_y + (goal_y - old_y) * goal_lerp;
        if (goal_lerp >= 1) {
            become_foe();
            // The mark set in on_create is looked up by place, in a square reaching 16 pixels to
            // each side of the goal, since no handle to it was kept.
            for (Entity* m :
                 rt().all_in_rectangle(goal_x - 16, goal_y - 16, goal_x + 16, goal_y + 16, kind::tile_occupy))
                m->destroy();
            destroy();
            return;
        }
    }
    height += z_speed;
    z_speed -= 0.3;
    // Bounces have nothing to do with the way across: falling below 0 gives a new upward speed
    // between 3 and 5, and the height climbs back on the following steps. At 0.3 lost per step, a
    // bounce lasts roughly 20 to 33 steps.
    if (height < 0) {
        z_speed = rng().real_range(3, 5);
        audio_play("sfx_metal_clong");
    }
}

void HordeBossEnemySpawn::on_draw() {
    // Drawn from the tail to the head, so the thicker, newer pieces lie on top. At height 0 the
    // width goes from 3 at the tail to 27 at the head, which is also the diameter of the ball
    // drawn after it.
    for (int i = trail_points - 2; i >= 0; --i) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(i + 1);
        gfx::draw_line_width_colour(prev_x[a], prev_y[a] - prev_h[a], prev_x[b], prev_y[b] - prev_h[b],
                                    std::max(1.0, 27 - 3.0 * i + 0.02 * height), purple, purple);
    }
    gfx::draw_circle_colour(x, y - height, (27 + 0.02 * height) / 2, hero::hue_colour(hue), purple, false);
}

// --- the flare over the face ---

void HordeEnemySpawnEffect::on_create() {
    sprite_index = flare_picture();
    image_speed = 0.5;
    hue = static_cast<double>(rng().whole(0, 255));
    depth = -6000;
    // Keeps the boss's id and not a pointer, because the boss may be gone before the flare ends;
    // on_step then finds nothing and the flare stays where it last was.
    if (const foes::Opponent* f = followed()) boss_id = f->id().value();
}

const foes::Opponent* HordeEnemySpawnEffect::followed() const { return the_face(); }

void HordeEnemySpawnEffect::on_step() {
    if (const auto* f = dynamic_cast<const foes::Opponent*>(rt().find(Id::from_value(boss_id))); f && f->alive()) {
        x = f->x;
        y = f->y - f->height - 64;
    }
    hue = std::fmod(hue + 4, 255.0);
    image_blend = hero::hue_colour(hue);
}

void HordeEnemySpawnEffect::on_draw() {
    // The last frame less 1.001 keeps the blend inside the sprite: with 6 frames the limit is
    // 4.999, which still blends frames 4 and 5.
    const double last = std::max(0.0, static_cast<double>(sprites().info(sprite_index).frames) - 1.001);
    const double f = std::min(image_index, last);
    draw_cross_faded(flare_picture(), f, x, y, image_blend);
    draw_cross_faded(core_picture(), f, x, y, gfx::c_white);
}

// --- the demon ---

void EnemyHordeDemon::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, look());
    shadow_y = 16;
    image_alpha = 0;
    smoke = particle_horde_spawn(*this);
}

void EnemyHordeDemon::on_timer(int n) {
    // The tile timer is handled here in full and not passed on to the parent class; other timers
    // are. The paths are worked out after set_piece, so they belong to the new piece.
    if (n == tile_timer) {
        if (board::Tile* t = board::tile_at(x, y)) {
            int k = whole_as<int>(t->piece_kind);
            double r = t->rotation;
            open_downward(k, r, static_cast<int>(rng().whole(0, 5)));
            t->set_piece(k, r);
            board::tile_get_paths(*t);
        }
        lost_energy = energy;
        return;
    }
    foes::Enemy::on_timer(n);
}

void EnemyHordeDemon::on_step() {
    foes::Enemy::on_step();
    // The parent's step can end the demon, and on_destroy frees the smoke, so the smoke must not
    // be moved after that.
    if (!alive()) return;
    image_alpha = std::min(1.0, image_alpha + 0.2);
    smoke.set_position(x, y);
    smoke.set_depth(depth - 10);
}

void EnemyHordeDemon::on_destroy() {
    leave_remains();
    smoke.free();
    foes::Enemy::on_destroy();
}

const foes::FoeLook& EnemyHordeDemon::look() const { return demon_look; }

void EnemyHordeDemon::leave_remains() {
    // A demon destroyed with energy left, as when it goes out of view, leaves no corpse. Neither
    // does one whose energy was set to demon_energy_mask_kill, since -100000 is below the limit;
    // one beaten down to -50 does.
    if (energy <= 0 && energy > -9999) rt().create<HordeEnemyCorpse>(x, y);
}

void EnemyHordeDemon::on_scene_end() {
    smoke.free();
    foes::Enemy::on_scene_end();
}

// --- the corpse ---

void HordeEnemyCorpse::on_create() {
    sprite_index = sprites().get("spr_enemy_horde_demon", 32, 32, 5);
    image_speed = 0;
    image_blend = 255;
    height = 0;
    z_speed = 5;
    speed = 8;
    depth = -8000;
    const Entity* h = rt().first(kind::player);
    const HordeBossFace* f = the_face();
    // Needs both the hero and the face to bend the course; with the hero alone it flies straight
    // away from him, and with neither it flies straight up.
    if (h && f) direction = corpse_direction(direction_360(h->x, h->y, x, y), direction_360(h->x, h->y, f->x, f->y));
    else if (h) direction = direction_360(h->x, h->y, x, y);
    else direction = 90;
    mask.shape = Mask::Shape::rectangle;
    mask.left = -32;
    mask.right = 32;
    mask.top = -32;
    mask.bottom = 32;
}

void HordeEnemyCorpse::on_step() {
    // From a speed of 5, losing 0.2 per step, the corpse peaks at a height of about 65 and is back
    // down after some 51 steps, having gone about 400 pixels at speed 8.
    height += z_speed;
    z_speed -= 0.2;
    if (height < 0 && z_speed < 0) {
        rt().create(kind::enemy_death, x, y);
        destroy();
    }
}

void HordeEnemyCorpse::on_draw() {
    // Height is shown by size: at the peak of 65 the shadow shrinks and thins to 0.935, while the
    // corpse grows from 0.75 to 0.88.
    const double k = 1 - 0.001 * height;
    gfx::draw_sprite_ext(medium_shadow(), 0, x, y, k, k, 0, gfx::c_white, k);
    const double s = 0.75 + 0.002 * height;
    gfx::draw_sprite_ext(sprite_index, 0, x, y - height, s, s, 0, image_blend, image_alpha);
}

}  // namespace pelg::bosses::horde
