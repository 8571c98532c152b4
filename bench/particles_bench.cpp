// Particle systems: one frame's update and draw (through the null backend) of a system
// holding a steady population, as a busy effect does on screen.
#include <benchmark/benchmark.h>

#include "platform/gfx/particles.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/sprites.hpp"

namespace {

using namespace pelg;
using namespace pelg::gfx;

// A kind that uses every moving part: speed change, turning, gravity, wiggles, spin, a
// three-point alpha, a colour change, an animated picture and a relative orientation.
ParticleKind busy_kind() {
    ParticleKind k;
    k.set_picture(sprites().get("bench_particle", 16, 16, 4), true, true, true)
        .set_size(0.5, 1, -0.01, 0.2)
        .set_colour(0x0000FF, 0xFF8000)
        .set_alpha(0.8, 0.6, 0)
        .set_speed(0, 3, -0.02, 0.1)
        .set_direction(0, 180, -1, 5)
        .set_gravity(0.03, 270)
        .set_orientation(0, 359, -8, 4, true)
        .set_life(30, 60);
    return k;
}

struct Scene {
    ParticleWorld world;
    ParticleSystemId sys;
    ParticleKindId kind;
    ParticleEmitterId emitter;
    int population;

    explicit Scene(int n) : population(n) {
        set_renderer(nullptr);  // the null backend
        rng().seed_with(7);
        sys = world.create_system(-10000);
        kind = world.create_kind(busy_kind(), sys);
        emitter = world.create_emitter(sys);
        world.set_region(emitter, -64, 64, -32, 32, EmitterShape::ellipse, EmitterDistribution::centre);
        world.burst(emitter, kind, n);
        for (int i = 0; i < 90; ++i) frame();  // ages spread over the life
    }
    // What a frame costs the system: its update, the refill of the particles that died,
    // and its draw.
    void frame() {
        world.update(sys);
        world.burst(emitter, kind, population - world.particle_count(sys));
        world.draw(sys);
    }
};

void BM_ParticleFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.frame();
        benchmark::DoNotOptimize(scene.world.particle_count(scene.sys));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleFrame)->Arg(200)->Arg(2000);

void BM_ParticleUpdateOnly(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.world.update(scene.sys);
        scene.world.burst(scene.emitter, scene.kind, scene.population - scene.world.particle_count(scene.sys));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleUpdateOnly)->Arg(200)->Arg(2000);

void BM_ParticleDrawOnly(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.draw(scene.sys);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleDrawOnly)->Arg(200)->Arg(2000);

}  // namespace
