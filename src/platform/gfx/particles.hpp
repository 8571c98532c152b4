#pragma once
// Particle systems: kinds (how a particle looks and moves), emitters (where particles are
// born) and systems (a depth and a position that hold the live particles).
//
// Handles are typed ids with a generation: once the object is destroyed its id never
// resolves again, and every call made with a stale or empty id does nothing (queries
// answer zero / empty / nullptr).
//
// A particle's life, frame by frame. A particle born with a life of L frames takes part in
// L updates; the L-th removes it. Its age counts the updates it has lived through (0 at
// birth), and t = age / L is its place in its life, from 0 at birth toward 1. Each update,
// in this order:
//   1. age += 1; at age == L the particle is removed (nothing below happens);
//   2. speed += speed change (never below 0); direction += direction change;
//   3. gravity is added to the velocity vector (speed, direction), which gives the new
//      speed and direction (a velocity below 1e-9 is a stop: speed 0, direction kept);
//   4. the particle moves by (speed + speed wiggle) along (direction + direction wiggle);
//      the wiggled speed is never below 0;
//   5. size += size change (never below 0); angle += spin.
// Directions and angles are degrees, counterclockwise, 0 pointing right (90 is up on the
// screen, whose y grows downward).
//
// Wiggle. Each particle draws, at birth, a phase p from [0, 1) and a period T from [8, 24)
// frames. At age a its wiggle factor is w(a) = sin(2 pi (p + a / T)), a smooth random
// oscillation between -1 and 1. A kind's wiggle amount for a value is added on top of that
// value as amount * w(a): it never accumulates into the value itself. Speed and direction
// wiggle change how the particle moves; size and angle wiggle only how it is drawn.
//
// Drawing. Alpha and colour are interpolated linearly at t: two alpha points run from the
// start to the end, three points pass through the middle one at half life. Colours blend
// channel by channel. The picture shows its first frame (0, or one picked at random when
// the kind asks), plus the age when animated (one frame per update, wrapping), or plus
// floor(t * frames) when animated and stretched over the life. The drawn scale is
// (size + size wiggle, never below 0) times the kind's x and y scales; the drawn angle is
// the particle's angle plus its wiggle, plus its direction of motion when the orientation
// is relative to the motion. Particles are stored relative to their system's position and
// drawn at position + particle, so moving a system carries its live particles along.
// Within a system, particles draw in the order they were born (newest on top).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/renderer.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::gfx {

// A typed id with a generation; the default value is the empty id.
template <class Tag>
struct ParticleHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: the empty id
    bool empty() const { return generation == 0; }
    friend bool operator==(ParticleHandle, ParticleHandle) = default;
};
using ParticleSystemId = ParticleHandle<struct ParticleSystemTag>;
using ParticleKindId = ParticleHandle<struct ParticleKindTag>;
using ParticleEmitterId = ParticleHandle<struct ParticleEmitterTag>;

enum class ParticleBlend { normal, additive };
enum class EmitterShape { rectangle, ellipse };
// even: spread evenly over the region; centre: gathered toward its middle; edge: gathered
// toward its border.
enum class EmitterDistribution { even, centre, edge };

// How a particle of a kind looks and moves. Rates are per frame. The setters return the
// kind, so a kind reads as one chained description.
struct ParticleKind {
    // Picture.
    SpriteId sprite = no_sprite;
    bool animated = false;      // the frames play, one per frame
    bool stretched = false;     // with animated: the frames spread over the life instead
    bool random_frame = false;  // the first frame is picked at random
    // Size (a factor on the picture), picked from [size_min, size_max] at birth.
    double size_min = 1, size_max = 1, size_change = 0, size_wiggle = 0;
    double xscale = 1, yscale = 1;
    // Colour from colour_start to colour_end over the life (the same value: one colour).
    Colour colour_start = c_white, colour_end = c_white;
    // Alpha at the start, at half life and at the end.
    double alpha_start = 1, alpha_middle = 1, alpha_end = 1;
    // Speed, picked from [speed_min, speed_max] at birth.
    double speed_min = 0, speed_max = 0, speed_change = 0, speed_wiggle = 0;
    // Direction of motion in degrees, picked from [direction_min, direction_max] at birth.
    double direction_min = 0, direction_max = 0, direction_change = 0, direction_wiggle = 0;
    // Gravity: an amount added to the velocity each frame, toward a direction (270: down).
    double gravity = 0, gravity_direction = 270;
    // Orientation of the picture, picked from [angle_min, angle_max] at birth.
    double angle_min = 0, angle_max = 0, spin = 0, angle_wiggle = 0;
    bool angle_relative = false;  // the angle is added to the direction of motion
    ParticleBlend blend = ParticleBlend::normal;
    // Life in whole frames, picked from life_min to life_max (both included); at least 1.
    int life_min = 100, life_max = 100;

