/*
 * Simulates and draws sprite particles held in three pools of reusable slots: systems, kinds and
 * emitters. Public calls check an id against its pool and stop quietly when it no longer matches;
 * the inner code then works with bare slot numbers. An update first ages and moves a system's
 * particles, then lets its emitter streams add new ones; drawing reads the result together with
 * the settings of each particle's kind. Because particles name their kind by slot alone, freeing a
 * kind has to strip its particles first, or a reused slot would give them another kind's settings.
 */
#include "platform/gfx/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/random.hpp"

namespace pelg::gfx {

namespace {

constexpr double deg = std::numbers::pi / 180.0;
// 2^30 stays well below the largest int, so counting an age up to a life cannot overflow.
constexpr int life_limit = 1 << 30;
constexpr double stopped = 1e-9;  // a speed below this is no motion

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// A value from [lo, hi); it always takes one number from the generator, equal ends too.
double pick(double lo, double hi) { return rng().real_range(lo, hi); }

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// Replaces what cannot be used (non-finite numbers, lives below one frame).
ParticleKind sanitised(ParticleKind k) {
    // A default-built kind supplies the fallback field by field: a NaN yscale becomes 1, a NaN
    // gravity_direction becomes 270.
    const ParticleKind d;
    // Member pointers let one loop check the double fields. A new double in ParticleKind needs an
    // entry here, or a NaN in it would reach the simulation.
    double ParticleKind::*reals[] = {
        &ParticleKind::size_min,
        &ParticleKind::size_max,
        &ParticleKind::size_change,
        &ParticleKind::size_wiggle,
        &ParticleKind::xscale,
        &ParticleKind::yscale,
        &ParticleKind::alpha_start,
        &ParticleKind::alpha_middle,
        &ParticleKind::alpha_end,
        &ParticleKind::speed_min,
        &ParticleKind::speed_max,
        &ParticleKind::speed_change,
        &ParticleKind::speed_wiggle,
        &ParticleKind::direction_min,
        &ParticleKind::direction_max,
        &ParticleKind::direction_change,
        &ParticleKind::direction_wiggle,
        &ParticleKind::gravity,
        &ParticleKind::gravity_direction,
        &ParticleKind::angle_min,
        &ParticleKind::angle_max,
        &ParticleKind::spin,
        &ParticleKind::angle_wiggle,
    };
    for (auto m : reals) k.*m = finite_or(k.*m, d.*m);
    // A life of 0 or less becomes 1, which keeps age / life in draw() away from a division by
    // zero.
    k.life_min = std::clamp(k.life_min, 1, life_limit);
    k.life_max = std::clamp(k.life_max, 1, life_limit);
    // Drops bits above the three 8-bit channels. colour_at() returns colour_start untouched when
    // both ends match, so stray high bits would otherwise get out.
    k.colour_start &= 0xFFFFFF;
    k.colour_end &= 0xFFFFFF;
    return k;
}

// Only non-finite edges are replaced. Reversed ones (x_from above x_to) stay as given, since
// emit() works from the middle and the absolute half width.
EmitterRegion sanitised(EmitterRegion r) {
    r.x_from = finite_or(r.x_from, 0);
    r.x_to = finite_or(r.x_to, 0);
    r.y_from = finite_or(r.y_from, 0);
    r.y_to = finite_or(r.y_to, 0);
    return r;
}

// A value from [-1, 1] gathered toward 0: the mean of three even picks, scaled.
double bell() { return (rng().real() + rng().real() + rng().real()) * (2.0 / 3.0) - 1.0; }

// A place along one axis of a rectangle, from -1 to 1.
double axis_pick(EmitterDistribution d) {
    switch (d) {
    case EmitterDistribution::even:
        return rng().real() * 2.0 - 1.0;
    case EmitterDistribution::centre:
        return bell();
    case EmitterDistribution::edge: {
        const double c = bell();
        // Turns the bell inside out: a common small value lands near a border and a rare large one
        // near the middle. So 0.1 gives 0.9, -0.1 gives -0.9, and 1 gives 0.
        return (c < 0 ? -1.0 : 1.0) * (1.0 - std::fabs(c));
    }
    }
    // Reached only by a value outside the enumerators: the middle, with no number taken.
    return 0;
}

// A distance from an ellipse's middle, from 0 (middle) to 1 (border).
double radial_pick(EmitterDistribution d) {
    switch (d) {
    case EmitterDistribution::even:
        // The area inside a radius grows with its square, so the root evens out the density: a
        // pick of 0.25 gives 0.5, and the inner half of the radius, a quarter of the area, gets a
        // quarter of the particles.
        return std::sqrt(rng().real());  // even over the area
    case EmitterDistribution::centre:
        return std::fabs(bell());
    case EmitterDistribution::edge:
        return 1.0 - std::fabs(bell());
    }
    return 0;
}

// Depends only on the age and on values drawn at birth, so nothing needs storing between frames.
// Phase 0.25, age 4 and period 16 give sin(2 pi * 0.5), which is 0. spawn() keeps the period at 8
// or more, so the division holds.
double wiggle_factor(const Particle& p) {
    return std::sin(2.0 * std::numbers::pi * (p.wiggle_phase + p.age / p.wiggle_period));
}

// At least 1, so that the range 0 to frames - 1 in spawn() and the remainder in draw() stay valid
// for a sprite that reports no frames.
int sprite_frames(SpriteId s) { return std::max(1, sprites().info(s).frames); }

}  // namespace

// Each half of the life is stretched to its own 0 to 1. With points 1, 0.5 and 0, t = 0.25 gives
// 0.75 and t = 0.75 gives 0.25; both halves meet at the middle point.
double ParticleKind::alpha_at(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? lerp(alpha_start, alpha_middle, t * 2) : lerp(alpha_middle, alpha_end, t * 2 - 1);
}

Colour ParticleKind::colour_at(double t) const {
    if (colour_start == colour_end) return colour_start;
    t = std::clamp(t, 0.0, 1.0);
    Colour out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Doubles let a falling channel give a negative difference, which unsigned arithmetic
        // would wrap.
        const double a = (colour_start >> shift) & 0xFF;
        const double b = (colour_end >> shift) & 0xFF;
        // Rounding each channel before the shift keeps fractions out of its neighbour: 0 to 255 at
        // t = 0.5 is 127.5, stored as 128.
        out |= static_cast<Colour>(std::lround(lerp(a, b, t))) << shift;
    }
    return out;
}

