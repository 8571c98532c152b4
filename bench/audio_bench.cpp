// The audio layer's costs: one game frame of mixing with every voice busy, and the synthesiser.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/audio/synth.hpp"
#include "platform/audio/tune.hpp"

namespace {

using namespace pelg::audio;

void BM_MixOneFrame(benchmark::State& state) {
  Mixer mixer;
  Pcm pcm = to_pcm(render_sfx(parse_sfx("wave saw freq 220 sustain 2 decay 1").value), kSynthRate);
  mixer.add_sound("sfx_bench", pcm);
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    mixer.set_pitch("sfx_bench", 0.8 + 0.4 * i / kMaxVoices);
    mixer.play("sfx_bench", 0.5, /*loop=*/true);
  }
  std::vector<float> out(2 * kSamplesPerFrame);
  for (auto _ : state) {
    mixer.mix(out.data(), kSamplesPerFrame);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kSamplesPerFrame);
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(8)->Arg(kMaxVoices);

void BM_RenderEffect(benchmark::State& state) {
  const SfxParams p = parse_sfx("wave noise freq 1400 slide -5 punch 0.6 sustain 0.025 decay 0.14 "
                                "lpf_cutoff 6000 lpf_sweep -4 hpf_cutoff 90").value;
  for (auto _ : state) benchmark::DoNotOptimize(render_sfx(p));
}
BENCHMARK(BM_RenderEffect)->Unit(benchmark::kMillisecond);

void BM_RenderTuneBar(benchmark::State& state) {
  const Tune t = parse_tune(
      "tempo 120\ninstrument lead wave=square duty=0.25 release=0.08 lpf_cutoff=6000\n"
      "instrument bass wave=triangle release=0.05\nvoice a lead\nvoice b bass\n"
      "a: o5 l8 c d e f g a b > c\nb: o2 l4 c g c g\n").value;
  for (auto _ : state) benchmark::DoNotOptimize(render_tune(t));
}
BENCHMARK(BM_RenderTuneBar)->Unit(benchmark::kMillisecond);

}  // namespace
