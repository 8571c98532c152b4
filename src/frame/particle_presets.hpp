#pragma once
// The game's recurring particle effects, one preset each: hit sparks, the puff of a
// dying enemy, the Horde's smoke, the goal sparkle, the crystal-shard sparkle, the ice
// trail, the demons rising out of the Horde, the aura of new-game-plus enemies, and more.
//
// A preset is run as the entity that will own the effect, usually in its create or
// scene-start handler. It makes a new particle system with its kind(s) and emitter(s) and
// does the emission of its set-up; the owner keeps the returned effect in a field of its
// own, sets the emitter's region and emits wherever the effect belongs, and frees it in
// its destroy and scene-end handlers. Regions are relative to the system's position,
// which is the scene origin unless the owner moves the system.
//
// Every run makes new kinds, owned by the new system: freeing the system frees its
// kinds, emitters and live particles, so owners that run presets often leave nothing
// behind. The effect also frees its system when it is replaced or destroyed itself.
// Particle orientation is always taken relative to the direction of motion.
//
// Inside a kind whose field carries a preset's name, call the preset as
// `pelg::particle_hit(*this)`.
#include "platform/gfx/particles.hpp"

namespace pelg {

class Entity;

// The system, kinds and emitters of one run of a preset; owns the system.
class ParticleEffect {
public:
    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect&) = delete;
    ParticleEffect& operator=(const ParticleEffect&) = delete;
    ParticleEffect(ParticleEffect&& other) noexcept;
    ParticleEffect& operator=(ParticleEffect&& other) noexcept;
    ~ParticleEffect() { free(); }

    gfx::ParticleSystemId system;
    gfx::ParticleKindId kind;   // the preset's particle kind
    gfx::ParticleKindId kind2;  // a second kind (only particle_horde_spawn has one)
    gfx::ParticleEmitterId emitter;
    gfx::ParticleEmitterId emitter2;

    // Whether its system still exists.
    bool exists() const;
    // Frees the system with its kinds, emitters and particles; a freed effect does nothing.
    void free();

    // The owner's emission, through the first emitter and kind.
    void set_region(double x_from, double x_to, double y_from, double y_to, gfx::EmitterShape shape,
                    gfx::EmitterDistribution distribution) const;
    void burst(int n) const;
    void stream(int n) const;
    void set_position(double x, double y) const;
    void set_depth(double depth) const;

private:
    void take(ParticleEffect& other);
};

// Hit sparks: red, falling, 20 to 40 frames. No region, no emission.
ParticleEffect particle_hit(const Entity& owner);
// The puff of a defeated enemy: bursts 15 at once over x - 40 to x + 40 at the owner's y.
ParticleEffect particle_enemy_death(const Entity& owner);
// The Horde's smoke, streaming -3 at the point (-384, -30) until the owner moves the region.
ParticleEffect particle_horde(const Entity& owner);
// The goal line's sparkle (additive), streaming 2; the owner sets the region.
ParticleEffect particle_goal_sparkle(const Entity& owner);
// Puffs of Horde smoke rising around the bosses and spawners; region x 0 to 768,
// y 784 to 816. No emission.
ParticleEffect particle_horde_barrier(const Entity& owner);
// Puffs of Horde smoke on the world map; region x 512 to 640, y 4950 to 5078, gathered
// to the edge. No emission.
ParticleEffect particle_horde_world_map(const Entity& owner);
// The twinkle of a crystal shard (animated over the life). No region, no emission.
ParticleEffect particle_erinnerung(const Entity& owner);
// The trail of the ice missiles (depth 20). No region, no emission.
ParticleEffect particle_ice(const Entity& owner);
// The smoke of a demon rising out of the Horde, 10 in front of the owner: two kinds and
// two emitters; bursts 20 over an ellipse of 128 x 64 and 3 at the centre.
ParticleEffect particle_horde_spawn(const Entity& owner);
// The dark wisps of a new-game-plus enemy, 10 in front of the owner, over x -w/2 to w/2
// and y -4 to 16 (w the owner's picture width). No emission.
ParticleEffect particle_dark_enemy(const Entity& owner);
// Presets that no screen uses at present.
// Drifting fog over the whole forest scene (768 x 1408). No emission.
ParticleEffect particle_forest_fog(const Entity& owner);
// Sparks flying off a swung blade, white to gold (additive). No region, no emission.
ParticleEffect particle_sword_swing(const Entity& owner);
// Golden motes rising around the caravan (additive). No region, no emission.
ParticleEffect particle_caravan(const Entity& owner);

}  // namespace pelg