// ---------------------------------------------------------------------------------------

namespace {

// Slots with generations: a freed slot's generation moves on, so old ids stop resolving.
template <class T>
struct Pool {
    struct Slot {
        // Outlives the value: remove() leaves it in place and the next add() raises it.
        std::uint32_t generation = 0;
        bool live = false;
        T value{};
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free_list;
    int live_count = 0;

    template <class Id>
    T* get(Id id) {
        // The index test comes before the access, as an id may name a slot this pool does not
        // have.
        if (id.generation == 0 || id.index >= slots.size()) return nullptr;
        Slot& s = slots[id.index];
        return s.live && s.generation == id.generation ? &s.value : nullptr;
    }
    template <class Id>
    const T* get(Id id) const {
        // Shares the lookup above, which writes nothing; the result is const again on return.
        return const_cast<Pool*>(this)->get(id);
    }
    template <class Id>
    Id add(T value) {
        std::uint32_t i;
        if (!free_list.empty()) {
            i = free_list.back();
            free_list.pop_back();
        } else {
            i = static_cast<std::uint32_t>(slots.size());
            // Growth may move every stored value, so pointers and references taken from this pool
            // before an add() must not be used after it.
            slots.emplace_back();
        }
        Slot& s = slots[i];
        // The first object in slot 0 gets generation 1, and the next one there gets 2, so the old
        // id {0, 1} fails in get(). On wrapping round, 0 is skipped because it marks the empty id.
        if (++s.generation == 0) s.generation = 1;
        s.live = true;
        s.value = std::move(value);
        ++live_count;
        return Id{i, s.generation};
    }
    void remove(std::uint32_t i) {
        Slot& s = slots[i];
        // A second removal must not list the slot twice, or two later objects would share it.
        if (!s.live) return;
        s.live = false;
        s.value = T{};  // gives back what the object held (a system's particles)
        free_list.push_back(i);
        --live_count;
    }
    template <class Id>
    Id id_of(std::uint32_t i) const {
        // Meant for a live slot: for a freed one it would rebuild the id that has already gone
        // stale.
        return Id{i, slots[i].generation};
    }
};

// State of one system. The emitters and kinds lists mirror EmitterData::system and
// KindData::owner, so both sides of a link have to change together.
struct SystemData {
    double depth = 0, x = 0, y = 0;
    bool auto_update = true, auto_draw = true;
    // Kept apart from the two automatic flags, so releasing a system brings back whatever they
    // were set to.
    bool held = false;
    // Taken from a growing counter, since slot numbers are reused and cannot tell which system is
    // older.
    std::uint64_t serial = 0;
    std::vector<Particle> particles;
    std::vector<std::uint32_t> emitters;  // slots of its emitters
    std::vector<std::uint32_t> kinds;     // slots of the kinds it owns
};

// A kind's settings with its gravity vector worked out ahead, which spares advance() a sine and
// cosine per particle. Settings must change through set(), or the vector no longer matches them.
struct KindData {
    ParticleKind settings;
    ParticleSystemId owner;
    double gravity_x = 0, gravity_y = 0;  // the gravity as a vector, y up

