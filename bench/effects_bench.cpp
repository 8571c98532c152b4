// The shared effects' costs: running a particle preset and freeing it again (owners that
// make their effect often), a frame of a busy hit effect, and a lightning bolt.
#include <benchmark/benchmark.h>

#include "frame/draw_utils.hpp"
#include "frame/particle_presets.hpp"
#include "platform/runtime/entity.hpp"

namespace {

using namespace pelg;

void BM_PresetRunAndFree(benchmark::State& state) {
    Entity owner;
    owner.x = 384;
    owner.y = 512;
    for (auto _ : state) {
        ParticleEffect fx = particle_horde_spawn(owner);  // two kinds, two emitters, 23 particles
        benchmark::DoNotOptimize(fx.system);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresetRunAndFree);

void BM_HitEffectFrame(benchmark::State& state) {
    Entity owner;
    ParticleEffect fx = particle_hit(owner);
    fx.set_region(300, 332, 400, 432, gfx::EmitterShape::rectangle, gfx::EmitterDistribution::even);
    // A blow every other frame for a while: about 20 live sparks per blow.
    for (int i = 0; i < 40; ++i) {
        if (i % 2 == 0) fx.burst(40);
        gfx::particles().update(fx.system);
    }
    for (auto _ : state) {
        fx.burst(2);
        gfx::particles().update(fx.system);
    }
    state.counters["particles"] = gfx::particles().particle_count(fx.system);
}
BENCHMARK(BM_HitEffectFrame);

void BM_LightningBolt(benchmark::State& state) {
    // The Horde bosses' beam: from an eye to a wall tile, step 30, width 24, on the null
    // backend (what the game computes, without the GPU).
    Random looks;
    for (auto _ : state) lightning_bolt(looks, 384, 300, 64, 1100, 30, 24);
}
BENCHMARK(BM_LightningBolt);

}  // namespace
