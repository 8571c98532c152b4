/*
 * Builds particle effects from presets and wraps each in a move-only handle that owns its particle
 * system. A preset runs make_effect for a system with one emitter, describes a particle kind,
 * registers it through add_kind, and then may set a region and emit before it returns the handle.
 * From there the owner drives emission through the handle, whose calls pass the stored ids on to
 * the shared particle world. Destroying the system is the one clean-up step, because kinds and
 * emitters are made inside it.
 */
#include "frame/particle_presets.hpp"

#include <cmath>
#include <utility>

#include "platform/runtime/entity.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg {

using gfx::EmitterDistribution;
using gfx::EmitterShape;
using gfx::ParticleBlend;
using gfx::ParticleKind;

namespace {

constexpr double kDown = 270;
constexpr double kUp = 90;

gfx::ParticleWorld& world() { return gfx::particles(); }

// A new system at a depth with one emitter; the kinds are added by the preset.
ParticleEffect make_effect(double depth) {
    ParticleEffect fx;
    fx.system = world().create_system(depth);
    fx.emitter = world().create_emitter(fx.system);
    return fx;
}

// A kind owned by the effect's system: it is freed with the system.
gfx::ParticleKindId add_kind(const ParticleEffect& fx, const ParticleKind& k) {
    // Passing the system is what ties the kind to it; ParticleEffect::free relies on that, as it
    // only blanks its kind ids.
    return world().create_kind(k, fx.system);
}

// The picture's width in view pixels as the owner draws it.
double picture_width(const Entity& e) {
    // Without a valid picture there is no info to read, and a width of 0 shrinks the region in
    // particle_dark_enemy to a vertical line at x 0.
    if (!sprites().valid(e.sprite_index)) return 0;
    const SpriteInfo& info = sprites().info(e.sprite_index);
    // A mirrored owner has a negative image_xscale; fabs keeps the width positive so that -w / 2
    // stays the left end. A width of 16 at art scale 4 and xscale -1.5 gives 96, hence -48 to 48.
    const double w = info.width * info.art_scale * std::fabs(e.image_xscale);
    return std::isfinite(w) ? w : 0;
}

SpriteId picture(const char* name, int w, int h, int frames) { return sprites().get(name, w, h, frames); }

}  // namespace

// ---- the effect

ParticleEffect::ParticleEffect(ParticleEffect&& other) noexcept { take(other); }

ParticleEffect& ParticleEffect::operator=(ParticleEffect&& other) noexcept {
    // Assigning an effect to itself would otherwise free its system and then take back empty ids.
    if (this != &other) {
        free();
        take(other);
    }
    return *this;
}

// Moves the ids and leaves the other effect empty, so that its destructor skips destroy_system and
// the system keeps one owner.
void ParticleEffect::take(ParticleEffect& other) {
    system = std::exchange(other.system, {});
    kind = std::exchange(other.kind, {});
    kind2 = std::exchange(other.kind2, {});
    emitter = std::exchange(other.emitter, {});
    emitter2 = std::exchange(other.emitter2, {});
}

bool ParticleEffect::exists() const { return world().exists(system); }

// Can be called repeatedly: the first call blanks the system id, so a later call, or the
// destructor after an explicit free, destroys nothing.
void ParticleEffect::free() {
    if (!system.empty()) world().destroy_system(system);
    system = {};
    kind = kind2 = {};
    emitter = emitter2 = {};
}

// Const because only the particle world changes, not the stored ids. It reaches the first emitter
// only; emitter2 keeps the region its preset gave it.
void ParticleEffect::set_region(double x_from, double x_to, double y_from, double y_to, EmitterShape shape,
                                EmitterDistribution distribution) const {
    world().set_region(emitter, x_from, x_to, y_from, y_to, shape, distribution);
}

void ParticleEffect::burst(int n) const { world().burst(emitter, kind, n); }
void ParticleEffect::stream(int n) const { world().stream(emitter, kind, n); }
void ParticleEffect::set_position(double x, double y) const { world().set_position(system, x, y); }
void ParticleEffect::set_depth(double depth) const { world().set_depth(system, depth); }

// ---- the presets. Unless set otherwise: size 1, white, no gravity, no spin, normal
// blend, a still picture; orientation relative to the motion.

ParticleEffect particle_hit(const Entity&) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    // The sparks leave upwards and gravity turns them: at 0.2 per frame, one thrown straight up at
    // speed 1 turns after 5 frames and one at speed 5 after 25, so a short-lived fast spark ends
    // while still climbing.
    k.set_picture(picture("spr_particle_spark", 7, 7, 1), false, false, false)
        .set_size(1, 1, -0.01, 0)
        .set_colour(gfx::c_red)
        .set_alpha(1, 0)
        .set_speed(1, 5, 0, 0)
        .set_direction(45, 135, 0, 0)
        .set_gravity(0.2, kDown)
        .set_orientation(0, 359, 0, 0, true)
        .set_life(20, 40);
    fx.kind = add_kind(fx, k);
    return fx;
}