    void set(const ParticleKind& k) {
        settings = sanitised(k);
        // An amount of 0.5 toward 270 gives about (0, -0.5): down, as y points up here. advance()
        // flips the sign when it moves the particle.
        gravity_x = settings.gravity * std::cos(settings.gravity_direction * deg);
        gravity_y = settings.gravity * std::sin(settings.gravity_direction * deg);
    }
};

struct EmitterData {
    ParticleSystemId system;
    EmitterRegion region;
    // A full id rather than a slot: once the kind is destroyed the stream falls silent, even if
    // the slot is reused.
    ParticleKindId stream_kind;
    int stream_n = 0;
};

// Keeps the others in sequence, which the creation order of systems and the stream order of
// emitters rely on.
void erase_value(std::vector<std::uint32_t>& v, std::uint32_t x) { std::erase(v, x); }

}  // namespace

// The pools and the work on them. These methods take references and slots their callers have
// already checked, and do not test them again.
struct ParticleWorld::Impl {
    Pool<SystemData> systems;
    Pool<KindData> kinds;
    Pool<EmitterData> emitters;
    std::vector<std::uint32_t> order;  // system slots in creation order
    std::uint64_t next_serial = 1;

    // Adds one particle at age 0. The draws follow a fixed sequence, so moving, adding or dropping
    // one changes every later result from the shared generator. The cap is not tested here;
    // emission_count() has applied it.
    void spawn(SystemData& sys, double x, double y, std::uint32_t kind_slot) {
        const ParticleKind& k = kinds.slots[kind_slot].value.settings;
        Particle p;
        p.x = x;
        p.y = y;
        p.kind = kind_slot;
        p.life = static_cast<int>(rng().whole(k.life_min, k.life_max));
        // A negative pick becomes 0 rather than being drawn again, so a range from -1 to 1 gives
        // many particles of size 0.
        p.size = std::max(0.0, pick(k.size_min, k.size_max));
        p.speed = std::max(0.0, pick(k.speed_min, k.speed_max));
        p.direction = pick(k.direction_min, k.direction_max);
        p.angle = pick(k.angle_min, k.angle_max);
        p.wiggle_phase = rng().real();
        p.wiggle_period = 8.0 + rng().real() * 16.0;
        p.first_frame = k.random_frame ? static_cast<int>(rng().whole(0, sprite_frames(k.sprite) - 1)) : 0;
        sys.particles.push_back(p);
    }