    ParticleKind& set_picture(SpriteId s, bool animate, bool stretch, bool random_first) {
        sprite = s, animated = animate, stretched = stretch, random_frame = random_first;
        return *this;
    }
    ParticleKind& set_size(double min, double max, double change, double wiggle) {
        size_min = min, size_max = max, size_change = change, size_wiggle = wiggle;
        return *this;
    }
    ParticleKind& set_scale(double x, double y) {
        xscale = x, yscale = y;
        return *this;
    }
    ParticleKind& set_colour(Colour c) { return set_colour(c, c); }
    ParticleKind& set_colour(Colour start, Colour end) {
        colour_start = start, colour_end = end;
        return *this;
    }
    ParticleKind& set_alpha(double a) { return set_alpha(a, a, a); }
    // Two points: the middle lies halfway between them, so the blend is one straight line.
    ParticleKind& set_alpha(double start, double end) { return set_alpha(start, (start + end) / 2, end); }
    ParticleKind& set_alpha(double start, double middle, double end) {
        alpha_start = start, alpha_middle = middle, alpha_end = end;
        return *this;
    }
    ParticleKind& set_speed(double min, double max, double change, double wiggle) {
        speed_min = min, speed_max = max, speed_change = change, speed_wiggle = wiggle;
        return *this;
    }
    ParticleKind& set_direction(double min, double max, double change, double wiggle) {
        direction_min = min, direction_max = max, direction_change = change, direction_wiggle = wiggle;
        return *this;
    }
    ParticleKind& set_gravity(double amount, double direction) {
        gravity = amount, gravity_direction = direction;
        return *this;
    }
    ParticleKind& set_orientation(double min, double max, double spin_per_frame, double wiggle, bool relative) {
        angle_min = min, angle_max = max, spin = spin_per_frame, angle_wiggle = wiggle, angle_relative = relative;
        return *this;
    }
    ParticleKind& set_blend(ParticleBlend b) {
        blend = b;
        return *this;
    }
    ParticleKind& set_life(int min, int max) {
        life_min = min, life_max = max;
        return *this;
    }

    // The alpha and colour at place t in the life (0 birth, 1 end).
    double alpha_at(double t) const;
    Colour colour_at(double t) const;
};

// A live particle, in coordinates relative to its system.
struct Particle {
    double x = 0, y = 0;
    double speed = 0, direction = 0;
    double size = 1, angle = 0;
    double wiggle_phase = 0, wiggle_period = 8;
    std::uint32_t kind = 0;  // slot of its kind
    int age = 0, life = 1;
    int first_frame = 0;
};

// The region where an emitter gives birth, relative to its system's position.
struct EmitterRegion {
    double x_from = 0, x_to = 0, y_from = 0, y_to = 0;
    EmitterShape shape = EmitterShape::rectangle;
    EmitterDistribution distribution = EmitterDistribution::even;
};

// A live system as the draw order sees it: its depth, and a serial that grows with
// creation (for ties in depth).
struct ParticleSystemEntry {
    ParticleSystemId id;
    double depth = 0;
    std::uint64_t serial = 0;
};