ParticleEffect particle_enemy_death(const Entity& owner) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    k.set_picture(picture("spr_particle_death_puff", 16, 16, 1), false, false, false)
        .set_size(1, 1, -0.02, 0.2)
        .set_alpha(0.8, 0.6, 0)
        .set_speed(0, 3, 0, 0.1)
        .set_direction(0, 180, -1, 0)
        .set_gravity(0.03, kDown)
        .set_orientation(0, 359, -8, 0, true)
        .set_life(30, 60);
    fx.kind = add_kind(fx, k);
    // Scene coordinates, right only while the system sits at the scene origin: for an owner at x
    // 300 the region is 260 to 340, and moving the system to the owner would add the 300 again.
    // The region has to be set before the burst, which emits at once.
    fx.set_region(owner.x - 40, owner.x + 40, owner.y, owner.y, EmitterShape::ellipse, EmitterDistribution::centre);
    fx.burst(15);
    return fx;
}

// Uses a far lower depth than the fixed depths of the other presets, which puts it in front of
// them, and is the one preset whose orientation call ends in false.
ParticleEffect particle_horde(const Entity&) {
    ParticleEffect fx = make_effect(-999995);
    ParticleKind k;
    // Dense, slow, upright puffs: the smoke is pixel art, so it never turns off the grid.
    k.set_picture(picture("spr_horde_smoke", 32, 32, 1), false, false, false)
        .set_alpha(0, 1, 0)
        .set_speed(0, 0.3, 0, 0)
        .set_direction(0, 359, 0, 0)
        .set_orientation(0, 0, 0, 0, false)
        .set_life(60, 60);
    fx.kind = add_kind(fx, k);
    // Off screen until the owner moves the region to its edge.
    fx.set_region(-384, -384, -30, -30, EmitterShape::rectangle, EmitterDistribution::even);
    fx.stream(2);
    return fx;
}

ParticleEffect particle_goal_sparkle(const Entity&) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    k.set_picture(picture("spr_particle_sparkle", 9, 9, 1), false, false, false)
        .set_size(1, 1, -0.03, 0)
        .set_alpha(0, 0.5, 0)
        .set_speed(0, 0, 0, 0)
        .set_orientation(0, 359, 0, 0, true)
        .set_blend(ParticleBlend::additive)
        .set_life(10, 30);
    fx.kind = add_kind(fx, k);
    fx.stream(2);
    return fx;
}

ParticleEffect particle_horde_barrier(const Entity&) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    // Puffs start in every direction at speed 1, and the upward gravity of 0.2 stops even a
    // downward one after 5 frames, within the shortest life of 10.
    k.set_picture(picture("spr_horde_smoke", 32, 32, 1), false, false, false)
        .set_size(0.1, 0.4, 0, 0)
        .set_alpha(0, 0.7, 0)
        .set_speed(1, 1, 0, 0)
        .set_direction(0, 359, 0, 0)
        .set_gravity(0.2, kUp)
        .set_orientation(0, 359, -3, 0, true)
        .set_life(10, 20);
    fx.kind = add_kind(fx, k);
    fx.set_region(0, 768, 784, 816, EmitterShape::rectangle, EmitterDistribution::even);
    return fx;
}

ParticleEffect particle_horde_world_map(const Entity&) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    k.set_picture(picture("spr_horde_smoke", 32, 32, 1), false, false, false)
        .set_size(0.1, 0.3, 0, 0)
        .set_alpha(0, 1, 0)
        .set_speed(0, 0.1, 0, 0)
        .set_direction(0, 359, 0, 0)
        .set_orientation(0, 359, -3, 0, true)
        .set_life(30, 40);
    fx.kind = add_kind(fx, k);
    fx.set_region(512, 640, 4950, 5078, EmitterShape::rectangle, EmitterDistribution::edge);
    return fx;
}

ParticleEffect particle_erinnerung(const Entity&) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    k.set_picture(picture("spr_particle_shard_sparkle", 9, 9, 6), true, true, false)
        .set_alpha(0.7, 1, 0)
        .set_speed(0.1, 0.5, 0, 0)
        .set_direction(0, 359, 0, 0)
        .set_gravity(0.1, kUp)
        .set_orientation(90, 90, 0, 0, true)
        .set_life(20, 30);
    fx.kind = add_kind(fx, k);
    return fx;
}

ParticleEffect particle_ice(const Entity&) {
    ParticleEffect fx = make_effect(20);
    ParticleKind k;
    // Without gravity the ice drifts straight up by its own speed alone: at most 0.5 for 40
    // frames, or 20 pixels.
    k.set_picture(picture("spr_particle_ice", 7, 7, 4), true, false, false)
        .set_alpha(1, 1, 0)
        .set_speed(0, 0.5, 0, 0)
        .set_direction(90, 90, 0, 0)
        .set_orientation(0, 0, 0, 0, true)
        .set_life(20, 40);
    fx.kind = add_kind(fx, k);
    return fx;
}