    // How many particles an emission of n gives (the negative rule), within the cap.
    static int emission_count(const SystemData& sys, int n) {
        long long count = n;
        // For n = -4 the pick times 4 is below 1 when the pick is below 0.25: one chance in four.
        // Negating as a double avoids the overflow that the lowest int would cause.
        if (n < 0) count = rng().real() * -static_cast<double>(n) < 1.0 ? 1 : 0;
        // With 65530 particles held, a request for 10 gives 6. The inner max keeps the clamp's
        // upper bound from falling below its lower one.
        const long long room = max_particles_per_system - static_cast<long long>(sys.particles.size());
        return static_cast<int>(std::clamp(count, 0LL, std::max(0LL, room)));
    }

    void emit(SystemData& sys, const EmitterRegion& r, std::uint32_t kind_slot, int n) {
        const int count = emission_count(sys, n);
        // Ends 10 and 2 give the middle 6 and half width 4, just as 2 and 10 do.
        const double cx = (r.x_from + r.x_to) / 2, hw = std::fabs(r.x_to - r.x_from) / 2;
        const double cy = (r.y_from + r.y_to) / 2, hh = std::fabs(r.y_to - r.y_from) / 2;
        for (int i = 0; i < count; ++i) {
            double x, y;
            if (r.shape == EmitterShape::ellipse) {
                // Picks a point in the unit circle, then stretches it by the half width and half
                // height, which keeps an even spread even.
                const double theta = rng().real() * 2.0 * std::numbers::pi;
                const double rad = radial_pick(r.distribution);
                x = cx + hw * rad * std::cos(theta);
                y = cy + hh * rad * std::sin(theta);
            } else {
                x = cx + hw * axis_pick(r.distribution);
                y = cy + hh * axis_pick(r.distribution);
            }
            spawn(sys, x, y, kind_slot);
        }
    }

    // Moves the particles on by one frame and packs the survivors in place. The write position
    // never passes the read position, so nothing unread is overwritten and birth order, which is
    // also draw order, is kept.
    void advance(SystemData& sys) {
        auto& ps = sys.particles;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            Particle p = ps[i];
            // A life of 3 survives at ages 1 and 2 and goes on the third update.
            if (++p.age >= p.life) continue;
            // No generation test is needed: free_kind() removes a kind's particles before its slot
            // can be reused.
            const KindData& kd = kinds.slots[p.kind].value;
            const ParticleKind& k = kd.settings;
            p.speed = std::max(0.0, p.speed + k.speed_change);
            p.direction += k.direction_change;
            // The heading (cos, sin of the direction), worked out once and only when needed.
            double hx = 0, hy = 0;
            bool heading = false;
            if (k.gravity != 0) {
                // Speed 3 toward 0 with gravity 4 toward 270 gives (3, -4): speed 5 and a
                // direction of about -53.13 degrees. The direction thus comes back within -180 to
                // 180, while without gravity it is not wrapped.
                double vx = kd.gravity_x, vy = kd.gravity_y;
                if (p.speed != 0) {
                    vx += p.speed * std::cos(p.direction * deg);
                    vy += p.speed * std::sin(p.direction * deg);
                }
                p.speed = std::sqrt(vx * vx + vy * vy);
                // What is left of a cancelled motion is rounding: it stops and keeps its heading.
                if (p.speed < stopped) {
                    p.speed = 0;
                } else {
                    p.direction = std::atan2(vy, vx) / deg;
                    // Dividing by the speed gives the cosine and sine directly. The stop test
                    // above also keeps this division away from zero.
                    hx = vx / p.speed, hy = vy / p.speed, heading = true;
                }
            }
            // A local copy, so the wiggle does not build up in the stored speed.
            double speed = p.speed;
            if (k.speed_wiggle != 0 || k.direction_wiggle != 0) {
                const double w = wiggle_factor(p);
                // Speed 2 with wiggle 3 at factor -1 would be -1; it stops at 0, so a wiggle
                // cannot send the particle backwards.
                speed = std::max(0.0, speed + k.speed_wiggle * w);
                if (k.direction_wiggle != 0) {
                    const double d = (p.direction + k.direction_wiggle * w) * deg;
                    // Replaces a heading found by the gravity step, as that one lacks the wiggle.
                    hx = std::cos(d), hy = std::sin(d), heading = true;
                }
            }
            if (speed != 0) {
                if (!heading) hx = std::cos(p.direction * deg), hy = std::sin(p.direction * deg);
                p.x += speed * hx;
                // Subtracted because screen y grows downward: speed 2 toward 90 lowers y by 2.
                p.y -= speed * hy;
            }
            // Reaching size 0 does not end a particle; it still counts toward the cap until its
            // life runs out.
            p.size = std::max(0.0, p.size + k.size_change);
            p.angle += k.spin;
            ps[kept++] = p;
        }
        ps.resize(kept);
    }