// Live objects and the slots kept for them, to show that nothing piles up.
struct ParticleCounts {
    int systems = 0, kinds = 0, emitters = 0, particles = 0;
    int system_slots = 0, kind_slots = 0, emitter_slots = 0;
};

class ParticleWorld {
public:
    // A system holds at most this many particles; emission beyond it is dropped.
    static constexpr int max_particles_per_system = 65536;

    ParticleWorld();
    ~ParticleWorld();
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    // Systems.
    ParticleSystemId create_system(double depth = 0);
    // Frees the system's particles, its emitters and the kinds it owns.
    void destroy_system(ParticleSystemId s);
    bool exists(ParticleSystemId s) const;
    void set_depth(ParticleSystemId s, double depth);
    double depth(ParticleSystemId s) const;
    void set_position(ParticleSystemId s, double x, double y);
    double x(ParticleSystemId s) const;
    double y(ParticleSystemId s) const;
    // Removes every live particle of the system (its emitters and streams stay).
    void clear(ParticleSystemId s);
    int particle_count(ParticleSystemId s) const;
    std::span<const Particle> particles(ParticleSystemId s) const;
    // Whether update_all() advances the system (on at creation).
    void set_auto_update(ParticleSystemId s, bool on);
    // Whether the system takes part in the draw order of each_system() (on at creation).
    void set_auto_draw(ParticleSystemId s, bool on);
    // A scene frozen whole: every live system stands still, passed by update_all() and left
    // out of each_system() whatever its automatic settings, its particles waiting where they
    // are, until released. Answers the systems it held. A system made afterwards is not
    // held; releasing one that has gone since does nothing.
    std::vector<ParticleSystemId> hold_all();
    void release(std::span<const ParticleSystemId> frozen);
    bool held(ParticleSystemId s) const;

    // Kinds. A kind owned by a system is freed with it; an empty owner makes a kind that
    // lives until destroy_kind. A stale owner creates nothing and answers the empty id.
    ParticleKindId create_kind(ParticleSystemId owner = {});
    ParticleKindId create_kind(const ParticleKind& settings, ParticleSystemId owner = {});
    // Frees the kind and removes its live particles from every system.
    void destroy_kind(ParticleKindId k);
    bool exists(ParticleKindId k) const;
    // Replaces a kind's settings; its live particles follow the new rates from now on.
    void set_kind(ParticleKindId k, const ParticleKind& settings);
    // The kind's settings, or nullptr. The pointer holds until the next kind is created.
    const ParticleKind* kind(ParticleKindId k) const;

    // Emitters, each belonging to one system.
    ParticleEmitterId create_emitter(ParticleSystemId s);
    void destroy_emitter(ParticleEmitterId e);
    bool exists(ParticleEmitterId e) const;
    void set_region(ParticleEmitterId e, const EmitterRegion& region);
    void set_region(ParticleEmitterId e, double x_from, double x_to, double y_from, double y_to, EmitterShape shape,
                    EmitterDistribution distribution);
    EmitterRegion region(ParticleEmitterId e) const;
    // n particles of the kind now; a negative n: one particle with chance 1 in |n|.
    void burst(ParticleEmitterId e, ParticleKindId k, int n);
    // The same every update of the system, after the live particles have moved; 0 stops.
    void stream(ParticleEmitterId e, ParticleKindId k, int n);
    // n particles (the negative rule as for bursts) at a point relative to the system.
    void create_particles(ParticleSystemId s, double x, double y, ParticleKindId k, int n);

    // Advances one system by one frame (its particles, then its streams).
    void update(ParticleSystemId s);
    // The runtime's once-a-frame call: updates every system with automatic update, in
    // creation order.
    void update_all();
    // Draws the system's particles through the renderer; the blend is normal afterwards.
    void draw(ParticleSystemId s) const;
    // Every live system with automatic drawing, in creation order.
    void each_system(const std::function<void(const ParticleSystemEntry&)>& visit) const;

    // Frees everything; ids from before stay stale.
    void reset();
    ParticleCounts counts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The one particle world of the program.
ParticleWorld& particles();

}  // namespace pelg::gfx