ParticleEffect particle_horde_spawn(const Entity& owner) {
    ParticleEffect fx = make_effect(owner.depth - 10);
    const SpriteId smoke = picture("spr_particle_demon_smoke", 32, 32, 1);
    ParticleKind rising;
    rising.set_picture(smoke, false, false, false)
        .set_size(0.5, 0.5, 0, 0)
        .set_alpha(0.5, 1, 0)
        .set_speed(1, 2, 0, 0)
        .set_direction(0, 359, 0, 0)
        .set_gravity(0.05, kUp)
        .set_orientation(0, 359, 0, 0, true)
        .set_life(20, 40);
    ParticleKind core;
    core.set_picture(smoke, false, false, false)
        .set_size(0.75, 0.75, 0, 0.25)
        .set_alpha(1, 0.7, 0)
        .set_speed(0, 0, 0, 0)
        .set_orientation(0, 0, -5, 0, true)
        .set_life(30, 60);
    fx.kind = add_kind(fx, rising);
    fx.kind2 = add_kind(fx, core);
    fx.emitter2 = world().create_emitter(fx.system);
    fx.set_region(-64, 64, -32, 32, EmitterShape::ellipse, EmitterDistribution::centre);
    // The handle's set_region and burst serve only the first emitter and kind, so the second pair
    // goes straight to the particle world. An owner's later burst therefore repeats the rising
    // smoke and not the core.
    world().set_region(fx.emitter2, 0, 0, 0, 0, EmitterShape::rectangle, EmitterDistribution::even);
    fx.burst(20);
    world().burst(fx.emitter2, fx.kind2, 3);
    return fx;
}

ParticleEffect particle_dark_enemy(const Entity& owner) {
    ParticleEffect fx = make_effect(owner.depth - 10);
    ParticleKind k;
    k.set_picture(picture("spr_particle_dark_wisp", 12, 16, 4), true, true, true)
        .set_size(0.5, 1, 0, 0)
        .set_alpha(0, 0.6, 0)
        .set_speed(0, 0.3, -0.08, 0)
        .set_direction(0, 359, 0, 0)
        .set_gravity(0.1, kUp)
        .set_orientation(0, 359, 0, 0, true)
        .set_life(30, 40);
    fx.kind = add_kind(fx, k);
    // Measured once, when the preset runs: an owner that later changes its picture or scale has to
    // set the region again.
    const double w = picture_width(owner);
    fx.set_region(-w / 2, w / 2, -4, 16, EmitterShape::ellipse, EmitterDistribution::even);
    return fx;
}

ParticleEffect particle_forest_fog(const Entity&) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    // The fog drifts sideways, within 10 degrees of 180, and covers at most 90 pixels (0.5 for 180
    // frames), so its region has to span the whole scene.
    k.set_picture(picture("spr_horde_smoke", 32, 32, 1), false, false, false)
        .set_size(1.5, 2.5, 0, 0)
        .set_colour(gfx::make_colour_rgb(0xd8, 0xd4, 0xd9))
        .set_alpha(0, 0.25, 0)
        .set_speed(0.2, 0.5, 0, 0)
        .set_direction(170, 190, 0, 0)
        .set_orientation(0, 359, 0.5, 0, true)
        .set_life(120, 180);
    fx.kind = add_kind(fx, k);
    fx.set_region(0, 768, 0, 1408, EmitterShape::rectangle, EmitterDistribution::even);
    return fx;
}

ParticleEffect particle_sword_swing(const Entity&) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    k.set_picture(picture("spr_particle_spark", 7, 7, 1), false, false, false)
        .set_size(1, 1, -0.05, 0)
        .set_colour(gfx::c_white, gfx::make_colour_rgb(0xf2, 0xc2, 0x30))
        .set_alpha(1, 0)
        .set_speed(2, 4, -0.1, 0)
        .set_direction(0, 359, 0, 0)
        .set_orientation(0, 0, 0, 0, true)
        .set_blend(ParticleBlend::additive)
        .set_life(8, 14);
    fx.kind = add_kind(fx, k);
    return fx;
}

ParticleEffect particle_caravan(const Entity&) {
    ParticleEffect fx = make_effect(-10000);
    ParticleKind k;
    // Motes keep within 10 degrees of straight up and travel at most 36 pixels, 0.6 for 60 frames.
    k.set_picture(picture("spr_particle_sparkle", 9, 9, 1), false, false, false)
        .set_size(0.5, 1, -0.01, 0)
        .set_colour(gfx::make_colour_rgb(0xff, 0xf0, 0x8a), gfx::make_colour_rgb(0xf2, 0xc2, 0x30))
        .set_alpha(0, 0.8, 0)
        .set_speed(0.2, 0.6, 0, 0)
        .set_direction(80, 100, 0, 0)
        .set_orientation(0, 359, 0, 0, true)
        .set_blend(ParticleBlend::additive)
        .set_life(30, 60);
    fx.kind = add_kind(fx, k);
    return fx;
}

}  // namespace pelg