    void update(SystemData& sys) {
        // Moving comes first, so new particles are not aged in the frame of their birth and the
        // places of expired ones are free again before streams meet the cap.
        advance(sys);
        for (std::uint32_t e : sys.emitters) {
            const EmitterData& em = emitters.slots[e].value;
            // This test makes the bare slot passed to emit() valid, since the kind may have been
            // destroyed after stream() was called.
            if (em.stream_n == 0 || !kinds.get(em.stream_kind)) continue;
            emit(sys, em.region, em.stream_kind.index, em.stream_n);
        }
    }

    // Every system is searched, because particles may use a kind owned by another system or by
    // none. Streams that name the kind are left alone: their id goes stale and update() skips
    // them.
    void free_kind(std::uint32_t slot) {
        for (std::uint32_t s : order)
            std::erase_if(systems.slots[s].value.particles, [slot](const Particle& p) { return p.kind == slot; });
        if (SystemData* owner = systems.get(kinds.slots[slot].value.owner)) erase_value(owner->kinds, slot);
        kinds.remove(slot);
    }

    void free_system(std::uint32_t slot) {
        SystemData& sys = systems.slots[slot].value;
        for (std::uint32_t e : sys.emitters) emitters.remove(e);
        sys.emitters.clear();
        sys.particles.clear();
        // Moved out first, so that the loop does not walk a list that free_kind() could shorten.
        const std::vector<std::uint32_t> owned = std::move(sys.kinds);
        sys.kinds.clear();
        for (std::uint32_t k : owned) {
            // With no owner, free_kind() does not look for this system's list.
            kinds.slots[k].value.owner = {};
            free_kind(k);
        }
        // Loops over the order read slots without a liveness test, so the slot must leave it when
        // the system goes.
        erase_value(order, slot);
        systems.remove(slot);
    }
};

ParticleWorld::ParticleWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
ParticleWorld::~ParticleWorld() = default;

// Systems -------------------------------------------------------------------------------

ParticleSystemId ParticleWorld::create_system(double depth) {
    SystemData d;
    d.depth = finite_or(depth, 0);
    d.serial = impl_->next_serial++;
    const auto id = impl_->systems.add<ParticleSystemId>(std::move(d));
    // Appending keeps creation order even when the slot itself is a reused one.
    impl_->order.push_back(id.index);
    return id;
}

void ParticleWorld::destroy_system(ParticleSystemId s) {
    if (impl_->systems.get(s)) impl_->free_system(s.index);
}

bool ParticleWorld::exists(ParticleSystemId s) const { return impl_->systems.get(s) != nullptr; }

void ParticleWorld::set_depth(ParticleSystemId s, double depth) {
    // A non-finite depth keeps the present one, whereas create_system() falls back to 0.
    if (auto* sys = impl_->systems.get(s)) sys->depth = finite_or(depth, sys->depth);
}

