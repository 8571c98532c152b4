/*
 * Brings in the ruins' imps, their arrival clouds and the fire demon. In the ruins level an imp is
 * created hidden on its tile and makes a cloud at the scene's right edge, giving it the tile as
 * goal and its own id. The cloud glides there, shows the imp and fades out. Elsewhere the imp is
 * visible from the start. The fire demon reuses the cloud's smoke set-up as flames and leaves if
 * it was placed on another foe.
 */
#include "worlds/ruins/ruins_creatures.hpp"

#include <algorithm>
#include <cmath>

#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    bool ok = register_kind<EnemyHordeImp, foes::Enemy>({.fields = foes::opponent_fields()});
    ok = register_kind<EnemyHordeImpE, EnemyHordeImp>() && ok;
    ok = register_kind<HordeImpSpawn, Entity>(
             {.groups = {kind::move},
              .fields = {field("goal_x", &HordeImpSpawn::goal_x), field("goal_y", &HordeImpSpawn::goal_y),
                         field("goal_lerp", &HordeImpSpawn::goal_lerp), field("height", &HordeImpSpawn::height),
                         field("z_speed", &HordeImpSpawn::z_speed), field("fade", &HordeImpSpawn::fade)}}) &&
         ok;
    ok = register_kind<EnemyFireDemon, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    return ok;
}();

// A particle kind of the Horde's smoke set-up given another picture and size.
void repaint(ParticleEffect& p, const char* picture, int w, int h, int frames, double size_from, double size_to,
             bool still) {
    // The kind is copied, altered and stored back under the same number, so the settings not
    // touched here carry over. An unknown kind is left alone.
    const gfx::ParticleKind* k = gfx::particles().kind(p.kind);
    if (!k) return;
    gfx::ParticleKind made = *k;
    made.set_picture(sprites().get(picture, w, h, frames), true, true, false);
    made.size_min = size_from;
    made.size_max = size_to;
    if (still) {
        // Zeroing the angles, spin and wiggles keeps the particles upright and on a steady course.
        made.spin = made.angle_wiggle = made.angle_min = made.angle_max = 0;
        made.direction_wiggle = made.speed_wiggle = 0;
    }
    gfx::particles().set_kind(p.kind, made);
}

}  // namespace

// --- the imp ---

bool EnemyHordeImp::comes_in_cloud() const { return rt().scene() == scene::level_ruins; }

void EnemyHordeImp::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind()));  // the shard imp wears its own row
    if (!comes_in_cloud()) return;
    visible = false;
    const double cy = y + static_cast<double>(rng().whole(-128, 128));
    // The goal is filled in after create() returns, so the cloud's on_create cannot know it yet.
    // If no cloud can be made, the imp is shown at once, since nothing else here would reveal it.
    if (auto* cloud = rt().create<HordeImpSpawn>(rt().scene_state().width, cy)) {
        cloud->goal_x = x;
        cloud->goal_y = y;
        cloud->enemy = id();
    } else {
        visible = true;
    }
}

void EnemyHordeImpE::on_create() {
    EnemyHordeImp::on_create();
    shard.start(*this);
}

void EnemyHordeImpE::on_step() {
    EnemyHordeImp::on_step();
    // While the imp is hidden its shard is not stepped; that begins when the cloud has revealed
    // it.
    if (alive() && visible) shard.step(*this);
}

void EnemyHordeImpE::on_destroy() {
    EnemyHordeImp::on_destroy();
    // The release comes before the free, as it needs the shard still held.
    shard.release(x, y, low_shard_throw);
    shard.free();
}

void EnemyHordeImpE::on_scene_end() {
    EnemyHordeImp::on_scene_end();
    shard.given = true;  // the level is over: nothing more to give
    shard.free();
}

// --- its cloud ---

void HordeImpSpawn::on_create() {
    sprite_index = sprites().get("spr_horde_imp_spawn", 32, 32, 4);
    image_speed = 0.2;
    image_xscale = image_yscale = 0;
    // Start and goal both begin at the cloud's own place until the imp sets the goal.
    goal_x = start_x = x;
    goal_y = start_y = y;
    goal_lerp = 0;
    height = z_speed = fade = 0;
    smoke = particle_horde_barrier(*this);
    audio_play_pitch("sfx_horde_whoosh");
    play_haptic(41);
}