double ParticleWorld::depth(ParticleSystemId s) const {
    const auto* sys = impl_->systems.get(s);
    return sys ? sys->depth : 0;
}

void ParticleWorld::set_position(ParticleSystemId s, double x, double y) {
    if (auto* sys = impl_->systems.get(s)) {
        // The coordinates are judged separately: a NaN x keeps the old x and still lets a good y
        // through.
        sys->x = finite_or(x, sys->x);
        sys->y = finite_or(y, sys->y);
    }
}

double ParticleWorld::x(ParticleSystemId s) const {
    const auto* sys = impl_->systems.get(s);
    return sys ? sys->x : 0;
}

double ParticleWorld::y(ParticleSystemId s) const {
    const auto* sys = impl_->systems.get(s);
    return sys ? sys->y : 0;
}

void ParticleWorld::clear(ParticleSystemId s) {
    if (auto* sys = impl_->systems.get(s)) sys->particles.clear();
}

int ParticleWorld::particle_count(ParticleSystemId s) const {
    const auto* sys = impl_->systems.get(s);
    return sys ? static_cast<int>(sys->particles.size()) : 0;
}

std::span<const Particle> ParticleWorld::particles(ParticleSystemId s) const {
    const auto* sys = impl_->systems.get(s);
    // A view into the system's own storage, not a copy: a later update, emission or clear can move
    // or shorten what it points to.
    return sys ? std::span<const Particle>(sys->particles) : std::span<const Particle>();
}

void ParticleWorld::set_auto_update(ParticleSystemId s, bool on) {
    if (auto* sys = impl_->systems.get(s)) sys->auto_update = on;
}

void ParticleWorld::set_auto_draw(ParticleSystemId s, bool on) {
    if (auto* sys = impl_->systems.get(s)) sys->auto_draw = on;
}

std::vector<ParticleSystemId> ParticleWorld::hold_all() {
    std::vector<ParticleSystemId> frozen;
    frozen.reserve(impl_->order.size());
    for (std::uint32_t slot : impl_->order) {
        SystemData& sys = impl_->systems.slots[slot].value;
        // Systems already held are left out of the answer, so when two holds overlap, releasing
        // the second list does not free what the first one froze.
        if (sys.held) continue;
        sys.held = true;
        frozen.push_back(impl_->systems.id_of<ParticleSystemId>(slot));
    }
    return frozen;
}

void ParticleWorld::release(std::span<const ParticleSystemId> frozen) {
    for (ParticleSystemId s : frozen)
        if (auto* sys = impl_->systems.get(s)) sys->held = false;
}

bool ParticleWorld::held(ParticleSystemId s) const {
    const auto* sys = impl_->systems.get(s);
    return sys && sys->held;
}

// Kinds ---------------------------------------------------------------------------------

ParticleKindId ParticleWorld::create_kind(ParticleSystemId owner) { return create_kind(ParticleKind{}, owner); }

ParticleKindId ParticleWorld::create_kind(const ParticleKind& settings, ParticleSystemId owner) {
    if (!owner.empty() && !impl_->systems.get(owner)) return {};
    KindData data;
    data.set(settings);
    data.owner = owner;
    const auto id = impl_->kinds.add<ParticleKindId>(std::move(data));
    // An empty owner resolves to nothing, so an unowned kind joins no list.
    if (auto* sys = impl_->systems.get(owner)) sys->kinds.push_back(id.index);
    return id;
}

void ParticleWorld::destroy_kind(ParticleKindId k) {
    if (impl_->kinds.get(k)) impl_->free_kind(k.index);
}

bool ParticleWorld::exists(ParticleKindId k) const { return impl_->kinds.get(k) != nullptr; }

void ParticleWorld::set_kind(ParticleKindId k, const ParticleKind& settings) {
    // Goes through set() to renew the gravity vector. Live particles keep what they drew at birth,
    // such as life and first frame.
    if (auto* kd = impl_->kinds.get(k)) kd->set(settings);
}

const ParticleKind* ParticleWorld::kind(ParticleKindId k) const {
    const auto* kd = impl_->kinds.get(k);
    return kd ? &kd->settings : nullptr;
}

// Emitters ------------------------------------------------------------------------------

ParticleEmitterId ParticleWorld::create_emitter(ParticleSystemId s) {
    if (!impl_->systems.get(s)) return {};
    EmitterData d;
    d.system = s;
    const auto id = impl_->emitters.add<ParticleEmitterId>(std::move(d));
    impl_->systems.get(s)->emitters.push_back(id.index);
    return id;
}

void ParticleWorld::destroy_emitter(ParticleEmitterId e) {
    auto* em = impl_->emitters.get(e);
    if (!em) return;
    // Unlinking comes before the removal, as remove() resets the data em points to and update()
    // trusts the listed slots.
    if (auto* sys = impl_->systems.get(em->system)) erase_value(sys->emitters, e.index);
    impl_->emitters.remove(e.index);
}

bool ParticleWorld::exists(ParticleEmitterId e) const { return impl_->emitters.get(e) != nullptr; }

void ParticleWorld::set_region(ParticleEmitterId e, const EmitterRegion& region) {
    if (auto* em = impl_->emitters.get(e)) em->region = sanitised(region);
}

void ParticleWorld::set_region(ParticleEmitterId e, double x_from, double x_to, double y_from, double y_to,
                               EmitterShape shape, EmitterDistribution distribution) {
    set_region(e, EmitterRegion{x_from, x_to, y_from, y_to, shape, distribution});
}

EmitterRegion ParticleWorld::region(ParticleEmitterId e) const {
    const auto* em = impl_->emitters.get(e);
    return em ? em->region : EmitterRegion{};
}

void ParticleWorld::burst(ParticleEmitterId e, ParticleKindId k, int n) {
    const auto* em = impl_->emitters.get(e);
    // The kind only has to exist; it may belong to a different system. Checking it here lets
    // emit() take the bare slot.
    if (!em || !impl_->kinds.get(k)) return;
    if (auto* sys = impl_->systems.get(em->system)) impl_->emit(*sys, em->region, k.index, n);
}

void ParticleWorld::stream(ParticleEmitterId e, ParticleKindId k, int n) {
    if (auto* em = impl_->emitters.get(e)) {
        // An emitter has one stream, so this replaces the previous one. The kind is not checked
        // now but at each update.
        em->stream_kind = k;
        em->stream_n = n;
    }
}

void ParticleWorld::create_particles(ParticleSystemId s, double x, double y, ParticleKindId k, int n) {
    auto* sys = impl_->systems.get(s);
    if (!sys || !impl_->kinds.get(k)) return;
    const double px = finite_or(x, 0), py = finite_or(y, 0);
    // A region without width or height: the axis picks are multiplied by 0, so each particle lands
    // on the point, though the picks still take their numbers from the generator.
    impl_->emit(*sys, EmitterRegion{px, px, py, py, EmitterShape::rectangle, EmitterDistribution::even}, k.index, n);
}

// Frames --------------------------------------------------------------------------------

void ParticleWorld::update(ParticleSystemId s) {
    // Neither the automatic flag nor a hold is looked at, so a direct call advances a held system
    // too.
    if (auto* sys = impl_->systems.get(s)) impl_->update(*sys);
}

void ParticleWorld::update_all() {
    for (std::uint32_t slot : impl_->order) {
        SystemData& sys = impl_->systems.slots[slot].value;
        if (sys.auto_update && !sys.held) impl_->update(sys);
    }
}