void HordeImpSpawn::on_step() {
    if (!started) {
        // The imp named its tile after the cloud was made: the glide starts from here.
        started = true;
        start_x = x;
        start_y = y;
        z_speed = 5;
    }
    image_xscale = image_yscale = std::min(1.0, image_xscale + grow_rate);
    // Once fading, the cloud skips the glide, the hop and the smoke below. The small tolerance
    // catches rounding left by the repeated subtraction.
    if (fade == 1) {
        image_alpha -= fade_rate;
        if (image_alpha <= 0.00001) destroy();
        return;
    }
    // Both ends of the path move with the board, so the cloud still lands on the imp's tile if the
    // board scrolls during the glide.
    const Point m = scroll_motion();
    start_x += m.x;
    start_y += m.y;
    goal_x += m.x;
    goal_y += m.y;
    if (height > 0 || z_speed > 0) {
        // One hop: from a speed of 5, losing 0.2 a step, the height peaks near 65 after 25 steps
        // and is back at 0 after about 51. The clamp stops it at the ground.
        height = std::max(0.0, height + z_speed);
        z_speed -= 0.2;
        if (height == 0) z_speed = 0;
    }
    goal_lerp = std::min(1.0, goal_lerp + glide_rate);
    if (goal_lerp > 1 - 0.00001) goal_lerp = 1;
    // Going from 800 to 400, a goal_lerp of 0.25 puts x at 700.
    x = start_x + (goal_x - start_x) * goal_lerp;
    y = start_y + (goal_y - start_y) * goal_lerp;
    if (smoke.exists()) {
        smoke.set_region(x - 64, x + 64, y - height - 64, y - height + 64, gfx::EmitterShape::ellipse,
                         gfx::EmitterDistribution::even);
        smoke.burst(2);
    }
    if (goal_lerp >= 1) {
        // The imp is looked up by id because it may have gone during the glide; the cloud fades
        // either way.
        if (Entity* imp = rt().find(enemy)) imp->visible = true;
        fade = 1;
    }
}

void HordeImpSpawn::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + 8, image_xscale, image_yscale, 0,
                         gfx::c_white, image_alpha);
    // The body grows with height, to about 1.33 times at the peak of 65, while the shadow stays on
    // the ground unaffected by it.
    const double s = 1 + 0.005 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * s, image_yscale * s, 0, gfx::c_white,
                         image_alpha);
}

// --- the fire demon ---

void EnemyFireDemon::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    flames = particle_horde_barrier(*this);
    // The repaint comes before the first burst, so that burst already uses the flame picture.
    repaint(flames, "spr_ruins_flame_particle", 8, 8, 4, 0.8, 1, true);
    if (flames.exists()) {
        flames.set_region(x - 32, x + 32, y + 24, y + 32, gfx::EmitterShape::rectangle, gfx::EmitterDistribution::even);
        flames.burst(20);
    }
    // The crowding test in on_timer waits two frames, and a demon that finds another foe at its
    // point destroys itself.
    set_timer(crowd_timer, 2);
}

void EnemyFireDemon::on_step() {
    foes::Enemy::on_step();
    if (!alive() || !flames.exists()) return;
    if (rng().whole(0, 2) == 0) {
        // The region is set again before the burst so that the flames follow the demon's feet as
        // it moves.
        flames.set_region(x - 32, x + 32, y + 24, y + 32, gfx::EmitterShape::rectangle, gfx::EmitterDistribution::even);
        flames.burst(1);
    }
}

void EnemyFireDemon::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n != crowd_timer) return;
    // Woken where another foe stands: it leaves again.
    if (rt().at_point(x, y, kind::enemy, this)) destroy();
}

void EnemyFireDemon::on_destroy() {
    foes::Enemy::on_destroy();
    // The demon owns its emitter and frees it on both ways out, here and at the scene's end.
    flames.free();
}

void EnemyFireDemon::on_scene_end() {
    foes::Enemy::on_scene_end();
    flames.free();
}

}  // namespace pelg::worlds