void ParticleWorld::draw(ParticleSystemId s) const {
    const auto* sys = impl_->systems.get(s);
    if (!sys || sys->particles.empty()) return;
    Renderer& out = renderer();
    // The renderer's current blend is not assumed: the first drawable particle sets it, and later
    // ones only when they differ.
    bool blend_set = false;
    Blend blend = Blend::normal;
    for (const Particle& p : sys->particles) {
        const ParticleKind& k = impl_->kinds.slots[p.kind].value.settings;
        // Skipped for drawing only; the particle goes on living and moving.
        if (!sprites().valid(k.sprite)) continue;
        const Blend want = k.blend == ParticleBlend::additive ? Blend::additive : Blend::normal;
        if (!blend_set || want != blend) {
            out.set_blend(want);
            blend = want;
            blend_set = true;
        }
        // Age stays below life for a live particle, so t stays below 1: age 3 of 4 gives 0.75. The
        // cast prevents an integer division.
        const double t = static_cast<double>(p.age) / p.life;
        long long frame = p.first_frame;
        if (k.animated) {
            const long long frames = sprite_frames(k.sprite);
            // With 4 frames, a first frame of 2 and t = 0.5, the stretched case gives 2 + 2 = 4,
            // which wraps to frame 0.
            frame += k.stretched ? static_cast<long long>(std::floor(t * static_cast<double>(frames))) : p.age;
            frame %= frames;
        }
        double size = p.size, angle = p.angle;
        if (k.size_wiggle != 0 || k.angle_wiggle != 0) {
            const double w = wiggle_factor(p);
            size = std::max(0.0, size + k.size_wiggle * w);
            angle += k.angle_wiggle * w;
        }
        // Adds the stored direction, without the direction wiggle used for moving.
        if (k.angle_relative) angle += p.direction;
        SpriteDraw d;
        d.sprite = k.sprite;
        d.frame = static_cast<double>(frame);
        d.x = sys->x + p.x;
        d.y = sys->y + p.y;
        d.xscale = size * k.xscale;
        d.yscale = size * k.yscale;
        d.angle = angle;
        d.tint = k.colour_at(t);
        d.alpha = k.alpha_at(t);
        out.draw_sprite(d);
    }
    if (blend_set && blend != Blend::normal) out.set_blend(Blend::normal);
}

void ParticleWorld::each_system(const std::function<void(const ParticleSystemEntry&)>& visit) const {
    // A snapshot, so the visit may create and destroy systems.
    std::vector<ParticleSystemEntry> live;
    live.reserve(impl_->order.size());
    for (std::uint32_t slot : impl_->order) {
        const SystemData& sys = impl_->systems.slots[slot].value;
        if (sys.auto_draw && !sys.held)
            live.push_back({impl_->systems.id_of<ParticleSystemId>(slot), sys.depth, sys.serial});
    }
    // An earlier visit may have destroyed a later entry, hence the second check. Systems created
    // during the visits wait for the next call, and depths are those of the snapshot.
    for (const auto& entry : live)
        if (exists(entry.id)) visit(entry);
}

void ParticleWorld::reset() {
    // Slots are kept, so that ids from before stay stale rather than naming new objects.
    while (!impl_->order.empty()) impl_->free_system(impl_->order.back());
    // Owned kinds and the emitters went with their systems, so what is left are the kinds without
    // an owner.
    for (std::uint32_t k = 0; k < impl_->kinds.slots.size(); ++k)
        if (impl_->kinds.slots[k].live) impl_->free_kind(k);
}

ParticleCounts ParticleWorld::counts() const {
    ParticleCounts c;
    c.systems = impl_->systems.live_count;
    c.kinds = impl_->kinds.live_count;
    c.emitters = impl_->emitters.live_count;
    for (std::uint32_t slot : impl_->order)
        c.particles += static_cast<int>(impl_->systems.slots[slot].value.particles.size());
    c.system_slots = static_cast<int>(impl_->systems.slots.size());
    c.kind_slots = static_cast<int>(impl_->kinds.slots.size());
    c.emitter_slots = static_cast<int>(impl_->emitters.slots.size());
    return c;
}

ParticleWorld& particles() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static ParticleWorld world;
    return world;
}

}  // namespace pelg::gfx
